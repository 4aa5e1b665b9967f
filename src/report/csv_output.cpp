/*
 * Picks the column table by detail level, one record per newspaper or, with details, one per
 * candidate, and passes it to the generic CSV writers. Header, data and failure records need the
 * same details flag and matching lead and tail, or the fields no longer line up under their names.
 */
#include "report/csv_writer.h"
#include "report/decision_columns.h"
#include "report/decision_formats.h"

namespace kiosk::report {

void WriteCsvHeader(std::ostream& out, bool details, bool labelled) {
    const std::string_view lead = labelled ? "kiosk," : "";
    const std::string_view tail = labelled ? kCsvKioskColumns : "";
    if (details)
        WriteCsvHeader(out, CandidateColumns(), details, lead, tail);
    else
        WriteCsvHeader(out, DecisionColumns(), details, lead, tail);
}

void WriteCsvDecisions(std::ostream& out, const std::vector<Decision>& decisions, bool details,
                       std::string_view lead) {
    // A lead means kiosk labels are in use, so the record must also fill the header's two closing
    // columns: status ok and an empty cause.
    const std::string_view tail = lead.empty() ? "" : kCsvKioskOk;
    for (const Decision& d : decisions) {
        if (!details) {
            WriteCsvRecord(out, DecisionColumns(), d, details, lead, tail);
            continue;
        }
        // A failed decision has its candidates cleared, so with details it adds no line here.
        for (const CandidateRow& row : CandidateRows(d))
            WriteCsvRecord(out, CandidateColumns(), row, details, lead, tail);
    }
}

void WriteCsvKioskFailure(std::ostream& out, bool details, std::string_view lead,
                          std::string_view tail) {
    if (details)
        WriteEmptyCsvRecord(out, CandidateColumns(), details, lead, tail);
    else
        WriteEmptyCsvRecord(out, DecisionColumns(), details, lead, tail);
}

}  // namespace kiosk::report
