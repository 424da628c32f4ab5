// What can become of a printed plan: the failures, the delays, and
// whether the program knows the plan did not print. Kinds only: the screens
// hold the words the diver is told, one for each kind, and a kind added here
// without its words does not compile there.
#pragma once

#include <QMetaType>
#include <QString>

namespace printing {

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
    int status = 0; // CUPS' status code where it gave one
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
    QString detail = {}; // the printer's own words, as it last said them
    QString keyword = {}; // IPP's word for the hold or the printer's fault

    friend bool operator==(const PrintDelay&, const PrintDelay&) = default;
};

} // namespace printing

Q_DECLARE_METATYPE(printing::PrintFailure)
Q_DECLARE_METATYPE(printing::PrintDelay)
