/*
 * Defines the tables of columns from which decisions and their candidate volumes are output, with
 * the small functions that turn a record into a cell. An entry names its column per format and its
 * value function gets the record; textValue takes over for text where words or marks say more.
 * Absent cells keep a missing value apart from a real zero. The decision table nests the candidate
 * table, so a changed candidate entry also changes the JSON of a detailed decision.
 */
#include "report/decision_columns.h"

#include <cstdint>
#include <optional>

#include <QtGlobal>

#include "output/escape.h"
#include "output/json_writer.h"
#include "report/paper_columns.h"
#include "report/translate.h"

namespace kiosk::report {

namespace {

// The price is a template argument, so each instantiation is a plain function that a constexpr
// table can hold. isNull decides before value is used, so a NULL price is not printed as a number.
template <Price Decision::*price>
output::Cell PriceCell(const Decision& d) {
    const Price& p = d.*price;
    return p.isNull ? output::Cell::Absent() : output::Cell::Number(p.value);
}

output::Cell HundredthsCell(const std::optional<std::int64_t>& hundredths) {
    return hundredths ? output::Cell::Hundredths(*hundredths) : output::Cell::Absent();
}

// Two optionals guard the amount: money is unset when the money view was not requested or could
// not be computed, atChosen when no volume was chosen. Both must be tested before the dereference.
template <std::int64_t Money::*member>
output::Cell AtChosen(const Decision& d) {
    if (d.money && d.money->atChosen)
        return output::Cell::Hundredths((*d.money->atChosen).*member);
    return output::Cell::Absent();
}

// AddMoneyView fills the candidates' money together and resets it together on a range error, so
// within one decision these columns are filled for every candidate or for none.
template <std::int64_t Money::*member>
output::Cell CandidateMoney(const CandidateRow& r) {
    return r.candidate.money ? output::Cell::Hundredths((*r.candidate.money).*member)
                             : output::Cell::Absent();
}

// Compares volumes and not rows, so two candidate rows with the same volume are both marked.
bool IsMostProfitable(const CandidateRow& r) {
    return r.decision.money && r.candidate.volume == r.decision.money->mostProfitable.volume;
}

// Rows count from 1, so a ChosenRow of 0, which means no purchase, matches no candidate.
bool IsChosen(const CandidateRow& r) {
    return r.candidate.row == r.decision.choice.ChosenRow;
}

// Text says in words what CSV and JSON say with a status or an error.
output::Cell Outcome(const Decision& d) {
    // The error is tested first: a failed decision has no volume either and would otherwise read
    // as no purchase recommended.
    if (d.error)
        return output::Cell::Text(FailedText(*d.error));
    if (!d.volume)
        return output::Cell::Text(Tr("Output", "no purchase recommended").toStdString());
    return output::Cell::Whole(*d.volume);
}

// Text marks a most profitable volume that is not the chosen one.
output::Cell MostProfitableMarked(const Decision& d) {
    if (!d.money)
        return output::Cell::Absent();
    // Gives "120 !" when 120 pays best but 100 was chosen, and plain "120" when the two agree.
    return output::Cell::Text(std::to_string(d.money->mostProfitable.volume) +
                              (ProfitBestDiffers(d) ? " !" : ""));
}

// The marks column has a heading but no csv or json name. The chosen and best_profit entries are
// the reverse: no heading, and the same two facts as flags.
constexpr output::Column<CandidateRow> kCandidateColumns[] = {
    kCsvIdColumn<CandidateRow>,
    kCsvNewspaperColumn<CandidateRow>,
    // * the chosen volume, ! the most profitable one
    {.header = "",
     .align = output::Align::Left,
     .value =
         [](const CandidateRow& r) {
             // Both marks can stand together: "*!" is the chosen row when its volume is also the
             // most profitable. The std::string is needed because two character pointers cannot be
             // added.
             return output::Cell::Text(std::string(IsChosen(r) ? "*" : "") +
                                       (IsMostProfitable(r) ? "!" : ""));
         }},
    {.header = QT_TRANSLATE_NOOP("Output", "Row"),
     .csv = "row",
     .json = "row",
     .value = [](const CandidateRow& r) { return output::Cell::Whole(r.candidate.row); }},
    {.header = QT_TRANSLATE_NOOP("Output", "Volume"),
     .csv = "volume",
     .json = "volume",
     .value = [](const CandidateRow& r) { return output::Cell::Whole(r.candidate.volume); }},
    {.header = QT_TRANSLATE_NOOP("Output", "Total"),
     .csv = "total",
     .json = "total",
     .value = [](const CandidateRow& r) { return output::Cell::Whole(r.candidate.total); }},
    {.csv = "chosen",
     .json = "chosen",
     .value = [](const CandidateRow& r) { return output::Cell::Flag(IsChosen(r)); }},
    {.header = QT_TRANSLATE_NOOP("Output", "Sold/day"),
     .csv = "sold_per_day",
     .json = "sold_per_day",
     .value = CandidateMoney<&Money::sold>},
    {.header = QT_TRANSLATE_NOOP("Output", "Returned/day"),
     .csv = "returned_per_day",
     .json = "returned_per_day",
     .value = CandidateMoney<&Money::returned>},
    {.header = QT_TRANSLATE_NOOP("Output", "Unmet/day"),
     .csv = "unmet_per_day",
     .json = "unmet_per_day",
     .value = CandidateMoney<&Money::unmet>},
    {.header = QT_TRANSLATE_NOOP("Output", "Sell-out share"),
     .csv = "sell_out_share",
     .json = "sell_out_share",
     .value = CandidateMoney<&Money::sellOut>},
    {.header = QT_TRANSLATE_NOOP("Output", "Profit/day"),
     .csv = "profit_per_day",
     .json = "profit_per_day",
     .value = CandidateMoney<&Money::profit>},
    {.csv = "best_profit",
     .json = "best_profit",
     .value = [](const CandidateRow& r) { return output::Cell::Flag(IsMostProfitable(r)); }},
};

// Designated initialisers have to follow the member order of output::Column. A format's name left
// out of an entry is how a column is kept from that format, as with status, which has no json
// name, and error, which has no csv name.
constexpr output::Column<Decision> kDecisionColumns[] = {
    kIdColumn<Decision>,
    kNewspaperColumn<Decision>,
    {.header = QT_TRANSLATE_NOOP("Output", "Sale"),
     .csv = "sale_price",
     .json = "sale_price",
     .value = PriceCell<&Decision::sale>,
     .absent = ""},
    {.header = QT_TRANSLATE_NOOP("Output", "Purchase"),
     .csv = "purchase_price",
     .json = "purchase_price",
     .value = PriceCell<&Decision::purchase>,
     .absent = ""},
    {.header = QT_TRANSLATE_NOOP("Output", "Return"),
     .csv = "return_price",
     .json = "return_price",
     .value = PriceCell<&Decision::ret>,
     .absent = ""},
    {.header = QT_TRANSLATE_NOOP("Output", "Best total"),
     .csv = "best_total",
     .json = "best_total",
     .value =
         [](const Decision& d) {
             // After an error choice has been reset, so its total would look like a computed one.
             // Without an error the total is given even when no volume was chosen.
             return d.error ? output::Cell::Absent() : output::Cell::Whole(d.choice.BestTotal);
         }},
    {.csv = "chosen_row",
     .json = "chosen_row",
     .value =
         [](const Decision& d) {
             // A 0 here means that the computation succeeded and chose no row.
             return d.error ? output::Cell::Absent() : output::Cell::Whole(d.choice.ChosenRow);
         }},
    {.header = QT_TRANSLATE_NOOP("Output", "Volume"),
     .csv = "volume",
     .json = "volume",
     .align = output::Align::Left,
     .value =
         [](const Decision& d) {
             // Absent both for a failure and for no purchase; CSV tells the two apart by status,
             // JSON by error.
             return d.volume ? output::Cell::Whole(*d.volume) : output::Cell::Absent();
         },
     .textValue = Outcome},
    {.csv = "status",
     .value =
         [](const Decision& d) {
             // These words are not translated, so they stay the same whatever the user's language.
             // kNoPurchase is a string_view and needs the explicit conversion to share a type with
             // the other branches.
             return output::Cell::Text(d.error    ? "failed: " + *d.error
                                       : d.volume ? std::string("ok")
                                                  : std::string(kNoPurchase));
         }},
    {.json = "error",
     .value =
         [](const Decision& d) {
             return d.error ? output::Cell::Text(*d.error) : output::Cell::Absent();
         }},
    {.header = QT_TRANSLATE_NOOP("Output", "Profit/day"),
     .csv = "profit_per_day",
     .json = "profit_per_day",
     .value = AtChosen<&Money::profit>,
     .jsonLineBreak = true},
    {.header = QT_TRANSLATE_NOOP("Output", "Returned/day"),
     .csv = "returned_per_day",
     .json = "returned_per_day",
     .value = AtChosen<&Money::returned>},
    {.header = QT_TRANSLATE_NOOP("Output", "Sell-out share"),
     .csv = "sell_out_share",
     .json = "sell_out_share",
     .value = AtChosen<&Money::sellOut>},
    {.header = QT_TRANSLATE_NOOP("Output", "Most profitable"),
     .csv = "best_profit_volume",
     .json = "best_profit_volume",
     .align = output::Align::Left,
     .value =
         [](const Decision& d) {
             return d.money ? output::Cell::Whole(d.money->mostProfitable.volume)
                            : output::Cell::Absent();
         },
     .textValue = MostProfitableMarked},
    {.header = QT_TRANSLATE_NOOP("Output", "Its profit/day"),
     .csv = "best_profit_per_day",
     .json = "best_profit_per_day",
     .value =
         [](const Decision& d) {
             // Can be zero or less, since the best of the candidate volumes may still earn
             // nothing.
             return d.money ? output::Cell::Hundredths(d.money->mostProfitable.profit)
                            : output::Cell::Absent();
         }},
    {.header = QT_TRANSLATE_NOOP("Output", "Critical ratio"),
     .csv = "critical_ratio",
     .json = "critical_ratio",
     .value = [](const Decision& d) { return HundredthsCell(d.criticalRatio); }},
    kCsvWarningsColumn<Decision>,
    kJsonWarningsColumn<Decision>,
    {.json = "candidates",
     .value =
         [](const Decision& d) {
             // Has no objects when the decision failed or was computed without candidates, because
             // d.candidates is then empty.
             return output::Cell::Array(output::JsonObjects(CandidateColumns(), CandidateRows(d)),
                                        true);
         },
     .jsonLineBreak = true,
     .detailsOnly = true},
};

}  // namespace

output::Columns<Decision> DecisionColumns() {
    return kDecisionColumns;
}

output::Columns<CandidateRow> CandidateColumns() {
    return kCandidateColumns;
}

// The rows hold references to the decision and its candidates. The decision must outlive them, and
// its candidates must not be added to or cleared while they are in use.
std::vector<CandidateRow> CandidateRows(const Decision& decision) {
    return RowsOf<CandidateRow>(decision, decision.candidates);
}

bool ProfitBestDiffers(const Decision& d) {
    if (d.error || !d.money)
        return false;
    const Money& best = d.money->mostProfitable;
    // With 100 chosen and 120 the best, the volumes differ and the answer is true. With nothing
    // chosen, a best profit of 0 or less gives false, as buying nothing does at least as well; a
    // profit of 1 gives true.
    return d.volume ? best.volume != *d.volume : best.profit > 0;
}

// VisibleText is applied to the error alone, before it enters the translated sentence, so the
// translation itself is not altered.
std::string FailedText(const std::string& error) {
    return Tr("Output", "failed: %1")
        .arg(QString::fromStdString(output::VisibleText(error)))
        .toStdString();
}

}  // namespace kiosk::report
