/*
 * Turns an ADO connection string into an ODBC one, and reads, extends and masks ODBC strings.
 * ToOdbcConnectionString parses the text into Pairs, lets LooksLikeAdo decide whether to translate
 * at all, and rebuilds the string key by key with AppendOdbcPair, which other builders of ODBC
 * strings share. OdbcValue and MaskSecrets scan the text themselves instead of using the ADO
 * parser, whose quoting rules differ. No state is kept between calls; during a translation the
 * password sits in Pairs and in the output string, and both are wiped if it fails.
 */
#include "odbc/connection_string.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "text/ascii.h"
#include "odbc/errors.h"
#include "text/secret.h"

namespace kiosk {

namespace {

struct Pair {
    std::string key;
    std::string value;
};

// The parsed pairs hold the password too.
struct Pairs {
    std::vector<Pair> items;
    Pairs() = default;
    // Copying is barred so that the parsed password stays in this one list.
    Pairs(const Pairs&) = delete;
    Pairs& operator=(const Pairs&) = delete;
    ~Pairs() {
        for (Pair& p : items) {
            secret::Wipe(p.key);
            secret::Wipe(p.value);
        }
    }
};

using ascii::IsBlank;
using ascii::Trim;

// The lengths are compared first: a string_view need not end in NUL, and without the check a mere
// prefix would match, such as "Data" for "Data Source".
bool KeyIs(std::string_view key, const char* name) {
    return key.size() == std::strlen(name) && strncasecmp(key.data(), name, key.size()) == 0;
}

// ADO syntax: key=value pairs split by ';'; a value may be quoted with " or ', a doubled
// quote standing for itself.
void ParseAdo(std::string_view s, Pairs& pairs) {
    // Reserved once: no pair can outgrow the text, so the pairs never move.
    pairs.items.reserve(static_cast<std::size_t>(std::count(s.begin(), s.end(), '=')));
    std::size_t pos = 0;
    while (pos < s.size()) {
        const std::size_t eq = s.find('=', pos);
        const std::size_t semi = s.find(';', pos);
        // In "junk;DSN=x" the ';' at 4 comes before the '=' at 8, so "junk" is skipped and parsing
        // resumes at "DSN".
        if (eq == std::string_view::npos || (semi != std::string_view::npos && semi < eq)) {
            // A part without '=' carries nothing.
            if (semi == std::string_view::npos)
                break;
            pos = semi + 1;
            continue;
        }
        pairs.items.emplace_back();
        Pair& pair = pairs.items.back();
        pair.key = Trim(s.substr(pos, eq - pos));
        // Room for the longest possible value up front: growing character by character would leave
        // pieces of a password in freed buffers that nobody wipes.
        pair.value.reserve(s.size());
        pos = eq + 1;
        while (pos < s.size() && IsBlank(s[pos]))
            ++pos;
        if (pos < s.size() && (s[pos] == '"' || s[pos] == '\'')) {
            const char quote = s[pos++];
            for (; pos < s.size(); ++pos) {
                if (s[pos] == quote) {
                    // 'it''s' yields it's: two quotes in a row add one and are both consumed, a
                    // single one ends the value. A quote that is never closed takes the rest of
                    // the text.
                    if (pos + 1 < s.size() && s[pos + 1] == quote) {
                        pair.value += quote;
                        ++pos;
                    } else {
                        ++pos;
                        break;
                    }
                } else {
                    pair.value += s[pos];
                }
            }
            // Anything between the closing quote and the next ';' is dropped.
            const std::size_t next = s.find(';', pos);
            pos = next == std::string_view::npos ? s.size() : next + 1;
        } else {
            const std::size_t next = s.find(';', pos);
            const std::size_t stop = next == std::string_view::npos ? s.size() : next;
            pair.value = Trim(s.substr(pos, stop - pos));
            pos = stop == s.size() ? stop : stop + 1;
        }
        // A pair without a key, such as "=x", is removed. Its value is wiped here because pop_back
        // frees it before the destructor of Pairs could.
        if (pair.key.empty()) {
            secret::Wipe(pair.value);
            pairs.items.pop_back();
        }
    }
}

// Provider means ADO and DSN, Driver or FileDSN means ODBC, whichever comes first. The weaker ADO
// names count only if no such key follows: "User ID=bo;DSN=shop" stays as ODBC, while "User ID=bo"
// alone is translated.
bool LooksLikeAdo(const Pairs& pairs) {
    bool adoKey = false;
    for (const auto& p : pairs.items) {
        if (KeyIs(p.key, "Provider"))
            return true;
        if (KeyIs(p.key, "DSN") || KeyIs(p.key, "Driver") || KeyIs(p.key, "FileDSN"))
            return false;
        if (KeyIs(p.key, "Data Source") || KeyIs(p.key, "User ID") ||
            KeyIs(p.key, "Extended Properties")) {
            adoKey = true;
        }
    }
    return adoKey;
}

}  // namespace

// ODBC needs braces around a value holding ';' or braces, or starting with a blank.
void AppendOdbcPair(std::string& out, std::string_view key, std::string_view value) {
    if (!out.empty() && out.back() != ';')
        secret::Append(out, ';');
    secret::Append(out, key);
    secret::Append(out, '=');
    // Blanks at either end need braces because a reader that trims plain values, as OdbcValue
    // does, would lose them.
    const bool braces = value.find_first_of(";{}") != std::string_view::npos ||
                        (!value.empty() && (IsBlank(value.front()) || IsBlank(value.back())));
    if (!braces) {
        secret::Append(out, value);
        return;
    }
    secret::Append(out, '{');
    // Only the closing brace is doubled, since it alone could end the value: a;b} becomes {a;b}}},
    // which OdbcValue reads back as a;b}.
    for (char c : value) {
        secret::Append(out, c);
        if (c == '}')
            secret::Append(out, '}');
    }
    secret::Append(out, '}');
}

namespace {

// Keys whose values are secrets: PWD, Password, Passwd, PassPhrase, ClientSecret, AuthToken...
bool IsSecretKey(std::string_view key) {
    const std::string lower = ascii::Lower(key);
    // Matched anywhere in the key, so a key like "Bypass" is masked as well; hiding too much costs
    // less than showing a secret.
    for (const char* part : {"pwd", "pass", "secret", "token"}) {
        if (lower.find(part) != std::string::npos)
            return true;
    }
    return false;
}

// Blanks count, so a key of several words is taken whole. The cast is needed because isalnum is
// undefined for negative char values, which bytes of UTF-8 text can have.
bool IsKeyChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' ||
           IsBlank(c);
}

// Where the value starting at pos ends: after its closing brace or quote, else at ';' or the
// line's end. A quote or brace inside an unbraced value does not end it, so a password holding
// one is still masked whole.
std::size_t ValueEnd(std::string_view text, std::size_t pos) {
    if (pos < text.size() && (text[pos] == '{' || text[pos] == '"' || text[pos] == '\'')) {
        const char close = text[pos] == '{' ? '}' : text[pos];
        for (std::size_t i = pos + 1; i < text.size(); ++i) {
            if (text[i] != close)
                continue;
            if (i + 1 < text.size() && text[i + 1] == close) {
                ++i;  // doubled: stands for itself
                continue;
            }
            return i + 1;
        }
        // Never closed: all the rest counts as the value, so a message cut off in the middle of a
        // secret shows none of it.
        return text.size();
    }
    const std::size_t end = text.find_first_of(";\r\n", pos);
    return end == std::string_view::npos ? text.size() : end;
}

}  // namespace

// After the name comes either nothing or a '.' with at least one digit, and digits only:
// "MSDASQL.1" passes, while "MSDASQL.", "MSDASQL1" and "MSDASQL.1.2" do not.
bool IsOdbcProvider(std::string_view provider) {
    constexpr std::string_view kName = "MSDASQL";
    if (provider.size() < kName.size() ||
        strncasecmp(provider.data(), kName.data(), kName.size()) != 0) {
        return false;
    }
    const std::string_view version = provider.substr(kName.size());
    if (version.empty())
        return true;
    return version.size() > 1 && version.front() == '.' &&
           std::all_of(version.begin() + 1, version.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

std::string MaskSecrets(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Input before this position has been written to out or replaced by the mask.
    std::size_t copied = 0;
    for (std::size_t eq = text.find('='); eq != std::string_view::npos;
         eq = text.find('=', eq + 1)) {
        std::size_t keyStart = eq;
        // Stops at copied, so the tail of a value already masked cannot become part of the next
        // key.
        while (keyStart > copied && IsKeyChar(text[keyStart - 1]))
            --keyStart;
        if (!IsSecretKey(Trim(text.substr(keyStart, eq - keyStart))))
            continue;
        std::size_t value = eq + 1;
        while (value < text.size() && IsBlank(text[value]))
            ++value;
        out.append(text.substr(copied, value - copied)).append("***");
        copied = ValueEnd(text, value);
        if (copied >= text.size())
            break;
        // The search resumes at copied, so a '=' inside the masked value starts no new key:
        // "UID=a;PWD=b=c;X=1" gives "UID=a;PWD=***;X=1".
        eq = copied - 1;
    }
    if (copied < text.size())
        out.append(text.substr(copied));
    return out;
}

// Pairs keep their order. For example, Provider=MSDASQL.1;User ID=bo;Extended
// Properties="DSN=shop;" becomes UID=bo;DSN=shop. Text that does not look like ADO, the empty
// string included, is returned as it came.
std::string ToOdbcConnectionString(std::string_view connectionString) {
    Pairs pairs;
    ParseAdo(connectionString, pairs);
    if (!LooksLikeAdo(pairs))
        return std::string(connectionString);

    std::string out;
    out.reserve(connectionString.size() * 2);
    // Covers the throw below, when out may already hold the password.
    secret::WipeOnExit wipeOnError(out);
    for (const auto& p : pairs.items) {
        if (KeyIs(p.key, "Provider")) {
            const std::string_view v = Trim(p.value);
            if (IsOdbcProvider(v))
                continue;
            // Any other provider is not an ODBC data source at all.
            throw DatabaseError("Provider not supported: " + std::string(v));
        }
        if (KeyIs(p.key, "Persist Security Info"))
            continue;  // OLE DB only
        if (KeyIs(p.key, "Data Source")) {
            AppendOdbcPair(out, "DSN", p.value);
        } else if (KeyIs(p.key, "User ID")) {
            AppendOdbcPair(out, "UID", p.value);
        } else if (KeyIs(p.key, "Password")) {
            AppendOdbcPair(out, "PWD", p.value);
        } else if (KeyIs(p.key, "Extended Properties")) {
            // Already an ODBC connection string: inline it as it stands.
            std::string_view inner = Trim(p.value);
            // Cut so that the next pair appended adds exactly one ';'.
            while (!inner.empty() && inner.back() == ';')
                inner.remove_suffix(1);
            if (inner.empty())
                continue;
            if (!out.empty() && out.back() != ';')
                secret::Append(out, ';');
            // Not passed through AppendOdbcPair, whose braces would turn the whole inner string
            // into a single value.
            secret::Append(out, inner);
        } else {
            AppendOdbcPair(out, p.key, p.value);
        }
    }
    std::string result;
    result.swap(out);  // out, now empty, has nothing left to wipe
    return result;
}

// The first match wins, and a key with an empty value yields an empty string, not nullopt, so
// callers can tell it from an absent one. Values of other keys are stepped over without being
// copied.
std::optional<std::string> OdbcValue(std::string_view s, std::string_view key) {
    std::size_t pos = 0;
    while (pos < s.size()) {
        const std::size_t eq = s.find('=', pos);
        if (eq == std::string_view::npos)
            break;
        const std::string_view name = Trim(s.substr(pos, eq - pos));
        const bool wanted =
            name.size() == key.size() && strncasecmp(name.data(), key.data(), key.size()) == 0;
        // The value: braced (a doubled '}' stands for itself) or up to the next ';'.
        std::size_t start = eq + 1;
        while (start < s.size() && IsBlank(s[start]))
            ++start;
        std::string value;
        // A braced value is walked to its closing brace even when not wanted, so a ';' or '='
        // inside it is not taken for the start of another key.
        if (start < s.size() && s[start] == '{') {
            pos = start + 1;
            while (pos < s.size()) {
                if (s[pos] == '}' && pos + 1 < s.size() && s[pos + 1] == '}') {
                    if (wanted)
                        value += '}';
                    pos += 2;
                } else if (s[pos] == '}') {
                    ++pos;
                    break;
                } else {
                    if (wanted)
                        value += s[pos];
                    ++pos;
                }
            }
            const std::size_t semi = s.find(';', pos);
            pos = semi == std::string_view::npos ? s.size() : semi + 1;
        } else {
            const std::size_t semi = s.find(';', start);
            const std::size_t stop = semi == std::string_view::npos ? s.size() : semi;
            if (wanted)
                value = Trim(s.substr(start, stop - start));
            pos = stop == s.size() ? stop : stop + 1;
        }
        if (wanted)
            return value;
    }
    return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> TimeOutKeywords(odbc::Engine engine,
                                                                 const TimeOuts& timeOuts) {
    switch (engine) {
        case odbc::Engine::SQLite:
            return {{"Timeout", "1"}};
        case odbc::Engine::MariaDB:
            return {{"CONN_TIMEOUT", std::to_string(timeOuts.loginSeconds)},
                    {"READ_TIMEOUT", std::to_string(timeOuts.commandSeconds)}};
        // Listed by name instead of under a default, so a compiler that checks switches can point
        // out an engine added later.
        case odbc::Engine::PostgreSQL:
        case odbc::Engine::Other:
            break;
    }
    return {};
}

std::string SQLiteConnectionString(const std::string& file, bool mayCreate) {
    std::string line = "Driver=SQLite3";
    // The path goes through the quoting, so a file named a;b.db gives Database={a;b.db}.
    AppendOdbcPair(line, "Database", file);
    if (!mayCreate)
        line += ";NoCreat=1";
    return line;
}

// The settings are ignored: the wait is one slice whatever the command time-out is.
std::string SQLiteLockWait(const TimeOuts&) {
    return "PRAGMA busy_timeout = " + std::to_string(kLockSliceMilliseconds);
}

}  // namespace kiosk
