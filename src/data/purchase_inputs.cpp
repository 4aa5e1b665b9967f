#include "data/purchase_inputs.h"

#include "data/schema.h"
#include "odbc/dataset.h"
#include "optimisation/days_column.h"

namespace kiosk {

std::string_view DaysColumnName(DaysColumn column) {
    return column == &DemandRow::Chisl_pravda ? schema::demand::kFirstDays
                                              : schema::demand::kOtherDays;
}

// Follows the button's order of data-set operations, but reads each value once: reads have no
// side effects and the snapshots do not change, so repeating the inner passes for every
// candidate (n * n moves) would give the same values. Zapros and R1 therefore end where the
// full sequence leaves them: Zapros on its last row visited, R1 on its first.
PurchaseInputs ReadPurchaseInputs(DataSet& R1, DataSet& Zapros, DataSet& R2, Field& R2Id) {
    PurchaseInputs in;
    const std::int32_t n = R1.RecordCount();
    in.paper.Id = R2Id.AsInteger();
    const DaysColumn daysColumn = DaysColumnOf(in.paper.Id);
    const auto count = static_cast<std::size_t>(n > 0 ? n : 0);
    in.rows.resize(count);
    in.queryVolumes.resize(count);

    Zapros.First();
    R1.First();

    // First pass: candidates from R1; scenarios from Zapros, the same for every candidate.
    for (std::size_t i = 0; i < count; ++i) {
        in.rows[i].Obiom = R1.FieldByName(schema::demand::kVolume).AsInteger();
        if (i == 0) {
            Zapros.First();
            for (std::size_t j = 0; j < count; ++j) {
                in.queryVolumes[j] = Zapros.FieldByName(schema::demand::kVolume).AsInteger();
                if (j == 0) {
                    in.paper.Chena_prod = R2.FieldByName(schema::papers::kSale).AsFloat();
                    in.paper.Chena_zak = R2.FieldByName(schema::papers::kPurchase).AsFloat();
                    in.paper.Chena_vozv = R2.FieldByName(schema::papers::kReturn).AsFloat();
                }
                Zapros.Next();
            }
        }
        R1.Next();
    }
    R1.First();

    // Second pass: the days of each scenario, the same for every candidate.
    for (std::size_t j = 0; j < count; ++j) {
        in.rows[j].*daysColumn = R1.FieldByName(DaysColumnName(daysColumn)).AsInteger();
        R1.Next();
    }
    if (count > 0)
        R1.First();
    return in;
}

}  // namespace kiosk
