#include "journal/program.h"
#include "journal/translate.h"

#include <QApplication>
#include <QDate>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <iostream>
#include <memory>
#include <sstream>

#include "data/main_window_data.h"
#include "data/sales_journal.h"
#include "journal/connect.h"
#include "journal/import_dialog.h"
#include "journal/import_file.h"
#include "journal/journal_window.h"
#include "journal/order_sheet.h"
#include "journal/order_sheet_document.h"
#include "journal/prompts.h"
#include "text/visible_text.h"

namespace kiosk::journal {

namespace {

// Every message goes through here: a name or a path from outside may hold control bytes, which
// are shown as escapes, line by line.
void PrintError(const QString& text) {
    for (const QString& line : text.split(u'\n'))
        std::cerr << "kiosk-journal: " << text::VisibleText(line.toStdString()) << '\n';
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
              "\n"
              "Без ключей открывает окно журнала продаж. База указана первой строкой Put.txt\n"
              "в текущей папке или файла --put.\n"
              "  --import      записать продажи из CSV одной транзакцией; при ошибках в файле\n"
              "                не записывается ничего\n"
              "  --replace     заменить дни, которые уже есть в журнале\n"
              "  --order-sheet сохранить заказ на дату (по умолчанию завтра) в PDF\n"
              "Коды выхода: 0 готово, 1 ошибки в файле или в базе, 2 неверные ключи,\n"
              "3 база не найдена.\n");
}

int RunImport(const CommandLine& line) {
    std::string bytes;
    try {
        bytes = ReadImportFile(QString::fromStdString(*line.importFile));
    } catch (const ImportFileError& error) {
        PrintError(QString::fromUtf8(error.what()));
        return error.kind() == ImportFileError::Kind::NotAFile ? kUsage : kProblems;
    }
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
            const QString file = QuotedValue(*line.importFile);
            for (const ImportProblem& problem : problems)
                std::cerr << (file + QStringLiteral(": ") + ProblemText(problem)).toStdString()
                          << '\n';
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

int RunOrderSheet(const CommandLine& line) {
    const auto data = std::make_unique<MainWindowData>();
    if (!ConnectHeadless(*data, line))
        return kNoDatabase;
    try {
        const std::string date =
            line.date ? *line.date
                      : QDate::currentDate().addDays(1).toString(Qt::ISODate).toStdString();
        const OrderSheet sheet = ReadOrderSheet(*data, std::string(kSalesLogTable), date);
        SaveOrderSheetPdf(sheet, QString::fromStdString(*line.orderSheet));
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
