// The print service: hands plans to the print server and follows each job
// to its end, all of it off the GUI thread, and reports what happened. It
// shows nothing itself: whoever owns it tells the diver.
//
// Every question to the print server runs on a thread of its own that
// nothing waits for: a server that hangs, stops or goes away holds up no
// screen and never keeps the program from ending. Jobs handed over stay in
// the queue when the service ends.
#pragma once

#include "sheet/cups_jobs.h"
#include "sheet/print_failures.h"
#include "sheet/sheet_printer.h"

#include <QHash>
#include <QObject>
#include <QPageSize>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// What the diver chose; the defaults are a plain "Skriv ut".
struct PrintRequest {
    QString printer; // empty: the default printer
    int copies = 1;
    std::optional<QPageSize> paper; // empty: the printer's default paper
};

class PrintedPlans : public QObject
{
    Q_OBJECT

public:
    using milliseconds = std::chrono::milliseconds;
    // How long a job may wait before the diver is told why.
    static constexpr milliseconds kDefaultPatience{30000};
    // How long the print server may take to answer the hand-over.
    static constexpr milliseconds kDefaultHandOverLimit{10000};
    static constexpr milliseconds kDefaultPollInterval{500};

    explicit PrintedPlans(QObject* parent = nullptr);
    ~PrintedPlans() override;

    // Hands the plan over and returns at once; the job is then followed to
    // its end. A failure, early or late, comes as failed().
    void print(const PlanImage& plan, const PrintRequest& request = {});
    // Stops following the job and takes it out of the queue.
    void cancel(int job);
    // Stops following every job; they stay in the queue.
    void forgetAll();
    // The plans being handed over or followed in the queue.
    int followed() const { return int(m_handing.size() + m_plans.size()); }

    void setPatience(milliseconds patience);
    void setPollInterval(milliseconds interval);
    void setHandOverLimit(milliseconds limit);

    // Asks, off the GUI thread and within the hand-over limit, whether the
    // print server answers; calls `answer` on the GUI thread, once, with
    // nothing or with the failure to tell. Not called if `context` is gone.
    void whenServerAnswers(QObject* context, std::function<void(std::optional<PrintFailure>)> answer);

signals:
    void failed(const PlanImage& plan, const PrintFailure& failure);
    // The job has not ended after the patience; told once per job.
    void delayed(int job, const PlanImage& plan, const PrintDelay& delay);

private:
    struct Mailbox;
    struct Watch;
    struct Once;
    struct Handing {
        PlanImage plan;
        PrintRequest request;
        std::shared_ptr<Once> told; // by the hand-over or by its time limit, whichever comes first
    };

    void printerFound(quint64 serial, const std::variant<PrintFailure, cups::Printer>& found);
    void handedOver(quint64 serial, const std::variant<PrintFailure, cups::Job>& sent);
    void ended(int job, const std::optional<PrintFailure>& failure);
    void late(int job, const PrintDelay& delay);

    std::shared_ptr<Mailbox> m_mailbox;
    std::shared_ptr<Watch> m_watch;
    quint64 m_serial = 0;
    QHash<quint64, Handing> m_handing;
    QHash<int, PlanImage> m_plans; // by job id
    milliseconds m_handOverLimit = kDefaultHandOverLimit;
};
