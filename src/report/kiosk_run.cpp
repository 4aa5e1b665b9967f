#include "report/kiosk_run.h"

#include <exception>
#include <memory>
#include <utility>

#include "data/connect_database.h"
#include "data/connection_string.h"
#include "data/main_window_data.h"
#include "data/sales_log.h"

namespace kiosk::report {

namespace {

// Connects and opens the data sets; false when the database was not found, which the
// outcome then says, with the cause.
bool Connect(MainWindowData& data, const Kiosk& kiosk, const TimeOuts& timeOuts,
             KioskOutcome& outcome, const OpenFn& open = {}) {
    data.ADOConnection1.SetTimeOuts(timeOuts);
    const ShowMessageFn message = [&](const std::string& text) {
        outcome.errors.push_back({false, text});
    };
    // Shown before the message; it reads better after it.
    std::optional<std::string> cause;
    const ShowCauseFn showCause = [&](const std::string& text) { cause = text; };
    bool connected = false;
    switch (kiosk.source) {
        case Kiosk::Source::PutTxt:
            connected = ConnectDatabase(data, message, showCause, open);
            break;
        case Kiosk::Source::PutFile:
            connected = ConnectDatabaseFromFile(data, message, kiosk.value, showCause, open);
            break;
        case Kiosk::Source::ConnectionString:
            connected = ConnectDatabaseWith(data, message, kiosk.value, showCause, open);
            break;
    }
    if (cause)
        outcome.errors.push_back({false, *cause});
    if (!connected)
        outcome.exitCode = kDatabaseNotFoundExit;
    return connected;
}

void Failed(KioskOutcome& outcome, const std::string& what) {
    outcome.errors.push_back({true, MaskSecrets(what)});
    outcome.exitCode = kSomeFailed;
}

}  // namespace

KioskOutcome ComputeKiosk(const Kiosk& kiosk, const DecisionRequest& request,
                          const TimeOuts& timeOuts) {
    KioskOutcome outcome;
    try {
        const auto data = std::make_unique<MainWindowData>();
        if (!Connect(*data, kiosk, timeOuts, outcome))
            return outcome;
        outcome.decisions = ComputeDecisions(*data, request);
    } catch (const std::exception& e) {
        Failed(outcome, e.what());
        return outcome;
    }
    const Decisions& computed = *outcome.decisions;
    if (request.paperId && computed.papers.empty()) {
        Failed(outcome, "no newspaper with Id " + std::to_string(*request.paperId));
    }
    for (const Decision& d : computed.papers) {
        if (!d.error)
            continue;
        outcome.errors.push_back({false, Label(d.paper) + ": " + *d.error});
        outcome.exitCode = kSomeFailed;
    }
    return outcome;
}

KioskOutcome ComputeSalesKiosk(const Kiosk& kiosk, const SalesRequest& request,
                               const std::string& table, const TimeOuts& timeOuts) {
    KioskOutcome outcome;
    try {
        const auto data = std::make_unique<MainWindowData>();
        std::vector<demand::LogRow> log;
        const OpenFn open = [&](MainWindowData& opened) { log = OpenSalesLog(opened, table); };
        if (!Connect(*data, kiosk, timeOuts, outcome, open))
            return outcome;
        outcome.sales = ComputeSalesDecisions(*data, log, request);
    } catch (const std::exception& e) {
        Failed(outcome, e.what());
        return outcome;
    }
    if (request.paperId && outcome.sales->papers.empty())
        Failed(outcome, "no newspaper with Id " + std::to_string(*request.paperId));
    return outcome;
}

KioskOutcome CheckKiosk(const Kiosk& kiosk, const TimeOuts& timeOuts) {
    KioskOutcome outcome;
    const auto data = std::make_unique<MainWindowData>();
    std::optional<std::string> failure;
    try {
        if (!Connect(*data, kiosk, timeOuts, outcome))
            return outcome;
    } catch (const std::exception& e) {
        failure = MaskSecrets(e.what());
        Failed(outcome, e.what());
    }
    // The data sets open in this order and the first failure stops the rest.
    for (DataSet* ds : {&data->Zapros, &data->R1, &data->R2}) {
        DataSetCheck check;
        check.name = ds->Name();
        if (ds->Active()) {
            check.state = DataSetCheck::State::Open;
            check.rows = ds->RecordCount();
            for (std::size_t i = 0; i < ds->FieldCount(); ++i) {
                const Field& field = ds->Fields(i);
                check.fields.push_back({field.FieldName(),
                                        std::string(FieldTypeName(field.DataType())),
                                        field.ColumnTypeName()});
            }
        } else if (failure) {
            check.state = DataSetCheck::State::Failed;
            check.error = *std::exchange(failure, std::nullopt);
        }
        outcome.check.push_back(std::move(check));
    }
    return outcome;
}

}  // namespace kiosk::report
