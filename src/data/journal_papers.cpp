/*
 * Reads the newspapers and saves lists of additions and updates to them, all or none. SavePapers
 * does the work, and the methods for a single paper pass it a list of one. It checks each paper
 * alone, makes the calendar tables if needed, then locks the papers table and works out the names
 * as they will stand after the save. Ids and name clashes are settled against that picture before
 * the first row is written, and the schedules follow in the same transaction.
 */
#include <algorithm>
#include <map>
#include <string>

#include "data/journal_session.h"
#include "data/sales_journal.h"
#include "data/schema.h"
#include "values/fold.h"
#include "values/journal_values.h"
#include "values/paper_names.h"
#include "odbc/internal/describe.h"
#include "odbc/internal/write_transaction.h"

namespace kiosk::data {

namespace {

std::string_view ColumnOf(values::PaperField field) {
    switch (field) {
        case values::PaperField::Name:
            return schema::papers::kName;
        case values::PaperField::Sale:
            return schema::papers::kSale;
        case values::PaperField::Purchase:
            return schema::papers::kPurchase;
        case values::PaperField::Return:
            return schema::papers::kReturn;
    }
    // Reached for a value outside the enumeration; the message then starts with an empty column
    // name.
    return {};
}

// The index is the paper's position in the list being saved, so the caller can point at the entry.
// The detail goes right before the description and must bring its own separator, as in "Herald: ".
[[noreturn]] void Refuse(std::size_t index, values::PaperProblem problem,
                         const std::string& detail = {}) {
    throw InvalidPaper(index, problem,
                       std::string(ColumnOf(problem.field)) + ": " + detail +
                           std::string(values::Describe(problem.problem)));
}

// The paper with its name trimmed and its prices in their plain form.
values::JournalPaper CheckedPaper(std::size_t index, const values::JournalPaper& paper,
                                  int pricePlaces) {
    if (paper.id < 0)
        throw InvalidValue(Refusal{.reason = Refusal::Reason::IdBelowZero});
    // The paper is checked as given, before it is trimmed; the CheckPrice calls below are there
    // for the plain text they return.
    if (const std::optional<values::PaperProblem> problem = values::CheckPaper(paper, pricePlaces))
        Refuse(index, *problem);
    values::JournalPaper checked = paper;
    checked.name = values::TrimmedName(paper.name);
    for (std::string* price : {&checked.sale, &checked.purchase, &checked.ret})
        *price = values::CheckPrice(*price, pricePlaces).text;
    return checked;
}

// The decimal places a column of this description keeps: a decimal's scale, none for an
// integer, and for a floating or money type as many as an exact decimal holds.
int PlacesOf(const ColumnDescription& column) {
    switch (column.sqlType) {
        case SQL_DECIMAL:
        case SQL_NUMERIC:
            return column.decimalDigits;
        case SQL_TINYINT:
        case SQL_SMALLINT:
        case SQL_INTEGER:
        case SQL_BIGINT:
            return 0;
        default:
            return column.scaleFromCatalog ? column.decimalDigits : 4;
    }
}

}  // namespace

// One limit serves all three prices, so the narrowest column decides: scales of 2, 2 and 0 give 0.
// The condition that no row meets fetches the column descriptions without data.
int SalesJournal::PricePlaces() {
    if (!PapersExist())
        return values::kPricePlaces;
    using namespace schema::papers;
    const Session session = Start();
    const odbc::Statement stmt =
        session.Run("select " + Name(kSale) + ", " + Name(kPurchase) + ", " + Name(kReturn) +
                    " from " + Name(schema::kPapers.name) + " where 0 = 1");
    // Also the upper limit: three columns of scale 6 still give 4.
    int places = 4;
    for (const ColumnDescription& column : DescribeColumns(session.dbc, stmt))
        places = std::min(places, PlacesOf(column));
    return places;
}

std::vector<values::JournalPaper> SalesJournal::Papers() {
    const Session session = Start();
    return session.Papers();
}

// A paper with Id 0 is given the next free Id, and one with its own Id keeps it unless it is
// taken. The result is the Id in either case.
std::int32_t SalesJournal::AddPaper(const values::JournalPaper& paper) {
    return SavePapers({{paper, true}}).front();
}

// The paper must carry the Id of a stored one; an unknown Id is refused and not added.
void SalesJournal::UpdatePaper(const values::JournalPaper& paper) {
    SavePapers({{paper, false}});
}

// Returns the Ids in the order of the writes, including those assigned here. A refusal is an
// exception thrown before the first insert or update.
std::vector<std::int32_t> SalesJournal::SavePapers(const std::vector<PaperWrite>& writes) {
    std::vector<PaperWrite> checked;
    // Found once for the whole list; an empty list does not query the table for it.
    const int pricePlaces = writes.empty() ? values::kPricePlaces : PricePlaces();
    for (std::size_t i = 0; i < writes.size(); ++i) {
        checked.push_back(writes[i]);
        checked.back().paper = CheckedPaper(i, writes[i].paper, pricePlaces);
        if (writes[i].onSaleDays && !values::ValidOnSaleDays(*writes[i].onSaleDays))
            throw InvalidValue(checked.back().paper.name + ": " +
                               std::string(values::Describe(values::ValueProblem::NotOnSaleDays)));
    }
    // Tables are made before the transaction opens, since a database that commits at DDL would
    // otherwise end it halfway.
    if (std::any_of(checked.begin(), checked.end(), SetsCalendar)) {
        Ensure(schema::kPublicationDays);
        Ensure(schema::kSchedules);
    }

    const Session session = Start();
    WriteTransaction transaction(session.dbc);
    // Taken before the names are read. The free Ids and the name checks rest on that reading, and
    // another writer could make them stale before the commit.
    session.LockForWriting(schema::kPapers.name);
    // Each Id's name once every write is done; the new papers without an Id come after.
    std::map<std::int32_t, std::string> names;
    for (const values::JournalPaper& stored : session.Papers())
        names[stored.id] = values::TrimmedName(stored.name);
    // A copy from before the writes are applied; the look-alike check needs it to see which names
    // are unchanged.
    const std::map<std::int32_t, std::string> storedNames = names;
    // Writes count in list order: after an addition with Id 7, a second addition with 7 is
    // refused, but an update of 7 is accepted.
    for (const PaperWrite& write : checked) {
        const std::int32_t id = write.paper.id;
        const bool known = names.count(id) != 0;
        if (write.add && id != 0 && known)
            throw InvalidValue(Refusal{.reason = Refusal::Reason::IdTaken, .id = id});
        if (!write.add && !known)
            throw InvalidValue(Refusal{.reason = Refusal::Reason::NoNewspaper, .id = id});
        // Replaces the old name, so later checks see the outcome. Papers 1 and 2 can thus swap
        // names in one save, though each takes a name now stored for the other.
        if (id != 0)
            names[id] = write.paper.name;
    }
    // A second pass, so that Ids given explicitly are all known first. With 3 and 7 stored and 9
    // given in the list, two papers without an Id get 10 and 11.
    for (PaperWrite& write : checked) {
        if (write.paper.id != 0)
            continue;
        // The map is ordered, so its last key is the largest. The floor of 0 makes the first
        // assigned Id 1 even if the stored ones are negative.
        const std::int32_t largest = names.empty() ? 0 : std::max(0, names.rbegin()->first);
        // Tested before adding 1, because signed overflow is undefined.
        if (largest == INT32_MAX)
            throw InvalidValue(Refusal{.reason = Refusal::Reason::NoIdLeft});
        write.paper.id = largest + 1;
        names[write.paper.id] = write.paper.name;
    }
    // A name the import could not tell from another newspaper's (the same but for spaces) is
    // taken; one that differs in letter case only is told apart by the exact match. Of two
    // papers given one name, the one written later is refused.
    std::vector<values::JournalPaper> all;
    for (const auto& [id, name] : names)
        all.push_back({id, name, {}, {}, {}});
    // The positions it returns are indexes into all, not Ids.
    const values::PaperNames index(all);
    // Where in the list each Id is written; stored papers that are not being saved have no entry.
    std::map<std::int32_t, std::size_t> writtenAt;
    for (std::size_t i = 0; i < checked.size(); ++i)
        writtenAt[checked[i].paper.id] = i;
    for (std::size_t i = 0; i < checked.size(); ++i) {
        const values::JournalPaper& paper = checked[i].paper;
        const values::NameMatch match = index.Find(paper.name);
        if (match.level == values::NameMatch::Level::Folded)
            continue;
        for (const std::size_t other : match.papers) {
            const std::int32_t id = all[other].id;
            const auto written = writtenAt.find(id);
            // Puts the blame on the later of two writes. If entries 0 and 1 are both "Herald",
            // entry 0 passes over the clash because 1 comes after it, and entry 1 is refused.
            const bool later = written != writtenAt.end() && written->second > i;
            if (id != paper.id && !later)
                Refuse(i, {values::PaperField::Name, values::ValueProblem::NameTaken},
                       paper.name + ": ");
        }
    }
    // A name that only looks like another (a Latin a among Cyrillic letters) is kept once the
    // owner has seen it; otherwise it is refused with the other's name.
    for (std::size_t i = 0; i < checked.size(); ++i) {
        const values::JournalPaper& paper = checked[i].paper;
        if (checked[i].lookAlikeConfirmed)
            continue;
        // Both sides are trimmed, so stray spaces in the stored name do not make it count as
        // changed.
        const auto before = storedNames.find(paper.id);
        if (before != storedNames.end() && before->second == paper.name)
            continue;  // kept as it was: the owner has lived with it
        for (const std::size_t other : index.LookAlikes(paper.name)) {
            const values::JournalPaper& similar = all[other];
            // The same but for letter case is told apart by the exact match, as above.
            if (similar.id == paper.id ||
                values::Fold(similar.name, false) == values::Fold(paper.name, false))
                continue;
            // The same rule as for equal names: a look-alike written later in the list is reported
            // at its own turn.
            const auto written = writtenAt.find(similar.id);
            if (written != writtenAt.end() && written->second > i)
                continue;
            throw InvalidPaper(
                i, {values::PaperField::Name, values::ValueProblem::NameLooksLike},
                std::string(ColumnOf(values::PaperField::Name)) + ": " + paper.name + ": " +
                    std::string(values::Describe(values::ValueProblem::NameLooksLike)) + " (" +
                    similar.name + ")",
                similar.name);
        }
    }

    const std::string table(schema::kPapers.name);
    using namespace schema::papers;
    // The Id is kept out of this list and comes last in both statements, so WritePaper can bind
    // the values in one order for insert and update.
    const std::string columns = std::string(kName) + ", " + std::string(kSale) + ", " +
                                std::string(kPurchase) + ", " + std::string(kReturn);
    std::vector<std::int32_t> ids;
    for (const PaperWrite& write : checked) {
        if (write.add)
            session.WritePaper("insert into " + table + " (" + columns + ", " + std::string(kId) +
                                   ") values (?, ?, ?, ?, ?)",
                               write.paper);
        else
            session.WritePaper("update " + table + " set " + std::string(kName) + " = ?, " +
                                   std::string(kSale) + " = ?, " + std::string(kPurchase) +
                                   " = ?, " + std::string(kReturn) + " = ? where " +
                                   std::string(kId) + " = ?",
                               write.paper);
        ids.push_back(write.paper.id);
    }
    // Runs after the Ids are assigned, as a new paper's schedule needs its Id, and before the
    // commit, so papers and schedules are saved together.
    WriteSchedules(session, checked);
    transaction.Commit();
    return ids;
}

}  // namespace kiosk::data
