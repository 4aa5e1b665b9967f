#pragma once

#include "odbc/connection.h"
#include "odbc/dataset.h"

namespace kiosk {

// In which order R2 reads tab2: as the table gives its rows (the window's own order), or by Id,
// which stays the same from one day to the next whatever the engine does with an updated row
// (the order sheet's line numbers, the report's records).
enum class PapersOrder { AsStored, ById };

// The main window's data components with all their settings, in the form's order: members are
// created in this order and destroyed in reverse. Nothing is opened on creation.
class MainWindowData {
  public:
    explicit MainWindowData(PapersOrder papersOrder = PapersOrder::AsStored)
        : papersOrder_(papersOrder) {}
    MainWindowData(const MainWindowData&) = delete;
    MainWindowData& operator=(const MainWindowData&) = delete;

  private:
    PapersOrder papersOrder_;

  public:
    Connection ADOConnection1{"ADOConnection1", "MSDASQL.1"};

    DataSet R1{"R1",
               DataSet::Kind::Table,
               "Tab1",
               ADOConnection1,
               {{"R1ID", "ID", FieldType::Integer},
                {"R1Obiom", "Obiom", FieldType::Integer},
                {"R1Chisl_pravda", "Chisl_pravda", FieldType::Integer},
                {"R1Chisl_spid", "Chisl_spid", FieldType::Integer}}};
    Field& R1ID = R1.FieldByName("ID");
    Field& R1Obiom = R1.FieldByName("Obiom");
    Field& R1Chisl_pravda = R1.FieldByName("Chisl_pravda");
    Field& R1Chisl_spid = R1.FieldByName("Chisl_spid");

    DataSet R2{"R2",
               papersOrder_ == PapersOrder::AsStored ? DataSet::Kind::Table
                                                      : DataSet::Kind::Query,
               papersOrder_ == PapersOrder::AsStored
                   ? "tab2"
                   // A row without an Id first on every engine (PostgreSQL sorts NULL last).
                   : "select * from tab2 order by case when Id is null then 0 else 1 end, Id",
               ADOConnection1,
               {{"R2Id", "Id", FieldType::Integer},
                {"R2Gaz", "Gaz", FieldType::WideString, 50},
                {"R2Chena_prod", "Chena_prod", FieldType::BCD, 1, 18},
                {"R2Chena_zak", "Chena_zak", FieldType::BCD, 1, 18},
                {"R2Chena_vozv", "Chena_vozv", FieldType::BCD, 1, 18}}};
    Field& R2Id = R2.FieldByName("Id");
    Field& R2Gaz = R2.FieldByName("Gaz");
    Field& R2Chena_prod = R2.FieldByName("Chena_prod");
    Field& R2Chena_zak = R2.FieldByName("Chena_zak");
    Field& R2Chena_vozv = R2.FieldByName("Chena_vozv");

    DataSource DataSource1{"DataSource1", R1};
    DataSource DataSource2{"DataSource2", R2};

    DataSet Zapros{"Zapros", DataSet::Kind::Query, "select * from tab1", ADOConnection1};

    // Set by OpenDataSets: how many times Zapros and R1 were read again because they differed.
    int ZaprosR1Rereads = 0;
};

}  // namespace kiosk
