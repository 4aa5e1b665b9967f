// The orders of a mixed kiosk scored against the simulated truth: 10 dailies, 9 weeklies and 6
// monthlies, 9 months of history imported from the owner's natural layout (a delivery's row,
// then rows with sales alone), then 8 weeks of sheets, each made from the log up to the day
// before. Each title's profit over the weeks as a share of the best fixed order per issue in
// hindsight; over all titles, the sum of profits over the sum of the best.
// Run: bench/quality/mixed_kiosk_bench [seeds]; KIOSK_WATCH=TITLE prints that title's orders and
// demands on standard error.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "demand/issue_orders.h"
#include "demand/screen_log.h"
#include "import/csv_import.h"
#include "mixed_kiosk.h"

namespace {

using namespace kiosk;
using bench::quality::Kind;
using bench::quality::MixedKiosk;
using bench::quality::MixedTitle;
using bench::quality::OwnerRow;
using demand::Schedule;

std::int64_t D(const char* iso) {
    return *demand::DayNumber(iso);
}

demand::PublicationDays Days(std::uint8_t mask) {
    return demand::PublicationDays{mask};
}

std::vector<MixedTitle> Titles() {
    const std::array<double, 7> busyWeekend = {1, 1, 1, 1, 1.1, 1.4, 0.7};
    const demand::Prices daily{30, 20, 10}, weekly{60, 40, 15}, monthly{150, 100, 40};
    const Schedule everyDay = Schedule::Weekdays(Days(0x7f)), monSat = Schedule::Weekdays(Days(0x3f));
    return {
        {"Утро", Kind::Daily, everyDay, {}, 40, busyWeekend, daily},
        {"Вечерний город", Kind::Daily, monSat, monSat, 25, {1, 1, 1, 1, 1.2, 0.8, 0}, daily},
        {"Спорт", Kind::Daily, everyDay, {}, 12, {1.3, 1, 1, 1, 1, 0.9, 1.2}, daily},
        {"Деловой курьер", Kind::Daily, Schedule::Weekdays(Days(0x1f)), {}, 18,
         {1, 1, 1, 1, 1, 0, 0}, {50, 35, 20}},
        {"Правда", Kind::Daily, monSat, monSat, 30, {1, 1, 1, 1, 1, 1.2, 0}, daily},
        {"Известия дня", Kind::Daily, everyDay, everyDay, 22, busyWeekend, daily},
        {"Городские вести", Kind::Daily, Schedule::Weekdays(Days(0x15)), {}, 35,
         {1, 0, 1, 0, 1.2, 0, 0}, {25, 16, 8}},
        {"Экспресс", Kind::Daily, everyDay, {}, 8, {1, 1, 1, 1, 1, 1, 1}, {20, 12, 6}},
        {"Новости района", Kind::Daily, monSat, {}, 15, {1, 1, 1, 1, 1, 1.3, 0}, daily},
        {"Финансы", Kind::Daily, Schedule::Weekdays(Days(0x1f)), {}, 10, {1, 1, 1, 1, 1, 0, 0},
         {60, 42, 25}},
        {"Неделя", Kind::Weekly, Schedule::Every(1, 4), Schedule::Every(1, 4), 30, {}, weekly},
        {"ТВ-программа", Kind::Weekly, Schedule::Every(1, 1), Schedule::Every(1, 1), 45, {},
         {40, 25, 10}},
        {"Аргументы", Kind::Weekly, Schedule::Every(1, 3), {}, 25, {}, weekly},
        {"Здоровье", Kind::Weekly, Schedule::Every(1, 2), {}, 12, {}, {80, 55, 25}},
        {"Дача", Kind::Weekly, Schedule::Every(1, 5), Schedule::Every(1, 5), 18, {}, weekly},
        {"Кроссворды", Kind::Weekly, Schedule::Every(1, 1), {}, 20, {}, {35, 22, 10}},
        {"Автомир", Kind::Weekly, Schedule::Every(2, 1), Schedule::Every(2, 1), 14, {}, weekly},
        {"Звёзды", Kind::Weekly, Schedule::Every(1, 6), {}, 22, {}, weekly},
        {"Футбол", Kind::Weekly, Schedule::Every(1, 1), Schedule::Every(1, 1), 9, {},
         {70, 50, 30}},
        {"Вокруг света", Kind::Monthly, Schedule::OnNthWeekday(1, 4), Schedule::OnNthWeekday(1, 4),
         20, {}, monthly},
        {"Наука", Kind::Monthly, Schedule::OnMonthDay(15), Schedule::OnMonthDay(15), 12, {},
         monthly},
        {"Домашний очаг", Kind::Monthly, Schedule::OnMonthDay(20), Schedule::Monthly(), 25, {},
         {120, 80, 30}},
        {"Техника", Kind::Monthly, Schedule::OnMonthDay(10), {}, 15, {}, monthly},
        {"Огород", Kind::Monthly, Schedule::OnNthWeekday(-1, 5), Schedule::OnNthWeekday(-1, 5), 30,
         {}, {90, 60, 20}},
        {"История", Kind::Monthly, Schedule::OnMonthDay(1), {}, 10, {}, {200, 140, 70}},
    };
}

// The holidays of the simulated span, as the owner lists them.
demand::DaysOff Holidays() {
    demand::DaysOff off;
    for (const char* day : {"2026-03-09", "2026-05-01", "2026-05-11", "2026-06-12", "2026-11-04",
                            "2026-12-31"})
        off.insert(D(day));
    for (std::int64_t day = D("2027-01-01"); day <= D("2027-01-08"); ++day)
        off.insert(day);
    return off;
}

std::string DateText(std::int64_t day) {
    const std::string iso = demand::DayText(day);
    return iso.substr(8, 2) + "." + iso.substr(5, 2) + "." + iso.substr(0, 4);
}

// The owner's spreadsheet of the rows.
std::string Spreadsheet(const std::vector<OwnerRow>& rows, const std::vector<MixedTitle>& titles) {
    std::string csv = "Дата;Издание;Привоз;Продажа\r\n";
    for (const OwnerRow& row : rows)
        csv += DateText(row.day) + ";" + titles[row.title].name + ";" +
               (row.delivered ? std::to_string(*row.delivered) : std::string()) + ";" +
               std::to_string(row.sold) + "\r\n";
    return csv;
}

double Profit(const demand::Prices& prices, std::int64_t order, std::int64_t demand) {
    const auto sold = static_cast<double>(std::min(order, demand));
    const auto bought = static_cast<double>(order);
    return prices.sale * sold + prices.ret * (bought - sold) - prices.purchase * bought;
}

struct Score {
    double system = 0, best = 0;
    std::vector<std::int64_t> demands;
};

void RunSeed(std::uint32_t seed, std::vector<Score>& scores, bool timedSellOuts) {
    const std::vector<MixedTitle> titles = Titles();
    const std::int64_t first = D("2026-03-02");
    const std::int64_t testStart = first + 273;
    constexpr std::int64_t kTestDays = 56;
    MixedKiosk kiosk(titles, Holidays(), first, 273 + kTestDays, seed);

    std::vector<values::JournalPaper> papers;
    std::vector<std::int64_t> ids;
    demand::Calendars calendars;
    calendars.daysOff = kiosk.DaysOff();
    for (std::size_t t = 0; t < titles.size(); ++t) {
        const auto id = static_cast<std::int32_t>(t + 1);
        papers.push_back({id, titles[t].name, "1", "1", "0"});
        ids.push_back(id);
        if (titles[t].told)
            calendars.titles[id].schedule = titles[t].told;
    }
    // The owner's file holds the days before the first sheet; an issue still on sale then sells
    // on, its later days joining the log as they come.
    std::vector<OwnerRow> history, later;
    for (const OwnerRow& row : kiosk.History(testStart))
        (row.day < testStart ? history : later).push_back(row);
    calendars.today = testStart - 1;
    const import::ParsedImport parsed =
        import::ParseSalesCsv(Spreadsheet(history, titles), papers, std::nullopt,
                               testStart - 1, calendars);
    if (!parsed.problems.empty()) {
        const import::ImportProblem& problem = parsed.problems.front();
        std::fprintf(stderr, "the owner's file has %zu problems, the first on line %d (%d: %s)\n",
                     parsed.problems.size(), problem.line, static_cast<int>(problem.kind),
                     problem.args.empty() ? "" : problem.args.front().c_str());
        if (std::getenv("KIOSK_DUMP"))
            std::fputs(Spreadsheet(history, titles).c_str(), stdout);
        std::exit(1);
    }
    std::vector<OwnerRow> log = later;
    for (const import::ImportRow& row : parsed.rows)
        log.push_back({*demand::DayNumber(row.date), static_cast<std::size_t>(row.id - 1),
                       row.delivered, row.sold});

    std::vector<std::size_t> next(titles.size(), 0);
    for (std::size_t t = 0; t < titles.size(); ++t)
        while (next[t] < kiosk.IssuesOf(t).size() && kiosk.IssuesOf(t)[next[t]].start < testStart)
            ++next[t];
    for (std::int64_t day = testStart; day < testStart + kTestDays; ++day) {
        demand::LogScreen screen;
        for (const OwnerRow& row : log)
            if (row.day < day)
                screen.Add(demand::DayText(row.day), static_cast<std::int64_t>(row.title + 1),
                           row.delivered.value_or(0), row.sold);
        calendars.today = day - 1;
        // Recency chosen from the log at the titles' prices, as kiosk-report and the sheet do.
        demand::EstimateRule rule;
        rule.recency = std::nullopt;
        rule.timedSellOuts = timedSellOuts;
        for (std::size_t t = 0; t < titles.size(); ++t)
            rule.prices[static_cast<std::int64_t>(t + 1)] = titles[t].prices;
        const demand::ScreenedLog screened = std::move(screen).Finish(ids, rule, calendars);
        const std::int64_t judgedAt = std::min(*screened.latestDay, day - 1);
        for (std::size_t t = 0; t < titles.size(); ++t) {
            const std::vector<bench::quality::TrueIssue>& issues = kiosk.IssuesOf(t);
            if (next[t] >= issues.size() || issues[next[t]].start != day)
                continue;
            const bench::quality::TrueIssue& issue = issues[next[t]++];
            const auto id = static_cast<std::int64_t>(t + 1);
            std::int64_t order = 0;
            if (const auto counts = screened.newspapers.find(id);
                counts != screened.newspapers.end()) {
                const demand::TitlePlan& plan = screened.plans.at(id);
                const demand::NewspaperOrders orders = demand::OrdersOf(
                    counts->second, titles[t].prices, judgedAt,
                    demand::PublishedFor(plan, counts->second, judgedAt));
                const auto set = calendars.titles.find(id);
                const demand::IssueOrder dated = demand::OrderForIssue(
                    orders, set == calendars.titles.end() ? demand::TitleCalendar{} : set->second,
                    plan, calendars.daysOff, day);
                if (dated.order)
                    order = dated.order->log.order.volume;
            }
            if (order > 0)
                MixedKiosk::Sell(issue, t, order, log);
            if (const char* watch = std::getenv("KIOSK_WATCH"); watch && titles[t].name == watch)
                std::fprintf(stderr, "%s order %lld demand %lld\n", demand::DayText(day).c_str(),
                             static_cast<long long>(order),
                             static_cast<long long>(issue.Demand()));
            scores[t].system += Profit(titles[t].prices, order, issue.Demand());
            scores[t].demands.push_back(issue.Demand());
        }
    }
    for (std::size_t t = 0; t < titles.size(); ++t) {
        Score& score = scores[t];
        const std::int64_t most = *std::max_element(score.demands.begin(), score.demands.end());
        double best = 0;
        for (std::int64_t q = 0; q <= most; ++q) {
            double total = 0;
            for (const std::int64_t d : score.demands)
                total += Profit(titles[t].prices, q, d);
            best = std::max(best, total);
        }
        score.best += best;
        score.demands.clear();
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int seeds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::vector<MixedTitle> titles = Titles();
    // Each run twice: an issue's sell-out read by the day it sold out on, and taken as "at least
    // delivered" alone (the same logs, the owners ordering as each says).
    std::vector<Score> scores(titles.size()), plain(titles.size());
    for (int seed = 1; seed <= seeds; ++seed) {
        RunSeed(static_cast<std::uint32_t>(seed), scores, true);
        RunSeed(static_cast<std::uint32_t>(seed), plain, false);
    }
    const auto share = [](const Score& score) { return score.system / score.best; };
    double system = 0, best = 0, plainSystem = 0, plainBest = 0, lowest = 1e9;
    std::string lowestName;
    std::printf("%-18s %-8s %8s %12s\n", "title", "kind", "share", "no sell-out");
    for (std::size_t t = 0; t < titles.size(); ++t) {
        const char* kind = titles[t].kind == Kind::Daily    ? "daily"
                           : titles[t].kind == Kind::Weekly ? "weekly"
                                                            : "monthly";
        std::printf("%-18s %-8s %7.1f%% %11.1f%%\n", titles[t].name.c_str(), kind,
                    100 * share(scores[t]), 100 * share(plain[t]));
        system += scores[t].system;
        best += scores[t].best;
        plainSystem += plain[t].system;
        plainBest += plain[t].best;
        if (share(scores[t]) < lowest) {
            lowest = share(scores[t]);
            lowestName = titles[t].name;
        }
    }
    std::printf("all titles: %.1f%% of the best fixed order per title; lowest %.1f%% (%s); "
                "%d seeds\n",
                100 * system / best, 100 * lowest, lowestName.c_str(), seeds);
    std::printf("with sell-outs as \"at least delivered\" alone (the day an issue sold out not "
                "read): %.1f%%\n",
                100 * plainSystem / plainBest);
    return 0;
}
