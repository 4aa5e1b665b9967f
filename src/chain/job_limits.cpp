#include "chain/job_limits.h"

#include <dirent.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <thread>

#include "chain/worker_threads.h"

namespace kiosk::chain {

namespace {

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
// What the program keeps for itself beside the jobs: its output, a kiosk list being read, a
// driver's configuration files; the heap of the results waiting to be written.
constexpr std::uint64_t kReservedDescriptors = 8;
constexpr std::uint64_t kReservedAddressBytes = 256 * kMiB;
// A kiosk's reading and results, as far as a few hundred newspapers over years take.
constexpr std::uint64_t kJobHeapBytes = 24 * kMiB;
constexpr int kMaxArenas = 4;
// What a worker process holds of its own once a driver is loaded and a kiosk read.
constexpr std::uint64_t kWorkerProcessBytes = 32 * kMiB;

std::optional<std::uint64_t> SoftLimit(int resource) {
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    return static_cast<std::uint64_t>(limit.rlim_cur);
}

// The address space mapped now, from VmSize; 0 when it cannot be read.
std::uint64_t AddressBytesInUse() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmSize:") {
            std::uint64_t kib = 0;
            status >> kib;
            return kib * 1024;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

// MemAvailable; empty when it cannot be read.
std::optional<std::uint64_t> MemoryAvailable() {
    std::ifstream info("/proc/meminfo");
    std::string key;
    while (info >> key) {
        if (key == "MemAvailable:") {
            std::uint64_t kib = 0;
            info >> kib;
            return kib * 1024;
        }
        info.ignore(4096, '\n');
    }
    return std::nullopt;
}

// The descriptors open now; the standard three when the count cannot be had.
std::uint64_t DescriptorsInUse() {
    DIR* folder = opendir("/proc/self/fd");
    if (folder == nullptr)
        return 3;
    std::uint64_t count = 0;
    while (const dirent* entry = readdir(folder))
        if (entry->d_name[0] != '.')
            ++count;
    closedir(folder);
    // One of them was the folder's own.
    return count > 0 ? count - 1 : 0;
}

std::uint64_t Below(std::uint64_t limit, std::uint64_t used) {
    return limit > used ? limit - used : 0;
}

}  // namespace

Headroom CurrentHeadroom() {
    Headroom headroom;
    if (const auto limit = SoftLimit(RLIMIT_AS))
        headroom.addressBytes = Below(*limit, AddressBytesInUse());
    if (const auto limit = SoftLimit(RLIMIT_NOFILE))
        headroom.descriptors = Below(*limit, DescriptorsInUse());
    headroom.memoryBytes = MemoryAvailable();
    return headroom;
}

JobCost ThreadJobCost() {
    return {WorkerStackBytes() + kJobHeapBytes, 4};
}

JobCost ProcessJobCost() {
    return {0, 1, kWorkerProcessBytes};
}

unsigned JobsWithin(unsigned requested, std::size_t kiosks, const Headroom& headroom,
                    const JobCost& cost) {
    std::uint64_t jobs = requested != 0 ? requested : std::max(1U, std::thread::hardware_concurrency());
    jobs = std::min<std::uint64_t>(jobs, std::max<std::size_t>(kiosks, 1));
    if (headroom.descriptors && cost.descriptors > 0)
        jobs = std::min(jobs, Below(*headroom.descriptors, kReservedDescriptors) / cost.descriptors);
    if (headroom.addressBytes && cost.addressBytes > 0)
        jobs = std::min(jobs, Below(*headroom.addressBytes, kReservedAddressBytes) / cost.addressBytes);
    if (headroom.memoryBytes && cost.memoryBytes > 0)
        jobs = std::min(jobs, *headroom.memoryBytes / cost.memoryBytes);
    return static_cast<unsigned>(std::max<std::uint64_t>(jobs, 1));
}

void BoundMallocArenas(unsigned jobs) {
    mallopt(M_ARENA_MAX, std::clamp(static_cast<int>(std::min(jobs, 1000U)), 1, kMaxArenas));
}

}  // namespace kiosk::chain
