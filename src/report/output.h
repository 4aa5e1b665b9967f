#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "report/decisions.h"
#include "report/options.h"

namespace kiosk::report {

// CSV's status word; text output shows it in the user's language.
inline constexpr std::string_view kNoPurchase = "no purchase recommended";

// Writes the decisions in the chosen format. With details, text and JSON add each
// newspaper's candidates; CSV then has one record per candidate instead of one per newspaper.
// Text is in the user's language; CSV and JSON names stay fixed.
void WriteDecisions(std::ostream& out, const std::vector<Decision>& decisions, Format format,
                    bool details);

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

// Each run-wide warning once, then each newspaper's own, one line each; with a label, each
// line names the kiosk.
void WriteWarnings(std::ostream& err, const Decisions& decisions,
                   const std::optional<std::string>& label = std::nullopt);

// Shortest text that reads back as the same double ("4", "2.5", "12.35").
std::string FormatNumber(double value);
// A CSV field, quoted when it holds a comma, quote, CR or LF (RFC 4180).
std::string CsvField(std::string_view text);
// A JSON string literal with its quotes.
std::string JsonString(std::string_view text);
// Text from the database made safe for a terminal: control characters and bytes that are not
// UTF-8 shown as escapes ("\n", "\x1b", "\u009b"), everything else unchanged.
std::string VisibleText(std::string_view text);
// A text that a spreadsheet would run as a formula ("=", "+", "-", "@", tab or CR first)
// gets a leading single quote; any other text is returned unchanged.
std::string GuardFormula(std::string_view text);

// The newspaper's most profitable volume is not the one chosen (buying nothing counts as a
// volume of 0 with a profit of 0).
bool ProfitBestDiffers(const Decision& decision);

}  // namespace kiosk::report
