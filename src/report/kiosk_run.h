#pragma once

// One kiosk's part of a run: connecting to its database and computing, or checking, its data.
// Safe to run for several kiosks at once: each has its own components and connection.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chain/kiosk_status.h"
#include "errors/exit_codes.h"
#include "odbc/time_outs.h"
#include "report/decisions.h"
#include "report/kiosks.h"
#include "report/sales_decisions.h"

namespace kiosk::report {

inline constexpr ExitCode kAllComputed = kExitDone, kSomeFailed = kExitProblems,
                          kUsageError = kExitUsage, kDatabaseNotFoundExit = kExitNoDatabase;

// A line for standard error; `program` lines start with "kiosk-report: ".
struct ErrorLine {
    bool program = false;
    std::string text;  // as it came, made visible only when printed
};

struct FieldCheck {
    std::string fieldName;
    std::string fieldType;   // the field's class: declared, or made from the column
    std::string columnType;  // the driver's name of the column's type
};

struct DataSetCheck {
    std::string name;
    enum class State { Open, Failed, NotOpened } state = State::NotOpened;
    std::int32_t rows = 0;
    std::vector<FieldCheck> fields;
    std::string error;  // Failed: the same text the window shows
};

using chain::KioskStatus;
using chain::StatusWord;

// What --check --sales says of the log.
struct LogCheck {
    std::string table;
    std::int64_t rows = 0, badRows = 0;
    std::optional<std::string> firstDay, lastDay;  // among the usable days
    struct Paper {
        PaperName paper;
        std::int32_t days = 0, sellOutDays = 0;
    };
    std::vector<Paper> papers;  // tab2's, in its order
};

struct KioskOutcome {
    KioskStatus status = KioskStatus::Computed;
    std::string cause;  // not computed: why, on one line, with any password masked
    int exitCode = kAllComputed;
    std::vector<ErrorLine> errors;
    std::optional<Decisions> decisions;   // computed; empty when the data could not be read
    std::optional<SalesDecisions> sales;  // the same, from the sales log
    std::vector<DataSetCheck> check;      // --check: Zapros, R1 and R2 (with --sales: R2)
    std::optional<int> rereads;           // --check: second reads of Zapros and R1, once compared
    std::optional<LogCheck> logCheck;     // --check --sales, when the log was read
};

// Connects, waiting on the database as timeOuts says, and computes the decisions. Every
// failure is kept in the outcome.
KioskOutcome ComputeKiosk(const Kiosk& kiosk, const DecisionRequest& request,
                          const TimeOuts& timeOuts);

// Connects, reads tab2 and the sales log `table` in one snapshot and computes the orders.
// Every failure is kept in the outcome.
KioskOutcome ComputeSalesKiosk(const Kiosk& kiosk, const SalesRequest& request,
                               const std::string& table, const TimeOuts& timeOuts);

// Connects, opens the three data sets as the decisions would and describes them. Every failure
// is kept in the outcome.
KioskOutcome CheckKiosk(const Kiosk& kiosk, const TimeOuts& timeOuts);

// Connects, reads tab2 and the sales log `table` as the orders would and describes both.
KioskOutcome CheckSalesKiosk(const Kiosk& kiosk, const std::string& table,
                             const TimeOuts& timeOuts);

}  // namespace kiosk::report
