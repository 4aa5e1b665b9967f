/*
 * Writes decisions as text: a table of them all, a note when ProfitBestDiffers holds for at least
 * one, and with details a candidate table per decision and a legend. NoCandidates supplies the
 * error text of a decision that failed.
 */
#include "report/output.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "output/text_table.h"
#include "report/decision_columns.h"
#include "report/paper_tables.h"
#include "report/translate.h"

namespace kiosk::report {

namespace {

std::optional<std::string> NoCandidates(const Decision& d) {
    if (d.error)
        return FailedText(*d.error);
    return std::nullopt;
}

}  // namespace

void DecisionFormats::WriteText(std::ostream& out, const std::vector<Decision>& decisions) const {
    output::WriteTable(
        out, output::MakeTextTable(DecisionColumns(), decisions, details, kOutputContext));
    if (std::any_of(decisions.begin(), decisions.end(), ProfitBestDiffers))
        out << Tr("Output",
                  "! the volume with the highest expected profit per day is not the chosen one")
                   .toStdString()
            << '\n';
    if (!details)
        return;
    // The unary plus turns the captureless lambda into a plain function pointer. The columns are
    // the same for each decision, so its argument goes unused.
    WritePaperTables(
        out, decisions, +[](const Decision&) { return CandidateColumns(); }, CandidateRows,
        NoCandidates, kOutputContext);
    out << '\n'
        << Tr("Output",
              "* the chosen volume; ! the highest expected profit per day. Per day: "
              "copies and roubles, averaged over the days of the demand table.")
               .toStdString()
        << '\n';
}

}  // namespace kiosk::report
