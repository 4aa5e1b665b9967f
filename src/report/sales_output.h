#pragma once

// The orders from the sales log in the chosen format, one kiosk after another.

#include <ostream>
#include <vector>

#include "output/columns.h"
#include "output/report_writer.h"
#include "report/options.h"
#include "report/sales_decisions.h"

namespace kiosk::report {

// The orders in each format. CSV has one record per newspaper, or per candidate with details,
// or per weekday with byWeekday (not both). With a date, one record per newspaper with its
// order for that date alone.
struct SalesFormats {
    using Paper = SalesDecision;
    bool details = false;
    bool byWeekday = false;
    bool dated = false;

    void WriteText(std::ostream& out, const std::vector<SalesDecision>& papers) const;
    template <typename Fn>
    void WithCsvColumns(const Fn& write) const;
    std::vector<output::Column<SalesDecision>> JsonColumns() const;
};

}  // namespace kiosk::report

// Instantiated once, in sales_output.cpp.
extern template class kiosk::output::ReportWriter<kiosk::report::SalesFormats>;

namespace kiosk::report {

// Many kiosks' orders as one KioskDocument.
class SalesWriter : public output::ReportWriter<SalesFormats> {
  public:
    SalesWriter(std::ostream& out, Format format, const SalesFormats& formats, bool labelled);
};

}  // namespace kiosk::report
