#include "screens/plan_preview.h"

#include "sheet/print_failures.h"
#include "sheet/sheet_printer.h"

#include <QAction>
#include <QCoreApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

namespace {

QAction* previewAction(QPrintPreviewDialog& preview, const char* sourceText)
{
    const QString text = QCoreApplication::translate("QPrintPreviewDialog", sourceText);
    for (QAction* action : preview.findChildren<QAction*>())
        if (action->text() == text)
            return action;
    return nullptr;
}

} // namespace

void showPlanPreview(QWidget* parent, QPrinter& printer, const PlanImage& plan, const QString& description,
    const std::function<void()>& print)
{
    printer.setDocName(printtext::documentName());
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QStringLiteral("PlanPreview"));
    preview.setAccessibleName(QStringLiteral("Förhandsgranskning av planen"));
    preview.setAccessibleDescription(description);
    if (auto* page = preview.findChild<QPrintPreviewWidget*>()) {
        page->setAccessibleName(QStringLiteral("Planen som den skrivs ut"));
        page->setAccessibleDescription(description);
    }
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
        [&plan](QPrinter* page) { printPlanImage(plan, *page); });

    // The plan always prints as one landscape page on the printer's own
    // paper: turning the page or setting it up here would show a page that
    // never comes out.
    for (const char* hidden : {"Portrait", "Landscape", "Page setup"})
        if (QAction* action = previewAction(preview, hidden))
            action->setVisible(false);

    // Printing goes the program's own way, which hands the job over without
    // holding up the screens and follows it to its end.
    bool printAsked = false;
    if (QAction* printAction = previewAction(preview, "Print")) {
        printAction->setObjectName(QStringLiteral("PreviewPrint"));
        printAction->disconnect(&preview);
        QObject::connect(printAction, &QAction::triggered, &preview, [&preview, &printAsked] {
            printAsked = true;
            preview.accept();
        });
    }
    preview.exec();
    if (printAsked)
        print();
}
