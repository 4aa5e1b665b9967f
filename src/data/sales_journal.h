#pragma once

// Keeping the daily sales log and tab2: the writes behind the sales journal and its import.
// Every statement is parameterised; each save and each import is one transaction.

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "import/csv_import.h"
#include "import/journal_types.h"
#include "data/sales_log.h"

namespace kiosk {
class Connection;
}

namespace kiosk::journal {

// The stored day is no longer the one that was read: another client saved it meanwhile.
class ChangedElsewhere : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A value refused before anything is written (a name, a price, a count, a date); what() says
// which and why, in the data layer's language. The rules are those of data/journal_values.h,
// whose ValueProblem a window can show in its own words at the cell before saving.
class InvalidValue : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// Works over a connection that is open (or opens it); the log table's name must be plain
// (IsPlainTableName), otherwise std::invalid_argument. Errors of the database come as
// DatabaseError; the connection is back in autocommit after every call.
class SalesJournal {
  public:
    explicit SalesJournal(Connection& connection,
                          std::string logTable = std::string(kSalesLogTable));

    bool LogExists();
    // Den DATE (ISO text on SQLite), Id, Postavleno, Prodano, keyed by day and Id.
    void CreateLog();

    // A summary of tab2 and the log that changes with any write to them: compared with an
    // earlier one, it tells cheaply whether what was read is still what is stored.
    std::string State();

    // tab2 in Id order, prices as decimal text.
    std::vector<JournalPaper> Papers();
    // Validated (InvalidValue, also for a name or Id another paper has); id 0 takes the largest
    // Id + 1. Returns the Id written.
    std::int32_t AddPaper(const JournalPaper& paper);
    // The paper of that Id gets the name and prices (InvalidValue when there is none).
    void UpdatePaper(const JournalPaper& paper);

    // Every paper of tab2 in Id order with the day's stored counts or empty ones.
    JournalDay ReadDay(const std::string& date);
    // Writes `edited` (a line with both counts empty deletes that paper's row of the day) in one
    // transaction. Throws ChangedElsewhere, writing nothing, when the stored day differs from
    // `asRead` unless overwrite; InvalidValue for counts below 0 or sold above delivered.
    void SaveDay(const JournalDay& asRead, const JournalDay& edited, bool overwrite = false);

    // One problem per row whose day and paper the log already holds (none when replace).
    std::vector<ImportProblem> CheckExisting(const ParsedImport& parsed, bool replace);
    // Writes every row in one transaction, replacing stored ones when replace; refuses
    // (InvalidValue) a parse with problems or rows already stored without replace, writing
    // nothing. `progress` hears the rows sent so far, within the transaction. Returns the number
    // of rows written.
    std::size_t Import(const ParsedImport& parsed, bool replace,
                       const std::function<void(std::size_t sent)>& progress = {});

  private:
    enum class Engine { SQLite, PostgreSQL, MariaDB, Other };
    struct Session;
    Engine GetEngine();
    // Connects when needed.
    Session Start();

    Connection& connection_;
    std::string table_;
    std::optional<Engine> engine_;
};

}  // namespace kiosk::journal
