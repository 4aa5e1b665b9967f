#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "report/decisions.h"
#include "report/sales_decisions.h"

namespace kiosk::report {

// Each run-wide warning once, then each newspaper's own, one line each; with a label, each
// line names the kiosk.
void WriteWarnings(std::ostream& err, const Decisions& decisions,
                   const std::optional<std::string>& label = std::nullopt);
void WriteWarnings(std::ostream& err, const SalesDecisions& decisions,
                   const std::optional<std::string>& label = std::nullopt);

}  // namespace kiosk::report
