/*
 * Picks the columns and rows for purchase decisions and leaves the writing itself to ReportWriter,
 * for one kiosk through WriteDecisions or for several through DecisionsWriter.
 */
#include "report/output.h"

#include "report/decision_columns.h"
#include "report/paper_columns.h"

namespace kiosk::report {

template <typename Fn>
void DecisionFormats::WithCsvColumns(const Fn& write) const {
    if (details)
        write(CandidateColumns(), CandidateRows);
    else
        write(DecisionColumns(), OwnRow<Decision>);
}

Columns<Decision> DecisionFormats::JsonColumns() const {
    return DecisionColumns();
}

// Matches the extern declaration in the header; it needs the body of WithCsvColumns, so both stay
// in one file.
template class ReportWriter<DecisionFormats>;

DecisionsWriter::DecisionsWriter(std::ostream& out, Format format, bool details, bool labelled)
    : ReportWriter(out, format, labelled, DecisionFormats{details}) {}

void WriteDecisions(std::ostream& out, const std::vector<Decision>& decisions, Format format,
                    bool details) {
    DecisionsWriter writer(out, format, details, false);
    writer.Write(std::nullopt, decisions);
    writer.Finish();
}

}  // namespace kiosk::report
