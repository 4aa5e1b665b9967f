#pragma once

// Threads with a small stack of their own size, whatever `ulimit -s` says: a chain runs many
// of them, and each default stack would reserve 8 MiB of address space for a job that uses a
// fraction of one.

#include <cstddef>
#include <functional>
#include <memory>

namespace kiosk::chain {

// The stack each worker thread gets: enough for the drivers' deepest calls, with room for a
// sanitizer's larger frames.
std::size_t WorkerStackBytes();

// Up to `count` threads running `body`, joined when this ends. Fewer start when the system
// refuses more; Started() says how many did.
class WorkerThreads {
  public:
    WorkerThreads(std::size_t count, std::function<void()> body);
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    std::size_t Started() const;
    // Waits for every thread to end.
    void Join();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace kiosk::chain
