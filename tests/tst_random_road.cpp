// Long random sequences of user actions on the real widgets, each given at
// the same time to choices of their own (plan/choices.h, the real ones):
// after every action, what each screen shows must be what those choices give
// (plan/answer.h), text and visibility of every list, field, note and sign,
// and the program's plan on paper must be theirs. So the screens are checked to
// pass every action on as it is meant and to show the plan faithfully.
//
// ROAD_SEED and ROAD_ACTIONS choose the run; a mismatch prints the seed and
// the actions up to it, which replay the failure. The memory the process
// holds is reported at the start, along the way and at the end.
#include "memory_use.h"
#include "planner_test_support.h"

#include "plan/answer.h"
#include "plan/table_texts.h"
#include "tables/dive_tables.h"

#include <QInputMethodEvent>
#include <QMessageBox>
#include <QTimer>

#include <memory>
#include <random>

using namespace support;
using Field = PlanSheet::Field;

namespace {

// The number of depth rows in the tables. Every depth index drawn below is reduced modulo this
// value, so it always names an existing row.
constexpr int kDepthCount = int(divetables::kDepths.size());
constexpr int kGroupCount = int(divetables::kGroups.size());

// The texts a diver may type: empty and blank texts, numbers with padding and leading zeros,
// letters, time ranges, other scripts, a combining accent, markup, format placeholders, a
// direction-control character, and a 500-character line. One text is drawn for each step.
QStringList typedTexts()
{
    QStringList texts{"", " ", "   ", "12", " 12", "12 ", "012", "15", "39", "150", "5", "05", "5 min", "100", "A", "C",
        "c", "L", "1:40 - 4:49", "1:40-4:49", "01:40 - 4:49", "0:10 - 24:00", "2:38", "Timmar:Minuter", "Djup i meter",
        "Gåsön", "ÅÄÖ åäö", "שלום", "مرحبا", "🤿🐠", "e\u0301", "0 min   (dyk grundare)", "123 min", "<b>fet</b>",
        "&amp;", "%1 %2", "\u202Eomvänd"};
    texts << QString(500, QLatin1Char('x'));
    return texts;
}

// `what` is the label written to the replay log. `act` does the same thing to the widgets and then
// to `m_plan`, in that order.
struct Action {
    QString what;
    std::function<void()> act;
};

// Keeps the real windows and a `plan::Choices` model in lockstep. Each step offers only the
// actions the model's current state allows, applies the chosen one to both, and compares them.
class Road
{
public:
    // All randomness comes from `m_random` in a fixed order, so a seed replays the same road.
    // `restart()` brings up the first set of windows.
    explicit Road(quint32 seed) : m_random(seed), m_texts(typedTexts()) { restart(); }

    // Counts program starts, the first one included. Each exit to restart adds one.
    int runs = 1;
    // The labels of every action played, in order, with a marker at each restart. A failure prints
    // them for replay.
    QStringList played;

    // Plays one random action; false with a message on a mismatch.
    bool step(QString* mismatch)
    {
        // The list is rebuilt on each step because which lists and forms are shown depends on the
        // model's current state.
        QList<Action> actions = possibleActions();
        // Weights are stored as duplicate entries, so a uniform index picks each action in
        // proportion to its weight. For example, with 40 entries and a draw of 93, the index is 93
        // % 40 = 13.
        Action action = actions[int(m_random() % actions.size())];
        played << action.what;
        // A failing QVERIFY inside `act` only returns from the lambda. `compare()` catches it
        // through `currentTestFailed`.
        action.act();
        *mismatch = compare();
        return mismatch->isEmpty();
    }

private:
    QWidget& form1() { return m_windows->window(Window::FirstDive); }
    QWidget& form2() { return m_windows->window(Window::SecondDive); }

    // The old window set is destroyed and `settle()` is called before a new set is made. The model
    // is reset to default `Choices` so both sides start from the same state.
    void restart()
    {
        m_windows.reset();
        settle();
        m_windows = std::make_unique<WindowSet>();
        m_windows->start();
        m_plan = plan::Choices();
    }

    QString randomText() { return m_texts[int(m_random() % m_texts.size())]; }

    // Types `text` over the control's text as a diver does (all marked,
    // deleted, the text put in); whether any handler heard of it. Nothing
    // typed over an empty control changes nothing, and reaches no handler.
    bool typeOver(QWidget& window, const QString& name, const QString& text)
    {
        // `wasEmpty` must be read before `commit` replaces the text.
        QWidget* control = find(window, name);
        const bool wasEmpty = form::text(control).isEmpty();
        commit(control, text);
        // Returns false only for empty text typed over an empty control. In that case the caller
        // leaves the model untouched. Typing "" over "12" returns true, and the model hears "".
        return !(wasEmpty && text.isEmpty());
    }

    void pickAt(QWidget& window, const QString& list, int index)
    {
        auto* combo = window.findChild<PickList*>(list);
        // `setCurrentIndex` does not emit `activated` in Qt, so the signal is emitted by hand.
        // Handlers then react as if the diver had picked the entry.
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    QList<Action> possibleActions()
    {
        QList<Action> actions;
        // Adding an action with weight 0 adds nothing.
        const auto add = [&](int weight, const QString& what, std::function<void()> act) {
            for (int i = 0; i < weight; ++i)
                actions.append({what, act});
        };
        const QString text = randomText();
        // One draw in 0..12 is shared by all candidate actions and reduced modulo each list's
        // length. For example, n = 11 on a 5-entry list gives index 1.
        const int n = int(m_random() % 13);
        // Which actions are offered is read from the model, not from the widgets. A widget that
        // shows more than the model says is caught by `compare()`.
        const plan::FirstDive first = plan::firstDiveOf(m_plan);

        if (!m_plan.secondOpen) {
            add(6, QStringLiteral("pick depth %1").arg(n % kDepthCount), [this, n] {
                pickAt(form1(), firstdive::kDepthListName, n % kDepthCount);
                m_plan.pickDepth(std::size_t(n % kDepthCount));
            });
            if (const auto r = first.shownBottomTimes) {
                // The index stays within the entries of the shown bottom-time row `r`.
                const int i = n % int(divetables::firstDiveRows()[*r].entries.size());
                add(8, QStringLiteral("pick time %1 in %2").arg(i).arg(bottomTimeList(*r)), [this, r, i] {
                    pickAt(form1(), bottomTimeList(*r), i);
                    m_plan.pickBottomTime(*r, std::size_t(i));
                });
                add(1, QStringLiteral("type '%1' into %2").arg(text, bottomTimeList(*r)), [this, r, text] {
                    if (typeOver(form1(), bottomTimeList(*r), text))
                        m_plan.typeBottomTime(*r, text);
                });
            }
            for (std::size_t r = 0; r < std::size_t(kDepthCount); ++r)
                if (first.noteShown[r] && r != depthRow("39")) // the note of 39 m is read-only
                    add(1, QStringLiteral("type '%1' into %2").arg(text, depthLimitNote(r)), [this, r, text] {
                        if (typeOver(form1(), depthLimitNote(r), text))
                            m_plan.writeNote(r, text);
                    });
            if (const auto g = first.shownInterval) {
                // The interval list of group `g` is indexed 0..g. For example, g = 2 and n = 7
                // give 7 % 3 = 1.
                const int i = n % int(*g + 1);
                add(6, QStringLiteral("pick interval %1 in %2").arg(i).arg(intervalList(*g)), [this, g, i] {
                    pickAt(form1(), intervalList(*g), i);
                    m_plan.pickInterval(*g, std::size_t(i));
                });
                add(1, QStringLiteral("type '%1' into %2").arg(text, intervalList(*g)), [this, g, text] {
                    if (typeOver(form1(), intervalList(*g), text))
                        m_plan.typeInterval(*g, text);
                });
            }
            add(1, QStringLiteral("type '%1' into %2").arg(text, QLatin1String(firstdive::kDepthListName)),
                [this, text] {
                    if (typeOver(form1(), firstdive::kDepthListName, text))
                        m_plan.typeDepth(text);
                });
            add(1, QStringLiteral("type '%1' into %2").arg(text, QLatin1String(firstdive::kDiveSite1FieldName)),
                [this, text] {
                    if (typeOver(form1(), firstdive::kDiveSite1FieldName, text))
                        m_plan.typeDiveSite1(text);
                });
            add(1, QStringLiteral("type '%1' into %2").arg(text, QLatin1String(firstdive::kDiveSite2FieldName)),
                [this, text] {
                    if (typeOver(form1(), firstdive::kDiveSite2FieldName, text))
                        m_plan.typeDiveSite2(text);
                });
            add(5, QStringLiteral("Klicka här"), [this] {
                QVERIFY(click(form1(), firstdive::kRevealButtonName));
                m_plan.revealIntervals();
            });
            add(4, QStringLiteral("Fortsätt ->"), [this] {
                QVERIFY(click(form1(), firstdive::kContinueButtonName));
                m_plan.handOver();
            });
            add(1, QStringLiteral("About"), [this] {
                // The About box runs its own modal loop inside `trigger()`. The zero-delay timer
                // is queued first so that it fires inside that loop and closes the box with
                // Escape. The model does not change.
                QTimer::singleShot(0, m_windows.get(), [] {
                    if (QWidget* box = QApplication::activeModalWidget())
                        QTest::keyClick(box, Qt::Key_Escape);
                });
                form1().findChild<QAction*>("About")->trigger();
            });
        } else {
            if (const auto g = plan::secondDiveOf(m_plan).shownDepths) {
                // The index stays within the repetitive rows of group `g`.
                const int i = n % int(divetables::repetitiveRowsOf(divetables::kGroups[*g]).size());
                add(8, QStringLiteral("pick second depth %1 in %2").arg(i).arg(secondDepthList(*g)), [this, g, i] {
                    pickAt(form2(), secondDepthList(*g), i);
                    m_plan.pickSecondDepth(*g, std::size_t(i));
                });
                add(1, QStringLiteral("type '%1' into %2 of Form2").arg(text, secondDepthList(*g)), [this, g, text] {
                    if (typeOver(form2(), secondDepthList(*g), text))
                        m_plan.typeSecondDepth(*g, text);
                });
            }
            add(1, QStringLiteral("type '%1' into AMDT").arg(text), [this, text] {
                if (typeOver(form2(), seconddive::kAmdtFieldName, text))
                    m_plan.typeAmdt(text);
            });
            add(1, QStringLiteral("type '%1' into RNT").arg(text), [this, text] {
                if (typeOver(form2(), seconddive::kRntFieldName, text))
                    m_plan.typeRnt(text);
            });
            add(3, QStringLiteral("Tillbaka till dyk1"), [this] {
                QVERIFY(click(form2(), seconddive::kBackButtonName));
                // Pending events are settled before the model goes back, so the comparison sees
                // the first form as it is after the switch.
                settle();
                m_plan.goBack();
            });
            add(1, QStringLiteral("close Form2 by its frame"), [this] {
                form2().close();
                settle();
                // Closing by the frame must have the same effect on the model as the back button.
                m_plan.goBack();
            });
            // Printing changes no choices. `compare()` checks that the program's choices stay the
            // same.
            add(1, QStringLiteral("Skriv ut"), [this] { QVERIFY(click(form2(), seconddive::kPrintButtonName)); });
            add(1, QStringLiteral("Print (menu)"), [this] { form2().findChild<QAction*>("Print")->trigger(); });
        }
        // Exactly one exit action is offered, on whichever form is open.
        add(m_plan.secondOpen ? 0 : 1, QStringLiteral("Avsluta"),
            [this] { exit(form1(), firstdive::kExitButtonName); });
        add(m_plan.secondOpen ? 1 : 0, QStringLiteral("Avsluta on Form2"),
            [this] { exit(form2(), seconddive::kExitButtonName); });
        return actions;
    }

    void exit(QWidget& window, const char* button)
    {
        // The spy is made before the click so it cannot miss the signal.
        QSignalSpy ended(m_windows.get(), &WindowSet::nothingLoaded);
        QVERIFY(click(window, button));
        QCOMPARE(ended.count(), 1);
        QVERIFY(!m_windows->isLoaded(Window::FirstDive));
        QVERIFY(!m_windows->isLoaded(Window::SecondDive));
        // Reached only if every check above passed. A failed check returns early, and `compare()`
        // reports it.
        restart();
        ++runs;
        played << QStringLiteral("-- program started again");
    }

    QString compare()
    {
        // Checked first, since a failed check inside an action leaves the windows in an unknown
        // state.
        if (QTest::currentTestFailed())
            return QStringLiteral("a check inside the action failed");
        // The program's choices are the ones played here (and so is its page),
        // and the screens show what they give.
        if (m_windows->choices() != m_plan)
            return QStringLiteral("the program's choices differ from the ones played");
        // An empty string counts as agreement in `step()`.
        return screensDiffer(*m_windows);
    }

    std::mt19937 m_random;
    QStringList m_texts;
    // Held by pointer so that `restart()` can destroy the set and make a new one.
    std::unique_ptr<WindowSet> m_windows;
    plan::Choices m_plan;
};

// Any dialog the actions did not ask for is a failure; it is closed so the
// run cannot hang on it.
class UnexpectedDialogs : public QObject
{
public:
    UnexpectedDialogs()
    {
        // Polls every 200 ms. The timer fires inside modal loops too, so a dialog cannot block the
        // run.
        m_timer.setInterval(200);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget* dialog = QApplication::activeModalWidget();
            // The About box is exempt because the About action opens it on purpose.
            if (!dialog || dialog->objectName() == QLatin1String("AboutBox"))
                return;
            auto* box = qobject_cast<QMessageBox*>(dialog);
            seen << dialog->objectName() + QStringLiteral(": ") + (box ? box->text() : QString());
            dialog->close();
        });
        m_timer.start();
    }
    // Read by the test after each step. A dialog appears here only once the timer has fired.
    QStringList seen;

private:
    QTimer m_timer;
};

} // namespace

class tst_RandomRoad : public QObject
{
    Q_OBJECT

private slots:
    void showsWhatTheRoadAnswers();
};

void tst_RandomRoad::showsWhatTheRoadAnswers()
{
    // Without ROAD_SEED, a fixed default seed makes every run take the same road.
    const quint32 seed = qEnvironmentVariableIsSet("ROAD_SEED") ? qEnvironmentVariableIntValue("ROAD_SEED") : 20261212u;
    const int actions = qEnvironmentVariableIsSet("ROAD_ACTIONS") ? qEnvironmentVariableIntValue("ROAD_ACTIONS") : 1500;
    qInfo("seed %u, %d actions", seed, actions);
    const auto reportMemory = [](const char* when) {
        qInfo("%s: heap in use %zu kB, resident %ld kB", when, memoryuse::heapInUse() / 1024, memoryuse::residentKb());
    };

    // Made before the road, so its timer already watches while the first windows come up.
    UnexpectedDialogs dialogs;
    Road road(seed);
    reportMemory("memory at the start, the first window up");
    for (int i = 0; i < actions; ++i) {
        QString mismatch;
        if (!road.step(&mismatch)) {
            const QStringList prefix = road.played;
            // The message gives ROAD_ACTIONS as i + 1, so a replay stops right at the failing
            // action.
            QFAIL(qPrintable(QStringLiteral("seed %1: after action %2 the program differs from the road:\n%3\n"
                                            "replay with ROAD_SEED=%1 ROAD_ACTIONS=%2; the actions:\n  %4")
                                 .arg(seed)
                                 .arg(i + 1)
                                 .arg(mismatch, prefix.join(QStringLiteral("\n  ")))));
        }
        QVERIFY2(dialogs.seen.isEmpty(), qPrintable(dialogs.seen.join('\n')));
        // Every 5000 actions. With the default 1500 actions, memory is only reported at the start
        // and the end.
        if ((i + 1) % 5000 == 0)
            reportMemory(qPrintable(QStringLiteral("%1 actions").arg(i + 1)));
    }
    // `runs` counts the program starts, so it tells how many exits the road took.
    qInfo("seed %u: %d actions over %d program runs showed what the road answers", seed, actions, road.runs);
    reportMemory("memory at the end");
}

QTEST_MAIN(tst_RandomRoad)
#include "tst_random_road.moc"
