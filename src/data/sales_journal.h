#pragma once

// Keeping the daily sales log and tab2: the writes behind the sales journal and its import.
// Every statement is parameterised; each save and each import is one transaction.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "import/csv_import.h"
#include "values/journal_types.h"
#include "values/journal_values.h"
#include "import/issue_dates_import.h"
#include "import/papers_import.h"
#include "data/refusal.h"
#include "data/sales_log.h"
#include "demand/day_profile.h"
#include "demand/publication_days.h"
#include "demand/schedule.h"
#include "demand/screen_log.h"
#include "odbc/engine.h"

namespace kiosk {
class Connection;
}

namespace kiosk::schema {
struct Table;
}

namespace kiosk::data {

// The stored day is no longer the one that was read: another client saved it meanwhile.
class ChangedElsewhere : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The kiosk's opening hours stored are not a day: written by hand past the journal's checks.
class InvalidStoredHours : public std::runtime_error {
  public:
    // `stored`: the hours as the row holds them, "07:00-NULL, early".
    InvalidStoredHours(const std::string& what, std::string stored)
        : std::runtime_error(what), stored_(std::move(stored)) {}
    const std::string& Stored() const noexcept { return stored_; }

  private:
    std::string stored_;
};

// A value refused before anything is written (a name, a price, a count, a date); what() says
// which and why, in the data layer's language. The rules are those of values/journal_values.h,
// whose ValueProblem a window can show in its own words at the cell before saving.
class InvalidValue : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
    // what() in the data layer's words for the refusal, which Why() keeps for the owner's.
    explicit InvalidValue(const Refusal& refusal)
        : std::invalid_argument(RefusalText(refusal)), refusal_(refusal) {}
    InvalidValue(const std::string& what, Refusal refusal)
        : std::invalid_argument(what), refusal_(std::move(refusal)) {}
    const Refusal& Why() const noexcept { return refusal_; }

  private:
    Refusal refusal_;
};

// A newspaper of a save refused: which one (its place among those given), the field and why.
class InvalidPaper : public InvalidValue {
  public:
    InvalidPaper(std::size_t index, values::PaperProblem problem, const std::string& what,
                 std::string similar = {})
        : InvalidValue(what), index_(index), problem_(problem), similar_(std::move(similar)) {}
    std::size_t Index() const noexcept { return index_; }
    values::PaperProblem Problem() const noexcept { return problem_; }
    // With NameLooksLike: the name of the newspaper it looks like.
    const std::string& Similar() const noexcept { return similar_; }

  private:
    std::size_t index_;
    values::PaperProblem problem_;
    std::string similar_;
};

// A day's line whose sales the issue on sale does not hold: which newspaper and why.
class InvalidSale : public InvalidValue {
  public:
    InvalidSale(std::int32_t id, values::ValueProblem problem, const std::string& what,
                std::optional<demand::OpeningHours> hours = {})
        : InvalidValue(what, ProblemWith(Refusal::Subject::Line, problem, {}, id, hours)),
          id_(id),
          problem_(problem) {}
    std::int32_t Id() const noexcept { return id_; }
    values::ValueProblem Problem() const noexcept { return problem_; }

  private:
    std::int32_t id_;
    values::ValueProblem problem_;
};

// An import refused for what the log holds, found under the write lock: the problems on the
// file's lines, and nothing written.
class ImportRefused : public InvalidValue {
  public:
    ImportRefused(std::vector<import::ImportProblem> problems, const std::string& what)
        : InvalidValue(what), problems_(std::move(problems)) {}
    const std::vector<import::ImportProblem>& Problems() const noexcept { return problems_; }

  private:
    std::vector<import::ImportProblem> problems_;
};

// Rows of an import that the log holds already.
class AlreadyInLog : public ImportRefused {
  public:
    explicit AlreadyInLog(std::vector<import::ImportProblem> problems)
        : ImportRefused(problems, std::to_string(problems.size()) +
                                                 " rows are in the log already: nothing is "
                                                 "written") {}
};

// A newspaper to add (with its Id, or 0 for the next free one) or to update.
struct PaperWrite {
    values::JournalPaper paper;
    bool add = false;
    // With setDays, the publication days are written too: `days`, or a schedule beyond
    // weekdays (then `days` is empty); neither clears them, and the log tells again.
    bool setDays = false;
    std::optional<demand::PublicationDays> days = {};
    std::optional<demand::Schedule> schedule = {};
    // With setOnSaleDays, the days an issue is on sale; none clears them: an issue sells until
    // the next. Without either flag what is stored stays.
    bool setOnSaleDays = false;
    std::optional<int> onSaleDays = {};
    // The owner has seen that the name looks like another newspaper's and keeps it.
    bool lookAlikeConfirmed = false;
};

// Whether a write sets the publication days or the days on sale.
inline bool SetsCalendar(const PaperWrite& write) {
    return write.setDays || write.setOnSaleDays;
}

// An issue on sale on a day: what the day's entry shows beside a title.
struct DayIssue {
    std::string start;                  // "YYYY-MM-DD", the day it came
    std::optional<std::string> number;  // the distributor's, when known
    std::int64_t left = 0;
    bool endsOn = false;  // returns may be written on the day: it ends the issue
};

// What a list of newspapers did: the problems (nothing written) or how many were added and
// updated.
struct PapersImport {
    std::vector<import::ImportProblem> problems;
    std::size_t added = 0, updated = 0;
};

// Works over a connection that is open (or opens it); the log table's name must be plain
// (IsPlainTableName), otherwise std::invalid_argument. Errors of the database come as
// DatabaseError; the connection is back in autocommit after every call.
class SalesJournal {
  public:
    explicit SalesJournal(Connection& connection,
                          std::string logTable = std::string(kSalesLogTable));

    bool LogExists();
    bool PapersExist();
    // The journal's tables the database lacks: tab2, the log, the publication days and the
    // kiosk's details, by name.
    std::vector<std::string> MissingTables();
    // Creates them with the schema's statements (Tab1 too with withDemand, for a new database
    // that kiosk's window opens as well); returns their names.
    std::vector<std::string> CreateMissingTables(bool withDemand = false);
    // A summary of what the journal shows that changes with any write to it: compared with an
    // earlier one, it tells cheaply whether what was read is still what is stored. `opened` is
    // called once its snapshot is taken: a write committed after that is not in the summary.
    std::string State(const std::function<void()>& opened = {});
    // After the connection was pointed at another database.
    void ConnectionChanged() noexcept { engine_.reset(); }
    // Adds the sell-out's time column to the log unless it has it (outside any transaction).
    void EnsureSoldOutAt();
    // A log made with the older check on sales (each day's sales at most its delivery) gets the
    // log's own in its place, in one transaction that keeps every row, column, index and
    // trigger (outside any other transaction): an issue's later days can then be written. A log
    // without it is left alone. `midway` runs once the change is made and before it is
    // committed (on MariaDB, whose one statement is the whole change, before it): what it
    // throws leaves the table as it was.
    void EnsureIssueDays(const std::function<void()>& midway = {});
    // Den DATE (ISO text on SQLite), Id, Postavleno, Prodano, keyed by day and Id.
    void CreateLog();

    // tab2 in Id order, prices as decimal text.
    std::vector<values::JournalPaper> Papers();
    // How many decimal places a price may carry: the fewest that tab2's three price columns
    // keep (2 where the journal made them, 1 in older databases), kPricePlaces before tab2
    // is made. A price with more is a problem, never rounded away.
    int PricePlaces();
    // Validated (InvalidValue, also for a name or Id another paper has); id 0 takes the largest
    // Id + 1. Returns the Id written.
    std::int32_t AddPaper(const values::JournalPaper& paper);
    // The paper of that Id gets the name and prices (InvalidValue when there is none).
    void UpdatePaper(const values::JournalPaper& paper);
    // Every add and update in one transaction, all or none: a value's problem or a name that
    // would be shared comes as InvalidPaper, an Id taken or missing as InvalidValue, before
    // anything is written. Returns the Ids written, in order.
    std::vector<std::int32_t> SavePapers(const std::vector<PaperWrite>& writes);

    // The newspapers of a list, with their days when it has them, in one transaction: names tab2
    // holds already are updated with replace, and are problems otherwise. Makes the tables that
    // are missing first. Refuses (InvalidValue) a parse with problems.
    PapersImport ImportPapers(const import::ParsedPapers& parsed, bool replace);

    // The publication days the owner set, by Id; none without the table.
    std::map<std::int32_t, demand::PublicationDays> Schedules();

    // Each title's publication calendar (its weekdays or schedule, days on sale and issue dates)
    // and the kiosk's days off; what a database lacks (a table, a row) is empty, and a stored
    // schedule that no longer reads is none. `today`: the latest day a schedule is read back
    // from.
    demand::Calendars Calendars(std::optional<std::int64_t> today = std::nullopt);
    // The same for an import: a title without a schedule of its own gets the one its latest
    // stored deliveries show, when they show a weekly's or monthly's, so that a file of its later
    // days reads as the log will.
    demand::Calendars ImportCalendars(std::optional<std::int64_t> today = std::nullopt);
    // The days off, ascending, "YYYY-MM-DD".
    std::vector<std::string> DaysOff();
    // Replaces the days off in one transaction; a day that is not a date is InvalidValue.
    void SaveDaysOff(const std::vector<std::string>& days);
    // The issue dates of a calendar file in one transaction, a title's date already stored taking
    // the file's number; refuses (InvalidValue) a parse with problems, or a title that tab2 no
    // longer holds. Returns the rows written.
    std::size_t ImportIssueDates(const import::ParsedIssueDates& parsed);
    // One issue date of a title in one transaction, as a file's row would be written: a date
    // stored already takes the number (none when it is empty). The day, the number
    // (values::CheckIssueNumber) and a title that tab2 no longer holds are InvalidValue.
    void SaveIssueDate(std::int32_t id, const std::string& date, std::string_view number);
    // Removes the title's issue date, if stored; a day that is not a date is InvalidValue.
    void RemoveIssueDate(std::int32_t id, const std::string& date);

    // The kiosk's name, empty when none is set. Saving checks it as a newspaper's name is
    // checked (InvalidValue); an empty one clears it.
    std::string KioskName();
    void SaveKioskName(const std::string& name);
    // The kiosk's code on the distributor's forms, empty when none is set; checked as a name is
    // when saved, an empty one clearing it. A Kiosk table made before the code gains its column.
    std::string KioskCode();
    void SaveKioskCode(const std::string& code);
    // The kiosk's opening hours and demand over them, the default when none are saved
    // (InvalidStoredHours when those saved are not a day). Saving adds the columns a Kiosk table
    // made before them lacks.
    demand::DayProfile KioskHours();
    void SaveKioskHours(const demand::DayProfile& hours);
    // Whether the kiosk has hours of its own saved (KioskHours gives the default otherwise).
    bool KioskHoursSaved() { return StoredKioskHours().has_value(); }
    // The name, the code and the hours together in one transaction, each checked as its own
    // save checks it (InvalidValue, nothing written); with `hours` none the hours stored stay.
    void SaveKioskDetails(const std::string& name, const std::string& code,
                          const std::optional<demand::DayProfile>& hours);

    // By Id, the titles with an issue on sale on `date` that came before it: the issue's first
    // day, its number where the calendar has one, and the copies left after the days before,
    // read as a save of the day checks them.
    std::map<std::int32_t, DayIssue> IssuesOnSale(const std::string& date);

    // Every paper of tab2 in Id order with the day's stored counts or empty ones.
    values::JournalDay ReadDay(const std::string& date);
    // Writes `edited` (a line with both counts empty deletes that paper's row of the day) in one
    // transaction. Throws ChangedElsewhere, writing nothing, when the stored day differs from
    // `asRead` unless overwrite; InvalidValue for counts below 0 or sold above delivered (sales
    // with nothing delivered count toward the issue on sale: at most what is left of it), or a
    // sell-out's time outside the kiosk's hours or on a day that did not sell out (with nothing
    // delivered: that did not sell what was left of the issue).
    // `beforeCommit` runs last within the transaction: what it throws rolls the day back.
    void SaveDay(const values::JournalDay& asRead, const values::JournalDay& edited,
                 bool overwrite = false, const std::function<void()>& beforeCommit = {});

    // The file's rows checked beside the log's rows of their titles around the file's days
    // (import::CheckBesideLog), read in one snapshot: what Import finds, unless a save comes
    // between. A parse without the rows it read, or a database without the log, comes back as
    // it is.
    import::ParsedImport CheckBesideLog(const import::ParsedImport& parsed);
    // One problem per row whose day and paper the log already holds (none when replace).
    std::vector<import::ImportProblem> CheckExisting(const import::ParsedImport& parsed,
                                                     bool replace);
    // Writes every row in one transaction, replacing stored ones when replace. Refuses
    // (InvalidValue) a parse whose lines have problems of their own; under the write lock, checks
    // the rows beside the log's (CheckBesideLog) and refuses (ImportRefused) what does not fit,
    // or (AlreadyInLog) rows already stored without replace, writing nothing. A parse made by
    // hand, without the rows it read, is written as its rows stand. `progress` hears the rows
    // sent so far, within the transaction. Returns the number of rows written.
    std::size_t Import(const import::ParsedImport& file, bool replace,
                       const std::function<void(std::size_t sent)>& progress = {});

  private:
    struct Session;
    bool TableExists(const std::string& name);
    // Whether the kiosk's details have the code's column (a table made before it has not).
    bool HasKioskCode();
    // Whether the kiosk's details have the opening hours' columns.
    bool HasKioskHours();
    // Adds the code's column, or the hours' columns, to a Kiosk table made before them
    // (outside any transaction).
    void EnsureKioskCode();
    void EnsureKioskHours();
    // The details' one row, in place of what is there (none when all are empty).
    void WriteKioskDetails(const std::string& name, const std::string& code,
                           const std::optional<demand::DayProfile>& hours);
    // The hours saved, none when not.
    std::optional<demand::DayProfile> StoredKioskHours();
    // Creates the table when missing (outside any transaction: MariaDB commits at DDL).
    void Ensure(const schema::Table& table);
    // The days of the writes that set them, within the caller's transaction.
    void WriteSchedules(const Session& session, const std::vector<PaperWrite>& writes) const;
    // Issue dates in place of those stored for the same title and day, within the caller's
    // transaction and write lock.
    void WriteIssueDates(const Session& session, const std::vector<import::IssueDateRow>& rows) const;
    // InvalidValue (NoNewspaper) for the first row whose title tab2 no longer holds.
    void RefuseRemovedTitles(const Session& session,
                             const std::vector<import::IssueDateRow>& rows) const;
    // Their schedules beyond weekdays and days on sale, the same way.
    void WriteIssueSchedules(const Session& session, const std::vector<PaperWrite>& writes) const;
    // Whether the log has the sell-out's time column.
    bool HasSoldOutAt(const Session& session) const;
    odbc::Engine GetEngine();
    // Connects when needed.
    Session Start();

    Connection& connection_;
    std::string table_;
    std::optional<odbc::Engine> engine_;
};

}  // namespace kiosk::data
