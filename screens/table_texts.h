// The dive tables' texts of words, in the program's language: the initial
// texts of the bottom-time lists, the depth limit notes and the AMDT advice.
// tables/ holds them in Swedish, as plain UTF-8, and the lookups compare
// those; only what a screen shows is translated. Numbers (depths, bottom
// times, groups, intervals, minutes of AMDT and RNT) never pass through here.
#pragma once

#include <QString>

#include <string_view>

// The text as the screens show it; a text that is not marked with
// TABLE_TEXT in tables/ (any number) comes back as it stands.
QString tableText(std::string_view text);
