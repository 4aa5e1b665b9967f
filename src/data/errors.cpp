/*
 * Builds the data layer's exceptions: one stores an SQL state beside its message, the other
 * prefixes the message with the component's name.
 */
#include "data/errors.h"

namespace kiosk {

DatabaseError::DatabaseError(const std::string& message, std::string sqlState)
    : std::runtime_error(message), sqlState_(std::move(sqlState)) {}

namespace {
std::string Prefixed(std::string_view component, std::string_view message) {
    std::string text;
    // The 2 covers the ": " separator, so "Q1" with "closed" reserves 10 and no append
    // reallocates.
    text.reserve(component.size() + 2 + message.size());
    text.append(component).append(": ").append(message);
    return text;
}
}  // namespace

DataSetError::DataSetError(std::string_view component, std::string_view message)
    : std::runtime_error(Prefixed(component, message)) {}

}  // namespace kiosk
