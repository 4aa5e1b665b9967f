#pragma once

// Which newspaper of tab2 a name means, for every place a name is given instead of an Id: the
// sales import, the newspapers' editing and the titles import. Pure: no ODBC, no Qt.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "values/journal_types.h"

namespace kiosk::values {

struct NameMatch {
    enum class Kind {
        None,    // no newspaper has the name
        One,     // papers[0] is the newspaper
        Shared,  // every paper in papers has it: which one is meant cannot be told
    };
    // How closely the name matched: byte for byte, without the spaces around it (and in
    // composed form), or without case as well. The first level where a newspaper has the name
    // decides.
    enum class Level { Exact, Trimmed, Folded };
    Kind kind = Kind::None;
    Level level = Level::Exact;
    std::vector<std::size_t> papers;  // indexes into the list, in its order
};

// The newspapers by name. A name is matched only as a name, never read as an Id.
class PaperNames {
  public:
    explicit PaperNames(std::span<const JournalPaper> papers);
    NameMatch Find(std::string_view name) const;
    // The newspapers whose name looks like this one once look-alike letters are folded
    // (FoldLookAlikes), in the list's order: never a match, only a doubt for the owner.
    std::vector<std::size_t> LookAlikes(std::string_view name) const;

  private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept {
            return std::hash<std::string_view>{}(text);
        }
    };
    using Index =
        std::unordered_map<std::string, std::vector<std::size_t>, TextHash, std::equal_to<>>;
    Index exact_, trimmed_, folded_, lookAlike_;
};

// "2, 3": the Ids of the newspapers a match names, for the problem of a shared name.
std::string MatchedIds(std::span<const JournalPaper> papers, const NameMatch& match);

}  // namespace kiosk::values
