/*
 * Turns faults in the input data into Warning values with a scope, a fixed kind and a translated
 * message. The Check functions inspect data and return nothing when they find no fault; the other
 * warning functions only word a fault that their caller has established. Each Warning is built
 * through Make, and nothing is printed or remembered here. Messages number rows from 1, while the
 * code indexes them from 0.
 */
#include "report/warnings.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <map>

#include "demand/publication_days.h"
#include "optimisation/days_column.h"
#include "report/translate.h"

namespace kiosk::report {

namespace {

// Long tables can repeat hundreds of volumes: the warning names a few and counts the rest.
constexpr std::size_t kListed = 5;

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The kind stays untranslated so that scripts can match it; only the message depends on the
// language.
Warning Make(Warning::Scope scope, const char* kind, const QString& message) {
    return {scope, kind, message.toStdString()};
}

}  // namespace

// Name and Id are replaced independently: Id 3 without a name gives "NULL (Id 3)".
std::string Label(const PaperName& paper) {
    return (paper.name ? *paper.name : std::string("NULL")) + " (Id " +
           (paper.id ? std::to_string(*paper.id) : std::string("NULL")) + ")";
}

// Compares the member pointer that DaysColumnOf picks, so the answer follows that mapping and not
// a list kept here. A NULL Id is looked up as 0.
bool TakesSharedDays(const PaperName& paper) {
    return DaysColumnOf(paper.id.value_or(0)) == &DemandRow::Chisl_spid;
}

std::optional<Warning> CheckSharedDaysColumn(std::span<const PaperName> papers) {
    QStringList sharing;
    for (const PaperName& paper : papers)
        if (TakesSharedDays(paper))
            sharing << Q(Label(paper));
    // A single paper on the column shares it with nobody.
    if (sharing.size() < 2)
        return std::nullopt;
    return Make(Warning::Scope::Run, "shared_days_column",
                Tr("Warnings", "%1 all take their days from the same column Chisl_spid")
                    .arg(sharing.join(QStringLiteral(", "))));
}

// Makes two independent checks, so the result holds at most one query_table_mismatch and one
// duplicate_volumes. Volumes are compared with the table only when the row counts agree, since
// otherwise the pairing is already known to be off.
std::vector<Warning> CheckDemandTable(std::span<const DemandRow> rows,
                                      std::span<const std::int32_t> queryVolumes,
                                      std::int32_t queryRowCount) {
    std::vector<Warning> warnings;
    const auto tableRowCount = static_cast<std::int32_t>(rows.size());
    if (queryRowCount != tableRowCount) {
        warnings.push_back(Make(Warning::Scope::Run, "query_table_mismatch",
                                Tr("Warnings",
                                   "the query delivers %1 rows and the table %2: the decision "
                                   "pairs them row by row")
                                    .arg(queryRowCount)
                                    .arg(tableRowCount)));
    } else {
        // Finds the first pair that differs. This form of std::mismatch is given no end for rows,
        // so queryVolumes must not hold more entries than rows.
        const auto differs = std::mismatch(
            queryVolumes.begin(), queryVolumes.end(), rows.begin(),
            [](std::int32_t volume, const DemandRow& row) { return volume == row.Obiom; });
        if (differs.first != queryVolumes.end()) {
            std::vector<std::int32_t> query(queryVolumes.begin(), queryVolumes.end()), table;
            for (const DemandRow& row : rows)
                table.push_back(row.Obiom);
            // Sorting both sides tells a changed order from different volumes. Query 10, 30, 20
            // against table 10, 20, 30 sorts equal, so the message speaks of another order and
            // names row 2 with 30 and 20.
            std::sort(query.begin(), query.end());
            std::sort(table.begin(), table.end());
            const QString text =
                query == table
                    ? Tr("Warnings",
                         "the query delivers the table's volumes in another order (row %1: %2 "
                         "in the query, %3 in the table): the decision pairs them row by row")
                    : Tr("Warnings",
                         "the query and the table deliver different volumes (row %1: %2 in the "
                         "query, %3 in the table): the decision pairs them row by row");
            warnings.push_back(Make(Warning::Scope::Run, "query_table_mismatch",
                                    text.arg(differs.first - queryVolumes.begin() + 1)
                                        .arg(*differs.first)
                                        .arg(differs.second->Obiom)));
        }
    }

    // A query shorter than the table repeats its last volume into the rest: not the data's.
    const std::size_t delivered =
        std::min(queryVolumes.size(), static_cast<std::size_t>(std::max(queryRowCount, 0)));
    // Row numbers from 1, grouped by volume. The map is ordered, so repeated volumes are listed in
    // ascending order. A queryRowCount below zero makes delivered 0, and no row is looked at.
    std::map<std::int32_t, std::vector<std::size_t>> rowsOf;
    for (std::size_t j = 0; j < delivered; ++j)
        rowsOf[queryVolumes[j]].push_back(j + 1);
    QStringList repeated;
    std::size_t more = 0;
    for (const auto& [volume, where] : rowsOf) {
        if (where.size() < 2)
            continue;
        // Volumes past the first kListed are only counted: seven repeated ones list five and end
        // with ", and 2 more volumes".
        if (static_cast<std::size_t>(repeated.size()) == kListed) {
            ++more;
            continue;
        }
        QStringList numbers;
        // Row numbers are cut at the same limit: a volume on rows 1 to 7 shows "1, 2, 3, 4, 5, …".
        for (std::size_t k = 0; k < std::min(where.size(), kListed); ++k)
            numbers << QString::number(where[k]);
        if (where.size() > kListed)
            numbers << QStringLiteral("…");
        repeated
            << Tr("Warnings", "%1 (rows %2)").arg(volume).arg(numbers.join(QStringLiteral(", ")));
    }
    if (!repeated.isEmpty()) {
        QString list = repeated.join(QStringLiteral(", "));
        if (more > 0)
            list += Tr("Warnings", ", and %1 more volumes").arg(more);
        warnings.push_back(
            Make(Warning::Scope::Run, "duplicate_volumes",
                 Tr("Warnings", "the same demand volume on more than one row: %1").arg(list)));
    }
    return warnings;
}

// Returns one warning at most, and a negative count is reported before the all-zero case is
// considered. Only the first negative row is named: for 3, -2, -5 that is row 2 with -2.
std::optional<Warning> CheckDays(std::span<const std::int32_t> days) {
    const auto negative =
        std::find_if(days.begin(), days.end(), [](std::int32_t d) { return d < 0; });
    if (negative != days.end()) {
        return Make(Warning::Scope::Newspaper, "negative_days",
                    Tr("Warnings", "a day count below zero (row %1: %2): no money view")
                        .arg(negative - days.begin() + 1)
                        .arg(*negative));
    }
    // std::all_of is true for an empty span, so without the first test a paper with no rows would
    // be reported as all zero.
    if (!days.empty() &&
        std::all_of(days.begin(), days.end(), [](std::int32_t d) { return d == 0; }))
        return Make(Warning::Scope::Newspaper, "days_all_zero",
                    Tr("Warnings", "all its day counts are zero: no money view"));
    return std::nullopt;
}

Warning MoneyOutOfRange() {
    return Make(Warning::Scope::Newspaper, "money_out_of_range",
                Tr("Warnings", "its money figures are out of range: no money view"));
}

namespace {

// Ties a problem to its script-facing kind and to its untranslated English text.
struct LogFault {
    demand::Problem problem;
    const char* kind;
    const char* text;  // for translation, under "Warnings"
};

// QT_TRANSLATE_NOOP marks a text for the translation tools but leaves it as it is; BadLogRow
// translates it when the language is known. A value added to demand::Problem needs an entry here,
// because BadLogRow uses the entry it finds without testing for the end.
constexpr LogFault kLogFaults[] = {
    {demand::Problem::Null, "log_null", QT_TRANSLATE_NOOP("Warnings", "a column is NULL")},
    {demand::Problem::NotADay, "log_not_a_day",
     QT_TRANSLATE_NOOP("Warnings", "the day is not a date YYYY-MM-DD")},
    {demand::Problem::Fraction, "log_fraction",
     QT_TRANSLATE_NOOP("Warnings", "a number of copies that is not a whole number")},
    {demand::Problem::Negative, "log_negative",
     QT_TRANSLATE_NOOP("Warnings", "a number of copies below zero")},
    {demand::Problem::SoldAboveDelivered, "log_sold_above_delivered",
     QT_TRANSLATE_NOOP("Warnings", "more copies sold than delivered")},
    {demand::Problem::UnknownNewspaper, "log_unknown_newspaper",
     QT_TRANSLATE_NOOP("Warnings", "no newspaper with this Id in tab2")},
    {demand::Problem::DayTwice, "log_day_twice",
     QT_TRANSLATE_NOOP("Warnings", "the newspaper has another row for this day")},
};

}  // namespace

// Looks the problem up in kLogFaults for kind and text, and shows a missing day or Id as NULL.
Warning BadLogRow(const demand::BadRow& row) {
    const auto fault = std::find_if(std::begin(kLogFaults), std::end(kLogFaults),
                                    [&](const LogFault& f) { return f.problem == row.problem; });
    const QString null = QStringLiteral("NULL");
    const QString day = row.day ? Q(*row.day) : null;
    const QString id = row.id ? QString::number(*row.id) : null;
    // Newspaper scope needs an Id that tab2 knows. A row with a NULL or unknown Id has no
    // newspaper to carry the warning, so it goes to the run.
    const Warning::Scope scope = row.id && row.problem != demand::Problem::UnknownNewspaper
                                     ? Warning::Scope::Newspaper
                                     : Warning::Scope::Run;
    // The last three values go in with a single arg call, which replaces them in one pass. The day
    // is raw text from the log, and a "%3" inside it would be taken for a placeholder if the
    // values were chained one by one.
    return Make(scope, fault->kind,
                Tr("Warnings", "the log's row %1 (day %2, newspaper Id %3) is left out: %4")
                    .arg(row.row + 1)
                    .arg(day, id, Tr("Warnings", fault->text)));
}

Warning NoUsableDays() {
    return Make(Warning::Scope::Newspaper, "no_usable_days",
                Tr("Warnings", "no usable day in the sales log: no order"));
}

// Both parameters have the same type, so the compiler would not notice a swap: the highest
// delivery fills %1, the volume to try %2.
Warning DemandAboveHistory(std::int64_t highest, std::int64_t probe) {
    return Make(Warning::Scope::Newspaper, "demand_above_history",
                Tr("Warnings",
                   "the best order may be above %1, the most ever delivered, and the log cannot "
                   "show where: try %2 on some days")
                    .arg(highest)
                    .arg(probe));
}

// The text uses %2 before %1, and arg fills by number, not by position. With highest 20 and order
// 25 it reads "the order is 25, above 20".
Warning ReturnsFullCredit(std::int64_t highest, std::int64_t order) {
    return Make(Warning::Scope::Newspaper, "returns_full_credit",
                Tr("Warnings",
                   "an unsold copy costs nothing here (the return price is at least the purchase "
                   "price), so the order is %2, above %1, the most the distributor has "
                   "delivered, so that the log learns how far demand goes. If a return does "
                   "cost something (handling, transport), enter the return price lowered by "
                   "that cost: in the journal's newspapers tab, or for one run with --return")
                    .arg(highest)
                    .arg(order));
}

Warning DuplicateId(std::int32_t id) {
    return Make(Warning::Scope::Newspaper, "duplicate_id",
                Tr("Warnings", "tab2 has Id %1 on more than one row: no order for any of them")
                    .arg(id));
}

// Takes the number of weeks from the constant that the "Published" note of the text report also
// uses, so the two texts agree.
Warning NotPublished() {
    return Make(Warning::Scope::Newspaper, "not_published",
                Tr("Warnings",
                   "nothing delivered on any weekday in the log's last %1 weeks: taken as no "
                   "longer published, no order")
                    .arg(demand::kPublicationWeeks));
}

}  // namespace kiosk::report
