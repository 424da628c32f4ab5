// Printing the plan sheet: its image as one page, text kept as text, the
// sheet centred on the page and scaled to fit with its proportions kept.
#pragma once

#include <QString>

class PlanSheet;
class QPainter;
class QPrinter;
class QRectF;
class QWidget;

// Draws the sheet's image onto `painter`, centred in `target` and scaled to
// fit it. Printing and its tests share this one drawing.
void drawPlanSheet(PlanSheet& sheet, QPainter& painter, const QRectF& target);

// Prints the sheet as one landscape page on `printer`. Returns an empty text
// on success, else what went wrong, in Swedish.
QString printPlanSheet(PlanSheet& sheet, QPrinter& printer);

// Prints the sheet on the default printer. Success shows nothing; a failure
// is told in a message box over `parent`, which offers to save the plan as a
// PDF file instead.
void printOnDefaultPrinter(PlanSheet& sheet, QWidget* parent);
