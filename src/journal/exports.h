#pragma once

// The files "Экспорт…" and kiosk-journal --export write, whole or not at all.

#include <QString>
#include <optional>
#include <string>

#include "journal/csv_export.h"

namespace kiosk {
class Connection;
}

namespace kiosk::journal {

// Reads the log and tab2 over data's connection and writes the days from `from` to `to` (ISO,
// both included; none: no bound). Returns the number of rows written.
std::size_t ExportLogFile(Connection& connection, const QString& path,
                          const std::optional<std::string>& from,
                          const std::optional<std::string>& to, const CsvStyle& style);

void ExportOrderFile(const OrderSheet& sheet, const QString& path, const CsvStyle& style);

}  // namespace kiosk::journal
