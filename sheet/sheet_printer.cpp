#include "sheet/sheet_printer.h"

#include "sheet/cups_jobs.h"
#include "sheet/plan_sheet.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSaveFile>

namespace {

void drawImage(const PlanImage& plan, QPainter& painter, const QRectF& target)
{
    const QSizeF size = plan.size;
    const qreal scale = qMin(target.width() / size.width(), target.height() / size.height());
    painter.save();
    painter.translate(target.center() - QPointF(size.width(), size.height()) * scale / 2);
    painter.scale(scale, scale);
    painter.setClipRect(QRectF(QPointF(0, 0), size));
    painter.drawPicture(0, 0, plan.picture);
    painter.restore();
}

std::optional<PrintFailure> printImage(const PlanImage& plan, QPrinter& printer)
{
    printer.setDocName(printtext::documentName());
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setFullPage(false);
    // Drawing commands recorded at the sheet's resolution replay at the same
    // resolution; only the painter's scale enlarges them, fonts included.
    printer.setResolution(plan.dpi);

    QPainter painter;
    if (!painter.begin(&printer))
        return printer.outputFormat() == QPrinter::PdfFormat
            ? PrintFailure{PrintFailure::Kind::FileNotWritten, printer.outputFileName()}
            : PrintFailure{PrintFailure::Kind::PrinterNotStarted, printer.printerName()};
    drawImage(plan, painter, QRectF(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size()));
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return PrintFailure{PrintFailure::Kind::Interrupted, printer.printerName()};
    return std::nullopt;
}

// The screen the diver has in front of them now; a job's fate may be known
// long after the screen that printed it was closed.
QWidget* showingWindow()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() == Qt::Window)
            return w;
    return nullptr;
}

void saveAs(const PlanImage& plan, QWidget* parent)
{
    const QString path = QFileDialog::getSaveFileName(parent, printtext::saveDialogTitle(),
        QDir::home().filePath(printtext::defaultPdfName()), printtext::pdfFilter());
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

void offerPdf(const PlanImage& plan, const PrintFailure& failure, QWidget* parent)
{
    QMessageBox box(QMessageBox::Warning, printtext::failedTitle(), printtext::failedPrompt(failure),
        QMessageBox::Save | QMessageBox::Cancel, parent);
    box.setObjectName(QStringLiteral("PrintFailedBox"));
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Save);
    if (box.exec() == QMessageBox::Save)
        saveAs(plan, parent);
}

} // namespace

PlanImage recordPlanSheet(PlanSheet& sheet)
{
    sheet.ensurePolished();
    // A widget that was never shown lays out its text fields on the first
    // rendering; render once to settle them, then record.
    {
        QPicture warmUp;
        QPainter painter(&warmUp);
        sheet.render(&painter);
    }
    // Only the sheet's own events: a print job's news must not be told in
    // the middle of drawing.
    QCoreApplication::sendPostedEvents(&sheet);
    for (QObject* child : sheet.findChildren<QObject*>())
        QCoreApplication::sendPostedEvents(child);
    PlanImage plan;
    QPainter painter(&plan.picture);
    sheet.render(&painter);
    painter.end();
    plan.size = sheet.clientSize();
    plan.dpi = sheet.logicalDpiX();
    return plan;
}

void drawPlanSheet(PlanSheet& sheet, QPainter& painter, const QRectF& target)
{
    drawImage(recordPlanSheet(sheet), painter, target);
}

std::optional<PrintFailure> printPlanSheet(PlanSheet& sheet, QPrinter& printer)
{
    return printImage(recordPlanSheet(sheet), printer);
}

std::optional<PrintFailure> printPlanImage(const PlanImage& plan, QPrinter& printer)
{
    return printImage(plan, printer);
}

void printOnDefaultPrinter(PlanSheet& sheet, QWidget* parent)
{
    const PlanImage plan = recordPlanSheet(sheet);
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    std::optional<PrintFailure> failure;
    if (defaultPrinter.isNull()) {
        failure = PrintFailure{PrintFailure::Kind::NoDefaultPrinter, QString()};
    } else {
        const QString name = defaultPrinter.printerName();
        failure = cups::refusal(name);
        if (!failure) {
            cups::HandOver handOver(name);
            QPrinter printer(defaultPrinter, QPrinter::HighResolution);
            failure = printImage(plan, printer);
            if (!failure)
                failure = handOver.check();
            if (!failure) {
                PrintedPlans::instance().follow(name, handOver.job(), plan);
                return;
            }
        }
    }
    offerPdf(plan, *failure, parent);
}

void savePlanSheetAsPdf(PlanSheet& sheet, QWidget* parent)
{
    saveAs(recordPlanSheet(sheet), parent);
}

QByteArray planPdf(const PlanImage& plan)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(printtext::documentName());
        writer.setCreator(QStringLiteral("Dyktabell VELKOR"));
        writer.setPageLayout(QPageLayout(
            QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        writer.setResolution(plan.dpi);
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        drawImage(plan, painter, QRectF(QPointF(0, 0), writer.pageLayout().paintRectPixels(plan.dpi).size()));
        if (!painter.end())
            return {};
    }
    return buffer.data();
}

std::optional<PrintFailure> writePdf(const QByteArray& pdf, const QString& path)
{
    const auto failed = [&path](const QFileDevice& file) {
        return PrintFailure{PrintFailure::Kind::FileNotWritten, path, printtext::fileError(file.error())};
    };
    if (pdf.isEmpty())
        return PrintFailure{PrintFailure::Kind::FileNotWritten, path};
    const QFileInfo target(path);
    if (target.exists() && !target.isFile() && !target.isDir()) {
        // A device or a pipe is written where it stands: a save file would
        // rename a new regular file over it.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.flush())
            return failed(file);
        file.close();
        if (file.error() != QFileDevice::NoError)
            return failed(file);
        return std::nullopt;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file);
    if (file.write(pdf) != pdf.size()) {
        const PrintFailure failure = failed(file);
        file.cancelWriting();
        return failure;
    }
    if (!file.commit())
        return failed(file);
    return std::nullopt;
}

PrintedPlans& PrintedPlans::instance()
{
    // Lives as long as the application: jobs are followed until the program ends.
    static QPointer<PrintedPlans> plans;
    if (!plans)
        plans = new PrintedPlans(QCoreApplication::instance());
    return *plans;
}

PrintedPlans::PrintedPlans(QObject* parent) : QObject(parent), m_watch(new cups::JobWatch(this))
{
    connect(m_watch, &cups::JobWatch::completed, this, [this](int job) { m_plans.remove(job); });
    connect(m_watch, &cups::JobWatch::failed, this, &PrintedPlans::failed);
    connect(m_watch, &cups::JobWatch::notAnswering, this, &PrintedPlans::notAnswering);
}

void PrintedPlans::follow(const QString& printer, int job, const PlanImage& plan)
{
    m_plans.insert(job, {printer, plan});
    m_watch->watch(printer, job);
}

void PrintedPlans::forgetAll()
{
    for (auto it = m_plans.cbegin(); it != m_plans.cend(); ++it)
        m_watch->forget(it.key());
    m_plans.clear();
}

void PrintedPlans::setPatience(std::chrono::milliseconds patience)
{
    m_watch->setPatience(patience);
}

void PrintedPlans::setPollInterval(std::chrono::milliseconds interval)
{
    m_watch->setPollInterval(interval);
}

void PrintedPlans::failed(int job, const PrintFailure& failure)
{
    const auto printed = m_plans.constFind(job);
    if (printed == m_plans.cend())
        return;
    const PlanImage plan = printed->plan;
    m_plans.erase(printed);
    offerPdf(plan, failure, showingWindow());
}

void PrintedPlans::notAnswering(int job, const QString& printer, const QString& message)
{
    const auto printed = m_plans.constFind(job);
    if (printed == m_plans.cend())
        return;
    const PlanImage plan = printed->plan;

    QMessageBox box(QMessageBox::Warning, printtext::notAnsweringTitle(),
        printtext::notAnsweringPrompt(printer, message), QMessageBox::NoButton, showingWindow());
    box.setObjectName(QStringLiteral("PrinterSilentBox"));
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
    if (m_plans.remove(job))
        m_watch->cancel(printer, job);
    saveAs(plan, showingWindow());
}
