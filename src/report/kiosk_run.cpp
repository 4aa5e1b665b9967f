/*
 * Computes or checks one kiosk from end to end: connects by the source the kiosk names, reads its
 * tables, hands them to the purchase or sales computation and packs the results into a
 * KioskOutcome. The computing and the checking functions differ in how long the database objects
 * live: a computation drops them before its results are examined, a check keeps them so that they
 * can be described after a failure. Exceptions caught on the way become an error line, a cause, a
 * status and an exit code through Failed.
 */
#include "report/kiosk_run.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "data/connect_database.h"
#include "data/main_window_data.h"
#include "data/newspapers.h"
#include "data/papers_data_set.h"
#include "data/sales_log.h"
#include "demand/sales_day.h"
#include "odbc/connection.h"
#include "odbc/connection_string.h"
#include "odbc/dataset.h"
#include "odbc/errors.h"
#include "report/warnings.h"

namespace kiosk::report {

namespace {

// A record's cause is one line: line breaks in a driver's message become spaces.
std::string OneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return text;
}

// Connects alone, opening nothing; false when the database was not found, which the outcome
// then says, with the cause.
bool ConnectAlone(Connection& connection, const Kiosk& kiosk, const TimeOuts& timeOuts,
                  KioskOutcome& outcome) {
    // Both settings are made before the connection is opened, so that they are in place for it.
    connection.SetTimeOuts(timeOuts);
    connection.SetSchema(kiosk.schema);
    // False marks a line that WriteErrors prints without the program's name in front.
    const ShowMessageFn message = [&](const std::string& text) {
        outcome.errors.push_back({false, text});
    };
    // Shown before the message; it reads better after it.
    std::optional<StartUpCause> cause;
    const ShowCauseFn showCause = [&](const StartUpCause& why) { cause = why; };
    // A lambda called on the spot lets each source return its own result into a const. The false
    // after the switch covers a value outside the enumeration.
    const bool connected = [&] {
        switch (kiosk.source) {
            case Kiosk::Source::PutTxt:
                return ConnectFromFile(connection, message, ConfigFilePath(), showCause);
            case Kiosk::Source::PutFile:
                return ConnectFromFile(connection, message, kiosk.value, showCause);
            case Kiosk::Source::ConnectionString:
                return ConnectWith(connection, message, kiosk.value, showCause);
        }
        return false;
    }();
    // A cause can be reported even though the connection succeeded. It is kept as a line for the
    // user, and the exit code stays as it was.
    if (connected) {
        if (cause)
            outcome.errors.push_back({false, cause->text});
        return true;
    }
    // When no cause was reported, the general text that the database was not found takes its
    // place, so the cause is not left out of a record.
    outcome.cause =
        chain::ConnectFailureCause(OneLine(cause ? cause->text : std::string(kDatabaseNotFound)));
    outcome.status =
        chain::ConnectFailureStatus(outcome.cause, cause && cause->kind == ErrorKind::TimedOut);
    if (outcome.status == KioskStatus::Failed) {
        // The database may well be there: the process ran short of descriptors or memory.
        outcome.errors = {{true, outcome.cause}};
        outcome.exitCode = kSomeFailed;
        return false;
    }
    if (cause)
        outcome.errors.push_back({false, cause->text});
    // In this case the message stays and the cause follows it, with an exit code of its own
    // instead of kSomeFailed.
    outcome.exitCode = kDatabaseNotFoundExit;
    return false;
}

// Connects and opens the window's data sets (Tab1's demand table and tab2).
bool Connect(MainWindowData& data, const Kiosk& kiosk, const TimeOuts& timeOuts,
             KioskOutcome& outcome) {
    if (!ConnectAlone(data.ADOConnection1, kiosk, timeOuts, outcome))
        return false;
    // May throw with the connection already open; the callers' try blocks turn that into an
    // outcome.
    OpenDataSets(data);
    return true;
}

void Failed(KioskOutcome& outcome, const std::string& what, ErrorKind kind = ErrorKind::Other) {
    // The error line keeps the message's line breaks, which WriteErrors later shows as escapes,
    // while the cause is flattened to one line. Secrets are masked in both.
    outcome.errors.push_back({true, MaskSecrets(what)});
    outcome.exitCode = kSomeFailed;
    outcome.cause = OneLine(MaskSecrets(what));
    outcome.status = kind == ErrorKind::TimedOut ? KioskStatus::TimedOut : KioskStatus::Failed;
}

// --paper that names no newspaper fails the kiosk.
void RequirePaper(KioskOutcome& outcome, std::optional<std::int32_t> paperId, bool found) {
    // Only a request for one Id can fail here; an empty newspaper table without such a request is
    // no error.
    if (paperId && !found)
        Failed(outcome, "no newspaper with Id " + std::to_string(*paperId));
}

// A newspaper without an order: its error, and the kiosk's exit code says so.
void PaperFailed(KioskOutcome& outcome, const PaperName& paper, const std::string& error) {
    outcome.errors.push_back({false, Label(paper) + ": " + error});
    // The larger code wins, so one newspaper's failure does not lower a code set earlier. The
    // kiosk's status is left alone, as its other newspapers may well have results.
    outcome.exitCode = std::max<int>(outcome.exitCode, kSomeFailed);
}

DataSetCheck Describe(DataSet& ds, std::optional<std::string>& failure) {
    DataSetCheck check;
    check.name = ds.Name();
    if (ds.Active()) {
        check.state = DataSetCheck::State::Open;
        check.rows = ds.RecordCount();
        for (std::size_t i = 0; i < ds.FieldCount(); ++i) {
            const Field& field = ds.Fields(i);
            check.fields.push_back({field.FieldName(), std::string(FieldTypeName(field.DataType())),
                                    field.ColumnTypeName()});
        }
    } else if (failure) {
        // Takes the failure out as it is used, so only the first data set that is not open is
        // described as failed. If Zapros opened and R1 did not, R1 gets the error and R2 keeps the
        // check's initial state.
        check.state = DataSetCheck::State::Failed;
        check.error = *std::exchange(failure, std::nullopt);
    }
    return check;
}

// The log's rows and each newspaper's usable issues, gathered by the owner's calendar.
LogCheck DescribeLog(DataSet& papersSet, const std::string& table, demand::LogScreen log,
                     const demand::Calendars& calendars) {
    LogCheck check;
    check.table = table;
    const std::vector<Newspaper> papers = ReadNewspapers(papersSet);
    // Each newspaper is entered with zeros first, so one without usable issues in the log is still
    // listed.
    for (const Newspaper& paper : papers)
        check.papers.push_back({NameOf(paper), 0, 0});
    const demand::ScreenedLog screened = ScreenLogFor(papers, std::move(log), {}, calendars);
    check.rows = static_cast<std::int64_t>(screened.rows);
    // Rows that the screening set aside are counted apart from the total.
    check.badRows = static_cast<std::int64_t>(screened.bad.size());
    if (screened.firstDay)
        check.firstDay = demand::DayText(*screened.firstDay);
    if (screened.latestDay)
        check.lastDay = demand::DayText(*screened.latestDay);
    for (LogCheck::Paper& paper : check.papers) {
        // A newspaper whose Id is NULL cannot be looked up among the counts and stays at zero.
        if (!paper.paper.id)
            continue;
        const auto counts = screened.newspapers.find(*paper.paper.id);
        if (counts == screened.newspapers.end())
            continue;
        for (const demand::WeekdayCounts& weekday : counts->second.weekdays) {
            // Adds up the weekdays: 4 days on Mondays and 3 on Tuesdays make 7 days for the
            // newspaper.
            paper.days += weekday.Days();
            paper.sellOutDays += weekday.SellOutDays();
        }
    }
    return check;
}

}  // namespace

KioskOutcome ComputeKiosk(const Kiosk& kiosk, const DecisionRequest& request,
                          const TimeOuts& timeOuts) {
    KioskOutcome outcome;
    try {
        // Created inside the try block, so that an exception from setting it up is caught too, and
        // the data sets and connection are gone before the results are examined.
        const auto data = std::make_unique<MainWindowData>(PapersOrder::ById);
        if (!Connect(*data, kiosk, timeOuts, outcome))
            return outcome;
        outcome.decisions = ComputeDecisions(*data, request);
    } catch (const std::exception& e) {
        // KindOf tells a timeout from other errors, which decides between the statuses TimedOut
        // and Failed.
        Failed(outcome, e.what(), KindOf(e));
        return outcome;
    }
    const Decisions& computed = *outcome.decisions;
    // No computed newspaper at all means that the requested Id was not found.
    RequirePaper(outcome, request.paperId, !computed.papers.empty());
    for (const Decision& d : computed.papers)
        if (d.error)
            PaperFailed(outcome, d.paper, *d.error);
    return outcome;
}

KioskOutcome ComputeSalesKiosk(const Kiosk& kiosk, const SalesRequest& request,
                               const std::string& table, const TimeOuts& timeOuts) {
    KioskOutcome outcome;
    try {
        // The connection is declared before the data set that is built on it, so it is destroyed
        // after it.
        Connection connection("ADOConnection1");
        PapersDataSet papers(connection);
        if (!ConnectAlone(connection, kiosk, timeOuts, outcome))
            return outcome;
        // The calendar and the hours the owner set in the journal, when the database keeps them.
        KioskSales read = ReadKioskSales(connection, papers.R2, table);
        // Only the log is moved out of what was read; the calendars and hours are separate members
        // and remain valid for the same call.
        outcome.sales = ComputeSalesDecisions(ReadNewspapers(papers.R2), std::move(read.log),
                                              request, read.calendars, read.hours);
    } catch (const std::exception& e) {
        Failed(outcome, e.what(), KindOf(e));
        return outcome;
    }
    // Reached only when the computation returned, so the sales result is present and can be
    // dereferenced.
    RequirePaper(outcome, request.paperId, !outcome.sales->papers.empty());
    // A newspaper whose Id is on two rows has no order: an error of that newspaper.
    for (const SalesDecision& d : outcome.sales->papers)
        for (const Warning& warning : d.warnings)
            if (warning.kind == DuplicateId(0).kind)
                PaperFailed(outcome, d.paper, warning.message);
    return outcome;
}

KioskOutcome CheckKiosk(const Kiosk& kiosk, const TimeOuts& timeOuts) {
    KioskOutcome outcome;
    // Lives outside the try block, unlike in ComputeKiosk, because the data sets are described
    // after a failure as well.
    const auto data = std::make_unique<MainWindowData>(PapersOrder::ById);
    std::optional<std::string> failure;
    try {
        // Without a connection there is nothing to describe, so the outcome goes back with its
        // errors and an empty check list.
        if (!Connect(*data, kiosk, timeOuts, outcome))
            return outcome;
        outcome.rereads = data->ZaprosR1Rereads;
    } catch (const InconsistentReadError& e) {
        // Read twice and still different: the data sets stay open to be described.
        outcome.rereads = data->ZaprosR1Rereads;
        // The failure text is left unset here on purpose of the description: the data sets are
        // open, and none of them is to be shown as failed.
        Failed(outcome, e.what(), KindOf(e));
    } catch (const std::exception& e) {
        // Kept apart from the outcome's errors so that Describe can attach it to the data set that
        // did not open.
        failure = MaskSecrets(e.what());
        Failed(outcome, e.what(), KindOf(e));
    }
    // The data sets open in this order and the first failure stops the rest.
    for (DataSet* ds : {&data->Zapros, &data->R1, &data->R2})
        outcome.check.push_back(Describe(*ds, failure));
    return outcome;
}

KioskOutcome CheckSalesKiosk(const Kiosk& kiosk, const std::string& table,
                             const TimeOuts& timeOuts) {
    KioskOutcome outcome;
    Connection connection("ADOConnection1");
    PapersDataSet papers(connection);
    std::optional<std::string> failure;
    // Filled only after the read has succeeded, so an empty value later tells that there is no log
    // to describe.
    std::optional<demand::LogScreen> log;
    demand::Calendars calendars;
    try {
        if (!ConnectAlone(connection, kiosk, timeOuts, outcome))
            return outcome;
        KioskSales read = ReadKioskSales(connection, papers.R2, table);
        log = std::move(read.log);
        calendars = std::move(read.calendars);
    } catch (const std::exception& e) {
        failure = MaskSecrets(e.what());
        Failed(outcome, e.what(), KindOf(e));
    }
    // When the newspapers opened but reading the log failed, R2 is described as open and the error
    // stands in the outcome's error lines and cause.
    outcome.check.push_back(Describe(papers.R2, failure));
    // Without a log the outcome has no logCheck, and WriteCheckOf then prints no log section.
    if (log)
        outcome.logCheck = DescribeLog(papers.R2, table, std::move(*log), calendars);
    return outcome;
}

}  // namespace kiosk::report
