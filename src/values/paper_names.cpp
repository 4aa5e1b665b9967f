/*
 * Turns a newspaper's name into positions in the list the constructor was given. The constructor
 * files each position under four keys, from the raw bytes to the look-alike fold. Find tries the
 * first three, strictest first, while LookAlikes reads only the fourth. The answers are indexes,
 * so they must be used with the same list in the same order, as MatchedIds does.
 */
#include "values/paper_names.h"

#include <utility>

#include "values/fold.h"
#include "values/journal_values.h"

namespace kiosk::values {

PaperNames::PaperNames(std::span<const JournalPaper> papers) {
    for (std::size_t i = 0; i < papers.size(); ++i) {
        const std::string trimmed = TrimmedName(papers[i].name);
        exact_[papers[i].name].push_back(i);
        trimmed_[trimmed].push_back(i);
        folded_[Fold(trimmed, false)].push_back(i);
        lookAlike_[FoldLookAlikes(trimmed)].push_back(i);
    }
}

std::vector<std::size_t> PaperNames::LookAlikes(std::string_view name) const {
    const auto it = lookAlike_.find(FoldLookAlikes(TrimmedName(name)));
    return it == lookAlike_.end() ? std::vector<std::size_t>{} : it->second;
}

NameMatch PaperNames::Find(std::string_view name) const {
    const std::string trimmed = TrimmedName(name);
    const std::pair<const Index*, std::string> levels[] = {
        {&exact_, std::string(name)}, {&trimmed_, trimmed}, {&folded_, Fold(trimmed, false)}};
    // The position in `levels` is cast to NameMatch::Level, so both must keep one order.
    for (std::size_t level = 0; level < std::size(levels); ++level) {
        const auto& [index, key] = levels[level];
        const auto it = index->find(key);
        if (it == index->end())
            continue;
        return {it->second.size() == 1 ? NameMatch::Kind::One : NameMatch::Kind::Shared,
                static_cast<NameMatch::Level>(level), it->second};
    }
    return {};
}

std::string MatchedIds(std::span<const JournalPaper> papers, const NameMatch& match) {
    std::string ids;
    for (const std::size_t i : match.papers)
        ids += (ids.empty() ? "" : ", ") + std::to_string(papers[i].id);
    return ids;
}

}  // namespace kiosk::values
