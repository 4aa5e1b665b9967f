#include "report/csv_writer.h"
#include "report/decision_columns.h"
#include "report/decision_formats.h"

namespace kiosk::report {

void WriteCsvHeader(std::ostream& out, bool details, bool labelled) {
    const std::string_view lead = labelled ? "kiosk," : "";
    if (details)
        WriteCsvHeader(out, CandidateColumns(), details, lead);
    else
        WriteCsvHeader(out, DecisionColumns(), details, lead);
}

void WriteCsvDecisions(std::ostream& out, const std::vector<Decision>& decisions, bool details,
                       std::string_view lead) {
    for (const Decision& d : decisions) {
        if (!details) {
            WriteCsvRecord(out, DecisionColumns(), d, details, lead);
            continue;
        }
        for (const CandidateRow& row : CandidateRows(d))
            WriteCsvRecord(out, CandidateColumns(), row, details, lead);
    }
}

}  // namespace kiosk::report
