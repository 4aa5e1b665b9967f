/*
 * Starts threads that share one function object and joins them at the latest on destruction. The
 * body and the thread handles live in a heap-allocated State, so the pointer given to the threads
 * stays valid until the join. A shortage of threads is no error: the caller reads Started.
 */
#include "chain/worker_threads.h"

#include <pthread.h>

#include <utility>
#include <vector>

namespace kiosk::chain {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Adapts the shared body to the signature pthread_create wants; several threads call the same
// object at once, so the body must allow that.
void* RunBody(void* body) {
    (*static_cast<std::function<void()>*>(body))();
    return nullptr;
}

}  // namespace

std::size_t WorkerStackBytes() {
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    // At 1 MiB each, 16 workers reserve 16 MiB of stack; under the address sanitizer they reserve
    // 64.
    return kSanitized ? 4 * kMiB : kMiB;
}

struct WorkerThreads::State {
    std::function<void()> body;
    std::vector<pthread_t> threads;
};

WorkerThreads::WorkerThreads(std::size_t count, std::function<void()> body)
    : state_(std::make_unique<State>()) {
    // Must be in place before the first thread starts, as a thread may run the body at once.
    state_->body = std::move(body);
    pthread_attr_t attributes;
    // Without attributes no thread is started, and Started returns 0.
    if (pthread_attr_init(&attributes) != 0)
        return;
    pthread_attr_setstacksize(&attributes, WorkerStackBytes());
    for (std::size_t i = 0; i < count; ++i) {
        pthread_t thread;
        if (pthread_create(&thread, &attributes, RunBody, &state_->body) != 0)
            break;  // the system allows no more: those started share the work
        state_->threads.push_back(thread);
    }
    pthread_attr_destroy(&attributes);
}

WorkerThreads::~WorkerThreads() {
    Join();
}

std::size_t WorkerThreads::Started() const {
    return state_->threads.size();
}

void WorkerThreads::Join() {
    for (const pthread_t thread : state_->threads)
        pthread_join(thread, nullptr);
    // Joining a thread twice is undefined; with the list empty, the destructor's Join after an
    // explicit one does nothing.
    state_->threads.clear();
}

}  // namespace kiosk::chain
