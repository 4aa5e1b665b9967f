#pragma once

// Fetching every row of an executed statement into column stores: bound row arrays when all
// columns have a fixed size, SQLGetData cell by cell when text is among them.

#include "odbc/internal/guard.h"

#include <cstddef>
#include <string>
#include <vector>

#include "odbc/internal/column_store.h"
#include "odbc/internal/odbc.h"

namespace kiosk {

// One result column to fetch and the store it goes to.
struct ColumnPlan {
    SQLUSMALLINT column;  // 1-based result column
    std::size_t store;    // index into the stores
    Storage storage;
    std::string name;  // the column's, for messages
    // An integer read as text and checked to be a whole number, for a driver that would turn
    // '7x' or 1.5 into 7 or 1 without a word.
    bool wholeFromText = false;
};

// Fetches all rows into stores[plan.store] (made by the caller, one per plan, with the plan's
// storage) and returns the number of rows. Errors name the data set: "<dataSet>: <message>".
std::size_t FetchAll(const odbc::Statement& stmt, const std::vector<ColumnPlan>& plans,
                     std::vector<ColumnStore>& stores, const std::string& dataSet);

}  // namespace kiosk
