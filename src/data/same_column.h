#pragma once

#include <string_view>

namespace kiosk {

class DataSet;

// Whether two open data sets hold the same values of the named field, row by row, NULLs at the
// same rows. True when either lacks the field: whoever reads it reports that.
bool SameColumn(DataSet& a, DataSet& b, std::string_view field);

}  // namespace kiosk
