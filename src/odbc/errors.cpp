/*
 * Builds the message texts of the database and data set exceptions, which are complete before the
 * base class is constructed.
 */
#include "odbc/errors.h"

namespace kiosk {

DatabaseError::DatabaseError(const std::string& message, std::string sqlState)
    : std::runtime_error(message), sqlState_(std::move(sqlState)) {}

namespace {
// Joins the two parts, so "Orders" and "closed" give "Orders: closed"; the 2 reserved is for the
// colon and space.
std::string Prefixed(std::string_view component, std::string_view message) {
    std::string text;
    text.reserve(component.size() + 2 + message.size());
    text.append(component).append(": ").append(message);
    return text;
}
}  // namespace

DataSetError::DataSetError(std::string_view component, std::string_view message)
    : std::runtime_error(Prefixed(component, message)) {}

InconsistentReadError::InconsistentReadError(std::string_view first, std::string_view second,
                                             std::string_view table)
    : std::runtime_error(std::string(first) + " и " + std::string(second) +
                         " прочли разные строки таблицы " + std::string(table)) {}

}  // namespace kiosk
