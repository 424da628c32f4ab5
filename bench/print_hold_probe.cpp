// How long the GUI thread is held while "Skriv ut" hands the plan to a print
// server that is slow or does not answer: how late a 16 ms timer fires, from
// the click until the job has ended or the diver has been told.
//
//   print_hold_probe bare SECONDS    the same timer in the bare toolkit
//   print_hold_probe print SECONDS   the planner: the road, then "Skriv ut";
//                                    CUPS_SERVER names the print server
//
// Prints one line: "hold P99 MAX DRAW told|quiet SECONDS", times in
// milliseconds, where DRAW is the page drawing the GUI thread does itself
// (recording the sheet and making its PDF), the median of five; "told" if
// a message box came, and how long the probe ran.
#include "road.h"

#include "app/window_set.h"
#include "printing/printed_plans.h"
#include "sheet/plan_sheet.h"
#include "sheet/sheet_printer.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(p / 100.0 * double(values.size())))];
}

// Lateness of each tick of a 16 ms timer, in milliseconds.
class Ticks
{
public:
    Ticks()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(16);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_late.push_back(std::max(0.0, double(now - m_last) / 1e6 - 16.0));
            m_last = now;
        });
    }
    void start()
    {
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    void stop() { m_timer.stop(); }
    const std::vector<double>& late() const { return m_late; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    std::vector<double> m_late;
};

double pageDrawingMs(const plan::Paper& paper)
{
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer clock;
        clock.start();
        const QByteArray pdf = planPdf(recordPlan(paper), planDocumentName());
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (pdf.isEmpty())
            return -1;
    }
    return percentile(times, 50);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const bool planner = argc > 2 && std::strcmp(argv[1], "print") == 0;
    const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    Ticks ticks;
    double drawing = 0;

    std::optional<WindowSet> windows;
    if (planner) {
        QApplication::setQuitOnLastWindowClosed(false);
        windows.emplace();
        windows->start();
        bench::settle();
        for (std::size_t s = 0; s <= bench::kSecondDepthStep; ++s)
            if (bench::play(bench::kRoad[s]) < 0) {
                std::printf("road step failed: %s\n", bench::kRoad[s].label);
                return 1;
            }
        bench::settle();
        drawing = pageDrawingMs(plan::paperOf(windows->choices()));
    }

    // Any message box is noted and sent away: the diver has been told.
    bool told = false;
    QTimer boxes;
    boxes.setInterval(50);
    QObject::connect(&boxes, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            told = true;
            box->reject();
        }
    });
    boxes.start();
    // A failure or a delay counts even when the job is gone before its box
    // has come up.
    if (planner) {
        QObject::connect(&windows->printedPlans(), &printing::PrintedPlans::failed, [&] { told = true; });
        QObject::connect(&windows->printedPlans(), &printing::PrintedPlans::delayed, [&] { told = true; });
    }

    QElapsedTimer clock;
    clock.start();
    ticks.start();
    QTimer::singleShot(100, [&] {
        if (planner && !bench::click(*bench::topLevel("Form2"), seconddive::kPrintButtonName)) {
            std::printf("no \"Skriv ut\"\n");
            QCoreApplication::exit(1);
        }
    });
    QTimer done;
    done.setInterval(20);
    QObject::connect(&done, &QTimer::timeout, [&] {
        const bool settled = planner && clock.elapsed() > 200 && windows->printedPlans().followed() == 0;
        if (settled || clock.elapsed() > seconds * 1000)
            QCoreApplication::exit(0);
    });
    done.start();
    const int code = QApplication::exec();
    ticks.stop();
    if (code != 0)
        return code;
    std::printf("hold %.2f %.2f %.2f %s %.1f\n", percentile(ticks.late(), 99),
        ticks.late().empty() ? 0.0 : *std::max_element(ticks.late().begin(), ticks.late().end()), drawing,
        told ? "told" : "quiet", double(clock.elapsed()) / 1000.0);
    return 0;
}
