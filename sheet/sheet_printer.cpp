#include "sheet/sheet_printer.h"

#include "sheet/plan_sheet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

namespace {

// The sheet's image as drawing commands, so that text reaches the printer as
// text rather than as a screen-resolution bitmap.
QPicture record(PlanSheet& sheet)
{
    sheet.ensurePolished();
    // A widget that was never shown lays out its text fields on the first
    // rendering; render once to settle them, then record.
    {
        QPicture warmUp;
        QPainter painter(&warmUp);
        sheet.render(&painter);
    }
    QCoreApplication::sendPostedEvents();
    QPicture picture;
    QPainter painter(&picture);
    sheet.render(&painter);
    painter.end();
    return picture;
}

QString cupsFailure()
{
    if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return {};
    return QStringLiteral("Utskriftssystemet svarade: %1").arg(QString::fromUtf8(cupsLastErrorString()));
}

} // namespace

void drawPlanSheet(PlanSheet& sheet, QPainter& painter, const QRectF& target)
{
    const QPicture picture = record(sheet);
    const QSizeF size = sheet.clientSize();
    const qreal scale = qMin(target.width() / size.width(), target.height() / size.height());
    painter.save();
    painter.translate(target.center() - QPointF(size.width(), size.height()) * scale / 2);
    painter.scale(scale, scale);
    painter.setClipRect(QRectF(QPointF(0, 0), size));
    painter.drawPicture(0, 0, picture);
    painter.restore();
}

QString printPlanSheet(PlanSheet& sheet, QPrinter& printer)
{
    printer.setDocName(QStringLiteral("Dykplanering"));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setFullPage(false);
    // Drawing commands recorded at the sheet's resolution replay at the same
    // resolution; only the painter's scale enlarges them, fonts included.
    printer.setResolution(sheet.logicalDpiX());

    QPainter painter;
    if (!painter.begin(&printer))
        return printer.outputFormat() == QPrinter::PdfFormat
                   ? QStringLiteral("Filen %1 kunde inte skrivas.").arg(QDir::toNativeSeparators(printer.outputFileName()))
                   : QStringLiteral("Skrivaren %1 kunde inte startas.").arg(printer.printerName());
    drawPlanSheet(sheet, painter, QRectF(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size()));
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return QStringLiteral("Utskriften avbröts.");
    // Qt hands the job to CUPS and does not look at the answer.
    if (printer.outputFormat() == QPrinter::NativeFormat)
        return cupsFailure();
    return {};
}

void printOnDefaultPrinter(PlanSheet& sheet, QWidget* parent)
{
    QString failure;
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull()) {
        failure = QStringLiteral("Det finns ingen standardskrivare.");
    } else {
        QPrinter printer(defaultPrinter, QPrinter::HighResolution);
        failure = printPlanSheet(sheet, printer);
    }
    if (failure.isEmpty())
        return;

    QMessageBox box(QMessageBox::Warning, QStringLiteral("Utskriften misslyckades"),
                    QStringLiteral("Planen kunde inte skrivas ut.\n\n%1\n\nVill du spara planen som en PDF-fil i stället?")
                        .arg(failure),
                    QMessageBox::Save | QMessageBox::Cancel, parent);
    box.setObjectName(QStringLiteral("PrintFailedBox"));
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Save);
    if (box.exec() != QMessageBox::Save)
        return;

    const QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Spara planen som PDF"),
                                                      QDir::home().filePath(QStringLiteral("dykplan.pdf")),
                                                      QStringLiteral("PDF-filer (*.pdf)"));
    if (path.isEmpty())
        return;
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(path);
    const QString saveFailure = printPlanSheet(sheet, pdf);
    if (!saveFailure.isEmpty()) {
        QMessageBox failed(QMessageBox::Warning, QStringLiteral("Planen sparades inte"), saveFailure,
                           QMessageBox::Ok, parent);
        failed.setObjectName(QStringLiteral("SaveFailedBox"));
        failed.exec();
    }
}
