#pragma once

// Runs the real kiosk-report binary in a scratch directory and reads its output back.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSvgRenderer>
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

    // boundSeconds: the run is killed (SIGALRM) if it has not ended by then; 0: no bound.
    RunResult Report(const std::vector<std::string>& args, const std::string& input = {},
                     unsigned boundSeconds = 0) {
        const fs::path outFile = dir_ / "stdout", errFile = dir_ / "stderr",
                       inFile = dir_ / "stdin";
        std::ofstream(inFile, std::ios::binary) << input;
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (::chdir(dir_.c_str()) != 0)
                ::_exit(127);
            if (boundSeconds > 0)
                ::alarm(boundSeconds);  // kept across exec
            const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int in = ::open(inFile.c_str(), O_RDONLY);
            ::dup2(in, STDIN_FILENO);
            ::dup2(out, STDOUT_FILENO);
            ::dup2(err, STDERR_FILENO);
            std::vector<char*> argv{const_cast<char*>(KIOSK_REPORT_BINARY)};
            for (const auto& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(KIOSK_REPORT_BINARY, argv.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        RunResult run;
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        run.out = ReadFile(outFile);
        run.err = ReadFile(errFile);
        return run;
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
