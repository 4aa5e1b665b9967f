/*
 * Gives each run-time error its fixed text, so code that throws one passes nothing and what()
 * stays the same.
 */
#include "errors/runtime_errors.h"

namespace kiosk {

RangeCheckError::RangeCheckError() : std::runtime_error("Range check error") {}

InvalidFloatingPointOperation::InvalidFloatingPointOperation()
    : std::runtime_error("Invalid floating point operation") {}

SafeArrayCreateError::SafeArrayCreateError()
    : std::runtime_error("Error creating variant or safe array") {}

}  // namespace kiosk
