#include "data/newspapers.h"

#include "data/main_window_data.h"

namespace kiosk {

namespace {

NewspaperPrice PriceOf(const Field& field) {
    return {field.AsFloat(), field.AsDecimal(), field.IsNull()};
}

}  // namespace

Newspaper CurrentNewspaper(MainWindowData& data) {
    Newspaper paper;
    if (!data.R2Id.IsNull())
        paper.id = data.R2Id.AsInteger();
    if (!data.R2Gaz.IsNull())
        paper.name = data.R2Gaz.DisplayText();
    paper.sale = PriceOf(data.R2Chena_prod);
    paper.purchase = PriceOf(data.R2Chena_zak);
    paper.ret = PriceOf(data.R2Chena_vozv);
    return paper;
}

std::vector<Newspaper> ReadNewspapers(MainWindowData& data) {
    std::vector<Newspaper> papers;
    const std::int32_t count = data.R2.RecordCount();
    for (std::int32_t recNo = 1; recNo <= count; ++recNo) {
        data.R2.SetRecNo(recNo);
        papers.push_back(CurrentNewspaper(data));
    }
    return papers;
}

std::set<std::int32_t> DuplicateIds(std::span<const Newspaper> papers) {
    std::set<std::int32_t> seen, twice;
    for (const Newspaper& paper : papers)
        if (paper.id && !seen.insert(*paper.id).second)
            twice.insert(*paper.id);
    return twice;
}

demand::ScreenedLog ScreenLogFor(std::span<const Newspaper> papers, demand::LogScreen log,
                                 demand::EstimateRule rule) {
    std::vector<std::int64_t> ids;
    for (const Newspaper& paper : papers)
        if (paper.id) {
            ids.push_back(*paper.id);
            rule.prices.try_emplace(*paper.id, demand::Prices{paper.sale.value,
                                                              paper.purchase.value,
                                                              paper.ret.value});
        }
    return std::move(log).Finish(ids, rule);
}

}  // namespace kiosk
