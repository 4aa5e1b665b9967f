#include "report/output.h"

#include "report/decision_formats.h"
#include "report/escape.h"
#include "report/translate.h"

namespace kiosk::report {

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
            WriteJsonDecisions(
                out_, decisions, details_,
                labelled_ ? "\"kiosk\": " + JsonString(label.value_or("")) + ", " : "", jsonEmpty_);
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
