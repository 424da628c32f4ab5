#include "printing/worker.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <system_error>
#include <thread>

namespace printing {

// What the owner and its workers share; it lives as long as either does.
struct Workers::Queue {
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<std::function<void()>> questions;
    int threads = 0; // started and not ended
    int idle = 0; // waiting for a question
    bool closed = false; // the owner has gone
};

Workers::Workers(int size) : m_size(std::max(1, size)), m_queue(std::make_shared<Queue>()) { }

Workers::~Workers()
{
    std::deque<std::function<void()>> dropped;
    {
        const std::lock_guard lock(m_queue->mutex);
        m_queue->closed = true;
        dropped.swap(m_queue->questions);
    }
    m_queue->ready.notify_all();
    // The questions never started go here, on the owner's thread.
}

void Workers::run(std::function<void()> question)
{
    bool start = false;
    {
        const std::lock_guard lock(m_queue->mutex);
        m_queue->questions.push_back(std::move(question));
        // A worker more only while every one started is busy.
        start = int(m_queue->questions.size()) > m_queue->idle && m_queue->threads < m_size;
        if (start)
            ++m_queue->threads;
    }
    if (start) {
        try {
            std::thread(&Workers::serve, m_queue).detach();
        } catch (const std::system_error&) {
            // No thread to be had now: the question waits for a worker
            // started later, and its asker's time limit answers meanwhile.
            const std::lock_guard lock(m_queue->mutex);
            --m_queue->threads;
        }
    }
    m_queue->ready.notify_one();
}

void Workers::serve(const std::shared_ptr<Queue>& queue)
{
    std::unique_lock lock(queue->mutex);
    for (;;) {
        ++queue->idle;
        queue->ready.wait(lock, [&] { return queue->closed || !queue->questions.empty(); });
        --queue->idle;
        if (queue->closed)
            break;
        std::function<void()> question = std::move(queue->questions.front());
        queue->questions.pop_front();
        lock.unlock();
        question();
        // What the question holds (the server, the mailbox) is let go before
        // the worker waits for the next one.
        question = nullptr;
        lock.lock();
    }
    --queue->threads;
}

} // namespace printing
