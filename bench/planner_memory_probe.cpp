// Linked into the planner's start-up probe. With BENCH_MEMORY set, the probe
// goes on after the first frame and measures how the memory the process holds
// moves over a long session:
//   BENCH_MEMORY=cycles  the road up to the interval pick, then "Fortsätt ->",
//                        a second depth and "Tillbaka till dyk1" 350 times;
//                        prints  cycles <heap kB> <RSS kB> after cycle 50 and
//                        after cycle 350
//   BENCH_MEMORY=session 1,000 random actions (picks, typing, hand-overs, ways
//                        back, prints to a PDF file, never "Avsluta"), seeded;
//                        prints  session <heap kB> <RSS kB> at the first frame,
//                        after action 250 and after action 1,000
// Heap is what the allocator has handed out and not taken back; RSS is VmRSS.
#include "probe.h"
#include "road.h"

#include "app/window_set.h"
#include "sheet/sheet_printer.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kWarmUpCycles = 50, kCycles = 350;
constexpr int kSettledActions = 250, kActions = 1000;

std::string reading()
{
    return std::to_string(memoryuse::heapInUse() / 1024) + " " + std::to_string(memoryuse::residentKb());
}

[[noreturn]] void failed(const std::string& what)
{
    std::printf("failed %s\n", what.c_str());
    std::fflush(stdout);
    std::_Exit(1);
}

void playCycles()
{
    bench::settle();
    for (std::size_t i = 0; i < 4; ++i)
        if (bench::play(bench::kRoad[i]) < 0)
            failed(bench::kRoad[i].label);
    std::string line = "cycles";
    for (int cycle = 1; cycle <= kCycles; ++cycle) {
        for (std::size_t i = 4; i < std::size(bench::kRoad); ++i) {
            if (bench::play(bench::kRoad[i]) < 0)
                failed(bench::kRoad[i].label);
            bench::settle();
        }
        if (cycle == kWarmUpCycles || cycle == kCycles)
            line += " " + reading();
    }
    std::printf("%s\n", line.c_str());
}

// The planner window a user sees now.
QWidget* shownWindow()
{
    for (const char* name : {"Form2", "Form1"})
        if (QWidget* w = bench::topLevel(name); w && w->isVisible())
            return w;
    return nullptr;
}

template <typename T> std::vector<T*> shownControls(QWidget& window)
{
    std::vector<T*> shown;
    for (T* control : window.findChildren<T*>())
        if (control->isVisibleTo(&window))
            shown.push_back(control);
    return shown;
}

class Session
{
public:
    explicit Session(const QString& pdf) : m_pdf(pdf) { }

    // One random action on the window shown; false if nothing was shown.
    bool act()
    {
        QWidget* window = shownWindow();
        if (!window)
            return false;
        bench::PaintWatch form1("Form1"), form2("Form2");
        switch (m_random() % 4) {
        case 0:
        case 1:
            pickSomething(*window);
            break;
        case 2:
            typeSomething(*window);
            break;
        default:
            pressSomething(*window);
            break;
        }
        // A window shown instead is painted before the next action.
        const QDeadlineTimer deadline(2000);
        for (QWidget* now = shownWindow(); now && now != window && !deadline.hasExpired(); now = shownWindow()) {
            if ((now->objectName() == QLatin1String("Form1") ? form1 : form2).painted)
                break;
            QCoreApplication::processEvents();
        }
        bench::settle();
        return true;
    }

private:
    std::size_t below(std::size_t n) { return n ? std::size_t(m_random() % n) : 0; }

    void pickSomething(QWidget& window)
    {
        const std::vector<PickList*> lists = shownControls<PickList>(window);
        if (lists.empty())
            return;
        PickList* list = lists[below(lists.size())];
        const int index = int(below(std::size_t(list->count())));
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    void typeSomething(QWidget& window)
    {
        std::vector<QLineEdit*> fields;
        for (QLineEdit* field : shownControls<QLineEdit>(window))
            if (!field->isReadOnly())
                fields.push_back(field);
        if (fields.empty())
            return;
        // A new text in place of the old one, as a user corrects a field.
        QLineEdit* field = fields[below(fields.size())];
        field->setFocus();
        field->selectAll();
        static const QString kTexts[] = {QStringLiteral("Väderö"), QStringLiteral("12"), QStringLiteral("0:30"),
            QStringLiteral("Gullmarsfjorden, norra stranden")};
        for (QChar ch : kTexts[below(std::size(kTexts))]) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(field, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(field, &release);
        }
    }

    // A button other than "Avsluta", or the print of the second-dive screen,
    // to a PDF file rather than the printer.
    void pressSomething(QWidget& window)
    {
        std::vector<QPushButton*> buttons;
        for (QPushButton* button : shownControls<QPushButton>(window))
            if (button->text() != QLatin1String("Avsluta"))
                buttons.push_back(button);
        if (buttons.empty())
            return;
        QPushButton* button = buttons[below(buttons.size())];
        if (button->text() != QLatin1String("Skriv ut")) {
            bench::click(window, qPrintable(button->objectName()));
            return;
        }
        auto* windows = QCoreApplication::instance()->findChild<WindowSet*>();
        if (!windows)
            return;
        if (writePdf(planPdf(recordPlan(plan::paperOf(windows->choices())), planDocumentName()), m_pdf))
            failed("print");
    }

public:
    // Back to the first-dive screen, the second one unloaded: readings taken
    // there compare like with like.
    void toFirstDive()
    {
        if (QWidget* form2 = bench::topLevel("Form2"); form2 && form2->isVisible()) {
            if (bench::play(bench::kRoad[std::size(bench::kRoad) - 1]) < 0)
                failed("back to the first dive");
        }
        bench::settle();
    }

private:
    QString m_pdf;
    std::mt19937 m_random{20261213u};
};

void playSession()
{
    bench::settle();
    QTemporaryDir scratch;
    Session session(scratch.filePath(QStringLiteral("session.pdf")));
    std::string line = "session " + reading();
    for (int action = 1; action <= kActions; ++action) {
        if (!session.act())
            failed("no planner window shown");
        if (action == kSettledActions || action == kActions) {
            session.toFirstDive();
            line += " " + reading();
        }
    }
    std::printf("%s\n", line.c_str());
}

void measureMemory()
{
    const std::string_view what = std::getenv("BENCH_MEMORY");
    if (what == "cycles")
        playCycles();
    else if (what == "session")
        playSession();
    else
        failed("BENCH_MEMORY is cycles or session");
    std::fflush(stdout);
}

[[maybe_unused]] const bool hooked = [] {
    if (std::getenv("BENCH_MEMORY"))
        bench::afterFirstFrame = measureMemory;
    return true;
}();

} // namespace
