// The print server as CUPS answers it. Each question makes its own
// connection, whose every wait ends after the limit, so a server that hangs
// holds up only the worker that asked. CUPS is loaded on the first question.
#pragma once

#include "printing/print_server.h"

namespace printing {

class CupsServer final : public PrintServer
{
public:
    // Nothing if the print server answers, or why printing cannot start.
    std::optional<PrintFailure> answers(milliseconds limit);
    std::variant<PrintFailure, Printer> findPrinter(const QString& name, milliseconds limit) override;
    std::variant<PrintFailure, QList<Destination>> destinations(milliseconds limit) override;
    Sent send(const QString& printer, const QString& title, const QByteArray& pdf, const JobOptions& options,
        HandOverStage& stage, milliseconds limit) override;
    QueueNews askQueue(const QueueQuestion& question, milliseconds limit) override;
    CancelOutcome cancel(
        const Job& job, qint64 createdAt, bool onlyWhileWaitingForDocument, milliseconds limit) override;
};

// IPP's words as CUPS gives them, turned into the program's types: the one
// place that reads IPP keywords, states and status codes.
JobState jobStateOf(int ippJobState);
PrinterState::Run printerRunOf(int ippPrinterState);
// job-state-reasons or printer-state-reasons, each with its severity suffix.
StateReasons reasonsOf(const QStringList& keywords);
Hold holdOf(const QString& jobHoldUntil);
PrinterWords wordsOf(const QString& message);
// Why a question was refused: CUPS' status for it, and the HTTP status of the
// connection it went on (-1: the connection broke).
Refusal refusalOf(int ippStatus, int httpStatus);
QueuedJob queuedJobOf(int id, int ippJobState, const QString& printerUri, const QString& title, const QString& user,
    qint64 createdAt, const QStringList& reasons, const QString& jobHoldUntil = {}, const QString& message = {});
PrinterState printerStateOf(int ippPrinterState, const QStringList& reasons = {}, const QString& message = {});

// The paper a PWG media name such as "iso_a4_210x297mm" or
// "na_letter_8.5x11in" stands for; nothing when it cannot be read.
std::optional<QPageSize> paperOf(const QString& media);

} // namespace printing
