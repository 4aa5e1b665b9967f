#pragma once

// kiosk-report --sales --by-weekday on the five-year log, in process as the benches time it:
// connect, read tab2 and the log in one snapshot, screen, estimate, write the text.

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "five_year_log.h"
#include "report/kiosk_run.h"
#include "report/sales_output.h"

namespace kiosk::bench {

// The text's size. A report short of any newspaper ends the bench: its time would mean nothing.
inline std::size_t SalesByWeekday(const std::string& connectionString) {
    using namespace kiosk::report;
    const Kiosk kiosk{std::nullopt, Kiosk::Source::ConnectionString, connectionString, {}};
    SalesRequest request;
    request.byWeekday = true;
    const KioskOutcome outcome = ComputeSalesKiosk(kiosk, request, "Prodazhi", {});
    if (!outcome.sales || outcome.sales->papers.size() != kLogPapers)
        std::abort();
    std::ostringstream out;
    SalesWriter writer(out, Format::Text, SalesFormats{.byWeekday = true}, false);
    writer.Write(std::nullopt, outcome.sales->papers);
    writer.Finish();
    return out.str().size();
}

}  // namespace kiosk::bench
