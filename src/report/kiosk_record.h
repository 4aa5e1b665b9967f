#pragma once

// One kiosk's part of a report's output, written where the kiosk was computed (a worker
// process of a chain, or this one) and printed in the list's order by the chain's process.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "report/kiosk_run.h"
#include "report/options.h"
#include "report/output.h"
#include "report/sales_output.h"

namespace kiosk::report {

// Writes one kiosk's decisions or orders, whichever the run computes.
class ResultWriter {
  public:
    ResultWriter(std::ostream& out, const Options& options, bool labelled);
    void Write(const std::optional<std::string>& label, const KioskOutcome& outcome);
    // A kiosk of a chain that was not computed: a record of its own where the format has one,
    // also when the list names that kiosk alone.
    void WriteOutcome(const std::optional<std::string>& label, const KioskOutcome& outcome);
    void Finish();

  private:
    std::optional<DecisionsWriter> decisions_;
    std::optional<SalesWriter> sales_;
};

// The outcome's errors for standard error, each after the kiosk's label when it has one.
void WriteErrors(std::ostream& err, const KioskOutcome& outcome,
                 const std::optional<std::string>& label);

// --check's description of one kiosk.
void WriteCheckOf(std::ostream& out, const KioskOutcome& outcome);

// A kiosk of a chain as bytes: its output as the document's first kiosk and after another
// one (a heading's blank line, CSV's header, JSON's comma differ), and its lines for standard
// error.
struct KioskRecord {
    std::string first, later;
    std::string errors;
    int exitCode = kAllComputed;
};

KioskRecord RecordOf(const Kiosk& kiosk, const KioskOutcome& outcome, const Options& options);

// What frames a chain's kiosks in the run's format: JSON's brackets; the end differs when no
// kiosk wrote anything.
struct ChainFrame {
    std::string opening, closingEmpty, closing;
};

ChainFrame FrameOf(const Options& options);

// A record through a pipe and back.
std::string Serialise(const KioskRecord& record);
KioskRecord Deserialise(std::string_view bytes);

}  // namespace kiosk::report
