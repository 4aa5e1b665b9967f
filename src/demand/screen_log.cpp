#include "demand/screen_log.h"

#include <algorithm>
#include <array>
#include <limits>
#include <set>
#include <unordered_map>

#include "demand/sales_day.h"

namespace kiosk::demand {

// Named rather than anonymous: LogScreen::Store holds these.
namespace screening {

// A day of one newspaper: the row that gave it and what it holds.
struct Slot {
    static constexpr std::uint32_t kEmpty = std::numeric_limits<std::uint32_t>::max();
    static constexpr std::uint32_t kBad = 1u << 31;    // the row is left out for its own fault
    static constexpr std::uint32_t kTwice = 1u << 30;  // another row gave the same day
    std::uint32_t row = kEmpty;
    std::uint32_t value = 0;  // the index of (delivered, sold) in the newspaper's pairs, or flags
};

constexpr std::int64_t kPageDays = 256;
using Page = std::array<Slot, kPageDays>;

struct PairHash {
    std::size_t operator()(const std::pair<std::int64_t, std::int64_t>& p) const noexcept {
        return std::hash<std::int64_t>{}(p.first * 0x9E3779B97F4A7C15LL ^ p.second);
    }
};

std::int64_t PageOf(std::int64_t day) {
    return day >= 0 ? day / kPageDays : -((-day + kPageDays - 1) / kPageDays);
}

// One newspaper's days: pages of days by calendar, and the distinct (delivered, sold) pairs
// they hold.
struct Paper {
    std::map<std::int64_t, std::unique_ptr<Page>> pages;
    std::vector<std::pair<std::int64_t, std::int64_t>> pairs;
    std::unordered_map<std::pair<std::int64_t, std::int64_t>, std::uint32_t, PairHash> pairIndex;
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

    std::uint32_t PairOf(std::int64_t delivered, std::int64_t sold) {
        const auto [at, added] =
            pairIndex.try_emplace({delivered, sold}, static_cast<std::uint32_t>(pairs.size()));
        if (added)
            pairs.emplace_back(delivered, sold);
        return at->second;
    }

    // Every day that counts, in calendar order.
    template <class Visit>
    void EachGood(Visit visit) const {
        for (const auto& [page, slots] : pages)
            for (std::size_t i = 0; i < slots->size(); ++i) {
                const Slot& slot = (*slots)[i];
                if (slot.row != Slot::kEmpty && (slot.value & (Slot::kBad | Slot::kTwice)) == 0)
                    visit(page * kPageDays + static_cast<std::int64_t>(i), slot);
            }
    }
};

// A row of a day given twice; what it is called waits for the list of newspapers.
struct Twice {
    std::size_t row;
    std::int64_t id, day;
};

}  // namespace screening

struct LogScreen::Store {
    std::unordered_map<std::int64_t, screening::Paper> papers;
    std::vector<BadRow> bad;
    std::vector<screening::Twice> twice;
    std::size_t rows = 0;
};

LogScreen::LogScreen() : store_(std::make_unique<Store>()) {}
LogScreen::LogScreen(LogScreen&&) noexcept = default;
LogScreen& LogScreen::operator=(LogScreen&&) noexcept = default;
LogScreen::~LogScreen() = default;

void LogScreen::Add(std::optional<std::string_view> day, std::optional<std::int64_t> id,
                    std::optional<std::int64_t> delivered, std::optional<std::int64_t> sold) {
    Store& store = *store_;
    const std::size_t index = store.rows++;
    std::optional<std::int64_t> number;
    if (day)
        number = DayNumber(*day);
    std::optional<Problem> problem;
    if (!day || !id || !delivered || !sold)
        problem = Problem::Null;
    else if (!number)
        problem = Problem::NotADay;
    else if (*delivered < 0 || *sold < 0)
        problem = Problem::Negative;
    else if (*sold > *delivered)
        problem = Problem::SoldAboveDelivered;
    if (problem)
        store.bad.push_back(
            {index, day ? std::optional<std::string>(*day) : std::nullopt, id, *problem});
    if (!number || !id)
        return;
    screening::Paper& paper = store.papers[*id];
    screening::Slot& slot = paper.At(*number);
    if (slot.row == screening::Slot::kEmpty) {
        slot.row = static_cast<std::uint32_t>(index);
        slot.value = problem ? screening::Slot::kBad : paper.PairOf(*delivered, *sold);
        return;
    }
    // Which of two rows for one day is right cannot be told: both go (a row already wrong for
    // another reason says that reason).
    if ((slot.value & screening::Slot::kTwice) == 0) {
        if ((slot.value & screening::Slot::kBad) == 0)
            store.twice.push_back({slot.row, *id, *number});
        slot.value |= screening::Slot::kTwice;
    }
    if (!problem)
        store.twice.push_back({index, *id, *number});
}

ScreenedLog LogScreen::Finish(std::span<const std::int64_t> newspapers, HalfLife halfLife) && {
    Store& store = *store_;
    const std::set<std::int64_t> known(newspapers.begin(), newspapers.end());
    ScreenedLog screened;
    screened.rows = store.rows;
    screened.bad = std::move(store.bad);
    for (const screening::Twice& twice : store.twice)
        screened.bad.push_back({twice.row, DayText(twice.day), twice.id,
                                known.contains(twice.id) ? Problem::DayTwice
                                                         : Problem::UnknownNewspaper});
    for (auto& [id, paper] : store.papers) {
        if (!known.contains(id)) {
            paper.EachGood([&](std::int64_t day, const screening::Slot& slot) {
                screened.bad.push_back({slot.row, DayText(day), id, Problem::UnknownNewspaper});
            });
            continue;
        }
        std::optional<std::int64_t> latestUsable, first, latest;
        paper.EachGood([&](std::int64_t day, const screening::Slot& slot) {
            first = first.value_or(day);
            latest = day;
            if (paper.pairs[slot.value].first > 0)
                latestUsable = day;
        });
        if (!latest)
            continue;
        screened.firstDay = std::min(screened.firstDay.value_or(*first), *first);
        screened.latestDay = std::max(screened.latestDay.value_or(*latest), *latest);
        DayCounter counter(halfLife, latestUsable);
        paper.EachGood([&](std::int64_t day, const screening::Slot& slot) {
            const auto& [delivered, sold] = paper.pairs[slot.value];
            counter.Add({delivered, sold, IsoWeekday(day), day});
        });
        screened.newspapers.emplace(id, std::move(counter).Take());
        paper = screening::Paper{};
    }
    std::sort(screened.bad.begin(), screened.bad.end(),
              [](const BadRow& a, const BadRow& b) { return a.row < b.row; });
    store_.reset();
    return screened;
}

ScreenedLog ScreenLog(std::span<const LogRow> rows, std::span<const std::int64_t> newspapers,
                      HalfLife halfLife) {
    LogScreen screen;
    for (const LogRow& row : rows)
        screen.Add(row.day ? std::optional<std::string_view>(*row.day) : std::nullopt, row.id,
                   row.delivered, row.sold);
    return std::move(screen).Finish(newspapers, halfLife);
}

}  // namespace kiosk::demand
