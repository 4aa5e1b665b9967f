/*
 * Sorts driver diagnostics into kinds and builds exceptions that carry the kind with them. A
 * DatabaseError classifies itself when constructed unless its maker passes the kind, a
 * DataSetError copies the result from the error it wraps, and KindOf reads it back from either, so
 * the message is not searched again later.
 */
#include "odbc/errors.h"

#include <array>

#include "text/ascii.h"

namespace kiosk {

ErrorKind DiagnosticKind(std::string_view sqlState, std::string_view message) {
    // ODBC's time-outs and PostgreSQL's cancelled statement; the ODBC and PostgreSQL states of
    // a missing table.
    if (sqlState == "HYT00" || sqlState == "HYT01" || sqlState == "57014")
        return ErrorKind::TimedOut;
    if (sqlState == "42S02" || sqlState == "42P01")
        return ErrorKind::MissingTable;
    // These must stay lower case, since they are sought in a lowered copy of the message:
    // "Database is locked" matches only that way.
    static constexpr std::array<std::string_view, 5> kWaitRanOut = {
        "timeout expired", "timed out",         "time-out",
        "statement timeout", "database is locked",
    };
    const std::string lower = ascii::Lower(message);
    for (const std::string_view words : kWaitRanOut)
        if (lower.find(words) != std::string::npos)
            return ErrorKind::TimedOut;
    return ErrorKind::Other;
}

// sqlState is copied, not moved, because DiagnosticKind reads it in the same argument list and the
// order of evaluation is unspecified.
DatabaseError::DatabaseError(const std::string& message, std::string sqlState)
    : DatabaseError(message, sqlState, DiagnosticKind(sqlState, message)) {}

DatabaseError::DatabaseError(const std::string& message, std::string sqlState, ErrorKind kind)
    : std::runtime_error(message), sqlState_(std::move(sqlState)), kind_(kind) {}

namespace {
std::string Prefixed(std::string_view component, std::string_view message) {
    std::string text;
    text.reserve(component.size() + 2 + message.size());
    text.append(component).append(": ").append(message);
    return text;
}
}  // namespace

// With no cause to copy from, the state stays empty and the kind Other.
DataSetError::DataSetError(std::string_view component, std::string_view message)
    : std::runtime_error(Prefixed(component, message)) {}

DataSetError::DataSetError(std::string_view component, const DatabaseError& cause)
    : std::runtime_error(Prefixed(component, cause.what())),
      sqlState_(cause.SqlState()),
      kind_(cause.Kind()) {}

// Neither class derives from the other, so each needs its own cast.
ErrorKind KindOf(const std::exception& error) {
    if (const auto* database = dynamic_cast<const DatabaseError*>(&error))
        return database->Kind();
    if (const auto* dataSet = dynamic_cast<const DataSetError*>(&error))
        return dataSet->Kind();
    return ErrorKind::Other;
}

InconsistentReadError::InconsistentReadError(std::string_view first, std::string_view second,
                                             std::string_view table)
    : std::runtime_error(std::string(first) + " и " + std::string(second) +
                         " прочли разные строки таблицы " + std::string(table)) {}

}  // namespace kiosk
