/*
 * Turns the sales log and the order sheet into CSV text held in memory; nothing here touches the
 * disk. Each builder starts with the optional byte-order mark, adds a heading and then one record
 * per row, and passes its fields through the same quoting and line-ending helpers. The style given
 * by the caller settles separator, decimal sign, heading language and day format together, so one
 * style has to serve a whole file.
 */
#include "journal/csv_export.h"

#include <QDate>
#include <algorithm>
#include <map>
#include <tuple>

#include "demand/day_profile.h"
#include "journal/translate.h"

namespace kiosk::journal {

namespace {

// A field quoted when it holds the separator, a quote or a line break.
std::string Field(const std::string& text, const CsvStyle& style) {
    // The separator comes from the style, so "a,b" is quoted when fields are split by a comma and
    // stays bare when they are split by a semicolon.
    if (text.find_first_of(std::string{style.separator, '"', '\n', '\r'}) == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        // A quote inside a quoted field is written twice, which is how CSV readers tell it from
        // the closing one.
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string Line(const std::vector<std::string>& fields, const CsvStyle& style) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += style.separator;
        line += Field(fields[i], style);
    }
    // CR LF ends the last record too, so records can simply be appended one after another.
    return line + "\r\n";
}

std::string Start(const CsvStyle& style) {
    // The three bytes are the UTF-8 byte-order mark, which counts only at the very start of a
    // file; hence it goes in once, before the heading.
    return style.byteOrderMark ? "\xEF\xBB\xBF" : "";
}

// Under the Russian style 2024-03-05 becomes 05.03.2024. A text that is no ISO day gives an empty
// field there, since an invalid QDate prints as nothing.
std::string Day(const std::string& iso, const CsvStyle& style) {
    if (!style.russian)
        return iso;
    return QDate::fromString(QString::fromStdString(iso), Qt::ISODate)
        .toString(QStringLiteral("dd.MM.yyyy"))
        .toStdString();
}

// QString::number ignores the locale and groups no digits, so the only point is the decimal one:
// 1234.5 becomes 1234.50, then 1234,50 with a decimal comma.
std::string Decimal(double value, const CsvStyle& style) {
    std::string text = QString::number(value, 'f', 2).toStdString();
    std::replace(text.begin(), text.end(), '.', style.decimal);
    return text;
}

}  // namespace

CsvStyle InterfaceCsvStyle() {
    // The values go by position: separator, decimal sign, byte-order mark, Russian. With a decimal
    // comma the separator is a semicolon, so amounts need no quotes.
    if (RussianInterface())
        return {';', ',', true, true};
    return {',', '.', false, false};
}

std::string LogCsv(const std::vector<demand::LogRow>& rows,
                   const std::vector<values::JournalPaper>& papers,
                   const std::optional<std::string>& from, const std::optional<std::string>& to,
                   const CsvStyle& style, std::size_t* written) {
    // Should two newspapers share an Id, the later name wins.
    std::map<std::int64_t, std::string> names;
    for (const values::JournalPaper& paper : papers)
        names[paper.id] = paper.name;
    // Pointers into the caller's rows: sorting them copies no row and leaves the caller's order
    // alone.
    std::vector<const demand::LogRow*> kept;
    for (const demand::LogRow& row : rows) {
        // The sort and the loop below dereference day and Id without a check, so rows lacking
        // either must go here.
        if (!row.day || !row.id)
            continue;
        // ISO days compare as text.
        if ((from && *row.day < *from) || (to && *row.day > *to))
            continue;
        kept.push_back(&row);
    }
    // Rows with the same day and Id are not merged, and their order among themselves is not fixed.
    std::sort(kept.begin(), kept.end(), [](const demand::LogRow* a, const demand::LogRow* b) {
        return std::tie(*a->day, *a->id) < std::tie(*b->day, *b->id);
    });
    // An unknown count becomes an empty field, which keeps it apart from a real 0.
    const auto count = [](const std::optional<std::int64_t>& n) {
        return n ? std::to_string(*n) : std::string();
    };
    // The sell-out times go with the rows, so that the file reads back whole; a log without
    // any keeps its four columns.
    const bool times = std::any_of(kept.begin(), kept.end(),
                                   [](const demand::LogRow* row) { return row->soldOutAt; });
    std::vector<std::string> heading = style.russian
                                           ? std::vector<std::string>{"Дата", "Газета", "Привезли",
                                                                      "Продано", "Распродано"}
                                           : std::vector<std::string>{"Date", "Newspaper",
                                                                      "Delivered", "Sold",
                                                                      "Sold out at"};
    // The sell-out heading must stay last in both lists, as this drops whichever is last. The rows
    // below add their fifth field under the same condition, so headings and fields match in
    // number.
    if (!times)
        heading.pop_back();
    std::string csv = Start(style) + Line(heading, style);
    for (const demand::LogRow* row : kept) {
        // A newspaper missing from the list is written by its Id rather than left out.
        const auto name = names.find(*row->id);
        std::vector<std::string> fields{
            Day(*row->day, style), name == names.end() ? std::to_string(*row->id) : name->second,
            count(row->delivered), count(row->sold)};
        if (times)
            fields.push_back(row->soldOutAt ? demand::ClockText(*row->soldOutAt) : std::string());
        csv += Line(fields, style);
    }
    if (written)
        *written = kept.size();
    return csv;
}

std::string OrderCsv(const OrderSheet& sheet, const CsvStyle& style) {
    std::string csv = Start(style);
    csv += style.russian ? Line({"№", "Газета", "Выпуск", "Заказ", "Прибыль в день",
                                 "Прибыль за выпуск"},
                                style)
                         : Line({"No.", "Newspaper", "Issue", "Order", "Profit per day",
                                 "Profit per issue"},
                                style);
    for (const SheetLine& line : sheet.lines) {
        const auto& order = line.order;
        // A weekly's or monthly's profit is per issue: a column of its own, so that a sum of
        // either column adds like figures.
        const std::string profit =
            order ? Decimal(order->log.order.profitPerDay, style) : std::string();
        // The same profit figure goes into one of the two columns and the other stays empty: 12.5
        // for a daily fills the per-day column, for a weekly the per-issue one. A line without an
        // order keeps its name and issue, with order and both profits empty.
        csv += Line({line.id ? std::to_string(*line.id) : std::string(), line.name, line.issue,
                     order ? std::to_string(order->log.order.volume) : std::string(),
                     line.daily ? profit : std::string(), line.daily ? std::string() : profit},
                    style);
    }
    return csv;
}

}  // namespace kiosk::journal
