#pragma once

// A report's writer: each kiosk in the report's format, framed by a KioskDocument.
//
// Formats says what the report writes in each format:
//   using Paper = ...;  a newspaper's record
//   bool details;
//   void WriteText(std::ostream& out, const std::vector<Paper>& papers) const;
//   template <typename Fn> void WithCsvColumns(const Fn& write) const;
//       calls write(columns, rowsOf) with the columns of the CSV records and a paper's rows
//   auto JsonColumns() const;  what Columns<Paper> is made from
// A report's source defines its Formats' members and instantiates its writer there.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "output/columns.h"
#include "output/format.h"
#include "output/kiosk_document.h"

namespace kiosk::output {

template <typename Formats>
class ReportWriter {
  public:
    using Paper = typename Formats::Paper;

    ReportWriter(std::ostream& out, Format format, bool labelled, Formats formats);
    void Write(const std::optional<std::string>& label, const std::vector<Paper>& papers);
    // As KioskDocument::WriteFailure. With labels, the kiosks written with Write have the
    // status "ok".
    void WriteFailure(const std::string& label, std::string_view status, const std::string& cause);
    // Ends the document (JSON's array); call once after the last Write, also after none.
    void Finish();

  private:
    KioskDocument document_;
    Formats formats_;
};

template <typename Formats>
ReportWriter<Formats>::ReportWriter(std::ostream& out, Format format, bool labelled,
                                    Formats formats)
    : document_(out, format, labelled), formats_(formats) {}

template <typename Formats>
void ReportWriter<Formats>::Write(const std::optional<std::string>& label,
                                  const std::vector<Paper>& papers) {
    switch (document_.format()) {
        case Format::Text:
            formats_.WriteText(document_.BeginText(label), papers);
            break;
        case Format::Csv:
            formats_.WithCsvColumns([&](auto columns, const auto& rowsOf) {
                document_.WriteCsv(label, columns, formats_.details, papers, rowsOf);
            });
            break;
        case Format::Json: {
            const auto columns = formats_.JsonColumns();
            document_.WriteJson(label, Columns<Paper>(columns), formats_.details, papers);
            break;
        }
    }
}

template <typename Formats>
void ReportWriter<Formats>::WriteFailure(const std::string& label, std::string_view status,
                                         const std::string& cause) {
    formats_.WithCsvColumns([&](auto columns, const auto&) {
        document_.WriteFailure(label, status, cause, columns, formats_.details);
    });
}

template <typename Formats>
void ReportWriter<Formats>::Finish() {
    document_.Finish();
}

}  // namespace kiosk::output
