#include "demand/screen_log.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include "demand/issues.h"
#include "demand/sales_day.h"

namespace kiosk::demand {

// Named rather than anonymous: LogScreen::Store holds these.
namespace screening {

// A day of one newspaper in eight bytes: the row that gave it, whether it counts, and its
// copies; copies that need more than 16 bits are kept beside the pages.
struct Slot {
    static constexpr std::uint32_t kBad = 1u << 31;    // the row is left out for its own fault
    static constexpr std::uint32_t kTwice = 1u << 30;  // another row gave the same day
    static constexpr std::uint32_t kRowBits = kTwice - 1;
    static constexpr std::uint16_t kWide = std::numeric_limits<std::uint16_t>::max();
    std::uint32_t rowPlusOne = 0;  // 0: no row gave the day; and the flags above
    std::uint16_t delivered = 0, sold = 0;

    bool Empty() const noexcept { return rowPlusOne == 0; }
    bool Counts() const noexcept { return !Empty() && (rowPlusOne & (kBad | kTwice)) == 0; }
    std::size_t Row() const noexcept { return (rowPlusOne & kRowBits) - 1; }
};

// Rows beyond this many cannot be told apart in a slot.
constexpr std::size_t kMostRows = Slot::kRowBits - 1;

constexpr std::int64_t kPageDays = 256;
using Page = std::array<Slot, kPageDays>;

std::int64_t PageOf(std::int64_t day) {
    return day >= 0 ? day / kPageDays : -((-day + kPageDays - 1) / kPageDays);
}

// One newspaper's days: pages of days by calendar.
struct Paper {
    std::map<std::int64_t, std::unique_ptr<Page>> pages;
    std::map<std::int64_t, std::pair<std::int64_t, std::int64_t>> wide;  // by day
    std::map<std::int64_t, Clock> soldOutAt;                           // by day, the few noted
    std::int64_t lastPage = 0;
    Page* last = nullptr;

    Slot& At(std::int64_t day) {
        const std::int64_t page = PageOf(day);
        if (last == nullptr || page != lastPage) {
            std::unique_ptr<Page>& held = pages[page];
            if (!held)
                held = std::make_unique<Page>();
            last = held.get();
            lastPage = page;
        }
        return (*last)[static_cast<std::size_t>(day - page * kPageDays)];
    }

    void Keep(Slot& slot, std::int64_t day, std::int64_t delivered, std::int64_t sold) {
        if (delivered < Slot::kWide && sold < Slot::kWide) {
            slot.delivered = static_cast<std::uint16_t>(delivered);
            slot.sold = static_cast<std::uint16_t>(sold);
        } else {
            slot.delivered = slot.sold = Slot::kWide;
            wide[day] = {delivered, sold};
        }
    }

    std::pair<std::int64_t, std::int64_t> Copies(std::int64_t day, const Slot& slot) const {
        if (slot.delivered == Slot::kWide && slot.sold == Slot::kWide)
            return wide.at(day);
        return {slot.delivered, slot.sold};
    }

    // Every day that counts, in calendar order, as the estimate takes it.
    std::vector<Day> Days() const {
        std::vector<Day> days;
        EachGood([&](std::int64_t number, const Slot& slot) {
            const auto [delivered, sold] = Copies(number, slot);
            days.push_back({delivered, sold, IsoWeekday(number), number, TimeOf(number)});
        });
        return days;
    }

    std::optional<Clock> TimeOf(std::int64_t day) const {
        if (soldOutAt.empty())
            return std::nullopt;
        const auto found = soldOutAt.find(day);
        return found == soldOutAt.end() ? std::nullopt : std::optional<Clock>(found->second);
    }

    // Every day that counts, in calendar order.
    template <class Visit>
    void EachGood(Visit visit) const {
        for (const auto& [page, slots] : pages)
            for (std::size_t i = 0; i < slots->size(); ++i) {
                const Slot& slot = (*slots)[i];
                if (slot.Counts())
                    visit(page * kPageDays + static_cast<std::int64_t>(i), slot);
            }
    }
};

// A row of a day given twice; what it is called waits for the list of newspapers.
struct Twice {
    std::size_t row;
    std::int64_t id, day;
};

Problem ProblemOf(IssueFault fault) {
    switch (fault) {
        case IssueFault::SoldAboveDelivered:
            return Problem::SoldAboveDelivered;
        case IssueFault::IssueOversold:
            return Problem::IssueOversold;
        case IssueFault::NoIssueOnSale:
            return Problem::NoIssueOnSale;
    }
    return Problem::SoldAboveDelivered;
}

}  // namespace screening

struct LogScreen::Store {
    std::unordered_map<std::int64_t, screening::Paper> papers;
    std::vector<BadRow> bad;
    std::vector<screening::Twice> twice;
    std::size_t rows = 0;
    // Logs come grouped by newspaper or by day: the last one is often the next.
    std::int64_t lastId = 0;
    screening::Paper* last = nullptr;
    std::string lastDay;
    std::optional<std::int64_t> lastNumber;

    screening::Paper& PaperOf(std::int64_t id) {
        if (last == nullptr || id != lastId) {
            last = &papers[id];
            lastId = id;
        }
        return *last;
    }

    std::optional<std::int64_t> NumberOf(std::string_view day) {
        if (day != lastDay) {
            lastNumber = DayNumber(day);
            lastDay.assign(day);
        }
        return lastNumber;
    }
};

LogScreen::LogScreen() : store_(std::make_unique<Store>()) {}
LogScreen::LogScreen(LogScreen&&) noexcept = default;
LogScreen& LogScreen::operator=(LogScreen&&) noexcept = default;
LogScreen::~LogScreen() = default;

void LogScreen::Add(std::optional<std::string_view> day, std::optional<std::int64_t> id,
                    std::optional<std::int64_t> delivered, std::optional<std::int64_t> sold,
                    std::optional<Clock> soldOutAt, bool whole) {
    Store& store = *store_;
    const std::size_t index = store.rows++;
    if (index >= screening::kMostRows)
        throw std::length_error("the sales log has more rows than can be screened");
    std::optional<std::int64_t> number;
    if (day)
        number = store.NumberOf(*day);
    std::optional<Problem> problem;
    if (!day || !id || !delivered || !sold)
        problem = Problem::Null;
    else if (!number)
        problem = Problem::NotADay;
    else if (!whole)
        problem = Problem::Fraction;
    else if (*delivered < 0 || *sold < 0)
        problem = Problem::Negative;
    // Sales with nothing delivered may be an issue's later days: the title's issues tell.
    else if (*sold > *delivered && *delivered > 0)
        problem = Problem::SoldAboveDelivered;
    if (problem)
        store.bad.push_back(
            {index, day ? std::optional<std::string>(*day) : std::nullopt, id, *problem});
    if (!number || !id)
        return;
    screening::Paper& paper = store.PaperOf(*id);
    screening::Slot& slot = paper.At(*number);
    using screening::Slot;
    if (slot.Empty()) {
        slot.rowPlusOne = static_cast<std::uint32_t>(index + 1);
        if (problem)
            slot.rowPlusOne |= Slot::kBad;
        else {
            paper.Keep(slot, *number, *delivered, *sold);
            // A sell-out's, or a day's with sales alone: an issue's later day it may sell out.
            if (soldOutAt && (*sold == *delivered || (*delivered == 0 && *sold > 0)))
                paper.soldOutAt[*number] = *soldOutAt;
        }
        return;
    }
    // Which of two rows for one day is right cannot be told: both go (a row already wrong for
    // another reason says that reason).
    if ((slot.rowPlusOne & Slot::kTwice) == 0) {
        if ((slot.rowPlusOne & Slot::kBad) == 0)
            store.twice.push_back({slot.Row(), *id, *number});
        slot.rowPlusOne |= Slot::kTwice;
    }
    if (!problem)
        store.twice.push_back({index, *id, *number});
}

ScreenedLog LogScreen::Finish(std::span<const std::int64_t> newspapers,
                              const EstimateRule& rule, const Calendars& calendars) && {
    using screening::ProblemOf;
    Store& store = *store_;
    const std::set<std::int64_t> known(newspapers.begin(), newspapers.end());
    ScreenedLog screened;
    screened.rows = store.rows;
    screened.bad = std::move(store.bad);
    for (const screening::Twice& twice : store.twice)
        screened.bad.push_back(
            {twice.row, DayText(twice.day), twice.id,
             known.contains(twice.id) ? Problem::DayTwice : Problem::UnknownNewspaper});
    // Named variables rather than a structured binding: clang 14, which builds the fuzzers,
    // cannot capture a binding in a lambda.
    std::map<std::int64_t, screening::Paper*> spans;  // the known newspapers with a good day
    for (auto& entry : store.papers) {
        const std::int64_t id = entry.first;
        screening::Paper& paper = entry.second;
        if (!known.contains(id)) {
            paper.EachGood([&](std::int64_t day, const screening::Slot& slot) {
                screened.bad.push_back({slot.Row(), DayText(day), id, Problem::UnknownNewspaper});
            });
            continue;
        }
        std::optional<std::int64_t> first, latest;
        paper.EachGood([&](std::int64_t day, const screening::Slot&) {
            first = first.value_or(day);
            latest = day;
        });
        if (!latest)
            continue;
        screened.firstDay = std::min(screened.firstDay.value_or(*first), *first);
        screened.latestDay = std::max(screened.latestDay.value_or(*latest), *latest);
        spans.emplace(id, &paper);
    }
    // A title's days gathered into its issues, one at a time: what the estimate counts. Issues
    // on sale past the log's end wait; a day mistyped into the future does not end them.
    std::optional<std::int64_t> logEnd = screened.latestDay;
    if (logEnd && calendars.today)
        logEnd = std::min(*logEnd, LatestSalesDay(*calendars.today));
    const TitleCalendar noCalendar;
    const auto calendarOf = [&](std::int64_t id) -> const TitleCalendar& {
        const auto calendar = calendars.titles.find(id);
        return calendar == calendars.titles.end() ? noCalendar : calendar->second;
    };
    const auto gather = [&](std::int64_t id, const screening::Paper& paper,
                            std::vector<std::size_t>* rowOf) {
        std::vector<TitleDay> days;
        paper.EachGood([&](std::int64_t day, const screening::Slot& slot) {
            const auto [delivered, sold] = paper.Copies(day, slot);
            days.push_back({day, delivered, sold});
            if (rowOf != nullptr)
                rowOf->push_back(slot.Row());
        });
        TitleIssues issues =
            IssuesOf(days, calendarOf(id), calendars.daysOff, calendars.today, false, logEnd);
        return std::pair{std::move(issues), std::move(days)};
    };
    // The hours noted: a daily's sell-out's, an issue's on the day it sold out on (which the
    // count takes from the issues, soldOutDays).
    const auto timeSellOuts = [&](std::int64_t id, TitleIssues& issues,
                                  const screening::Paper& paper) {
        for (const auto& [index, soldOut] : issues.soldOutDays)
            issues.observations[index].soldOutAt = paper.TimeOf(soldOut.day);
        if (issues.plan.schedule.Daily() && !calendarOf(id).onSaleDays)
            for (Day& observed : issues.observations)
                if (observed.SoldOut())
                    observed.soldOutAt = paper.TimeOf(observed.dayNumber);
    };
    // The recency and the level ratios are chosen from the sell-outs as if nothing more were
    // noted of them: a sell-out's hour or day can then only raise an order, never lower it.
    if (rule.recency)
        screened.recency = *rule.recency;
    else if (screened.latestDay) {
        RecencyChooser chooser(*screened.firstDay, *screened.latestDay, rule.profile);
        for (const auto& [id, paper] : spans)
            if (const auto prices = rule.prices.find(id); prices != rule.prices.end())
                chooser.Add(gather(id, *paper, nullptr).first.observations, prices->second);
        screened.recency = chooser.Choice();
    }
    const HalfLife halfLife = screened.recency.halfLife;
    for (auto& entry : spans) {
        const std::int64_t id = entry.first;
        screening::Paper& paper = *entry.second;
        std::vector<std::size_t> rowOf;
        auto [issues, days] = gather(id, paper, &rowOf);
        for (const RowFault& fault : issues.faults)
            screened.bad.push_back({rowOf[fault.index], DayText(days[fault.index].day), id,
                                    ProblemOf(fault.fault)});
        std::optional<std::int64_t> latestUsable;
        for (const Day& observed : issues.observations)
            if (observed.Usable())
                latestUsable = std::max(latestUsable.value_or(observed.dayNumber),
                                        observed.dayNumber);
        const std::array<double, 7> level =
            LevelsOf(screened.recency, issues.observations, *screened.latestDay + 1, rule.profile);
        // With the season the whole log's curve is scaled to last year's: a sell-out's demand
        // scaled by its hour or day at every past peak would be scaled again, so it counts as
        // at least its delivery.
        const bool timed = rule.timedSellOuts && !screened.recency.season;
        if (timed)
            timeSellOuts(id, issues, paper);
        DayCounter counter(halfLife, latestUsable, rule.profile);
        auto soldOut = issues.soldOutDays.cbegin();  // ascending indices
        for (std::size_t i = 0; i < issues.observations.size(); ++i) {
            std::optional<SellOutDay> on;
            if (timed && soldOut != issues.soldOutDays.cend() && soldOut->first == i)
                on = (soldOut++)->second;
            counter.Add(issues.observations[i], on);
        }
        NewspaperCounts counts = std::move(counter).Take();
        counts.level = level;
        screened.plans.emplace(id, issues.plan);
        screened.newspapers.emplace(id, std::move(counts));
        paper = screening::Paper{};
    }
    std::sort(screened.bad.begin(), screened.bad.end(),
              [](const BadRow& a, const BadRow& b) { return a.row < b.row; });
    store_.reset();
    return screened;
}

ScreenedLog ScreenLog(std::span<const LogRow> rows, std::span<const std::int64_t> newspapers,
                      const EstimateRule& rule, const Calendars& calendars) {
    LogScreen screen;
    for (const LogRow& row : rows)
        screen.Add(row.day ? std::optional<std::string_view>(*row.day) : std::nullopt, row.id,
                   row.delivered, row.sold, row.soldOutAt);
    return std::move(screen).Finish(newspapers, rule, calendars);
}

}  // namespace kiosk::demand
