#pragma once

// Errors the run-time library raises, with its own texts; shared by every layer that reports
// one (the optimisation's arithmetic, the data layer's conversions).

#include <stdexcept>

namespace kiosk {

// "Range check error"
class RangeCheckError : public std::runtime_error {
  public:
    RangeCheckError();
};

// "Invalid floating point operation"
class InvalidFloatingPointOperation : public std::runtime_error {
  public:
    InvalidFloatingPointOperation();
};

// "Error creating variant or safe array"
class SafeArrayCreateError : public std::runtime_error {
  public:
    SafeArrayCreateError();
};

}  // namespace kiosk
