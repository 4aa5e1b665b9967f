#include "journal/program.h"
#include "journal/translate.h"

#include <QApplication>
#include <QDate>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>

#include "data/kiosk_list.h"
#include "data/main_window_data.h"
#include "data/sales_journal.h"
#include "journal/connect.h"
#include "journal/import_dialog.h"
#include "journal/journal_window.h"
#include "journal/order_sheet.h"
#include "journal/order_sheet_document.h"
#include "journal/prompts.h"

namespace kiosk::journal {

namespace {

void PrintError(const QString& text) {
    std::cerr << "kiosk-journal: " << text.toStdString() << '\n';
}

// Connects for a headless command: the message and its cause go to standard error.
bool ConnectHeadless(MainWindowData& data, const CommandLine& line) {
    return ConnectJournal(
        data, line.put, [](const std::string& text) { PrintError(QString::fromStdString(text)); },
        [](const std::string& cause) { PrintError(QString::fromStdString(cause)); });
}

}  // namespace

void LoadTranslations() {
    const QLocale locale;
    if (locale.language() == QLocale::Russian || locale.language() == QLocale::C) {
        // Qt's own buttons and dialogs in Russian too, when the system has them.
        static QTranslator qt;
        if (qt.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&qt);
        return;
    }
    static QTranslator english;
    if (english.load(QStringLiteral(":/i18n/kiosk-journal_en.qm")))
        QCoreApplication::installTranslator(&english);
}

QString UsageText() {
    return Tr("Command",
              "Использование:\n"
              "  kiosk-journal [--put ФАЙЛ]\n"
              "  kiosk-journal [--put ФАЙЛ] --import ФАЙЛ.csv [--replace]\n"
              "  kiosk-journal [--put ФАЙЛ] --order-sheet ФАЙЛ.pdf [--date ГГГГ-ММ-ДД]\n"
              "                [--kiosk-name НАЗВАНИЕ] [--owner-copy]\n"
              "  kiosk-journal --order-sheet ФАЙЛ.pdf --kiosks СПИСОК [--date ГГГГ-ММ-ДД]\n"
              "                [--owner-copy]\n"
              "\n"
              "Без ключей открывает окно журнала продаж. База указана первой строкой Put.txt\n"
              "в текущей папке или файла --put.\n"
              "  --import      записать продажи из CSV одной транзакцией; при ошибках в файле\n"
              "                не записывается ничего\n"
              "  --replace     заменить дни, которые уже есть в журнале\n"
              "  --order-sheet сохранить заказ на дату (по умолчанию завтра) в PDF:\n"
              "                для поставщика — №, газета и заказ; газет, которые в этот\n"
              "                день не выходят, в нём нет\n"
              "  --kiosk-name  название киоска в заголовке (иначе — записанное в базе)\n"
              "  --owner-copy  копия владельца: с прибылью в день и примечаниями\n"
              "  --kiosks      один PDF для нескольких киосков: строки «метка<TAB>Put-файл»,\n"
              "                каждый киоск на своей странице; код выхода — худший из киосков\n"
              "Коды выхода: 0 готово, 1 ошибки в файле или в базе, 2 неверные ключи,\n"
              "3 база не найдена.\n");
}

int RunImport(const CommandLine& line) {
    std::ifstream file(*line.importFile, std::ios::binary);
    if (!file) {
        PrintError(
            Tr("Command", "не удалось прочесть %1").arg(QString::fromStdString(*line.importFile)));
        return kUsage;
    }
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    const auto data = std::make_unique<MainWindowData>();
    if (!ConnectHeadless(*data, line))
        return kNoDatabase;
    try {
        SalesJournal journal(data->ADOConnection1);
        if (!journal.LogExists()) {
            PrintError(Tr("Command",
                          "в базе нет журнала продаж (таблицы %1); откройте kiosk-journal, "
                          "чтобы создать его")
                           .arg(QString::fromUtf8(kSalesLogTable.data(),
                                                  static_cast<qsizetype>(kSalesLogTable.size()))));
            return kProblems;
        }
        const ParsedImport parsed = ParseSalesCsv(bytes, journal.Papers());
        std::vector<ImportProblem> problems = parsed.problems;
        if (problems.empty())
            problems = journal.CheckExisting(parsed, line.replace);
        if (!problems.empty()) {
            for (const ImportProblem& problem : problems)
                std::cerr << *line.importFile << ": " << ProblemText(problem).toStdString() << '\n';
            std::cerr << Tr("Command", "ничего не записано").toStdString() << '\n';
            return kProblems;
        }
        const std::size_t written = journal.Import(parsed, line.replace);
        std::cout << Tr("Command", "Записано строк: %1")
                         .arg(static_cast<qulonglong>(written))
                         .toStdString()
                  << '\n';
        return kDone;
    } catch (const std::exception& error) {
        PrintError(QString::fromUtf8(error.what()));
        return kProblems;
    }
}

namespace {

std::string SheetDate(const CommandLine& line) {
    return line.date ? *line.date
                     : QDate::currentDate().addDays(1).toString(Qt::ISODate).toStdString();
}

SheetCopy CopyOf(const CommandLine& line) {
    return line.ownerCopy ? SheetCopy::Owner : SheetCopy::Distributor;
}

// One kiosk of a sheet for several: its sheet, or the reason on its page and the exit code.
int ComputeKioskSheet(const Kiosk& kiosk, const std::string& date, KioskSheet& page) {
    page.label = kiosk.label.value_or(kiosk.value);
    const auto data = std::make_unique<MainWindowData>();
    // The cause comes before the message; on the page it reads better after it.
    QString message, cause;
    if (!ConnectJournal(
            *data, kiosk.value,
            [&](const std::string& text) { message = QString::fromStdString(text); },
            [&](const std::string& text) { cause = QString::fromStdString(text); })) {
        page.failure = cause.isEmpty() ? message : message + QStringLiteral(" ") + cause;
        return kNoDatabase;
    }
    try {
        page.sheet = ReadOrderSheet(*data, std::string(kSalesLogTable), date);
        return kDone;
    } catch (const std::exception& error) {
        page.failure = QString::fromUtf8(error.what());
        return kProblems;
    }
}

int RunKioskSheets(const CommandLine& line) {
    std::vector<Kiosk> kiosks;
    try {
        kiosks = ReadKioskList(*line.kiosks);
    } catch (const KioskListError& error) {
        PrintError(QString::fromUtf8(error.what()));
        return kUsage;
    }
    if (kiosks.empty()) {
        PrintError(Tr("Command", "в списке %1 нет ни одного киоска")
                       .arg(QString::fromStdString(*line.kiosks)));
        return kUsage;
    }
    const std::string date = SheetDate(line);
    std::vector<KioskSheet> pages(kiosks.size());
    int code = kDone;
    for (std::size_t i = 0; i < kiosks.size(); ++i) {
        code = std::max(code, ComputeKioskSheet(kiosks[i], date, pages[i]));
        if (!pages[i].sheet)
            PrintError(QString::fromStdString(pages[i].label) + QStringLiteral(": ") +
                       pages[i].failure);
    }
    try {
        SaveSheetPdf(KioskSheetsHtml(pages, CopyOf(line)), SheetTitle(date),
                     QString::fromStdString(*line.orderSheet));
    } catch (const std::exception& error) {
        PrintError(QString::fromUtf8(error.what()));
        return std::max(code, static_cast<int>(kProblems));
    }
    return code;
}

}  // namespace

int RunOrderSheet(const CommandLine& line) {
    if (line.kiosks)
        return RunKioskSheets(line);
    const auto data = std::make_unique<MainWindowData>();
    if (!ConnectHeadless(*data, line))
        return kNoDatabase;
    try {
        const std::string date = SheetDate(line);
        OrderSheet sheet = ReadOrderSheet(*data, std::string(kSalesLogTable), date);
        if (line.kioskName)
            sheet.kiosk = *line.kioskName;
        SaveSheetPdf(OrderSheetHtml(sheet, CopyOf(line)), SheetTitle(date),
                     QString::fromStdString(*line.orderSheet));
        return kDone;
    } catch (const std::exception& error) {
        PrintError(QString::fromUtf8(error.what()));
        return kProblems;
    }
}

int RunWindow(const CommandLine& line) {
    const auto data = std::make_unique<MainWindowData>();
    const bool connected = ConnectJournal(
        *data, line.put,
        [](const std::string& text) { ShowError(nullptr, QString::fromStdString(text)); },
        [](const std::string& cause) { PrintError(QString::fromStdString(cause)); });
    if (!connected)
        return kNoDatabase;
    JournalWindow window(*data);
    window.show();
    Guarded(&window, [&] { window.Start(); });
    return QApplication::exec();
}

}  // namespace kiosk::journal
