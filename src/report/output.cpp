#include "report/output.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace kiosk::report {

std::string FormatNumber(double value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

namespace {

// Length of the well-formed UTF-8 sequence at the start of `text` and its code point; 0 when
// the first byte does not start one.
std::size_t Utf8Sequence(std::string_view text, char32_t& codePoint) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if (lead >= 0xC0 && lead < 0xE0) {
        length = 2;
        minimum = 0x80;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3;
        minimum = 0x800;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        length = 4;
        minimum = 0x10000;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < minimum || codePoint > 0x10FFFF || surrogate)
        return 0;
    return length;
}

}  // namespace

std::string VisibleText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    char escaped[8];
    while (!text.empty()) {
        char32_t codePoint = 0;
        const std::size_t length = Utf8Sequence(text, codePoint);
        if (length == 0) {
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(text[0]));
            out += escaped;
            text.remove_prefix(1);
            continue;
        }
        if (codePoint == '\n') {
            out += "\\n";
        } else if (codePoint == '\r') {
            out += "\\r";
        } else if (codePoint == '\t') {
            out += "\\t";
        } else if (codePoint < 0x20 || codePoint == 0x7F) {
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(codePoint));
            out += escaped;
        } else if (codePoint >= 0x80 && codePoint <= 0x9F) {
            // C1 controls: some terminals take U+009B as the start of an escape sequence.
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(codePoint));
            out += escaped;
        } else {
            out += text.substr(0, length);
        }
        text.remove_prefix(length);
    }
    return out;
}

std::string GuardFormula(std::string_view text) {
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
        return "'" + std::string(text);
    return std::string(text);
}

namespace {

std::string JsonNumber(double value) {
    return std::isfinite(value) ? FormatNumber(value) : std::string("null");
}

// Width on a terminal: one column per code point (the texts here have no wide characters).
std::size_t DisplayWidth(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

void WriteTable(std::ostream& out, const std::vector<std::vector<std::string>>& rows,
                const std::vector<bool>& leftAligned, std::string_view indent = {}) {
    std::vector<std::size_t> widths(rows.front().size(), 0);
    for (const auto& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], DisplayWidth(row[c]));
    for (const auto& row : rows) {
        std::string line(indent);
        for (std::size_t c = 0; c < row.size(); ++c) {
            const std::string padding(widths[c] - DisplayWidth(row[c]), ' ');
            if (c > 0)
                line += "  ";
            line += leftAligned[c] ? row[c] + padding : padding + row[c];
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        out << line << '\n';
    }
}

std::string Outcome(const Decision& d) {
    if (d.error)
        return "failed: " + VisibleText(*d.error);
    if (!d.volume)
        return std::string(kNoPurchase);
    return std::to_string(*d.volume);
}

void WriteText(std::ostream& out, const std::vector<Decision>& decisions, bool details) {
    std::vector<std::vector<std::string>> rows{
        {"Id", "Newspaper", "Sale", "Purchase", "Return", "Best total", "Volume"}};
    for (const Decision& d : decisions) {
        rows.push_back({std::to_string(d.id), VisibleText(d.name), FormatNumber(d.salePrice),
                        FormatNumber(d.purchasePrice), FormatNumber(d.returnPrice),
                        d.error ? std::string("-") : std::to_string(d.choice.BestTotal),
                        Outcome(d)});
    }
    WriteTable(out, rows, {false, true, false, false, false, false, true});
    if (!details)
        return;
    for (const Decision& d : decisions) {
        out << '\n' << VisibleText(d.name) << " (Id " << d.id << ")";
        if (d.error) {
            out << ": failed: " << VisibleText(*d.error) << '\n';
            continue;
        }
        out << ":\n";
        std::vector<std::vector<std::string>> candidateRows{{"", "Row", "Volume", "Total"}};
        for (const Candidate& c : d.candidates) {
            candidateRows.push_back({c.row == d.choice.ChosenRow ? "*" : "", std::to_string(c.row),
                                     std::to_string(c.volume), std::to_string(c.total)});
        }
        WriteTable(out, candidateRows, {true, false, false, false}, "  ");
    }
}

void WriteCsv(std::ostream& out, const std::vector<Decision>& decisions, bool details) {
    // RFC 4180 asks for CRLF between records.
    constexpr const char* kEol = "\r\n";
    if (details) {
        out << "id,newspaper,row,volume,total,chosen" << kEol;
        for (const Decision& d : decisions) {
            for (const Candidate& c : d.candidates) {
                out << d.id << ',' << CsvField(GuardFormula(d.name)) << ',' << c.row << ','
                    << c.volume << ',' << c.total << ',' << (c.row == d.choice.ChosenRow ? 1 : 0)
                    << kEol;
            }
        }
        return;
    }
    out << "id,newspaper,sale_price,purchase_price,return_price,best_total,chosen_row,volume,"
           "status"
        << kEol;
    for (const Decision& d : decisions) {
        out << d.id << ',' << CsvField(GuardFormula(d.name)) << ',' << FormatNumber(d.salePrice)
            << ',' << FormatNumber(d.purchasePrice) << ',' << FormatNumber(d.returnPrice) << ',';
        if (d.error) {
            out << ",,," << CsvField("failed: " + *d.error);
        } else {
            out << d.choice.BestTotal << ',' << d.choice.ChosenRow << ','
                << (d.volume ? std::to_string(*d.volume) : std::string()) << ','
                << CsvField(d.volume ? "ok" : kNoPurchase);
        }
        out << kEol;
    }
}

void WriteJson(std::ostream& out, const std::vector<Decision>& decisions, bool details) {
    out << "[";
    for (std::size_t i = 0; i < decisions.size(); ++i) {
        const Decision& d = decisions[i];
        out << (i ? ",\n  {" : "\n  {");
        out << "\"id\": " << d.id << ", \"newspaper\": " << JsonString(d.name)
            << ", \"sale_price\": " << JsonNumber(d.salePrice)
            << ", \"purchase_price\": " << JsonNumber(d.purchasePrice)
            << ", \"return_price\": " << JsonNumber(d.returnPrice);
        if (d.error) {
            out << ", \"best_total\": null, \"chosen_row\": null, \"volume\": null, \"error\": "
                << JsonString(*d.error);
        } else {
            out << ", \"best_total\": " << d.choice.BestTotal
                << ", \"chosen_row\": " << d.choice.ChosenRow
                << ", \"volume\": " << (d.volume ? std::to_string(*d.volume) : std::string("null"))
                << ", \"error\": null";
        }
        if (details) {
            out << ",\n   \"candidates\": [";
            for (std::size_t k = 0; k < d.candidates.size(); ++k) {
                const Candidate& c = d.candidates[k];
                out << (k ? ", " : "") << "{\"row\": " << c.row << ", \"volume\": " << c.volume
                    << ", \"total\": " << c.total
                    << ", \"chosen\": " << (c.row == d.choice.ChosenRow ? "true" : "false") << "}";
            }
            out << "]";
        }
        out << "}";
    }
    out << (decisions.empty() ? "]\n" : "\n]\n");
}

}  // namespace

void WriteDecisions(std::ostream& out, const std::vector<Decision>& decisions, Format format,
                    bool details) {
    switch (format) {
        case Format::Text:
            WriteText(out, decisions, details);
            break;
        case Format::Csv:
            WriteCsv(out, decisions, details);
            break;
        case Format::Json:
            WriteJson(out, decisions, details);
            break;
    }
}

}  // namespace kiosk::report
