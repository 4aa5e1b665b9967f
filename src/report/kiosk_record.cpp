/*
 * Turns a kiosk's outcome into output bytes, either straight to a stream or as a KioskRecord that
 * can travel between processes. RecordOf renders the same kiosk twice, as the first in the
 * document and as a later one, because the process that computes it need not know its place;
 * FrameOf supplies the opening and the closings around such parts. Both get their bytes by running
 * a ResultWriter on a string stream, so the format's rules stay in the writers. Serialise and
 * Deserialise carry the record as four length-prefixed parts.
 */
#include "report/kiosk_record.h"

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <stdexcept>

#include "odbc/connection_string.h"
#include "output/escape.h"
#include "output/kiosk_document.h"
#include "report/check_output.h"
#include "report/warning_output.h"

namespace kiosk::report {

using namespace kiosk::output;

ResultWriter::ResultWriter(std::ostream& out, const Options& options, bool labelled) {
    // Exactly one of the two writers is created, and the other methods act on whichever exists.
    if (options.sales)
        sales_.emplace(out, options.format,
                       SalesFormats{options.details, options.byWeekday, options.date.has_value()},
                       labelled);
    else
        decisions_.emplace(out, options.format, options.details, labelled);
}

void ResultWriter::Write(const std::optional<std::string>& label, const KioskOutcome& outcome) {
    // An outcome that holds no result writes nothing here; its errors go out through WriteErrors.
    if (outcome.decisions && decisions_)
        decisions_->Write(label, outcome.decisions->papers);
    if (outcome.sales && sales_)
        sales_->Write(label, outcome.sales->papers);
}

void ResultWriter::WriteOutcome(const std::optional<std::string>& label,
                                const KioskOutcome& outcome) {
    // Without a label there is no failure record to write, so a lone kiosk's failure leaves only
    // its error lines.
    if (!label || outcome.status == KioskStatus::Computed) {
        Write(label, outcome);
        return;
    }
    if (decisions_)
        decisions_->WriteFailure(*label, StatusWord(outcome.status), outcome.cause);
    if (sales_)
        sales_->WriteFailure(*label, StatusWord(outcome.status), outcome.cause);
}

void ResultWriter::Finish() {
    if (decisions_)
        decisions_->Finish();
    if (sales_)
        sales_->Finish();
}

void WriteErrors(std::ostream& err, const KioskOutcome& outcome,
                 const std::optional<std::string>& label) {
    // A label may hold control characters as well, so it is escaped like the message.
    const std::string prefix = label ? VisibleText(*label) + ": " : std::string();
    // Masking runs before escaping, so that it sees the message as it was and not with its
    // characters already rewritten.
    for (const ErrorLine& line : outcome.errors)
        err << (line.program ? "kiosk-report: " : "") << prefix
            << VisibleText(MaskSecrets(line.text)) << '\n';
}

void WriteCheckOf(std::ostream& out, const KioskOutcome& outcome) {
    WriteCheck(out, outcome.check, outcome.rereads);
    if (outcome.logCheck)
        WriteLogCheck(out, *outcome.logCheck);
}

namespace {

// A kiosk written before, so that what follows is written as after one.
KioskOutcome Placeholder() {
    KioskOutcome outcome;
    // Any status but Computed would do: together with a label it leads WriteOutcome to the failure
    // record, which needs no decisions.
    outcome.status = KioskStatus::Failed;
    return outcome;
}

// The bytes `write` adds to a chain's document: as its first kiosk, or after another.
template <typename Write>
std::string Written(const Options& options, bool afterAnother, const Write& write) {
    std::ostringstream out;
    ResultWriter writer(out, options, true);
    if (afterAnother)
        writer.WriteOutcome(std::string(), Placeholder());
    const std::size_t before = out.str().size();
    write(writer);
    return out.str().substr(before);
}

}  // namespace

KioskRecord RecordOf(const Kiosk& kiosk, const KioskOutcome& outcome, const Options& options) {
    KioskRecord record;
    record.exitCode = outcome.exitCode;
    std::ostringstream err;
    // The warnings come before the errors, and both go into one string so that a kiosk's lines
    // stay together when printed.
    if (outcome.decisions)
        WriteWarnings(err, *outcome.decisions, kiosk.label);
    if (outcome.sales)
        WriteWarnings(err, *outcome.sales, kiosk.label);
    WriteErrors(err, outcome, kiosk.label);
    record.errors = err.str();
    if (options.check) {
        std::ostringstream out;
        out << KioskHeading(kiosk.label.value_or("")) << '\n';
        WriteCheckOf(out, outcome);
        record.first = out.str();
        // In a check the two forms differ only by the blank line that parts a kiosk from the one
        // before.
        record.later = '\n' + record.first;
        return record;
    }
    const auto write = [&](ResultWriter& writer) { writer.WriteOutcome(kiosk.label, outcome); };
    record.first = Written(options, false, write);
    record.later = Written(options, true, write);
    return record;
}

ChainFrame FrameOf(const Options& options) {
    if (options.check)
        return {};
    ChainFrame frame;
    std::ostringstream opened;
    {
        // Constructing the writer is what emits the opening; nothing else is asked of it.
        const ResultWriter writer(opened, options, true);
    }
    frame.opening = opened.str();
    const auto finish = [](ResultWriter& writer) { writer.Finish(); };
    // Finishing a writer that has written no kiosk gives the end of an empty document; finishing
    // after the placeholder gives the usual end.
    frame.closingEmpty = Written(options, false, finish);
    frame.closing = Written(options, true, finish);
    return frame;
}

namespace {

// Prefixes the part with its size as eight bytes in the machine's own byte order, so that it may
// hold any byte, line breaks and zeros included. Both ends must therefore share that byte order.
void Put(std::string& bytes, const std::string& part) {
    const std::uint64_t size = part.size();
    bytes.append(reinterpret_cast<const char*>(&size), sizeof size).append(part);
}

std::string Take(std::string_view& bytes) {
    std::uint64_t size = 0;
    if (bytes.size() < sizeof size)
        throw std::runtime_error("a kiosk's record came back cut short");
    std::memcpy(&size, bytes.data(), sizeof size);
    bytes.remove_prefix(sizeof size);
    // The size is compared with what is left after the prefix. Without this test substr would
    // quietly return a shorter part.
    if (bytes.size() < size)
        throw std::runtime_error("a kiosk's record came back cut short");
    std::string part(bytes.substr(0, size));
    bytes.remove_prefix(size);
    return part;
}

}  // namespace

std::string Serialise(const KioskRecord& record) {
    std::string bytes;
    // The order of these four parts is the format: Deserialise takes them in the same order, so a
    // change here needs the same change there.
    Put(bytes, std::to_string(record.exitCode));
    Put(bytes, record.first);
    Put(bytes, record.later);
    Put(bytes, record.errors);
    return bytes;
}

KioskRecord Deserialise(std::string_view bytes) {
    KioskRecord record;
    // Throws when the first part does not start with a number; Take throws when the bytes run out.
    record.exitCode = std::stoi(Take(bytes));
    record.first = Take(bytes);
    record.later = Take(bytes);
    record.errors = Take(bytes);
    return record;
}

}  // namespace kiosk::report
