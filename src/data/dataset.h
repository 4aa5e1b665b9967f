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

namespace kiosk {

class Connection;
class DataSet;

// Field classes and the type names used in messages ("Integer", "WideString", "BCD",
// "LargeInt", "Float", "FixedChar", "Memo", ...).
enum class FieldType {
    Unknown,
    SmallInt,
    Integer,
    Word,
    AutoInc,
    LargeInt,
    Boolean,
    Float,
    Currency,
    BCD,
    FMTBcd,
    String,
    WideString,
    FixedChar,
    FixedWideChar,
    Memo,
    WideMemo,
    Date,
    Time,
    DateTime,
    Bytes,
    VarBytes,
    Blob,
    Guid,
};
std::string_view FieldTypeName(FieldType type);

// One column of a data set. Declared fields are created with their data set; the fields of a
// data set without declared ones are made from the result columns when it opens.
class Field {
  public:
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;
    virtual ~Field();

    const std::string& Name() const noexcept;       // component name, e.g. "R1Obiom"
    const std::string& FieldName() const noexcept;  // column name, e.g. "Obiom"
    FieldType DataType() const noexcept;
    DataSet& Owner() const noexcept;

    // Values of the current row; NULL, a closed data set or one without rows give 0 / true.
    bool IsNull() const;
    std::int32_t AsInteger() const;
    double AsFloat() const;
    // Text as the grids show it: integers in decimal, decimals in the general number format,
    // text as stored, NULL as an empty string.
    std::string DisplayText() const;
    // The same for any row (1-based) without moving the current row; lets a grid serve rows lazily.
    // Outside 1..RecordCount it is empty.
    std::string DisplayTextAt(std::int32_t recNo) const;

    int Size() const noexcept;       // declared: WideString characters, BCD decimal places
    int Precision() const noexcept;  // declared: BCD digits
    // The driver's name for the type of the column the field was matched to ("INTEGER",
    // "numeric"); empty while the data set is closed.
    std::string ColumnTypeName() const;

  protected:
    Field(DataSet& owner, std::string name, std::string fieldName, FieldType type, int size = 0,
          int precision = 0);

  private:
    friend class DataSet;
    struct Impl;
    struct Location;
    Location Locate(std::int32_t recNo) const;
    std::unique_ptr<Impl> impl_;
};

// The classes of declared fields.
class TIntegerField final : public Field {
  private:
    friend class DataSet;
    using Field::Field;
};

class TWideStringField final : public Field {
  private:
    friend class DataSet;
    using Field::Field;
};

class TBCDField final : public Field {
  private:
    friend class DataSet;
    using Field::Field;
};

// Where a data set moved from and to; passed to scroll notifications.
struct ScrollEvent {
    std::int32_t fromRecNo = -1;
    std::int32_t toRecNo = -1;
    bool byRecNo = false;  // a jump by RecNo (the grid centres it), not First/Next
};

class DataSet {
  public:
    enum class Kind { Table, Query };
    struct FieldDecl {
        std::string name;       // component name, e.g. "R1Obiom"
        std::string fieldName;  // column name
        FieldType type;         // Integer, WideString or BCD
        int size = 0;           // WideString: characters; BCD: decimal places
        int precision = 0;      // BCD only
    };

    // Table: "select * from " + source; Query: source as it stands.
    DataSet(std::string name, Kind kind, std::string source, Connection& connection,
            std::vector<FieldDecl> declaredFields = {});
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;
    ~DataSet();

    const std::string& Name() const noexcept;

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

    Field& FieldByName(std::string_view name);  // case-insensitive; DataSetError if absent
    Field* FindField(std::string_view name);    // nullptr if absent
    std::size_t FieldCount() const noexcept;
    Field& Fields(std::size_t index);

    // Scroll notifications, sent around every move of the current row (none when the row
    // stays, nor on opening or closing). The returned id removes the handler again.
    using ScrollHandler = std::function<void(const ScrollEvent&)>;
    int AddBeforeScroll(ScrollHandler handler);
    int AddAfterScroll(ScrollHandler handler);
    void RemoveHandler(int id);

  private:
    friend class Field;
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
