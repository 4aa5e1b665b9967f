#include "report/output.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "report/translate.h"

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

std::string Str(const QString& text) {
    return text.toStdString();
}

std::string Outcome(const Decision& d) {
    if (d.error)
        return Tr("Output", "failed: %1")
            .arg(QString::fromStdString(VisibleText(*d.error)))
            .toStdString();
    if (!d.volume)
        return Str(Tr("Output", "no purchase recommended"));
    return std::to_string(*d.volume);
}

std::string IdText(const Decision& d) {
    return d.paper.id ? std::to_string(*d.paper.id) : std::string();
}

std::string NameText(const Decision& d) {
    return d.paper.name.value_or(std::string());
}

std::string PriceText(const Price& price) {
    return price.isNull ? std::string() : FormatNumber(price.value);
}

// A money figure in hundredths, or `none` when there is none.
std::string Figure(const std::optional<std::int64_t>& hundredths, std::string_view none) {
    return hundredths ? FormatHundredths(*hundredths) : std::string(none);
}

template <typename Member>
std::optional<std::int64_t> AtChosen(const Decision& d, Member member) {
    if (d.money && d.money->atChosen)
        return (*d.money->atChosen).*member;
    return std::nullopt;
}

std::optional<std::int64_t> BestProfit(const Decision& d) {
    return d.money ? std::optional<std::int64_t>(d.money->mostProfitable.profit) : std::nullopt;
}

bool IsMostProfitable(const Decision& d, const Candidate& c) {
    return d.money && c.volume == d.money->mostProfitable.volume;
}

void WriteText(std::ostream& out, const std::vector<Decision>& decisions, bool details) {
    std::vector<std::vector<std::string>> rows{
        {Str(Tr("Output", "Id")), Str(Tr("Output", "Newspaper")), Str(Tr("Output", "Sale")),
         Str(Tr("Output", "Purchase")), Str(Tr("Output", "Return")),
         Str(Tr("Output", "Best total")), Str(Tr("Output", "Volume")),
         Str(Tr("Output", "Profit/day")), Str(Tr("Output", "Returned/day")),
         Str(Tr("Output", "Sell-out share")), Str(Tr("Output", "Most profitable")),
         Str(Tr("Output", "Its profit/day")), Str(Tr("Output", "Critical ratio"))}};
    bool anyDiffers = false;
    for (const Decision& d : decisions) {
        std::string best = "-";
        if (d.money) {
            best = std::to_string(d.money->mostProfitable.volume);
            if (ProfitBestDiffers(d)) {
                best += " !";
                anyDiffers = true;
            }
        }
        rows.push_back(
            {IdText(d), VisibleText(NameText(d)), PriceText(d.sale), PriceText(d.purchase),
             PriceText(d.ret), d.error ? std::string("-") : std::to_string(d.choice.BestTotal),
             Outcome(d), Figure(AtChosen(d, &Money::profit), "-"),
             Figure(AtChosen(d, &Money::returned), "-"), Figure(AtChosen(d, &Money::sellOut), "-"),
             best, Figure(BestProfit(d), "-"), Figure(d.criticalRatio, "-")});
    }
    WriteTable(
        out, rows,
        {false, true, false, false, false, false, true, false, false, false, true, false, false});
    if (anyDiffers)
        out << Str(Tr(
                   "Output",
                   "! the volume with the highest expected profit per day is not the chosen one"))
            << '\n';
    if (!details)
        return;
    for (const Decision& d : decisions) {
        out << '\n' << VisibleText(Label(d.paper));
        if (d.error) {
            out << ": " << Outcome(d) << '\n';
            continue;
        }
        out << ":\n";
        std::vector<std::vector<std::string>> candidateRows{
            {"", Str(Tr("Output", "Row")), Str(Tr("Output", "Volume")), Str(Tr("Output", "Total")),
             Str(Tr("Output", "Sold/day")), Str(Tr("Output", "Returned/day")),
             Str(Tr("Output", "Unmet/day")), Str(Tr("Output", "Sell-out share")),
             Str(Tr("Output", "Profit/day"))}};
        for (const Candidate& c : d.candidates) {
            std::string mark = c.row == d.choice.ChosenRow ? "*" : "";
            if (IsMostProfitable(d, c))
                mark += "!";
            auto money = [&](std::int64_t Money::*member) {
                return c.money ? FormatHundredths((*c.money).*member) : std::string("-");
            };
            candidateRows.push_back({mark, std::to_string(c.row), std::to_string(c.volume),
                                     std::to_string(c.total), money(&Money::sold),
                                     money(&Money::returned), money(&Money::unmet),
                                     money(&Money::sellOut), money(&Money::profit)});
        }
        WriteTable(out, candidateRows,
                   {true, false, false, false, false, false, false, false, false}, "  ");
    }
    out << '\n'
        << Str(Tr("Output",
                  "* the chosen volume; ! the highest expected profit per day. Per day: "
                  "copies and roubles, averaged over the days of the demand table."))
        << '\n';
}

std::string CsvWarnings(const Decision& d) {
    std::string joined;
    for (const Warning& w : d.warnings)
        joined += (joined.empty() ? "" : "; ") + w.message;
    return CsvField(GuardFormula(joined));
}

// RFC 4180 asks for CRLF between records.
constexpr const char* kEol = "\r\n";

// With labels, each record ends in its kiosk's status and, for one not computed, the cause.
constexpr const char* kKioskColumns = ",kiosk_status,kiosk_cause";

void WriteCsvHeader(std::ostream& out, bool details, bool labelled) {
    if (labelled)
        out << "kiosk,";
    if (details) {
        out << "id,newspaper,row,volume,total,chosen,sold_per_day,returned_per_day,"
               "unmet_per_day,sell_out_share,profit_per_day,best_profit";
    } else {
        out << "id,newspaper,sale_price,purchase_price,return_price,best_total,chosen_row,"
               "volume,status,profit_per_day,returned_per_day,sell_out_share,best_profit_volume,"
               "best_profit_per_day,critical_ratio,warnings";
    }
    out << (labelled ? kKioskColumns : "") << kEol;
}

// The fields of a record before its kiosk columns.
int CsvFieldCount(bool details) {
    return details ? 12 : 16;
}

// label: the kiosk's first column, already quoted; empty without one.
void WriteCsvRecords(std::ostream& out, const std::vector<Decision>& decisions, bool details,
                     const std::string& label) {
    const std::string eol = label.empty() ? kEol : std::string(",ok,") + kEol;
    if (details) {
        for (const Decision& d : decisions) {
            for (const Candidate& c : d.candidates) {
                out << label << IdText(d) << ',' << CsvField(GuardFormula(NameText(d))) << ','
                    << c.row << ',' << c.volume << ',' << c.total << ','
                    << (c.row == d.choice.ChosenRow ? 1 : 0);
                if (c.money) {
                    out << ',' << FormatHundredths(c.money->sold) << ','
                        << FormatHundredths(c.money->returned) << ','
                        << FormatHundredths(c.money->unmet) << ','
                        << FormatHundredths(c.money->sellOut) << ','
                        << FormatHundredths(c.money->profit);
                } else {
                    out << ",,,,,";
                }
                out << ',' << (IsMostProfitable(d, c) ? 1 : 0) << eol;
            }
        }
        return;
    }
    for (const Decision& d : decisions) {
        out << label << IdText(d) << ',' << CsvField(GuardFormula(NameText(d))) << ','
            << PriceText(d.sale) << ',' << PriceText(d.purchase) << ',' << PriceText(d.ret) << ',';
        if (d.error) {
            out << ",,," << CsvField("failed: " + *d.error);
        } else {
            out << d.choice.BestTotal << ',' << d.choice.ChosenRow << ','
                << (d.volume ? std::to_string(*d.volume) : std::string()) << ','
                << CsvField(d.volume ? "ok" : kNoPurchase);
        }
        out << ',' << Figure(AtChosen(d, &Money::profit), "") << ','
            << Figure(AtChosen(d, &Money::returned), "") << ','
            << Figure(AtChosen(d, &Money::sellOut), "") << ','
            << (d.money ? std::to_string(d.money->mostProfitable.volume) : std::string()) << ','
            << Figure(BestProfit(d), "") << ',' << Figure(d.criticalRatio, "") << ','
            << CsvWarnings(d) << eol;
    }
}

std::string JsonFigure(const std::optional<std::int64_t>& hundredths) {
    return Figure(hundredths, "null");
}

// The objects of one kiosk inside the document's array; `first` says whether any came before.
// label: the kiosk's key and value, already written as JSON; empty without one.
void WriteJsonObjects(std::ostream& out, const std::vector<Decision>& decisions, bool details,
                      const std::string& label, bool& first) {
    auto jsonPrice = [](const Price& p) {
        return p.isNull ? std::string("null") : JsonNumber(p.value);
    };
    for (const Decision& d : decisions) {
        out << (std::exchange(first, false) ? "\n  {" : ",\n  {") << label;
        out << "\"id\": " << (d.paper.id ? std::to_string(*d.paper.id) : std::string("null"))
            << ", \"newspaper\": " << (d.paper.name ? JsonString(*d.paper.name) : "null")
            << ", \"sale_price\": " << jsonPrice(d.sale)
            << ", \"purchase_price\": " << jsonPrice(d.purchase)
            << ", \"return_price\": " << jsonPrice(d.ret);
        if (d.error) {
            out << ", \"best_total\": null, \"chosen_row\": null, \"volume\": null, \"error\": "
                << JsonString(*d.error);
        } else {
            out << ", \"best_total\": " << d.choice.BestTotal
                << ", \"chosen_row\": " << d.choice.ChosenRow
                << ", \"volume\": " << (d.volume ? std::to_string(*d.volume) : std::string("null"))
                << ", \"error\": null";
        }
        out << ",\n   \"profit_per_day\": " << JsonFigure(AtChosen(d, &Money::profit))
            << ", \"returned_per_day\": " << JsonFigure(AtChosen(d, &Money::returned))
            << ", \"sell_out_share\": " << JsonFigure(AtChosen(d, &Money::sellOut))
            << ", \"best_profit_volume\": "
            << (d.money ? std::to_string(d.money->mostProfitable.volume) : std::string("null"))
            << ", \"best_profit_per_day\": " << JsonFigure(BestProfit(d))
            << ", \"critical_ratio\": " << JsonFigure(d.criticalRatio);
        out << ",\n   \"warnings\": [";
        for (std::size_t k = 0; k < d.warnings.size(); ++k) {
            out << (k ? ", " : "") << "{\"kind\": " << JsonString(d.warnings[k].kind)
                << ", \"message\": " << JsonString(d.warnings[k].message) << "}";
        }
        out << "]";
        if (details) {
            out << ",\n   \"candidates\": [";
            for (std::size_t k = 0; k < d.candidates.size(); ++k) {
                const Candidate& c = d.candidates[k];
                out << (k ? ",\n    " : "\n    ") << "{\"row\": " << c.row
                    << ", \"volume\": " << c.volume << ", \"total\": " << c.total
                    << ", \"chosen\": " << (c.row == d.choice.ChosenRow ? "true" : "false");
                auto money = [&](std::int64_t Money::*member) {
                    return c.money ? FormatHundredths((*c.money).*member) : std::string("null");
                };
                out << ", \"sold_per_day\": " << money(&Money::sold)
                    << ", \"returned_per_day\": " << money(&Money::returned)
                    << ", \"unmet_per_day\": " << money(&Money::unmet)
                    << ", \"sell_out_share\": " << money(&Money::sellOut)
                    << ", \"profit_per_day\": " << money(&Money::profit)
                    << ", \"best_profit\": " << (IsMostProfitable(d, c) ? "true" : "false") << "}";
            }
            out << "]";
        }
        out << "}";
    }
}

}  // namespace

DecisionsWriter::DecisionsWriter(std::ostream& out, Format format, bool details, bool labelled)
    : out_(out), format_(format), details_(details), labelled_(labelled) {
    // JSON is a document even when nothing can be computed; CSV's header only comes with data.
    if (format_ == Format::Json)
        out_ << "[";
}

void DecisionsWriter::Write(const std::optional<std::string>& label,
                            const std::vector<Decision>& decisions) {
    switch (format_) {
        case Format::Text:
            if (labelled_) {
                if (kiosks_ > 0)
                    out_ << '\n';
                out_ << Str(Tr("Output", "Kiosk %1:")
                                .arg(QString::fromStdString(VisibleText(label.value_or("")))))
                     << '\n';
            }
            WriteText(out_, decisions, details_);
            break;
        case Format::Csv:
            if (kiosks_ == 0)
                WriteCsvHeader(out_, details_, labelled_);
            WriteCsvRecords(out_, decisions, details_,
                            labelled_ ? CsvField(GuardFormula(label.value_or(""))) + "," : "");
            break;
        case Format::Json:
            WriteJsonObjects(out_, decisions, details_,
                             labelled_ ? "\"kiosk\": " + JsonString(label.value_or("")) +
                                             ", \"kiosk_status\": \"ok\", "
                                       : "",
                             jsonEmpty_);
            break;
    }
    ++kiosks_;
}

void DecisionsWriter::WriteFailure(const std::string& label, std::string_view status,
                                   const std::string& cause) {
    switch (format_) {
        case Format::Text: {
            if (kiosks_ > 0)
                out_ << '\n';
            out_ << Str(Tr("Output", "Kiosk %1:").arg(QString::fromStdString(VisibleText(label))))
                 << '\n';
            const char* line = status == "not_found" ? QT_TRANSLATE_NOOP("Output", "not found: %1")
                               : status == "timed_out"
                                   ? QT_TRANSLATE_NOOP("Output", "timed out: %1")
                                   : QT_TRANSLATE_NOOP("Output", "failed: %1");
            out_ << Str(Tr("Output", line).arg(QString::fromStdString(VisibleText(cause)))) << '\n';
            break;
        }
        case Format::Csv:
            if (kiosks_ == 0)
                WriteCsvHeader(out_, details_, true);
            out_ << CsvField(GuardFormula(label)) << std::string(CsvFieldCount(details_) + 1, ',')
                 << status << ',' << CsvField(GuardFormula(cause)) << kEol;
            break;
        case Format::Json:
            out_ << (std::exchange(jsonEmpty_, false) ? "\n  {" : ",\n  {")
                 << "\"kiosk\": " << JsonString(label) << ", \"kiosk_status\": \"" << status
                 << "\", \"kiosk_cause\": " << JsonString(cause) << "}";
            break;
    }
    ++kiosks_;
}

void DecisionsWriter::Finish() {
    if (format_ == Format::Json)
        out_ << (jsonEmpty_ ? "]\n" : "\n]\n");
}

void WriteDecisions(std::ostream& out, const std::vector<Decision>& decisions, Format format,
                    bool details) {
    DecisionsWriter writer(out, format, details, false);
    writer.Write(std::nullopt, decisions);
    writer.Finish();
}

bool ProfitBestDiffers(const Decision& d) {
    if (d.error || !d.money)
        return false;
    const Money& best = d.money->mostProfitable;
    return d.volume ? best.volume != *d.volume : best.profit > 0;
}

void WriteWarnings(std::ostream& err, const Decisions& decisions,
                   const std::optional<std::string>& label) {
    const std::string prefix = "kiosk-report: " + (label ? VisibleText(*label) + ": " : "") +
                               Str(Tr("Output", "warning")) + ": ";
    for (const Warning& w : decisions.runWarnings)
        err << prefix << VisibleText(w.message) << '\n';
    for (const Decision& d : decisions.papers)
        for (const Warning& w : d.warnings)
            if (w.scope == Warning::Scope::Newspaper)
                err << prefix << VisibleText(Label(d.paper)) << ": " << VisibleText(w.message)
                    << '\n';
}

}  // namespace kiosk::report
