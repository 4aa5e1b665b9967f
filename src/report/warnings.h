#pragma once

// Data that makes a decision silently wrong, found before anyone relies on it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "demand/screen_log.h"
#include "optimisation/optimal_purchase.h"

namespace kiosk::report {

struct Warning {
    enum class Scope { Run, Newspaper };
    Scope scope = Scope::Run;
    std::string kind;     // fixed, for scripts: "shared_days_column", "days_all_zero", ...
    std::string message;  // in the user's language
};

// A newspaper as tab2 lists it; NULLs are empty.
struct PaperName {
    std::optional<std::int32_t> id;
    std::optional<std::string> name;
};
// "Правда (Id 1)"; NULLs show as "NULL".
std::string Label(const PaperName& paper);

// The newspaper takes its days from Chisl_spid, the column that many can share.
bool TakesSharedDays(const PaperName& paper);
// When two or more newspapers take their days from Chisl_spid, one warning names them.
std::optional<Warning> CheckSharedDaysColumn(std::span<const PaperName> papers);

// The decision pairs the query's j-th volume with the table's j-th days: warns when the query
// delivers another number of rows, other volumes or the same in another order, and when a demand
// volume stands on more than one row.
std::vector<Warning> CheckDemandTable(std::span<const DemandRow> rows,
                                      std::span<const std::int32_t> queryVolumes,
                                      std::int32_t queryRowCount);

// A newspaper's days that leave no money view: one below zero, or all zero.
std::optional<Warning> CheckDays(std::span<const std::int32_t> days);

// The money view's arithmetic left its range.
Warning MoneyOutOfRange();

// A row of the sales log left out: names its day, its newspaper and what is wrong; the kind
// tells the fault ("log_null", "log_day_twice", ...).
Warning BadLogRow(const demand::BadRow& row);
// No usable day of the newspaper in the log: no order.
Warning NoUsableDays();
// The best order may lie above the highest volume ever delivered; `probe` is one to try.
Warning DemandAboveHistory(std::int64_t highest, std::int64_t probe);
// Returns credited at the purchase price or more: the order is the probe above the most ever
// delivered.
Warning ReturnsFullCredit(std::int64_t highest, std::int64_t order);
// tab2 has the newspaper's Id on more than one row: no order for any of them.
Warning DuplicateId(std::int32_t id);
// No delivery on any weekday lately: taken as no longer published, no order.
Warning NotPublished();

}  // namespace kiosk::report
