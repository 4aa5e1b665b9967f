#pragma once

// Many kiosks' output as one document, whichever report it holds: with labels, text has a
// heading per kiosk, CSV a first column `kiosk` and the kiosk's status and cause last, and JSON
// a `kiosk` key in each object of its one array. Without labels, a single kiosk's output is the
// report's own. Each call but Finish writes one kiosk, in the order given.

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "output/columns.h"
#include "output/csv_writer.h"
#include "output/format.h"
#include "output/json_writer.h"

namespace kiosk::output {

// "Kiosk north:", in the user's language.
std::string KioskHeading(const std::string& label);

class KioskDocument {
  public:
    KioskDocument(std::ostream& out, Format format, bool labelled);

    Format format() const { return format_; }

    // With labels, the kiosk's heading; returns the stream for the report's text under it.
    std::ostream& BeginText(const std::optional<std::string>& label);

    // A record per row, rowsOf(paper) of each paper.
    template <typename Row, typename Paper, typename RowsOf>
    void WriteCsv(const std::optional<std::string>& label, Columns<Row> columns, bool details,
                  const std::vector<Paper>& papers, const RowsOf& rowsOf) {
        WriteCsvHeaderOnce(columns, details, labelled_);
        const std::string lead = labelled_ ? CsvLabel(label.value_or("")) : "";
        const std::string_view tail = labelled_ ? kCsvKioskOk : "";
        for (const Paper& paper : papers)
            for (const Row& row : rowsOf(paper))
                WriteCsvRecord(out_, columns, row, details, lead, tail);
        ++kiosks_;
    }

    template <typename Paper>
    void WriteJson(const std::optional<std::string>& label, Columns<Paper> columns, bool details,
                   const std::vector<Paper>& papers) {
        const std::string lead = labelled_ ? JsonLabel(label.value_or("")) : "";
        for (const Paper& paper : papers)
            WriteJsonItem(JsonObject(columns, paper, details, lead));
        ++kiosks_;
    }

    // A kiosk that was not computed, as a record of its own: its status word ("not_found",
    // "failed", "timed_out") and masked cause; text shows both under the kiosk's heading, CSV
    // leaves the columns' own fields empty.
    template <typename Row>
    void WriteFailure(const std::string& label, std::string_view status, const std::string& cause,
                      Columns<Row> csvColumns, bool details) {
        if (format_ != Format::Csv) {
            WriteFailureRecord(label, status, cause);
            return;
        }
        WriteCsvHeaderOnce(csvColumns, details, true);
        WriteEmptyCsvRecord(out_, csvColumns, details, CsvLabel(label),
                            CsvFailureTail(status, cause));
        ++kiosks_;
    }

    // Ends the document (JSON's array); call once after the last kiosk, also after none.
    void Finish();

  private:
    // CSV's header comes with the first kiosk's records.
    template <typename Row>
    void WriteCsvHeaderOnce(Columns<Row> columns, bool details, bool labelled) {
        if (kiosks_ == 0)
            WriteCsvHeader(out_, columns, details, labelled ? "kiosk," : "",
                           labelled ? kCsvKioskColumns : "");
    }

    static std::string CsvLabel(const std::string& label);
    static std::string CsvFailureTail(std::string_view status, const std::string& cause);
    static std::string JsonLabel(const std::string& label);
    void WriteJsonItem(const std::string& object);
    // Text's and JSON's.
    void WriteFailureRecord(const std::string& label, std::string_view status,
                            const std::string& cause);

    std::ostream& out_;
    Format format_;
    bool labelled_;
    std::size_t kiosks_ = 0;
    bool jsonEmpty_ = true;
};

}  // namespace kiosk::output
