/*
 * Keeps the whole command-line help as one translatable text, so a translation replaces it in one
 * piece and can break and align its lines as its own language needs. It is looked up anew on each
 * call and has no markers to fill in.
 */
#include "journal/program.h"
#include "journal/translate.h"

namespace kiosk::journal {

// Gives the Russian text itself when no translation is found. The exit codes at its end are typed
// as digits, not taken from the constants the Run functions return, so a change to those has to be
// repeated here by hand.
QString UsageText() {
    // The compiler joins the literals into one string, and that exact string is the key its
    // translation is found by: changing even a space here loses the translation until its entry is
    // updated. Line breaks come only from the \n in each piece. Descriptions are aligned with
    // spaces, their continuation lines indented by 16.
    return Tr(
        "Command",
        "Использование:\n"
        "  kiosk-journal [--put ФАЙЛ]\n"
        "  kiosk-journal [--put ФАЙЛ] --new-database ФАЙЛ.db\n"
        "  kiosk-journal [--put ФАЙЛ] --newspapers ФАЙЛ.csv [--replace]\n"
        "  kiosk-journal [--put ФАЙЛ] --import ФАЙЛ.csv [--replace] [--columns СТОЛБЦЫ]\n"
        "  kiosk-journal [--put ФАЙЛ] --order-sheet ФАЙЛ.pdf [--date ГГГГ-ММ-ДД]\n"
        "                [--kiosk-name НАЗВАНИЕ] [--owner-copy]\n"
        "  kiosk-journal --order-sheet ФАЙЛ.pdf --kiosks СПИСОК [--date ГГГГ-ММ-ДД]\n"
        "                [--owner-copy]\n"
        "  kiosk-journal [--put ФАЙЛ] --backup ФАЙЛ.db\n"
        "  kiosk-journal [--put ФАЙЛ] --export ФАЙЛ.csv [--from ДЕНЬ] [--to ДЕНЬ]\n"
        "\n"
        "Без ключей открывает окно журнала продаж. База указана первой строкой Put.txt\n"
        "в текущей папке или файла --put.\n"
        "  --new-database создать базу SQLite со всеми таблицами и записать Put.txt\n"
        "                (если Put.txt уже есть, он не меняется: печатается строка для него)\n"
        "  --newspapers  добавить газеты из CSV: Газета (Издание, Название), Цена продажи,\n"
        "                Цена закупки, Цена возврата и, по желанию, Дни выхода\n"
        "                (ежедневно, пн-сб, чт, пн,ср,пт)\n"
        "  --import      записать продажи из CSV одной транзакцией; при ошибках в файле\n"
        "                не записывается ничего\n"
        "  --columns     какой столбец файла что содержит, с 1:\n"
        "                date=N,newspaper=N,delivered=N,sold=N[,returned=N]\n"
        "  --replace     заменить дни, которые уже есть в журнале, или газеты, которые\n"
        "                уже есть в базе\n"
        "  --order-sheet сохранить заказ на дату (по умолчанию завтра) в PDF:\n"
        "                для поставщика — №, газета и заказ; газет, которые в этот\n"
        "                день не выходят, в нём нет\n"
        "  --kiosk-name  название киоска в заголовке (иначе — записанное в базе)\n"
        "  --owner-copy  копия владельца: с прибылью в день и примечаниями\n"
        "  --kiosks      один PDF для нескольких киосков: строки «метка<TAB>Put-файл»,\n"
        "                каждый киоск на своей странице; код выхода — худший из киосков\n"
        "  --backup      целая копия базы SQLite, снятая на ходу; базу сервера копирует\n"
        "                его средство выгрузки\n"
        "  --export      журнал в CSV, строка на день и газету, с заголовком; --from и\n"
        "                --to (ДД.ММ.ГГГГ или ГГГГ-ММ-ДД) ограничивают дни\n"
        "Коды выхода: 0 готово, 1 ошибки в файле или в базе, 2 неверные ключи,\n"
        "3 база не найдена.\n");
}

}  // namespace kiosk::journal
