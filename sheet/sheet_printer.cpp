#include "sheet/sheet_printer.h"

#include "sheet/plan_sheet.h"

void printOnDefaultPrinter(PlanSheet& sheet, QWidget* parent)
{
    Q_UNUSED(sheet);
    Q_UNUSED(parent);
}
