// Long random sequences of user actions on the real widgets, checked after
// every action against a small reference model of what the user must see:
// which windows are loaded and shown, the text and visibility of every list
// and field, and the nine fields of the plan sheet.
//
// ROAD_SEED and ROAD_ACTIONS choose the run; a mismatch prints the seed and
// the actions up to it, which replay the failure. The memory the process
// holds is reported at the start, along the way and at the end.
#include "memory_use.h"
#include "planner_test_support.h"

#include "tables/dive_tables.h"

#include <QInputMethodEvent>
#include <QMessageBox>
#include <QTimer>

#include <memory>
#include <random>

using namespace support;
using Field = PlanSheet::Field;

namespace {

constexpr int kDepthCount = int(divetables::kDepths.size());
constexpr int kGroupCount = int(divetables::kGroups.size());

QString t(std::string_view text)
{
    return form::fromTable(text);
}

// What the user must see, written from the planner's rules and nothing else.
struct Model {
    bool loaded[3] = {true, false, false};
    bool shown[2] = {true, false};

    QString depth = QStringLiteral("Djup i meter");
    QString times[kDepthCount];
    bool timeShown[kDepthCount] = {};
    QString group;
    QString notes[kDepthCount];
    bool noteShown[kDepthCount] = {};
    QString site1, site2;
    QString intervals[kGroupCount];
    bool intervalShown[kGroupCount] = {};

    QString newGroup;
    QString depths2[kGroupCount];
    bool depthShown2[kGroupCount] = {};
    QString amdt, rnt;

    QString sheet[9];

    Model()
    {
        const auto rows = divetables::firstDiveRows();
        for (int r = 0; r < kDepthCount; ++r) {
            times[r] = t(rows[r].placeholder);
            notes[r] = t(rows[r].note);
        }
        for (QString& interval : intervals)
            interval = QStringLiteral("Timmar:Minuter");
    }

    static QString letter(int g) { return QString(QChar('A' + g)); }

    void loadSheet() { loaded[2] = true; }
    void write(Field field, const QString& text)
    {
        loadSheet();
        sheet[int(field)] = text;
    }

    void pickDepth(const QString& text)
    {
        depth = text;
        write(Field::FirstDepth, text);
        write(Field::FirstBottomTime, QString());
        write(Field::DepthLimitNote, QString());
        for (bool& shownNote : noteShown)
            shownNote = false;
        const auto rows = divetables::firstDiveRows();
        for (int r = 0; r < kDepthCount; ++r)
            timeShown[r] = text == t(rows[r].depth);
        group.clear();
    }

    void pickTime(int r, const QString& text)
    {
        times[r] = text;
        write(Field::DepthLimitNote, notes[r]);
        write(Field::FirstDepth, depth);
        write(Field::FirstBottomTime, text);
        const divetables::FirstDiveRow& row = divetables::firstDiveRows()[r];
        QString found;
        for (const divetables::FirstDiveEntry& entry : row.entries)
            if (depth == t(row.depth) && text == t(entry.bottomTime)) {
                found = t(entry.group);
                if (entry.revealsNote)
                    noteShown[r] = true;
            }
        group = found;
    }

    void reveal()
    {
        for (int g = 0; g < kGroupCount; ++g)
            intervalShown[g] = group == letter(g);
    }

    void handOver()
    {
        write(Field::DiveSite1, site1);
        write(Field::DiveSite2, site2);
        // The page keeps one road: a depth typed over the picked one leaves
        // no bottom time or note there, and the interval goes there only with
        // the new group it gives.
        const bool firstDiveOnPage = sheet[int(Field::FirstDepth)] == depth;
        if (!firstDiveOnPage) {
            write(Field::FirstBottomTime, QString());
            write(Field::DepthLimitNote, QString());
        }
        int visible = -1;
        for (int g = 0; g < kGroupCount; ++g)
            if (intervalShown[g])
                visible = g;
        QString found;
        if (visible >= 0 && group == letter(visible))
            for (const divetables::IntervalEntry& entry : divetables::intervalEntries(divetables::kGroups[visible]))
                if (intervals[visible] == t(entry.text))
                    found = t(entry.newGroup);
        write(Field::SurfaceInterval, !found.isEmpty() && firstDiveOnPage ? intervals[visible] : QString());
        write(Field::SecondDepth, QString());
        write(Field::Amdt, QString());
        write(Field::Rnt, QString());
        shown[0] = false;
        if (!loaded[1]) {
            loaded[1] = true;
            newGroup.clear();
            amdt.clear();
            rnt.clear();
            for (int g = 0; g < kGroupCount; ++g) {
                depths2[g] = QStringLiteral("Välj djupet på ditt andra dyk");
                depthShown2[g] = false;
            }
        }
        shown[1] = true;
        if (!found.isEmpty()) {
            newGroup = found;
            depthShown2[newGroup.at(0).unicode() - 'A'] = true;
        }
    }

    void pickSecondDepth(int g, const QString& text)
    {
        depths2[g] = text;
        write(Field::SecondDepth, text);
        write(Field::FirstDepth, depth);
        for (const divetables::RepetitiveRow& row : divetables::repetitiveRows())
            if (t(row.group) == letter(g) && newGroup == letter(g) && text == t(row.depth)) {
                amdt = t(row.amdt);
                rnt = t(row.rnt);
            }
    }

    void back()
    {
        loaded[1] = false;
        shown[1] = false;
        shown[0] = true;
    }

    void print()
    {
        write(Field::Amdt, amdt);
        write(Field::Rnt, rnt);
    }
};

QStringList typedTexts()
{
    QStringList texts{"", " ", "   ", "12", " 12", "12 ", "012", "15", "39", "150", "5", "05", "5 min", "100", "A", "C",
        "c", "L", "1:40 - 4:49", "1:40-4:49", "01:40 - 4:49", "0:10 - 24:00", "2:38", "Timmar:Minuter", "Djup i meter",
        "Gåsön", "ÅÄÖ åäö", "שלום", "مرحبا", "🤿🐠", "e\u0301", "0 min   (dyk grundare)", "123 min", "<b>fet</b>",
        "&amp;", "%1 %2", "\u202Eomvänd"};
    texts << QString(500, QLatin1Char('x'));
    return texts;
}

struct Action {
    QString what;
    std::function<void()> act;
};

class Road
{
public:
    explicit Road(quint32 seed) : m_random(seed), m_texts(typedTexts()) { restart(); }

    int runs = 1;
    QStringList played;

    // Plays one random action; false with a message on a mismatch.
    bool step(QString* mismatch)
    {
        QList<Action> actions = possibleActions();
        Action action = actions[int(m_random() % actions.size())];
        played << action.what;
        action.act();
        *mismatch = compare();
        return mismatch->isEmpty();
    }

private:
    QWidget& form1() { return m_windows->window(Window::FirstDive); }
    QWidget& form2() { return m_windows->window(Window::SecondDive); }

    void restart()
    {
        m_windows.reset();
        settle();
        m_windows = std::make_unique<WindowSet>();
        m_windows->start();
        m_model = Model();
    }

    QString randomText() { return m_texts[int(m_random() % m_texts.size())]; }

    void pickAt(QWidget& window, const QString& list, int index)
    {
        auto* combo = window.findChild<PickList*>(list);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    static int shownIndex(const bool* shownFlags, int count)
    {
        for (int i = 0; i < count; ++i)
            if (shownFlags[i])
                return i;
        return -1;
    }

    QList<Action> possibleActions()
    {
        QList<Action> actions;
        const auto add = [&](int weight, const QString& what, std::function<void()> act) {
            for (int i = 0; i < weight; ++i)
                actions.append({what, act});
        };
        const QString text = randomText();
        const int n = int(m_random() % 13);

        if (m_model.shown[0]) {
            add(6, QStringLiteral("pick depth %1").arg(n % kDepthCount), [this, n] {
                pickAt(form1(), firstdive::kDepthListName, n % kDepthCount);
                m_model.pickDepth(t(divetables::kDepths[n % kDepthCount]));
            });
            if (const int r = shownIndex(m_model.timeShown, kDepthCount); r >= 0) {
                const auto entries = divetables::firstDiveRows()[r].entries;
                const int i = n % int(entries.size());
                add(8, QStringLiteral("pick time %1 in %2").arg(i).arg(bottomTimeList(r)), [this, r, i, entries] {
                    pickAt(form1(), bottomTimeList(r), i);
                    m_model.pickTime(r, t(entries[i].bottomTime));
                });
                add(1, QStringLiteral("type '%1' into %2").arg(text, bottomTimeList(r)), [this, r, text] {
                    commit(find(form1(), bottomTimeList(r)), text);
                    m_model.times[r] = text;
                });
            }
            if (const int r = shownIndex(m_model.noteShown, kDepthCount);
                r >= 0 && std::size_t(r) != depthRow("39")) // the note of 39 m is read-only
                add(1, QStringLiteral("type '%1' into %2").arg(text, depthLimitNote(r)), [this, r, text] {
                    commit(find(form1(), depthLimitNote(r)), text);
                    m_model.notes[r] = text;
                });
            if (const int g = shownIndex(m_model.intervalShown, kGroupCount); g >= 0) {
                const int i = n % (g + 1);
                add(6, QStringLiteral("pick interval %1 in %2").arg(i).arg(intervalList(g)), [this, g, i] {
                    pickAt(form1(), intervalList(g), i);
                    m_model.intervals[g] = t(divetables::intervalEntries(divetables::kGroups[g])[i].text);
                });
                add(1, QStringLiteral("type '%1' into %2").arg(text, intervalList(g)), [this, g, text] {
                    commit(find(form1(), intervalList(g)), text);
                    m_model.intervals[g] = text;
                });
            }
            add(1, QStringLiteral("type '%1' into %2").arg(text, QLatin1String(firstdive::kDepthListName)),
                [this, text] {
                    commit(find(form1(), firstdive::kDepthListName), text);
                    m_model.depth = text;
                });
            add(1, QStringLiteral("type '%1' into %2").arg(text, QLatin1String(firstdive::kDiveSite1FieldName)),
                [this, text] {
                    commit(find(form1(), firstdive::kDiveSite1FieldName), text);
                    m_model.site1 = text;
                });
            add(1, QStringLiteral("type '%1' into %2").arg(text, QLatin1String(firstdive::kDiveSite2FieldName)),
                [this, text] {
                    commit(find(form1(), firstdive::kDiveSite2FieldName), text);
                    m_model.site2 = text;
                });
            add(5, QStringLiteral("Klicka här"), [this] {
                QVERIFY(click(form1(), firstdive::kRevealButtonName));
                m_model.reveal();
            });
            add(4, QStringLiteral("Fortsätt ->"), [this] {
                QVERIFY(click(form1(), firstdive::kContinueButtonName));
                m_model.handOver();
            });
            add(1, QStringLiteral("About"), [this] {
                QTimer::singleShot(0, m_windows.get(), [] {
                    if (QWidget* box = QApplication::activeModalWidget())
                        QTest::keyClick(box, Qt::Key_Escape);
                });
                form1().findChild<QAction*>("About")->trigger();
            });
        } else {
            if (const int g = shownIndex(m_model.depthShown2, kGroupCount); g >= 0) {
                const auto rows = divetables::repetitiveRowsOf(divetables::kGroups[g]);
                const int i = n % int(rows.size());
                add(8, QStringLiteral("pick second depth %1 in %2").arg(i).arg(secondDepthList(g)), [this, g, i, rows] {
                    pickAt(form2(), secondDepthList(g), i);
                    m_model.pickSecondDepth(g, t(rows[i].depth));
                });
                add(1, QStringLiteral("type '%1' into %2 of Form2").arg(text, secondDepthList(g)), [this, g, text] {
                    commit(find(form2(), secondDepthList(g)), text);
                    m_model.depths2[g] = text;
                });
            }
            add(1, QStringLiteral("type '%1' into AMDT").arg(text), [this, text] {
                commit(find(form2(), seconddive::kAmdtFieldName), text);
                m_model.amdt = text;
            });
            add(1, QStringLiteral("type '%1' into RNT").arg(text), [this, text] {
                commit(find(form2(), seconddive::kRntFieldName), text);
                m_model.rnt = text;
            });
            add(3, QStringLiteral("Tillbaka till dyk1"), [this] {
                QVERIFY(click(form2(), seconddive::kBackButtonName));
                settle();
                m_model.back();
            });
            add(1, QStringLiteral("close Form2 by its frame"), [this] {
                form2().close();
                settle();
                m_model.back();
            });
            add(1, QStringLiteral("Skriv ut"), [this] {
                QVERIFY(click(form2(), seconddive::kPrintButtonName));
                m_model.print();
            });
            add(1, QStringLiteral("Print (menu)"), [this] {
                form2().findChild<QAction*>("Print")->trigger();
                m_model.print();
            });
        }
        add(m_model.shown[0] ? 1 : 0, QStringLiteral("Avsluta"), [this] { exit(form1(), firstdive::kExitButtonName); });
        add(m_model.shown[1] ? 1 : 0, QStringLiteral("Avsluta on Form2"),
            [this] { exit(form2(), seconddive::kExitButtonName); });
        return actions;
    }

    void exit(QWidget& window, const char* button)
    {
        QSignalSpy ended(m_windows.get(), &WindowSet::nothingLoaded);
        QVERIFY(click(window, button));
        QCOMPARE(ended.count(), 1);
        QVERIFY(!m_windows->isLoaded(Window::FirstDive));
        QVERIFY(!m_windows->isLoaded(Window::SecondDive));
        QVERIFY(!m_windows->isLoaded(Window::PlanSheet));
        restart();
        ++runs;
        played << QStringLiteral("-- program started again");
    }

    QString compare()
    {
        if (QTest::currentTestFailed())
            return QStringLiteral("a check inside the action failed");
        QStringList diffs;
        const auto check = [&](const QString& what, const QString& actual, const QString& expected) {
            if (actual != expected)
                diffs << QStringLiteral("%1: program '%2', model '%3'").arg(what, actual.left(80), expected.left(80));
        };
        const auto checkShown = [&](const QString& what, bool actual, bool expected) {
            if (actual != expected)
                diffs << QStringLiteral("%1: program %2, model %3")
                             .arg(what, actual ? "shown" : "hidden", expected ? "shown" : "hidden");
        };
        const char* names[3] = {"Form1", "Form2", "Form3"};
        for (int w = 0; w < 3; ++w)
            if (m_windows->isLoaded(Window(w)) != m_model.loaded[w])
                diffs << QStringLiteral("%1 loaded: program %2, model %3")
                             .arg(names[w])
                             .arg(!m_model.loaded[w])
                             .arg(m_model.loaded[w]);
        if (!diffs.isEmpty())
            return diffs.join('\n');

        QWidget& f1 = form1();
        checkShown("Form1", f1.isVisible(), m_model.shown[0]);
        check(
            QStringLiteral("Form1 ") + firstdive::kDepthListName, textOf(f1, firstdive::kDepthListName), m_model.depth);
        check(QStringLiteral("Form1 ") + firstdive::kGroupFieldName, textOf(f1, firstdive::kGroupFieldName),
            m_model.group);
        check(QStringLiteral("Form1 ") + firstdive::kDiveSite1FieldName, textOf(f1, firstdive::kDiveSite1FieldName),
            m_model.site1);
        check(QStringLiteral("Form1 ") + firstdive::kDiveSite2FieldName, textOf(f1, firstdive::kDiveSite2FieldName),
            m_model.site2);
        for (int r = 0; r < kDepthCount; ++r) {
            const QString list = bottomTimeList(r), note = depthLimitNote(r);
            check("Form1 " + list, textOf(f1, list), m_model.times[r]);
            checkShown("Form1 " + list, shown(f1, list), m_model.timeShown[r]);
            check("Form1 " + note, textOf(f1, note), m_model.notes[r]);
            checkShown("Form1 " + note, shown(f1, note), m_model.noteShown[r]);
        }
        for (int g = 0; g < kGroupCount; ++g) {
            const QString list = intervalList(g);
            check("Form1 " + list, textOf(f1, list), m_model.intervals[g]);
            checkShown("Form1 " + list, shown(f1, list), m_model.intervalShown[g]);
        }
        if (m_model.loaded[1]) {
            QWidget& f2 = form2();
            checkShown("Form2", f2.isVisible(), m_model.shown[1]);
            check(QStringLiteral("Form2 ") + seconddive::kNewGroupFieldName, textOf(f2, seconddive::kNewGroupFieldName),
                m_model.newGroup);
            check(QStringLiteral("Form2 ") + seconddive::kAmdtFieldName, textOf(f2, seconddive::kAmdtFieldName),
                m_model.amdt);
            check(QStringLiteral("Form2 ") + seconddive::kRntFieldName, textOf(f2, seconddive::kRntFieldName),
                m_model.rnt);
            for (int g = 0; g < kGroupCount; ++g) {
                const QString list = secondDepthList(g);
                check("Form2 " + list, textOf(f2, list), m_model.depths2[g]);
                checkShown("Form2 " + list, shown(f2, list), m_model.depthShown2[g]);
            }
        }
        if (m_model.loaded[2]) {
            PlanSheet& planSheet = m_windows->planSheet();
            checkShown("Form3", planSheet.isVisible(), false);
            for (int f = 0; f < 9; ++f)
                check("sheet " + PlanSheet::controlName(Field(f)), planSheet.field(Field(f)), m_model.sheet[f]);
        }
        return diffs.join('\n');
    }

    std::mt19937 m_random;
    QStringList m_texts;
    std::unique_ptr<WindowSet> m_windows;
    Model m_model;
};

// Any dialog the actions did not ask for is a failure; it is closed so the
// run cannot hang on it.
class UnexpectedDialogs : public QObject
{
public:
    UnexpectedDialogs()
    {
        m_timer.setInterval(200);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog || dialog->objectName() == QLatin1String("AboutBox"))
                return;
            auto* box = qobject_cast<QMessageBox*>(dialog);
            seen << dialog->objectName() + QStringLiteral(": ") + (box ? box->text() : QString());
            dialog->close();
        });
        m_timer.start();
    }
    QStringList seen;

private:
    QTimer m_timer;
};

} // namespace

class tst_RandomRoad : public QObject
{
    Q_OBJECT

private slots:
    void matchesTheModel();
};

void tst_RandomRoad::matchesTheModel()
{
    const quint32 seed = qEnvironmentVariableIsSet("ROAD_SEED") ? qEnvironmentVariableIntValue("ROAD_SEED") : 20261212u;
    const int actions = qEnvironmentVariableIsSet("ROAD_ACTIONS") ? qEnvironmentVariableIntValue("ROAD_ACTIONS") : 1500;
    qInfo("seed %u, %d actions", seed, actions);
    const auto reportMemory = [](const char* when) {
        qInfo("%s: heap in use %zu kB, resident %ld kB", when, memoryuse::heapInUse() / 1024, memoryuse::residentKb());
    };

    UnexpectedDialogs dialogs;
    Road road(seed);
    reportMemory("memory at the start, the first window up");
    for (int i = 0; i < actions; ++i) {
        QString mismatch;
        if (!road.step(&mismatch)) {
            const QStringList prefix = road.played;
            QFAIL(qPrintable(QStringLiteral("seed %1: after action %2 the program differs from the model:\n%3\n"
                                            "replay with ROAD_SEED=%1 ROAD_ACTIONS=%2; the actions:\n  %4")
                                 .arg(seed)
                                 .arg(i + 1)
                                 .arg(mismatch, prefix.join(QStringLiteral("\n  ")))));
        }
        QVERIFY2(dialogs.seen.isEmpty(), qPrintable(dialogs.seen.join('\n')));
        if ((i + 1) % 5000 == 0)
            reportMemory(qPrintable(QStringLiteral("%1 actions").arg(i + 1)));
    }
    qInfo("seed %u: %d actions over %d program runs matched the model", seed, actions, road.runs);
    reportMemory("memory at the end");
}

QTEST_MAIN(tst_RandomRoad)
#include "tst_random_road.moc"
