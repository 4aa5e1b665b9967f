#pragma once

// When a title comes out: on weekdays like a daily, every N weeks, monthly by day or by k-th
// weekday, or only on the dates a calendar names. Set by the owner, or read from the spacing of
// the log's deliveries.

#include <cstdint>
#include <optional>
#include <span>

#include "demand/publication_days.h"

namespace kiosk::demand {

struct Schedule {
    enum class Kind {
        Weekdays,      // a daily's: an issue on each of `days`
        EveryWeeks,    // on `weekday` every `weeks` weeks
        MonthDay,      // on `monthDay` (a shorter month: its last day)
        MonthWeekday,  // on the `nth` `weekday` of the month; nth -1: the last
        Monthly,       // once a month, on the day of month of the latest delivery
        ByCalendar,    // only on the dates of the title's calendar
    };
    Kind kind = Kind::Weekdays;
    PublicationDays days;  // Weekdays
    int weekday = 0;       // EveryWeeks, MonthWeekday: ISO, 1 = Monday
    int weeks = 1;         // EveryWeeks
    int monthDay = 0;      // MonthDay: 1 to 31
    int nth = 0;           // MonthWeekday: 1 to 4, or -1

    static Schedule Weekdays(PublicationDays days) { return {Kind::Weekdays, days}; }
    static Schedule Every(int weeks, int weekday) {
        return {Kind::EveryWeeks, PublicationDays{0}, weekday, weeks};
    }
    static Schedule OnMonthDay(int day) {
        return {Kind::MonthDay, PublicationDays{0}, 0, 1, day};
    }
    static Schedule OnNthWeekday(int nth, int weekday) {
        return {Kind::MonthWeekday, PublicationDays{0}, weekday, 1, 0, nth};
    }
    static Schedule Monthly() { return {Kind::Monthly, PublicationDays{0}}; }
    static Schedule ByCalendar() { return {Kind::ByCalendar, PublicationDays{0}}; }

    // A daily's issue lasts its day; any other's lasts until the next one.
    bool Daily() const noexcept { return kind == Kind::Weekdays; }
    friend bool operator==(const Schedule&, const Schedule&) = default;
};

// Whether the schedule puts an issue on the day (days since 1970-01-01). `anchor`, a day that
// had an issue, fixes which weeks a schedule every N weeks falls in and a bare monthly's day of
// month; without it an every-N-weeks schedule counts its weeks from 1970-01-05 and a bare
// monthly has no day. A by-calendar schedule puts an issue on no day of its own.
bool Scheduled(const Schedule& schedule, std::int64_t day,
               std::optional<std::int64_t> anchor = std::nullopt);

// Recent deliveries (this many at most) read for the spacing of a title's issues.
inline constexpr int kSpacingDeliveries = 7;
// Deliveries at least this many days apart are a weekly's; a median gap of kMonthlyGap or more
// a monthly's.
inline constexpr std::int64_t kWeeklyGap = 6;
inline constexpr std::int64_t kMonthlyGap = 25;

// From the days with a delivery, ascending, up to the day the log is judged at: every N weeks on
// the weekday most of the recent deliveries came on, or monthly, when the last gaps between
// deliveries are at least kWeeklyGap but for one (an issue put off by a day off); nothing (a
// daily, read from its weekdays as before) otherwise or with fewer than two deliveries. A
// monthly is read as MonthlyFrom reads it.
std::optional<Schedule> InferSchedule(std::span<const std::int64_t> deliveries);

// A monthly's day from its recent deliveries (ascending): the k-th weekday when they all fell on
// one, else the day of month when they all fell on one, else Monthly, whose day is the anchor's.
Schedule MonthlyFrom(std::span<const std::int64_t> deliveries);

}  // namespace kiosk::demand
