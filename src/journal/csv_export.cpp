#include "journal/csv_export.h"

#include <QDate>
#include <algorithm>
#include <map>
#include <tuple>

#include "journal/translate.h"

namespace kiosk::journal {

namespace {

// A field quoted when it holds the separator, a quote or a line break.
std::string Field(const std::string& text, const CsvStyle& style) {
    if (text.find_first_of(std::string{style.separator, '"', '\n', '\r'}) == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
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
    return line + "\r\n";
}

std::string Start(const CsvStyle& style) {
    return style.byteOrderMark ? "\xEF\xBB\xBF" : "";
}

std::string Day(const std::string& iso, const CsvStyle& style) {
    if (!style.russian)
        return iso;
    return QDate::fromString(QString::fromStdString(iso), Qt::ISODate)
        .toString(QStringLiteral("dd.MM.yyyy"))
        .toStdString();
}

std::string Decimal(double value, const CsvStyle& style) {
    std::string text = QString::number(value, 'f', 2).toStdString();
    std::replace(text.begin(), text.end(), '.', style.decimal);
    return text;
}

}  // namespace

CsvStyle InterfaceCsvStyle() {
    if (RussianInterface())
        return {';', ',', true, true};
    return {',', '.', false, false};
}

std::string LogCsv(const std::vector<demand::LogRow>& rows,
                   const std::vector<values::JournalPaper>& papers,
                   const std::optional<std::string>& from, const std::optional<std::string>& to,
                   const CsvStyle& style, std::size_t* written) {
    std::map<std::int64_t, std::string> names;
    for (const values::JournalPaper& paper : papers)
        names[paper.id] = paper.name;
    std::vector<const demand::LogRow*> kept;
    for (const demand::LogRow& row : rows) {
        if (!row.day || !row.id)
            continue;
        // ISO days compare as text.
        if ((from && *row.day < *from) || (to && *row.day > *to))
            continue;
        kept.push_back(&row);
    }
    std::sort(kept.begin(), kept.end(), [](const demand::LogRow* a, const demand::LogRow* b) {
        return std::tie(*a->day, *a->id) < std::tie(*b->day, *b->id);
    });
    const auto count = [](const std::optional<std::int64_t>& n) {
        return n ? std::to_string(*n) : std::string();
    };
    std::string csv = Start(style);
    csv += style.russian ? Line({"Дата", "Газета", "Привезли", "Продано"}, style)
                         : Line({"Date", "Newspaper", "Delivered", "Sold"}, style);
    for (const demand::LogRow* row : kept) {
        const auto name = names.find(*row->id);
        csv += Line(
            {Day(*row->day, style), name == names.end() ? std::to_string(*row->id) : name->second,
             count(row->delivered), count(row->sold)},
            style);
    }
    if (written)
        *written = kept.size();
    return csv;
}

std::string OrderCsv(const OrderSheet& sheet, const CsvStyle& style) {
    std::string csv = Start(style);
    csv += style.russian ? Line({"№", "Газета", "Заказ", "Прибыль в день"}, style)
                         : Line({"No.", "Newspaper", "Order", "Profit per day"}, style);
    for (const SheetLine& line : sheet.lines) {
        const auto& order = line.order;
        csv += Line({line.id ? std::to_string(*line.id) : std::string(), line.name,
                     order ? std::to_string(order->log.order.volume) : std::string(),
                     order ? Decimal(order->log.order.profitPerDay, style) : std::string()},
                    style);
    }
    return csv;
}

}  // namespace kiosk::journal
