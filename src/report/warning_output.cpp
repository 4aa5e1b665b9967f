/*
 * Prints the warnings of either kind of decisions through one template, which relies on both
 * having runWarnings and papers.
 */
#include "report/warning_output.h"

#include "report/escape.h"
#include "report/translate.h"

namespace kiosk::report {

namespace {

template <typename Run>
void WriteAll(std::ostream& err, const Run& decisions, const std::optional<std::string>& label) {
    // With the label "A" and English texts, a line starts "kiosk-report: A: warning: ".
    const std::string prefix = "kiosk-report: " + (label ? VisibleText(*label) + ": " : "") +
                               Tr("Output", "warning").toStdString() + ": ";
    for (const Warning& w : decisions.runWarnings)
        err << prefix << VisibleText(w.message) << '\n';
    // A sales decision also carries copies of the run-wide warnings; the scope test keeps them
    // from being printed again under each newspaper.
    for (const auto& d : decisions.papers)
        for (const Warning& w : d.warnings)
            if (w.scope == Warning::Scope::Newspaper)
                err << prefix << VisibleText(Label(d.paper)) << ": " << VisibleText(w.message)
                    << '\n';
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
