/*
 * Turns the rows of tab2's data set into plain Newspaper values and matches a log against them.
 * ReadNewspapers moves the data set's own cursor and has CurrentNewspaper copy each row; the
 * vector it returns is what DuplicateIds and ScreenLogFor work on, without touching the data set
 * again. The overloads taking MainWindowData hand on its R2, so both routes read a row through the
 * same code.
 */
#include "data/newspapers.h"

#include "data/main_window_data.h"
#include "data/schema.h"
#include "odbc/dataset.h"
#include "odbc/field.h"

namespace kiosk {

namespace {

NewspaperPrice PriceOf(const Field& field) {
    return {field.AsFloat(), field.AsDecimal(), field.IsNull()};
}

}  // namespace

Newspaper CurrentNewspaper(DataSet& papers) {
    Newspaper paper;
    const Field& id = papers.FieldByName(schema::papers::kId);
    const Field& name = papers.FieldByName(schema::papers::kName);
    // A NULL Id stays an empty optional, so a row without an Id cannot be taken for Id 0.
    if (!id.IsNull())
        paper.id = id.AsInteger();
    if (!name.IsNull())
        paper.name = name.DisplayText();
    paper.sale = PriceOf(papers.FieldByName(schema::papers::kSale));
    paper.purchase = PriceOf(papers.FieldByName(schema::papers::kPurchase));
    paper.ret = PriceOf(papers.FieldByName(schema::papers::kReturn));
    return paper;
}

Newspaper CurrentNewspaper(MainWindowData& data) {
    return CurrentNewspaper(data.R2);
}

std::vector<Newspaper> ReadNewspapers(DataSet& papers) {
    std::vector<Newspaper> read;
    const std::int32_t count = papers.RecordCount();
    // Record numbers start at 1; with no records the cursor is not moved.
    for (std::int32_t recNo = 1; recNo <= count; ++recNo) {
        papers.SetRecNo(recNo);
        read.push_back(CurrentNewspaper(papers));
    }
    return read;
}

std::vector<Newspaper> ReadNewspapers(MainWindowData& data) {
    return ReadNewspapers(data.R2);
}

std::set<std::int32_t> DuplicateIds(std::span<const Newspaper> papers) {
    // Ids 3, 5, 3, 3 give {3}: insert refuses an Id already seen, and rows without an Id are
    // passed over.
    std::set<std::int32_t> seen, twice;
    for (const Newspaper& paper : papers)
        if (paper.id && !seen.insert(*paper.id).second)
            twice.insert(*paper.id);
    return twice;
}

demand::ScreenedLog ScreenLogFor(std::span<const Newspaper> papers, demand::LogScreen log,
                                 demand::EstimateRule rule, const demand::Calendars& calendars) {
    std::vector<std::int64_t> ids;
    for (const Newspaper& paper : papers)
        if (paper.id) {
            ids.push_back(*paper.id);
            // try_emplace keeps prices the rule already holds, and of two rows with one Id the
            // first row's prices stand.
            rule.prices.try_emplace(*paper.id, demand::Prices{paper.sale.value,
                                                              paper.purchase.value,
                                                              paper.ret.value});
        }
    return std::move(log).Finish(ids, rule, calendars);
}

}  // namespace kiosk
