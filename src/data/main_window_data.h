#pragma once

#include <memory>

#include "data/connection.h"
#include "data/dataset.h"

namespace kiosk {

// The main window's data components with all their settings, created in this order
// (ADOConnection1; R1 with its fields; R2 with its fields; DataSource1; DataSource2; Zapros)
// and destroyed in reverse. Nothing is opened on creation.
struct MainWindowData {
    Connection& ADOConnection1;
    DataSet& R1;
    Field& R1ID;
    Field& R1Obiom;
    Field& R1Chisl_pravda;
    Field& R1Chisl_spid;
    DataSet& R2;
    Field& R2Id;
    Field& R2Gaz;
    Field& R2Chena_prod;
    Field& R2Chena_zak;
    Field& R2Chena_vozv;
    DataSource& DataSource1;
    DataSource& DataSource2;
    DataSet& Zapros;

    virtual ~MainWindowData() = default;

  protected:
    MainWindowData(Connection& c, DataSet& r1, Field& r1id, Field& r1obiom, Field& r1pravda,
                   Field& r1spid, DataSet& r2, Field& r2id, Field& r2gaz, Field& r2prod,
                   Field& r2zak, Field& r2vozv, DataSource& ds1, DataSource& ds2, DataSet& zapros)
        : ADOConnection1(c),
          R1(r1),
          R1ID(r1id),
          R1Obiom(r1obiom),
          R1Chisl_pravda(r1pravda),
          R1Chisl_spid(r1spid),
          R2(r2),
          R2Id(r2id),
          R2Gaz(r2gaz),
          R2Chena_prod(r2prod),
          R2Chena_zak(r2zak),
          R2Chena_vozv(r2vozv),
          DataSource1(ds1),
          DataSource2(ds2),
          Zapros(zapros) {}
};

std::unique_ptr<MainWindowData> CreateMainWindowData();

}  // namespace kiosk
