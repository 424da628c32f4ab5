// The plan as plain text, for pasting into a message: the sheet's own
// sentences in the order they stand on the page, with the values of the
// plan on paper, and the letter groups, which the page does not carry.
#pragma once

#include <QString>

namespace plan {
struct Paper;
}

// One line per sentence, sections apart by an empty line, single blanks and
// a unit after every number, as for a logbook. A sentence whose field is
// still empty stays out, so the text never shows a gap, and so does each
// group without the sentence it follows; the depth limit note flows as one
// paragraph, without the breaks that fit it into its narrow column on the
// page. The hint over the interval field, which only the page's layout
// needs, gives way to the unit after the interval.
QString planText(const plan::Paper& paper);
