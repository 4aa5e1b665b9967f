// The orders of a mixed kiosk scored against the simulated truth: 10 dailies, 9 weeklies and 6
// monthlies, 9 months of history imported from the owner's natural layout (a delivery's row,
// then rows with sales alone), then 8 weeks of sheets, each made from the log up to the day
// before. Each title's profit over the weeks of every seed as a share of the best fixed order
// per issue in hindsight over the same issues; over a class or all titles, the sum of profits
// over the sum of the best. Eight weeks hold one or two issues of a monthly: the best order in
// hindsight for one seed's alone is the demand itself, which no estimate can know, so the share
// against each seed's best (the "per seed" columns) is printed beside it. "known" scores the
// same way the order that knows each issue's true demand distribution: what an estimate at
// its best would earn.
// Run: bench/quality/mixed_kiosk_bench [seeds]; KIOSK_WATCH=TITLE prints that title's orders and
// demands on standard error.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "demand/date_order.h"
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

// The best fixed order's profit over the demands in hindsight.
double BestFixed(const demand::Prices& prices, const std::vector<std::int64_t>& demands) {
    const std::int64_t most = *std::max_element(demands.begin(), demands.end());
    double best = 0;
    for (std::int64_t q = 0; q <= most; ++q) {
        double total = 0;
        for (const std::int64_t d : demands)
            total += Profit(prices, q, d);
        best = std::max(best, total);
    }
    return best;
}

// The order with the highest expected profit under an issue's true demand distribution.
std::int64_t KnownOrder(const demand::Prices& prices, double mean) {
    static std::map<std::tuple<double, double, double, double>, std::int64_t> known;
    const auto key = std::tuple(mean, prices.sale, prices.purchase, prices.ret);
    if (const auto found = known.find(key); found != known.end())
        return found->second;
    const auto upTo = static_cast<std::int64_t>(std::ceil(6 * mean + 40));
    const std::vector<double> odds = bench::quality::DemandOdds(mean, upTo);
    std::int64_t order = 0;
    double best = 0;
    for (std::int64_t q = 1; q <= upTo; ++q) {
        double expected = 0;
        for (std::int64_t d = 0; d <= upTo; ++d)
            expected += odds[static_cast<std::size_t>(d)] * Profit(prices, q, d);
        if (expected > best) {
            best = expected;
            order = q;
        }
    }
    return known[key] = order;
}

struct Score {
    double system = 0, known = 0;
    double bestPerSeed = 0;                  // each seed's best fixed order, summed
    std::vector<std::int64_t> seed, demands;  // this seed's issues, and every seed's
    std::size_t Issues() const { return demands.size(); }
};

void RunSeed(std::uint32_t seed, std::vector<Score>& scores, bool timedSellOuts = true) {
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
            if (const std::optional<demand::NewspaperOrders> orders =
                    demand::OrdersFromLog(screened, id, titles[t].prices, judgedAt)) {
                const demand::TitlePlan& plan = screened.plans.at(id);
                const auto set = calendars.titles.find(id);
                const demand::IssueOrder dated = demand::OrderForIssue(
                    *orders, set == calendars.titles.end() ? demand::TitleCalendar{} : set->second,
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
            Score& score = scores[t];
            score.system += Profit(titles[t].prices, order, issue.Demand());
            score.known += Profit(titles[t].prices, KnownOrder(titles[t].prices, issue.mean),
                                  issue.Demand());
            score.seed.push_back(issue.Demand());
            score.demands.push_back(issue.Demand());
        }
    }
    for (std::size_t t = 0; t < titles.size(); ++t) {
        Score& score = scores[t];
        score.bestPerSeed += BestFixed(titles[t].prices, score.seed);
        score.seed.clear();
    }
}

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Daily:
            return "daily";
        case Kind::Weekly:
            return "weekly";
        case Kind::Monthly:
            return "monthly";
    }
    return "";
}

// Profits summed over titles, as shares of the sum of their best.
struct Sums {
    double system = 0, known = 0, best = 0, bestPerSeed = 0;
    std::size_t issues = 0;
    double lowest = 1e9, lowestPerSeed = 1e9;
    std::string lowestName, lowestPerSeedName;

    void Add(const std::string& name, const Score& score, double best) {
        system += score.system;
        known += score.known;
        this->best += best;
        bestPerSeed += score.bestPerSeed;
        issues += score.Issues();
        if (score.system / best < lowest) {
            lowest = score.system / best;
            lowestName = name;
        }
        if (score.system / score.bestPerSeed < lowestPerSeed) {
            lowestPerSeed = score.system / score.bestPerSeed;
            lowestPerSeedName = name;
        }
    }
};

constexpr const char* kRow = "%-18s %-8s %6zu %7.1f%% %7.1f%%   %7.1f%% %7.1f%%\n";

void PrintRow(const std::string& name, const char* kind, std::size_t issues, double system,
              double known, double best, double bestPerSeed) {
    // Names are Cyrillic: pad by characters, not bytes.
    std::string padded = name;
    std::size_t characters = 0;
    for (const char c : name)
        characters += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    padded.append(characters < 18 ? 18 - characters : 0, ' ');
    std::printf(kRow, padded.c_str(), kind, issues, 100 * system / best, 100 * known / best,
                100 * system / bestPerSeed, 100 * known / bestPerSeed);
}

}  // namespace

int main(int argc, char** argv) {
    const int seeds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::vector<MixedTitle> titles = Titles();
    // Beside each run, the same kiosk with an issue's sell-out taken as "at least delivered"
    // alone, the day it sold out on not read.
    std::vector<Score> scores(titles.size()), plain(titles.size());
    for (int seed = 1; seed <= seeds; ++seed) {
        RunSeed(static_cast<std::uint32_t>(seed), scores);
        RunSeed(static_cast<std::uint32_t>(seed), plain, false);
    }
    std::printf("%-18s %-8s %6s %8s %8s   %8s %8s\n", "title", "kind", "issues", "share", "known",
                "per seed", "known");
    Sums all, plainAll;
    std::map<Kind, Sums> classes, plainClasses;
    for (std::size_t t = 0; t < titles.size(); ++t) {
        const Score& score = scores[t];
        const double best = BestFixed(titles[t].prices, score.demands);
        PrintRow(titles[t].name, KindName(titles[t].kind), score.Issues(), score.system,
                 score.known, best, score.bestPerSeed);
        all.Add(titles[t].name, score, best);
        classes[titles[t].kind].Add(titles[t].name, score, best);
        const double plainBest = BestFixed(titles[t].prices, plain[t].demands);
        plainAll.Add(titles[t].name, plain[t], plainBest);
        plainClasses[titles[t].kind].Add(titles[t].name, plain[t], plainBest);
    }
    std::printf("\n");
    for (const auto& [kind, sums] : classes)
        PrintRow(std::string("all ") + KindName(kind) + " titles", "", sums.issues, sums.system,
                 sums.known, sums.best, sums.bestPerSeed);
    PrintRow("all titles", "", all.issues, all.system, all.known, all.best, all.bestPerSeed);
    std::printf("\nall titles: %.1f%% of the best fixed order per title over %d seeds' issues; "
                "lowest %.1f%% (%s); against each seed's best: lowest %.1f%% (%s)\n",
                100 * all.system / all.best, seeds, 100 * all.lowest, all.lowestName.c_str(),
                100 * all.lowestPerSeed, all.lowestPerSeedName.c_str());
    std::printf("with an issue's sell-out as \"at least delivered\" alone:");
    for (const auto& [kind, sums] : plainClasses)
        std::printf(" %s %.1f%% (%.1f%%);", KindName(kind), 100 * sums.system / sums.best,
                    100 * classes[kind].system / classes[kind].best);
    std::printf(" all %.1f%% (%.1f%%)\n", 100 * plainAll.system / plainAll.best,
                100 * all.system / all.best);
    return 0;
}
