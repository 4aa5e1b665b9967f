#pragma once

// Work on many items at once with the results handed on in the items' order.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace kiosk::report {

// Runs work(i) for every i below count on up to `jobs` threads and hands each result to
// deliver(i, result) on the calling thread in the order of i, each as soon as it and all
// before it are done, so that a long list is printed as it goes. progress(done) is called on
// the calling thread whenever more items have finished. An exception from work is rethrown
// where its result would have been delivered; one from deliver stops the work not yet begun.
// Fewer threads than `jobs` start when there are fewer items or the system refuses more; with
// none at all, the calling thread does the work.
template <typename Result>
void RunInOrder(std::size_t count, unsigned jobs, const std::function<Result(std::size_t)>& work,
                const std::function<void(std::size_t, Result&)>& deliver,
                const std::function<void(std::size_t done)>& progress) {
    struct Slot {
        std::optional<Result> result;
        std::exception_ptr error;
        bool ready = false;
    };
    std::vector<Slot> pending(count);
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t done = 0;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};

    auto worker = [&] {
        for (std::size_t i = next++; i < count && !stop; i = next++) {
            Slot slot;
            try {
                slot.result.emplace(work(i));
            } catch (...) {
                slot.error = std::current_exception();
            }
            slot.ready = true;
            {
                const std::lock_guard lock(mutex);
                pending[i] = std::move(slot);
                ++done;
            }
            changed.notify_one();
        }
    };
    std::vector<std::jthread> threads;
    // Declared after what they use, so they are joined first, however this function ends.
    struct StopOnExit {
        std::atomic<bool>& stop;
        std::vector<std::jthread>& threads;
        ~StopOnExit() {
            stop = true;
            threads.clear();
        }
    } stopOnExit{stop, threads};
    const std::size_t threadCount = std::min<std::size_t>(jobs == 0 ? 1 : jobs, count);
    for (std::size_t t = 0; t < threadCount; ++t) {
        try {
            threads.emplace_back(worker);
        } catch (const std::system_error&) {
            // The system allows no more threads: those started share the work, only slower.
            break;
        }
    }
    if (threads.empty() && count > 0) {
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
            changed.wait(lock, [&] { return pending[i].ready || done != reported; });
            const std::size_t nowDone = done;
            const bool ready = pending[i].ready;
            if (ready)
                slot = std::move(pending[i]);
            lock.unlock();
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

}  // namespace kiosk::report
