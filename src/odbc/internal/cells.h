#pragma once

// Reading a result row by row, one cell at a time, for the few rows a statement of the journal
// returns (many rows go through row arrays: fetch.h, row_arrays.h).

#include "odbc/internal/guard.h"

#include <cstdint>
#include <optional>
#include <string>

#include "odbc/internal/odbc.h"

namespace kiosk::odbc {

// Moves to the next row; false past the last.
bool NextRow(const Statement& stmt);

// Cells of the current row, nullopt for NULL; columns are 1-based and read in ascending order
// (what every driver allows).
// A text cell whole, in as many pieces as the driver needs.
std::optional<std::u16string> WideTextCell(const Statement& stmt, SQLUSMALLINT column);
std::optional<std::string> TextCell(const Statement& stmt, SQLUSMALLINT column);  // UTF-8
std::optional<std::int64_t> IntegerCell(const Statement& stmt, SQLUSMALLINT column);
// A day or a decimal as the driver writes it: short ASCII text.
std::optional<std::string> ShortTextCell(const Statement& stmt, SQLUSMALLINT column);

}  // namespace kiosk::odbc
