#pragma once

namespace kiosk::output {

// How records are written: a text table for people, CSV and JSON for programs.
enum class Format { Text, Csv, Json };

}  // namespace kiosk::output
