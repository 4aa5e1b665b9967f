#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "chain/in_order.h"
#include "chain/job_limits.h"
#include "chain/kiosk_status.h"
#include "chain/shard.h"
#include "chain/worker_processes.h"

namespace {

using namespace kiosk::chain;

// Runs `count` items that each return their number squared, in threads or in worker
// processes, and returns what was delivered in delivery order.
std::vector<std::string> RunSquares(bool processes, std::size_t count, unsigned jobs) {
    std::vector<std::string> delivered;
    const auto work = [](std::size_t i) { return std::to_string(i * i); };
    const auto deliver = [&](std::size_t i, std::string& result) {
        EXPECT_EQ(i, delivered.size());
        delivered.push_back(result);
    };
    if (processes) {
        RunInProcesses(count, jobs,
                       {work, deliver, [](std::size_t) {},
                        [](std::size_t, const std::string& why) { return "lost: " + why; }});
    } else {
        RunInOrder<std::string>(count, jobs, work, deliver, [](std::size_t) {});
    }
    return delivered;
}

TEST(Chain, DeliversEveryItemOnceInOrderWhateverTheJobs) {
    struct Case {
        std::size_t count;
        unsigned jobs;
    };
    for (const bool processes : {false, true})
        for (const Case c : std::vector<Case>{{0, 4}, {1, 1}, {1, 8}, {7, 1}, {50, 3}, {20, 999}}) {
            SCOPED_TRACE(testing::Message() << (processes ? "processes" : "threads") << ' '
                                            << c.count << " items, " << c.jobs << " jobs");
            const std::vector<std::string> delivered = RunSquares(processes, c.count, c.jobs);
            ASSERT_EQ(delivered.size(), c.count);
            for (std::size_t i = 0; i < c.count; ++i)
                EXPECT_EQ(delivered[i], std::to_string(i * i));
        }
}

// A slow first item holds back at most the window of finished ones: the workers wait for it
// instead of computing the whole list into memory.
TEST(Chain, ASlowFirstItemHoldsBackNoMoreThanTheWindow) {
    constexpr unsigned kJobs = 3;
    constexpr std::size_t kCount = 40;
    const std::size_t window = InOrderWindow(kJobs);
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t finished = 0, delivered = 0, tooEarly = 0;
    RunInOrder<int>(
        kCount, kJobs,
        [&](std::size_t i) {
            std::unique_lock lock(mutex);
            // The item being delivered has left the window already.
            if (i > delivered + window)
                ++tooEarly;
            if (i == 0)
                // Until the others have filled the window behind it.
                changed.wait(lock, [&] { return finished >= window - 1; });
            ++finished;
            changed.notify_all();
            return static_cast<int>(i);
        },
        [&](std::size_t, int&) {
            const std::lock_guard lock(mutex);
            ++delivered;
        },
        [](std::size_t) {});
    EXPECT_EQ(delivered, kCount);
    EXPECT_EQ(tooEarly, 0u);

    // In processes the same bound shows in what has finished against what was delivered.
    std::size_t done = 0, handed = 0, mostWaiting = 0;
    RunInProcesses(kCount, kJobs,
                   {[](std::size_t i) { return std::to_string(i); },
                    [&](std::size_t, std::string&) { ++handed; },
                    [&](std::size_t nowDone) {
                        done = nowDone;
                        mostWaiting = std::max(mostWaiting, done - handed);
                    },
                    [](std::size_t, const std::string&) { return std::string(); }});
    EXPECT_EQ(handed, kCount);
    EXPECT_LE(mostWaiting, window);
}

// A worker that dies takes only its own item: that item gets the lost result, saying how the
// worker ended, and every other item is computed by the workers that replace it.
TEST(Chain, AWorkerProcessThatCrashesLosesOnlyItsItem) {
    std::vector<std::string> delivered;
    RunInProcesses(12, 3,
                   {[](std::size_t i) {
                        if (i == 4 || i == 9)
                            std::raise(SIGKILL);  // as a crash would end it, with no core file
                        return std::to_string(i);
                    },
                    [&](std::size_t, std::string& result) { delivered.push_back(result); },
                    [](std::size_t) {},
                    [](std::size_t i, const std::string& why) {
                        return "lost " + std::to_string(i) + ": " + why;
                    }});
    ASSERT_EQ(delivered.size(), 12u);
    for (const std::size_t i : {4u, 9u}) {
        EXPECT_EQ(delivered[i].rfind("lost " + std::to_string(i) + ": ", 0), 0u) << delivered[i];
        EXPECT_NE(delivered[i].find("signal " + std::to_string(SIGKILL)), std::string::npos)
            << delivered[i];
    }
    EXPECT_EQ(delivered[11], "11");
}

// An exception of an item comes back where its result would have been delivered, after the
// items before it; one thrown by delivery stops the chain.
TEST(Chain, ErrorsComeBackInTheirItemsPlace) {
    for (const bool processes : {false, true}) {
        SCOPED_TRACE(processes ? "processes" : "threads");
        std::vector<std::size_t> delivered;
        const auto work = [](std::size_t i) -> std::string {
            if (i == 5)
                throw std::runtime_error("item five failed");
            return std::to_string(i);
        };
        const auto deliver = [&](std::size_t i, std::string&) { delivered.push_back(i); };
        try {
            if (processes)
                RunInProcesses(9, 2,
                               {work, deliver, [](std::size_t) {},
                                [](std::size_t, const std::string&) { return std::string(); }});
            else
                RunInOrder<std::string>(9, 2, work, deliver, [](std::size_t) {});
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "item five failed");
        }
        EXPECT_EQ(delivered, (std::vector<std::size_t>{0, 1, 2, 3, 4}));

        std::size_t handed = 0;
        const auto refuse = [&](std::size_t, std::string&) {
            if (++handed == 2)
                throw std::runtime_error("output failed");
        };
        const auto ok = [](std::size_t i) { return std::to_string(i); };
        EXPECT_THROW(processes ? RunInProcesses(100, 4,
                                                {ok, refuse, [](std::size_t) {},
                                                 [](std::size_t, const std::string&) {
                                                     return std::string();
                                                 }})
                               : RunInOrder<std::string>(100, 4, ok, refuse, [](std::size_t) {}),
                     std::runtime_error);
        EXPECT_EQ(handed, 2u);
    }
}

TEST(JobLimits, JobsFitTheAddressSpaceAndTheDescriptors) {
    constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
    const JobCost thread{32 * kMiB, 4};
    struct Case {
        unsigned requested;
        std::size_t kiosks;
        Headroom headroom;
        unsigned jobs;
    };
    for (const Case& c : std::vector<Case>{
             {8, 100, {}, 8},                          // no limits
             {64, 10, {}, 10},                         // never more than the kiosks
             {999999, 3000, {std::nullopt, 12}, 1},    // `ulimit -n 20`, a dozen left
             {999999, 3000, {std::nullopt, 48}, 10},   // (48 - 8) / 4
             {999999, 3000, {2048 * kMiB, std::nullopt}, 56},  // (2048 - 256) / 32
             {64, 3000, {100 * kMiB, 4}, 1},           // nothing to spare still runs one
         }) {
        SCOPED_TRACE(testing::Message() << c.requested << " asked, " << c.kiosks << " kiosks");
        EXPECT_EQ(JobsWithin(c.requested, c.kiosks, c.headroom, thread), c.jobs);
    }
    // Worker processes cost the parent one descriptor each and none of its address space, but
    // memory of their own.
    EXPECT_EQ(JobsWithin(999999, 3000, {100 * kMiB, 20}, ProcessJobCost()), 12u);
    EXPECT_EQ(JobsWithin(999999, 3000, {std::nullopt, std::nullopt, 320 * kMiB}, ProcessJobCost()),
              10u);
}

TEST(JobLimits, TheHeadroomIsWhatTheSoftLimitsLeave) {
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    const rlimit lowered{64, saved.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    const Headroom headroom = CurrentHeadroom();
    setrlimit(RLIMIT_NOFILE, &saved);
    ASSERT_TRUE(headroom.descriptors);
    EXPECT_LT(*headroom.descriptors, 64u - 2);  // at least the standard three are open
    EXPECT_GT(*headroom.descriptors, 0u);
}

// A process out of descriptors makes any driver fail to open its database: the kiosk is a
// failure with the reason added, never "not found".
TEST(KioskStatuses, ADatabaseThatCouldNotBeOpenedIsNeverNotFound) {
    struct Case {
        const char* cause;
        bool timedOut;
        KioskStatus status;
    };
    for (const Case& c : std::vector<Case>{
             {"connecting failed: [HY000] unable to open database file; /k/a.db: no such file",
              false, KioskStatus::NotFound},
             {"connecting failed: [HYT00] Login timeout expired", true, KioskStatus::TimedOut},
             {"/k/Put.txt: cannot be opened: Too many open files", false, KioskStatus::Failed},
             {"connecting failed: [HY001] Out of memory", false, KioskStatus::Failed},
             {"connecting failed: could not create socket: Cannot allocate memory", false,
              KioskStatus::Failed},
         }) {
        SCOPED_TRACE(c.cause);
        EXPECT_EQ(ConnectFailureStatus(ConnectFailureCause(c.cause), c.timedOut), c.status);
    }

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    const rlimit lowered{32, saved.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    std::vector<int> held;
    for (int fd; (fd = ::open("/dev/null", O_RDONLY)) >= 0;)
        held.push_back(fd);
    const bool out = OutOfDescriptors();
    const std::string cause = ConnectFailureCause("connecting failed: [HY000] unable to open database file");
    for (const int fd : held)
        ::close(fd);
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_TRUE(out);
    EXPECT_EQ(cause, "connecting failed: [HY000] unable to open database file; Too many open files");
    EXPECT_EQ(ConnectFailureStatus(cause, false), KioskStatus::Failed);
    EXPECT_FALSE(OutOfDescriptors());
}

TEST(Shards, EveryNthKioskFromTheKth) {
    struct Case {
        const char* text;
        std::optional<std::vector<int>> taken;  // of 1..7; empty: refused
    };
    for (const Case& c : std::vector<Case>{
             {"1/1", std::vector<int>{1, 2, 3, 4, 5, 6, 7}},
             {"1/3", std::vector<int>{1, 4, 7}},
             {"3/3", std::vector<int>{3, 6}},
             {"7/10", std::vector<int>{7}},
             {"9/10", std::vector<int>{}},
             {"0/3", std::nullopt},
             {"4/3", std::nullopt},
             {"1/0", std::nullopt},
             {"+1/3", std::nullopt},
             {"1/3x", std::nullopt},
             {"13", std::nullopt},
             {"", std::nullopt},
         }) {
        SCOPED_TRACE(c.text);
        const std::optional<Shard> shard = ParseShard(c.text);
        ASSERT_EQ(shard.has_value(), c.taken.has_value());
        if (shard)
            EXPECT_EQ(TakeShard(std::vector<int>{1, 2, 3, 4, 5, 6, 7}, *shard), *c.taken);
    }
    // N shares together are the list, each kiosk once.
    std::vector<int> all;
    for (std::size_t k = 1; k <= 4; ++k)
        for (const int item : TakeShard(std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}, {k, 4}))
            all.push_back(item);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

}  // namespace
