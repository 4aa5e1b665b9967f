#include "data/sales_log.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "data/main_window_data.h"
#include "data/sales_journal.h"
#include "data/schema.h"
#include "data/table_exists.h"
#include "demand/day_profile.h"
#include "demand/sales_day.h"
#include "odbc/connection.h"
#include "odbc/dataset.h"
#include "odbc/errors.h"
#include "odbc/internal/odbc.h"
#include "odbc/internal/read_snapshot.h"
#include "odbc/internal/row_arrays.h"

namespace kiosk {

namespace {

// The name goes into the statement's text unquoted, so quotes, spaces and semicolons must fail
// here. Explicit ranges, unlike isalnum, give the same answer under every locale.
bool IsPlainName(std::string_view name) {
    constexpr std::size_t kLongest = 64;
    if (name.empty() || name.size() > kLongest || (name[0] >= '0' && name[0] <= '9'))
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    });
}

// "YYYY-MM-DD" and room to see that a longer text is not one.
constexpr SQLLEN kDayBufferBytes = 32;

// A count as text: room for any number an engine writes for one.
constexpr SQLLEN kCountBufferBytes = 32;

// "HH:MM", or "HH:MM:SS" as a time column gives it (the seconds are not noted).
constexpr SQLLEN kClockBufferBytes = 16;

// A count as the engine writes it: a whole number within a double's exact range is the count.
// Anything else is no whole count and sets `whole` false: a fraction (cut off; a view that
// computes the counts can give one), a number beyond that range or a text that is no number
// (both 0). Read from text rather than by the driver into a double, which goes through the
// locale at every cell and takes "7x" for 7.
std::int64_t CountOf(std::string_view text, bool& whole) {
    // A padded column's spaces are no part of its number.
    constexpr std::string_view kSpaces = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(kSpaces);
    text = first == std::string_view::npos
               ? std::string_view()
               : text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
    // from_chars takes a minus sign but no plus sign.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    const char* const end = text.data() + text.size();
    // Beyond 2^53 a double is no exact count; no log holds one.
    constexpr std::int64_t kLargest = std::int64_t{1} << 53;
    std::int64_t count = 0;
    if (const auto [last, error] = std::from_chars(text.data(), end, count);
        error == std::errc() && last == end && count >= -kLargest && count <= kLargest)
        return count;
    double value = 0;
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || last != end ||
        !(std::abs(value) <= static_cast<double>(kLargest))) {
        whole = false;
        return 0;
    }
    const double cut = std::trunc(value);
    whole = whole && cut == value;
    return static_cast<std::int64_t>(cut);
}

// The log's columns bound to row arrays, one array per fetch, and the sell-out's time (column
// 5) where the log has that column. The counts are read as text (CountOf): a view that computes
// them can give a fraction, which an integer read would cut off without a word.
class LogReader {
  public:
    LogReader(const odbc::Statement& stmt, bool withTimes) : arrays_(stmt), withTimes_(withTimes) {
        const SQLHANDLE h = stmt.get();
        const std::size_t size = arrays_.Size();
        days_.resize(size * kDayBufferBytes);
        dayLengths_.resize(size);
        ids_.values.resize(size);
        ids_.lengths.resize(size);
        for (auto& column : counts_) {
            column.values.resize(size * kCountBufferBytes);
            column.lengths.resize(size);
        }
        stmt.Check(SQLBindCol(h, 1, SQL_C_CHAR, days_.data(), kDayBufferBytes, dayLengths_.data()));
        stmt.Check(SQLBindCol(h, 2, SQL_C_SBIGINT, ids_.values.data(), sizeof(std::int64_t),
                              ids_.lengths.data()));
        for (SQLUSMALLINT i = 0; i < counts_.size(); ++i)
            stmt.Check(SQLBindCol(h, i + 3, SQL_C_CHAR, counts_[i].values.data(),
                                  kCountBufferBytes, counts_[i].lengths.data()));
        if (withTimes_) {
            clocks_.resize(size * kClockBufferBytes);
            clockLengths_.resize(size);
            stmt.Check(SQLBindCol(h, 5, SQL_C_CHAR, clocks_.data(), kClockBufferBytes,
                                  clockLengths_.data()));
        }
    }

    // Hands each row of the next array to `visit(day, id, delivered, sold, whole, soldOutAt)`,
    // `whole` false when a count was no whole number (CountOf). A time that is not one reads as
    // not noted: the day counts as it always did.
    template <class Visit>
    bool Next(Visit&& visit) {
        const std::size_t got = arrays_.Next();
        if (got == 0)
            return false;
        for (std::size_t r = 0; r < got; ++r) {
            std::optional<std::string_view> day;
            if (dayLengths_[r] != SQL_NULL_DATA) {
                const char* text = days_.data() + r * kDayBufferBytes;
                day.emplace(text, ::strnlen(text, kDayBufferBytes));
            }
            std::optional<std::int64_t> id;
            if (ids_.lengths[r] != SQL_NULL_DATA)
                id = ids_.values[r];
            bool whole = true;
            const std::optional<std::int64_t> delivered = Count(0, r, whole);
            const std::optional<std::int64_t> sold = Count(1, r, whole);
            visit(day, id, delivered, sold, whole, Clock(r));
        }
        return true;
    }

  private:
    std::optional<demand::Clock> Clock(std::size_t r) const {
        if (!withTimes_ || clockLengths_[r] == SQL_NULL_DATA)
            return std::nullopt;
        const char* text = clocks_.data() + r * kClockBufferBytes;
        return demand::ParseStoredClock(std::string_view(text, ::strnlen(text, kClockBufferBytes)));
    }

    std::optional<std::int64_t> Count(std::size_t column, std::size_t r, bool& whole) const {
        const SQLLEN length = counts_[column].lengths[r];
        if (length == SQL_NULL_DATA)
            return std::nullopt;
        // A text cut off by the buffer is no count.
        if (length == SQL_NO_TOTAL || length >= kCountBufferBytes || length < 0) {
            whole = false;
            return 0;
        }
        const char* text = counts_[column].values.data() + r * kCountBufferBytes;
        return CountOf(std::string_view(text, static_cast<std::size_t>(length)), whole);
    }

    template <class T>
    struct Column {
        std::vector<T> values;
        std::vector<SQLLEN> lengths;
    };
    RowArrays arrays_;
    std::vector<char> days_;
    std::vector<SQLLEN> dayLengths_;
    Column<std::int64_t> ids_;
    std::array<Column<char>, 2> counts_;  // Postavleno, Prodano, as text
    bool withTimes_;
    std::vector<char> clocks_;
    std::vector<SQLLEN> clockLengths_;
};

template <class Visit>
void ReadLog(const Connection& connection, const std::string& table, Visit&& visit) {
    // The name is plain (checked by the caller): unquoted, it resolves as any other does.
    using namespace schema::sales;
    const int seconds = connection.GetTimeOuts().commandSeconds;
    const bool withTimes = ColumnExists(connection.OdbcConnection(), table, kSoldOutAt, seconds);
    const odbc::Statement stmt = connection.OdbcConnection().Run(
        "select " + schema::ColumnList(schema::kSalesLog) +
            (withTimes ? ", " + std::string(kSoldOutAt) : std::string()) + " from " + table,
        seconds);
    LogReader reader(stmt, withTimes);
    while (reader.Next(visit)) {
    }
}

// Opens R2 and reads the log in one read-only snapshot, then what `more` reads in it too.
template <class Visit>
void OpenLog(Connection& connection, DataSet& papers, const std::string& table, Visit&& visit,
             const std::function<void()>& more = {}) {
    if (!IsPlainTableName(table))
        throw std::invalid_argument("not a plain table name: " + table);
    if (!connection.Connected())
        connection.SetConnected(true);
    ReadSnapshot snapshot(connection.OdbcConnection());
    papers.SetActive(true);
    try {
        ReadLog(connection, table, visit);
    } catch (const DatabaseError& e) {
        throw DataSetError(table, e);
    } catch (const std::exception& e) {
        throw DataSetError(table, e.what());
    }
    if (more)
        more();
    snapshot.End();
}

}  // namespace

bool IsPlainTableName(std::string_view name) {
    // The first dot splits the name, and each part may have up to 64 characters. In "a.b.c" the
    // second part is "b.c", whose dot is refused; ".x" and "x." fail on their empty part.
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos)
        return IsPlainName(name);
    return IsPlainName(name.substr(0, dot)) && IsPlainName(name.substr(dot + 1));
}

std::vector<demand::LogRow> OpenSalesLog(Connection& connection, DataSet& papers,
                                         const std::string& table) {
    std::vector<demand::LogRow> rows;
    OpenLog(connection, papers, table,
            [&](std::optional<std::string_view> day, auto id, auto delivered, auto sold, bool,
                auto soldOutAt) {
                rows.push_back({day ? std::optional<std::string>(*day) : std::nullopt, id,
                                delivered, sold, soldOutAt});
            });
    return rows;
}

std::vector<demand::LogRow> OpenSalesLog(MainWindowData& data, const std::string& table) {
    return OpenSalesLog(data.ADOConnection1, data.R2, table);
}

demand::LogScreen ScreenSalesLog(MainWindowData& data, const std::string& table) {
    demand::LogScreen screen;
    OpenLog(data.ADOConnection1, data.R2, table,
            [&](std::optional<std::string_view> day, auto id, auto delivered, auto sold, bool whole,
                auto soldOutAt) { screen.Add(day, id, delivered, sold, soldOutAt, whole); });
    return screen;
}

KioskSales ReadKioskSales(Connection& connection, DataSet& papers, const std::string& table) {
    KioskSales sales;
    OpenLog(
        connection, papers, table,
        [&](std::optional<std::string_view> day, auto id, auto delivered, auto sold, bool whole,
            auto soldOutAt) { sales.log.Add(day, id, delivered, sold, soldOutAt, whole); },
        [&] {
            kiosk::data::SalesJournal owner(connection, table);
            sales.schedules = owner.Schedules();
            sales.calendars = owner.Calendars(demand::Today());
            sales.kioskName = owner.KioskName();
            sales.kioskCode = owner.KioskCode();
            sales.hours = owner.KioskHours();
        });
    return sales;
}

KioskSales ReadKioskSales(MainWindowData& data, const std::string& table) {
    return ReadKioskSales(data.ADOConnection1, data.R2, table);
}

}  // namespace kiosk
