/*
 * Chooses labels, headings and rows for a title according to whether it is a daily. A daily keeps
 * the shared column sets and its weekday names; any other title gets the same columns with
 * per-issue headings, its schedule as label, and only the strata that ShowsStratum accepts. Both
 * the labels and the rows rest on that one test, so they agree on how many strata a title has.
 */
#include "report/issue_columns.h"

#include <QLocale>
#include <QtGlobal>
#include <algorithm>
#include <optional>
#include <string_view>

#include "i18n/translate.h"
#include "report/sales_columns.h"
#include "report/translate.h"
#include "text/decimal.h"
#include "values/schedule_text.h"
#include "values/weekday_names.h"

namespace kiosk::report {

namespace {

// Without a messages locale the answer is false, so names and schedules fall back to English.
bool RussianInterface() {
    const std::optional<QLocale> locale = i18n::MessagesLocale();
    return locale && locale->language() == QLocale::Russian;
}

struct Heading {
    std::string_view daily;
    const char* issues;
};
// The left text must equal the column's header exactly, or the heading stays as it is. The right
// one is only marked for translation here and remains the source text.
constexpr Heading kPerIssueHeadings[] = {
    {"Weekday", QT_TRANSLATE_NOOP("Output", "Schedule")},
    {"Days", QT_TRANSLATE_NOOP("Output", "Issues")},
    {"Profit/day", QT_TRANSLATE_NOOP("Output", "Profit/issue")},
    {"Its profit/day", QT_TRANSLATE_NOOP("Output", "Its profit/issue")},
};

}  // namespace

QString WeekdayName(int weekday) {
    const values::WeekdayNames* names = values::NamesOfWeekday(weekday);
    if (!names)
        return {};
    const std::string_view name = RussianInterface() ? names->shortRussian : names->shortEnglish;
    QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    // A cell of its own: capitalised, "Пн", "Mon".
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

bool ShowsStratum(const SalesDecision& decision, const demand::WeekdayOrder& stratum) {
    return decision.daily || stratum.published || stratum.log.days > 0;
}

std::string StratumLabel(const SalesDecision& decision, int weekday) {
    const std::string name = WeekdayName(weekday).toStdString();
    if (decision.daily)
        return name;
    std::string label = values::ScheduleText(decision.schedule, RussianInterface()
                                                                    ? values::DaysLanguage::Russian
                                                                    : values::DaysLanguage::English);
    // A weekly published on Wednesday with logged issues on Thursday too has two strata, so each
    // label needs its weekday; with one stratum the schedule alone tells enough.
    const auto strata = std::count_if(
        decision.byWeekday.begin(), decision.byWeekday.end(),
        [&decision](const demand::WeekdayOrder& w) { return ShowsStratum(decision, w); });
    if (strata > 1)
        label += " (" + name + ")";
    return label;
}

output::Cell ProfitText(const SalesDecision& decision, output::Cell profit) {
    // Only an amount in hundredths gets the wording; a cell of another kind passes through
    // unchanged. The result is a text cell, no longer a number.
    if (decision.daily || profit.kind != output::Cell::Kind::Hundredths)
        return profit;
    return output::Cell::Text(
        Tr("Output", "%1 per issue")
            .arg(QString::fromStdString(decimal::FormatHundredths(profit.whole)))
            .toStdString());
}

const char* PerIssueHeader(const char* header) {
    // Compares the characters, not the pointers, since one side is a string_view. The header must
    // not be null, which PerIssue checks before calling.
    for (const Heading& heading : kPerIssueHeadings)
        if (header == heading.daily)
            return heading.issues;
    return header;
}

output::Columns<WeekdayRow> WeekdayColumnsOf(const SalesDecision& decision) {
    // Built on the first call and shared by later ones, which works because the renaming depends
    // on no particular decision.
    static const std::vector<output::Column<WeekdayRow>> issues =
        PerIssue(WeekdayColumns());
    return decision.daily ? WeekdayColumns() : output::Columns<WeekdayRow>(issues);
}

output::Columns<SalesCandidateRow> SalesCandidateColumnsOf(const SalesDecision& decision) {
    static const std::vector<output::Column<SalesCandidateRow>> issues =
        PerIssue(SalesCandidateColumns());
    return decision.daily ? SalesCandidateColumns() : output::Columns<SalesCandidateRow>(issues);
}

std::vector<WeekdayRow> WeekdayRows(const SalesDecision& decision) {
    std::vector<WeekdayRow> rows;
    // Rows keep the order of byWeekday. The list is empty for a title that is no daily and has
    // neither a published nor a logged stratum.
    for (const demand::WeekdayOrder& stratum : decision.byWeekday)
        if (ShowsStratum(decision, stratum))
            rows.push_back({decision, stratum});
    return rows;
}

}  // namespace kiosk::report
