#pragma once

#include <ostream>
#include <vector>

#include "output/columns.h"
#include "output/report_writer.h"
#include "report/decisions.h"
#include "report/options.h"

namespace kiosk::report {

// The decisions in each format. With details, text and JSON add each newspaper's candidates;
// CSV then has one record per candidate instead of one per newspaper. Text is in the user's
// language; CSV and JSON names stay fixed.
struct DecisionFormats {
    using Paper = Decision;
    bool details = false;

    // In text_output.cpp.
    void WriteText(std::ostream& out, const std::vector<Decision>& papers) const;
    template <typename Fn>
    void WithCsvColumns(const Fn& write) const;
    output::Columns<Decision> JsonColumns() const;
};

}  // namespace kiosk::report

// Instantiated once, in output.cpp.
extern template class kiosk::output::ReportWriter<kiosk::report::DecisionFormats>;

namespace kiosk::report {

// Many kiosks' decisions as one KioskDocument.
class DecisionsWriter : public output::ReportWriter<DecisionFormats> {
  public:
    DecisionsWriter(std::ostream& out, Format format, bool details, bool labelled);
};

// One kiosk's decisions alone.
void WriteDecisions(std::ostream& out, const std::vector<Decision>& decisions, Format format,
                    bool details);

}  // namespace kiosk::report
