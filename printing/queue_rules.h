// What becomes of a followed job, from what the queue says of it: the rules
// of the watch as one pure function of plain data. No thread, no timer, no
// question to the print server: the service asks, measures the time and
// keeps the records, and this decides.
#pragma once

#include "printing/print_server.h"

#include <chrono>
#include <optional>

namespace printing {

// What the watch knows of one followed job before this round.
struct Watch {
    milliseconds waited{0}; // since the print was pressed
    milliseconds patience{30000}; // how long a job may wait before the diver is told why
    bool toldUnknown = false; // the diver heard that it is not known whether the plan prints
    std::optional<PrintDelay::Reason> toldDelay = {}; // the delay told last, if any
    bool missedSinceSeen = false; // the server could not be asked since the job was last seen
    std::optional<QueuedJob> lastSeen = {}; // the job as the queue reported it last
    // How long the queue has reported the job still waiting for its document
    // (job-incoming) since the hand-over ended, counted from the first round
    // that said so; empty while it does not.
    std::optional<milliseconds> incomingFor = {};
    // How long that may last: a server that was stopped still reads a
    // document already on its way once it runs again.
    milliseconds incomingGrace{3000};
    // What the rounds of this job's life have seen of its printer.
    // The printer could not be reached, or did not answer, in some round;
    // `awayFor`: how long ago it was last seen so.
    bool printerAwaySeen = false;
    milliseconds awayFor{0};
    // Whether the printer said it had lost a job's record in the first round
    // of this job that asked it; empty before that round. The word stays on
    // the printer for ever once said: only where it was not there when the
    // job was first seen was it said of this job.
    std::optional<bool> lostRecordAtFirst = {};
};

// What the queue said this round.
struct Heard {
    bool answered = false; // false: the server could not be asked
    std::optional<QueuedJob> job = {}; // the diver's job as the queue reports it; empty: not in the queue
    bool another = false; // the job's number belongs to another job now
    std::optional<PrinterState> printer = {}; // where the printer's state was asked (Run::Unknown: no answer to it)
};

// What the service does with the job.
struct Verdict {
    enum class Is {
        Watching, // nothing to tell yet: asked again next round
        Over, // no longer followed; `printed` when the queue says it printed
        Failed, // `failure`
        Delayed, // `delay`, with the printer's words, the hold or the fault
    };
    Is is = Is::Watching;
    bool printed = false;
    PrintFailure::Kind failure = PrintFailure::Kind::JobVanished;
    bool takeOut = false; // Failed: the job stands in the queue, and must not print
    PrintDelay::Reason delay = PrintDelay::Reason::Waiting;
    PrinterWords said = {};
    Hold hold = {};
    PrinterFault fault = PrinterFault::Other;
    // Over, printed: the printer says it keeps no record of its jobs, and
    // answered throughout this one's life; the queue's word is all there is.
    bool printerKeptNoRecord = false;

    friend bool operator==(const Verdict&, const Verdict&) = default;
};

Verdict judge(const Watch& watch, const Heard& heard);

// Whether the printer's state is wanted this round: a delay may be told from
// the first round, and a job's end is judged by what CUPS says of its
// printer.
bool wantsPrinter(const Watch& watch);

// Whether the job waits for its document to arrive.
bool waitsForDocument(const QueuedJob& job);

// Whether what the queue said this round shows the printer away: it cannot
// be reached, or does not answer.
bool printerAway(const Heard& heard);

// Whether the printer says it lost the record of a job sent to it, or cannot
// be asked about its jobs.
bool saysRecordLost(const PrinterState& printer);

} // namespace printing
