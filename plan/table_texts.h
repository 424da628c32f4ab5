// The dive tables' texts of words, in the program's language: the initial
// texts of the bottom-time lists, the depth limit notes and the AMDT advice.
// tables/ holds them in Swedish, as plain UTF-8, and the lookups compare
// those; only what is shown is translated. Numbers (depths, bottom times,
// groups, intervals, minutes of AMDT and RNT) never pass through here.
#pragma once

#include "plan/road.h"

#include <QString>

#include <string_view>

// The text as the screens and the page show it; a text that is not marked
// with TABLE_TEXT in tables/ (any number) comes back as it stands.
QString tableText(std::string_view text);

namespace plan {

// A note as it is shown: the diver's words, or the table's in the
// program's language.
QString noteText(const Note& note);
// An AMDT or RNT as it is shown: what the diver typed, or the table's
// (advice in the program's language, minutes as in the table); empty when
// there is none.
QString amdtText(const Result& amdt);
QString rntText(const Result& rnt);
// The safety stop for this dive in one sentence: the bottom time, how far
// over the note's maximum it is, and the stop.
QString stopText(const Stop& stop);

} // namespace plan
