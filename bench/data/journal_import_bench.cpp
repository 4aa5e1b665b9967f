// Importing a spreadsheet's CSV of five years of 50 newspapers (91,300 rows; ';', dd.mm.yyyy,
// names) into the sales log through the journal's import (SQLite ODBC driver), against the
// sqlite3 tool's .import of the same file into a bare table, in one run. Each repetition
// starts from the same database with tab2 and an empty log.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "odbc/connection.h"
#include "data/sales_journal.h"
#include "ratios.h"
#include "sqlite_file.h"

namespace {

constexpr int kPapers = 50;
constexpr int kDays = 1826;  // five years
const std::string kFolder = KIOSK_BENCH_DIR;
const std::string kTemplate = kFolder + "/journal_template.db";
const std::string kDatabase = kFolder + "/journal_work.db";
const std::string kCsv = kFolder + "/journal_5y.csv";

// tab2, the log as the journal makes it, and the bare table the tool imports into.
void MakeTemplate() {
    {
        kiosk::bench::NewSqliteFile file(
            kTemplate,
            kiosk::bench::SqliteTable(kiosk::schema::kPapers) +
                "create table csv_log (day text, newspaper text, delivered text, sold text);");
        for (int id = 1; id <= kPapers; ++id)
            file.Exec("insert into tab2 values (" + std::to_string(id) + ", 'Газета " +
                      std::to_string(id) + "', 12.0, 8.5, 3.0);");
    }
    kiosk::Connection connection("bench");
    connection.SetConnectionString("Driver=SQLite3;Database=" + kTemplate);
    kiosk::data::SalesJournal(connection).CreateLog();
}

void MakeCsv() {
    std::ofstream out(kCsv, std::ios::binary);
    out << "\xEF\xBB\xBF"
           "Дата;Газета;Поставлено;Продано\r\n";
    int day = 1, month = 1, year = 2021;
    constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int d = 0; d < kDays; ++d) {
        char date[48];  // room for any int, as the compiler counts
        std::snprintf(date, sizeof date, "%02d.%02d.%04d", day, month, year);
        for (int id = 1; id <= kPapers; ++id) {
            const int delivered = 20 + id;
            const int sold = std::min(delivered, (d * 7 + id * 13) % (delivered + 10));
            out << date << ";Газета " << id << ';' << delivered << ';' << sold << "\r\n";
        }
        const bool leap = year % 4 == 0;
        if (++day > kMonthDays[month - 1] + (month == 2 && leap ? 1 : 0)) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
}

void FreshDatabase(benchmark::State& state) {
    state.PauseTiming();
    std::filesystem::copy_file(kTemplate, kDatabase,
                               std::filesystem::copy_options::overwrite_existing);
    state.ResumeTiming();
}

// Reading the file, tab2, checking the log and writing every row in one transaction.
void JournalImport(benchmark::State& state) {
    for (auto _ : state) {
        FreshDatabase(state);
        kiosk::Connection connection("bench");
        connection.SetConnectionString("Driver=SQLite3;Database=" + kDatabase);
        kiosk::data::SalesJournal journal(connection);
        // Read whole at once, as the window reads the file.
        std::ifstream file(kCsv, std::ios::binary);
        std::string bytes(std::filesystem::file_size(kCsv), '\0');
        file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        const kiosk::import::ParsedImport parsed =
            kiosk::import::ParseSalesCsv(bytes, journal.Papers());
        if (!parsed.problems.empty() || !journal.CheckExisting(parsed, false).empty() ||
            journal.Import(parsed, false) != static_cast<std::size_t>(kDays * kPapers))
            state.SkipWithError("import failed");
    }
}

void Sqlite3Import(benchmark::State& state) {
    const std::string command = std::string(KIOSK_SQLITE3_TOOL) + " -cmd '.mode csv' -cmd " +
                                "'.separator ;' '" + kDatabase + "' '.import --skip 1 " + kCsv +
                                " csv_log'";
    for (auto _ : state) {
        FreshDatabase(state);
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("sqlite3 failed");
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::printf("Making %d rows in %s ...\n", kDays * kPapers, kCsv.c_str());
    MakeTemplate();
    MakeCsv();
    for (auto* b : {benchmark::RegisterBenchmark("JournalImport", JournalImport),
                    benchmark::RegisterBenchmark("Sqlite3Import", Sqlite3Import)})
        b->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);
    using kiosk::bench::RatioReporter;
    const int status = kiosk::bench::RunWithRatios(
        argc, argv, kiosk::bench::Order::Interleaved, [](const RatioReporter& reporter) {
            reporter.PrintTable("Sqlite3Import", {"JournalImport", "Sqlite3Import"});
        });
    for (const std::string& path : {kTemplate, kDatabase, kCsv})
        std::filesystem::remove(path);
    return status;
}
