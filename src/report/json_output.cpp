/*
 * Appends each decision as an object to an array whose brackets the caller writes; first persists
 * across calls, so only the array's first object goes without a comma.
 */
#include <utility>

#include "report/decision_columns.h"
#include "report/decision_formats.h"
#include "report/json_writer.h"

namespace kiosk::report {

void WriteJsonDecisions(std::ostream& out, const std::vector<Decision>& decisions, bool details,
                        std::string_view lead, bool& first) {
    for (const Decision& d : decisions)
        out << (std::exchange(first, false) ? "\n  " : ",\n  ")
            << JsonObject(DecisionColumns(), d, details, lead);
}

}  // namespace kiosk::report
