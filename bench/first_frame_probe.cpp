// Linked into both start-up probes, the planner and the bare window: reports
// when the first window shown has been painted and flushed to the X server.
//
// It prints one line on stdout,
//   frame <monotonic ns> <VmHWM kB> <width>x<height> <window objectName>
// and ends the process, unless bench::afterFirstFrame has more to do.
#include "probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#include <cstdlib>

void (*bench::afterFirstFrame)() = nullptr;

namespace {

void report(QWidget* window)
{
    // The paint has been handed to the X connection; wait until the server
    // has taken it, as it has when the frame is on screen.
    QGuiApplication::sync();
    const std::int64_t at = bench::monotonicNs();
    std::printf("frame %lld %ld %dx%d %s\n", static_cast<long long>(at), bench::peakResidentKb(),
        window ? window->width() : 0, window ? window->height() : 0,
        window ? qPrintable(window->objectName().isEmpty() ? QStringLiteral("-") : window->objectName()) : "-");
    std::fflush(stdout);
    bench::dumpMemoryMap("BENCH_SMAPS");
    if (bench::afterFirstFrame)
        bench::afterFirstFrame();
    std::_Exit(0);
}

class FirstFrame : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType()) {
            m_seen = true;
            // The paint and the flush of the backing store run inside the
            // event being handled now; report once they are done.
            QPointer<QWidget> window = static_cast<QWidget*>(watched)->window();
            QMetaObject::invokeMethod(
                this, [window] { report(window); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool m_seen = false;
};

void installProbe()
{
    QCoreApplication::instance()->installEventFilter(new FirstFrame(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
