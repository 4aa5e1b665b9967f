#pragma once

// Data components: a connection, data sets (snapshots of a table or a query result taken when
// opened, with a current row), their fields, and data sources that grids attach to.
// All text crossing this interface is UTF-8.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "odbc/field.h"

namespace kiosk {

class Connection;
class ColumnStore;

// Where a data set moved from and to; passed to scroll notifications.
struct ScrollEvent {
    std::int32_t fromRecNo = -1;
    std::int32_t toRecNo = -1;
    bool byRecNo = false;  // a jump by RecNo (the grid centres it), not First/Next
};

class DataSet {
  public:
    enum class Kind { Table, Query };
    using FieldDecl = kiosk::FieldDecl;

    // Table: "select * from " + source; Query: source as it stands.
    DataSet(std::string name, Kind kind, std::string source, Connection& connection,
            std::vector<FieldDecl> declaredFields = {});
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;
    ~DataSet();

    const std::string& Name() const noexcept;
    // The table's name or the query's text.
    const std::string& Source() const noexcept;

    bool Active() const noexcept;
    // true opens the snapshot (opening the connection first if needed); on failure the
    // data set stays closed and the error propagates. false closes it.
    void SetActive(bool active);

    // RecordCount, First, Next and SetRecNo raise DataSetError on a closed data set.
    std::int32_t RecordCount() const;
    void First();
    void Next();  // stays on the last row
    // 1-based number of the current row; -1 when there is none.
    std::int32_t RecNo() const;
    // Equal to the current number: nothing at all happens. Outside 1..RecordCount: throws
    // DataSetError and stays put.
    void SetRecNo(std::int32_t recNo);

    // Declared fields always; made ones while open.
    Field& FieldByName(std::string_view name);  // case-insensitive; DataSetError if absent
    Field* FindField(std::string_view name);    // nullptr if absent
    std::size_t FieldCount() const noexcept;
    Field& Fields(std::size_t index);

    // Scroll notifications, sent around every move of the current row (none when the row
    // stays, nor on opening or closing). The returned id removes the handler again.
    using ScrollHandler = std::function<void(const ScrollEvent&)>;
    int AddBeforeScroll(ScrollHandler handler);
    int AddAfterScroll(ScrollHandler handler);
    // Open notifications, sent each time the data set has opened, its rows read (none on
    // closing). A handler that throws leaves the data set open; the error propagates.
    using OpenHandler = std::function<void()>;
    int AddAfterOpen(OpenHandler handler);
    void RemoveHandler(int id);

    // What a Field handle reads: the settings of field `index` (nullptr when there is no
    // such field) and its column of values (nullptr when there is no value to read).
    const FieldDecl* FieldSettings(std::size_t index) const noexcept;
    const ColumnStore* FieldValues(std::size_t index) const noexcept;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Binds a grid to a data set without owning it.
class DataSource {
  public:
    DataSource(std::string name, DataSet& dataSet) : name_(std::move(name)), dataSet_(&dataSet) {}
    const std::string& Name() const noexcept { return name_; }
    DataSet& GetDataSet() const noexcept { return *dataSet_; }

  private:
    std::string name_;
    DataSet* dataSet_;
};

}  // namespace kiosk
