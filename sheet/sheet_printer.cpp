#include "sheet/sheet_printer.h"

#include "sheet/plan_sheet.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>
#include <QThread>

#include <cups/cups.h>
#include <dlfcn.h>
#include <type_traits>

namespace {

// CUPS is loaded on the first print to a printer, not at start-up: linked
// in, it and the libraries it needs (TLS, Kerberos, service discovery) would
// be loaded into every start of the program. Qt's own print support loads
// the same library once a printer is looked up, so both share its state.
struct CupsLibrary {
    decltype(&cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&cupsGetOption) getOption = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;
    decltype(&cupsLastError) lastError = nullptr;
    decltype(&cupsLastErrorString) lastErrorString = nullptr;
    decltype(&cupsGetJobs2) getJobs2 = nullptr;
    decltype(&cupsFreeJobs) freeJobs = nullptr;

    // Whether every function was found; without them nothing is printed.
    bool loaded() const
    {
        return getNamedDest && getOption && freeDests && lastError && lastErrorString && getJobs2 && freeJobs;
    }

    static const CupsLibrary& get()
    {
        static const CupsLibrary library = [] {
            CupsLibrary cups;
            void* handle = dlopen("libcups.so.2", RTLD_NOW);
            if (!handle)
                return cups;
            const auto resolve = [handle](auto& function, const char* name) {
                function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
            };
            resolve(cups.getNamedDest, "cupsGetNamedDest");
            resolve(cups.getOption, "cupsGetOption");
            resolve(cups.freeDests, "cupsFreeDests");
            resolve(cups.lastError, "cupsLastError");
            resolve(cups.lastErrorString, "cupsLastErrorString");
            resolve(cups.getJobs2, "cupsGetJobs2");
            resolve(cups.freeJobs, "cupsFreeJobs");
            return cups;
        }();
        return library;
    }
};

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

// What CUPS makes of print jobs. Qt hands a job over and reports success
// whatever the print system does with it; these look at the answer.
class CupsWatch
{
public:
    explicit CupsWatch(const QString& printer)
        : m_cups(CupsLibrary::get()), m_printer(printer.toUtf8()), m_jobBefore(newestJob().id)
    { }

    // Why the printer cannot take a job now, or nothing.
    QString refusal() const
    {
        // Without the library no answer of the print system could be
        // checked: better no print than one reported done that never came.
        if (!m_cups.loaded())
            return QStringLiteral("Utskriftssystemet (CUPS) kunde inte läsas in.");
        cups_dest_t* dest = m_cups.getNamedDest(CUPS_HTTP_DEFAULT, m_printer.constData(), nullptr);
        if (!dest)
            return QStringLiteral("Skrivaren %1 finns inte.").arg(name());
        const QByteArray state = m_cups.getOption("printer-state", dest->num_options, dest->options);
        const QByteArray accepting = m_cups.getOption("printer-is-accepting-jobs", dest->num_options, dest->options);
        m_cups.freeDests(1, dest);
        if (state == QByteArray::number(IPP_PSTATE_STOPPED))
            return QStringLiteral("Skrivaren %1 är stoppad.").arg(name());
        if (accepting == "false")
            return QStringLiteral("Skrivaren %1 tar inte emot utskrifter.").arg(name());
        return {};
    }

    // Run right after the job was handed over: what became of it. A job
    // that is still waiting or printing after a short while counts as on
    // its way.
    QString outcome() const
    {
        if (!m_cups.loaded())
            return {};
        if (m_cups.lastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
            return QStringLiteral("Utskriftssystemet svarade: %1").arg(QString::fromUtf8(m_cups.lastErrorString()));
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            const Job job = newestJob();
            if (job.id <= m_jobBefore)
                return QStringLiteral("Utskriften kom aldrig fram till skrivaren %1.").arg(name());
            if (job.state == IPP_JSTATE_COMPLETED)
                return {};
            if (job.state >= IPP_JSTATE_STOPPED)
                return QStringLiteral("Skrivaren %1 avbröt utskriften.").arg(name());
            if (waited.elapsed() > 2000)
                return {};
            QThread::msleep(40);
        }
    }

private:
    struct Job {
        int id = 0;
        ipp_jstate_t state = IPP_JSTATE_PENDING;
    };

    Job newestJob() const
    {
        Job newest;
        if (!m_cups.loaded())
            return newest;
        cups_job_t* jobs = nullptr;
        const int count = m_cups.getJobs2(CUPS_HTTP_DEFAULT, &jobs, m_printer.constData(), 1, CUPS_WHICHJOBS_ALL);
        for (int i = 0; i < count; ++i)
            if (jobs[i].id > newest.id)
                newest = {jobs[i].id, jobs[i].state};
        m_cups.freeJobs(count, jobs);
        return newest;
    }

    QString name() const { return QString::fromUtf8(m_printer); }

    const CupsLibrary& m_cups;
    QByteArray m_printer;
    int m_jobBefore;
};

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
    return {};
}

void printOnDefaultPrinter(PlanSheet& sheet, QWidget* parent)
{
    QString failure;
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull()) {
        failure = QStringLiteral("Det finns ingen standardskrivare.");
    } else {
        const CupsWatch cups(defaultPrinter.printerName());
        failure = cups.refusal();
        if (failure.isEmpty()) {
            QPrinter printer(defaultPrinter, QPrinter::HighResolution);
            failure = printPlanSheet(sheet, printer);
            if (failure.isEmpty())
                failure = cups.outcome();
        }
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
        QDir::home().filePath(QStringLiteral("dykplan.pdf")), QStringLiteral("PDF-filer (*.pdf)"));
    if (path.isEmpty())
        return;
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(path);
    const QString saveFailure = printPlanSheet(sheet, pdf);
    if (!saveFailure.isEmpty()) {
        QMessageBox failed(
            QMessageBox::Warning, QStringLiteral("Planen sparades inte"), saveFailure, QMessageBox::Ok, parent);
        failed.setObjectName(QStringLiteral("SaveFailedBox"));
        failed.exec();
    }
}
