#pragma once

// What the sales journal's members share over the open connection: running and preparing its
// statements, the write lock, and the reads and writes of tab2 and the log that several
// members make. The data layer's own.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/sales_journal.h"
#include "demand/day_profile.h"
#include "demand/issues.h"
#include "demand/screen_log.h"
#include "import/issue_rows.h"
#include "odbc/internal/odbc.h"
#include "odbc/internal/parameters.h"

namespace kiosk::data {

struct Counts {
    std::optional<std::int32_t> delivered, sold;
    std::optional<demand::Clock> soldOutAt = std::nullopt;
    bool operator==(const Counts&) const = default;
};

// A stored number as an Id or a count: nothing when NULL or beyond 32 bits.
std::optional<std::int32_t> Narrow(const std::optional<std::int64_t>& value);

// A name of the schema as a statement's text.
std::string Name(std::string_view name);

// The day, or InvalidValue.
std::string CheckedDay(std::string_view day);

struct SalesJournal::Session {
    const odbc::DatabaseConnection& dbc;
    odbc::Engine engine;
    int timeout;

    odbc::Statement Run(const std::string& sql) const { return dbc.Run(sql, timeout); }
    std::unique_ptr<ParameterBatch> Prepare(const std::string& sql,
                                            std::vector<ParameterType> types,
                                            std::size_t capacity = 1) const;

    // Taken first in a writing transaction, so that two clients writing `table` take turns
    // and what one read before writing stays as read until it commits.
    void LockForWriting(std::string_view table) const;

    // tab2 in Id order, prices in their plain form; rows without an Id are left out.
    std::vector<values::JournalPaper> Papers() const;
    // Runs an insert or update whose parameters are, in this order, the paper's name, its
    // three prices and its Id.
    void WritePaper(const std::string& sql, const values::JournalPaper& paper) const;

    // Rows of the import whose day and newspaper the log `table` holds.
    std::vector<import::ImportProblem> AlreadyStored(const std::string& table,
                                             const import::ParsedImport& parsed) const;
    // `withTimes`: the rows' sell-out times go into the log's column for them (there already).
    void Insert(const std::string& table, const std::vector<import::ImportRow>& rows,
                const std::function<void(std::size_t)>& progress = {},
                bool withTimes = false) const;
    // A sell-out's time as the log's column takes it on this engine.
    std::string StoredClock(demand::Clock clock) const;
    // The counts the log holds for the day, by Id; with `withTimes`, the sell-outs' times too.
    std::map<std::int32_t, Counts> StoredDay(const std::string& table, const std::string& day,
                                             bool withTimes = false) const;
    // The log's rows from `from` to `to` (day numbers), by Id, each title's in day order.
    import::LogDays LoggedBetween(const std::string& table, std::int64_t from,
                                  std::int64_t to) const;
    // The log's rows of the titles the import's file holds, on the days its check needs
    // (import::SpanBesideLog).
    import::LogDays LoggedBeside(const std::string& table, const import::ParsedImport& parsed) const;
    // The line, in place of what the log holds for its day, among the rows around the day: the
    // fault it brings to an issue of its title (demand/issues.h), nothing when it fits; and the
    // issue it sells from, with the copies left before the day.
    struct IssueCheck {
        std::optional<demand::IssueFault> fault;
        std::optional<demand::OnSale> onSale;
    };
    IssueCheck CheckIssue(const std::string& table, const std::string& day,
                          const values::JournalLine& line,
                          const demand::Calendars& calendars) const;
};

}  // namespace kiosk::data
