/*
 * Joins the output of several kiosks into one text, CSV or JSON document. The constructor opens
 * the JSON array and Finish closes it, so Finish has to come once, after the last kiosk. In
 * between, kiosks_ tells whether a blank line or the CSV header is due, and jsonEmpty_ whether an
 * item needs a comma before it.
 */
#include "output/kiosk_document.h"

#include <QtGlobal>
#include <utility>

#include "i18n/translate.h"
#include "output/escape.h"

namespace kiosk::output {

namespace {

std::string FailureLine(std::string_view status, const std::string& cause) {
    // QT_TRANSLATE_NOOP only marks the literals for extraction; Tr below looks up the translation.
    // Any status other than the two named reads as "failed".
    const char* line = status == "not_found"   ? QT_TRANSLATE_NOOP("Output", "not found: %1")
                       : status == "timed_out" ? QT_TRANSLATE_NOOP("Output", "timed out: %1")
                                               : QT_TRANSLATE_NOOP("Output", "failed: %1");
    return i18n::Tr("Output", line).arg(QString::fromStdString(VisibleText(cause))).toStdString();
}

}  // namespace

std::string KioskHeading(const std::string& label) {
    return i18n::Tr("Output", "Kiosk %1:")
        .arg(QString::fromStdString(VisibleText(label)))
        .toStdString();
}

KioskDocument::KioskDocument(std::ostream& out, Format format, bool labelled)
    : out_(out), format_(format), labelled_(labelled) {
    // JSON is a document even when nothing can be computed; CSV's header only comes with data.
    if (format_ == Format::Json)
        out_ << "[";
}

std::ostream& KioskDocument::BeginText(const std::optional<std::string>& label) {
    if (labelled_) {
        // kiosks_ counts the kiosks already written, so the blank line falls between kiosks and
        // not before the first.
        if (kiosks_ > 0)
            out_ << '\n';
        out_ << KioskHeading(label.value_or("")) << '\n';
    }
    ++kiosks_;
    return out_;
}

void KioskDocument::WriteFailureRecord(const std::string& label, std::string_view status,
                                       const std::string& cause) {
    // The label is written here whatever labelled_ says, unlike in BeginText.
    if (format_ == Format::Text) {
        if (kiosks_ > 0)
            out_ << '\n';
        out_ << KioskHeading(label) << '\n' << FailureLine(status, cause) << '\n';
    } else {
        WriteJsonItem("{\"kiosk\": " + JsonString(label) + ", \"kiosk_status\": \"" +
                      std::string(status) + "\", \"kiosk_cause\": " + JsonString(cause) + "}");
    }
    ++kiosks_;
}

void KioskDocument::Finish() {
    // With no item the "[" is still on the open line, which gives "[]"; otherwise the bracket gets
    // its own line.
    if (format_ == Format::Json)
        out_ << (jsonEmpty_ ? "]\n" : "\n]\n");
}

std::string KioskDocument::CsvLabel(const std::string& label) {
    return CsvField(GuardFormula(label)) + ",";
}

std::string KioskDocument::CsvFailureTail(std::string_view status, const std::string& cause) {
    // Fills the two columns of kCsvKioskColumns: status "failed" with cause "a,b" gives
    // ,failed,"a,b".
    std::string tail(1, ',');
    tail.append(status).append(1, ',').append(CsvField(GuardFormula(cause)));
    return tail;
}

std::string KioskDocument::JsonLabel(const std::string& label) {
    // Ends in a comma because JsonObject puts the columns' members straight after it.
    return "\"kiosk\": " + JsonString(label) + ", \"kiosk_status\": \"ok\", ";
}

void KioskDocument::WriteJsonItem(const std::string& object) {
    // exchange returns the old flag and clears it, so only the first item goes without a comma.
    out_ << (std::exchange(jsonEmpty_, false) ? "\n  " : ",\n  ") << object;
}

}  // namespace kiosk::output
