#include "screens/print_messages.h"

#include "sheet/printed_plans.h"
#include "sheet/sheet_printer.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace printmessages {

namespace {

// The one place that asks where the PDF file goes.
QString askPdfPath(QWidget* parent)
{
    return QFileDialog::getSaveFileName(parent, printtext::saveDialogTitle(),
        QDir::home().filePath(printtext::defaultPdfName()), printtext::pdfFilter());
}

} // namespace

QWidget* showingWindow()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() == Qt::Window)
            return w;
    return nullptr;
}

void savePlanAsPdf(const PlanImage& plan, QWidget* parent)
{
    const QString path = askPdfPath(parent);
    if (path.isEmpty())
        return;
    if (const auto failure = writePdf(planPdf(plan), path)) {
        QMessageBox failed(QMessageBox::Warning, printtext::saveFailedTitle(), printtext::saveFailedPrompt(*failure),
            QMessageBox::Ok, parent);
        failed.setObjectName(QStringLiteral("SaveFailedBox"));
        failed.setTextFormat(Qt::PlainText);
        failed.exec();
    }
}

void tellFailure(const PlanImage& plan, const PrintFailure& failure, QWidget* parent)
{
    QMessageBox box(QMessageBox::Warning, printtext::failedTitle(), printtext::failedPrompt(failure),
        QMessageBox::Save | QMessageBox::Cancel, parent);
    box.setObjectName(QStringLiteral("PrintFailedBox"));
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Save);
    if (box.exec() == QMessageBox::Save)
        savePlanAsPdf(plan, parent);
}

void tellDelay(PrintedPlans& plans, int job, const PlanImage& plan, const PrintDelay& delay, QWidget* parent)
{
    QMessageBox box(
        QMessageBox::Warning, printtext::delayedTitle(), printtext::delayedPrompt(delay), QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("PrintDelayedBox"));
    box.setTextFormat(Qt::PlainText);
    QPushButton* wait = box.addButton(printtext::keepWaiting(), QMessageBox::RejectRole);
    wait->setObjectName(QStringLiteral("KeepWaiting"));
    QPushButton* cancel = box.addButton(printtext::cancelAndSave(), QMessageBox::AcceptRole);
    cancel->setObjectName(QStringLiteral("CancelAndSave"));
    box.setDefaultButton(wait);
    box.setEscapeButton(wait);
    box.exec();
    if (box.clickedButton() != cancel)
        return;
    // The job may have ended while the question was open; the diver asked
    // for the PDF all the same.
    plans.cancel(job);
    savePlanAsPdf(plan, showingWindow());
}

void tellAbout(PrintedPlans& plans)
{
    QObject::connect(&plans, &PrintedPlans::failed, &plans,
        [](const PlanImage& plan, const PrintFailure& failure) { tellFailure(plan, failure, showingWindow()); });
    QObject::connect(&plans, &PrintedPlans::delayed, &plans,
        [&plans](int job, const PlanImage& plan, const PrintDelay& delay) {
            tellDelay(plans, job, plan, delay, showingWindow());
        });
}

} // namespace printmessages
