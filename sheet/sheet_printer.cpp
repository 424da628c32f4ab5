#include "sheet/sheet_printer.h"

#include "sheet/plan_sheet.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

QString planDocumentName()
{
    return QCoreApplication::translate("PlanSheet", "Dykplanering");
}

void drawPlanImage(const PlanImage& plan, QPainter& painter, const QRectF& area)
{
    const QSizeF size = plan.size;
    const qreal scale = qMin(area.width() / size.width(), area.height() / size.height());
    painter.save();
    painter.translate(area.center() - QPointF(size.width(), size.height()) * scale / 2);
    painter.scale(scale, scale);
    painter.setClipRect(QRectF(QPointF(0, 0), size));
    painter.drawPicture(0, 0, plan.picture);
    painter.restore();
}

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

PlanImage recordPlan(const plan::Paper& paper)
{
    PlanSheet sheet;
    sheet.fill(paper);
    PlanImage image = recordPlanSheet(sheet);
    image.site = paper.diveSite1;
    return image;
}

QByteArray planPdf(const PlanImage& plan, const QString& title, const QPageSize& paper)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Dyktabell VELKOR"));
        writer.setPageLayout(QPageLayout(paper, plan.orientation,
            QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm), QPageLayout::Millimeter));
        writer.setResolution(plan.dpi);
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        drawPlanImage(plan, painter, QRectF(QPointF(0, 0), writer.pageLayout().paintRectPixels(plan.dpi).size()));
        if (!painter.end())
            return {};
    }
    return buffer.data();
}

namespace {

// A pipe or a device, written where it stands without ever blocking: a pipe
// that nobody reads is turned away at once (ENXIO), one that stops taking
// bytes fails with EAGAIN rather than waiting.
std::optional<PdfNotWritten> writeInPlace(const QByteArray& pdf, const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return PdfNotWritten{path, QFileDevice::OpenError, errno};
    // A reader that goes away must not end the program: SIGPIPE is held
    // back while writing, and one that the writing raised is taken away.
    sigset_t brokenPipe;
    sigset_t before;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &brokenPipe, &before);
    int error = 0;
    qsizetype written = 0;
    while (written < pdf.size()) {
        const ssize_t n = ::write(fd, pdf.constData() + written, size_t(pdf.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            break;
        }
        written += n;
    }
    if (::close(fd) != 0 && errno != EINTR && error == 0)
        error = errno;
    if (error == EPIPE && !sigismember(&before, SIGPIPE)) {
        const timespec now{0, 0};
        sigtimedwait(&brokenPipe, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (error != 0)
        return PdfNotWritten{path, QFileDevice::WriteError, error};
    return std::nullopt;
}

} // namespace

std::optional<PdfNotWritten> writePdf(const QByteArray& pdf, const QString& path)
{
    // `systemError` is errno, read right after the call that failed: Qt's
    // own error does not tell a full disk or a read-only one from others.
    const auto failed = [&path](const QFileDevice& file, int systemError) {
        return PdfNotWritten{path, file.error(), systemError};
    };
    if (pdf.isEmpty())
        return PdfNotWritten{path};
    errno = 0; // what it says below comes from this writing alone
    const QFileInfo target(path);
    if (target.exists() && !target.isFile() && !target.isDir())
        // A save file would rename a new regular file over the pipe or device.
        return writeInPlace(pdf, path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file, errno);
    if (file.write(pdf) != pdf.size()) {
        const PdfNotWritten failure = failed(file, errno);
        file.cancelWriting();
        return failure;
    }
    if (!file.commit())
        return failed(file, errno);
    return std::nullopt;
}
