// The rules of one row of a day's entry: what is accepted, what follows from what, and the
// reason shown at the cell otherwise; the log written as CSV, read back by the import; and the
// order sheet as CSV.

#include <QByteArray>
#include <QTest>

#include "demand/log_orders.h"
#include "import/csv_import.h"
#include "journal/csv_export.h"
#include "journal/day_entry.h"

using kiosk::journal::CheckedRow;
using kiosk::journal::CheckRow;
using kiosk::journal::CsvStyle;
using kiosk::journal::LogCsv;
using kiosk::journal::OrderCsv;
using kiosk::journal::OrderSheet;
using kiosk::journal::SheetLine;
using kiosk::journal::TypedRow;
using kiosk::values::JournalPaper;

// Feeds typed cells to CheckRow and log rows and order sheets to the CSV writers, then compares
// the results with tables of expected values. A slot ending in _data fills the table that the slot
// of the same name without the suffix fetches column by column, once per row. CheckRow is a plain
// call from texts to shown texts, reasons and values. The log's CSV is passed on to the import
// parser, so writer and reader must agree, while the order sheet's CSV is compared byte for byte.
// The slots share no state and can run alone.
class TestDayEntry : public QObject {
    Q_OBJECT

  private slots:
    // The first four columns are input, the last three the expected result. Values are streamed in
    // the order of the addColumn calls and must match their types; Qt Test takes a plain string
    // literal as a QString.
    void rows_data() {
        QTest::addColumn<QString>("delivered");
        QTest::addColumn<QString>("sold");
        QTest::addColumn<QString>("returned");
        QTest::addColumn<bool>("returnedTyped");
        // What the row shows and the reason at each cell: delivered, sold, returned.
        QTest::addColumn<QString>("soldShown");
        QTest::addColumn<QString>("returnedShown");
        QTest::addColumn<QStringList>("reasons");

        // A null QString compares equal to an empty one, so this serves both as an empty cell and
        // as "no reason".
        const QString none;
        const QString whole = QStringLiteral("Нужно целое число от 0");
        // With the returned cell untyped it is computed: 10 - 7 = 3.
        QTest::newRow("returned follows") << "10"
                                          << "7" << none << false << "7"
                                          << "3" << QStringList{none, none, none};
        // A typed return wins over the sold text: 10 - 4 = 6 replaces the 7 that was there.
        QTest::newRow("sold follows the returned typed") << "10"
                                                         << "7"
                                                         << "4" << true << "6"
                                                         << "4" << QStringList{none, none, none};
        QTest::newRow("all sold") << "5"
                                  << "5" << none << false << "5"
                                  << "0" << QStringList{none, none, none};
        // Spaces are ignored in the arithmetic, 8 - 2 = 6, but the sold text is shown as typed,
        // space included.
        QTest::newRow("spaces around") << " 8 "
                                       << " 2" << none << false << " 2"
                                       << "6" << QStringList{none, none, none};
        // Three empty cells give no reason, so the row counts as valid;
        // validRowsGiveTheValuesToStore checks that it carries no values.
        QTest::newRow("an empty row stores nothing")
            << none << none << none << false << none << none << QStringList{none, none, none};
        QTest::newRow("letters") << "abc" << none << none << false << none << none
                                 << QStringList{whole, none, none};
        QTest::newRow("negative") << "-1" << none << none << false << none << none
                                  << QStringList{whole, none, none};
        // A sold text that is not a whole number leaves nothing to subtract, so the returned cell
        // stays empty and the delivery gets no reason.
        QTest::newRow("fraction") << "5"
                                  << "2.5" << none << false << "2.5" << none
                                  << QStringList{none, whole, none};
        // Digits only, but far above 2147483647, the most the 32-bit delivered value can hold; it
        // gets a reason of its own, not the one for text that is no number.
        QTest::newRow("too large") << "99999999999" << none << none << false << none << none
                                   << QStringList{"Слишком большое число", none, none};
        // 5 - 6 would be -1, so nothing is shown as returned and the typed 6 stays for correction.
        QTest::newRow("sold above delivered")
            << "5"
            << "6" << none << false << "6" << none
            << QStringList{none, "Продано больше, чем привезли", none};
        // The return was typed, but 5 - 6 is negative, so sold keeps its 1 instead of following,
        // and the reason stands at the returned cell.
        QTest::newRow("returned above delivered")
            << "5"
            << "1"
            << "6" << true << "1"
            << "6" << QStringList{none, none, "Возврат больше, чем привезли"};
        QTest::newRow("returned not a number") << "5"
                                               << "1"
                                               << "x" << true << "1"
                                               << "x" << QStringList{none, none, whole};
        // The reason goes to the cell that was filled in, not to the empty delivery; the next row
        // does the same for a return.
        QTest::newRow("sold without delivered")
            << none << "3" << none << false << "3" << none
            << QStringList{none, "Сначала укажите, сколько привезли", none};
        QTest::newRow("returned without delivered")
            << none << none << "3" << true << none << "3"
            << QStringList{none, none, "Сначала укажите, сколько привезли"};
        // One of sold and returned is enough to work out the other. With neither, the reason
        // appears once, at the sold cell.
        QTest::newRow("delivered without sold")
            << "5" << none << none << false << none << none
            << QStringList{none, "Укажите, сколько продано или сколько вернули", none};
    }

    void rows() {
        QFETCH(QString, delivered);
        QFETCH(QString, sold);
        QFETCH(QString, returned);
        QFETCH(bool, returnedTyped);
        QFETCH(QString, soldShown);
        QFETCH(QString, returnedShown);
        QFETCH(QStringList, reasons);

        // The fields after these four keep their defaults, so no sell-out time and no issue on
        // sale play a part here.
        const CheckedRow row = CheckRow(TypedRow{delivered, sold, returned, returnedTyped});
        QCOMPARE(row.soldText, soldShown);
        QCOMPARE(row.returnedText, returnedShown);
        QCOMPARE((QStringList{row.deliveredError, row.soldError, row.returnedError}), reasons);
        // Joined without a separator, the reasons are empty exactly when each of them is, which is
        // when the row must be valid.
        QCOMPARE(row.Valid(), reasons.join(QString()).isEmpty());
    }

    // Each row starts from the 7 copies passed in by the test slot. With no new delivery, sales
    // come off those: 7 - 5 leaves 2.
    void salesFromAnIssueOnSale_data() {
        QTest::addColumn<QString>("delivered");
        QTest::addColumn<QString>("sold");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("left");  // of the issue after the day's sales; -1: none on sale
        const QString none;
        const QString noneLeft =
            QStringLiteral("Продано больше, чем осталось от выпуска в продаже");
        QTest::newRow("all that is left") << "0"
                                          << "7" << none << 0;
        QTest::newRow("some of it") << "0"
                                    << "5" << none << 2;
        // 8 is more than 7, so the sale is refused and the count stays at 7 instead of going to -1
        // or 0.
        QTest::newRow("more than is left, the limit unmoved") << "0"
                                                              << "8" << noneLeft << 7;
        QTest::newRow("nothing sold") << "0"
                                      << "0" << none << 7;
        QTest::newRow("nothing typed yet") << none << none << none << 7;
        // An empty delivery beside a sale is none, as the import reads it: no hint to fill it.
        QTest::newRow("the delivery left empty") << none << "5" << none << 2;
        // A delivery cell holding only a space counts as empty.
        QTest::newRow("the delivery left empty, more than is left") << " " << "8" << noneLeft << 7;
        // Sales are held against the 10 delivered alone. Adding the 7 old copies would give 17 and
        // let 12 through.
        QTest::newRow("a new delivery holds its own copies")
            << "10"
            << "12" << QStringLiteral("Продано больше, чем привезли") << -1;
        QTest::newRow("a new delivery ends the issue before") << "10"
                                                              << "4" << none << -1;
    }
    // With an issue on sale (7 left as the day began), a day that got nothing sells from it.
    void salesFromAnIssueOnSale() {
        QFETCH(QString, delivered);
        QFETCH(QString, sold);
        QFETCH(QString, reason);
        QFETCH(int, left);
        // The empty string before the 7 is the sell-out time. The last field, whether the issue
        // ends today, keeps its default.
        const CheckedRow row =
            CheckRow(TypedRow{delivered, sold, QString(), false, QString(), std::int64_t{7}});
        QCOMPARE(row.soldError, reason);
        // The int column can't hold an empty optional, so -1 stands for it.
        QCOMPARE(row.issueLeft, left < 0 ? std::nullopt : std::optional<std::int64_t>(left));
        // A sale beside an empty delivery is stored as a delivery of 0. This holds for the refused
        // sale of 8 too.
        if (delivered.trimmed().isEmpty() && !sold.isEmpty())
            QCOMPARE(row.delivered, std::optional<std::int32_t>(0));
        // Copies left over, such as the 2 after selling 5 of 7, are still on sale and must not
        // appear as returned.
        if (delivered.trimmed().isEmpty() || delivered == QStringLiteral("0"))
            QCOMPARE(row.returnedText, QString());  // returns belong to the issue's last day
    }

    // The ends column tells whether the issue's sale ends on this day, which decides whether a
    // return is accepted. The 7 copies left take the place of a delivery in the arithmetic.
    void returnsOnTheDayThatEndsAnIssue_data() {
        QTest::addColumn<QString>("delivered");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<QString>("sold");
        QTest::addColumn<QString>("returned");
        QTest::addColumn<bool>("returnedTyped");
        QTest::addColumn<QString>("soldShown");
        QTest::addColumn<QString>("returnedShown");
        QTest::addColumn<QString>("reason");  // at the returned cell
        const QString none;
        const QString zero = QStringLiteral("0");
        // 7 left less 5 returned gives 2 sold, though the sold cell was empty.
        QTest::newRow("sold follows the returns") << zero << true << none << "5" << true << "2"
                                                  << "5" << none;
        // The other way round: 7 left less 3 sold gives 4 returned.
        QTest::newRow("the returns follow what is sold")
            << zero << true << "3" << none << false << "3"
            << "4" << none;
        // 8 returned is more than the 7 left, so no sold figure is worked out.
        QTest::newRow("more returned than was left")
            << zero << true << none << "8" << true << none << "8"
            << QStringLiteral("Возврат больше, чем привезли");
        // 5 would fit within the 7 left; it is refused only because the issue stays on sale, and
        // sold is not derived from it.
        QTest::newRow("returns amid the issue")
            << zero << false << none << "5" << true << none << "5"
            << QStringLiteral("Возврат выпуска пишите в его последний день продажи или в день "
                              "привоза следующего");
        // An empty delivery must act like the typed 0 of the first row: again 7 - 5 = 2.
        QTest::newRow("returns with the delivery left empty")
            << none << true << none << "5" << true << "2"
            << "5" << none;
        QTest::newRow("returns amid the issue, the delivery left empty")
            << none << false << none << "5" << true << none << "5"
            << QStringLiteral("Возврат выпуска пишите в его последний день продажи или в день "
                              "привоза следующего");
    }
    // 7 copies of the issue on sale are left as its last day begins; nothing delivered, 0 or
    // the cell left empty.
    void returnsOnTheDayThatEndsAnIssue() {
        QFETCH(QString, delivered);
        QFETCH(bool, ends);
        QFETCH(QString, sold);
        QFETCH(QString, returned);
        QFETCH(bool, returnedTyped);
        QFETCH(QString, soldShown);
        QFETCH(QString, returnedShown);
        QFETCH(QString, reason);
        const CheckedRow row = CheckRow(
            TypedRow{delivered, sold, returned, returnedTyped, QString(), std::int64_t{7}, ends});
        QCOMPARE(row.soldText, soldShown);
        QCOMPARE(row.returnedText, returnedShown);
        QCOMPARE(row.returnedError, reason);
    }

    // The log's CSV reads back with the import in either style, whatever a name holds.
    void theLogsCsvReadsBack_data() {
        QTest::addColumn<bool>("russian");
        QTest::addColumn<QString>("name");
        QTest::newRow("Russian, a plain name") << true << QStringLiteral("Утро");
        // This style separates fields with a semicolon, so the name would split in two if it were
        // written unquoted.
        QTest::newRow("Russian, the separator in a name") << true << QStringLiteral("Утро; вечер");
        QTest::newRow("English, a comma and quotes") << false << QStringLiteral("Morning, \"Big\"");
    }
    void theLogsCsvReadsBack() {
        QFETCH(bool, russian);
        QFETCH(QString, name);
        // The Russian style sets another separator and decimal mark than the default one; the
        // checks also expect a byte order mark from it and none from the default.
        const CsvStyle style = russian ? CsvStyle{';', ',', true, true} : CsvStyle{};
        // The CSV identifies a paper by name and the parser finds the id in this same list, so id
        // 7 has to match the log rows below.
        const std::vector<JournalPaper> papers = {{7, name.toStdString(), "6", "3", "1"}};
        // Deliberately out of date order. From 2026-03-01 on, two rows qualify: 2026-02-28 is too
        // early and the row without a date is left out.
        const std::vector<kiosk::demand::LogRow> rows = {{"2026-03-03", 7, 10, 4},
                                                         {"2026-03-01", 7, 9, 9, 11 * 60 + 5},
                                                         {"2026-02-28", 7, 1, 1},
                                                         {std::nullopt, 7, 1, 1}};
        std::size_t written = 0;
        // The first bound is inclusive, as the row of 2026-03-01 is written; the empty second one
        // leaves the period open.
        const std::string csv =
            LogCsv(rows, papers, std::string("2026-03-01"), std::nullopt, style, &written);
        QCOMPARE(written, std::size_t{2});
        // rfind from position 0 can match only at the start, so this asks whether the text begins
        // with the UTF-8 byte order mark.
        QCOMPARE(csv.rfind("\xEF\xBB\xBF", 0) == 0, russian);
        const kiosk::import::ParsedImport parsed = kiosk::import::ParseSalesCsv(csv, papers);
        QVERIFY(parsed.problems.empty());
        QCOMPARE(parsed.rows.size(), std::size_t{2});
        QCOMPARE(parsed.rows[0].date, std::string("2026-03-01"));  // in the days' order
        QCOMPARE(parsed.rows[0].id, 7);
        // 11:05 is kept as minutes since midnight, 665, and has to survive the trip through text.
        QCOMPARE(parsed.rows[0].soldOutAt, std::optional<kiosk::demand::Clock>(11 * 60 + 5));
        QCOMPARE(parsed.rows[1].sold, 4);
        // A row logged without a sell-out time must come back with none, not with midnight.
        QCOMPARE(parsed.rows[1].soldOutAt, std::optional<kiosk::demand::Clock>());
    }

    // The sheet's CSV: a weekly's issue beside its order, and its profit per issue in a column
    // apart from the dailies' per day, never under the same heading.
    void theOrdersCsvKeepsIssuesApart_data() {
        QTest::addColumn<bool>("russian");
        QTest::addColumn<QByteArray>("expected");
        // The first column holds each line's own number, hence 1, 4, 6 and not 1, 2, 3. The daily
        // fills the per-day profit, the weekly the per-issue one, and a line without an order
        // keeps its empty cells so that the columns stay aligned.
        QTest::newRow("Russian") << true
                                 << QByteArray(
                                        "\xEF\xBB\xBF№;Газета;Выпуск;Заказ;Прибыль в день;Прибыль за выпуск\r\n"
                                        "1;Утро;;38;342,12;\r\n"
                                        "4;Неделя;№ 12;24;;400,47\r\n"
                                        "6;Дача;;;;\r\n");
        // Comma-separated with a decimal point and no byte order mark. Only the headings are
        // translated; names and issue labels stay as they are.
        QTest::newRow("English") << false
                                 << QByteArray(
                                        "No.,Newspaper,Issue,Order,Profit per day,Profit per issue\r\n"
                                        "1,Утро,,38,342.12,\r\n"
                                        "4,Неделя,№ 12,24,,400.47\r\n"
                                        "6,Дача,,,,\r\n");
    }
    void theOrdersCsvKeepsIssuesApart() {
        QFETCH(bool, russian);
        QFETCH(QByteArray, expected);
        const CsvStyle style = russian ? CsvStyle{';', ',', true, true} : CsvStyle{};
        // Sets just the volume and the profit; the rest of the order keeps its defaults.
        const auto ordered = [](std::int64_t volume, double profit) {
            kiosk::demand::WeekdayOrder order;
            order.log.order = {volume, profit};
            return order;
        };
        OrderSheet sheet;
        sheet.lines.push_back(SheetLine{1, "Утро", ordered(38, 342.12)});
        SheetLine weekly{4, "Неделя", ordered(24, 400.47)};
        // The other lines leave this at its default, and the first one's profit lands under the
        // per-day heading. Clearing it moves the profit to the per-issue column.
        weekly.daily = false;
        weekly.issue = "№ 12";
        sheet.lines.push_back(weekly);
        sheet.lines.push_back(SheetLine{6, "Дача", std::nullopt});  // no usable issue
        QCOMPARE(QByteArray::fromStdString(OrderCsv(sheet, style)), expected);
    }

    void validRowsGiveTheValuesToStore() {
        // Sold is empty but the return was typed, so the value to store is derived: 12 - 5 = 7.
        const CheckedRow typed = CheckRow({"12", "", "5", true});
        QCOMPARE(typed.delivered, std::optional<std::int32_t>(12));
        QCOMPARE(typed.sold, std::optional<std::int32_t>(7));
        // An untouched row gives empty optionals, not zeros, so it can't be taken for a day with
        // nothing delivered and nothing sold.
        const CheckedRow empty = CheckRow({});
        QVERIFY(!empty.delivered && !empty.sold);
    }

    // "Распродано в": a time of the opening hours on a day that sold out, returned typed or not.
    void sellOutTimes_data() {
        QTest::addColumn<QString>("sold");
        QTest::addColumn<QString>("returned");
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("minutes");  // -1: no time
        QTest::addColumn<QString>("reason");
        const QString none;
        QTest::newRow("sold out at eleven") << "10" << none << "11:05" << 11 * 60 + 5 << none;
        // Sold is derived as 10 - 0 = 10, which counts as sold out. The spaces around the time are
        // ignored, and 19:30 becomes 1170 minutes.
        QTest::newRow("nothing returned") << none << "0" << " 19:30 " << 19 * 60 + 30 << none;
        QTest::newRow("no time noted") << "10" << none << none << -1 << none;
        QTest::newRow("not a time") << "10" << none << "11.05" << -1
                                    << QStringLiteral("Время: ЧЧ:ММ, например 11:05");
        // One minute before the opening time used when no hours are passed to CheckRow.
        QTest::newRow("before opening")
            << "10" << none << "05:59" << -1
            << QStringLiteral("Время вне часов работы киоска, 06:00–20:00");
        // 9 of 10 sold leaves one copy, so even a well-formed time within the hours is refused.
        QTest::newRow("copies left") << "9" << none << "11:05" << -1
                                     << QStringLiteral(
                                            "Время распродажи — только для дня, когда продано всё");
    }

    void sellOutTimes() {
        QFETCH(QString, sold);
        QFETCH(QString, returned);
        QFETCH(QString, time);
        QFETCH(int, minutes);
        QFETCH(QString, reason);
        // The delivery is fixed at 10, and the returned cell counts as typed exactly when the row
        // gives it a text.
        const CheckedRow row = CheckRow(TypedRow{"10", sold, returned, !returned.isEmpty(), time});
        QCOMPARE(row.soldOutAtError, reason);
        // A refused time must not be stored: the optional is empty whenever there is a reason.
        QCOMPARE(row.soldOutAt.has_value(), minutes >= 0);
        if (row.soldOutAt)
            QCOMPARE(*row.soldOutAt, minutes);
        QCOMPARE(row.Valid(), reason.isEmpty());
    }
    // The kiosk's own hours (08:00 to 22:00) decide, and the reason names them.
    void sellOutTimesWithinTheKiosksHours_data() {
        // The times are picked around both sets of hours: 21:30 is too late for the default 20:00
        // but fits here, and 07:30 the reverse. 22:00 passes and 22:01 does not, so closing time
        // itself is included.
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("reason");
        const QString outside = QStringLiteral("Время вне часов работы киоска, 08:00–22:00");
        QTest::newRow("after the default closing") << "21:30" << QString();
        QTest::newRow("at closing") << "22:00" << QString();
        QTest::newRow("before opening, within the default") << "07:30" << outside;
        QTest::newRow("after closing") << "22:01" << outside;
    }
    void sellOutTimesWithinTheKiosksHours() {
        QFETCH(QString, time);
        QFETCH(QString, reason);
        // Opening and closing are given in minutes since midnight, 480 and 1320.
        const kiosk::demand::DayProfile hours(8 * 60, 22 * 60, kiosk::demand::DayShape::Even);
        // All 10 copies are sold, so the hours alone decide whether the time is accepted.
        const CheckedRow row = CheckRow(TypedRow{"10", "10", QString(), false, time}, hours);
        QCOMPARE(row.soldOutAtError, reason);
        QCOMPARE(row.soldOutAt.has_value(), reason.isEmpty());
    }
};

// Runs the slots without creating an application object. The moc include that follows is needed
// because the Q_OBJECT class is defined in a .cpp file; without it the meta-object code would be
// missing at link time.
QTEST_APPLESS_MAIN(TestDayEntry)
#include "tst_day_entry.moc"
