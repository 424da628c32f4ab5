// Printing the plan sheet: its image, as one page, text kept as text.
#pragma once

class PlanSheet;
class QWidget;

// Prints the sheet on the default printer. A failure is told in a message
// box over `parent`, which offers to save the plan as a PDF file instead.
void printOnDefaultPrinter(PlanSheet& sheet, QWidget* parent);
