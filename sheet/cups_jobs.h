// The print system, CUPS, as the print service's worker threads ask it.
//
// Every function here may wait for the print server, each question at most
// `limit`, and is meant for a thread that nothing else waits for: never the
// GUI thread. Each call makes its own connection, so a server that hangs
// holds up only the thread that asked it. CUPS is loaded on the first call.
#pragma once

#include "sheet/print_failures.h"

#include <QByteArray>
#include <QPageSize>
#include <QString>

#include <chrono>
#include <optional>
#include <variant>

namespace cups {

using std::chrono::milliseconds;

// Nothing if the print server answers, or why printing cannot start.
std::optional<PrintFailure> serverAnswers(milliseconds limit);

// A printer that can take a job now, and the paper it prints on unless told otherwise.
struct Printer {
    QString name;
    QPageSize paper;
};

// Finds `name`, or the diver's default printer when it is empty, and checks
// that it takes jobs.
std::variant<PrintFailure, Printer> findPrinter(const QString& name, milliseconds limit);

// A job as it was handed over: what the watch checks the queue's job against.
struct Job {
    QString printer;
    int id = 0;
    QString title;
    QString user;
    qint64 notBefore = 0; // the server's job was created at or after this (seconds since the epoch)
};

struct JobOptions {
    int copies = 1;
    std::optional<QPageSize> paper; // empty: the printer's own default
};

// Creates a job on `printer` and sends it `pdf`, the job's id coming from
// CUPS itself. A job that could not be sent whole is taken out again.
std::variant<PrintFailure, Job> sendJob(
    const QString& printer, const QByteArray& pdf, const JobOptions& options, milliseconds limit);

// Takes the job out of the queue; false if the server did not say it did.
bool cancelJob(const Job& job, milliseconds limit);

// What the queue says about a handed-over job.
struct JobNews {
    enum class State {
        NoAnswer, // the server could not be asked: down, restarting or hung
        Waiting, // not ended; `delay` holds the reason when CUPS gives one
        Ended, // completed when `failure` is empty
    };
    State state = State::NoAnswer;
    std::optional<PrintFailure> failure = {};
    std::optional<PrintDelay> delay = {};
};

// Asks about `job`. A job under its number that is not the one handed over
// (another printer, title or user, created at another time) is reported as
// vanished. `createdAt` keeps the creation time the server first reported.
JobNews askJob(const Job& job, qint64& createdAt, milliseconds limit);

} // namespace cups
