#pragma once

// The steps every CSV import takes in the same way: problems told as they are found, the header
// read and its headings found, then the rows that are not blank. Pure.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "import/csv_import.h"
#include "import/csv_records.h"

namespace kiosk::import {

// Where an import tells its problems.
struct Problems {
    std::vector<ImportProblem>& list;
    void Add(int line, ImportProblemKind kind, std::vector<std::string> args = {}) const {
        list.push_back({line, kind, std::move(args)});
    }
};

// The file's problem when no import reads it as text, told at line 1; false when it can be read.
bool TellUnreadable(std::string_view bytes, const Problems& problems);

// The header into `header`; false, with the file told empty, when there is none.
bool ReadHeader(RecordReader& reader, Record& header, const Problems& problems);

// Where each of `columns` columns is by the header's headings; a column named twice is told.
std::vector<std::optional<std::size_t>> FindHeadings(const Record& header,
                                                     std::span<const Heading> headings,
                                                     std::size_t columns,
                                                     const Problems& problems);

// The next record that is not blank into `record`, false at the end. A record left with a quote
// open is told and passed over. `anyRow` is set by every record that is not blank.
bool NextRow(RecordReader& reader, Record& record, const Problems& problems, bool& anyRow);

// A row with more fields than the header is told.
void CheckFieldCount(const Record& record, const Record& header, const Problems& problems);

}  // namespace kiosk::import
