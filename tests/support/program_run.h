#pragma once

// A program run by a test as a process of its own: in a directory the test names, its standard
// streams in files, within the limits the test sets; what it printed is read back.

#include <sys/resource.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kiosk::testing {

// The whole file; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

struct RunResult {
    int exitCode = -1;
    std::string out, err;
};

// Where a run's standard output goes, how large a file it may write (as on a full disk) and
// how long it may take.
struct Sink {
    std::filesystem::path stdoutTo;  // empty: a file the test reads back into RunResult::out
    rlim_t fileLimit = 0;            // bytes; 0: no limit
    unsigned boundSeconds = 0;  // the run is killed (SIGALRM) if it has not ended by then; 0: none
    rlim_t stackLimit = 0;      // bytes; 0: as inherited. New threads take it as their stack size
    bool readerGone = false;    // standard output is a pipe whose reading end is already closed
    rlim_t openFiles = 0;       // descriptors, as `ulimit -n`; 0: as inherited
};

inline Sink Bounded(unsigned seconds) {
    Sink sink;
    sink.boundSeconds = seconds;
    return sink;
}

// The files a run's standard streams are.
struct Streams {
    std::filesystem::path in, out, err;
};

// Starts binary with args in dir and returns its process id; the sink's output file is not
// used (streams.out is). lang: LANG for the run, the other locale variables unset; nullptr
// leaves the locale as inherited.
pid_t StartProgram(const char* binary, const std::vector<std::string>& args,
                   const std::filesystem::path& dir, const Streams& streams, const Sink& sink = {},
                   const char* lang = nullptr);

// Runs binary with args in dir, input on its standard input, and waits for it to end. Its
// streams are files in dir; the exit code is a shell's (128 + the signal that ended it).
RunResult RunProgram(const char* binary, const std::vector<std::string>& args,
                     const std::filesystem::path& dir, const std::string& input,
                     const Sink& sink = {}, const char* lang = nullptr);

}  // namespace kiosk::testing
