#include <algorithm>

#include "report/decision_columns.h"
#include "report/decision_formats.h"
#include "report/escape.h"
#include "report/text_table.h"
#include "report/translate.h"

namespace kiosk::report {

void WriteTextDecisions(std::ostream& out, const std::vector<Decision>& decisions, bool details) {
    WriteTable(out, MakeTextTable(DecisionColumns(), decisions, details, kOutputContext));
    if (std::any_of(decisions.begin(), decisions.end(), ProfitBestDiffers))
        out << Tr("Output",
                  "! the volume with the highest expected profit per day is not the chosen one")
                   .toStdString()
            << '\n';
    if (!details)
        return;
    for (const Decision& d : decisions) {
        out << '\n' << VisibleText(Label(d.paper));
        if (d.error) {
            out << ": " << FailedText(*d.error) << '\n';
            continue;
        }
        out << ":\n";
        WriteTable(out,
                   MakeTextTable(CandidateColumns(), CandidateRows(d), details, kOutputContext),
                   "  ");
    }
    out << '\n'
        << Tr("Output",
              "* the chosen volume; ! the highest expected profit per day. Per day: "
              "copies and roubles, averaged over the days of the demand table.")
               .toStdString()
        << '\n';
}

}  // namespace kiosk::report
