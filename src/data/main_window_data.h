#pragma once

#include <string>
#include <string_view>

#include "data/papers_data_set.h"
#include "data/schema.h"
#include "odbc/connection.h"
#include "odbc/dataset.h"

namespace kiosk {

// The main window's data components with all their settings, in the form's order: members are
// created in this order and destroyed in reverse. Nothing is opened on creation.
class MainWindowData {
    static FieldDecl Declared(std::string_view dataSet, std::string_view column, FieldType type,
                              int size = 0, int precision = 0) {
        return papers_data_set::Declared(dataSet, column, type, size, precision);
    }

  public:
    explicit MainWindowData(PapersOrder papersOrder = PapersOrder::AsStored)
        : papersOrder_(papersOrder) {}
    MainWindowData(const MainWindowData&) = delete;
    MainWindowData& operator=(const MainWindowData&) = delete;

  private:
    PapersOrder papersOrder_;

  public:
    Connection ADOConnection1{"ADOConnection1", "MSDASQL.1"};

    DataSet R1{"R1", DataSet::Kind::Table, std::string(schema::kDemand.name), ADOConnection1,
               {Declared("R1", schema::demand::kId, FieldType::Integer),
                Declared("R1", schema::demand::kVolume, FieldType::Integer),
                Declared("R1", schema::demand::kFirstDays, FieldType::Integer),
                Declared("R1", schema::demand::kOtherDays, FieldType::Integer)}};
    Field& R1ID = R1.FieldByName(schema::demand::kId);
    Field& R1Obiom = R1.FieldByName(schema::demand::kVolume);
    Field& R1Chisl_pravda = R1.FieldByName(schema::demand::kFirstDays);
    Field& R1Chisl_spid = R1.FieldByName(schema::demand::kOtherDays);

    DataSet R2{std::string(papers_data_set::kName), papers_data_set::KindFor(papersOrder_),
               papers_data_set::SourceFor(papersOrder_), ADOConnection1, papers_data_set::Fields()};
    Field& R2Id = R2.FieldByName(schema::papers::kId);
    Field& R2Gaz = R2.FieldByName(schema::papers::kName);
    Field& R2Chena_prod = R2.FieldByName(schema::papers::kSale);
    Field& R2Chena_zak = R2.FieldByName(schema::papers::kPurchase);
    Field& R2Chena_vozv = R2.FieldByName(schema::papers::kReturn);

    DataSource DataSource1{"DataSource1", R1};
    DataSource DataSource2{"DataSource2", R2};

    // The form's own query, spelt as the form has it.
    DataSet Zapros{"Zapros", DataSet::Kind::Query, "select * from tab1", ADOConnection1};

    // Set by OpenDataSets: how many times Zapros and R1 were read again because they differed.
    int ZaprosR1Rereads = 0;
};

}  // namespace kiosk
