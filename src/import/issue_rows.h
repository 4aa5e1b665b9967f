#pragma once

// The checks of a sales file that need a title's rows together: a daily's counts row by row, as
// ever; a weekly's or monthly's issue by issue (its sales over its days at most its delivery,
// returns on the day that ends an issue and against it, a sell-out's time on the day the issue
// sold out); and the copies-on-hand layout refused. Pure.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "demand/day_profile.h"
#include "demand/issues.h"
#include "demand/screen_log.h"
#include "import/csv_import.h"

namespace kiosk::import {

// The rows that pass, in the file's order, and a problem on the line of each that does not.
// `calendars` are the database's (a title without one has its schedule read from the file);
// `hours` the kiosk's, which a sell-out's time must lie within. A weekly's or monthly's rows are
// checked together with `logged`, its rows of the log on the days the file does not hold: the
// issue on sale when the file begins goes on, and an issue of the file goes on over days the log
// holds. A fault the log had already is not the file's; one that the file brings to a day of the
// log is told on the file's line it comes from.
void CheckCountedRows(std::vector<CountedRow> counted, const demand::Calendars& calendars,
                      const demand::DayProfile& hours, const LogDays& logged,
                      ParsedImport& result);

// The days of the log that the check of a file's rows needs: its titles' rows from the longest
// an issue stays on sale before the file's first day to as long after its last. Nothing for a
// file without rows.
struct LogSpan {
    std::set<std::int32_t> ids;
    std::int64_t from = 0, to = 0;
};
std::optional<LogSpan> SpanBesideLog(const ParsedImport& parsed);

// The file's rows checked again beside the log's: the problems of its lines as they were, the
// checks across each title's rows made anew, by the calendars and hours the file was read with,
// over the file's rows and `logged` together; the same as it was when it was checked beside
// these rows already.
ParsedImport CheckBesideLog(ParsedImport parsed, const LogDays& logged);

}  // namespace kiosk::import
