#pragma once

// What the data guide's tests share: the guide's blocks, kiosk-report run on a connection
// string, and a small sales log with the decisions worked by hand.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/schema.h"
#include "markdown_blocks.h"
#include "scratch_database.h"
#include "support/program_run.h"

namespace kiosk::guide_test {

namespace fs = std::filesystem;
using kiosk::testing::Engine;
using kiosk::testing::EngineName;
using kiosk::testing::FencedBlocksByAttribute;
using kiosk::testing::MakeScratch;
using kiosk::testing::OdbcSession;
using kiosk::testing::ReadFile;
using kiosk::testing::RunResult;
using kiosk::testing::Scratch;
using kiosk::testing::ServerConnectionString;
using kiosk::testing::ServerDatabase;
using kiosk::testing::SplitStatements;
using kiosk::testing::ValueOf;
using kiosk::testing::WithKey;

inline const std::string& Guide() {
    static const std::string text = ReadFile(KIOSK_DATA_GUIDE);
    return text;
}

// The guide's block named recipe=NAME (or put=NAME); fails the test when there is none.
inline std::string GuideBlock(const std::string& name, const char* key = "recipe") {
    const auto blocks = FencedBlocksByAttribute(Guide(), key);
    const auto found = blocks.find(name);
    if (found == blocks.end()) {
        ADD_FAILURE() << "the guide has no block " << key << "=" << name;
        return {};
    }
    return found->second;
}

// text with every "from" replaced by "to"
inline std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// --- kiosk-report ----------------------------------------------------------------------------

// Runs kiosk-report in a scratch directory, the connection string on its standard input (none
// when empty: the arguments name the kiosks).
inline RunResult RunReport(const std::string& connection, std::vector<std::string> args) {
    char pattern[] = "/tmp/kiosk-guide-run.XXXXXX";
    if (::mkdtemp(pattern) == nullptr)
        return {};
    const fs::path dir = pattern;
    if (!connection.empty())
        args.insert(args.begin(), {"--connect", "-"});
    RunResult run = kiosk::testing::RunProgram(KIOSK_REPORT_BINARY, args, dir, connection + "\n");
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return run;
}

struct Decision {
    std::string id, newspaper, bestTotal, chosenRow, volume;
    bool operator==(const Decision&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Decision& d) {
    return out << "{id " << d.id << ", " << d.newspaper << ", best " << d.bestTotal << ", row "
               << d.chosenRow << ", volume " << d.volume << "}";
}

// The report's CSV as records of fields (names in the fixtures hold no comma or quote).
inline std::vector<std::vector<std::string>> CsvRecords(const std::string& csv) {
    std::vector<std::vector<std::string>> records;
    std::istringstream lines(csv);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        auto& fields = records.emplace_back();
        std::istringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, ','))
            fields.push_back(cell);
    }
    return records;
}

// The record's field in the header's column `name`, if there is one.
inline std::optional<std::string> FieldNamed(const std::vector<std::string>& header,
                                             const std::vector<std::string>& record,
                                             const std::string& name) {
    for (std::size_t i = 0; i < header.size() && i < record.size(); ++i) {
        if (header[i] == name)
            return record[i];
    }
    return std::nullopt;
}

// One Decision a newspaper of the report's CSV.
inline std::vector<Decision> Decisions(const std::string& csv) {
    const auto records = CsvRecords(csv);
    std::vector<Decision> decisions;
    if (records.empty()) {
        ADD_FAILURE() << "no CSV header";
        return decisions;
    }
    auto column = [&](const std::vector<std::string>& record, const std::string& name) {
        if (std::optional<std::string> field = FieldNamed(records.front(), record, name))
            return *field;
        ADD_FAILURE() << "no CSV column " << name;
        return std::string();
    };
    for (std::size_t r = 1; r < records.size(); ++r) {
        const auto& record = records[r];
        decisions.push_back({column(record, "id"), column(record, "newspaper"),
                             column(record, "best_total"), column(record, "chosen_row"),
                             column(record, "volume")});
    }
    return decisions;
}

// --- The fixtures ----------------------------------------------------------------------------

// Six days of two newspapers, prices 5 / 3 / 1. On 2024-03-04 newspaper 1 has two rows (8 + 6),
// which the views add up to one day of 14. Rows are not in volume order.
//   newspaper 1 by day: 10 12 10 14 12 10    newspaper 2: 12 16 16 14 16 12
inline constexpr const char* kKioskLog = R"sql(
insert into sales (date, newspaper_id, sold) values
    ('2024-03-04', 2, 14), ('2024-03-02', 2, 16), ('2024-03-01', 1, 10),
    ('2024-03-04', 1, 8), ('2024-03-01', 2, 12), ('2024-03-02', 1, 12),
    ('2024-03-03', 2, 16), ('2024-03-03', 1, 10), ('2024-03-04', 1, 6),
    ('2024-03-05', 1, 12), ('2024-03-05', 2, 16), ('2024-03-06', 2, 12),
    ('2024-03-06', 1, 10);
)sql";

inline constexpr const char* kSalesTable =
    "create table sales (date date not null, newspaper_id integer not null, "
    "sold integer not null)";

inline constexpr const char* kNewspapers =
    "(1, 'Правда', 5.0, 3.0, 1.0), (2, 'Спид-инфо', 5.0, 3.0, 1.0)";

using Table = std::vector<std::vector<std::string>>;

// Payoff of buying a when b are asked for: b < a gives 5b + (a - b) - 3a = 4b - 2a, else 3a.
//   a\b  10  12  14  16
//   10   30  30  30  30
//   12   16  36  36  36
//   14   12  20  42  42
//   16    8  16  24  48
// Newspaper 1, days 3 2 1 0: totals 180 156 118 80. Newspaper 2, days 0 2 1 3: 180 216 208 200.
inline const Table kKioskDemand = {
    {"1", "10", "3", "0"}, {"2", "12", "2", "2"}, {"3", "14", "1", "1"}, {"4", "16", "0", "3"}};
inline const std::vector<Decision> kKioskDecisions = {{"1", "Правда", "180", "1", "10"},
                                                      {"2", "Спид-инфо", "216", "2", "12"}};

// In steps of 5: newspaper 1 sold 10 on five days and 15 on one (14 rounds up), newspaper 2 10
// on two days and 15 on four. Payoffs: a = 10 gives 30, 30; a = 15 gives 10 (b = 10) and 45.
// Newspaper 1: totals 180 and 10 * 5 + 45 = 95. Newspaper 2: 180 and 10 * 2 + 45 * 4 = 200.
inline const Table kKioskDemandInSteps = {{"1", "10", "5", "2"}, {"2", "15", "1", "4"}};
inline const std::vector<Decision> kKioskDecisionsInSteps = {{"1", "Правда", "180", "1", "10"},
                                                             {"2", "Спид-инфо", "200", "2", "15"}};

// The same days as a log of deliveries and sales, 16 copies delivered every day (newspaper 2
// sells out on three of them), for the log's recipes.
inline constexpr const char* kDailyLog = R"sql(
    ('2024-03-01', 1, 16, 10), ('2024-03-02', 1, 16, 12), ('2024-03-03', 1, 16, 10),
    ('2024-03-04', 1, 16, 14), ('2024-03-05', 1, 16, 12), ('2024-03-06', 1, 16, 10),
    ('2024-03-01', 2, 16, 12), ('2024-03-02', 2, 16, 16), ('2024-03-03', 2, 16, 16),
    ('2024-03-04', 2, 16, 14), ('2024-03-05', 2, 16, 16), ('2024-03-06', 2, 16, 12)
)sql";

inline constexpr const char* kDailyReturns = R"sql(
    ('2024-03-01', 1, 16, 6), ('2024-03-02', 1, 16, 4), ('2024-03-03', 1, 16, 6),
    ('2024-03-04', 1, 16, 2), ('2024-03-05', 1, 16, 4), ('2024-03-06', 1, 16, 6),
    ('2024-03-01', 2, 16, 4), ('2024-03-02', 2, 16, 0), ('2024-03-03', 2, 16, 0),
    ('2024-03-04', 2, 16, 2), ('2024-03-05', 2, 16, 0), ('2024-03-06', 2, 16, 4)
)sql";

struct LogOrder {
    std::string id, order, profit, naiveOrder;
    bool operator==(const LogOrder&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const LogOrder& o) {
    return out << "{id " << o.id << ", order " << o.order << ", profit " << o.profit << ", naive "
               << o.naiveOrder << "}";
}

// Prices 5 / 3 / 1: a copy pays while P(demand >= it) > 1/2. Newspaper 1: 1/2 above 10, so 10
// (a tie with 11 and 12), 5 x 10 - 30. Newspaper 2: h(12) = 2/6, h(14) = 1/4 (the sell-outs at 16
// at risk), so P(demand >= v) is 2/3 at 13 and 14 and 1/2 above: 14, E[min(14, D)] = 12 + 4/3,
// 5E + (14 - E) - 42 = 25.33. Sales as demand agree here.
inline const std::vector<LogOrder> kLogOrders = {{"1", "10", "20.00", "10"},
                                                 {"2", "14", "25.33", "14"}};

// The orders in kiosk-report --sales --format csv.
inline std::vector<LogOrder> LogOrders(const std::string& csv) {
    const auto records = CsvRecords(csv);
    std::vector<LogOrder> orders;
    for (std::size_t r = 1; r < records.size(); ++r) {
        auto column = [&](const std::string& name) {
            return FieldNamed(records.front(), records[r], name).value_or("(none)");
        };
        orders.push_back(
            {column("id"), column("order"), column("profit_per_day"), column("naive_order")});
    }
    return orders;
}

// Skips a test whose engine is missing (under CI=true, MakeScratch has thrown instead).
#define KIOSK_NEED(scratch, engine)                                        \
    do {                                                                   \
        if (!(scratch))                                                    \
            GTEST_SKIP() << EngineName(engine) << " server not available"; \
    } while (false)

}  // namespace kiosk::guide_test
