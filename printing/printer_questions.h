// The screens' one-off questions to the print server: the default printer
// and its paper, and every destination for the diver to choose from.
//
// Each question runs on one of a few long-lived worker threads of these
// questions' own, that nothing waits for, and is answered on the GUI thread
// exactly once: by the server, or by the time limit if the server is slower,
// whichever comes first; never once the screen that asked has gone, nor
// after this object has. A question answered by its limit before a worker
// took it up is not asked at all.
#pragma once

#include "printing/print_outcomes.h"
#include "printing/print_server.h"
#include "printing/worker.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <variant>

class QTimer;

namespace printing {

class PrinterQuestions : public QObject
{
    Q_OBJECT

public:
    using milliseconds = std::chrono::milliseconds;
    using PrinterAnswer = std::variant<PrintFailure, Printer>;
    using DestinationsAnswer = std::variant<PrintFailure, QList<Destination>>;
    // How long the print server may take to answer.
    static constexpr milliseconds kDefaultLimit{10000};
    // How many questions are asked of the print server at once.
    static constexpr int kWorkers = 2;

    explicit PrinterQuestions(std::shared_ptr<PrintServer> server = {}, QObject* parent = nullptr);
    ~PrinterQuestions() override;

    void setLimit(milliseconds limit) { m_limit = limit; }

    // The default printer and its paper, for `answer` on the GUI thread,
    // unless `context` is gone by then.
    void askDefaultPrinter(QObject* context, std::function<void(const PrinterAnswer&)> answer);
    // Every destination, for the diver to choose from.
    void askDestinations(QObject* context, std::function<void(const DestinationsAnswer&)> answer);
    // The questions not answered yet, by the server or the limit. Once
    // answered, a question and its limit are gone: nothing answers it again.
    int waiting() const { return int(m_asks.size()); }

private:
    // A question asked: its callback and its limit, kept here until the answer.
    struct Asked {
        QPointer<QObject> context;
        std::function<void(const PrinterAnswer&)> printer;
        std::function<void(const DestinationsAnswer&)> destinations;
        QTimer* limit = nullptr; // a child of these questions
        // Cleared once it is answered: a worker whose turn comes then asks nothing.
        std::shared_ptr<std::atomic<bool>> wanted = std::make_shared<std::atomic<bool>>(true);
    };
    template <class Answer, class Question> void pose(Asked asked, Question question);
    void answered(quint64 ticket, const PrinterAnswer& answer);
    void answered(quint64 ticket, const DestinationsAnswer& answer);
    // The question's callback, once: gone from the list when it is taken.
    std::optional<Asked> take(quint64 ticket);

    std::shared_ptr<PrintServer> m_server;
    std::shared_ptr<Mailbox> m_mailbox;
    quint64 m_ticket = 0;
    std::map<quint64, Asked> m_asks; // by ticket
    milliseconds m_limit = kDefaultLimit;
    // Last, so that they go first: the questions not started are dropped.
    Workers m_workers{kWorkers};
};

} // namespace printing
