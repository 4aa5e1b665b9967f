#pragma once

// The order sheet as a printable document: the same text on paper, in a PDF and in the
// window's preview.

#include <QString>

#include "journal/order_sheet.h"

class QPagedPaintDevice;

namespace kiosk::journal {

// The weekday's name in the interface's language, 1 = Monday.
QString WeekdayName(int weekday);

// The note of one line: "cannot tell, try N", no days in the log, or nothing.
QString OrderNote(const SheetLine& line);

// The sheet as HTML: a heading with the date and weekday, one row per newspaper (Id, name,
// order, expected profit per day, note) and the totals.
QString OrderSheetHtml(const OrderSheet& sheet);

// Lays the sheet out on the device's pages (a QPrinter or a QPdfWriter).
void PrintOrderSheet(const OrderSheet& sheet, QPagedPaintDevice& device);

// Writes the sheet as a PDF file; throws std::runtime_error when the file cannot be written.
void SaveOrderSheetPdf(const OrderSheet& sheet, const QString& path);

}  // namespace kiosk::journal
