#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "report/decisions.h"
#include "report/options.h"

namespace kiosk::report {

// Writes the decisions in the chosen format. With details, text and JSON add each
// newspaper's candidates; CSV then has one record per candidate instead of one per newspaper.
// Text is in the user's language; CSV and JSON names stay fixed.
void WriteDecisions(std::ostream& out, const std::vector<Decision>& decisions, Format format,
                    bool details);

// A chain's kiosk that was not computed: its text line and its JSON object.
std::string FailureLine(std::string_view status, const std::string& cause);
std::string JsonKioskFailure(const std::string& label, std::string_view status,
                             const std::string& cause);

// Many kiosks' decisions as one document, in the order written: with labels, text has a
// heading per kiosk, CSV a first column `kiosk` and JSON a `kiosk` key in each object of its
// one array. Without labels, a single kiosk's output is exactly WriteDecisions'.
class DecisionsWriter {
  public:
    DecisionsWriter(std::ostream& out, Format format, bool details, bool labelled);
    void Write(const std::optional<std::string>& label, const std::vector<Decision>& decisions);
    // A kiosk that was not computed, as a record of its own: its status word ("not_found",
    // "failed", "timed_out") and masked cause; text shows both under the kiosk's heading. With
    // labels, the kiosks written with Write have the status "ok".
    void WriteFailure(const std::string& label, std::string_view status, const std::string& cause);
    // Ends the document (JSON's array); call once after the last Write, also after none.
    void Finish();

  private:
    std::ostream& out_;
    Format format_;
    bool details_;
    bool labelled_;
    std::size_t kiosks_ = 0;
    bool jsonEmpty_ = true;
};

}  // namespace kiosk::report
