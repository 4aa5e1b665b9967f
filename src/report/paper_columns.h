#pragma once

// The columns that every report's newspaper records share, whatever they hold besides: the
// newspaper's Id and name first, its warnings last. A record is a newspaper's (it has `paper`
// and `warnings`) or one of its rows (it has `decision`, the newspaper's record).

#include <QtGlobal>
#include <span>
#include <string>
#include <vector>

#include "output/columns.h"
#include "output/json_writer.h"
#include "report/warnings.h"

namespace kiosk::report {

template <typename Record>
const PaperName& PaperOf(const Record& r) {
    if constexpr (requires { r.paper; })
        return r.paper;
    else
        return r.decision.paper;
}

inline constexpr output::Column<Warning> kWarningColumns[] = {
    {.json = "kind", .value = [](const Warning& w) { return output::Cell::Text(w.kind); }},
    {.json = "message", .value = [](const Warning& w) { return output::Cell::Text(w.message); }},
};

template <typename Record>
inline constexpr output::Column<Record> kIdColumn = {
    .header = QT_TRANSLATE_NOOP("Output", "Id"),
    .csv = "id",
    .json = "id",
    .value =
        [](const Record& r) {
            const PaperName& paper = PaperOf(r);
            return paper.id ? output::Cell::Whole(*paper.id) : output::Cell::Absent();
        },
    .absent = ""};

template <typename Record>
inline constexpr output::Column<Record> kNewspaperColumn = {
    .header = QT_TRANSLATE_NOOP("Output", "Newspaper"),
    .csv = "newspaper",
    .json = "newspaper",
    .align = output::Align::Left,
    .value =
        [](const Record& r) {
            const PaperName& paper = PaperOf(r);
            return paper.name ? output::Cell::Text(*paper.name) : output::Cell::Absent();
        },
    .absent = ""};

// A newspaper's row repeats them in CSV only: text and JSON show its rows under the newspaper.
template <typename Row>
inline constexpr output::Column<Row> kCsvIdColumn = {.csv = "id", .value = kIdColumn<Row>.value};
template <typename Row>
inline constexpr output::Column<Row> kCsvNewspaperColumn = {.csv = "newspaper",
                                                            .value = kNewspaperColumn<Row>.value};

// CSV joins the messages into one field; JSON keeps each warning's kind beside its message.
template <typename Record>
inline constexpr output::Column<Record> kCsvWarningsColumn = {
    .csv = "warnings", .value = [](const Record& r) {
        std::string joined;
        for (const Warning& w : r.warnings)
            joined += (joined.empty() ? "" : "; ") + w.message;
        return output::Cell::Text(joined);
    }};
template <typename Record>
inline constexpr output::Column<Record> kJsonWarningsColumn = {
    .json = "warnings",
    .value =
        [](const Record& r) {
            return output::Cell::Array(
                output::JsonObjects(output::Columns<Warning>(kWarningColumns), r.warnings), false);
        },
    .jsonLineBreak = true};

// A newspaper's rows, each with the newspaper's record beside one of its items.
template <typename Row, typename Record, typename Items>
std::vector<Row> RowsOf(const Record& record, const Items& items) {
    std::vector<Row> rows;
    rows.reserve(items.size());
    for (const auto& item : items)
        rows.push_back({record, item});
    return rows;
}

// A newspaper's record as its only row, where CSV has a record per newspaper.
template <typename Record>
std::span<const Record, 1> OwnRow(const Record& record) {
    return std::span<const Record, 1>(&record, 1);
}

}  // namespace kiosk::report
