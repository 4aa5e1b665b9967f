/*
 * Turns Markdown text into runnable SQL in two separate steps. One pass over the lines collects
 * the fenced blocks that carry a wanted attribute, keyed by its value; a character scan cuts such
 * a block, or another script, into single statements. The scan does not parse SQL: it knows just
 * enough of quotes and comments to tell which semicolons end a statement.
 */
#include "markdown_blocks.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kiosk::testing {

namespace {

std::string_view Trimmed(std::string_view text, const char* blanks = " \t\r\n") {
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// "sql recipe=x other=y", "recipe" -> "x"
std::string AttributeValue(std::string_view info, std::string_view key) {
    std::istringstream words{std::string(info)};
    std::string word;
    const std::string prefix = std::string(key) + "=";
    while (words >> word) {
        if (word.rfind(prefix, 0) == 0)
            return word.substr(prefix.size());
    }
    return {};
}

}  // namespace

std::map<std::string, std::string> FencedBlocksByAttribute(std::string_view markdown,
                                                           std::string_view key) {
    std::map<std::string, std::string> blocks;
    std::istringstream lines{std::string(markdown)};
    std::string line;
    bool inBlock = false;
    std::string name, body;
    while (std::getline(lines, line)) {
        const std::string_view trimmed = Trimmed(line);
        if (trimmed.rfind("```", 0) != 0) {
            if (inBlock)
                body += line + "\n";
            continue;
        }
        if (!inBlock) {
            inBlock = true;
            name = AttributeValue(trimmed.substr(3), key);
            body.clear();
            continue;
        }
        inBlock = false;
        // An empty name means that the info string lacks the key or gives it no value. Such a
        // block is still followed to its closing fence, which would otherwise be taken for an
        // opening one.
        if (name.empty())
            continue;
        if (!blocks.emplace(name, body).second)
            ADD_FAILURE() << "the guide has two blocks named " << key << "=" << name;
    }
    EXPECT_FALSE(inBlock) << "the guide ends inside a fenced block";
    return blocks;
}

std::vector<std::string> SplitStatements(std::string_view script) {
    std::vector<std::string> statements;
    std::string current;
    auto finish = [&] {
        const std::string_view statement = Trimmed(current);
        if (!statement.empty())
            statements.emplace_back(statement);
        current.clear();
    };
    for (std::size_t i = 0; i < script.size(); ++i) {
        const char c = script[i];
        // A doubled quote needs no case of its own: 'it''s' is read as 'it' and then 's', each
        // copied whole. An unclosed quote takes the rest of the script.
        if (c == '\'') {
            const auto end = script.find('\'', i + 1);
            const auto stop = end == std::string_view::npos ? script.size() : end + 1;
            current.append(script.substr(i, stop - i));
            i = stop - 1;
        } else if (c == '-' && script.substr(i, 2) == "--") {
            // A comment runs to the end of its line; it is not sent.
            const auto end = script.find('\n', i);
            // Stops one short of the newline, so that the loop's ++i lands on it and it is copied,
            // keeping the words on both sides apart.
            i = (end == std::string_view::npos ? script.size() : end) - 1;
        } else if (c == '$' && script.substr(i, 2) == "$$") {
            const auto end = script.find("$$", i + 2);
            const auto stop = end == std::string_view::npos ? script.size() : end + 2;
            current.append(script.substr(i, stop - i));
            i = stop - 1;
        } else if (c == ';') {
            finish();
        } else {
            current += c;
        }
    }
    // The last statement may lack its semicolon; if only blanks are left here, finish() adds
    // nothing.
    finish();
    return statements;
}

}  // namespace kiosk::testing
