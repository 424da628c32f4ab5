// The dive tables' texts of words, in the program's language: the initial
// texts of the bottom-time lists, the depth limit notes and the AMDT advice.
// tables/ holds them in Swedish, as plain UTF-8, and the lookups compare
// those; only what is shown is translated. Numbers (depths, bottom times,
// groups, intervals, minutes of AMDT and RNT) never pass through here.
#pragma once

#include "plan/answer.h"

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

// Whether the diver's words stand where the table's would: a text typed or
// written that is not the one the table gives there (nothing, where the
// table gives nothing).
bool byHand(const Note& note);
bool byHand(const Result& result, QString (*shown)(const Result&));

// The note, AMDT and RNT as the page and the copied text carry them: as the
// screen shows them, and a text of the diver's marked "(för hand)".
QString noteOnPaper(const Note& note);
QString amdtOnPaper(const Result& amdt);
QString rntOnPaper(const Result& rnt);

} // namespace plan
