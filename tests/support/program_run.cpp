/*
 * Runs a program in a forked child and collects its exit code and output through files.
 * StartProgram applies the directory, limits, streams and locale in the child, then execs; a setup
 * step found to fail there ends the child with 127, as a failed exec does. RunProgram writes the
 * input file first, waits for the child, and only then reads the output back.
 */
#include "support/program_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kiosk::testing {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

pid_t StartProgram(const char* binary, const std::vector<std::string>& args, const fs::path& dir,
                   const Streams& streams, const Sink& sink, const char* lang) {
    // Made before the fork: the child only calls what is safe after it.
    std::vector<char*> argv{const_cast<char*>(binary)};
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    // Comes before the opens and the exec, so relative stream paths and a relative binary resolve
    // from dir.
    if (::chdir(dir.c_str()) != 0)
        ::_exit(127);
    if (sink.boundSeconds > 0)
        ::alarm(sink.boundSeconds);  // kept across exec
    if (sink.stackLimit != 0) {
        const rlimit limit{sink.stackLimit, sink.stackLimit};
        if (::setrlimit(RLIMIT_STACK, &limit) != 0)
            ::_exit(127);
    }
    if (sink.fileLimit != 0) {
        // As `ulimit -f` leaves it: past the limit SIGXFSZ, which by default kills the
        // process; the program itself must make the write fail with EFBIG instead.
        const rlimit limit{sink.fileLimit, sink.fileLimit};
        // An ignored signal stays ignored across exec, so the default action is restored here.
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0 || std::signal(SIGXFSZ, SIG_DFL) == SIG_ERR)
            ::_exit(127);
    }
    const int out = ::open(streams.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(streams.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int in = ::open(streams.in.c_str(), O_RDONLY);
    if (in < 0 || out < 0 || err < 0)
        ::_exit(127);
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    // Replaces the file just put on standard output; with the reading end closed, a write raises
    // SIGPIPE.
    if (sink.readerGone) {
        int ends[2];
        if (::pipe(ends) != 0 || ::close(ends[0]) != 0 || ::dup2(ends[1], STDOUT_FILENO) < 0 ||
            std::signal(SIGPIPE, SIG_DFL) == SIG_ERR)
            ::_exit(127);
    }
    ::dup2(err, STDERR_FILENO);
    // Follows the opens and the pipe, which need descriptors above the standard three.
    if (sink.openFiles != 0) {
        // Only the standard three stay open, as in a shell under `ulimit -n`.
        for (int fd = 3; fd < 1024; ++fd)
            ::close(fd);
        const rlimit limit{sink.openFiles, sink.openFiles};
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
            ::_exit(127);
    }
    if (lang != nullptr) {
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_MESSAGES");
        ::unsetenv("LANGUAGE");
        ::setenv("LANG", lang, 1);
    }
    ::execv(binary, argv.data());
    ::_exit(127);
}

RunResult RunProgram(const char* binary, const std::vector<std::string>& args, const fs::path& dir,
                     const std::string& input, const Sink& sink, const char* lang) {
    const Streams streams{dir / "stdin", sink.stdoutTo.empty() ? dir / "stdout" : sink.stdoutTo,
                          dir / "stderr"};
    // The temporary stream is flushed and closed at the end of this statement, so the child finds
    // the whole input.
    std::ofstream(streams.in, std::ios::binary) << input;
    const pid_t pid = StartProgram(binary, args, dir, streams, sink, lang);
    int status = 0;
    ::waitpid(pid, &status, 0);
    RunResult run;
    // A run ended by SIGALRM (14) gives 142.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = sink.stdoutTo.empty() ? ReadFile(streams.out) : std::string();
    run.err = ReadFile(streams.err);
    return run;
}

}  // namespace kiosk::testing
