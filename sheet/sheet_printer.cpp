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
#include <poll.h>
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

// Holds SIGPIPE back while it lives, so that a reader that goes away fails a
// write with EPIPE rather than ending the program; one that a write raised
// (`raised()`) is taken away, unless it was held back before.
class BrokenPipeHeld
{
public:
    BrokenPipeHeld()
    {
        sigemptyset(&m_brokenPipe);
        sigaddset(&m_brokenPipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &m_brokenPipe, &m_before);
    }
    ~BrokenPipeHeld()
    {
        if (m_raised && !sigismember(&m_before, SIGPIPE)) {
            const timespec now{0, 0};
            sigtimedwait(&m_brokenPipe, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &m_before, nullptr);
    }
    BrokenPipeHeld(const BrokenPipeHeld&) = delete;
    BrokenPipeHeld& operator=(const BrokenPipeHeld&) = delete;

    void raised() { m_raised = true; }

private:
    sigset_t m_brokenPipe;
    sigset_t m_before;
    bool m_raised = false;
};

// Writes `bytes` whole on `fd`: 0, or errno of the write that failed. A
// write may take only part of what it is given (a pipe that is full, a
// signal, a stop and a continue): the rest follows in the next. A descriptor
// that would block (EAGAIN) fails unless `wait` says to wait until it takes
// bytes again.
int writeAll(int fd, const QByteArray& bytes, PdfWait wait)
{
    BrokenPipeHeld held;
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n > 0) {
            written += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && wait == PdfWait::ForReader) {
            // Until the reader has made room, or has gone: then the next
            // write tells (EPIPE).
            pollfd room{fd, POLLOUT, 0};
            if (::poll(&room, 1, -1) < 0 && errno != EINTR)
                return errno;
            continue;
        }
        const int error = n < 0 ? errno : EIO;
        if (error == EPIPE)
            held.raised();
        return error;
    }
    return 0;
}

// A pipe or a device, written where it stands. Never waiting, a pipe that
// nobody reads is turned away at once (ENXIO), and one that stops taking
// bytes fails with EAGAIN; waiting for the reader, the opening waits until a
// reader has the pipe open and the writing until it has read every byte.
std::optional<PdfNotWritten> writeInPlace(const QByteArray& pdf, const QString& path, PdfWait wait)
{
    const QByteArray name = QFile::encodeName(path);
    const int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY | (wait == PdfWait::Never ? O_NONBLOCK : 0);
    int fd = -1;
    do
        fd = ::open(name.constData(), flags);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return PdfNotWritten{path, QFileDevice::OpenError, errno};
    int error = writeAll(fd, pdf, wait);
    if (::close(fd) != 0 && errno != EINTR && error == 0)
        error = errno;
    if (error != 0)
        return PdfNotWritten{path, QFileDevice::WriteError, error};
    return std::nullopt;
}

} // namespace

std::optional<PdfNotWritten> writePdfTo(int fd, const QByteArray& pdf)
{
    if (pdf.isEmpty())
        return PdfNotWritten{};
    if (const int error = writeAll(fd, pdf, PdfWait::ForReader))
        return PdfNotWritten{{}, QFileDevice::WriteError, error};
    return std::nullopt;
}

std::optional<PdfNotWritten> writePdf(const QByteArray& pdf, const QString& path, PdfWait wait)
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
        return writeInPlace(pdf, path, wait);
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
