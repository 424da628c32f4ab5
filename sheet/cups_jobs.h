// The print system: CUPS, loaded on the first print, the checks around
// handing a job over, and the watch that follows each job to its end.
//
// Qt hands a job to CUPS and reports success whatever CUPS does with it;
// these look at CUPS' own answers. The watch asks CUPS from a thread of its
// own, so a slow or silent print server never holds up the screens.
#pragma once

#include "sheet/print_failures.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

class QThread;

namespace cups {

// Why `printer` cannot take a job now, or nothing.
std::optional<PrintFailure> refusal(const QString& printer);

// Brackets Qt's hand-over of one job: made just before it, asked right after
// it on the same thread.
class HandOver
{
public:
    explicit HandOver(const QString& printer);

    // The id of the job that was handed over, or why there is none.
    std::optional<PrintFailure> check();
    int job() const { return m_job; }

private:
    QString m_printer;
    int m_jobBefore;
    int m_job = 0;
};

class JobPoller;

// Follows printed jobs until CUPS says they are completed, aborted,
// cancelled or stopped, for as long as it lives.
class JobWatch : public QObject
{
    Q_OBJECT

public:
    // How long a job may wait before a printer that cannot be reached is
    // worth telling the diver about.
    static constexpr std::chrono::milliseconds kDefaultPatience{30000};

    explicit JobWatch(QObject* parent = nullptr);
    ~JobWatch() override;

    void watch(const QString& printer, int job);
    // Stops watching the job; it stays in the queue.
    void forget(int job);
    // Stops watching the job and takes it out of the queue.
    void cancel(const QString& printer, int job);

    void setPatience(std::chrono::milliseconds patience);
    void setPollInterval(std::chrono::milliseconds interval);

signals:
    void completed(int job);
    void failed(int job, const PrintFailure& failure);
    // The job has waited longer than the patience while the printer cannot
    // be reached; told once per job.
    void notAnswering(int job, const QString& printer, const QString& message);

private:
    QThread* m_thread;
    JobPoller* m_poller;
};

} // namespace cups
