/*
 * Prints warnings one per line, the run-wide ones first, then each paper's. Both public overloads
 * share one template, which asks of its argument only runWarnings and papers.
 */
#include "report/warning_output.h"

#include "output/escape.h"
#include "report/translate.h"

namespace kiosk::report {

namespace {

template <typename Run>
void WriteAll(std::ostream& err, const Run& decisions, const std::optional<std::string>& label) {
    // Built once for all lines: the label "A" gives "kiosk-report: A: warning: " in English.
    const std::string prefix =
        "kiosk-report: " + (label ? output::VisibleText(*label) + ": " : "") +
        Tr("Output", "warning").toStdString() + ": ";
    for (const Warning& w : decisions.runWarnings)
        err << prefix << output::VisibleText(w.message) << '\n';
    // A warning of Run scope found on a paper is passed over, so that it is not repeated for each
    // paper.
    for (const auto& d : decisions.papers)
        for (const Warning& w : d.warnings)
            if (w.scope == Warning::Scope::Newspaper)
                err << prefix << output::VisibleText(Label(d.paper)) << ": "
                    << output::VisibleText(w.message) << '\n';
}

}  // namespace

void WriteWarnings(std::ostream& err, const Decisions& decisions,
                   const std::optional<std::string>& label) {
    WriteAll(err, decisions, label);
}

void WriteWarnings(std::ostream& err, const SalesDecisions& decisions,
                   const std::optional<std::string>& label) {
    WriteAll(err, decisions, label);
}

}  // namespace kiosk::report
