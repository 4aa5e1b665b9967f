#include "report/output.h"

#include <QtGlobal>
#include <utility>

#include "report/decision_formats.h"
#include "report/escape.h"
#include "report/translate.h"

namespace kiosk::report {

std::string FailureLine(std::string_view status, const std::string& cause) {
    const char* line = status == "not_found"   ? QT_TRANSLATE_NOOP("Output", "not found: %1")
                       : status == "timed_out" ? QT_TRANSLATE_NOOP("Output", "timed out: %1")
                                               : QT_TRANSLATE_NOOP("Output", "failed: %1");
    return Tr("Output", line).arg(QString::fromStdString(VisibleText(cause))).toStdString();
}

std::string JsonKioskFailure(const std::string& label, std::string_view status,
                             const std::string& cause) {
    return "{\"kiosk\": " + JsonString(label) + ", \"kiosk_status\": \"" + std::string(status) +
           "\", \"kiosk_cause\": " + JsonString(cause) + "}";
}

DecisionsWriter::DecisionsWriter(std::ostream& out, Format format, bool details, bool labelled)
    : out_(out), format_(format), details_(details), labelled_(labelled) {
    // JSON is a document even when nothing can be computed; CSV's header only comes with data.
    if (format_ == Format::Json)
        out_ << "[";
}

void DecisionsWriter::Write(const std::optional<std::string>& label,
                            const std::vector<Decision>& decisions) {
    switch (format_) {
        case Format::Text:
            if (labelled_) {
                if (kiosks_ > 0)
                    out_ << '\n';
                out_ << Tr("Output", "Kiosk %1:")
                            .arg(QString::fromStdString(VisibleText(label.value_or(""))))
                            .toStdString()
                     << '\n';
            }
            WriteTextDecisions(out_, decisions, details_);
            break;
        case Format::Csv:
            if (kiosks_ == 0)
                WriteCsvHeader(out_, details_, labelled_);
            WriteCsvDecisions(out_, decisions, details_,
                              labelled_ ? CsvField(GuardFormula(label.value_or(""))) + "," : "");
            break;
        case Format::Json:
            WriteJsonDecisions(out_, decisions, details_,
                               labelled_ ? "\"kiosk\": " + JsonString(label.value_or("")) +
                                               ", \"kiosk_status\": \"ok\", "
                                         : "",
                               jsonEmpty_);
            break;
    }
    ++kiosks_;
}

void DecisionsWriter::WriteFailure(const std::string& label, std::string_view status,
                                   const std::string& cause) {
    switch (format_) {
        case Format::Text: {
            if (kiosks_ > 0)
                out_ << '\n';
            out_ << Tr("Output", "Kiosk %1:")
                        .arg(QString::fromStdString(VisibleText(label)))
                        .toStdString()
                 << '\n';
            out_ << FailureLine(status, cause) << '\n';
            break;
        }
        case Format::Csv:
            if (kiosks_ == 0)
                WriteCsvHeader(out_, details_, true);
            WriteCsvKioskFailure(out_, details_, CsvField(GuardFormula(label)) + ",",
                                 "," + std::string(status) + "," + CsvField(GuardFormula(cause)));
            break;
        case Format::Json:
            out_ << (std::exchange(jsonEmpty_, false) ? "\n  " : ",\n  ")
                 << JsonKioskFailure(label, status, cause);
            break;
    }
    ++kiosks_;
}

void DecisionsWriter::Finish() {
    if (format_ == Format::Json)
        out_ << (jsonEmpty_ ? "]\n" : "\n]\n");
}

void WriteDecisions(std::ostream& out, const std::vector<Decision>& decisions, Format format,
                    bool details) {
    DecisionsWriter writer(out, format, details, false);
    writer.Write(std::nullopt, decisions);
    writer.Finish();
}

}  // namespace kiosk::report
