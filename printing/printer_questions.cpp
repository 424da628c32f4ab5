#include "printing/printer_questions.h"

#include "printing/cups_server.h"
#include "printing/worker.h"

#include <QTimer>

namespace printing {

PrinterQuestions::PrinterQuestions(std::shared_ptr<PrintServer> server, QObject* parent)
    : QObject(parent), m_server(server ? std::move(server) : std::make_shared<CupsServer>()),
      m_mailbox(std::make_shared<Mailbox>())
{
    m_mailbox->owner = this;
}

PrinterQuestions::~PrinterQuestions()
{
    // A worker still in its question ends on its own and finds no one to
    // tell; the questions not started go with the workers.
    m_mailbox->close();
}

template <class Answer, class Question> void PrinterQuestions::pose(Asked asked, Question question)
{
    // The callback stays here, under a ticket; the worker gives back plain data.
    const quint64 ticket = ++m_ticket;
    asked.limit = new QTimer(this);
    asked.limit->setSingleShot(true);
    connect(asked.limit, &QTimer::timeout, this,
        [this, ticket] { answered(ticket, Answer(PrintFailure{PrintFailure::Kind::ServerSilent})); });
    asked.limit->start(m_limit);
    std::shared_ptr<const std::atomic<bool>> wanted = asked.wanted;
    m_asks[ticket] = std::move(asked);
    ask(
        m_workers, m_mailbox,
        [wanted, question = std::move(question)]() -> Answer {
            if (!*wanted)
                return PrintFailure{PrintFailure::Kind::ServerSilent};
            return question();
        },
        [this, ticket](const Answer& answer) { answered(ticket, answer); });
}

void PrinterQuestions::askDefaultPrinter(QObject* context, std::function<void(const PrinterAnswer&)> answer)
{
    pose<PrinterAnswer>(Asked{context, std::move(answer), {}},
        [server = m_server, limit = m_limit] { return server->findPrinter(QString(), limit); });
}

void PrinterQuestions::askDestinations(QObject* context, std::function<void(const DestinationsAnswer&)> answer)
{
    pose<DestinationsAnswer>(Asked{context, {}, std::move(answer)},
        [server = m_server, limit = m_limit] { return server->destinations(limit); });
}

std::optional<PrinterQuestions::Asked> PrinterQuestions::take(quint64 ticket)
{
    const auto it = m_asks.find(ticket);
    if (it == m_asks.end())
        return std::nullopt; // answered already, by the server or by the limit
    Asked asked = std::move(it->second);
    m_asks.erase(it);
    *asked.wanted = false;
    // Its limit goes with it: stopped at once, and deleted once its own
    // timeout, which may be what answers, has returned.
    asked.limit->stop();
    asked.limit->deleteLater();
    if (!asked.context)
        return std::nullopt; // the screen that asked has gone
    return asked;
}

void PrinterQuestions::answered(quint64 ticket, const PrinterAnswer& answer)
{
    if (const auto asked = take(ticket); asked && asked->printer)
        asked->printer(answer);
}

void PrinterQuestions::answered(quint64 ticket, const DestinationsAnswer& answer)
{
    if (const auto asked = take(ticket); asked && asked->destinations)
        asked->destinations(answer);
}

} // namespace printing
