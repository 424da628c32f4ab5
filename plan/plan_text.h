// The plan as plain text, for pasting into a message or a logbook: the
// page's sentences in the order they stand on the page, with the values of
// the plan on paper, and the letter groups, which the page does not carry.
#pragma once

#include <QString>

namespace plan {

struct Paper;

// One line per sentence, sections apart by an empty line, single blanks and
// a unit after every number, as for a logbook. A sentence whose value is
// still empty stays out, so the text never shows a gap, and so does each
// group without the sentence it follows; the depth limit note flows as one
// paragraph, without the breaks that fit it into its narrow column on the
// page. A value the diver typed over the table's is marked as on the page.
QString planText(const Paper& paper);

} // namespace plan
