#pragma once

// tab2 as the programs read it: the data set R2, declared once for the window's data and for
// the programs that open tab2 over a connection of their own, without Tab1.

#include <string>
#include <string_view>
#include <vector>

#include "data/schema.h"
#include "odbc/connection.h"
#include "odbc/dataset.h"
#include "odbc/field.h"

namespace kiosk {

// In which order R2 reads tab2: as the table gives its rows (the window's own order), or by Id,
// which stays the same from one day to the next whatever the engine does with an updated row
// (the order sheet's line numbers, the report's records).
enum class PapersOrder { AsStored, ById };

namespace papers_data_set {

inline constexpr std::string_view kName = "R2";

// A field declared as the form declares it: named after its data set and column.
inline FieldDecl Declared(std::string_view dataSet, std::string_view column, FieldType type,
                          int size = 0, int precision = 0) {
    return {std::string(dataSet) + std::string(column), std::string(column), type, size, precision};
}

// tab2 by Id, a row without an Id first on every engine (PostgreSQL sorts NULL last).
inline std::string ByIdQuery() {
    const std::string id(schema::papers::kId);
    return "select * from " + std::string(schema::kPapers.name) + " order by case when " + id +
           " is null then 0 else 1 end, " + id;
}

inline DataSet::Kind KindFor(PapersOrder order) {
    return order == PapersOrder::AsStored ? DataSet::Kind::Table : DataSet::Kind::Query;
}

inline std::string SourceFor(PapersOrder order) {
    return order == PapersOrder::AsStored ? std::string(schema::kPapers.name) : ByIdQuery();
}

inline std::vector<FieldDecl> Fields() {
    return {Declared(kName, schema::papers::kId, FieldType::Integer),
            Declared(kName, schema::papers::kName, FieldType::WideString, 50),
            Declared(kName, schema::papers::kSale, FieldType::BCD, 1, 18),
            Declared(kName, schema::papers::kPurchase, FieldType::BCD, 1, 18),
            Declared(kName, schema::papers::kReturn, FieldType::BCD, 1, 18)};
}

}  // namespace papers_data_set

// R2 over a connection the caller owns (and keeps alive longer). Nothing is opened on creation.
class PapersDataSet {
  public:
    explicit PapersDataSet(Connection& connection, PapersOrder order = PapersOrder::ById)
        : R2(std::string(papers_data_set::kName), papers_data_set::KindFor(order),
             papers_data_set::SourceFor(order), connection, papers_data_set::Fields()) {}
    PapersDataSet(const PapersDataSet&) = delete;
    PapersDataSet& operator=(const PapersDataSet&) = delete;

    DataSet R2;
};

}  // namespace kiosk
