#pragma once

// How many kiosks a chain may compute at once within the process's limits: its address space
// (RLIMIT_AS), its file descriptors (RLIMIT_NOFILE) and, for worker processes, the memory the
// system has available. A chain asked for more jobs than fit
// runs with fewer, never with jobs that would fail for want of memory or descriptors.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace kiosk::chain {

// What the process may still use, as the limits and its present use say; empty: no limit.
struct Headroom {
    std::optional<std::uint64_t> addressBytes;
    std::optional<std::uint64_t> descriptors;
    std::optional<std::uint64_t> memoryBytes;  // the system's, for processes of their own
};

// The soft limits less what the process uses now (/proc/self/status, /proc/self/fd), and the
// memory available (/proc/meminfo).
Headroom CurrentHeadroom();

// What one job takes beyond what the process already holds.
struct JobCost {
    std::uint64_t addressBytes;
    std::uint64_t descriptors;
    std::uint64_t memoryBytes = 0;
};

// A job on a thread of this process: its stack, its share of the heap and a connection's
// descriptors (a SQLite file with its journal, or a socket, and a file being read).
JobCost ThreadJobCost();

// A job in a worker process of its own: the parent's end of its channel, and the memory of a
// process with a driver loaded; the worker's own address space and descriptors have limits of
// their own.
JobCost ProcessJobCost();

// `requested` (0: one per processor) within `kiosks` and what fits in `headroom` at `cost`
// each, with a reserve kept for the program itself; at least 1.
unsigned JobsWithin(unsigned requested, std::size_t kiosks, const Headroom& headroom,
                    const JobCost& cost);

// Bounds the allocator's arenas for `jobs` threads: each arena reserves 64 MiB of address
// space, and by default there may be eight per processor.
void BoundMallocArenas(unsigned jobs);

}  // namespace kiosk::chain
