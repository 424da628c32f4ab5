// What can become of a printed plan: the failures, the delays, and
// whether the program knows the plan did not print. Kinds only: the screens
// hold the words the diver is told, one for each kind, and a kind added here
// without its words does not compile there.
#pragma once

#include <QMetaType>
#include <QString>

namespace printing {

// Why the print server turned a question down, as far as the diver's
// words tell causes apart.
enum class Refusal {
    Other, // any other refusal: its words are in the failure's detail
    NotAllowed, // the server will not let this user print there
    NotFound, // no such printer
    TooLarge,
    FormatNotSupported, // the printer takes no PDF
    NotAccepting, // the printer takes no jobs now
    Busy, // the server is busy or not available for now, and said so
    ServerError, // the server failed inside (an internal error, HTTP 500)
    ConnectionBroken, // the connection broke before the answer was whole
};

// A fault at the printer that someone must mend before it prints.
enum class PrinterFault {
    Other,
    MediaJam,
    MediaEmpty,
    MediaNeeded,
    DoorOpen, // a door, cover or interlock
    MarkerEmpty, // toner or ink
    InputTrayMissing,
    OutputAreaFull,
};

// Until when the queue holds a job.
struct Hold {
    enum class Until {
        None, // not held by the queue
        Indefinite, // until someone releases it
        Password, // until someone logs in
        DayTime,
        Evening,
        Night,
        Weekend,
        SecondShift,
        ThirdShift,
        TimeOfDay, // `at`, by the server's clock in UTC
        Other, // a hold the program has no words for
    };
    Until until = Until::None;
    QString at = {}; // "HH:MM" or "HH:MM:SS"

    friend bool operator==(const Hold&, const Hold&) = default;
};

// What a printer, or a job's backend of it, last said: the words as they
// came, and which of CUPS' own sentences they are.
struct PrinterWords {
    enum class Sentence {
        None, // words of the printer's own, or none
        MayNotExist,
        NotResponding,
        Unreachable,
        WaitingForPrinter,
        Connecting,
        StoppedOnBackendErrors,
        Paused,
        Connected,
        StatusUnknown,
        InUse,
        Busy,
        BusyWillRetry,
        Sending,
        Preparing,
        WaitingForJob,
    };
    QString text = {};
    Sentence sentence = Sentence::None;
    bool unreachable = false; // the words say the printer cannot be reached now

    friend bool operator==(const PrinterWords&, const PrinterWords&) = default;
};

struct PrintFailure {
    enum class Kind {
        NoDefaultPrinter,
        CupsMissing, // the CUPS library could not be loaded
        PrinterMissing,
        PrinterStopped,
        PrinterRejecting,
        Interrupted, // the page could not be drawn
        Refused, // CUPS answered the hand-over with an error: `status`
        NotSentWhole, // the plan did not reach the server whole, and its job is taken out
        DocumentMissing, // the job still waits for its document after the hand-over ended, and is taken out
        JobAborted,
        JobCancelled,
        // The queue held the job, and its printer was removed: the job went
        // with it, never printed.
        PrinterRemoved,
        ServerSilent, // the print server did not answer before anything was sent
        // The outcomes that the program cannot know: the plan may still print.
        AnswerLate, // the plan was sent, and the server's answer did not come in time
        AnswerUnreadable, // the plan was sent, and the server's answer came broken or was cut off
        JobVanished, // the queue no longer knows the job; it may have printed before
        ServerRestarted, // the print server started again and no longer knows the job
        // The queue calls the job done, and says in the same breath that it
        // lost track of it at the printer: whether it is on paper is not known.
        EndUnconfirmed,
        // The diver asked for the job to be taken out, and the server could
        // not do it, or has not answered the asking: it may still print.
        NotTakenOut,
    };

    Kind kind;
    QString where = {}; // the printer's name
    QString detail = {}; // the server's own words
    Refusal refusal = Refusal::Other; // why the server said no, where it did
    // The diver was told before that it is not known whether the plan
    // prints; this, now known, replaces that.
    bool replacesEarlier = false;

    // Whether the job has ended, printed or not, out of the program's sight:
    // the plan will not come out later, it may have come out already.
    bool endedUnseen() const
    {
        return kind == Kind::JobVanished || kind == Kind::ServerRestarted || kind == Kind::EndUnconfirmed;
    }

    // Whether the program knows that the plan did not print.
    bool certain() const
    {
        return kind != Kind::AnswerLate && kind != Kind::AnswerUnreadable && kind != Kind::JobVanished
            && kind != Kind::ServerRestarted && kind != Kind::EndUnconfirmed && kind != Kind::NotTakenOut;
    }
};

// Why a printed plan has waited longer than the diver's patience.
struct PrintDelay {
    enum class Reason {
        Waiting, // the queue gives no reason
        HeldByPolicy, // the queue holds the job until someone releases it: detail
        HeldForPassword, // the job waits for someone to log in
        PrinterUnreachable, // detail: what the printer last said
        QueueStopped, // the queue has stopped and waits for someone to start it again
        PrinterNeedsAttention, // the printer reports a fault someone must mend: keyword (media-jam, …)
        ServerSilent, // the print server does not answer at all
        PrinterSays, // the printer or the job's backend says something while the plan waits: detail
    };

    Reason reason;
    QString printer;
    PrinterWords said = {}; // what the printer last said
    Hold hold = {}; // HeldByPolicy: until when
    PrinterFault fault = PrinterFault::Other; // PrinterNeedsAttention: what

    friend bool operator==(const PrintDelay&, const PrintDelay&) = default;
};

} // namespace printing

Q_DECLARE_METATYPE(printing::PrintFailure)
Q_DECLARE_METATYPE(printing::PrintDelay)
