// Data sets over real drivers: opening checks, values, navigation and notifications.

#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/newspapers.h"
#include "odbc/errors.h"
#include "engine_fixture.h"

namespace kiosk {
namespace {

using DataSetTest = EngineTest;

// Fixes the state that opening leaves behind: each data set stands on its first row, fields are
// found by name, and values read as numbers or as display text. The database is created before
// OpenAll, because the data sets read the tables as they open.
TEST_P(DataSetTest, WorkedExampleOpensWithTheDeclaredFields) {
    KIOSK_USE_DATABASE(GetParam(), std::string(kWorkedTab1) + std::string(kWorkedTab2));
    OpenAll();
    MainWindowData& f = Form();

    EXPECT_EQ(f.R1.RecordCount(), 3);
    EXPECT_EQ(f.R1.RecNo(), 1);
    EXPECT_EQ(f.R1.FieldCount(), 4u);
    EXPECT_EQ(f.R1Obiom.AsInteger(), 1);
    // The addresses are compared, not the values: a lookup by name, in whatever letter case, must
    // hand back the form's own member field and not a copy or a second object.
    EXPECT_EQ(&f.R1.FieldByName("obiom"), &f.R1Obiom);
    EXPECT_EQ(&f.R2.FieldByName("ID"), &f.R2Id);
    EXPECT_EQ(f.R2Id.AsInteger(), 1);
    EXPECT_EQ(f.R2Gaz.DisplayText(), "Правда");
    EXPECT_EQ(f.R2Chena_prod.AsFloat(), 4.0);
    EXPECT_EQ(f.R2Chena_zak.AsFloat(), 2.5);
    EXPECT_EQ(f.R2Chena_vozv.AsFloat(), 0.5);
    // Display text drops a zero fraction but keeps a real one: 4.0 shows as "4", while 2.5 stays
    // "2.5".
    EXPECT_EQ(f.R2Chena_prod.DisplayText(), "4");
    EXPECT_EQ(f.R2Chena_zak.DisplayText(), "2.5");
    // DisplayTextAt takes a row number counted from 1 and leaves the cursor alone. A number
    // outside the rows gives empty text instead of an error, here 0 and, with two papers stored,
    // 3.
    EXPECT_EQ(f.R1Chisl_spid.DisplayTextAt(3), "4");
    EXPECT_EQ(f.R2Gaz.DisplayTextAt(2), "SPID-инфо");
    EXPECT_EQ(f.R2Gaz.DisplayTextAt(3), "");
    EXPECT_EQ(f.R2Gaz.DisplayTextAt(0), "");
    EXPECT_EQ(FieldTypeName(f.R2Chena_prod.DataType()), "BCD");
    EXPECT_EQ(f.R2Chena_prod.Precision(), 18);
    EXPECT_EQ(f.R2Chena_prod.Size(), 1);

    // Zapros makes its fields from the result.
    ASSERT_EQ(f.Zapros.FieldCount(), 4u);
    EXPECT_EQ(FieldTypeName(f.Zapros.FieldByName("OBIOM").DataType()), "Integer");
    EXPECT_EQ(f.Zapros.FieldByName("Chisl_spid").AsInteger(), 1);
    // The exact message matters, data set name included, so the exception is caught by hand. FAIL
    // leaves the test by returning, so reaching it cannot be mistaken for the expected exception.
    try {
        f.Zapros.FieldByName("Nothing");
        FAIL() << "no error";
    } catch (const DataSetError& e) {
        EXPECT_STREQ(e.what(), "Zapros: Field 'Nothing' not found");
    }
}

// An open but empty data set differs from a closed one: both give RecNo -1, but here RecordCount
// answers 0 and First and Next are allowed, where a closed set throws.
TEST_P(DataSetTest, EmptyTableHasNoCurrentRow) {
    KIOSK_USE_DATABASE(GetParam(),
                       "create table Tab1 (ID integer, Obiom integer, Chisl_pravda integer, "
                       "Chisl_spid integer);" +
                           std::string(kWorkedTab2));
    OpenAll();
    DataSet& r1 = Form().R1;
    // One counter serves both the before and the after notifications, so a single stray one of
    // either kind breaks the zero below. The handlers are added after OpenAll, which keeps
    // anything sent during opening out of the count.
    int notifications = 0;
    r1.AddBeforeScroll([&](const ScrollEvent&) { ++notifications; });
    r1.AddAfterScroll([&](const ScrollEvent&) { ++notifications; });

    EXPECT_EQ(r1.RecordCount(), 0);
    EXPECT_EQ(r1.RecNo(), -1);
    // With no rows there is nowhere to move, so both calls do nothing: no error, no notification,
    // and RecNo stays -1.
    r1.First();
    r1.Next();
    EXPECT_EQ(notifications, 0);
    // With no current row a field reads as it does on a null: 0 as a number, empty as text, and
    // IsNull true.
    EXPECT_EQ(Form().R1Obiom.AsInteger(), 0);
    EXPECT_TRUE(Form().R1Obiom.IsNull());
    EXPECT_EQ(Form().R1Obiom.DisplayText(), "");
    // RecNo := 0 is not "the current number" here: it is refused.
    EXPECT_THROW(r1.SetRecNo(0), DataSetError);
    // Record numbers run from 1 to RecordCount, so with no rows even 1 is out of range.
    EXPECT_THROW(r1.SetRecNo(1), DataSetError);
    EXPECT_EQ(r1.RecNo(), -1);
    EXPECT_EQ(notifications, 0);
}

// The first row of each table is all nulls and Tab1 has a second, filled row, so the test can also
// show that the null state belongs to the current row and not to the field.
TEST_P(DataSetTest, NullsReadAsZero) {
    KIOSK_USE_DATABASE(
        GetParam(),
        "create table Tab1 (ID integer, Obiom integer, Chisl_pravda integer, Chisl_spid integer);"
        "insert into Tab1 values (null, null, null, null), (5, 6, 7, 8);"
        "create table tab2 (Id integer, Gaz varchar(50), Chena_prod decimal(18,1), "
        "Chena_zak decimal(18,1), Chena_vozv decimal(18,1));"
        "insert into tab2 values (null, null, null, null, null);");
    OpenAll();
    MainWindowData& f = Form();
    // The number 0 alone cannot tell a null from a stored zero. IsNull can, and so can the display
    // text, which is empty for a null.
    for (Field* field : {&f.R1ID, &f.R1Obiom, &f.R1Chisl_pravda, &f.R1Chisl_spid, &f.R2Id}) {
        EXPECT_TRUE(field->IsNull()) << field->Name();
        EXPECT_EQ(field->AsInteger(), 0) << field->Name();
        EXPECT_EQ(field->DisplayText(), "") << field->Name();
    }
    for (Field* field : {&f.R2Chena_prod, &f.R2Chena_zak, &f.R2Chena_vozv}) {
        EXPECT_EQ(field->AsFloat(), 0.0) << field->Name();
        EXPECT_EQ(field->DisplayText(), "") << field->Name();
    }
    EXPECT_EQ(f.R2Gaz.DisplayText(), "");
    f.R1.Next();
    EXPECT_FALSE(f.R1Obiom.IsNull());
    EXPECT_EQ(f.R1Obiom.AsInteger(), 6);
    // Zapros has a cursor of its own: R1 has moved to the second row and reads 6, while Zapros
    // still stands on the null row and reads 0.
    EXPECT_EQ(f.Zapros.FieldByName("Obiom").AsInteger(), 0);
}

// The window reads tab2 in the table's own order; the report and the sheet by Id, which an
// edited row does not move. Kopecks read as stored in either.
TEST_P(DataSetTest, TheWindowReadsTab2AsStoredAndTheProgramsById) {
    // The rows go in as 3, 1, 2 so that the stored order and the order by Id give different lists.
    // The price column has two places, so 12.35 would show any rounding to one.
    KIOSK_USE_DATABASE(GetParam(),
                       std::string(kWorkedTab1) +
                           "create table tab2 (Id integer, Gaz varchar(50), Chena_prod "
                           "decimal(18,2), Chena_zak decimal(18,2), Chena_vozv decimal(18,2));"
                           "insert into tab2 values (3, 'c', 12.35, 1, 1), (1, 'a', 1, 1, 1),"
                           " (2, 'b', 1, 1, 1);");
    // Collects the ids in reading order. A paper without an id becomes -1, which turns up as a
    // mismatch in the compared list instead of an exception.
    const auto ids = [](MainWindowData& data) {
        std::vector<std::int64_t> list;
        for (const Newspaper& paper : ReadNewspapers(data))
            list.push_back(paper.id.value_or(-1));
        return list;
    };
    OpenAll();
    EXPECT_EQ(ids(Form()), (std::vector<std::int64_t>{3, 1, 2}));
    // Makes the price check independent of where ReadNewspapers leaves the cursor: the first
    // stored row is Id 3, priced 12.35.
    Form().R2.First();
    EXPECT_EQ(Form().R2Chena_prod.DisplayText(), "12.35");

    // A second set of data over the same database, with its own connection. The connection string
    // has to be in place before R2 is activated, since activating a data set opens its connection.
    MainWindowData byId(PapersOrder::ById);
    byId.ADOConnection1.SetConnectionString(Db().ConnectionString());
    byId.R2.SetActive(true);
    EXPECT_EQ(ids(byId), (std::vector<std::int64_t>{1, 2, 3}));
    // Ordered by Id, the last paper is number 3. Its exact price is counted in ten-thousandths:
    // 12.35 * 10000 = 123500.
    EXPECT_EQ(ReadNewspapers(byId).back().sale.exact, 123500);
}

TEST_P(DataSetTest, ColumnNamesMatchInAnyCase) {
    // The column names are quoted so that the engine keeps their letter case; PostgreSQL, for one,
    // folds unquoted names to lower case, and the differences under test would be lost.
    KIOSK_USE_DATABASE(GetParam(),
                       "create table Tab1 (\"id\" integer, \"OBIOM\" integer, \"chisl_pravda\" "
                       "integer, \"CHISL_SPID\" integer, \"Объём\" integer);"
                       "insert into Tab1 values (1, 10, 2, 3, 4);"
                       "create table tab2 (\"ID\" integer, \"gaz\" varchar(50), \"CHENA_PROD\" "
                       "decimal(18,1), \"chena_zak\" decimal(18,1), \"Chena_Vozv\" decimal(18,1));"
                       "insert into tab2 values (1, 'a', 1, 2, 3);");
    OpenAll();
    EXPECT_EQ(Form().R1Obiom.AsInteger(), 10);
    EXPECT_EQ(Form().R1Chisl_spid.AsInteger(), 3);
    EXPECT_EQ(Form().R2Chena_vozv.AsFloat(), 3.0);
    EXPECT_EQ(Form().Zapros.FieldByName("Obiom").AsInteger(), 10);
    // The field reports the column's own spelling, not the one used in the lookup.
    EXPECT_EQ(Form().Zapros.FieldByName("Obiom").FieldName(), "OBIOM");
    // The column was created as "Объём", so matching has to fold Cyrillic letters too, not just
    // ASCII ones.
    EXPECT_EQ(Form().Zapros.FieldByName("ОБЪЁМ").AsInteger(), 4);
}

TEST_P(DataSetTest, NavigationAndScrollNotifications) {
    KIOSK_USE_DATABASE(GetParam(), std::string(kWorkedTab1) + std::string(kWorkedTab2));
    OpenAll();
    DataSet& r1 = Form().R1;
    std::vector<std::string> log;
    // Builds a handler that logs one move as text: the mark, the old and new record numbers, and
    // "r" when the move came through SetRecNo. A jump from 3 to 1 logs "b3>1r". The mark is
    // captured by value because the parameter is gone once this lambda returns; the log is
    // captured by reference so that both handlers write to the same list.
    const auto record = [&](const char* when) {
        return [&log, when](const ScrollEvent& e) {
            log.push_back(std::string(when) + std::to_string(e.fromRecNo) + ">" +
                          std::to_string(e.toRecNo) + (e.byRecNo ? "r" : ""));
        };
    };
    r1.AddBeforeScroll(record("b"));
    // The returned id is the key for RemoveHandler further down.
    const int after = r1.AddAfterScroll(record("a"));

    r1.First();  // already there
    EXPECT_TRUE(log.empty());
    // One move sends the before notification and then the after one, and both carry the same pair
    // of numbers.
    r1.Next();
    EXPECT_EQ(log, (std::vector<std::string>{"b1>2", "a1>2"}));
    log.clear();
    r1.Next();
    r1.Next();  // on the last row: stays, says nothing
    EXPECT_EQ(log, (std::vector<std::string>{"b2>3", "a2>3"}));
    EXPECT_EQ(r1.RecNo(), 3);
    EXPECT_EQ(Form().R1Obiom.AsInteger(), 3);
    log.clear();
    r1.SetRecNo(3);  // the current number: nothing at all
    EXPECT_TRUE(log.empty());
    r1.SetRecNo(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b3>1r", "a3>1r"}));
    log.clear();
    // With three rows these are the numbers just below and just above the range, and -1, the value
    // RecNo itself gives when there is no current row.
    for (int bad : {0, 4, -1}) {
        try {
            r1.SetRecNo(bad);
            ADD_FAILURE() << "RecNo " << bad << " accepted";
        } catch (const DataSetError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "R1: Record number " + std::to_string(bad) + " is out of range");
        }
    }
    // The range is checked before anything else happens: a refused number neither moves the cursor
    // nor reaches the handlers.
    EXPECT_EQ(r1.RecNo(), 1);
    EXPECT_TRUE(log.empty());
    r1.RemoveHandler(after);
    // Removing one handler leaves the other in place, so just the before line is logged.
    r1.SetRecNo(2);
    EXPECT_EQ(log, (std::vector<std::string>{"b1>2r"}));

    // Zapros: Next past the end keeps the last row.
    DataSet& zapros = Form().Zapros;
    // From row 1 of 3 the first two calls move and the other three stay on the last row.
    for (int i = 0; i < 5; ++i)
        zapros.Next();
    EXPECT_EQ(zapros.RecNo(), 3);
    EXPECT_EQ(zapros.FieldByName("Obiom").AsInteger(), 3);
}

// Sent after every opening, once the rows are there; never on closing, nor once removed.
TEST_P(DataSetTest, OpenNotifications) {
    KIOSK_USE_DATABASE(GetParam(), std::string(kWorkedTab1) + std::string(kWorkedTab2));
    DataSet& r1 = Form().R1;
    std::vector<std::int32_t> rowsSeen;
    // The handler asks for RecordCount, which throws on a closed data set and would be wrong if
    // the rows were not loaded yet. The numbers it collects therefore show when the notification
    // is sent.
    const int id = r1.AddAfterOpen([&] { rowsSeen.push_back(r1.RecordCount()); });
    r1.SetActive(true);
    r1.SetActive(true);  // already open: nothing happens
    r1.SetActive(false);
    // Added while R1 is closed, so the second opening has to read the table again: the handler
    // sees 3 rows, then 4.
    Db().Exec("insert into Tab1 values (4, 4, 1, 1)");
    r1.SetActive(true);
    EXPECT_EQ(rowsSeen, (std::vector<std::int32_t>{3, 4}));
    r1.SetActive(false);
    r1.RemoveHandler(id);
    r1.SetActive(true);
    EXPECT_EQ(rowsSeen.size(), 2u);

    // A handler's error reaches the caller; the data set stays open.
    r1.SetActive(false);
    r1.AddAfterOpen([] { throw std::runtime_error("handler"); });
    EXPECT_THROW(r1.SetActive(true), std::runtime_error);
    // The data set is already open when its handlers run, and an exception from one of them does
    // not undo that. A caller that catches it has to reckon with an open set.
    EXPECT_TRUE(r1.Active());
}

// Reading and moving are treated differently on a closed data set: RecNo and field values fall
// back to -1 and 0, while RecordCount and First throw, with the data set's name in the message.
TEST_P(DataSetTest, ClosedDataSetRefusesMovesAndReadsZero) {
    KIOSK_USE_DATABASE(GetParam(), std::string(kWorkedTab1) + std::string(kWorkedTab2));
    DataSet& r1 = Form().R1;
    EXPECT_FALSE(r1.Active());
    EXPECT_EQ(r1.RecNo(), -1);
    EXPECT_EQ(Form().R1Obiom.AsInteger(), 0);
    try {
        r1.RecordCount();
        FAIL() << "no error";
    } catch (const DataSetError& e) {
        EXPECT_STREQ(e.what(), "R1: Cannot perform this operation on a closed dataset");
    }
    EXPECT_THROW(r1.First(), DataSetError);
    // A data set opens its connection when needed.
    r1.SetActive(true);
    EXPECT_TRUE(Form().ADOConnection1.Connected());
    EXPECT_EQ(r1.RecordCount(), 3);
    // Zapros has no fields until it is open.
    EXPECT_EQ(Form().Zapros.FindField("Obiom"), nullptr);
}

// Walks two data sets over the same table in step and compares them row by row, then adds a row to
// the table to show that both keep what they read at opening.
TEST_P(DataSetTest, R1AndZaprosAreTheSameSnapshot) {
    // Enough rows for several row arrays, in no particular key order, with a NULL far in.
    std::string sql =
        "create table Tab1 (ID integer, Obiom integer, Chisl_pravda integer, Chisl_spid integer);"
        "insert into Tab1 values ";
    constexpr int kRows = 2500;
    for (int i = 0; i < kRows; ++i) {
        // 7919 and 2500 have no common factor, so every id from 0 to 2499 comes up exactly once,
        // in scattered order: 0, 419, 838 and so on. The largest product, 2499 * 7919, is about
        // 19.8 million and fits an int.
        const int id = (i * 7919) % kRows;
        // Obiom runs from -1000 to 6497, so negative numbers are covered too. Chisl_spid holds the
        // insertion index i, except for the null at i = 2000; record numbers count from 1, so that
        // null is on row 2001.
        sql += (i ? ",(" : "(") + std::to_string(id) + "," + std::to_string(id * 3 - 1000) + "," +
               std::to_string(i % 17) + "," +
               (i == 2000 ? std::string("null") : std::to_string(i)) + ")";
    }
    sql += ";" + std::string(kWorkedTab2);
    KIOSK_USE_DATABASE(GetParam(), sql);
    OpenAll();
    DataSet& r1 = Form().R1;
    DataSet& zapros = Form().Zapros;
    ASSERT_EQ(r1.RecordCount(), kRows);
    ASSERT_EQ(zapros.RecordCount(), kRows);
    // Fatal assertions stop at the first differing row; otherwise one shift between the two sets
    // would report failures for thousands of rows. Both cursors must advance together at the end
    // of the loop.
    for (int row = 1; row <= kRows; ++row) {
        ASSERT_EQ(r1.RecNo(), row);
        ASSERT_EQ(Form().R1ID.AsInteger(), zapros.FieldByName("ID").AsInteger()) << row;
        ASSERT_EQ(Form().R1Obiom.AsInteger(), zapros.FieldByName("Obiom").AsInteger()) << row;
        ASSERT_EQ(Form().R1Chisl_spid.IsNull(), row == 2001) << row;
        r1.Next();
        zapros.Next();
    }
    // Row 2002 holds i = 2001. Reading the null and its neighbour by number shows that the null
    // does not shift the rows after it.
    EXPECT_EQ(Form().R1Chisl_spid.DisplayTextAt(2001), "");
    EXPECT_EQ(Form().R1Chisl_spid.DisplayTextAt(2002), "2001");

    // Rows added later are seen by neither.
    Db().Exec("insert into Tab1 values (9999, 1, 1, 1)");
    EXPECT_EQ(r1.RecordCount(), kRows);
    EXPECT_EQ(zapros.RecordCount(), kRows);
}

// R1 keeps to its four declared fields, while Zapros makes one for each of the nine columns, with
// the type taken from the column.
TEST_P(DataSetTest, ZaprosCarriesEveryColumn) {
    KIOSK_USE_DATABASE(GetParam(),
                       "create table Tab1 (ID integer, Obiom integer, Chisl_pravda integer, "
                       "Chisl_spid integer, Note varchar(20), Big bigint, Price decimal(18,2), "
                       "Ratio double precision, Memo text);"
                       "insert into Tab1 values (1, 2, 3, 4, 'Заметка', 5000000000, 12.35, 0.1, "
                       "'long');"
                       "insert into Tab1 values (2, 2, 3, 4, 'x', 9000000000000000000, 1, 1, "
                       "'x');" +
                           std::string(kWorkedTab2));
    OpenAll();
    DataSet& zapros = Form().Zapros;
    ASSERT_EQ(zapros.FieldCount(), 9u);
    EXPECT_EQ(Form().R1.FieldCount(), 4u);
    const std::vector<std::pair<const char*, const char*>> expected = {{"Note", "String"},
                                                                       {"Big", "LargeInt"},
                                                                       {"Price", "BCD"},
                                                                       {"Ratio", "Float"},
                                                                       {"Memo", "Memo"}};
    for (const auto& [name, type] : expected) {
        EXPECT_EQ(FieldTypeName(zapros.FieldByName(name).DataType()), type) << name;
    }
    EXPECT_EQ(zapros.FieldByName("Note").DisplayText(), "Заметка");
    EXPECT_EQ(zapros.FieldByName("Big").DisplayText(), "5000000000");
    EXPECT_EQ(zapros.FieldByName("Price").DisplayText(), "12.35");
    EXPECT_EQ(zapros.FieldByName("Price").AsFloat(), 12.35);
    EXPECT_EQ(zapros.FieldByName("Ratio").DisplayText(), "0.1");
    EXPECT_EQ(zapros.FieldByName("Memo").DisplayText(), "long");
    // Exact decimals in ten-thousandths, whatever the column holds: 0.1 as a double is not 0.1.
    const std::vector<std::pair<const char*, std::int64_t>> decimals = {
        {"Price", 123500}, {"Big", 50000000000000}, {"Ratio", 1000}, {"Obiom", 20000}};
    // In ten-thousandths 12.35 is 123500, 5000000000 is 50000000000000, the double 0.1 is 1000 and
    // the integer 2 is 20000.
    for (const auto& [name, count] : decimals)
        EXPECT_EQ(zapros.FieldByName(name).AsDecimal(), count) << name;
    // A word is not a number, so the conversion throws. A number that is merely too large gives no
    // value instead, as the next row shows.
    EXPECT_THROW(zapros.FieldByName("Note").AsDecimal(), ConversionError);
    zapros.Next();
    // 9000000000000000000 fits 64 bits by itself, but times 10000 it does not; the largest signed
    // 64-bit number is about 9.22e18.
    EXPECT_EQ(zapros.FieldByName("Big").AsDecimal(), std::nullopt) << "no room for the places";
}

// Zapros takes whatever columns Tab1 has: a volume kept as text is read as a number when it
// is one, and refused with the value in the message when it is not.
TEST_P(DataSetTest, NumbersFromATextColumn) {
    KIOSK_USE_DATABASE(GetParam(),
                       "create table Tab1 (ID integer, Obiom varchar(10), Chisl_pravda integer, "
                       "Chisl_spid integer);"
                       "insert into Tab1 values (1, ' 42 ', 1, 1), (2, '2.5', 1, 1), "
                       "(3, 'пять', 1, 1);" +
                           std::string(kWorkedTab2));
    // OpenAll is not used here: R1 declares Obiom as an integer field, which does not go with a
    // text column. Zapros takes the type it finds.
    Form().ADOConnection1.SetConnected(true);
    DataSet& zapros = Form().Zapros;
    zapros.SetActive(true);
    // The reference is taken once and kept: after each Next the same field reads the new current
    // row.
    Field& obiom = zapros.FieldByName("Obiom");
    // Spaces around the number are ignored, so ' 42 ' reads as 42.
    EXPECT_EQ(obiom.AsInteger(), 42);
    EXPECT_EQ(obiom.AsFloat(), 42.0);
    EXPECT_EQ(obiom.AsDecimal(), 420000);
    zapros.Next();
    EXPECT_EQ(obiom.AsFloat(), 2.5);
    EXPECT_EQ(obiom.AsDecimal(), 25000);
    // The text 2.5 is a valid number but not a whole one. AsInteger refuses it and does not cut it
    // down to 2.
    EXPECT_THROW(obiom.AsInteger(), ConversionError);
    zapros.Next();
    try {
        obiom.AsFloat();
        FAIL() << "read a number from a word";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'пять' is not a valid floating point value");
    }
}

TEST_P(DataSetTest, LongTextIsReadWhole) {
    std::string name;
    // Letters of one and two bytes alternate: in UTF-8 the 3000 characters take 1500 + 3000 = 4500
    // bytes. A length counted in the wrong unit, or a letter split between two reads, would change
    // the text.
    for (int i = 0; i < 3000; ++i)
        name += i % 2 ? "Ж" : "z";
    KIOSK_USE_DATABASE(GetParam(),
                       std::string(kWorkedTab1) +
                           "create table tab2 (Id integer, Gaz varchar(5000), Chena_prod "
                           "decimal(18,1), Chena_zak decimal(18,1), Chena_vozv decimal(18,1));"
                           "insert into tab2 values (1, '" +
                           name + "', 1, 1, 1);");
    OpenAll();
    EXPECT_EQ(Form().R2Gaz.DisplayText(), name);
}

TEST_P(DataSetTest, MissingTableIsTheDriversError) {
    // Just Tab1 is created, so opening R2 fails in the engine. That arrives as DatabaseError,
    // while the data set's own checks raise DataSetError.
    KIOSK_USE_DATABASE(GetParam(), kWorkedTab1);
    Form().ADOConnection1.SetConnected(true);
    EXPECT_THROW(Form().R2.SetActive(true), DatabaseError);
    EXPECT_FALSE(Form().R2.Active());
    // A data set can also be built outside the form on the form's connection. The Cyrillic table
    // name shows that non-ASCII text survives the way to the driver and back in its message.
    DataSet missing("Zapros", DataSet::Kind::Query, "select * from Таблица", Form().ADOConnection1);
    try {
        missing.SetActive(true);
        FAIL() << "opened";
    } catch (const DatabaseError& e) {
        // MariaDB with case-insensitive table names gives the name in lower case.
        const std::string message = e.what();
        EXPECT_TRUE(message.find("Таблица") != std::string::npos ||
                    message.find("таблица") != std::string::npos)
            << message;
    }
    // The connection survives and the next data set opens.
    Form().R1.SetActive(true);
    EXPECT_EQ(Form().R1.RecordCount(), 3);
}

// A handle kept across a close and a reopen reads the new snapshot: made fields are never
// destroyed while their data set lives.
TEST_P(DataSetTest, MadeFieldsOutliveACloseAndReopen) {
    KIOSK_USE_DATABASE(GetParam(), kWorkedExample);
    DataSet& zapros = Form().Zapros;
    zapros.SetActive(true);
    // Both pointers are taken before the close and used after it. Fields counts from 0, so
    // Fields(3) is the fourth column, Chisl_spid.
    Field* obiom = &zapros.FieldByName("Obiom");
    Field* note = &zapros.Fields(3);
    zapros.SetActive(false);
    // While closed, Zapros lists no fields, yet the kept pointers stay valid: they read as 0,
    // empty text and an empty name.
    EXPECT_EQ(zapros.FieldCount(), 0u);
    EXPECT_EQ(obiom->AsInteger(), 0);
    EXPECT_EQ(obiom->DisplayText(), "");
    EXPECT_EQ(obiom->FieldName(), "");

    // Removing the first row makes the new snapshot differ from the old one: the first Obiom is
    // now 2, so a value left over from before the close would show.
    Db().Exec("delete from Tab1 where ID = 1");
    zapros.SetActive(true);
    // Reopening gives the same objects back to the same columns, so a pointer kept by a caller
    // needs no new lookup.
    EXPECT_EQ(obiom, &zapros.FieldByName("Obiom"));
    EXPECT_EQ(obiom->AsInteger(), 2);
    EXPECT_EQ(note, &zapros.FieldByName("Chisl_spid"));
    EXPECT_EQ(note->DisplayTextAt(2), "4");
}

// The parameter list holds one value, the engine this run is for, so each test runs once per
// engine run.
INSTANTIATE_TEST_SUITE_P(Engine, DataSetTest, ::testing::Values(EngineUnderTest()), EngineTestName);

// ---------------------------------------------------------------------------------------------

struct RefusedCase {
    const char* name;
    std::string tab1Columns;
    std::string tab2Columns;
    const char* message;
};

// The layouts that open without complaint. A case takes one of them unchanged and spoils a single
// column in the other table, so the refusal can have just one cause.
const std::string kTab1Columns =
    "ID integer, Obiom integer, Chisl_pravda integer, Chisl_spid integer";
const std::string kTab2Columns =
    "Id integer, Gaz varchar(50), Chena_prod decimal(18,1), Chena_zak decimal(18,1), "
    "Chena_vozv decimal(18,1)";

using OpenRefusedTest = EngineCaseTest<RefusedCase>;

TEST_P(OpenRefusedTest, RefusesWithTheDataSetsMessage) {
    const auto& [engine, c] = GetParam();
    KIOSK_USE_DATABASE(engine, "create table Tab1 (" + c.tab1Columns + "); create table tab2 (" +
                                   c.tab2Columns + ");");
    Form().ADOConnection1.SetConnected(true);
    // A new case has to begin its message with "R1" when Tab1 is at fault; any other beginning
    // opens R2.
    DataSet& ds = std::string_view(c.message).substr(0, 2) == "R1" ? Form().R1 : Form().R2;
    try {
        ds.SetActive(true);
        FAIL() << "opened";
    } catch (const DataSetError& e) {
        EXPECT_STREQ(e.what(), c.message);
    }
    // A refused opening leaves the data set as if it had not been tried: closed and without a
    // current row.
    EXPECT_FALSE(ds.Active());
    EXPECT_EQ(ds.RecNo(), -1);
}

// The limit for integer fields lies between nine and ten digits. The largest nine-digit number,
// 999999999, fits a 32-bit integer, whose maximum is 2147483647, while a ten-digit one may not. So
// numeric(10,0) is refused here, and numeric(9,0) opens in the integer cases further down.
// decimal(9,2) is short enough but has places after the point.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenRefusedTest,
    ::testing::Combine(
        ::testing::Values(EngineUnderTest()),
        ::testing::Values(
            RefusedCase{"MissingColumn", "ID integer, Obiom integer, Chisl_pravda integer",
                        kTab2Columns, "R1: Field 'Chisl_spid' not found"},
            RefusedCase{"IntegerPrice", kTab1Columns,
                        "Id integer, Gaz varchar(50), Chena_prod integer, Chena_zak "
                        "decimal(18,1), Chena_vozv decimal(18,1)",
                        "R2: Type mismatch for field 'Chena_prod', expecting: BCD actual: Integer"},
            RefusedCase{
                "FixedCharName", kTab1Columns,
                "Id integer, Gaz char(50), Chena_prod decimal(18,1), Chena_zak "
                "decimal(18,1), Chena_vozv decimal(18,1)",
                "R2: Type mismatch for field 'Gaz', expecting: WideString actual: FixedChar"},
            RefusedCase{"MemoName", kTab1Columns,
                        "Id integer, Gaz text, Chena_prod decimal(18,1), Chena_zak decimal(18,1), "
                        "Chena_vozv decimal(18,1)",
                        "R2: Type mismatch for field 'Gaz', expecting: WideString actual: Memo"},
            RefusedCase{"BigintVolume",
                        "ID integer, Obiom bigint, Chisl_pravda integer, Chisl_spid integer",
                        kTab2Columns,
                        "R1: Type mismatch for field 'Obiom', expecting: Integer actual: LargeInt"},
            RefusedCase{"DecimalId", kTab1Columns,
                        "Id decimal(18,2), Gaz varchar(50), Chena_prod decimal(18,1), Chena_zak "
                        "decimal(18,1), Chena_vozv decimal(18,1)",
                        "R2: Type mismatch for field 'Id', expecting: Integer actual: BCD"},
            RefusedCase{"Numeric10Volume",
                        "ID integer, Obiom numeric(10,0), Chisl_pravda integer, Chisl_spid "
                        "integer",
                        kTab2Columns,
                        "R1: Type mismatch for field 'Obiom', expecting: Integer actual: BCD"},
            RefusedCase{"Decimal9_2Volume",
                        "ID integer, Obiom decimal(9,2), Chisl_pravda integer, Chisl_spid "
                        "integer",
                        kTab2Columns,
                        "R1: Type mismatch for field 'Obiom', expecting: Integer actual: BCD"},
            RefusedCase{"FloatDays",
                        "ID integer, Obiom integer, Chisl_pravda double precision, Chisl_spid "
                        "integer",
                        kTab2Columns,
                        "R1: Type mismatch for field 'Chisl_pravda', expecting: Integer actual: "
                        "Float"})),
    [](const auto& info) {
        return testing::EngineName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
    });

// ---------------------------------------------------------------------------------------------

// Column types of the integer family, declared as each engine takes them.
struct IntegerCase {
    const char* name;
    const char* columnType;
    const char* madeType;  // of the field Zapros makes
};

using IntegerColumnTest = EngineCaseTest<IntegerCase>;

TEST_P(IntegerColumnTest, OpensAsAnIntegerField) {
    const auto& [engine, c] = GetParam();
    // The value 12345 is chosen to fit the narrowest columns listed: it is below the smallint
    // limit of 32767 and has exactly the five digits of decimal(5).
    KIOSK_USE_DATABASE(engine, "create table Tab1 (ID integer, Obiom " + std::string(c.columnType) +
                                   ", Chisl_pravda smallint, Chisl_spid integer);"
                                   "insert into Tab1 values (1, 12345, 2, 3);" +
                                   std::string(kWorkedTab2));
    OpenAll();
    EXPECT_EQ(Form().R1Obiom.AsInteger(), 12345);
    EXPECT_EQ(Form().R1Obiom.DisplayText(), "12345");
    EXPECT_EQ(Form().R1Chisl_pravda.AsInteger(), 2);
    EXPECT_EQ(FieldTypeName(Form().Zapros.FieldByName("Obiom").DataType()), c.madeType);
}

// A decimal without a scale has scale 0, so decimal(5) counts as a whole number just like
// decimal(9,0).
INSTANTIATE_TEST_SUITE_P(
    Cases, IntegerColumnTest,
    ::testing::Combine(::testing::Values(EngineUnderTest()),
                       ::testing::Values(IntegerCase{"Integer", "integer", "Integer"},
                                         IntegerCase{"SmallInt", "smallint", "SmallInt"},
                                         IntegerCase{"Numeric9_0", "numeric(9,0)", "Integer"},
                                         IntegerCase{"Decimal9_0", "decimal(9,0)", "Integer"},
                                         IntegerCase{"Decimal5", "decimal(5)", "Integer"})),
    [](const auto& info) {
        return testing::EngineName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
    });

// ---------------------------------------------------------------------------------------------

struct PriceCase {
    const char* name;
    const char* columnType;
    const char* literal;
    double value;
    const char* display;
    bool onMariaDb = true;  // MariaDB has no money type
};

// Drops the cases this engine cannot create. It works on its own copy of the list, before the
// tests are made from it, so a dropped case does not appear at all, not even as skipped.
std::vector<PriceCase> ForThisEngine(std::vector<PriceCase> cases) {
    std::erase_if(cases, [](const PriceCase& c) {
        return EngineUnderTest() == Engine::MariaDB && !c.onMariaDb;
    });
    return cases;
}

using PriceColumnTest = EngineCaseTest<PriceCase>;

TEST_P(PriceColumnTest, OpensAndReadsExactly) {
    const auto& [engine, c] = GetParam();
    KIOSK_USE_DATABASE(engine, std::string(kWorkedTab1) +
                                   "create table tab2 (Id integer, Gaz varchar(50), Chena_prod " +
                                   c.columnType +
                                   ", Chena_zak decimal(18,1), Chena_vozv decimal(18,1));"
                                   "insert into tab2 values (1, 'a', " +
                                   c.literal + ", 1, 1);");
    // R2 alone is opened, and it brings up the connection by itself.
    Form().R2.SetActive(true);
    // Compared without a tolerance: the result has to be the very double that the literal in the
    // case stands for.
    EXPECT_EQ(Form().R2Chena_prod.AsFloat(), c.value);
    EXPECT_EQ(Form().R2Chena_prod.DisplayText(), c.display);
}

// Prices keep at most four places: 1.23456 becomes 1.2346, as the fifth digit is 6. The real
// column holds 2.75 because binary fractions store it exactly; 0.1 in single precision would not
// come back as the double 0.1. The large value has 15 significant digits, which a double can still
// hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, PriceColumnTest,
    ::testing::Combine(
        ::testing::Values(EngineUnderTest()),
        ::testing::ValuesIn(ForThisEngine(
            {PriceCase{"Decimal18_1", "decimal(18,1)", "12.5", 12.5, "12.5"},
             PriceCase{"TwoPlacesNotRoundedToOne", "decimal(18,2)", "12.35", 12.35, "12.35"},
             PriceCase{"Numeric", "numeric(18,1)", "4", 4.0, "4"},
             PriceCase{"Negative", "decimal(18,1)", "-0.5", -0.5, "-0.5"},
             PriceCase{"FivePlacesRoundedToFour", "decimal(18,5)", "1.23456", 1.2346, "1.2346"},
             PriceCase{"DoublePrecision", "double precision", "0.1", 0.1, "0.1"},
             PriceCase{"Real", "real", "2.75", 2.75, "2.75"},
             PriceCase{"Money", "money", "12.5", 12.5, "12.5", false},
             PriceCase{"Large", "decimal(18,1)", "12345678901234.5", 12345678901234.5,
                       "12345678901234.5"}}))),
    [](const auto& info) {
        return testing::EngineName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
    });

// ---------------------------------------------------------------------------------------------

using ConnectionTest = EngineTest;

// What each engine's driver says when a login fails.
std::string ExpectedLoginError(Engine engine, const std::string& connectionString) {
    // Points just past "Port=". A string without a port makes the sum wrap round to a small
    // number, which does no harm, because PostgreSQL's branch alone uses it.
    const std::size_t port = connectionString.find("Port=") + 5;
    switch (engine) {
        case Engine::SQLite:
            return "[unixODBC][Driver Manager]Can't open lib 'No Such Driver' : file not found";
        case Engine::PostgreSQL:
            // The port is cut out of the connection string, up to the next semicolon, because the
            // server's message repeats it. The newline at the end belongs to the message.
            return "connection to server at \"127.0.0.1\", port " +
                   connectionString.substr(port, connectionString.find(';', port) - port) +
                   " failed: FATAL:  password authentication failed for user \"kiosk\"\n";
        case Engine::MariaDB:
            // The text includes the driver's own version tag, so a different driver version needs
            // a different string here.
            return "[ma-3.1.15]Access denied for user 'kiosk'@'127.0.0.1' (using password: YES)";
    }
    return {};
}

TEST_P(ConnectionTest, FailureDoesNotRevealThePassword) {
    KIOSK_USE_DATABASE(GetParam(), kWorkedTab1);
    // A connection of its own, so the failed login leaves the form's one out of it.
    Connection connection("ADOConnection1");
    std::string cs = Db().ConnectionString();
    // SQLite has no login to fail, so a driver name that does not exist forces the error, with a
    // password in the string all the same. For the other engines the string is cut at ";Pwd=" and
    // a wrong password put in; whatever followed the old password is dropped with it.
    if (GetParam() == Engine::SQLite) {
        cs = "Driver=No Such Driver;PWD=Wr0ngSecret";
    } else {
        cs = cs.substr(0, cs.find(";Pwd=")) + ";Pwd=Wr0ngSecret;";
    }
    connection.SetConnectionString(cs);
    try {
        connection.SetConnected(true);
        FAIL() << "connected";
    } catch (const DatabaseError& e) {
        // The full comparison below would catch the password too, but this check names the actual
        // rule and still holds if the expected texts are changed.
        EXPECT_EQ(std::string(e.what()).find("Wr0ngSecret"), std::string::npos);
        EXPECT_EQ(std::string(e.what()), ExpectedLoginError(GetParam(), cs));
    }
    EXPECT_FALSE(connection.Connected());
}

TEST_P(ConnectionTest, ConnectsAndDisconnects) {
    KIOSK_USE_DATABASE(GetParam(), kWorkedTab1);
    Connection& c = Form().ADOConnection1;
    c.SetConnected(true);
    EXPECT_TRUE(c.Connected());
    c.SetConnectionString(Db().ConnectionString());  // the same value: nothing happens
    // The string is fixed while connected: a different one is refused with an exception, and the
    // connection stays up.
    EXPECT_THROW(c.SetConnectionString("DSN=other"), DataSetError);
    c.SetConnected(false);
    EXPECT_FALSE(c.Connected());
    // The refused string was not kept, so the connection opens again with the original one.
    c.SetConnected(true);
    EXPECT_TRUE(c.Connected());
}

INSTANTIATE_TEST_SUITE_P(Engine, ConnectionTest, ::testing::Values(EngineUnderTest()),
                         EngineTestName);

}  // namespace
}  // namespace kiosk
