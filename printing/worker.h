// The one way across threads in this program: `ask` runs a question on a
// worker thread that nothing waits for, and the worker's answer comes back
// to the owner of the mailbox on its own thread, unless the owner has gone.
//
// The question is a function of plain data (names, bytes, numbers) and so is
// its answer; nothing of the GUI side (widgets, plans, callbacks) crosses.
// A worker may sit in a question to a hung print server long after the
// program has moved on, or ended: it keeps its own copies and reaches the
// owner only through the mailbox.
#pragma once

#include <QMetaObject>
#include <QObject>

#include <memory>
#include <mutex>
#include <thread>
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

// Runs `question()` on a worker and hands its answer to `deliver(answer)` on
// the mailbox owner's thread.
template <class Question, class Deliver>
void ask(const std::shared_ptr<Mailbox>& mailbox, Question&& question, Deliver&& deliver)
{
    std::thread([mailbox, question = std::forward<Question>(question),
                    deliver = std::forward<Deliver>(deliver)]() mutable {
        auto answer = question();
        mailbox->post([deliver = std::move(deliver), answer = std::move(answer)]() mutable { deliver(answer); });
    }).detach();
}

} // namespace printing
