#pragma once

// The orders from the sales log in the chosen format, one kiosk after another.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "report/options.h"
#include "report/sales_decisions.h"

namespace kiosk::report {

// As DecisionsWriter: with labels, text has a heading per kiosk, CSV a first column `kiosk` and
// JSON a `kiosk` key in each object of its one array. CSV has one record per newspaper, or per
// candidate with details, or per weekday with byWeekday (not both).
class SalesWriter {
  public:
    SalesWriter(std::ostream& out, Format format, bool details, bool byWeekday, bool labelled);
    void Write(const std::optional<std::string>& label, const std::vector<SalesDecision>& papers);
    // Ends the document (JSON's array); call once after the last Write, also after none.
    void Finish();

  private:
    std::ostream& out_;
    Format format_;
    bool details_;
    bool byWeekday_;
    bool labelled_;
    std::size_t kiosks_ = 0;
    bool jsonEmpty_ = true;
};

}  // namespace kiosk::report
