// What the diver is told about printing and saving the plan: the message
// boxes, and the save dialog that every offer of a PDF file leads to.
//
// The print service's news comes at any time, for any screen. The diver
// meets at most one printing box at a time: news that comes while a box is
// open waits for it, and news of the same kind waiting together (the same
// reason, the same printer) is gathered into one box, and so is the same
// news that comes while its box is open: a burst of presses is one box. One outcome per
// print: news of a print replaces its news still waiting, so the diver
// never reads two boxes about one print that say different things.
//
// An open box follows its prints: when one of them prints, fails, is taken
// out, or its delay gets worse, it leaves the box, which then counts the
// others, and its news is told on its own; a box that spoke of it alone
// gives way to that news at once, so that no box offers what can no longer
// be done. A delay that changes without getting worse changes the open
// box's words, and opens no box of its own.
#pragma once

#include "printing/print_outcomes.h"
#include "sheet/sheet_printer.h"

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <optional>

namespace printing {
class PrintedPlans;
}
class QWidget;

namespace printmessages {

// The objectNames of the boxes and their buttons, for what drives the
// screens from outside: the tests and the benchmarks.
extern const char* const kPrintFailedBoxName;
extern const char* const kPrintDelayedBoxName;
extern const char* const kPrintedAfterAllBoxName;
extern const char* const kPrintTakenOutBoxName;
extern const char* const kSaveFailedBoxName;
extern const char* const kKeepWaitingButtonName; // in the delay's box
extern const char* const kCancelAndSaveButtonName; // in the delay's box

// The window the diver has in front of them now: a job's fate may be known
// long after the screen that printed it was closed.
QWidget* showingWindow();

// Asks for a file name, then saves the plan's sheet (the page or the
// cards) there as a PDF file; a file that could not be written is told.
void savePlanAsPdf(const PlanImage& plan, QWidget* parent);

} // namespace printmessages

// Tells the diver of every failure and delay of the print service, over the
// window showing at the time, one box at a time.
class PrintMessages : public QObject
{
    Q_OBJECT

public:
    explicit PrintMessages(printing::PrintedPlans& plans);

    // The news waiting for the box that is open now.
    int waiting() const { return int(m_waiting.size()); }
    // Nothing more to tell: no box open, no news waiting, none being gathered.
    bool idle() const { return !m_telling && !m_due && m_waiting.isEmpty(); }

private:
    static constexpr std::chrono::milliseconds kGathering{250};

    struct News {
        quint64 plan;
        PlanImage image;
        std::optional<printing::PrintFailure> failure;
        std::optional<printing::PrintDelay> delay;
        QString printedOn = {}; // printed after all, on this printer
        QString takenOutOf = {}; // taken out of this printer's queue after all
        bool noRecord = false; // printed after all, on a printer that keeps no record of its jobs

        // Whether the diver would read the same box for both.
        bool sameAs(const News& other) const;
    };
    void add(News news);
    // The told delay of a print is now `delay`, no worse than told.
    void changeDelay(quint64 plan, const printing::PrintDelay& delay);
    // Where the open box speaks of the print; -1 where it does not.
    qsizetype openAbout(quint64 plan) const;
    // The open box says what m_open tells.
    void showOpen();
    void tellWaiting();
    void tell(const QList<News>& gathered);
    static QString promptOf(const QList<News>& gathered);

    printing::PrintedPlans& m_plans;
    QList<News> m_waiting;
    bool m_telling = false;
    bool m_due = false; // a moment's gathering is under way
    QList<News> m_open; // the news the open box tells
    QPointer<QMessageBox> m_openBox;
};
