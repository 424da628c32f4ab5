/*
 * Builds a modal dialog over the given destinations and returns the diver's printer, paper and
 * copies as a print request. The printer list drives the paper list: each change of printer
 * refills the papers from that destination and selects its own paper. The dialog opens on the
 * first destination marked default, or else the first one. With no destinations the print button
 * is disabled, and cancelling or an empty printer list gives nothing.
 */
#include "screens/printer_dialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

// Set as objectNames on the dialog and its controls below, so that code driving the screen can
// find them with findChild.
const char* const printdialog::kDialogName = "PrintDialog";
const char* const printdialog::kPrinterListName = "printers";
const char* const printdialog::kPaperListName = "paper";
const char* const printdialog::kCopiesFieldName = "copies";
const char* const printdialog::kPrintButtonName = "print";
const char* const printdialog::kCancelButtonName = "cancel";

namespace {

// Only a translation context, so every text of this dialog is translated under "PrinterDialog".
struct PrinterDialog {
    Q_DECLARE_TR_FUNCTIONS(PrinterDialog)
};

// A paper's name as the diver knows it: "A4", "Letter", or its size.
QString paperName(const QPageSize& paper)
{
    // A named size takes Qt's own name; a custom size is shown in whole millimetres, so 210.4 by
    // 296.6 mm becomes "210 × 297 mm".
    if (paper.id() != QPageSize::Custom)
        return QPageSize::name(paper.id());
    const QSizeF mm = paper.size(QPageSize::Millimeter);
    return PrinterDialog::tr("%1 × %2 mm").arg(qRound(mm.width())).arg(qRound(mm.height()));
}

} // namespace

std::optional<printing::PrintRequest> choosePrinter(QWidget* parent, const QList<printing::Destination>& destinations)
{
    QDialog dialog(parent);
    dialog.setObjectName(QString::fromLatin1(printdialog::kDialogName));
    dialog.setWindowTitle(PrinterDialog::tr("Skriv ut planen"));
    auto* printers = new QComboBox(&dialog);
    printers->setObjectName(QString::fromLatin1(printdialog::kPrinterListName));
    auto* paper = new QComboBox(&dialog);
    paper->setObjectName(QString::fromLatin1(printdialog::kPaperListName));
    auto* copies = new QSpinBox(&dialog);
    copies->setObjectName(QString::fromLatin1(printdialog::kCopiesFieldName));
    copies->setRange(1, 99);
    // Room for a printer's whole name, as long as CUPS allows them.
    printers->setMinimumContentsLength(24);
    printers->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    for (const printing::Destination& destination : destinations)
        printers->addItem(destination.name);

    const auto showPapers = [&](int index) {
        paper->clear();
        // An index of -1 comes from an empty printer list; the paper list then stays empty.
        if (index < 0 || index >= destinations.size())
            return;
        const printing::Destination& destination = destinations.at(index);
        for (const QPageSize& each : destination.papers)
            paper->addItem(paperName(each));
        // indexOf gives -1 when the destination's paper is not among its papers, which leaves no
        // paper selected.
        paper->setCurrentIndex(int(destination.papers.indexOf(destination.paper)));
    };
    QObject::connect(printers, &QComboBox::currentIndexChanged, &dialog, showPapers);
    const auto isDefault = std::find_if(destinations.begin(), destinations.end(),
        [](const printing::Destination& destination) { return destination.isDefault; });
    printers->setCurrentIndex(isDefault == destinations.end() ? 0 : int(isDefault - destinations.begin()));
    // The first addItem already made index 0 current, before the connection existed, so setting 0
    // again emits no signal; this call fills the papers in that case.
    showPapers(printers->currentIndex());

    auto* form = new QFormLayout(&dialog);
    form->addRow(PrinterDialog::tr("&Skrivare:"), printers);
    form->addRow(PrinterDialog::tr("&Papper:"), paper);
    form->addRow(PrinterDialog::tr("&Kopior:"), copies);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* print = buttons->addButton(PrinterDialog::tr("Skriv &ut"), QDialogButtonBox::AcceptRole);
    print->setObjectName(QString::fromLatin1(printdialog::kPrintButtonName));
    print->setDefault(true);
    print->setEnabled(!destinations.isEmpty());
    buttons->addButton(PrinterDialog::tr("Avbryt"), QDialogButtonBox::RejectRole)
        ->setObjectName(QString::fromLatin1(printdialog::kCancelButtonName));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);

    // The current index is below zero only when there were no destinations.
    if (dialog.exec() != QDialog::Accepted || printers->currentIndex() < 0)
        return std::nullopt;
    const printing::Destination& chosen = destinations.at(printers->currentIndex());
    printing::PrintRequest request{chosen.name, copies->value(), std::nullopt};
    // With no paper selected, the request's paper stays nullopt.
    if (paper->currentIndex() >= 0)
        request.paper = chosen.papers.value(paper->currentIndex());
    return request;
}
