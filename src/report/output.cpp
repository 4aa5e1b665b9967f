/*
 * Supplies the decision columns that the shared report writer asks for, and a single call that
 * opens a writer, writes one kiosk's decisions without a label and finishes it.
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

output::Columns<Decision> DecisionFormats::JsonColumns() const {
    return DecisionColumns();
}

}  // namespace kiosk::report

// Stands after the definition of WithCsvColumns because the writer's code can be generated only
// where that template's body is visible.
template class kiosk::output::ReportWriter<kiosk::report::DecisionFormats>;

namespace kiosk::report {

DecisionsWriter::DecisionsWriter(std::ostream& out, Format format, bool details, bool labelled)
    : output::ReportWriter<DecisionFormats>(out, format, labelled, DecisionFormats{details}) {}

void WriteDecisions(std::ostream& out, const std::vector<Decision>& decisions, Format format,
                    bool details) {
    DecisionsWriter writer(out, format, details, false);
    writer.Write(std::nullopt, decisions);
    writer.Finish();
}

}  // namespace kiosk::report
