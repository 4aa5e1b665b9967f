/*
 * Matches a written name to papers, from the strictest comparison to the loosest. The constructor
 * files each paper's position under its exact, trimmed and case-folded name, and Find tries those
 * keys in the same order. Positions refer to the list given to the constructor, so a caller must
 * index that same list.
 */
#include "import/paper_names.h"

#include "import/journal_values.h"

namespace kiosk::journal {

std::string FoldedName(std::string_view utf8, bool dropSpaces) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // Zero at the last byte, so a letter cut off there is copied as it stands.
        const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
        if (dropSpaces && (b == ' ' || b == '\t'))
            continue;
        if (dropSpaces && b == 0xC2 && next == 0xA0) {  // no-break space
            ++i;
            continue;
        }
        if (b >= 'A' && b <= 'Z') {
            out += static_cast<char>(b - 'A' + 'a');
        } else if (b == 0xD0 && next >= 0x90 && next <= 0x9F) {  // А..П
            out += '\xD0';
            // П (D0 9F) becomes п (D0 BF) under the same lead byte.
            out += static_cast<char>(next + 0x20);
            ++i;
        } else if (b == 0xD0 && next >= 0xA0 && next <= 0xAF) {  // Р..Я
            out += '\xD1';
            // The small letters from р on have lead byte D1: Р (D0 A0) becomes р (D1 80).
            out += static_cast<char>(next - 0x20);
            ++i;
        } else if ((b == 0xD0 && next == 0x81) || (b == 0xD1 && next == 0x91)) {  // Ё, ё as е
            out += "\xD0\xB5";
            ++i;
        } else {
            out += static_cast<char>(b);
        }
    }
    return out;
}

PaperNames::PaperNames(std::span<const JournalPaper> papers) {
    for (std::size_t i = 0; i < papers.size(); ++i) {
        const std::string trimmed = TrimmedName(papers[i].name);
        exact_[papers[i].name].push_back(i);
        trimmed_[trimmed].push_back(i);
        folded_[FoldedName(trimmed, false)].push_back(i);
    }
}

NameMatch PaperNames::Find(std::string_view name) const {
    const std::string trimmed = TrimmedName(name);
    const std::pair<const Index*, std::string> levels[] = {
        {&exact_, std::string(name)}, {&trimmed_, trimmed}, {&folded_, FoldedName(trimmed, false)}};
    // The first level that hits decides. With "Труд" and "ТРУД" both listed, "Труд" finds one
    // paper, while "труд" hits only the folded key and is shared by two.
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

}  // namespace kiosk::journal
