#pragma once

// Work on many items at once with the results handed on in the items' order.

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "chain/worker_threads.h"

namespace kiosk::chain {

// How many finished results may wait for the ones before them: a slow item holds back at most
// this many, and the workers wait rather than pile up more.
inline std::size_t InOrderWindow(unsigned jobs) {
    return 2 * static_cast<std::size_t>(jobs == 0 ? 1 : jobs);
}

// Runs work(i) for every i below count on up to `jobs` threads and hands each result to
// deliver(i, result) on the calling thread in the order of i, each as soon as it and all
// before it are done, so that a long list is printed as it goes. No item starts while
// InOrderWindow(jobs) finished results wait to be delivered. progress(done) is called on the
// calling thread whenever more items have finished. An exception from work is rethrown where
// its result would have been delivered; one from deliver stops the work not yet begun. Fewer
// threads than `jobs` start when there are fewer items or the system refuses more; with none
// at all, the calling thread does the work.
template <typename Result>
void RunInOrder(std::size_t count, unsigned jobs, const std::function<Result(std::size_t)>& work,
                const std::function<void(std::size_t, Result&)>& deliver,
                const std::function<void(std::size_t done)>& progress) {
    struct Slot {
        std::optional<Result> result;
        std::exception_ptr error;
        bool ready = false;
    };
    const std::size_t window = InOrderWindow(jobs);
    // Item i waits in pending[i % window]: never more than the window at once.
    std::vector<Slot> pending(window);
    std::mutex mutex;
    std::condition_variable finished, free;
    std::size_t done = 0, next = 0, delivered = 0;
    bool stop = false;

    auto worker = [&] {
        for (;;) {
            std::size_t i;
            {
                std::unique_lock lock(mutex);
                free.wait(lock, [&] { return stop || next >= count || next < delivered + window; });
                if (stop || next >= count)
                    return;
                i = next++;
            }
            Slot slot;
            try {
                slot.result.emplace(work(i));
            } catch (...) {
                slot.error = std::current_exception();
            }
            slot.ready = true;
            {
                const std::lock_guard lock(mutex);
                pending[i % window] = std::move(slot);
                ++done;
            }
            finished.notify_one();
        }
    };
    const std::size_t threadCount = std::min<std::size_t>(jobs == 0 ? 1 : jobs, count);
    WorkerThreads threads(threadCount, worker);
    // However this function ends, the threads are stopped and joined before what they use goes.
    struct StopOnExit {
        std::mutex& mutex;
        bool& stop;
        std::condition_variable& free;
        WorkerThreads& threads;
        ~StopOnExit() {
            {
                const std::lock_guard lock(mutex);
                stop = true;
            }
            free.notify_all();
            threads.Join();
        }
    } stopOnExit{mutex, stop, free, threads};
    if (threads.Started() == 0 && count > 0) {
        // Not even one: the calling thread does each item itself.
        for (std::size_t i = 0; i < count; ++i) {
            std::optional<Result> result;
            std::exception_ptr error;
            try {
                result.emplace(work(i));
            } catch (...) {
                error = std::current_exception();
            }
            progress(i + 1);
            if (error)
                std::rethrow_exception(error);
            deliver(i, *result);
        }
        return;
    }

    std::size_t reported = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Slot slot;
        for (;;) {
            std::unique_lock lock(mutex);
            Slot& waiting = pending[i % window];
            finished.wait(lock, [&] { return waiting.ready || done != reported; });
            const std::size_t nowDone = done;
            const bool ready = waiting.ready;
            if (ready) {
                slot = std::move(waiting);
                waiting = Slot{};
                delivered = i + 1;
            }
            lock.unlock();
            if (ready)
                free.notify_all();
            if (nowDone != reported) {
                reported = nowDone;
                progress(reported);
            }
            if (ready)
                break;
        }
        if (slot.error)
            std::rethrow_exception(slot.error);
        deliver(i, *slot.result);
    }
}

}  // namespace kiosk::chain
