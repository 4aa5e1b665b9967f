// The publication calendar the owner keeps beside the log: schedules beyond weekdays, the days
// an issue is on sale, a distributor's issue dates and the kiosk's days off.

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "data/journal_session.h"
#include "data/sales_journal.h"
#include "data/schema.h"
#include "demand/issues.h"
#include "demand/sales_day.h"
#include "import/issue_rows.h"
#include "text/ascii.h"
#include "values/journal_values.h"
#include "values/schedule_text.h"
#include "odbc/internal/cells.h"
#include "odbc/internal/odbc.h"
#include "odbc/internal/row_arrays.h"
#include "odbc/internal/write_transaction.h"

namespace kiosk::data {

namespace {

// A day as a cell gives it: an ISO date, or the date of a timestamp.
std::optional<std::int64_t> DayOf(std::string_view text) {
    // An ISO day takes exactly ten characters, so anything shorter cannot be one. The cut lets a
    // timestamp through as its date: "2024-03-05 00:00:00" is read as "2024-03-05".
    if (text.size() < 10)
        return std::nullopt;
    return demand::DayNumber(text.substr(0, 10));
}

// A NULL cell and a text that is no day both come back empty, so the callers skip either with one
// test.
std::optional<std::int64_t> DayCell(const odbc::Statement& stmt, SQLUSMALLINT column) {
    const std::optional<std::string> text = odbc::ShortTextCell(stmt, column);
    if (!text)
        return std::nullopt;
    return DayOf(*text);
}

// Each row's Id and day (columns 1 and 2) handed to `visit(id, day)`, read as the cells would
// be but an array of rows at a time: months of a log's deliveries are too many rows to read
// cell by cell.
template <class Visit>
void EachIdAndDay(const odbc::Statement& stmt, Visit&& visit) {
    // Made before the buffers, because its row count decides how large they must be.
    RowArrays arrays(stmt);
    const std::size_t size = arrays.Size();
    constexpr SQLLEN kDayBytes = 64;  // as a short text cell is read
    std::vector<std::int64_t> ids(size);
    std::vector<SQLLEN> idLengths(size), dayLengths(size);
    // One flat block with 64 bytes for each row: the text of row 3 starts at byte 192.
    std::vector<char> days(size * static_cast<std::size_t>(kDayBytes));
    stmt.Check(SQLBindCol(stmt.get(), 1, SQL_C_SBIGINT, ids.data(), sizeof(std::int64_t),
                          idLengths.data()));
    stmt.Check(SQLBindCol(stmt.get(), 2, SQL_C_CHAR, days.data(), kDayBytes, dayLengths.data()));
    // The last array may be only partly filled, and its slots past `got` are not rows of this
    // fetch, so the inner loop stops at `got` and not at `size`.
    for (std::size_t got = arrays.Next(); got > 0; got = arrays.Next())
        for (std::size_t r = 0; r < got; ++r) {
            // Only the length slot tells a NULL: the driver leaves the value slot of such a row
            // unset, so the number there means nothing.
            const std::optional<std::int64_t> id =
                idLengths[r] == SQL_NULL_DATA ? std::nullopt : std::optional(ids[r]);
            std::optional<std::int64_t> day;
            if (dayLengths[r] != SQL_NULL_DATA) {
                const char* text = days.data() + r * static_cast<std::size_t>(kDayBytes);
                // The length is counted in the buffer itself and stops at 64, since the driver's
                // length slot may give the full length of a text that was cut to fit.
                day = DayOf(std::string_view(text, ::strnlen(text, kDayBytes)));
            }
            visit(Narrow(id), day);
        }
    // The statement points into these buffers and the arrays' counters: it is left pointing
    // at none of them.
    stmt.Check(SQLFreeStmt(stmt.get(), SQL_UNBIND));
    stmt.Check(SQLSetStmtAttr(stmt.get(), SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0));
    stmt.Check(SQLSetStmtAttr(stmt.get(), SQL_ATTR_ROW_STATUS_PTR, nullptr, 0));
    // Back to one row for each fetch, so that a later cell-by-cell read of the statement does not
    // step over rows.
    stmt.Check(
        SQLSetStmtAttr(stmt.get(), SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(1), 0));
}

}  // namespace

// Builds the calendar in layers: first the weekdays from Schedules(), then the owner's tables over
// them. A schedule the owner wrote replaces the log's one for that title, and each of the three
// tables may be absent, which counts as having no entries.
demand::Calendars SalesJournal::Calendars(std::optional<std::int64_t> today) {
    demand::Calendars calendars;
    calendars.today = today;
    for (const auto& [id, days] : Schedules())
        calendars.titles[id].schedule = demand::Schedule::Weekdays(days);
    // All three tables are looked up before the session starts, so a database with none of them
    // returns here with the weekday schedules alone.
    const bool schedules = TableExists(Name(schema::kSchedules.name));
    const bool dates = TableExists(Name(schema::kIssueDates.name));
    const bool off = TableExists(Name(schema::kDaysOff.name));
    if (!schedules && !dates && !off)
        return calendars;
    // Inside the caller's snapshot, when it reads the log beside it.
    const Session session = Start();
    if (schedules) {
        const odbc::Statement stmt =
            session.Run("select " + schema::ColumnList(schema::kSchedules) + " from " +
                        Name(schema::kSchedules.name));
        while (odbc::NextRow(stmt)) {
            const std::optional<std::int32_t> id = Narrow(odbc::IntegerCell(stmt, 1));
            const std::string text = odbc::TextCell(stmt, 2).value_or("");
            // No schedule text: the log shows the schedule, the days on sale are the owner's.
            const bool fromLog = ascii::TrimSpace(text).empty();
            const std::optional<demand::Schedule> schedule =
                fromLog ? std::nullopt : values::ParseSchedule(text);
            const std::optional<std::int32_t> onSale = Narrow(odbc::IntegerCell(stmt, 3));
            // Blank text keeps the row for its days on sale; text that ParseSchedule cannot read
            // drops the whole row, days on sale included, and the title keeps what the log gave
            // it.
            if (!id || (!schedule && !fromLog))
                continue;
            // Creates the title's entry when Schedules() had none, so a title may end up with days
            // on sale but no schedule.
            demand::TitleCalendar& calendar = calendars.titles[*id];
            if (schedule)
                calendar.schedule = *schedule;
            // NULL, zero and negative counts leave the calendar's own default in place.
            if (onSale && *onSale >= 1)
                calendar.onSaleDays = *onSale;
        }
    }
    if (dates) {
        const odbc::Statement stmt =
            session.Run("select " + schema::ColumnList(schema::kIssueDates) + " from " +
                        Name(schema::kIssueDates.name));
        while (odbc::NextRow(stmt)) {
            const std::optional<std::int32_t> id = Narrow(odbc::IntegerCell(stmt, 1));
            const std::optional<std::int64_t> day = DayCell(stmt, 2);
            // The day is recorded even when its number is NULL: the date alone says that an issue
            // comes out.
            if (id && day)
                calendars.titles[*id].dates[*day] = odbc::TextCell(stmt, 3);
        }
    }
    if (off) {
        const odbc::Statement stmt = session.Run("select " + Name(schema::days_off::kDay) +
                                                 " from " + Name(schema::kDaysOff.name));
        while (odbc::NextRow(stmt))
            if (const std::optional<std::int64_t> day = DayCell(stmt, 1))
                calendars.daysOff.insert(*day);
    }
    return calendars;
}

// Starts from Calendars() and fills in only what is missing there: a title still without a
// schedule gets one inferred from its recent deliveries. Schedules already known are never
// replaced.
demand::Calendars SalesJournal::ImportCalendars(std::optional<std::int64_t> today) {
    demand::Calendars calendars = Calendars(today);
    if (!LogExists())
        return calendars;
    // Enough days back for a monthly's deliveries to show its spacing.
    constexpr std::int64_t kDaysBack = demand::kSpacingDeliveries * 31;
    using namespace schema::sales;
    const Session session = Start();
    std::optional<std::int64_t> last;
    {
        // Over no rows max() still returns one row, holding NULL; DayCell turns that into an empty
        // `last`, and the calendars go back as they are.
        const odbc::Statement stmt = session.Run("select max(" + Name(kDay) + ") from " + table_ +
                                                 " where " + Name(kDelivered) + " > 0");
        if (odbc::NextRow(stmt))
            last = DayCell(stmt, 1);
    }
    if (!last)
        return calendars;
    // A delivery entered for a future day must not drag the window forward. With the last delivery
    // on day 20100 and today being 20000, the window ends at 20000 and still covers the recent
    // deliveries.
    if (today)
        last = std::min(*last, *today);
    // Id and day must stay the first and second columns, because EachIdAndDay binds them by
    // position.
    auto select = session.Prepare("select " + Name(kId) + ", " + Name(kDay) + " from " + table_ +
                                      " where " + Name(kDelivered) + " > 0 and " + Name(kDay) +
                                      " between ? and ?",
                                  {ParameterType::Day, ParameterType::Day});
    select->SetText(0, 0, demand::DayText(*last - kDaysBack));
    select->SetText(0, 1, demand::DayText(*last));
    select->Execute(1);
    std::map<std::int32_t, std::vector<std::int64_t>> deliveries;
    EachIdAndDay(select->Statement(), [&](std::optional<std::int32_t> id,
                                          std::optional<std::int64_t> day) {
        if (id && day && (!today || *day <= *today))
            deliveries[*id].push_back(*day);
    });
    for (auto& [id, days] : deliveries) {
        demand::TitleCalendar& calendar = calendars.titles[id];
        if (calendar.schedule)
            continue;
        // The query has no "order by", so the days may arrive in any order; they are put in
        // ascending order before the spacing is read from them.
        std::sort(days.begin(), days.end());
        calendar.schedule = demand::InferSchedule(days);
    }
    return calendars;
}

// Judges a line before it is saved: reads the title's rows around the day, works out their faults,
// puts the line among them in memory and works out the faults again. The result holds the first
// fault that counts against the line, if there is one, and the issue on sale that day. Nothing is
// written here.
SalesJournal::Session::IssueCheck SalesJournal::Session::CheckIssue(
    const std::string& table, const std::string& day, const values::JournalLine& line,
    const demand::Calendars& calendars) const {
    using namespace schema::sales;
    // Dereferenced without a test, so the caller must pass a day that has already been checked.
    const std::int64_t number = *demand::DayNumber(day);
    auto select = Prepare("select " + Name(kDay) + ", " + Name(kDelivered) + ", " + Name(kSold) +
                              " from " + table + " where " + Name(kId) + " = ? and " +
                              Name(kDay) + " between ? and ?",
                          {ParameterType::Int32, ParameterType::Day, ParameterType::Day});
    select->SetInt(0, 0, line.id);
    // The window reaches the longest gap to both sides, ends included, because a new row can
    // change how its later neighbours are judged as well as its earlier ones.
    select->SetText(0, 1, demand::DayText(number - demand::kLongestIssueGap));
    select->SetText(0, 2, demand::DayText(number + demand::kLongestIssueGap));
    select->Execute(1);
    // Keyed by day, so the rows stay in ascending order with one for each day, and the line can
    // later take the place of the stored row of its own day.
    std::map<std::int64_t, demand::TitleDay> rows;
    while (odbc::NextRow(select->Statement())) {
        const std::optional<std::int64_t> at = DayCell(select->Statement(), 1);
        const std::optional<std::int64_t> delivered = odbc::IntegerCell(select->Statement(), 2);
        const std::optional<std::int64_t> sold = odbc::IntegerCell(select->Statement(), 3);
        // A row lacking its day or either volume is left out of the check altogether.
        if (at && delivered && sold)
            rows[*at] = {*at, *delivered, *sold};
    }
    const auto calendar = calendars.titles.find(line.id);
    // One branch makes a temporary, so the whole expression yields a new object, a copy when the
    // title is found; the reference keeps it alive to the end of the function.
    const demand::TitleCalendar& own =
        calendar == calendars.titles.end() ? demand::TitleCalendar{} : calendar->second;
    // Captures `rows` by reference, so the second call sees the line that is put in after the
    // first.
    const auto faults = [&] {
        std::map<std::int64_t, demand::IssueFault> byDay;
        std::vector<demand::TitleDay> days;
        for (const auto& entry : rows)
            days.push_back(entry.second);
        // Faults come back as positions in `days`, and these shift once the line is inserted: with
        // rows on days 100 and 107, day 107 is position 1, but after adding 103 it is position 2.
        // Keying them by day number keeps the two results comparable. Of several faults on one day
        // the first is kept.
        for (const demand::RowFault& fault :
             demand::IssueFaults(days, own, calendars.daysOff, calendars.today))
            byDay.emplace(days[fault.index].day, fault.fault);
        return byDay;
    };
    // Only a fault the line brings: one the log had already is not this save's.
    const std::map<std::int64_t, demand::IssueFault> before = faults();
    // Replaces the stored row of that day if there is one. A volume left empty counts as 0.
    rows[number] = {number, line.delivered.value_or(0), line.sold.value_or(0)};
    IssueCheck check;
    // Goes through the days in ascending order and stops at the first match. If day 100 was at
    // fault before and saving day 103 also puts 107 at fault, 107 is reported. A fault on the
    // line's own day is reported even if the stored row had one already.
    for (const auto& [at, fault] : faults())
        if (!before.contains(at) || at == number) {
            check.fault = fault;
            break;
        }
    // Built again from `rows`, which now hold the line, so the issue on sale is found as it would
    // be after the save.
    std::vector<demand::TitleDay> days;
    for (const auto& entry : rows)
        days.push_back(entry.second);
    check.onSale = demand::IssueOnSale(days, own, calendars.daysOff, number, calendars.today);
    return check;
}

import::LogDays SalesJournal::Session::LoggedBetween(const std::string& table, std::int64_t from,
                                                     std::int64_t to) const {
    using namespace schema::sales;
    // Reads all titles in the span, both end days included. The nested maps below do the sorting
    // that the query does not ask for.
    auto select = Prepare("select " + Name(kId) + ", " + Name(kDay) + ", " + Name(kDelivered) +
                              ", " + Name(kSold) + " from " + table + " where " + Name(kDay) +
                              " between ? and ?",
                          {ParameterType::Day, ParameterType::Day});
    select->SetText(0, 0, demand::DayText(from));
    select->SetText(0, 1, demand::DayText(to));
    select->Execute(1);
    std::map<std::int32_t, std::map<std::int64_t, demand::TitleDay>> rows;
    while (odbc::NextRow(select->Statement())) {
        const std::optional<std::int32_t> id = Narrow(odbc::IntegerCell(select->Statement(), 1));
        const std::optional<std::int64_t> at = DayCell(select->Statement(), 2);
        const std::optional<std::int64_t> delivered = odbc::IntegerCell(select->Statement(), 3);
        const std::optional<std::int64_t> sold = odbc::IntegerCell(select->Statement(), 4);
        // The title's entry is made only for a complete row, so a title with nothing but
        // incomplete rows is absent from the result and never appears with an empty list.
        if (id && at && delivered && sold)
            rows[*id][*at] = {*at, *delivered, *sold};
    }
    import::LogDays logged;
    for (const auto& [id, byDay] : rows) {
        std::vector<demand::TitleDay>& days = logged[id];
        for (const auto& entry : byDay)
            days.push_back(entry.second);
    }
    return logged;
}

import::LogDays SalesJournal::Session::LoggedBeside(const std::string& table,
                                                    const import::ParsedImport& parsed) const {
    // No span means there is nothing in the log to compare the file with, and the query is spared.
    const std::optional<import::LogSpan> span = import::SpanBesideLog(parsed);
    if (!span)
        return {};
    import::LogDays logged = LoggedBetween(table, span->from, span->to);
    // The query selects by day alone, so titles outside the span's own set are dropped afterwards.
    std::erase_if(logged, [&](const auto& title) { return !span->ids.contains(title.first); });
    return logged;
}

// Gives, for each title with an issue on sale on the date, when that issue came out, its number
// and how long it lasts. A title with nothing on sale that day has no entry.
std::map<std::int32_t, DayIssue> SalesJournal::IssuesOnSale(const std::string& date) {
    const std::int64_t number = demand::DayNumber(CheckedDay(date)).value();
    std::map<std::int32_t, DayIssue> issues;
    if (!LogExists())
        return issues;
    // The import's calendars are used so that a title without a written schedule is still judged
    // by the spacing of its deliveries. They are bounded by today, not by the date asked for.
    const demand::Calendars calendars = ImportCalendars(demand::Today());
    const Session session = Start();
    // The same span of days a save of the day checks its issues over.
    const import::LogDays logged = session.LoggedBetween(
        table_, number - demand::kLongestIssueGap, number + demand::kLongestIssueGap);
    for (const auto& [id, days] : logged) {
        const auto calendar = calendars.titles.find(id);
        const demand::TitleCalendar& own =
            calendar == calendars.titles.end() ? demand::TitleCalendar{} : calendar->second;
        const std::optional<demand::OnSale> onSale =
            demand::IssueOnSale(days, own, calendars.daysOff, number, calendars.today);
        // The number is looked up under the day the issue came out: for an issue of day 100 asked
        // about on day 103, it is the number recorded for day 100.
        if (onSale)
            issues[id] = {demand::DayText(onSale->start), demand::IssueNumber(own, onSale->start),
                          onSale->left, onSale->endsOn};
    }
    return issues;
}

std::vector<std::string> SalesJournal::DaysOff() {
    std::vector<std::string> days;
    for (const std::int64_t day : Calendars().daysOff)
        days.push_back(demand::DayText(day));
    return days;
}

// Replaces the whole list: days missing from `days` are no longer days off, and an empty vector
// clears the table.
void SalesJournal::SaveDaysOff(const std::vector<std::string>& days) {
    // Every day is checked before the table is touched, and the set drops repeats, so a day given
    // twice is inserted once.
    std::set<std::string> checked;
    for (const std::string& day : days)
        checked.insert(CheckedDay(day));
    Ensure(schema::kDaysOff);
    const std::string table = Name(schema::kDaysOff.name);
    const Session session = Start();
    // Declared after the session it borrows the connection from, so on an error it is destroyed
    // first and rolls back while the session still exists. The old list then stays, since the
    // delete is undone with the inserts.
    WriteTransaction transaction(session.dbc);
    session.Run("delete from " + table);
    auto insert = session.Prepare(
        "insert into " + table + " (" + Name(schema::days_off::kDay) + ") values (?)",
        {ParameterType::Day});
    for (const std::string& day : checked) {
        insert->SetText(0, 0, day);
        insert->Execute(1);
    }
    transaction.Commit();
}

// Replaces the rows one by one with a delete and an insert. It neither locks nor commits: the
// caller must hold the transaction, or a failure could leave a date deleted and not written again.
void SalesJournal::WriteIssueDates(const Session& session,
                                   const std::vector<import::IssueDateRow>& rows) const {
    using namespace schema::issues;
    const std::string table = Name(schema::kIssueDates.name);
    auto remove = session.Prepare("delete from " + table + " where " + Name(kId) + " = ? and " +
                                      Name(kDay) + " = ?",
                                  {ParameterType::Int32, ParameterType::Day});
    // A date without a number leaves the number NULL.
    const std::string into = "insert into " + table + " (" + Name(kId) + ", " + Name(kDay);
    auto numbered = session.Prepare(into + ", " + Name(kNumber) + ") values (?, ?, ?)",
                                    {ParameterType::Int32, ParameterType::Day, ParameterType::Text});
    auto plain = session.Prepare(into + ") values (?, ?)", {ParameterType::Int32, ParameterType::Day});
    for (const import::IssueDateRow& row : rows) {
        // Deleting first makes the row given here win over a stored one, and also over an earlier
        // row for the same title and day in `rows`. Parameters are counted from 0, unlike the
        // cells read elsewhere, which are counted from 1.
        remove->SetInt(0, 0, row.id);
        remove->SetText(0, 1, row.date);
        remove->Execute(1);
        // A row without a number also clears a number stored before, since the old row is gone and
        // the plain insert does not name that column.
        ParameterBatch& insert = row.number ? *numbered : *plain;
        insert.SetInt(0, 0, row.id);
        insert.SetText(0, 1, row.date);
        if (row.number)
            insert.SetText(0, 2, *row.number);
        insert.Execute(1);
    }
}

void SalesJournal::RefuseRemovedTitles(const Session& session,
                                       const std::vector<import::IssueDateRow>& rows) const {
    // Under the lock: a title removed meanwhile gets no dates, which a title given its Id later
    // would take for its own.
    std::set<std::int32_t> ids;
    // Read through the caller's session, after the lock is taken, so the titles compared are the
    // current ones.
    for (const values::JournalPaper& paper : session.Papers())
        ids.insert(paper.id);
    // One unknown title refuses the whole set: the exception leaves the caller's transaction
    // uncommitted, and its destructor rolls it back.
    for (const import::IssueDateRow& row : rows)
        if (!ids.contains(row.id))
            throw InvalidValue(Refusal{.reason = Refusal::Reason::NoNewspaper, .id = row.id});
}

std::size_t SalesJournal::ImportIssueDates(const import::ParsedIssueDates& parsed) {
    // A file with even one problem is refused whole, before the table is created or locked.
    if (!parsed.problems.empty())
        throw InvalidValue(Refusal{.reason = Refusal::Reason::FileHasProblems});
    Ensure(schema::kIssueDates);
    const Session session = Start();
    WriteTransaction transaction(session.dbc);
    // The order matters: lock, then check the titles, then write. Checking before the lock would
    // let a title disappear between the check and the insert.
    session.LockForWriting(Name(schema::kIssueDates.name));
    RefuseRemovedTitles(session, parsed.rows);
    WriteIssueDates(session, parsed.rows);
    transaction.Commit();
    // Counts the rows of the file, so two rows for the same title and day count as 2 although one
    // is stored.
    return parsed.rows.size();
}

void SalesJournal::SaveIssueDate(std::int32_t id, const std::string& date,
                                 std::string_view number) {
    // Date and number are both checked before Ensure, so a refused value does not create the
    // table.
    const std::string day = CheckedDay(date);
    const values::IssueNumberCheck checked = values::CheckIssueNumber(number);
    if (checked.problem != values::ValueProblem::None)
        throw InvalidValue(ProblemWith(Refusal::Subject::IssueNumber, checked.problem));
    Ensure(schema::kIssueDates);
    const Session session = Start();
    WriteTransaction transaction(session.dbc);
    session.LockForWriting(Name(schema::kIssueDates.name));
    // A single date goes through the same steps as an imported file, as a list of one row.
    const std::vector<import::IssueDateRow> rows{{0, day, id, {}, checked.value}};
    RefuseRemovedTitles(session, rows);
    WriteIssueDates(session, rows);
    transaction.Commit();
}

void SalesJournal::RemoveIssueDate(std::int32_t id, const std::string& date) {
    const std::string day = CheckedDay(date);
    const std::string table = Name(schema::kIssueDates.name);
    // Without the table there is no date to remove, and it is not created just for that.
    if (!TableExists(table))
        return;
    using namespace schema::issues;
    const Session session = Start();
    // RefuseRemovedTitles is not called here, so the dates of a title no longer on the list can
    // still be removed.
    WriteTransaction transaction(session.dbc);
    session.LockForWriting(table);
    auto remove = session.Prepare("delete from " + table + " where " + Name(kId) + " = ? and " +
                                      Name(kDay) + " = ?",
                                  {ParameterType::Int32, ParameterType::Day});
    remove->SetInt(0, 0, id);
    remove->SetText(0, 1, day);
    remove->Execute(1);
    transaction.Commit();
}

}  // namespace kiosk::data
