#pragma once

// How a kiosk of a chain ended, as every program that runs chains reports it.

#include <string>
#include <string_view>

namespace kiosk::chain {

// One that was not computed is a record of its own in every format.
enum class KioskStatus { Computed, NotFound, Failed, TimedOut };

// The fixed word CSV and JSON give each status: "ok", "not_found", "failed", "timed_out".
std::string_view StatusWord(KioskStatus status);

// The failure's text tells of a resource the process ran short of (descriptors, memory): the
// database may well be there.
bool IsShortOfResources(std::string_view cause);

// The process cannot open one more file descriptor now: a driver that failed to open a
// database may only have had none left, whatever its message says.
bool OutOfDescriptors();

// The cause of a failed connection as it is reported: with "Too many open files" added when
// the process had none left and the cause does not say so already.
std::string ConnectFailureCause(std::string cause);

// How a kiosk whose connection failed ended: its wait ran out (as the driver's error's kind
// says), the process ran short of something (failed: the database was maybe found, never "not
// found"), or it was not found.
KioskStatus ConnectFailureStatus(std::string_view cause, bool timedOut);

}  // namespace kiosk::chain
