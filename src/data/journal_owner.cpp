// What the owner keeps beside the log: the tables a new or partial database lacks, the
// newspapers' publication days, the kiosk's name and code.

#include <string>
#include <string_view>

#include "data/journal_session.h"
#include "data/sales_journal.h"
#include "data/schema.h"
#include "data/table_exists.h"
#include "values/paper_names.h"
#include "odbc/errors.h"
#include "odbc/internal/cells.h"
#include "odbc/internal/describe.h"
#include "odbc/internal/write_transaction.h"
#include "text/ascii.h"

namespace kiosk::data {

namespace {

// The journal's own tables besides the log, in the order they are made.
constexpr const schema::Table* kOwnTables[] = {&schema::kPapers, &schema::kPublicationDays,
                                               &schema::kKioskDetails};

// A detail of the kiosk as stored: trimmed, and checked as a newspaper's name is; empty clears
// it.
std::string CheckedDetail(Refusal::Subject detail, const std::string& text) {
    std::string trimmed = values::TrimmedName(text);
    if (!trimmed.empty())
        if (const values::ValueProblem problem = values::CheckName(trimmed);
            problem != values::ValueProblem::None)
            throw InvalidValue(ProblemWith(detail, problem));
    return trimmed;
}

}  // namespace

// Opens a session of its own, so callers here finish this check before they start theirs. The
// kiosk:: prefix is needed because the member's name hides the free function of the same name.
bool SalesJournal::TableExists(const std::string& name) {
    const Session session = Start();
    return kiosk::TableExists(session.dbc, name, session.timeout);
}

bool SalesJournal::PapersExist() {
    return TableExists(Name(schema::kPapers.name));
}

// Lists the absent tables in the order CreateMissingTables will run them. In an empty database
// that is the papers, the log, the publication days, the kiosk details.
std::vector<std::string> SalesJournal::MissingTables() {
    std::vector<std::string> missing;
    for (const schema::Table* table : kOwnTables) {
        if (!TableExists(Name(table->name)))
            missing.push_back(Name(table->name));
        // The log is not in kOwnTables because its name is held in table_. Testing it in the turn
        // of the papers puts it second, whether or not the papers themselves are missing.
        if (table == &schema::kPapers && !LogExists())
            missing.push_back(table_);
    }
    return missing;
}

// Works from the names alone: MissingTables says what is absent, and the loop turns each name back
// into its definition. The returned list is in creation order, and is empty when nothing was
// lacking.
std::vector<std::string> SalesJournal::CreateMissingTables(bool withDemand) {
    std::vector<std::string> created = MissingTables();
    // MissingTables does not look at the demand table, so it is tested here and put at the front,
    // to be created before the others.
    if (withDemand && !TableExists(Name(schema::kDemand.name)))
        created.insert(created.begin(), Name(schema::kDemand.name));
    const Session session = Start();
    for (const std::string& name : created) {
        if (name == table_)
            CreateLog();
        for (const schema::Table* table : {&schema::kDemand, &schema::kPapers,
                                           &schema::kPublicationDays, &schema::kKioskDetails})
            if (name == table->name)
                session.Run(schema::CreateTable(*table, session.engine));
    }
    return created;
}

// Creates one table on demand and does nothing if it exists. The save methods call it before they
// open their write transaction.
void SalesJournal::Ensure(const schema::Table& table) {
    if (!TableExists(Name(table.name))) {
        const Session session = Start();
        session.Run(schema::CreateTable(table, session.engine));
    }
}

// Turns the parsed rows into writes and hands them to SavePapers in one go. Problems are gathered
// over all the rows instead of stopping at the first, and a single one cancels the whole import.
PapersImport SalesJournal::ImportPapers(const import::ParsedPapers& parsed, bool replace) {
    if (!parsed.problems.empty())
        throw InvalidValue(Refusal{.reason = Refusal::Reason::FileHasProblems});
    // Comes before Papers(), which reads a table that a new database does not have yet.
    CreateMissingTables();
    // Each row's name matched as the sales import matches it: a name that two newspapers share
    // is a problem, never the first of them.
    const std::vector<values::JournalPaper> stored = Papers();
    // Built from the stored papers alone, and its matches are positions in stored. Two rows of the
    // file with the same new name therefore both pass here, and it is SavePapers that refuses the
    // second.
    const values::PaperNames names(stored);
    PapersImport result;
    std::vector<PaperWrite> writes;
    for (const import::PaperImportRow& row : parsed.rows) {
        const values::NameMatch match = names.Find(row.paper.name);
        if (match.kind == values::NameMatch::Kind::Shared) {
            result.problems.push_back({row.line,
                                       import::ImportProblemKind::SharedName,
                                       {row.paper.name, values::MatchedIds(stored, match)}});
            continue;
        }
        // The reference is good until the next emplace_back, which may move the vector's elements,
        // so it is used within this turn of the loop only.
        PaperWrite& write = writes.emplace_back();
        write.paper = row.paper;
        // A column the file lacks leaves what is stored; an empty cell of one it has clears.
        write.setDays = parsed.hasDays;
        write.days = row.days;
        write.schedule = row.schedule;
        write.setOnSaleDays = parsed.hasOnSaleDays;
        write.onSaleDays = row.onSaleDays;
        write.add = match.kind == values::NameMatch::Kind::None;
        if (write.add) {
            // A new name that looks like a title of tab2 is a doubt the owner settles in the
            // window; the file adds nothing.
            if (const std::vector<std::size_t> similar = names.LookAlikes(row.paper.name);
                !similar.empty()) {
                // Of several look-alikes the first is reported, so the owner sees one name to
                // compare with.
                result.problems.push_back({row.line,
                                           import::ImportProblemKind::NameLooksLike,
                                           {row.paper.name, stored[similar.front()].name}});
                // The write is already in the list, but the problem just added keeps the list from
                // being saved.
                continue;
            }
            ++result.added;
            continue;
        }
        // Without replace a known name is a problem, yet the loop goes on, so the owner gets the
        // complete list at once.
        if (!replace)
            result.problems.push_back(
                {row.line, import::ImportProblemKind::NewspaperExists, {row.paper.name}});
        // The Id comes from the stored paper, since the update in SavePapers finds its row by Id
        // and not by name.
        write.paper.id = stored[match.papers.front()].id;
        ++result.updated;
    }
    // Both counts go back as 0, because nothing is written: nine good rows and one shared name
    // give 0 added and 0 updated.
    if (!result.problems.empty())
        return {result.problems, 0, 0};
    SavePapers(writes);
    return result;
}

// Maps a newspaper's Id to its publication days. A missing table gives an empty map, and a
// newspaper without a usable row is simply absent from it. Should an Id occur twice, the row read
// last stands.
std::map<std::int32_t, demand::PublicationDays> SalesJournal::Schedules() {
    if (!TableExists(Name(schema::kPublicationDays.name)))
        return {};
    using namespace schema::publication;
    const Session session = Start();
    const odbc::Statement stmt = session.Run("select " + Name(kId) + ", " + Name(kDays) + " from " +
                                             Name(schema::kPublicationDays.name));
    std::map<std::int32_t, demand::PublicationDays> schedules;
    while (odbc::NextRow(stmt)) {
        const std::optional<std::int32_t> id = Narrow(odbc::IntegerCell(stmt, 1));
        // Read as 64 bits and compared with the range before the cast to 8 bits; cast unchecked, a
        // mask of 257 would pass as 1.
        const std::optional<std::int64_t> mask = odbc::IntegerCell(stmt, 2);
        // A row the check would refuse (a table made by hand) sets nothing.
        if (id && mask && *mask >= 1 && *mask <= demand::PublicationDays::kEveryDay)
            schedules[*id] = demand::PublicationDays{static_cast<std::uint8_t>(*mask)};
    }
    return schedules;
}

// Empty for a missing table, a missing row or a cell without a value, so callers cannot tell these
// apart.
std::string SalesJournal::KioskName() {
    if (!TableExists(Name(schema::kKioskDetails.name)))
        return {};
    using namespace schema::details;
    const Session session = Start();
    const odbc::Statement stmt =
        session.Run("select " + Name(kName) + " from " + Name(schema::kKioskDetails.name) +
                    " where " + Name(kId) + " = 1");
    std::string name;
    if (odbc::NextRow(stmt))
        name = odbc::TextCell(stmt, 1).value_or("");
    return name;
}

// The row is replaced as a whole, so the code and the hours are read back and passed on; leaving
// them out would erase them.
void SalesJournal::SaveKioskName(const std::string& name) {
    const std::string trimmed = CheckedDetail(Refusal::Subject::KioskName, name);
    Ensure(schema::kKioskDetails);
    WriteKioskDetails(trimmed, HasKioskCode() ? KioskCode() : std::string(), StoredKioskHours());
}

// An empty name or code clears what is stored, while absent hours keep the stored ones.
void SalesJournal::SaveKioskDetails(const std::string& name, const std::string& code,
                                    const std::optional<demand::DayProfile>& hours) {
    // Both texts are checked before the first change to the database, so a refused code does not
    // leave a new table or column behind.
    const std::string checkedName = CheckedDetail(Refusal::Subject::KioskName, name);
    const std::string checkedCode = CheckedDetail(Refusal::Subject::KioskCode, code);
    Ensure(schema::kKioskDetails);
    // The column is added just when there is a code to put in it; clearing a code needs no column,
    // as the new row then leaves it out.
    if (!checkedCode.empty())
        EnsureKioskCode();
    if (hours)
        EnsureKioskHours();
    WriteKioskDetails(checkedName, checkedCode, hours ? hours : StoredKioskHours());
}

// Deletes the row with Id 1 and, unless all the details are empty, inserts it anew in the same
// transaction. The caller must have made the table, and the columns for the code and hours it
// passes.
void SalesJournal::WriteKioskDetails(const std::string& name, const std::string& code,
                                     const std::optional<demand::DayProfile>& hours) {
    using namespace schema::details;
    const std::string table = Name(schema::kKioskDetails.name);
    const Session session = Start();
    WriteTransaction transaction(session.dbc);
    session.Run("delete from " + table + " where " + Name(kId) + " = 1");
    // The row holds the code and the hours too: either without a name keeps the name empty.
    if (!name.empty() || !code.empty() || hours) {
        // The Id is written into the statement as 1, so the first parameter is the name. With a
        // code and no hours the marks become "1, ?, ?".
        std::string columns = Name(kId) + ", " + Name(kName), marks = "1, ?";
        std::vector<ParameterType> types{ParameterType::Text};
        std::vector<std::string> texts{name};
        // Extends all four lists together, which keeps the mark, the type and the text of a column
        // at the same position.
        const auto add = [&](std::string_view column, ParameterType type, std::string text) {
            columns += ", " + Name(column);
            marks += ", ?";
            types.push_back(type);
            texts.push_back(std::move(text));
        };
        // A column is named only when it has a value, so a table without the code or hours columns
        // still takes a plain name.
        if (!code.empty())
            add(kCode, ParameterType::Text, code);
        if (hours) {
            add(kOpens, ParameterType::Clock, session.StoredClock(hours->Opens()));
            add(kCloses, ParameterType::Clock, session.StoredClock(hours->Closes()));
            add(kShape, ParameterType::Text, std::string(demand::DayShapeText(hours->Shape())));
        }
        auto insert = session.Prepare(
            "insert into " + table + " (" + columns + ") values (" + marks + ")", types);
        for (std::size_t i = 0; i < texts.size(); ++i)
            insert->SetText(0, i, texts[i]);
        insert->Execute(1);
    }
    // Until this point the deletion is not final, so the old details are not given up before the
    // new row is in.
    transaction.Commit();
}

// Asks for the columns with a condition no row meets: the result has no rows but still describes
// the table. Names are compared in lower case, as databases differ in the case they report.
bool SalesJournal::HasKioskCode() {
    if (!TableExists(Name(schema::kKioskDetails.name)))
        return false;
    const Session session = Start();
    const odbc::Statement stmt =
        session.Run("select * from " + Name(schema::kKioskDetails.name) + " where 0 = 1");
    for (const ColumnDescription& column : DescribeColumns(session.dbc, stmt))
        if (ascii::Lower(column.name) == ascii::Lower(schema::details::kCode))
            return true;
    return false;
}

// Tests for the column first, because a select that names an absent column would fail.
std::string SalesJournal::KioskCode() {
    if (!HasKioskCode())
        return {};
    using namespace schema::details;
    const Session session = Start();
    const odbc::Statement stmt =
        session.Run("select " + Name(kCode) + " from " + Name(schema::kKioskDetails.name) +
                    " where " + Name(kId) + " = 1");
    std::string code;
    if (odbc::NextRow(stmt))
        code = odbc::TextCell(stmt, 1).value_or("");
    return code;
}

// Needs the table to exist: HasKioskCode also says no for a missing table, and the column would
// then be added to nothing. Callers run Ensure first.
void SalesJournal::EnsureKioskCode() {
    if (HasKioskCode())
        return;
    // Outside any transaction: MariaDB commits at DDL.
    const Session session = Start();
    // The column is taken by its position, so a change to the order of kColumns must be followed
    // here.
    session.Run(schema::AddColumn(Name(schema::kKioskDetails.name), schema::details::kColumns[2],
                                  session.engine));
}

// The counterpart of SaveKioskName: the name and hours are read back so that the replaced row
// keeps them.
void SalesJournal::SaveKioskCode(const std::string& code) {
    const std::string trimmed = CheckedDetail(Refusal::Subject::KioskCode, code);
    Ensure(schema::kKioskDetails);
    EnsureKioskCode();
    WriteKioskDetails(KioskName(), trimmed, StoredKioskHours());
}

}  // namespace kiosk::journal
