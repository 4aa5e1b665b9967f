#pragma once

// The orders from the sales log in the chosen format, one kiosk after another.

#include <ostream>
#include <vector>

#include "report/columns.h"
#include "report/options.h"
#include "report/report_writer.h"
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
    std::vector<Column<SalesDecision>> JsonColumns() const;
};

extern template class ReportWriter<SalesFormats>;

// Many kiosks' orders as one KioskDocument.
class SalesWriter : public ReportWriter<SalesFormats> {
  public:
    SalesWriter(std::ostream& out, Format format, const SalesFormats& formats, bool labelled);
};

}  // namespace kiosk::report
