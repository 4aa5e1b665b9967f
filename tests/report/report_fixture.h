#pragma once

// Runs the real kiosk-report binary in a scratch directory and reads its output back.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSvgRenderer>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "optimisation/optimal_purchase.h"
#include "support/test_database.h"
#include "support/worked_example.h"

namespace kiosk::report_test {

namespace fs = std::filesystem;
using kiosk::testing::Engine;
using kiosk::testing::TestDatabase;

using kiosk::testing::kWorkedExample;

// Demand 0 on 2 days, 3 on 5, 5 on 2, 8 on 1, in no particular table order; both newspapers see
// the same days. Утро: 10 / 6 / 1, Вечер: 10 / 9 / 0.
inline const std::string kHandWorked = kiosk::testing::CreateTable(kiosk::schema::kDemand) + R"sql(
insert into Tab1 values (1, 5, 2, 2);
insert into Tab1 values (2, 0, 2, 2);
insert into Tab1 values (3, 8, 1, 1);
insert into Tab1 values (4, 3, 5, 5);
)sql" + kiosk::testing::CreateTable(kiosk::schema::kPapers) + R"sql(
insert into tab2 values (1, 'Утро', 10.0, 6.0, 1.0);
insert into tab2 values (2, 'Вечер', 10.0, 9.0, 0.0)
)sql";

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct RunResult {
    int exitCode = -1;
    std::string out, err;
};

// Where a run's standard output goes, how large a file it may write (as on a full disk) and
// how long it may take.
struct Sink {
    fs::path stdoutTo;          // empty: a file the test reads back into RunResult::out
    rlim_t fileLimit = 0;       // bytes; 0: no limit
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

// A scratch directory to run in; Put.txt goes there when the test wants one.
class ReportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/kiosk-report-test.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    void WritePut(const std::string& line, const std::string& name = "Put.txt") {
        std::ofstream(dir_ / name, std::ios::binary) << line << "\r\n";
    }

    // The report runs under LANG=C.UTF-8 (English texts) unless `lang` says otherwise.
    RunResult Report(const std::vector<std::string>& args, const std::string& input = {},
                     const char* lang = "C.UTF-8") {
        return Report(args, input, Sink{}, lang);
    }

    RunResult Report(const std::vector<std::string>& args, const std::string& input,
                     const Sink& sink, const char* lang = "C.UTF-8") {
        const fs::path outFile = sink.stdoutTo.empty() ? dir_ / "stdout" : sink.stdoutTo,
                       errFile = dir_ / "stderr", inFile = dir_ / "stdin";
        std::ofstream(inFile, std::ios::binary) << input;
        const pid_t pid = Start(args, outFile, errFile, inFile, sink.fileLimit, lang,
                                sink.boundSeconds, sink.stackLimit, sink.readerGone,
                                sink.openFiles);
        int status = 0;
        ::waitpid(pid, &status, 0);
        RunResult run;
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        run.out = sink.stdoutTo.empty() ? ReadFile(outFile) : std::string();
        run.err = ReadFile(errFile);
        return run;
    }

    // Starts the report in the scratch directory and returns its process id.
    pid_t Start(const std::vector<std::string>& args, const fs::path& outFile,
                const fs::path& errFile, const fs::path& inFile, rlim_t fileLimit = 0,
                const char* lang = "C.UTF-8", unsigned boundSeconds = 0, rlim_t stackLimit = 0,
                bool readerGone = false, rlim_t openFiles = 0) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (::chdir(dir_.c_str()) != 0)
                ::_exit(127);
            if (boundSeconds > 0)
                ::alarm(boundSeconds);  // kept across exec
            if (stackLimit != 0) {
                const rlimit limit{stackLimit, stackLimit};
                if (::setrlimit(RLIMIT_STACK, &limit) != 0)
                    ::_exit(127);
            }
            if (fileLimit != 0) {
                // As `ulimit -f` leaves it: past the limit SIGXFSZ, which by default kills the
                // process; the report itself must make the write fail with EFBIG instead.
                const rlimit limit{fileLimit, fileLimit};
                if (::setrlimit(RLIMIT_FSIZE, &limit) != 0 ||
                    std::signal(SIGXFSZ, SIG_DFL) == SIG_ERR)
                    ::_exit(127);
            }
            const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int in = ::open(inFile.c_str(), O_RDONLY);
            ::dup2(in, STDIN_FILENO);
            ::dup2(out, STDOUT_FILENO);
            if (readerGone) {
                int ends[2];
                if (::pipe(ends) != 0 || ::close(ends[0]) != 0 ||
                    ::dup2(ends[1], STDOUT_FILENO) < 0 || std::signal(SIGPIPE, SIG_DFL) == SIG_ERR)
                    ::_exit(127);
            }
            ::dup2(err, STDERR_FILENO);
            if (openFiles != 0) {
                // Only the standard three stay open, as in a shell under `ulimit -n`.
                for (int fd = 3; fd < 1024; ++fd)
                    ::close(fd);
                const rlimit limit{openFiles, openFiles};
                if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
                    ::_exit(127);
            }
            ::unsetenv("LC_ALL");
            ::unsetenv("LC_MESSAGES");
            ::unsetenv("LANGUAGE");
            ::setenv("LANG", lang, 1);
            std::vector<char*> argv{const_cast<char*>(KIOSK_REPORT_BINARY)};
            for (const auto& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(KIOSK_REPORT_BINARY, argv.data());
            ::_exit(127);
        }
        return pid;
    }

    std::unique_ptr<TestDatabase> Database(Engine engine, std::string_view sql) {
        auto db = TestDatabase::Create(engine, sql);
        return db;
    }

    fs::path dir_;
};

inline QJsonArray ParseJson(const std::string& text) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_TRUE(doc.isArray());
    return doc.array();
}

// RFC 4180 reader: quoted fields with doubled quotes, CRLF between records.
inline std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            record.push_back(std::move(field));
            field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            record.push_back(std::move(field));
            field.clear();
            records.push_back(std::move(record));
            record.clear();
            ++i;
        } else {
            field += c;
        }
    }
    EXPECT_TRUE(field.empty() && record.empty()) << "last record not ended by CRLF";
    return records;
}

}  // namespace kiosk::report_test
