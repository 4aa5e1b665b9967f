/*
 * Turns a constant table of rows into live connection, data set, field and data source objects.
 * ComponentStore walks kForm1Components once, keeping ownership of each object in one list and a
 * typed pointer to it in another; later rows find earlier objects by name. Form1Data then looks
 * the finished objects up in the store and hands them to MainWindowData. A name that matches
 * nothing throws std::logic_error during construction, so a mistyped row shows before the window
 * has its data.
 */
#include "data/main_window_data.h"

#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace kiosk {

namespace {

// The main window's data components as its form describes them, in the form's order.

struct FieldRow {
    const char* name;
    const char* fieldName;
    FieldType type;
    int size = 0;
    int precision = 0;
};

struct ComponentRow {
    enum class Kind { Connection, Table, Query, Source };
    Kind kind;
    const char* name;
    const char* source;      // provider, table name, query text, or the data source's data set
    // ConnectionNamed takes this as a string_view, which must not be built from null, so a Table
    // or Query row has to name a connection.
    const char* connection;  // data sets only
    std::span<const FieldRow> fields;
};

constexpr FieldRow kR1Fields[] = {
    {"R1ID", "ID", FieldType::Integer},
    {"R1Obiom", "Obiom", FieldType::Integer},
    {"R1Chisl_pravda", "Chisl_pravda", FieldType::Integer},
    {"R1Chisl_spid", "Chisl_spid", FieldType::Integer},
};

constexpr FieldRow kR2Fields[] = {
    {"R2Id", "Id", FieldType::Integer},
    {"R2Gaz", "Gaz", FieldType::WideString, 50},
    {"R2Chena_prod", "Chena_prod", FieldType::BCD, 1, 18},
    {"R2Chena_zak", "Chena_zak", FieldType::BCD, 1, 18},
    {"R2Chena_vozv", "Chena_vozv", FieldType::BCD, 1, 18},
};

using K = ComponentRow::Kind;
// The order matters: Create resolves names against the rows already made, so a connection comes
// before its data sets and a data set before its source. With DataSource1 moved above R1,
// DataSetNamed("R1") would throw.
constexpr ComponentRow kForm1Components[] = {
    {K::Connection, "ADOConnection1", "MSDASQL.1", nullptr, {}},
    {K::Table, "R1", "Tab1", "ADOConnection1", kR1Fields},
    {K::Table, "R2", "tab2", "ADOConnection1", kR2Fields},
    {K::Source, "DataSource1", "R1", nullptr, {}},
    {K::Source, "DataSource2", "R2", nullptr, {}},
    {K::Query, "Zapros", "select * from tab1", "ADOConnection1", {}},
};

// Owns the components made from the table and destroys them in reverse order of creation.
class ComponentStore {
  public:
    explicit ComponentStore(std::span<const ComponentRow> rows) {
        for (const ComponentRow& row : rows)
            Create(row);
    }
    ComponentStore(const ComponentStore&) = delete;
    ComponentStore& operator=(const ComponentStore&) = delete;
    // A vector's own destructor promises no element order, so the components are popped from the
    // back: Zapros goes first and ADOConnection1 last, after the data sets created with it.
    ~ComponentStore() {
        while (!owned_.empty())
            owned_.pop_back();
    }

    Connection& ConnectionNamed(std::string_view name) const { return *Find(connections_, name); }
    DataSet& DataSetNamed(std::string_view name) const { return *Find(dataSets_, name); }
    DataSource& SourceNamed(std::string_view name) const { return *Find(sources_, name); }
    // Matches the component name, not the column: "R1ID" finds the field whose column is ID. Data
    // sets are searched in creation order and the first match wins, so a field's component name
    // must be unique across R1 and R2.
    Field& FieldNamed(std::string_view name) const {
        for (DataSet* ds : dataSets_) {
            for (std::size_t i = 0; i < ds->FieldCount(); ++i) {
                if (ds->Fields(i).Name() == name)
                    return ds->Fields(i);
            }
        }
        throw std::logic_error("no field component " + std::string(name));
    }

  private:
    template <typename T>
    static T* Find(const std::vector<T*>& items, std::string_view name) {
        for (T* item : items) {
            if (item->Name() == name)
                return item;
        }
        throw std::logic_error("no component " + std::string(name));
    }

    template <typename T>
    T* Keep(std::unique_ptr<T> item, std::vector<T*>& index) {
        T* raw = item.get();
        // A shared_ptr<void> made from a unique_ptr<T> keeps T's deleter, so one list can own
        // unlike types and still run the right destructor.
        owned_.emplace_back(std::move(item));
        index.push_back(raw);
        return raw;
    }

    void Create(const ComponentRow& row) {
        switch (row.kind) {
            case K::Connection: {
                Connection* c = Keep(std::make_unique<Connection>(row.name), connections_);
                c->SetProvider(row.source);
                break;
            }
            case K::Table:
            case K::Query: {
                std::vector<DataSet::FieldDecl> decls;
                for (const FieldRow& f : row.fields) {
                    decls.push_back({f.name, f.fieldName, f.type, f.size, f.precision});
                }
                Keep(std::make_unique<DataSet>(
                         row.name,
                         row.kind == K::Table ? DataSet::Kind::Table : DataSet::Kind::Query,
                         row.source, ConnectionNamed(row.connection), std::move(decls)),
                     dataSets_);
                break;
            }
            case K::Source:
                Keep(std::make_unique<DataSource>(row.name, DataSetNamed(row.source)), sources_);
                break;
        }
    }

    std::vector<std::shared_ptr<void>> owned_;  // creation order
    std::vector<Connection*> connections_;
    std::vector<DataSet*> dataSets_;
    std::vector<DataSource*> sources_;
};

// ComponentStore has to stay the first base: bases are built in declared order, and the arguments
// for MainWindowData are looked up in the store. For the same reason the store is destroyed after
// MainWindowData.
class Form1Data final : private ComponentStore, public MainWindowData {
  public:
    Form1Data()
        : ComponentStore(kForm1Components),
          MainWindowData(ConnectionNamed("ADOConnection1"), DataSetNamed("R1"), FieldNamed("R1ID"),
                         FieldNamed("R1Obiom"), FieldNamed("R1Chisl_pravda"),
                         FieldNamed("R1Chisl_spid"), DataSetNamed("R2"), FieldNamed("R2Id"),
                         FieldNamed("R2Gaz"), FieldNamed("R2Chena_prod"), FieldNamed("R2Chena_zak"),
                         FieldNamed("R2Chena_vozv"), SourceNamed("DataSource1"),
                         SourceNamed("DataSource2"), DataSetNamed("Zapros")) {}
};

}  // namespace

std::unique_ptr<MainWindowData> CreateMainWindowData() {
    return std::make_unique<Form1Data>();
}

}  // namespace kiosk
