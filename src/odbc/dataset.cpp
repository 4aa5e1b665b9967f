/*
 * Runs a table's or a command's query, keeps the whole result in memory by column, and lets
 * callers move over its rows. Opening matches declared fields to result columns by name and
 * family, or makes one field per column, and then fetches every row, so the statement is released
 * before any value is read. Moves between rows go through MoveTo, which calls the handlers before
 * and after the current row changes. Field handles carry an index and outlive closing and
 * reopening.
 */
#include "odbc/dataset.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "odbc/connection.h"
#include "odbc/errors.h"
#include "odbc/internal/column_store.h"
#include "odbc/internal/describe.h"
#include "odbc/internal/fetch.h"
#include "odbc/internal/field_types.h"
#include "odbc/internal/odbc.h"
#include "text/text.h"

namespace kiosk {

namespace {

// Lowers the capitals of ASCII, Latin-1 and the basic Cyrillic block, one code unit for one,
// without regard to the locale. Other characters come back unchanged, so names that differ in
// their case match only within these ranges.
char16_t FoldCase(char16_t c) {
    if (c >= u'A' && c <= u'Z')
        return static_cast<char16_t>(c + 0x20);
    if (c >= 0x0410 && c <= 0x042F)
        return static_cast<char16_t>(c + 0x20);  // А..Я
    // These capitals lie further from their small letters than the main alphabet does: Ё at 0x0401
    // goes to ё at 0x0451.
    if (c >= 0x0400 && c <= 0x040F)
        return static_cast<char16_t>(c + 0x50);  // Ѐ..Џ
    // 0x00D7 is the multiplication sign, which sits among the capitals but has no small form.
    if (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7)
        return static_cast<char16_t>(c + 0x20);
    return c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;  // folding keeps UTF-8 lengths
    // Equal bytes are the common case and need no conversion to UTF-16.
    if (a == b)
        return true;
    const std::u16string wa = text::Utf8ToUtf16(a);
    const std::u16string wb = text::Utf8ToUtf16(b);
    return std::equal(wa.begin(), wa.end(), wb.begin(), wb.end(),
                      [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); });
}

bool IsFloatingSqlType(SQLSMALLINT t) {
    return t == SQL_REAL || t == SQL_FLOAT || t == SQL_DOUBLE;
}

Storage StorageFor(FieldType type, SQLSMALLINT sqlType) {
    switch (type) {
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::Word:
        case FieldType::AutoInc:
        case FieldType::Boolean:
            return Storage::Int32;
        case FieldType::LargeInt:
            return Storage::Int64;
        case FieldType::BCD:
        case FieldType::FMTBcd:
        case FieldType::Currency:
            // The field's type alone does not settle how a decimal is read: a column of a floating
            // SQL type is read as a double, while another one is read as text, which keeps its
            // decimal digits exact.
            return IsFloatingSqlType(sqlType) ? Storage::DecimalFromDouble
                                              : Storage::DecimalFromText;
        case FieldType::Float:
            return Storage::Double;
        default:
            return Storage::Text;
    }
}

// The fields of an opening data set and where each one's values come from.
struct FieldPlan {
    std::vector<FieldDecl> fields;
    std::vector<ColumnPlan> columns;  // plan i fills field i
};

ColumnPlan PlanColumn(std::size_t field, std::size_t column, FieldType type,
                      const ColumnDescription& description) {
    // ODBC counts columns from 1, the description list from 0.
    return {static_cast<SQLUSMALLINT>(column + 1), field, StorageFor(type, description.sqlType),
            description.name};
}

// Declared fields: each matched by name to a column, and its class to the column's family.
FieldPlan MatchDeclared(const std::string& dataSet, const std::vector<FieldDecl>& declared,
                        const std::vector<ColumnDescription>& columns) {
    // Starts from a copy of the declarations, so the fields keep their declared order whatever the
    // order of the columns. Columns that no field names are left out of the plan and not fetched.
    FieldPlan plan{declared, {}};
    for (std::size_t i = 0; i < declared.size(); ++i) {
        const FieldDecl& field = declared[i];
        // When the result has several columns of one name, the first one is taken.
        const auto column = std::find_if(columns.begin(), columns.end(), [&](const auto& d) {
            return SameName(d.name, field.fieldName);
        });
        if (column == columns.end())
            throw DataSetError(dataSet, "Field '" + field.fieldName + "' not found");
        const FieldType actual = ClassifyColumn(*column);
        // Families are compared, not exact types, so a field may be declared with another type of
        // the same family; its declared type then decides the storage.
        if (FamilyOf(actual) != FamilyOf(field.type)) {
            throw DataSetError(dataSet,
                               "Type mismatch for field '" + field.fieldName +
                                   "', expecting: " + std::string(FieldTypeName(field.type)) +
                                   " actual: " + std::string(FieldTypeName(actual)));
        }
        // The column's own type name is kept beside the declared type, which stays as it is.
        plan.fields[i].columnType = column->typeName;
        plan.columns.push_back(
            PlanColumn(i, static_cast<std::size_t>(column - columns.begin()), field.type, *column));
    }
    return plan;
}

// Without declared fields: one field per column, of the kind that fits it.
FieldPlan MakeFields(const std::vector<ColumnDescription>& columns) {
    FieldPlan plan;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const FieldType type = ClassifyColumn(columns[i]);
        plan.fields.push_back({"", columns[i].name, type, 0, 0, columns[i].typeName});
        plan.columns.push_back(PlanColumn(i, i, type, columns[i]));
    }
    return plan;
}

}  // namespace

struct DataSet::Impl {
    struct Handler {
        int id;
        ScrollHandler handler;
    };

    std::string name;
    Kind kind = Kind::Table;
    // A table's name or a whole command, depending on kind.
    std::string source;
    Connection* connection = nullptr;
    std::vector<FieldDecl> declared;  // empty: fields are made from the result

    bool active = false;
    std::vector<FieldDecl> fields;     // the declared ones, or those made while open
    std::vector<ColumnStore> columns;  // one per field while open
    std::int32_t rows = 0;
    std::int32_t current = -1;  // 0-based; -1 without rows
    // Handles for the fields, made on first use and kept for the data set's life, so none
    // that was handed out ever dangles.
    std::deque<Field> handles;

    std::vector<Handler> beforeScroll;
    std::vector<Handler> afterScroll;
    std::vector<std::pair<int, OpenHandler>> afterOpen;
    // One counter serves the three handler lists, so an id names a single handler and
    // RemoveHandler need not be told which list it is in.
    int nextHandlerId = 1;

    void CheckActive() const {
        if (!active)
            throw DataSetError(name, "Cannot perform this operation on a closed dataset");
    }
    void Open(DataSet& self);
    void Close();
    void MoveTo(std::int32_t row, bool byRecNo);
};

// Executes the command, describes the result's columns, plans the fields, fetches all rows.
void DataSet::Impl::Open(DataSet& self) {
    // Opening a data set connects on demand, and this blocks the caller for as long as connecting
    // takes.
    if (!connection->Connected())
        connection->SetConnected(true);
    const odbc::DatabaseConnection& dbc = connection->OdbcConnection();
    // Unquoted, so the database resolves the name as it resolves any other. Narrow with UTF-8,
    // as the connection string.
    odbc::Statement stmt = dbc.Run(kind == Kind::Table ? "select * from " + source : source,
                                   connection->GetTimeOuts().commandSeconds);

    const std::vector<ColumnDescription> described = DescribeColumns(dbc, stmt);
    // A command that yields no columns, such as an update, ends here with an error.
    if (described.empty())
        throw DataSetError(name, "CommandText does not return a result set");
    FieldPlan plan =
        declared.empty() ? MakeFields(described) : MatchDeclared(name, declared, described);
    // SQLite keeps any value in a column declared INTEGER ('7x', 1.5), and its driver reads it
    // as the integer it begins with: there integers are read as text and checked.
    if (dbc.GetEngine() == odbc::Engine::SQLite)
        for (ColumnPlan& column : plan.columns)
            column.wholeFromText =
                column.storage == Storage::Int32 || column.storage == Storage::Int64;

    // The values are gathered in locals, and the members change only after fetching has succeeded,
    // so a failed query or a field mismatch leaves the data set closed as it was.
    std::vector<ColumnStore> stores;
    stores.reserve(plan.columns.size());
    for (const ColumnPlan& column : plan.columns)
        stores.emplace_back(column.storage);
    const std::size_t rowCount = FetchAll(stmt, plan.columns, stores, name);
    // Frees the driver's copy of the result before the snapshot is kept.
    stmt = odbc::Statement();
    for (ColumnStore& store : stores)
        store.Shrink();

    fields = std::move(plan.fields);
    columns = std::move(stores);
    rows = static_cast<std::int32_t>(rowCount);
    // Starts on the first row without calling the scroll handlers.
    current = rows > 0 ? 0 : -1;
    active = true;
    // The list only grows, and a deque does not move its elements when one is added at the end, so
    // pointers handed out earlier stay good. After reopening with fewer fields there are more
    // handles than fields, and a handle stands for a position, not for a name.
    while (handles.size() < fields.size())
        handles.emplace_back(self, handles.size());
}

// The rows are dropped and the fields go back to the declared ones, which may be none. The
// connection, the handles and the handlers stay, and no handler is called.
void DataSet::Impl::Close() {
    active = false;
    rows = 0;
    current = -1;
    columns.clear();
    fields = declared;
}

// The caller has checked that row lies within 0 to rows - 1. Going from the first row to the fifth
// gives an event with 1 and 5, since events count rows from 1. The handlers called before still
// find the old row current, and one that throws stops the move.
void DataSet::Impl::MoveTo(std::int32_t row, bool byRecNo) {
    const ScrollEvent event{current + 1, row + 1, byRecNo};
    // Copies: a handler may add or remove handlers.
    for (const Handler& h : std::vector<Handler>(beforeScroll))
        h.handler(event);
    current = row;
    for (const Handler& h : std::vector<Handler>(afterScroll))
        h.handler(event);
}

// ---------------------------------------------------------------------------------------------

DataSet::DataSet(std::string name, Kind kind, std::string source, Connection& connection,
                 std::vector<FieldDecl> declaredFields)
    : impl_(std::make_unique<Impl>()) {
    impl_->name = std::move(name);
    impl_->kind = kind;
    impl_->source = std::move(source);
    // Kept as a pointer, so the connection must outlive the data set.
    impl_->connection = &connection;
    impl_->declared = std::move(declaredFields);
    impl_->fields = impl_->declared;
    // Handles for declared fields exist from the start, so callers can take them before the first
    // opening.
    for (std::size_t i = 0; i < impl_->declared.size(); ++i)
        impl_->handles.emplace_back(*this, i);
}

DataSet::~DataSet() = default;

const std::string& DataSet::Name() const noexcept {
    return impl_->name;
}

const std::string& DataSet::Source() const noexcept {
    return impl_->source;
}

bool DataSet::Active() const noexcept {
    return impl_->active;
}

void DataSet::SetActive(bool active) {
    if (active == impl_->active)
        return;
    if (!active) {
        impl_->Close();
        return;
    }
    // If this throws, the handlers below are not called. They run with the data set already active
    // and on its first row, if it has one.
    impl_->Open(*this);
    // A copy: a handler may add or remove handlers.
    for (const auto& [id, handler] : std::vector(impl_->afterOpen))
        handler();
}

std::int32_t DataSet::RecordCount() const {
    impl_->CheckActive();
    return impl_->rows;
}

void DataSet::First() {
    impl_->CheckActive();
    // Neither an empty result nor a move to the row already current calls the handlers.
    if (impl_->rows == 0 || impl_->current == 0)
        return;
    impl_->MoveTo(0, false);
}

void DataSet::Next() {
    impl_->CheckActive();
    // Without rows current is -1, and -1 + 1 >= 0 returns here as well. On the last row the call
    // does nothing and reports nothing, so a loop over the rows has to count them by RecordCount.
    if (impl_->current + 1 >= impl_->rows)
        return;
    impl_->MoveTo(impl_->current + 1, false);
}

std::int32_t DataSet::RecNo() const {
    // Closed or without rows gives -1 rather than an error, unlike RecordCount, which throws on a
    // closed data set.
    return impl_->active && impl_->current >= 0 ? impl_->current + 1 : -1;
}

void DataSet::SetRecNo(std::int32_t recNo) {
    impl_->CheckActive();
    // Comes before the range check, so setting -1 on an open data set without rows is accepted and
    // does nothing.
    if (recNo == RecNo())
        return;
    if (recNo < 1 || recNo > impl_->rows) {
        throw DataSetError(impl_->name,
                           "Record number " + std::to_string(recNo) + " is out of range");
    }
    impl_->MoveTo(recNo - 1, true);
}

Field* DataSet::FindField(std::string_view name) {
    // Goes over the fields and not the handles, which may be more numerous. On a closed data set
    // this finds the declared fields.
    for (std::size_t i = 0; i < impl_->fields.size(); ++i) {
        if (SameName(impl_->fields[i].fieldName, name))
            return &impl_->handles[i];
    }
    return nullptr;
}

Field& DataSet::FieldByName(std::string_view name) {
    if (Field* field = FindField(name))
        return *field;
    throw DataSetError(impl_->name, "Field '" + std::string(name) + "' not found");
}

std::size_t DataSet::FieldCount() const noexcept {
    return impl_->fields.size();
}

Field& DataSet::Fields(std::size_t index) {
    if (index >= impl_->fields.size())
        throw DataSetError(impl_->name, "List index out of bounds (" + std::to_string(index) + ")");
    return impl_->handles[index];
}

const FieldDecl* DataSet::FieldSettings(std::size_t index) const noexcept {
    // The pointer goes stale when opening or closing replaces the fields, so it is to be fetched
    // anew rather than kept.
    return index < impl_->fields.size() ? &impl_->fields[index] : nullptr;
}

const ColumnStore* DataSet::FieldValues(std::size_t index) const noexcept {
    // Null while closed, even for a declared field whose settings can be read.
    return impl_->active && index < impl_->columns.size() ? &impl_->columns[index] : nullptr;
}

int DataSet::AddBeforeScroll(ScrollHandler handler) {
    const int id = impl_->nextHandlerId++;
    impl_->beforeScroll.push_back({id, std::move(handler)});
    return id;
}

int DataSet::AddAfterScroll(ScrollHandler handler) {
    const int id = impl_->nextHandlerId++;
    impl_->afterScroll.push_back({id, std::move(handler)});
    return id;
}

int DataSet::AddAfterOpen(OpenHandler handler) {
    const int id = impl_->nextHandlerId++;
    impl_->afterOpen.emplace_back(id, std::move(handler));
    return id;
}

void DataSet::RemoveHandler(int id) {
    // An id found in no list removes nothing. A handler removed while its event is being sent is
    // still called that time, since the sender goes over a copy.
    const auto byId = [id](const Impl::Handler& h) { return h.id == id; };
    std::erase_if(impl_->beforeScroll, byId);
    std::erase_if(impl_->afterScroll, byId);
    std::erase_if(impl_->afterOpen, [id](const auto& h) { return h.first == id; });
}

}  // namespace kiosk
