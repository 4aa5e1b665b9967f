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
#include "support/program_run.h"
#include "support/test_database.h"
#include "support/worked_example.h"

namespace kiosk::report_test {

namespace fs = std::filesystem;
using kiosk::testing::Bounded;
using kiosk::testing::Engine;
using kiosk::testing::ReadFile;
using kiosk::testing::RunResult;
using kiosk::testing::Sink;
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
        return kiosk::testing::RunProgram(KIOSK_REPORT_BINARY, args, dir_, input, sink, lang);
    }

    // Starts the report in the scratch directory and returns its process id.
    pid_t Start(const std::vector<std::string>& args, const fs::path& outFile,
                const fs::path& errFile, const fs::path& inFile) {
        return kiosk::testing::StartProgram(KIOSK_REPORT_BINARY, args, dir_,
                                            {inFile, outFile, errFile}, {}, "C.UTF-8");
    }

    std::unique_ptr<TestDatabase> Database(Engine engine, std::string_view sql) {
        auto db = TestDatabase::Create(engine, sql);
        return db;
    }

    // A new database of `sql` on `engine` that Put.txt names, kept as db_ for the test; false
    // when the engine's server is not there (under CI=true the database's maker throws instead).
    bool PutDatabase(Engine engine, std::string_view sql) {
        db_ = TestDatabase::Create(engine, sql);
        if (db_)
            WritePut(db_->ConnectionString());
        return db_ != nullptr;
    }

    fs::path dir_;
    std::unique_ptr<TestDatabase> db_;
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
