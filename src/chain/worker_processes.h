#pragma once

// Work on many items in worker processes forked from this one, with the results handed on in
// the items' order. Each worker is a process of its own, so that what a library shares among
// the threads of a process (a crypto library's locks at every login) is never shared among the
// jobs, and a worker that crashes takes only its item with it.

#include <cstddef>
#include <functional>
#include <string>

namespace kiosk::chain {

struct ProcessWork {
    // Computes item i in a worker; its result travels to this process as bytes. An exception
    // is rethrown here where the result would have been delivered.
    std::function<std::string(std::size_t i)> work;
    // Takes item i's result, in the order of i, as soon as it and all before it are done.
    std::function<void(std::size_t i, std::string& result)> deliver;
    // Called whenever more items have finished.
    std::function<void(std::size_t done)> progress;
    // The result of an item whose worker ended before answering, `why` saying how it ended.
    std::function<std::string(std::size_t i, const std::string& why)> lost;
};

// Runs `what` for every item below count in up to `workers` processes, a worker replaced when
// one ends early; no item starts while InOrderWindow(workers) finished results wait to be
// delivered. Fewer workers start when the system refuses more; with none, this process does
// the work. An exception from deliver stops the workers at once. Call it only while the
// process runs one thread: every worker is a fork of it, and its output is this process's
// alone (a worker's standard output is /dev/null).
void RunInProcesses(std::size_t count, unsigned workers, const ProcessWork& what);

}  // namespace kiosk::chain
