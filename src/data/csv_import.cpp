/*
 * Refuses every CSV import with std::logic_error, without looking at its arguments.
 */
#include "data/csv_import.h"

#include <stdexcept>

namespace kiosk::journal {

ParsedImport ParseSalesCsv(std::string_view, const std::vector<JournalPaper>&) {
    throw std::logic_error("CSV import: not implemented yet");
}

}  // namespace kiosk::journal
