/*
 * Forks workers that each hold one end of a socket pair, and hands them item numbers one at a
 * time. A worker answers with a header and bytes; the parent polls the channels, collects each
 * answer in the worker's inbox and moves it to a ring of slots, from which results are delivered
 * in item order. A worker that ends early has its item answered by `lost` and is replaced if items
 * remain. When no worker can be had, the calling process computes what is left. Closing a channel
 * is what tells an idle worker to exit.
 */
#include "chain/worker_processes.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "chain/in_order.h"

namespace kiosk::chain {

namespace {

// A message from a worker: a kind byte, the length in 8 bytes, then the bytes.
enum class Kind : unsigned char { Result = 0, Error = 1 };
// Nine bytes: an answer of 5 bytes takes 14 on the channel. The length is in native byte order,
// since both ends are the same program on the same machine.
constexpr std::size_t kHeader = 1 + sizeof(std::uint64_t);

// Loops because send may take only part of the data. A size of 0 succeeds without a call, which is
// how an empty result passes.
bool WriteAll(int fd, const void* data, std::size_t size) {
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        // A worker that has gone is an error here, never a SIGPIPE.
        const ssize_t written = ::send(fd, at, size, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        at += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Reads exactly size bytes; false at the end of the stream or on an error.
bool ReadAll(int fd, void* data, std::size_t size) {
    char* at = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = ::read(fd, at, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        at += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

// The worker's whole life: read an item number, compute, answer, until the channel closes. It
// leaves only through _exit, so that exit handlers and stdio buffers copied from the parent by
// fork do not run or flush a second time.
[[noreturn]] void ServeItems(int fd, pid_t parent, const ProcessWork& what) {
    // Ends with this process's parent, whatever ends it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A parent that died before the prctl call would send no signal; the changed parent id shows
    // that case.
    if (::getppid() != parent)
        ::_exit(0);
    if (const int null = ::open("/dev/null", O_WRONLY); null >= 0) {
        ::dup2(null, STDOUT_FILENO);
        ::close(null);
    }
    for (;;) {
        std::uint64_t item = 0;
        if (!ReadAll(fd, &item, sizeof item))
            ::_exit(0);
        Kind kind = Kind::Result;
        std::string bytes;
        // No exception may leave this block: it would unwind into the copy of the parent's stack
        // that the fork made.
        try {
            bytes = what.work(static_cast<std::size_t>(item));
        } catch (const std::exception& e) {
            kind = Kind::Error;
            bytes = e.what();
        } catch (...) {
            kind = Kind::Error;
            bytes = "unknown error";
        }
        const std::uint64_t size = bytes.size();
        char header[kHeader];
        header[0] = static_cast<char>(kind);
        std::memcpy(header + 1, &size, sizeof size);
        if (!WriteAll(fd, header, sizeof header) || !WriteAll(fd, bytes.data(), bytes.size()))
            ::_exit(1);
    }
}

// `status` is as waitpid gave it. Death by signal 9, for example, reads "killed by signal 9" with
// the signal's name after it.
std::string HowItEnded(int status) {
    if (WIFSIGNALED(status))
        return "the worker process computing it was killed by signal " +
               std::to_string(WTERMSIG(status)) + " (" + ::strsignal(WTERMSIG(status)) + ")";
    return "the worker process computing it ended with status " +
           std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

// The parent's view of one child. An empty `item` means idle; `fd` is -1 once the worker has been
// stopped.
struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::optional<std::size_t> item;  // being computed
    std::string inbox;                // the bytes of its answer so far
};

// Owns the child processes and the parent's ends of their channels. It keeps only a reference to
// the work, which must outlive it.
class Pool {
  public:
    explicit Pool(const ProcessWork& what) : what_(what) {}
    ~Pool() {
        // Normally every worker has ended on its own; after an error they are stopped at once.
        for (Worker& worker : workers_)
            Stop(worker, true);
    }

    std::vector<Worker>& Workers() { return workers_; }

    bool Spawn() {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            return false;
        const pid_t parent = ::getpid();
        const pid_t pid = ::fork();
        if (pid < 0) {
            ::close(ends[0]);
            ::close(ends[1]);
            return false;
        }
        if (pid == 0) {
            ::close(ends[0]);
            // The fork copied the parent's ends of the other channels. Left open here, they would
            // keep those streams alive after the parent closed them, and Stop without a kill would
            // wait for workers that never see their end.
            for (const Worker& other : workers_)
                ::close(other.fd);
            ServeItems(ends[1], parent, what_);
        }
        ::close(ends[1]);
        workers_.push_back({pid, ends[0], std::nullopt, {}});
        return true;
    }

    // Ends the worker's channel and waits for it; `kill` first when it may be busy.
    static int Stop(Worker& worker, bool kill) {
        // Setting fd and, below, pid to -1 makes a second Stop harmless, as when the destructor
        // meets a worker that was already stopped.
        if (worker.fd >= 0)
            ::close(std::exchange(worker.fd, -1));
        int status = 0;
        if (worker.pid > 0) {
            if (kill)
                ::kill(worker.pid, SIGKILL);
            // Waiting reaps the child, so no zombie stays behind; an interrupted wait is taken up
            // again.
            while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
            }
            worker.pid = -1;
        }
        return status;
    }

  private:
    const ProcessWork& what_;
    std::vector<Worker> workers_;
};

// One item's answer waiting for its turn: an error if set, otherwise the bytes. `ready` tells an
// answered slot from an empty one, as an empty result is valid too.
struct Slot {
    std::string bytes;
    std::optional<std::string> error;
    bool ready = false;
};

}  // namespace

void RunInProcesses(std::size_t count, unsigned workers, const ProcessWork& what) {
    // Never more workers than items: 8 workers for 3 items gives 3. With no items `wanted` is 0,
    // no process starts and the branch below returns at once.
    const std::size_t wanted = std::min<std::size_t>(workers == 0 ? 1 : workers, count);
    Pool pool(what);
    while (pool.Workers().size() < wanted && pool.Spawn()) {
    }
    if (pool.Workers().empty()) {
        // Not even one: this process does each item itself.
        for (std::size_t i = 0; i < count; ++i) {
            std::string result = what.work(i);
            what.progress(i + 1);
            what.deliver(i, result);
        }
        return;
    }

    // The ring has room for `window` items from `delivered` on. With a window of 4, item 6 uses
    // slot 2; it is handed out only once `delivered` is at least 3, so item 2 has already left
    // that slot.
    const std::size_t window = InOrderWindow(static_cast<unsigned>(wanted));
    std::vector<Slot> pending(window);
    std::size_t next = 0, delivered = 0, done = 0;
    // Files the answer under its item and makes the worker idle again. The slot index needs
    // worker.item, so the reset comes after.
    auto finish = [&](Worker& worker, Slot slot) {
        pending[*worker.item % window] = std::move(slot);
        worker.item.reset();
        worker.inbox.clear();
        ++done;
    };
    while (delivered < count) {
        if (pool.Workers().empty())
            break;  // none could be replaced: the rest is done here, below
        // Every idle worker takes the next item, as far as the window allows.
        for (Worker& worker : pool.Workers()) {
            // A busy worker is passed over, since the protocol has one item in flight per worker.
            if (worker.item || next >= count || next >= delivered + window)
                continue;
            const std::uint64_t item = next;
            if (!WriteAll(worker.fd, &item, sizeof item))
                continue;  // it has ended: its end of stream is seen below
            // `next` moves on only after a complete write, so an item that could not be sent goes
            // to another worker.
            worker.item = next++;
        }
        // Built anew each round, in the workers' order, because entry w is matched to worker w
        // below.
        std::vector<pollfd> polled;
        for (const Worker& worker : pool.Workers())
            polled.push_back({worker.fd, POLLIN, 0});
        if (::poll(polled.data(), polled.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            throw std::runtime_error(std::string("poll: ") + std::strerror(errno));
        }
        const std::size_t before = done;
        bool lostOne = false;
        for (std::size_t w = 0; w < polled.size(); ++w) {
            if (polled[w].revents == 0)
                continue;
            Worker& worker = pool.Workers()[w];
            char buffer[65536];
            const ssize_t got = ::read(worker.fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            // End of stream or an error: the worker is finished. Stop reaps it for its status, and
            // an item it held is answered by `lost`, so delivery does not stall at the gap.
            if (got <= 0) {
                const int status = Pool::Stop(worker, true);
                if (worker.item)
                    finish(worker, {what.lost(*worker.item, HowItEnded(status)), {}, true});
                lostOne = true;
                continue;
            }
            // A read may bring only part of an answer. The bytes gather here until the header and
            // then the full length are in; until then the worker stays busy.
            worker.inbox.append(buffer, static_cast<std::size_t>(got));
            if (worker.inbox.size() < kHeader)
                continue;
            std::uint64_t size = 0;
            std::memcpy(&size, worker.inbox.data() + 1, sizeof size);
            if (worker.inbox.size() < kHeader + size || !worker.item)
                continue;
            Slot slot;
            slot.ready = true;
            std::string bytes = worker.inbox.substr(kHeader, size);
            if (static_cast<Kind>(worker.inbox[0]) == Kind::Error)
                slot.error = std::move(bytes);
            else
                slot.bytes = std::move(bytes);
            finish(worker, std::move(slot));
        }
        if (lostOne) {
            // Removed only after the loop, because erasing inside it would shift the workers
            // against `polled`.
            std::erase_if(pool.Workers(), [](const Worker& worker) { return worker.fd < 0; });
            // A worker is replaced while items remain.
            while (pool.Workers().size() < std::min(wanted, count - next) && pool.Spawn()) {
            }
        }
        // One call per round with the total, even when several items finished in it.
        if (done != before)
            what.progress(done);
        // Stops at the first gap: if items 3 and 5 are answered but 4 is not, only 3 goes out.
        // Emptying the slot frees it for the item one window later.
        while (delivered < count && pending[delivered % window].ready) {
            Slot slot = std::exchange(pending[delivered % window], Slot{});
            const std::size_t i = delivered++;
            // Throwing leaves through the pool's destructor, which kills and reaps the workers
            // still running.
            if (slot.error)
                throw std::runtime_error(*slot.error);
            what.deliver(i, slot.bytes);
        }
    }
    // These workers are idle, so closing the channel is enough: their next read finds the end of
    // the stream and they exit.
    for (Worker& worker : pool.Workers())
        Pool::Stop(worker, false);
    // What is left when no worker could be had: every item handed out is answered by now.
    for (; delivered < count; ++delivered) {
        Slot slot = std::exchange(pending[delivered % window], Slot{});
        // An empty slot means the item was never handed out, so it is computed here.
        if (!slot.ready) {
            slot.bytes = what.work(delivered);
            what.progress(++done);
        } else if (slot.error) {
            throw std::runtime_error(*slot.error);
        }
        what.deliver(delivered, slot.bytes);
    }
}

}  // namespace kiosk::chain
