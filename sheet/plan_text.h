// The plan as plain text, for pasting into a message: the sheet's own
// sentences in the order they stand on the page, with the values written into
// its fields.
#pragma once

#include <QString>

class PlanSheet;

// One line per sentence, sections apart by an empty line. A sentence whose
// field is still empty stays out, so the text never shows a gap; the depth
// limit note flows as one paragraph, without the breaks that fit it into its
// narrow column on the page.
QString planText(const PlanSheet& sheet);
