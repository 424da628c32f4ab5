#include "sheet/sheet_printer.h"

#include "sheet/plan_sheet.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <cerrno>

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

std::optional<PrintFailure> printPlanSheet(PlanSheet& sheet, QPrinter& printer)
{
    return printImage(recordPlanSheet(sheet), printer);
}

std::optional<PrintFailure> printPlanImage(const PlanImage& plan, QPrinter& printer)
{
    return printImage(plan, printer);
}

QByteArray planPdf(const PlanImage& plan, const QPageSize& paper)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(printtext::documentName());
        writer.setCreator(QStringLiteral("Dyktabell VELKOR"));
        writer.setPageLayout(QPageLayout(paper, QPageLayout::Landscape,
            QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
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
    // `systemError` is errno, read right after the call that failed: Qt's
    // own error does not tell a full disk or a read-only one from others.
    const auto failed = [&path](const QFileDevice& file, int systemError) {
        return PrintFailure{PrintFailure::Kind::FileNotWritten, path, printtext::fileError(file.error(), systemError)};
    };
    if (pdf.isEmpty())
        return PrintFailure{PrintFailure::Kind::FileNotWritten, path};
    errno = 0; // what it says below comes from this writing alone
    const QFileInfo target(path);
    if (target.exists() && !target.isFile() && !target.isDir()) {
        // A device or a pipe is written where it stands: a save file would
        // rename a new regular file over it.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.flush())
            return failed(file, errno);
        file.close();
        if (file.error() != QFileDevice::NoError)
            return failed(file, errno);
        return std::nullopt;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file, errno);
    if (file.write(pdf) != pdf.size()) {
        const PrintFailure failure = failed(file, errno);
        file.cancelWriting();
        return failure;
    }
    if (!file.commit())
        return failed(file, errno);
    return std::nullopt;
}
