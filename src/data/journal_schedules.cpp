// The calendar half of a newspaper's save: its publication days, its schedule beyond weekdays
// and the days an issue is on sale, each written only where the save sets it.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/journal_session.h"
#include "data/sales_journal.h"
#include "data/schema.h"
#include "demand/schedule.h"
#include "odbc/internal/cells.h"
#include "text/ascii.h"
#include "values/publication_days_text.h"
#include "values/schedule_text.h"

namespace kiosk::data {

namespace {

// The text a schedule is kept as; a daily with days on sale keeps its weekdays there too, and
// days on sale without a schedule keep an empty text (the log shows the schedule).
std::string StoredText(const PaperWrite& write) {
    if (write.schedule)
        return values::ScheduleText(*write.schedule);
    return write.days ? values::PublicationDaysText(*write.days) : std::string();
}

// Whether a kept text is more than a daily's weekdays (which the publication days hold) or the
// log's: one that does not read as a schedule is the owner's too, and stays.
bool NamesScheduleBeyondWeekdays(std::string_view text) {
    if (ascii::TrimSpace(text).empty())
        return false;
    const std::optional<demand::Schedule> schedule = values::ParseSchedule(text);
    return !schedule || !schedule->Daily();
}

}  // namespace

void SalesJournal::WriteSchedules(const Session& session,
                                  const std::vector<PaperWrite>& writes) const {
    // Nothing is prepared without days to write: the tables may be missing then.
    if (std::none_of(writes.begin(), writes.end(), SetsCalendar))
        return;
    WriteIssueSchedules(session, writes);
    if (std::none_of(writes.begin(), writes.end(), [](const PaperWrite& w) { return w.setDays; }))
        return;
    using namespace schema::publication;
    const std::string table = Name(schema::kPublicationDays.name);
    auto remove = session.Prepare("delete from " + table + " where " + Name(kId) + " = ?",
                                  {ParameterType::Int32});
    auto insert = session.Prepare(
        "insert into " + table + " (" + Name(kId) + ", " + Name(kDays) + ") values (?, ?)",
        {ParameterType::Int32, ParameterType::Int32});
    for (const PaperWrite& write : writes) {
        if (!write.setDays)
            continue;
        remove->SetInt(0, 0, write.paper.id);
        remove->Execute(1);
        if (!write.days)
            continue;
        insert->SetInt(0, 0, write.paper.id);
        insert->SetInt(0, 1, write.days->mask);
        insert->Execute(1);
    }
}

void SalesJournal::WriteIssueSchedules(const Session& session,
                                       const std::vector<PaperWrite>& writes) const {
    using namespace schema::schedule;
    const std::string table = Name(schema::kSchedules.name);
    // The half a write leaves alone is read under the caller's lock and written back as it was.
    auto select = session.Prepare("select " + Name(kText) + ", " + Name(kOnSaleDays) + " from " +
                                      table + " where " + Name(kId) + " = ?",
                                  {ParameterType::Int32});
    auto remove = session.Prepare("delete from " + table + " where " + Name(kId) + " = ?",
                                  {ParameterType::Int32});
    auto insert = session.Prepare("insert into " + table + " (" +
                                      schema::ColumnList(schema::kSchedules) +
                                      ") values (?, ?, ?)",
                                  {ParameterType::Int32, ParameterType::Text, ParameterType::Int32});
    for (const PaperWrite& write : writes) {
        if (!write.setDays && !write.setOnSaleDays)
            continue;
        // The row is kept for a schedule beyond weekdays or for days on sale, each as the write
        // sets it or as stored.
        std::string text = write.setDays ? StoredText(write) : std::string();
        bool beyondWeekdays = write.setDays && write.schedule;
        std::optional<int> onSale = write.setOnSaleDays ? write.onSaleDays : std::nullopt;
        if (!write.setDays || !write.setOnSaleDays) {
            select->SetInt(0, 0, write.paper.id);
            select->Execute(1);
            while (odbc::NextRow(select->Statement())) {
                if (!write.setOnSaleDays)
                    onSale = Narrow(odbc::IntegerCell(select->Statement(), 2));
                if (!write.setDays) {
                    text = odbc::TextCell(select->Statement(), 1).value_or("");
                    beyondWeekdays = NamesScheduleBeyondWeekdays(text);
                }
            }
        }
        remove->SetInt(0, 0, write.paper.id);
        remove->Execute(1);
        if (!beyondWeekdays && !onSale)
            continue;
        insert->SetInt(0, 0, write.paper.id);
        insert->SetText(0, 1, text);
        insert->SetInt(0, 2, onSale);
        insert->Execute(1);
    }
}

}  // namespace kiosk::data
