/*
 * Builds one PDF with a page for each kiosk taken from a list, and an exit code that tells the
 * worst result. RunKioskSheets cuts the list to a shard, settles the number of jobs and has
 * ComputeKioskPage read each kiosk on a connection of its own. A second function takes the
 * finished pages in order; it alone prints their errors, raises the exit code and adds to the PDF.
 */
#include "journal/kiosk_sheets.h"
#include "journal/translate.h"

#include <QDate>
#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "chain/in_order.h"
#include "chain/job_limits.h"
#include "chain/kiosk_status.h"
#include "chain/shard.h"
#include "data/kiosk_list.h"
#include "data/sales_journal.h"
#include "journal/command_output.h"
#include "journal/connect.h"
#include "journal/error_text.h"
#include "journal/order_sheet.h"
#include "journal/order_sheet_document.h"
#include "journal/sheets_pdf.h"
#include "odbc/connection.h"
#include "odbc/time_outs.h"
#include "text/visible_text.h"

namespace kiosk::journal {

namespace {

// One kiosk's part of the sheet, made where it was read: its page's HTML, its lines for
// standard error and its exit code.
struct KioskPage {
    std::string label;
    QString html;
    QStringList errors;
    int code = kDone;
};

// Turns a failure into a page with its cause instead of throwing, so one kiosk that cannot be read
// does not stop the rest. It prints nothing: the error lines travel with the page, so those of
// kiosks read at the same time do not mix.
KioskPage ComputeKioskPage(const Kiosk& kiosk, demand::CalendarDay date, SheetCopy copy,
                           const TimeOuts& timeOuts, std::optional<demand::Recency> recency) {
    KioskSheet page;
    page.label = kiosk.label.value_or(kiosk.value);
    int code = kDone;
    QStringList errors;
    Connection connection("ADOConnection1", "MSDASQL.1");
    connection.SetTimeOuts(timeOuts);
    connection.SetSchema(kiosk.schema);
    // The cause comes before the message; on the page it reads better after it.
    QString message, cause;
    if (!ConnectJournal(
            connection, kiosk.value,
            [&](const std::string& text) { message = QString::fromStdString(text); },
            [&](const StartUpCause& why) {
                cause = QString::fromStdString(chain::ConnectFailureCause(why.text));
            })) {
        // Found but not opened (no descriptor or memory left) is a failure, not "not found".
        const bool shortOf = chain::ConnectFailureStatus(cause.toStdString(), false) ==
                             chain::KioskStatus::Failed;
        // Message "M" and cause "C" give "M C"; with no cause "M" stays alone. A shortage shows
        // just the cause.
        page.failure = shortOf             ? cause
                       : cause.isEmpty() ? message
                                           : message + QStringLiteral(" ") + cause;
        code = shortOf ? kProblems : kNoDatabase;
    } else {
        try {
            page.sheet = ReadOrderSheet(connection, std::string(kSalesLogTable), date, recency);
            // Duplicates do not spoil the sheet: it keeps its page, while the exit code becomes
            // kProblems.
            for (const QString& line : DuplicateIdLines(*page.sheet)) {
                errors << QString::fromStdString(page.label) + QStringLiteral(": ") + line;
                code = kProblems;
            }
        } catch (const std::exception& error) {
            page.failure = ErrorText(error);
            code = kProblems;
        }
    }
    // The failure goes out twice, on the page and, with the label before it, among the lines for
    // standard error.
    if (!page.failure.isEmpty())
        errors << QString::fromStdString(page.label) + QStringLiteral(": ") + page.failure;
    return {page.label, KioskSheetHtml(page, copy), errors, code};
}

}  // namespace

QStringList DuplicateIdLines(const OrderSheet& sheet) {
    QStringList lines;
    for (const SheetLine& sheetLine : sheet.lines)
        if (sheetLine.duplicateId)
            lines << Tr("Command", "%1: Id %2 у нескольких газет в tab2, заказа нет")
                         .arg(QString::fromStdString(sheetLine.name))
                         .arg(sheetLine.id.value_or(0));
    return lines;
}

int RunKioskSheets(const CommandLine& line) {
    std::vector<Kiosk> kiosks;
    try {
        kiosks = ReadKioskList(*line.kiosks);
    } catch (const KioskListError& error) {
        PrintError(QString::fromUtf8(error.what()));
        return kUsage;
    }
    // An empty list skips the sharding, so it is reported below as an empty list and not as an
    // empty shard.
    if (line.shard && !kiosks.empty()) {
        kiosks = chain::TakeShard(std::move(kiosks), *line.shard);
        if (kiosks.empty()) {
            PrintError(Tr("Command", "в доле %1/%2 списка %3 нет ни одного киоска")
                           .arg(line.shard->index)
                           .arg(line.shard->count)
                           .arg(QString::fromStdString(*line.kiosks)));
            return kUsage;
        }
    }
    if (kiosks.empty()) {
        PrintError(Tr("Command", "в списке %1 нет ни одного киоска")
                       .arg(QString::fromStdString(*line.kiosks)));
        return kUsage;
    }
    // Fixed once before the jobs start, so the pages agree on the day even if midnight passes
    // meanwhile.
    const demand::CalendarDay date = SheetDate(line.date);
    const SheetCopy copy = line.ownerCopy ? SheetCopy::Owner : SheetCopy::Distributor;
    TimeOuts timeOuts;
    if (line.timeoutSeconds)
        timeOuts = {*line.timeoutSeconds, *line.timeoutSeconds};
    // Zero stands for no number given. The count of kiosks and the current headroom also go into
    // the result.
    const unsigned jobs = chain::JobsWithin(line.jobs.value_or(0), kiosks.size(),
                                            chain::CurrentHeadroom(), chain::ThreadJobCost());
    chain::BoundMallocArenas(jobs);
    int code = kDone;
    try {
        SaveSheetsPdf(SheetTitle(demand::IsoText(date)), QString::fromStdString(*line.orderSheet), [&](SheetsPdf& pdf) {
            chain::RunInOrder<KioskPage>(
                kiosks.size(), jobs,
                [&](std::size_t i) {
                    return ComputeKioskPage(kiosks[i], date, copy, timeOuts, line.recency);
                },
                [&](std::size_t, KioskPage& page) {
                    for (const QString& error : page.errors)
                        PrintError(error);
                    // The highest code wins, so a later kiosk that went well does not hide an
                    // earlier failure.
                    code = std::max(code, page.code);
                    pdf.Add(QString::fromStdString(page.label), page.html);
                },
                [](std::size_t) {});
        });
    } catch (const std::exception& error) {
        PrintError(QString::fromUtf8(error.what()));
        // At least kProblems, yet a higher code from a kiosk already taken is kept. The cast gives
        // std::max two arguments of one type.
        return std::max(code, static_cast<int>(kProblems));
    }
    return code;
}

}  // namespace kiosk::journal
