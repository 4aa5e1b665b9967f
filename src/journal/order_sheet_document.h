#pragma once

// The order sheet as a printable document: the same text on paper, in a PDF and in the
// window's preview. The distributor's copy is what to bring; the owner's adds the expected
// profit and a note on each order that needs a decision.

#include <QDate>
#include <QString>
#include <optional>
#include <string>

#include "demand/sales_day.h"
#include "journal/order_sheet.h"

class QPagedPaintDevice;

namespace kiosk::journal {

enum class SheetCopy { Distributor, Owner };

// The calendar's day of a date the widgets give.
demand::CalendarDay FromQDate(const QDate& date);

// The day an order sheet is for unless another is named: tomorrow, the next delivery's.
QDate SheetDay(const QDate& today);
// The day --date names (checked already when the command line was read), or SheetDay's.
demand::CalendarDay SheetDate(const std::optional<std::string>& date);

// The weekday's name in the interface's language, 1 = Monday.
QString WeekdayName(int weekday);

// What the owner may do about one line's order, or nothing when the order needs no thought.
QString OrderNote(const SheetLine& line);

// The sheet as HTML: a heading with the date, weekday and kiosk's name, one row per newspaper
// (number, name, order; the owner's copy adds the expected profit per day and the note) and
// the totals.
QString OrderSheetHtml(const OrderSheet& sheet, SheetCopy copy);

// One kiosk of a sheet for several: its sheet, or why there is none.
struct KioskSheet {
    std::string label;
    std::optional<OrderSheet> sheet;
    QString failure;
};

// One kiosk of a sheet for several, headed by its label: its sheet or why there is none.
QString KioskSheetHtml(const KioskSheet& kiosk, SheetCopy copy);

// Lays HTML out on the device's pages (a QPrinter or a QPdfWriter).
void PrintSheetHtml(const QString& html, QPagedPaintDevice& device);

// Writes HTML as an A4 PDF file, whole or not at all; throws std::runtime_error when the file
// cannot be written.
void SaveSheetPdf(const QString& html, const QString& title, const QString& path);

// The PDF's title for a date.
QString SheetTitle(const std::string& date);

}  // namespace kiosk::journal
