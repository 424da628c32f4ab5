// The one way across threads in this program: `ask` hands a question to a
// fixed set of long-lived worker threads (`Workers`), and the worker's
// answer comes back to the owner of the mailbox on its own thread, unless
// the owner has gone.
//
// The question is a function of plain data (names, bytes, numbers) and so is
// its answer; nothing of the GUI side (widgets, plans, callbacks) crosses.
// A worker may sit in a question to a hung print server long after the
// program has moved on, or ended: it keeps its own copies and reaches the
// owner only through the mailbox. A server that hangs holds at most the
// workers of the one who asked it; further questions wait their turn in
// the queue, and their askers' own time limits answer for them meanwhile.
#pragma once

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace printing {

struct Mailbox {
    std::mutex mutex;
    QObject* owner = nullptr;

    // Hands `deliver` to the owner's thread, where it runs with the owner.
    template <class Deliver> void post(Deliver&& deliver)
    {
        const std::lock_guard lock(mutex);
        if (!owner)
            return;
        const std::lock_guard posting(handOff());
        QMetaObject::invokeMethod(
            owner,
            [deliver = std::forward<Deliver>(deliver)]() mutable {
                {
                    const std::lock_guard taking(handOff());
                }
                deliver();
            },
            Qt::QueuedConnection);
    }

    // Held while a worker posts, and taken on the owner's thread before
    // anything posted is read: what the worker wrote comes before what is
    // read, also for ThreadSanitizer, which cannot see that through Qt's
    // event queue. One for all mailboxes, so that taking it reads nothing
    // that the worker wrote.
    static std::mutex& handOff()
    {
        static std::mutex lock;
        return lock;
    }

    void close()
    {
        const std::lock_guard lock(mutex);
        owner = nullptr;
    }
};

// At most `size` worker threads, started as questions come and kept for the
// next ones, taking the questions in the order they were asked. Nothing
// ever waits for a worker: when the Workers go, the questions not started
// are dropped, idle workers end, and a worker still in a question ends once
// it returns. Its threads are detached, so the program's end neither waits
// for one still inside the print system's library nor is held up by it.
class Workers
{
public:
    explicit Workers(int size);
    ~Workers();
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    // Runs `question` on a worker once one is free.
    void run(std::function<void()> question);
    int size() const { return m_size; }

private:
    struct Queue;
    static void serve(const std::shared_ptr<Queue>& queue);

    int m_size;
    std::shared_ptr<Queue> m_queue;
};

// Runs `question()` on one of `workers` and hands its answer to
// `deliver(answer)` on the mailbox owner's thread.
template <class Question, class Deliver>
void ask(Workers& workers, const std::shared_ptr<Mailbox>& mailbox, Question&& question, Deliver&& deliver)
{
    workers.run([mailbox, question = std::forward<Question>(question),
                    deliver = std::forward<Deliver>(deliver)]() mutable {
        auto answer = question();
        mailbox->post([deliver = std::move(deliver), answer = std::move(answer)]() mutable { deliver(answer); });
    });
}

} // namespace printing
