#include "report/sales_output.h"

#include <algorithm>
#include <utility>

#include "report/csv_writer.h"
#include "report/decision_columns.h"
#include "report/escape.h"
#include "report/json_writer.h"
#include "report/sales_columns.h"
#include "report/text_table.h"
#include "report/translate.h"

namespace kiosk::report {

namespace {

// Each newspaper's own table under its name.
template <typename Row>
void WriteSubTables(std::ostream& out, const std::vector<SalesDecision>& papers,
                    Columns<Row> columns, std::vector<Row> (*rows)(const SalesDecision&)) {
    for (const SalesDecision& d : papers) {
        out << '\n' << VisibleText(Label(d.paper));
        if (!d.order) {
            out << ": " << Tr("Output", "no usable day").toStdString() << '\n';
            continue;
        }
        out << ":\n";
        WriteTable(out, MakeTextTable(columns, rows(d), true, kOutputContext), "  ");
    }
}

void WriteText(std::ostream& out, const std::vector<SalesDecision>& papers, bool details,
               bool byWeekday) {
    const std::vector<Column<SalesDecision>> columns = SalesColumns(byWeekday);
    WriteTable(out,
               MakeTextTable(Columns<SalesDecision>(columns), papers, details, kOutputContext));
    if (std::any_of(papers.begin(), papers.end(),
                    [](const SalesDecision& d) { return d.order && !d.demandKnown; }))
        out << Tr("Output",
                  "Demand known \"no\": the best order may lie above anything ever delivered; "
                  "order the probe on some days to learn more.")
                   .toStdString()
            << '\n';
    if (byWeekday) {
        WriteSubTables(out, papers, WeekdayColumns(), WeekdayRows);
        const auto pooled = [](const SalesDecision& d) {
            return std::any_of(d.byWeekday.begin(), d.byWeekday.end(),
                               [](const demand::WeekdayOrder& w) { return w.pooled; });
        };
        if (std::any_of(papers.begin(), papers.end(), pooled))
            out << '\n'
                << Tr("Output",
                      "Pooled: a weekday with fewer than 8 usable days takes the order of all "
                      "days.")
                       .toStdString()
                << '\n';
    }
    if (details) {
        WriteSubTables(out, papers, SalesCandidateColumns(), SalesCandidateRows);
        out << '\n'
            << Tr("Output",
                  "* the order; ~ the order with each day's sales taken as its demand. "
                  "Per day: roubles, expected under the estimate.")
                   .toStdString()
            << '\n';
    }
}

}  // namespace

SalesWriter::SalesWriter(std::ostream& out, Format format, bool details, bool byWeekday,
                         bool labelled)
    : out_(out), format_(format), details_(details), byWeekday_(byWeekday), labelled_(labelled) {
    if (format_ == Format::Json)
        out_ << "[";
}

void SalesWriter::Write(const std::optional<std::string>& label,
                        const std::vector<SalesDecision>& papers) {
    const std::vector<Column<SalesDecision>> columns = SalesColumns(byWeekday_);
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
            WriteText(out_, papers, details_, byWeekday_);
            break;
        case Format::Csv: {
            const std::string_view headerLead = labelled_ ? "kiosk," : "";
            const std::string lead =
                labelled_ ? CsvField(GuardFormula(label.value_or(""))) + "," : "";
            if (details_) {
                if (kiosks_ == 0)
                    WriteCsvHeader(out_, SalesCandidateColumns(), true, headerLead);
                for (const SalesDecision& d : papers)
                    for (const SalesCandidateRow& row : SalesCandidateRows(d))
                        WriteCsvRecord(out_, SalesCandidateColumns(), row, true, lead);
            } else if (byWeekday_) {
                if (kiosks_ == 0)
                    WriteCsvHeader(out_, WeekdayColumns(), false, headerLead);
                for (const SalesDecision& d : papers)
                    for (const WeekdayRow& row : WeekdayRows(d))
                        WriteCsvRecord(out_, WeekdayColumns(), row, false, lead);
            } else {
                if (kiosks_ == 0)
                    WriteCsvHeader(out_, Columns<SalesDecision>(columns), false, headerLead);
                for (const SalesDecision& d : papers)
                    WriteCsvRecord(out_, Columns<SalesDecision>(columns), d, false, lead);
            }
            break;
        }
        case Format::Json: {
            const std::string lead =
                labelled_ ? "\"kiosk\": " + JsonString(label.value_or("")) + ", " : "";
            for (const SalesDecision& d : papers)
                out_ << (std::exchange(jsonEmpty_, false) ? "\n  " : ",\n  ")
                     << JsonObject(Columns<SalesDecision>(columns), d, details_, lead);
            break;
        }
    }
    ++kiosks_;
}

void SalesWriter::Finish() {
    if (format_ == Format::Json)
        out_ << (jsonEmpty_ ? "]\n" : "\n]\n");
}

}  // namespace kiosk::report
