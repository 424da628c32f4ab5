// The dive cards: the plan on paper drawn small enough to take under water
// on a slate, so that nobody copies a figure onto it by hand. One card of
// A6's proportions (105 x 148, standing) holds what a diver reads during the
// two dives; four of them, one for each buddy, stand two by two on one
// portrait A4 sheet, with thin cut lines between and around them.
//
// The sheet is recorded as wide as A4's printable area: planPdf prints it
// at its own size on A4 and a little smaller on US Letter, where it is
// scaled to the printable height. Its type sizes are chosen for the smaller
// of the two: every value at least 14 pt and every label at least 8 pt as
// printed on either.
#pragma once

#include "sheet/sheet_printer.h"

#include <QString>

namespace plan {
struct Paper;
}

// The sheet of four cards of the plan on paper, in the program's language,
// to print as a portrait page called cardDocumentName().
PlanImage recordCards(const plan::Paper& paper);

// The cards' name as a document: the PDF's title and the print job's.
QString cardDocumentName();
