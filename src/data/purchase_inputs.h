#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "optimisation/days_column.h"
#include "optimisation/optimal_purchase.h"

namespace kiosk {

class DataSet;
class Field;

// The demand table's column that holds the days DaysColumnOf gives.
std::string_view DaysColumnName(DaysColumn column);

struct PurchaseInputs {
    std::vector<DemandRow> rows;             // R1, table order
    std::vector<std::int32_t> queryVolumes;  // Zapros's Obiom, query order
    NewspaperRow paper;                      // R2's current row
};

// Reads the optimisation's inputs through the data-set operations in the button's order
// (RecordCount of R1, R2Id, then Zapros/R1 with First/Next, prices by name, days by name).
// Leaves R1 on its first row and R2 where it was. Data-set errors propagate.
PurchaseInputs ReadPurchaseInputs(DataSet& R1, DataSet& Zapros, DataSet& R2, Field& R2Id);

}  // namespace kiosk
