// The diver's choice of printer, copies and paper for the plan, in Swedish.
// The destinations come in already asked for, off the GUI thread: the
// dialog asks the print server nothing while it is open, so a server that
// stops meanwhile leaves it answering.
#pragma once

#include "printing/print_server.h"
#include "printing/printed_plans.h"

#include <QList>

#include <optional>

class QWidget;

// The objectNames of the dialog and its controls, for what drives the
// screens from outside: the tests and the benchmarks.
namespace printdialog {
extern const char* const kDialogName;
extern const char* const kPrinterListName;
extern const char* const kPaperListName;
extern const char* const kCopiesFieldName;
extern const char* const kPrintButtonName;
extern const char* const kCancelButtonName;
} // namespace printdialog

// The printer, copies and paper chosen among `destinations`, starting on the
// default printer and its paper; nothing if the diver cancels.
std::optional<printing::PrintRequest> choosePrinter(QWidget* parent, const QList<printing::Destination>& destinations);
