<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ru_RU">
<context>
    <name>CalendarTab</name>
    <message>
        <source>&amp;Выходные дни киоска: в них ежедневные газеты не выходят, если график не говорит иного.</source>
        <translation>The kiosk&apos;s &amp;days off: dailies do not come out on them unless the calendar says otherwise.</translation>
    </message>
    <message>
        <source>Выходные дни</source>
        <translation>Days off</translation>
    </message>
    <message>
        <source>Состояние календаря</source>
        <translation>Calendar status</translation>
    </message>
    <message>
        <source>dd.MM.yyyy</source>
        <translation>yyyy-MM-dd</translation>
    </message>
    <message>
        <source>Новый выходной</source>
        <translation>New day off</translation>
    </message>
    <message>
        <source>Добавить в&amp;ыходной</source>
        <translation>Add day &amp;off</translation>
    </message>
    <message>
        <source>У&amp;брать выходной</source>
        <translation>Re&amp;move day off</translation>
    </message>
    <message>
        <source>Предложить праздн&amp;ики…</source>
        <translation>Offer &amp;holidays…</translation>
    </message>
    <message>
        <source>Государственные праздники года с постоянными датами: добавляются только отмеченные</source>
        <translation>The year&apos;s public holidays with fixed dates: only those ticked are added</translation>
    </message>
    <message>
        <source>Даты выпусков</source>
        <translation>Issue dates</translation>
    </message>
    <message>
        <source>Даты выпусков от распространителя, с номерами, если известны: от первой даты до последней выпуски выходят только в эти дни.</source>
        <translation>Issue dates from the distributor, with their numbers where known: from the first date to the last, issues come out on these days only.</translation>
    </message>
    <message>
        <source>Изда&amp;ние:</source>
        <translation>Tit&amp;le:</translation>
    </message>
    <message>
        <source>Издание</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Даты выпусков издания</source>
        <translation>The title&apos;s issue dates</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Номер</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Дата выпуска</source>
        <translation>Issue date</translation>
    </message>
    <message>
        <source>номер, если есть</source>
        <translation>number, if any</translation>
    </message>
    <message>
        <source>Номер выпуска</source>
        <translation>Issue number</translation>
    </message>
    <message>
        <source>Добавить вып&amp;уск</source>
        <translation>Add iss&amp;ue</translation>
    </message>
    <message>
        <source>Убрать выпу&amp;ск</source>
        <translation>Remo&amp;ve issue</translation>
    </message>
    <message>
        <source>Импорт да&amp;т выпусков…</source>
        <translation>Impor&amp;t issue dates…</translation>
    </message>
    <message>
        <source>Файл CSV распространителя: Дата;Издание;Номер</source>
        <translation>The distributor&apos;s CSV file: Дата;Издание;Номер (date, title, number)</translation>
    </message>
</context>
<context>
    <name>Cause</name>
    <message>
        <source>подключение по первой строке %1 не удалось: %2</source>
        <translation>connecting with the first line of %1 failed: %2</translation>
    </message>
    <message>
        <source>подключение не удалось: %1</source>
        <translation>connecting failed: %1</translation>
    </message>
    <message>
        <source>%1: первая строка пуста</source>
        <translation>%1: the first line is empty</translation>
    </message>
    <message>
        <source>%1: первая строка начинается с метки порядка байтов, которую драйвер не читает; сохраните файл без неё (%2)</source>
        <translation>%1: the first line starts with a byte-order mark, which the driver cannot read; save the file without one (%2)</translation>
    </message>
    <message>
        <source>%1: такого файла нет</source>
        <translation>%1: no such file</translation>
    </message>
    <message>
        <source>%1: нет прав на чтение</source>
        <translation>%1: no permission to read it</translation>
    </message>
    <message>
        <source>%1: это папка, а не файл</source>
        <translation>%1: not a regular file but a directory</translation>
    </message>
    <message>
        <source>%1: это не обычный файл</source>
        <translation>%1: not a regular file</translation>
    </message>
    <message>
        <source>%1: не читается: %2</source>
        <translation>%1: cannot read it: %2</translation>
    </message>
    <message>
        <source>%1: не читается</source>
        <translation>%1: cannot read it</translation>
    </message>
</context>
<context>
    <name>ChartTab</name>
    <message>
        <source>Г&amp;азета:</source>
        <translation>Ne&amp;wspaper:</translation>
    </message>
    <message>
        <source>График продаж газеты</source>
        <translation>The newspaper&apos;s sales chart</translation>
    </message>
</context>
<context>
    <name>Command</name>
    <message>
        <source>в доле %1/%2 списка %3 нет ни одного киоска</source>
        <translation>share %1/%2 of the list %3 names no kiosk</translation>
    </message>
    <message>
        <source>не удалось прочесть %1</source>
        <translation type="vanished">cannot read %1</translation>
    </message>
    <message>
        <source>ничего не записано</source>
        <translation>nothing was written</translation>
    </message>
    <message>
        <source>Записано строк: %1</source>
        <translation>Rows written: %1</translation>
    </message>
    <message>
        <source>столбцы файла: %1; укажите, какой из них какой, например: --columns date=1,newspaper=2,delivered=3,sold=4</source>
        <translation>the file&apos;s columns: %1; say which is which, for example: --columns date=1,newspaper=2,delivered=3,sold=4</translation>
    </message>
    <message>
        <source>в списке %1 нет ни одного киоска</source>
        <translation>the list %1 names no kiosk</translation>
    </message>
    <message>
        <source>Использование:
  kiosk-journal [--put ФАЙЛ]
  kiosk-journal [--put ФАЙЛ] --new-database ФАЙЛ.db
  kiosk-journal [--put ФАЙЛ] --newspapers ФАЙЛ.csv [--replace]
  kiosk-journal [--put ФАЙЛ] --import ФАЙЛ.csv [--replace] [--columns СТОЛБЦЫ]
  kiosk-journal [--put ФАЙЛ] --issue-dates ФАЙЛ.csv
  kiosk-journal [--put ФАЙЛ] --days-off ДАТЫ
  kiosk-journal [--put ФАЙЛ] --kiosk-code КОД
  kiosk-journal [--put ФАЙЛ] --order-sheet ФАЙЛ.pdf [--date ГГГГ-ММ-ДД]
                [--kiosk-name НАЗВАНИЕ] [--owner-copy] [--half-life НЕДЕЛИ]
  kiosk-journal --order-sheet ФАЙЛ.pdf --kiosks СПИСОК [--date ГГГГ-ММ-ДД]
                [--owner-copy] [--jobs N] [--shard K/N] [--half-life НЕДЕЛИ]
  Каждая команда принимает --timeout СЕКУНДЫ.

Без ключей открывает окно журнала продаж. База указана первой строкой Put.txt
в текущей папке или файла --put.
  --new-database создать базу SQLite со всеми таблицами и записать Put.txt
                (если Put.txt уже есть, он не меняется: печатается строка для него)
  --newspapers  добавить газеты из CSV: Газета (Издание, Название), Цена продажи,
                Цена закупки, Цена возврата и, по желанию, Дни выхода
                (%1)
  --import      записать продажи из CSV одной транзакцией; при ошибках в файле
                не записывается ничего; у еженедельных и ежемесячных поставка
                пишется в день привоза, в следующие дни — только продажи
  --issue-dates записать график выпусков поставщика из CSV: Дата, Издание
                и, по желанию, Номер; в его пределах выпуски только в эти дни
  --days-off    выходные дни киоска через запятую (дд.мм.гггг), вместо
                записанных: в эти дни ежедневных выпусков нет
  --kiosk-code  код киоска у поставщика, рядом с названием на заказах
                («-» стирает его)
  --columns     какой столбец файла что содержит, с 1:
                date=N,newspaper=N,delivered=N,sold=N[,returned=N]
  --replace     заменить дни, которые уже есть в журнале, или газеты, которые
                уже есть в базе
  --order-sheet сохранить заказ на дату (по умолчанию завтра) в PDF:
                для поставщика — №, газета, выпуск (у еженедельных и ежемесячных)
                и заказ; газет без выпуска в этот день в нём нет
  --kiosk-name  название киоска в заголовке (иначе — записанное в базе)
  --owner-copy  копия владельца: с прибылью в день и примечаниями
  --half-life   вес дня журнала 2^(-возраст / (7 x НЕДЕЛИ)); none: все дни
                равны; по умолчанию выбирается по журналу, как в kiosk-report
  --kiosks      один PDF для нескольких киосков: строки «метка&lt;TAB&gt;Put-файл»,
                каждый киоск на своей странице; код выхода — худший из киосков
  --jobs        сколько киосков читать одновременно (по умолчанию: по одному
                на процессор)
  --shard       только каждый N-й киоск списка, начиная с K-го: N запусков
                вместе дают заказы всех киосков
  --timeout     ждать подключения и каждого запроса не дольше СЕКУНД
                (по умолчанию: 15 на подключение, 30 на запрос)
Коды выхода: 0 готово, 1 ошибки в файле или в базе, 2 неверные ключи,
3 база не найдена.
</source>
        <translation type="vanished">Usage:
  kiosk-journal [--put FILE]
  kiosk-journal [--put FILE] --new-database FILE.db
  kiosk-journal [--put FILE] --newspapers FILE.csv [--replace]
  kiosk-journal [--put FILE] --import FILE.csv [--replace] [--columns COLUMNS]
  kiosk-journal [--put FILE] --issue-dates FILE.csv
  kiosk-journal [--put FILE] --days-off DATES
  kiosk-journal [--put FILE] --kiosk-code CODE
  kiosk-journal [--put FILE] --order-sheet FILE.pdf [--date YYYY-MM-DD]
                [--kiosk-name NAME] [--owner-copy] [--half-life WEEKS]
  kiosk-journal --order-sheet FILE.pdf --kiosks LIST [--date YYYY-MM-DD]
                [--owner-copy] [--jobs N] [--shard K/N] [--half-life WEEKS]
  Every command takes --timeout SECONDS.

Without options it opens the sales journal&apos;s window. The database is named by the first
line of Put.txt in the current folder or of the --put file.
  --new-database create an SQLite database with every table and write Put.txt
                (a Put.txt that exists is left as it is: the line for it is printed)
  --newspapers  add the newspapers of a CSV file: Newspaper (Title), Sale price,
                Purchase price, Return price and, optionally, Days
                (%1)
  --import      write the sales of a CSV file in one transaction; when the file has
                problems nothing is written; a weekly&apos;s or monthly&apos;s delivery
                goes on the day it arrives, the days after carry only sales
  --issue-dates write a distributor&apos;s calendar of issues from CSV: Date, Title
                and, optionally, Number; within it, issues come on those dates alone
  --days-off    the kiosk&apos;s days off, separated by commas (dd.mm.yyyy), in place
                of those kept: dailies have no issue on them
  --kiosk-code  the kiosk&apos;s code with the distributor, beside its name on the sheets
                (&quot;-&quot; clears it)
  --columns     which column of the file holds what, from 1:
                date=N,newspaper=N,delivered=N,sold=N[,returned=N]
  --replace     replace the days the journal holds already, or the newspapers the
                database holds already
  --order-sheet save the order for a date (tomorrow by default) as PDF: for the
                distributor, number, newspaper, issue (of weeklies and monthlies)
                and order; newspapers without an issue that day are not on it
  --kiosk-name  the kiosk&apos;s name in the heading (otherwise the one kept in the database)
  --owner-copy  the owner&apos;s copy: with the profit per day and notes
  --half-life   weigh a day of the log by 2^(-age / (7 x WEEKS)); none: every day
                alike; by default chosen from the log, as kiosk-report does
  --kiosks      one PDF for several kiosks: lines &quot;label&lt;TAB&gt;Put file&quot;, each kiosk
                on its own page; the exit code is the worst of the kiosks&apos;
  --jobs        how many kiosks to read at once (default: one per processor)
  --shard       only every N-th kiosk of the list, from the K-th: N runs together
                give every kiosk&apos;s order
  --timeout     wait at most SECONDS for connecting and for each query
                (default: 15 to connect, 30 per query)
Exit codes: 0 done, 1 problems in the file or the database, 2 wrong options,
3 database not found.
</translation>
    </message>
    <message>
        <source>в базе нет газет (таблицы %1): сначала загрузите их, kiosk-journal --newspapers ФАЙЛ.csv</source>
        <translation>the database has no newspapers (table %1): load them first, kiosk-journal --newspapers FILE.csv</translation>
    </message>
    <message>
        <source>Создан журнал продаж (таблица %1)</source>
        <translation>Created the sales log (table %1)</translation>
    </message>
    <message>
        <source>Созданы таблицы: %1</source>
        <translation>Created the tables: %1</translation>
    </message>
    <message>
        <source>Газет добавлено: %1, обновлено: %2</source>
        <translation>Newspapers added: %1, updated: %2</translation>
    </message>
    <message>
        <source>Записано выпусков: %1</source>
        <translation>Issues written: %1</translation>
    </message>
    <message>
        <source>Код киоска записан: %1</source>
        <translation>The kiosk&apos;s code is saved: %1</translation>
    </message>
    <message>
        <source>Код киоска стёрт</source>
        <translation>The kiosk&apos;s code is cleared</translation>
    </message>
    <message>
        <source>«%1» — не дата (дд.мм.гггг или ГГГГ-ММ-ДД): ничего не записано</source>
        <translation>&quot;%1&quot; is not a date (dd.mm.yyyy or YYYY-MM-DD): nothing written</translation>
    </message>
    <message>
        <source>Выходных дней записано: %1</source>
        <translation>Days off written: %1</translation>
    </message>
    <message>
        <source>%1 уже есть: новая база не создана, ничего не изменено</source>
        <translation>%1 exists already: no new database was made, nothing was changed</translation>
    </message>
    <message>
        <source>не удалось создать базу %1: %2</source>
        <translation>cannot create the database %1: %2</translation>
    </message>
    <message>
        <source>Создана база %1</source>
        <translation>Created the database %1</translation>
    </message>
    <message>
        <source>%1 уже есть и оставлен как был. Чтобы работать с новой базой, сделайте его первой строкой:</source>
        <translation>%1 exists and was left as it is. To work with the new database, make this its first line:</translation>
    </message>
    <message>
        <source>Записан %1: kiosk, kiosk-report и kiosk-journal, запущенные из этой папки, откроют новую базу</source>
        <translation>Wrote %1: kiosk, kiosk-report and kiosk-journal started in this folder open the new database</translation>
    </message>
    <message>
        <source>%1: Id %2 у нескольких газет в tab2, заказа нет</source>
        <translation>%1: Id %2 belongs to several newspapers in tab2, no order</translation>
    </message>
    <message>
        <source>копию базы этого сервера делает его средство выгрузки (pg_dump для PostgreSQL, mariadb-dump для MariaDB)</source>
        <translation>a server&apos;s database is copied by its own dump tool (pg_dump for PostgreSQL, mariadb-dump for MariaDB)</translation>
    </message>
    <message>
        <source>Резервная копия: %1</source>
        <translation>Backup: %1</translation>
    </message>
    <message>
        <source>Использование:
  kiosk-journal [--put ФАЙЛ]
  kiosk-journal [--put ФАЙЛ] --new-database ФАЙЛ.db
  kiosk-journal [--put ФАЙЛ] --newspapers ФАЙЛ.csv [--replace]
  kiosk-journal [--put ФАЙЛ] --import ФАЙЛ.csv [--replace] [--columns СТОЛБЦЫ]
  kiosk-journal [--put ФАЙЛ] --order-sheet ФАЙЛ.pdf [--date ГГГГ-ММ-ДД]
                [--kiosk-name НАЗВАНИЕ] [--owner-copy]
  kiosk-journal --order-sheet ФАЙЛ.pdf --kiosks СПИСОК [--date ГГГГ-ММ-ДД]
                [--owner-copy]
  kiosk-journal [--put ФАЙЛ] --backup ФАЙЛ.db
  kiosk-journal [--put ФАЙЛ] --export ФАЙЛ.csv [--from ДЕНЬ] [--to ДЕНЬ]

Без ключей открывает окно журнала продаж. База указана первой строкой Put.txt
в текущей папке или файла --put.
  --new-database создать базу SQLite со всеми таблицами и записать Put.txt
                (если Put.txt уже есть, он не меняется: печатается строка для него)
  --newspapers  добавить газеты из CSV: Газета (Издание, Название), Цена продажи,
                Цена закупки, Цена возврата и, по желанию, Дни выхода
                (ежедневно, пн-сб, чт, пн,ср,пт)
  --import      записать продажи из CSV одной транзакцией; при ошибках в файле
                не записывается ничего
  --columns     какой столбец файла что содержит, с 1:
                date=N,newspaper=N,delivered=N,sold=N[,returned=N]
  --replace     заменить дни, которые уже есть в журнале, или газеты, которые
                уже есть в базе
  --order-sheet сохранить заказ на дату (по умолчанию завтра) в PDF:
                для поставщика — №, газета и заказ; газет, которые в этот
                день не выходят, в нём нет
  --kiosk-name  название киоска в заголовке (иначе — записанное в базе)
  --owner-copy  копия владельца: с прибылью в день и примечаниями
  --kiosks      один PDF для нескольких киосков: строки «метка&lt;TAB&gt;Put-файл»,
                каждый киоск на своей странице; код выхода — худший из киосков
  --backup      целая копия базы SQLite, снятая на ходу; базу сервера копирует
                его средство выгрузки
  --export      журнал в CSV, строка на день и газету, с заголовком; --from и
                --to (ДД.ММ.ГГГГ или ГГГГ-ММ-ДД) ограничивают дни
Коды выхода: 0 готово, 1 ошибки в файле или в базе, 2 неверные ключи,
3 база не найдена.
</source>
        <translation type="vanished">%1: Id %2 is on several newspapers in tab2, no order</translation>
    </message>
    <message>
        <source>Использование:
  kiosk-journal [--put ФАЙЛ]
  kiosk-journal [--put ФАЙЛ] --new-database ФАЙЛ.db
  kiosk-journal [--put ФАЙЛ] --newspapers ФАЙЛ.csv [--replace]
  kiosk-journal [--put ФАЙЛ] --import ФАЙЛ.csv [--replace] [--columns СТОЛБЦЫ]
  kiosk-journal [--put ФАЙЛ] --order-sheet ФАЙЛ.pdf [--date ГГГГ-ММ-ДД]
                [--kiosk-name НАЗВАНИЕ] [--owner-copy]
  kiosk-journal --order-sheet ФАЙЛ.pdf --kiosks СПИСОК [--date ГГГГ-ММ-ДД]
                [--owner-copy] [--jobs N]
  kiosk-journal [--put ФАЙЛ] --backup ФАЙЛ.db
  kiosk-journal [--put ФАЙЛ] --export ФАЙЛ.csv [--from ДЕНЬ] [--to ДЕНЬ]
  Каждая команда принимает --timeout СЕКУНДЫ.

Без ключей открывает окно журнала продаж. База указана первой строкой Put.txt
в текущей папке или файла --put.
  --new-database создать базу SQLite со всеми таблицами и записать Put.txt
                (если Put.txt уже есть, он не меняется: печатается строка для него)
  --newspapers  добавить газеты из CSV: Газета (Издание, Название), Цена продажи,
                Цена закупки, Цена возврата и, по желанию, Дни выхода
                (ежедневно, пн-сб, чт, пн,ср,пт)
  --import      записать продажи из CSV одной транзакцией; при ошибках в файле
                не записывается ничего
  --columns     какой столбец файла что содержит, с 1:
                date=N,newspaper=N,delivered=N,sold=N[,returned=N]
  --replace     заменить дни, которые уже есть в журнале, или газеты, которые
                уже есть в базе
  --order-sheet сохранить заказ на дату (по умолчанию завтра) в PDF:
                для поставщика — №, газета и заказ; газет, которые в этот
                день не выходят, в нём нет
  --kiosk-name  название киоска в заголовке (иначе — записанное в базе)
  --owner-copy  копия владельца: с прибылью в день и примечаниями
  --kiosks      один PDF для нескольких киосков: строки «метка&lt;TAB&gt;Put-файл»,
                каждый киоск на своей странице; код выхода — худший из киосков
  --jobs        сколько киосков читать одновременно (по умолчанию: по одному
                на процессор)
  --timeout     ждать подключения и каждого запроса не дольше СЕКУНД
                (по умолчанию: 15 на подключение, 30 на запрос)
  --backup      целая копия базы SQLite, снятая на ходу; базу сервера копирует
                его средство выгрузки
  --export      журнал в CSV, строка на день и газету, с заголовком; --from и
                --to (ДД.ММ.ГГГГ или ГГГГ-ММ-ДД) ограничивают дни
Коды выхода: 0 готово, 1 ошибки в файле или в базе, 2 неверные ключи,
3 база не найдена.
</source>
        <translation type="vanished">Usage:
  kiosk-journal [--put FILE]
  kiosk-journal [--put FILE] --new-database FILE.db
  kiosk-journal [--put FILE] --newspapers FILE.csv [--replace]
  kiosk-journal [--put FILE] --import FILE.csv [--replace] [--columns COLUMNS]
  kiosk-journal [--put FILE] --order-sheet FILE.pdf [--date YYYY-MM-DD]
                [--kiosk-name NAME] [--owner-copy]
  kiosk-journal --order-sheet FILE.pdf --kiosks LIST [--date YYYY-MM-DD]
                [--owner-copy] [--jobs N]
  kiosk-journal [--put FILE] --backup FILE.db
  kiosk-journal [--put FILE] --export FILE.csv [--from DAY] [--to DAY]
  Every command takes --timeout SECONDS.

Without options it opens the sales journal&apos;s window. The database is named by the first
line of Put.txt in the current folder or of the --put file.
  --new-database create an SQLite database with every table and write Put.txt
                (a Put.txt that exists is left as it is: the line for it is printed)
  --newspapers  add the newspapers of a CSV file: Newspaper (Title), Sale price,
                Purchase price, Return price and, optionally, Days
                (daily, mon-sat, thu, mon,wed,fri)
  --import      write the sales of a CSV file in one transaction; when the file has
                problems nothing is written
  --columns     which column of the file holds what, from 1:
                date=N,newspaper=N,delivered=N,sold=N[,returned=N]
  --replace     replace the days the journal holds already, or the newspapers the
                database holds already
  --order-sheet save the order for a date (tomorrow by default) as PDF: for the
                distributor, number, newspaper and order; newspapers that do not
                come out that day are not on it
  --kiosk-name  the kiosk&apos;s name in the heading (otherwise the one kept in the database)
  --owner-copy  the owner&apos;s copy: with the profit per day and notes
  --kiosks      one PDF for several kiosks: lines &quot;label&lt;TAB&gt;Put file&quot;, each kiosk
                on its own page; the exit code is the worst of the kiosks&apos;
  --jobs        how many kiosks to read at once (default: one per processor)
  --timeout     wait at most SECONDS for connecting and for each query
                (default: 15 to connect, 30 per query)
  --backup      a whole copy of an SQLite database, taken while it is in use; a
                server&apos;s database is copied by the server&apos;s own dump tool
  --export      the log as CSV, a row per day and newspaper, with a header; --from
                and --to (DD.MM.YYYY or YYYY-MM-DD) limit the days
Exit codes: 0 done, 1 problems in the file or the database, 2 wrong options,
3 database not found.
</translation>
    </message>
    <message>
        <source>Использование:
  kiosk-journal [--put ФАЙЛ]
  kiosk-journal [--put ФАЙЛ] --new-database ФАЙЛ.db
  kiosk-journal [--put ФАЙЛ] --newspapers ФАЙЛ.csv [--replace]
  kiosk-journal [--put ФАЙЛ] --import ФАЙЛ.csv [--replace] [--columns СТОЛБЦЫ]
  kiosk-journal [--put ФАЙЛ] --order-sheet ФАЙЛ.pdf [--date ГГГГ-ММ-ДД]
                [--kiosk-name НАЗВАНИЕ] [--owner-copy] [--half-life НЕДЕЛИ]
  kiosk-journal --order-sheet ФАЙЛ.pdf --kiosks СПИСОК [--date ГГГГ-ММ-ДД]
                [--owner-copy] [--jobs N] [--half-life НЕДЕЛИ]
  kiosk-journal [--put ФАЙЛ] --backup ФАЙЛ.db
  kiosk-journal [--put ФАЙЛ] --export ФАЙЛ.csv [--from ДЕНЬ] [--to ДЕНЬ]
  Каждая команда принимает --timeout СЕКУНДЫ.

Без ключей открывает окно журнала продаж. База указана первой строкой Put.txt
в текущей папке или файла --put.
  --new-database создать базу SQLite со всеми таблицами и записать Put.txt
                (если Put.txt уже есть, он не меняется: печатается строка для него)
  --newspapers  добавить газеты из CSV: Газета (Издание, Название), Цена продажи,
                Цена закупки, Цена возврата и, по желанию, Дни выхода
                (ежедневно, пн-сб, чт, пн,ср,пт)
  --import      записать продажи из CSV одной транзакцией; при ошибках в файле
                не записывается ничего
  --columns     какой столбец файла что содержит, с 1:
                date=N,newspaper=N,delivered=N,sold=N[,returned=N]
  --replace     заменить дни, которые уже есть в журнале, или газеты, которые
                уже есть в базе
  --order-sheet сохранить заказ на дату (по умолчанию завтра) в PDF:
                для поставщика — №, газета и заказ; газет, которые в этот
                день не выходят, в нём нет
  --kiosk-name  название киоска в заголовке (иначе — записанное в базе)
  --owner-copy  копия владельца: с прибылью в день и примечаниями
  --half-life   вес дня журнала 2^(-возраст / (7 x НЕДЕЛИ)); none: все дни
                равны; по умолчанию выбирается по журналу, как в kiosk-report
  --kiosks      один PDF для нескольких киосков: строки «метка&lt;TAB&gt;Put-файл»,
                каждый киоск на своей странице; код выхода — худший из киосков
  --jobs        сколько киосков читать одновременно (по умолчанию: по одному
                на процессор)
  --timeout     ждать подключения и каждого запроса не дольше СЕКУНД
                (по умолчанию: 15 на подключение, 30 на запрос)
  --backup      целая копия базы SQLite, снятая на ходу; базу сервера копирует
                его средство выгрузки
  --export      журнал в CSV, строка на день и газету, с заголовком; --from и
                --to (ДД.ММ.ГГГГ или ГГГГ-ММ-ДД) ограничивают дни
Коды выхода: 0 готово, 1 ошибки в файле или в базе, 2 неверные ключи,
3 база не найдена.
</source>
        <translation type="vanished">Usage:
  kiosk-journal [--put FILE]
  kiosk-journal [--put FILE] --new-database FILE.db
  kiosk-journal [--put FILE] --newspapers FILE.csv [--replace]
  kiosk-journal [--put FILE] --import FILE.csv [--replace] [--columns COLUMNS]
  kiosk-journal [--put FILE] --order-sheet FILE.pdf [--date YYYY-MM-DD]
                [--kiosk-name NAME] [--owner-copy] [--half-life WEEKS]
  kiosk-journal --order-sheet FILE.pdf --kiosks LIST [--date YYYY-MM-DD]
                [--owner-copy] [--jobs N] [--half-life WEEKS]
  kiosk-journal [--put FILE] --backup FILE.db
  kiosk-journal [--put FILE] --export FILE.csv [--from DAY] [--to DAY]
  Every command takes --timeout SECONDS.

Without options it opens the sales journal&apos;s window. The database is named by the first
line of Put.txt in the current folder or of the --put file.
  --new-database create an SQLite database with every table and write Put.txt
                (a Put.txt that exists is left as it is: the line for it is printed)
  --newspapers  add the newspapers of a CSV file: Newspaper (Title), Sale price,
                Purchase price, Return price and, optionally, Days
                (daily, mon-sat, thu, mon,wed,fri)
  --import      write the sales of a CSV file in one transaction; when the file has
                problems nothing is written
  --columns     which column of the file holds what, from 1:
                date=N,newspaper=N,delivered=N,sold=N[,returned=N]
  --replace     replace the days the journal holds already, or the newspapers the
                database holds already
  --order-sheet save the order for a date (tomorrow by default) as PDF: for the
                distributor, number, newspaper and order; newspapers that do not
                come out that day are not on it
  --kiosk-name  the kiosk&apos;s name in the heading (otherwise the one kept in the database)
  --owner-copy  the owner&apos;s copy: with the profit per day and notes
  --half-life   weigh a day of the log by 2^(-age / (7 x WEEKS)); none: every day
                alike; by default chosen from the log, as kiosk-report does
  --kiosks      one PDF for several kiosks: lines &quot;label&lt;TAB&gt;Put file&quot;, each kiosk
                on its own page; the exit code is the worst of the kiosks&apos;
  --jobs        how many kiosks to read at once (default: one per processor)
  --timeout     wait at most SECONDS for connecting and for each query
                (default: 15 to connect, 30 per query)
  --backup      a whole copy of an SQLite database, taken while it is in use; a
                server&apos;s database is copied by the server&apos;s own dump tool
  --export      the log as CSV, a row per day and newspaper, with a header; --from
                and --to (DD.MM.YYYY or YYYY-MM-DD) limit the days
Exit codes: 0 done, 1 problems in the file or the database, 2 wrong options,
3 database not found.
</translation>
    </message>
    <message>
        <source>строка для %1 не выведена (%2); вот она:</source>
        <translation>the line for %1 was not printed (%2); here it is:</translation>
    </message>
    <message>
        <source>Использование:
  kiosk-journal [--put ФАЙЛ]
  kiosk-journal [--put ФАЙЛ] --new-database ФАЙЛ.db
  kiosk-journal [--put ФАЙЛ] --newspapers ФАЙЛ.csv [--replace]
  kiosk-journal [--put ФАЙЛ] --import ФАЙЛ.csv [--replace] [--columns СТОЛБЦЫ]
  kiosk-journal [--put ФАЙЛ] --order-sheet ФАЙЛ.pdf [--date ГГГГ-ММ-ДД]
                [--kiosk-name НАЗВАНИЕ] [--owner-copy] [--half-life НЕДЕЛИ]
  kiosk-journal --order-sheet ФАЙЛ.pdf --kiosks СПИСОК [--date ГГГГ-ММ-ДД]
                [--owner-copy] [--jobs N] [--shard K/N] [--half-life НЕДЕЛИ]
  kiosk-journal [--put ФАЙЛ] --backup ФАЙЛ.db
  kiosk-journal [--put ФАЙЛ] --export ФАЙЛ.csv [--from ДЕНЬ] [--to ДЕНЬ]
  Каждая команда принимает --timeout СЕКУНДЫ.

Без ключей открывает окно журнала продаж. База указана первой строкой Put.txt
в текущей папке или файла --put.
  --new-database создать базу SQLite со всеми таблицами и записать Put.txt
                (если Put.txt уже есть, он не меняется: печатается строка для него)
  --newspapers  добавить газеты из CSV: Газета (Издание, Название), Цена продажи,
                Цена закупки, Цена возврата и, по желанию, Дни выхода
                (ежедневно, пн-сб, чт, пн,ср,пт)
  --import      записать продажи из CSV одной транзакцией; при ошибках в файле
                не записывается ничего
  --columns     какой столбец файла что содержит, с 1:
                date=N,newspaper=N,delivered=N,sold=N[,returned=N]
  --replace     заменить дни, которые уже есть в журнале, или газеты, которые
                уже есть в базе
  --order-sheet сохранить заказ на дату (по умолчанию завтра) в PDF:
                для поставщика — №, газета и заказ; газет, которые в этот
                день не выходят, в нём нет
  --kiosk-name  название киоска в заголовке (иначе — записанное в базе)
  --owner-copy  копия владельца: с прибылью в день и примечаниями
  --half-life   вес дня журнала 2^(-возраст / (7 x НЕДЕЛИ)); none: все дни
                равны; по умолчанию выбирается по журналу, как в kiosk-report
  --kiosks      один PDF для нескольких киосков: строки «метка&lt;TAB&gt;Put-файл»,
                каждый киоск на своей странице; код выхода — худший из киосков
  --jobs        сколько киосков читать одновременно (по умолчанию: по одному
                на процессор)
  --shard       только каждый N-й киоск списка, начиная с K-го: N запусков
                вместе дают заказы всех киосков
  --timeout     ждать подключения и каждого запроса не дольше СЕКУНД
                (по умолчанию: 15 на подключение, 30 на запрос)
  --backup      целая копия базы SQLite, снятая на ходу; базу сервера копирует
                его средство выгрузки
  --export      журнал в CSV, строка на день и газету, с заголовком; --from и
                --to (ДД.ММ.ГГГГ или ГГГГ-ММ-ДД) ограничивают дни
Коды выхода: 0 готово, 1 ошибки в файле или в базе, 2 неверные ключи,
3 база не найдена.
</source>
        <translation type="vanished">Usage:
  kiosk-journal [--put FILE]
  kiosk-journal [--put FILE] --new-database FILE.db
  kiosk-journal [--put FILE] --newspapers FILE.csv [--replace]
  kiosk-journal [--put FILE] --import FILE.csv [--replace] [--columns COLUMNS]
  kiosk-journal [--put FILE] --order-sheet FILE.pdf [--date YYYY-MM-DD]
                [--kiosk-name NAME] [--owner-copy] [--half-life WEEKS]
  kiosk-journal --order-sheet FILE.pdf --kiosks LIST [--date YYYY-MM-DD]
                [--owner-copy] [--jobs N] [--shard K/N] [--half-life WEEKS]
  kiosk-journal [--put FILE] --backup FILE.db
  kiosk-journal [--put FILE] --export FILE.csv [--from DAY] [--to DAY]
  Every command takes --timeout SECONDS.

Without options it opens the sales journal&apos;s window. The database is named by the first
line of Put.txt in the current folder or of the --put file.
  --new-database create an SQLite database with every table and write Put.txt
                (a Put.txt that exists is left as it is: the line for it is printed)
  --newspapers  add the newspapers of a CSV file: Newspaper (Title), Sale price,
                Purchase price, Return price and, optionally, Days
                (daily, mon-sat, thu, mon,wed,fri)
  --import      write the sales of a CSV file in one transaction; when the file has
                problems nothing is written
  --columns     which column of the file holds what, from 1:
                date=N,newspaper=N,delivered=N,sold=N[,returned=N]
  --replace     replace the days the journal holds already, or the newspapers the
                database holds already
  --order-sheet save the order for a date (tomorrow by default) as PDF: for the
                distributor, number, newspaper and order; newspapers that do not
                come out that day are not on it
  --kiosk-name  the kiosk&apos;s name in the heading (otherwise the one kept in the database)
  --owner-copy  the owner&apos;s copy: with the profit per day and notes
  --half-life   weigh a day of the log by 2^(-age / (7 x WEEKS)); none: every day
                alike; by default chosen from the log, as kiosk-report does
  --kiosks      one PDF for several kiosks: lines &quot;label&lt;TAB&gt;Put file&quot;, each kiosk
                on its own page; the exit code is the worst of the kiosks&apos;
  --jobs        how many kiosks to read at once (default: one per processor)
  --shard       only every N-th kiosk of the list, from the K-th: N runs together
                give every kiosk&apos;s order
  --timeout     wait at most SECONDS for connecting and for each query
                (default: 15 to connect, 30 per query)
  --backup      a whole copy of an SQLite database, taken while it is in use; a
                server&apos;s database is copied by the server&apos;s own dump tool
  --export      the log as CSV, a row per day and newspaper, with a header; --from
                and --to (DD.MM.YYYY or YYYY-MM-DD) limit the days
Exit codes: 0 done, 1 problems in the file or the database, 2 wrong options,
3 database not found.
</translation>
    </message>
    <message>
        <source>%1: строка %2: %3</source>
        <translation>%1: line %2: %3</translation>
    </message>
    <message>
        <source>Использование:
  kiosk-journal [--put ФАЙЛ]
  kiosk-journal [--put ФАЙЛ] --new-database ФАЙЛ.db
  kiosk-journal [--put ФАЙЛ] --newspapers ФАЙЛ.csv [--replace]
  kiosk-journal [--put ФАЙЛ] --import ФАЙЛ.csv [--replace] [--columns СТОЛБЦЫ]
  kiosk-journal [--put ФАЙЛ] --issue-dates ФАЙЛ.csv
  kiosk-journal [--put ФАЙЛ] --days-off ДАТЫ
  kiosk-journal [--put ФАЙЛ] --kiosk-code КОД
  kiosk-journal [--put ФАЙЛ] --order-sheet ФАЙЛ.pdf [--date ГГГГ-ММ-ДД]
                [--kiosk-name НАЗВАНИЕ] [--owner-copy] [--half-life НЕДЕЛИ]
  kiosk-journal --order-sheet ФАЙЛ.pdf --kiosks СПИСОК [--date ГГГГ-ММ-ДД]
                [--owner-copy] [--jobs N] [--shard K/N] [--half-life НЕДЕЛИ]
  kiosk-journal [--put ФАЙЛ] --backup ФАЙЛ.db
  kiosk-journal [--put ФАЙЛ] --export ФАЙЛ.csv [--from ДЕНЬ] [--to ДЕНЬ]
  Каждая команда принимает --timeout СЕКУНДЫ.

Без ключей открывает окно журнала продаж. База указана первой строкой Put.txt
в текущей папке или файла --put.
  --new-database создать базу SQLite со всеми таблицами и записать Put.txt
                (если Put.txt уже есть, он не меняется: печатается строка для него)
  --newspapers  добавить газеты из CSV: Газета (Издание, Название), Цена продажи,
                Цена закупки, Цена возврата и, по желанию, Дни выхода
                (%1; еженедельно чт, раз в 2 недели пн, ежемесячно 15,
                ежемесячно первый чт, ежемесячно, по графику)
                и Дней в продаже (иначе — до следующего выпуска)
  --import      записать продажи из CSV одной транзакцией; при ошибках в файле
                не записывается ничего; у еженедельных и ежемесячных поставка
                пишется в день привоза, в следующие дни — только продажи
  --issue-dates записать график выпусков поставщика из CSV: Дата, Издание
                и, по желанию, Номер; в его пределах выпуски только в эти дни
  --days-off    выходные дни киоска через запятую (дд.мм.гггг), вместо
                записанных: в эти дни ежедневных выпусков нет
  --kiosk-code  код киоска у поставщика, рядом с названием на заказах
                («-» стирает его)
  --columns     какой столбец файла что содержит, с 1:
                date=N,newspaper=N,delivered=N,sold=N[,returned=N]
  --replace     заменить дни, которые уже есть в журнале, или газеты, которые
                уже есть в базе
  --order-sheet сохранить заказ на дату (по умолчанию завтра) в PDF:
                для поставщика — №, газета, выпуск (у еженедельных и ежемесячных)
                и заказ; газет без выпуска в этот день в нём нет
  --kiosk-name  название киоска в заголовке (иначе — записанное в базе)
  --owner-copy  копия владельца: с прибылью в день и примечаниями
  --half-life   вес дня журнала 2^(-возраст / (7 x НЕДЕЛИ)); none: все дни
                равны; по умолчанию выбирается по журналу, как в kiosk-report
  --kiosks      один PDF для нескольких киосков: строки «метка&lt;TAB&gt;Put-файл»,
                каждый киоск на своей странице; код выхода — худший из киосков
  --jobs        сколько киосков читать одновременно (по умолчанию: по одному
                на процессор)
  --shard       только каждый N-й киоск списка, начиная с K-го: N запусков
                вместе дают заказы всех киосков
  --timeout     ждать подключения и каждого запроса не дольше СЕКУНД
                (по умолчанию: 15 на подключение, 30 на запрос)
  --backup      целая копия базы SQLite, снятая на ходу; базу сервера копирует
                его средство выгрузки
  --export      журнал в CSV, строка на день и газету, с заголовком; --from и
                --to (ДД.ММ.ГГГГ или ГГГГ-ММ-ДД) ограничивают дни
Коды выхода: 0 готово, 1 ошибки в файле или в базе, 2 неверные ключи,
3 база не найдена.
</source>
        <translation type="vanished">Usage:
  kiosk-journal [--put FILE]
  kiosk-journal [--put FILE] --new-database FILE.db
  kiosk-journal [--put FILE] --newspapers FILE.csv [--replace]
  kiosk-journal [--put FILE] --import FILE.csv [--replace] [--columns COLUMNS]
  kiosk-journal [--put FILE] --issue-dates FILE.csv
  kiosk-journal [--put FILE] --days-off DATES
  kiosk-journal [--put FILE] --kiosk-code CODE
  kiosk-journal [--put FILE] --order-sheet FILE.pdf [--date YYYY-MM-DD]
                [--kiosk-name NAME] [--owner-copy] [--half-life WEEKS]
  kiosk-journal --order-sheet FILE.pdf --kiosks LIST [--date YYYY-MM-DD]
                [--owner-copy] [--jobs N] [--shard K/N] [--half-life WEEKS]
  kiosk-journal [--put FILE] --backup FILE.db
  kiosk-journal [--put FILE] --export FILE.csv [--from DAY] [--to DAY]
  Every command takes --timeout SECONDS.

Without options it opens the sales journal&apos;s window. The database is named by the first
line of Put.txt in the current folder or of the --put file.
  --new-database create an SQLite database with every table and write Put.txt
                (a Put.txt that exists is left as it is: the line for it is printed)
  --newspapers  add the newspapers of a CSV file: Newspaper (Title), Sale price,
                Purchase price, Return price and, optionally, Days
                (%1; weekly thu, every 2 weeks mon, monthly 15, monthly first thu,
                monthly, by calendar) and Days on sale (otherwise until the next issue)
  --import      write the sales of a CSV file in one transaction; when the file has
                problems nothing is written; a weekly&apos;s or monthly&apos;s delivery
                goes on the day it arrives, the days after carry only sales
  --issue-dates write a distributor&apos;s calendar of issues from CSV: Date, Title
                and, optionally, Number; within it, issues come on those dates alone
  --days-off    the kiosk&apos;s days off, separated by commas (dd.mm.yyyy), in place
                of those kept: dailies have no issue on them
  --kiosk-code  the kiosk&apos;s code with the distributor, beside its name on the sheets
                (&quot;-&quot; clears it)
  --columns     which column of the file holds what, from 1:
                date=N,newspaper=N,delivered=N,sold=N[,returned=N]
  --replace     replace the days the journal holds already, or the newspapers the
                database holds already
  --order-sheet save the order for a date (tomorrow by default) as PDF: for the
                distributor, number, newspaper, issue (of weeklies and monthlies)
                and order; newspapers without an issue that day are not on it
  --kiosk-name  the kiosk&apos;s name in the heading (otherwise the one kept in the database)
  --owner-copy  the owner&apos;s copy: with the profit per day and notes
  --half-life   weigh a day of the log by 2^(-age / (7 x WEEKS)); none: every day
                alike; by default chosen from the log, as kiosk-report does
  --kiosks      one PDF for several kiosks: lines &quot;label&lt;TAB&gt;Put file&quot;, each kiosk
                on its own page; the exit code is the worst of the kiosks&apos;
  --jobs        how many kiosks to read at once (default: one per processor)
  --shard       only every N-th kiosk of the list, from the K-th: N runs together
                give every kiosk&apos;s order
  --timeout     wait at most SECONDS for connecting and for each query
                (default: 15 to connect, 30 per query)
  --backup      a whole copy of an SQLite database, taken while it is in use; a
                server&apos;s database is copied by the server&apos;s own dump tool
  --export      the log as CSV, a row per day and newspaper, with a header; --from
                and --to (DD.MM.YYYY or YYYY-MM-DD) limit the days
Exit codes: 0 done, 1 problems in the file or the database, 2 wrong options,
3 database not found.
</translation>
    </message>
    <message>
        <source>Использование:
  kiosk-journal [--put ФАЙЛ]
  kiosk-journal [--put ФАЙЛ] --new-database ФАЙЛ.db
  kiosk-journal [--put ФАЙЛ] --newspapers ФАЙЛ.csv [--replace]
  kiosk-journal [--put ФАЙЛ] --import ФАЙЛ.csv [--replace] [--columns СТОЛБЦЫ]
  kiosk-journal [--put ФАЙЛ] --issue-dates ФАЙЛ.csv
  kiosk-journal [--put ФАЙЛ] --days-off ДАТЫ
  kiosk-journal [--put ФАЙЛ] --kiosk-code КОД
  kiosk-journal [--put ФАЙЛ] --opening-hours ЧЧ:ММ-ЧЧ:ММ [--profile ПРОФИЛЬ]
  kiosk-journal [--put ФАЙЛ] --order-sheet ФАЙЛ.pdf [--date ГГГГ-ММ-ДД]
                [--kiosk-name НАЗВАНИЕ] [--owner-copy] [--half-life НЕДЕЛИ]
  kiosk-journal --order-sheet ФАЙЛ.pdf --kiosks СПИСОК [--date ГГГГ-ММ-ДД]
                [--owner-copy] [--jobs N] [--shard K/N] [--half-life НЕДЕЛИ]
  kiosk-journal [--put ФАЙЛ] --backup ФАЙЛ.db
  kiosk-journal [--put ФАЙЛ] --export ФАЙЛ.csv [--from ДЕНЬ] [--to ДЕНЬ]
  Каждая команда принимает --timeout СЕКУНДЫ.

Без ключей открывает окно журнала продаж. База указана первой строкой Put.txt
в текущей папке или файла --put.
  --new-database создать базу SQLite со всеми таблицами и записать Put.txt
                (если Put.txt уже есть, он не меняется: печатается строка для него)
  --newspapers  добавить газеты из CSV: Газета (Издание, Название), Цена продажи,
                Цена закупки, Цена возврата и, по желанию, Дни выхода
                (%1; еженедельно чт, раз в 2 недели пн, ежемесячно 15,
                ежемесячно первый чт, ежемесячно, по графику)
                и Дней в продаже (иначе — до следующего выпуска)
  --import      записать продажи из CSV одной транзакцией; при ошибках в файле
                не записывается ничего; у еженедельных и ежемесячных поставка
                пишется в день привоза, в следующие дни — только продажи
  --issue-dates записать график выпусков поставщика из CSV: Дата, Издание
                и, по желанию, Номер; в его пределах выпуски только в эти дни
  --days-off    выходные дни киоска через запятую (дд.мм.гггг), вместо
                записанных: в эти дни ежедневных выпусков нет
  --kiosk-code  код киоска у поставщика, рядом с названием на заказах
                («-» стирает его)
  --opening-hours часы работы киоска (по умолчанию 06:00-20:00): время
                распродажи в журнале должно быть в их пределах
  --profile     как спрос распределён по дню: early — к утру (по умолчанию,
                осторожнее всего), even — ровно, late — к вечеру
  --columns     какой столбец файла что содержит, с 1:
                date=N,newspaper=N,delivered=N,sold=N[,returned=N]
  --replace     заменить дни, которые уже есть в журнале, или газеты, которые
                уже есть в базе
  --order-sheet сохранить заказ на дату (по умолчанию завтра) в PDF:
                для поставщика — №, газета, выпуск (у еженедельных и ежемесячных)
                и заказ; газет без выпуска в этот день в нём нет
  --kiosk-name  название киоска в заголовке (иначе — записанное в базе)
  --owner-copy  копия владельца: с прибылью в день и примечаниями
  --half-life   вес дня журнала 2^(-возраст / (7 x НЕДЕЛИ)); none: все дни
                равны; по умолчанию выбирается по журналу, как в kiosk-report
  --kiosks      один PDF для нескольких киосков: строки «метка&lt;TAB&gt;Put-файл»,
                каждый киоск на своей странице; код выхода — худший из киосков
  --jobs        сколько киосков читать одновременно (по умолчанию: по одному
                на процессор)
  --shard       только каждый N-й киоск списка, начиная с K-го: N запусков
                вместе дают заказы всех киосков
  --timeout     ждать подключения и каждого запроса не дольше СЕКУНД
                (по умолчанию: 15 на подключение, 30 на запрос)
  --backup      целая копия базы SQLite, снятая на ходу; базу сервера копирует
                его средство выгрузки
  --export      журнал в CSV, строка на день и газету, с заголовком; --from и
                --to (ДД.ММ.ГГГГ или ГГГГ-ММ-ДД) ограничивают дни
Коды выхода: 0 готово, 1 ошибки в файле или в базе, 2 неверные ключи,
3 база не найдена.
</source>
        <translation type="vanished">Usage:
  kiosk-journal [--put FILE]
  kiosk-journal [--put FILE] --new-database FILE.db
  kiosk-journal [--put FILE] --newspapers FILE.csv [--replace]
  kiosk-journal [--put FILE] --import FILE.csv [--replace] [--columns COLUMNS]
  kiosk-journal [--put FILE] --issue-dates FILE.csv
  kiosk-journal [--put FILE] --days-off DATES
  kiosk-journal [--put FILE] --kiosk-code CODE
  kiosk-journal [--put FILE] --opening-hours HH:MM-HH:MM [--profile PROFILE]
  kiosk-journal [--put FILE] --order-sheet FILE.pdf [--date YYYY-MM-DD]
                [--kiosk-name NAME] [--owner-copy] [--half-life WEEKS]
  kiosk-journal --order-sheet FILE.pdf --kiosks LIST [--date YYYY-MM-DD]
                [--owner-copy] [--jobs N] [--shard K/N] [--half-life WEEKS]
  kiosk-journal [--put FILE] --backup FILE.db
  kiosk-journal [--put FILE] --export FILE.csv [--from DAY] [--to DAY]
  Every command takes --timeout SECONDS.

Without options it opens the sales journal&apos;s window. The database is named by the first
line of Put.txt in the current folder or of the --put file.
  --new-database create an SQLite database with every table and write Put.txt
                (a Put.txt that exists is left as it is: the line for it is printed)
  --newspapers  add the newspapers of a CSV file: Newspaper (Title), Sale price,
                Purchase price, Return price and, optionally, Days
                (%1; weekly thu, every 2 weeks mon, monthly 15, monthly first thu,
                monthly, by calendar) and Days on sale (otherwise until the next issue)
  --import      write the sales of a CSV file in one transaction; when the file has
                problems nothing is written; a weekly&apos;s or monthly&apos;s delivery
                goes on the day it arrives, the days after carry only sales
  --issue-dates write a distributor&apos;s calendar of issues from CSV: Date, Title
                and, optionally, Number; within it, issues come on those dates alone
  --days-off    the kiosk&apos;s days off, separated by commas (dd.mm.yyyy), in place
                of those kept: dailies have no issue on them
  --kiosk-code  the kiosk&apos;s code with the distributor, beside its name on the sheets
                (&quot;-&quot; clears it)
  --opening-hours the kiosk&apos;s opening hours (06:00-20:00 unless set): a sell-out
                time in the journal must fall within them
  --profile     how demand spreads over the day: early, towards the morning (the
                default, the safest), even, or late, towards the evening
  --columns     which column of the file holds what, from 1:
                date=N,newspaper=N,delivered=N,sold=N[,returned=N]
  --replace     replace the days the journal holds already, or the newspapers the
                database holds already
  --order-sheet save the order for a date (tomorrow by default) as PDF: for the
                distributor, number, newspaper, issue (of weeklies and monthlies)
                and order; newspapers without an issue that day are not on it
  --kiosk-name  the kiosk&apos;s name in the heading (otherwise the one kept in the database)
  --owner-copy  the owner&apos;s copy: with the profit per day and notes
  --half-life   weigh a day of the log by 2^(-age / (7 x WEEKS)); none: every day
                alike; by default chosen from the log, as kiosk-report does
  --kiosks      one PDF for several kiosks: lines &quot;label&lt;TAB&gt;Put file&quot;, each kiosk
                on its own page; the exit code is the worst of the kiosks&apos;
  --jobs        how many kiosks to read at once (default: one per processor)
  --shard       only every N-th kiosk of the list, from the K-th: N runs together
                give every kiosk&apos;s order
  --timeout     wait at most SECONDS for connecting and for each query
                (default: 15 to connect, 30 per query)
  --backup      a whole copy of an SQLite database, taken while it is in use; a
                server&apos;s database is copied by the server&apos;s own dump tool
  --export      the log as CSV, a row per day and newspaper, with a header; --from
                and --to (DD.MM.YYYY or YYYY-MM-DD) limit the days
Exit codes: 0 done, 1 problems in the file or the database, 2 wrong options,
3 database not found.
</translation>
    </message>
    <message>
        <source>Часы работы киоска записаны: %1-%2, спрос %3</source>
        <translation>The kiosk&apos;s opening hours saved: %1-%2, demand %3</translation>
    </message>
    <message>
        <source>Использование:
  kiosk-journal [--put ФАЙЛ]
  kiosk-journal [--put ФАЙЛ] --new-database ФАЙЛ.db
  kiosk-journal [--put ФАЙЛ] --newspapers ФАЙЛ.csv [--replace]
  kiosk-journal [--put ФАЙЛ] --import ФАЙЛ.csv [--replace] [--columns СТОЛБЦЫ]
  kiosk-journal [--put ФАЙЛ] --issue-dates ФАЙЛ.csv
  kiosk-journal [--put ФАЙЛ] --days-off ДАТЫ
  kiosk-journal [--put ФАЙЛ] --kiosk-code КОД
  kiosk-journal [--put ФАЙЛ] --opening-hours ЧЧ:ММ-ЧЧ:ММ [--profile ПРОФИЛЬ]
  kiosk-journal [--put ФАЙЛ] --order-sheet ФАЙЛ.pdf [--date ГГГГ-ММ-ДД]
                [--kiosk-name НАЗВАНИЕ] [--owner-copy] [--half-life НЕДЕЛИ]
  kiosk-journal --order-sheet ФАЙЛ.pdf --kiosks СПИСОК [--date ГГГГ-ММ-ДД]
                [--owner-copy] [--jobs N] [--shard K/N] [--half-life НЕДЕЛИ]
  kiosk-journal [--put ФАЙЛ] --backup ФАЙЛ.db
  kiosk-journal [--put ФАЙЛ] --export ФАЙЛ.csv [--from ДЕНЬ] [--to ДЕНЬ]
  kiosk-journal --help | --version
  Каждая команда принимает --timeout СЕКУНДЫ.

Без ключей открывает окно журнала продаж. База указана первой строкой Put.txt
в текущей папке или файла --put.
  --new-database создать базу SQLite со всеми таблицами и записать Put.txt
                (если Put.txt уже есть, он не меняется: печатается строка для него)
  --newspapers  добавить газеты из CSV: Газета (Издание, Название), Цена продажи,
                Цена закупки, Цена возврата и, по желанию, Дни выхода
                (%1; еженедельно чт, раз в 2 недели пн, ежемесячно 15,
                ежемесячно первый чт, ежемесячно, по графику)
                и Дней в продаже (иначе — до следующего выпуска)
  --import      записать продажи из CSV одной транзакцией; при ошибках в файле
                не записывается ничего; у еженедельных и ежемесячных поставка
                пишется в день привоза, в следующие дни — только продажи
  --issue-dates записать график выпусков поставщика из CSV: Дата, Издание
                и, по желанию, Номер; в его пределах выпуски только в эти дни
  --days-off    выходные дни киоска через запятую (дд.мм.гггг), вместо
                записанных: в эти дни ежедневных выпусков нет
  --kiosk-code  код киоска у поставщика, рядом с названием на заказах
                («-» стирает его)
  --opening-hours часы работы киоска (по умолчанию 06:00-20:00): время
                распродажи в журнале должно быть в их пределах
  --profile     как спрос распределён по дню: early — к утру (по умолчанию,
                осторожнее всего), even — ровно, late — к вечеру
  --columns     какой столбец файла что содержит, с 1:
                date=N,newspaper=N,delivered=N,sold=N
                [,returned=N][,sold_out_at=N] (время распродажи)
  --replace     заменить дни, которые уже есть в журнале, или газеты, которые
                уже есть в базе
  --order-sheet сохранить заказ на дату (по умолчанию завтра) в PDF:
                для поставщика — №, газета, выпуск (у еженедельных и ежемесячных)
                и заказ; газет без выпуска в этот день в нём нет; в ФАЙЛ.csv —
                таблицей CSV, с прибылью
  --kiosk-name  название киоска в заголовке (иначе — записанное в базе)
  --owner-copy  копия владельца: с прибылью (в день; у еженедельных
                и ежемесячных — за выпуск) и примечаниями
  --half-life   вес дня журнала 2^(-возраст / (7 x НЕДЕЛИ)); none: все дни
                равны; по умолчанию выбирается по журналу, как в kiosk-report,
                возможно и с сезонным множителем
  --kiosks      один PDF для нескольких киосков: строки «метка&lt;TAB&gt;Put-файл»,
                каждый киоск на своей странице; код выхода — худший из киосков
  --jobs        сколько киосков читать одновременно (по умолчанию: по одному
                на процессор)
  --shard       только каждый N-й киоск списка, начиная с K-го: N запусков
                вместе дают заказы всех киосков
  --timeout     ждать подключения и каждого запроса не дольше СЕКУНД
                (по умолчанию: 15 на подключение, 30 на запрос)
  --backup      целая копия базы SQLite, снятая на ходу; базу сервера копирует
                его средство выгрузки
  --export      журнал в CSV, строка на день и газету, с заголовком; --from и
                --to (ДД.ММ.ГГГГ или ГГГГ-ММ-ДД) ограничивают дни
  --help        показать эту справку
  --version     показать версию
Коды выхода: 0 готово, 1 ошибки в файле или в базе, 2 неверные ключи,
3 база не найдена.
</source>
        <translation>Usage:
  kiosk-journal [--put FILE]
  kiosk-journal [--put FILE] --new-database FILE.db
  kiosk-journal [--put FILE] --newspapers FILE.csv [--replace]
  kiosk-journal [--put FILE] --import FILE.csv [--replace] [--columns COLUMNS]
  kiosk-journal [--put FILE] --issue-dates FILE.csv
  kiosk-journal [--put FILE] --days-off DATES
  kiosk-journal [--put FILE] --kiosk-code CODE
  kiosk-journal [--put FILE] --opening-hours HH:MM-HH:MM [--profile PROFILE]
  kiosk-journal [--put FILE] --order-sheet FILE.pdf [--date YYYY-MM-DD]
                [--kiosk-name NAME] [--owner-copy] [--half-life WEEKS]
  kiosk-journal --order-sheet FILE.pdf --kiosks LIST [--date YYYY-MM-DD]
                [--owner-copy] [--jobs N] [--shard K/N] [--half-life WEEKS]
  kiosk-journal [--put FILE] --backup FILE.db
  kiosk-journal [--put FILE] --export FILE.csv [--from DAY] [--to DAY]
  kiosk-journal --help | --version
  Every command takes --timeout SECONDS.

Without options it opens the sales journal&apos;s window. The database is named by the first
line of Put.txt in the current folder or of the --put file.
  --new-database create an SQLite database with every table and write Put.txt
                (a Put.txt that exists is left as it is: the line for it is printed)
  --newspapers  add the newspapers of a CSV file: Newspaper (Title), Sale price,
                Purchase price, Return price and, optionally, Days
                (%1; weekly thu, every 2 weeks mon, monthly 15, monthly first thu,
                monthly, by calendar) and Days on sale (otherwise until the next issue)
  --import      write the sales of a CSV file in one transaction; when the file has
                problems nothing is written; a weekly&apos;s or monthly&apos;s delivery
                goes on the day it arrives, the days after carry only sales
  --issue-dates write a distributor&apos;s calendar of issues from CSV: Date, Title
                and, optionally, Number; within it, issues come on those dates alone
  --days-off    the kiosk&apos;s days off, separated by commas (dd.mm.yyyy), in place
                of those kept: dailies have no issue on them
  --kiosk-code  the kiosk&apos;s code with the distributor, beside its name on the sheets
                (&quot;-&quot; clears it)
  --opening-hours the kiosk&apos;s opening hours (06:00-20:00 unless set): a sell-out
                time in the journal must fall within them
  --profile     how demand spreads over the day: early, towards the morning (the
                default, the safest), even, or late, towards the evening
  --columns     which column of the file holds what, from 1:
                date=N,newspaper=N,delivered=N,sold=N
                [,returned=N][,sold_out_at=N] (the sell-out time)
  --replace     replace the days the journal holds already, or the newspapers the
                database holds already
  --order-sheet save the order for a date (tomorrow by default) as PDF: for the
                distributor, number, newspaper, issue (of weeklies and monthlies)
                and order; newspapers without an issue that day are not on it;
                to FILE.csv as a CSV table, with the profit
  --kiosk-name  the kiosk&apos;s name in the heading (otherwise the one kept in the database)
  --owner-copy  the owner&apos;s copy: with the profit (per day; per issue for
                weeklies and monthlies) and notes
  --half-life   weigh a day of the log by 2^(-age / (7 x WEEKS)); none: every day
                alike; by default chosen from the log, as kiosk-report does, the
                season ratio among the choices
  --kiosks      one PDF for several kiosks: lines &quot;label&lt;TAB&gt;Put file&quot;, each kiosk
                on its own page; the exit code is the worst of the kiosks&apos;
  --jobs        how many kiosks to read at once (default: one per processor)
  --shard       only every N-th kiosk of the list, from the K-th: N runs together
                give every kiosk&apos;s order
  --timeout     wait at most SECONDS for connecting and for each query
                (default: 15 to connect, 30 per query)
  --backup      a whole copy of an SQLite database, taken while it is in use; a
                server&apos;s database is copied by the server&apos;s own dump tool
  --export      the log as CSV, a row per day and newspaper, with a header; --from
                and --to (DD.MM.YYYY or YYYY-MM-DD) limit the days
  --help        show this help
  --version     show the version
Exit codes: 0 done, 1 problems in the file or the database, 2 wrong options,
3 database not found.
</translation>
    </message>
</context>
<context>
    <name>Connect</name>
    <message>
        <source>База не найдена!</source>
        <translation>Database not found!</translation>
    </message>
    <message>
        <source>Подключаюсь к базе…</source>
        <translation>Connecting to the database…</translation>
    </message>
</context>
<context>
    <name>DayEntry</name>
    <message>
        <source>Сначала укажите, сколько привезли</source>
        <translation type="vanished">Enter the copies delivered first</translation>
    </message>
    <message>
        <source>Возврат больше, чем привезли</source>
        <translation type="vanished">More returned than delivered</translation>
    </message>
</context>
<context>
    <name>DayModel</name>
    <message>
        <source>Газета</source>
        <translation>Newspaper</translation>
    </message>
    <message>
        <source>Привезли</source>
        <translation>Delivered</translation>
    </message>
    <message>
        <source>Продано</source>
        <translation>Sold</translation>
    </message>
    <message>
        <source>Возврат</source>
        <translation>Returned</translation>
    </message>
    <message>
        <source>Распродано в</source>
        <translation>Sold out at</translation>
    </message>
    <message>
        <source>«%1»: %2</source>
        <translation>“%1”: %2</translation>
    </message>
    <message>
        <source>Выпуск</source>
        <translation>Issue</translation>
    </message>
    <message>
        <source>Осталось</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>В начале дня: %1, продать можно не больше</source>
        <translation>%1 as the day began: no more can be sold</translation>
    </message>
    <message>
        <source>Осталось %1, возврат %2: продано %3. В журнал записываются продажи, возврат выходит из них.</source>
        <translation>%1 left, %2 returned: %3 sold. The log keeps the sales; the returns follow from them.</translation>
    </message>
</context>
<context>
    <name>DayShape</name>
    <message>
        <source>больше утром</source>
        <translation>mostly in the morning</translation>
    </message>
    <message>
        <source>ровно весь день</source>
        <translation>evenly all day</translation>
    </message>
    <message>
        <source>больше вечером</source>
        <translation>mostly in the evening</translation>
    </message>
</context>
<context>
    <name>DayTab</name>
    <message>
        <source>Д&amp;ата:</source>
        <translation>D&amp;ate:</translation>
    </message>
    <message>
        <source>Дата дня</source>
        <translation>The day&apos;s date</translation>
    </message>
    <message>
        <source>Скопировать поставки за &amp;вчера</source>
        <translation>Copy &amp;yesterday&apos;s deliveries</translation>
    </message>
    <message>
        <source>Привезли — как накануне, где ещё не указано</source>
        <translation>Delivered as the day before, where not given yet</translation>
    </message>
    <message>
        <source>&amp;Сохранить день</source>
        <translation>&amp;Save the day</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Продажи за день</source>
        <translation>The day&apos;s sales</translation>
    </message>
    <message>
        <source>Состояние дня</source>
        <translation>The day&apos;s state</translation>
    </message>
</context>
<context>
    <name>ExportDialog</name>
    <message>
        <source>Экспорт</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>&amp;Журнал продаж за дни</source>
        <translation>The sales &amp;log for the days</translation>
    </message>
    <message>
        <source>&amp;с</source>
        <translation>&amp;from</translation>
    </message>
    <message>
        <source>&amp;по</source>
        <translation>&amp;to</translation>
    </message>
    <message>
        <source>&amp;Заказ, показанный на вкладке «Заказ»</source>
        <translation>The &amp;order shown on the Order tab</translation>
    </message>
</context>
<context>
    <name>Holiday</name>
    <message>
        <source>Новогодние каникулы</source>
        <translation>New Year holidays</translation>
    </message>
    <message>
        <source>Рождество Христово</source>
        <translation>Orthodox Christmas</translation>
    </message>
    <message>
        <source>День защитника Отечества</source>
        <translation>Defender of the Fatherland Day</translation>
    </message>
    <message>
        <source>Международный женский день</source>
        <translation>International Women&apos;s Day</translation>
    </message>
    <message>
        <source>Праздник Весны и Труда</source>
        <translation>Spring and Labour Day</translation>
    </message>
    <message>
        <source>День Победы</source>
        <translation>Victory Day</translation>
    </message>
    <message>
        <source>День России</source>
        <translation>Russia Day</translation>
    </message>
    <message>
        <source>День народного единства</source>
        <translation>Unity Day</translation>
    </message>
</context>
<context>
    <name>HolidaysDialog</name>
    <message>
        <source>Праздники</source>
        <translation>Holidays</translation>
    </message>
    <message>
        <source>Отметьте праздники, в которые киоск закрыт: только они станут выходными. Выходные, перенесённые на другие дни, добавьте сами.</source>
        <translation>Tick the holidays the kiosk is closed on: only those become days off. Days off moved to other dates are yours to add.</translation>
    </message>
    <message>
        <source>&amp;Год:</source>
        <translation>&amp;Year:</translation>
    </message>
    <message>
        <source>Праздники года</source>
        <translation>The year&apos;s holidays</translation>
    </message>
</context>
<context>
    <name>ImportDialog</name>
    <message>
        <source>Импорт CSV</source>
        <translation>Import CSV</translation>
    </message>
    <message>
        <source>Строка</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Газета</source>
        <translation>Newspaper</translation>
    </message>
    <message>
        <source>Привезли</source>
        <translation>Delivered</translation>
    </message>
    <message>
        <source>Продано</source>
        <translation>Sold</translation>
    </message>
    <message>
        <source>Ошибки (ничего не будет записано, пока они есть):</source>
        <translation>Problems (nothing is written while there are any):</translation>
    </message>
    <message>
        <source>Заменить дни, которые уже есть в журнале</source>
        <translation>Replace the days the journal holds already</translation>
    </message>
    <message>
        <source>строка %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>Какой столбец файла что содержит</source>
        <translation>Which column of the file holds what</translation>
    </message>
    <message>
        <source>Дата:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>Газета:</source>
        <translation>Newspaper:</translation>
    </message>
    <message>
        <source>Привезли:</source>
        <translation>Delivered:</translation>
    </message>
    <message>
        <source>Продано:</source>
        <translation>Sold:</translation>
    </message>
    <message>
        <source>Возврат:</source>
        <translation>Returned:</translation>
    </message>
    <message>
        <source>Распродано в:</source>
        <translation>Sold out at:</translation>
    </message>
    <message>
        <source>…и ещё %1</source>
        <translation>…and %1 more</translation>
    </message>
</context>
<context>
    <name>ImportFile</name>
    <message>
        <source>нет файла %1</source>
        <translation>no file %1</translation>
    </message>
    <message>
        <source>%1 — не файл (папка или устройство)</source>
        <translation>%1 is not a file (a folder or a device)</translation>
    </message>
    <message>
        <source>файл %1 больше %2 МБ: импорт читает файлы не больше %2 МБ, разделите его на части</source>
        <translation>the file %1 is larger than %2 MB: the import reads files of up to %2 MB, split it into parts</translation>
    </message>
    <message>
        <source>не удалось прочесть %1: %2</source>
        <translation>cannot read %1: %2</translation>
    </message>
    <message>
        <source>не хватает памяти, чтобы прочесть %1</source>
        <translation>not enough memory to read %1</translation>
    </message>
</context>
<context>
    <name>ImportProblem</name>
    <message>
        <source>файл пуст</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>столбец «%1» дважды</source>
        <translation>column &quot;%1&quot; twice</translation>
    </message>
    <message>
        <source>кавычка не закрыта</source>
        <translation>a quote is not closed</translation>
    </message>
    <message>
        <source>полей больше, чем в заголовке (%1)</source>
        <translation>more fields than the header names (%1)</translation>
    </message>
    <message>
        <source>неверная дата «%1» (дд.мм.гггг или ГГГГ-ММ-ДД)</source>
        <translation>bad date &quot;%1&quot; (dd.mm.yyyy or YYYY-MM-DD)</translation>
    </message>
    <message>
        <source>неизвестная газета «%1»</source>
        <translation>unknown newspaper &quot;%1&quot;</translation>
    </message>
    <message>
        <source>поставлено «%1»: не целое число от 0</source>
        <translation>delivered &quot;%1&quot; is not a whole number from 0</translation>
    </message>
    <message>
        <source>продано «%1»: не целое число от 0</source>
        <translation>sold &quot;%1&quot; is not a whole number from 0</translation>
    </message>
    <message>
        <source>возврат «%1»: не целое число от 0</source>
        <translation>returned &quot;%1&quot; is not a whole number from 0</translation>
    </message>
    <message>
        <source>не указано ни продано, ни возврат</source>
        <translation>neither sold nor returned given</translation>
    </message>
    <message>
        <source>продано %1 и возврат %2 в сумме не равны поставке %3</source>
        <translation>sold %1 and returned %2 do not add up to delivered %3</translation>
    </message>
    <message>
        <source>возврат %1 больше поставки %2</source>
        <translation>returned %1 above delivered %2</translation>
    </message>
    <message>
        <source>продано %1 больше поставки %2</source>
        <translation>sold %1 above delivered %2</translation>
    </message>
    <message>
        <source>«%1» за %2 уже есть в строке %3</source>
        <translation>&quot;%1&quot; on %2 already on line %3</translation>
    </message>
    <message>
        <source>«%1» за %2 уже есть в журнале</source>
        <translation>&quot;%1&quot; on %2 is in the log already</translation>
    </message>
    <message>
        <source>нет столбца даты (%1)</source>
        <translation>no date column (%1)</translation>
    </message>
    <message>
        <source>нет столбца газеты (%1)</source>
        <translation>no newspaper column (%1)</translation>
    </message>
    <message>
        <source>нет столбца поставки (%1)</source>
        <translation>no delivered column (%1)</translation>
    </message>
    <message>
        <source>нет столбца продаж (%1) или возврата (%2)</source>
        <translation>no sold column (%1) nor returned column (%2)</translation>
    </message>
    <message>
        <source>столбец %1: в заголовке их только %2</source>
        <translation>column %1: the header has only %2</translation>
    </message>
    <message>
        <source>столбец %1 выбран дважды</source>
        <translation>column %1 is chosen twice</translation>
    </message>
    <message>
        <source>нет столбца с названием газеты (%1)</source>
        <translation>no newspaper name column (%1)</translation>
    </message>
    <message>
        <source>нет столбца цены (%1)</source>
        <translation>no price column (%1)</translation>
    </message>
    <message>
        <source>нет названия газеты</source>
        <translation>no newspaper name</translation>
    </message>
    <message>
        <source>название «%1» длиннее %2 знаков</source>
        <translation>the name &quot;%1&quot; is longer than %2 characters</translation>
    </message>
    <message>
        <source>%1 «%2»: не цена (число от 0, не больше одного знака после запятой)</source>
        <translation type="vanished">%1 &quot;%2&quot;: not a price (a number from 0, at most one decimal place)</translation>
    </message>
    <message>
        <source>дни выхода «%1»: пишите, например, %2; у еженедельных и ежемесячных — еженедельно чт, раз в 2 недели пн, ежемесячно 15, ежемесячно первый чт, ежемесячно или по графику</source>
        <translation>publication days &quot;%1&quot;: write, for example, %2; for weeklies and monthlies, weekly thu, every 2 weeks mon, monthly 15, monthly first thu, monthly or by calendar</translation>
    </message>
    <message>
        <source>дней в продаже «%1»: целое число от 1 до 366</source>
        <translation type="vanished">days on sale &quot;%1&quot;: a whole number from 1 to 366</translation>
    </message>
    <message>
        <source>продано за выпуск от %3 уже %1 больше поставки %2</source>
        <translation>sold of the issue of %3 so far, %1, is more than its delivery %2</translation>
    </message>
    <message>
        <source>продано %1 без поставки, а выпуска в продаже нет: поставку выпуска пишите в день привоза</source>
        <translation>%1 sold with nothing delivered and no issue on sale: write an issue&apos;s delivery on the day it arrives</translation>
    </message>
    <message>
        <source>возврат %1 без поставки, а выпуска в продаже нет: возврат пишите в последний день выпуска или в день привоза следующего</source>
        <translation>%1 returned with nothing delivered and no issue on sale: write returns on an issue&apos;s last day or on the day the next one arrives</translation>
    </message>
    <message>
        <source>у «%1» в поставке, похоже, остаток на утро: пишите поставку выпуска один раз, в день привоза, а в следующие дни только продажи (поставка пустая или 0)</source>
        <translation>the deliveries of &quot;%1&quot; look like the copies on hand each morning: write an issue&apos;s delivery once, on the day it arrives, and only the sales on the days after (delivery empty or 0)</translation>
    </message>
    <message>
        <source>«%1» уже есть в строке %2</source>
        <translation>&quot;%1&quot; is on line %2 already</translation>
    </message>
    <message>
        <source>«%1» уже есть в базе; чтобы обновить, добавьте --replace</source>
        <translation>&quot;%1&quot; is in the database already; to update it, add --replace</translation>
    </message>
    <message>
        <source>%1… (длина %2)</source>
        <translation>%1… (length %2)</translation>
    </message>
    <message>
        <source>в файле нет строк</source>
        <translation>the file has no rows</translation>
    </message>
    <message>
        <source>байты не в UTF-8, хотя файл в UTF-8</source>
        <translation>bytes that are not UTF-8 in a UTF-8 file</translation>
    </message>
    <message>
        <source>«%1» — название нескольких газет (Id %2): какая из них, неясно</source>
        <translation>&quot;%1&quot; is the name of several newspapers (Id %2): which one is meant cannot be told</translation>
    </message>
    <message>
        <source>дата «%1» позже завтрашнего дня (%2): продаж ещё не было</source>
        <translation>date &quot;%1&quot; is later than tomorrow (%2): there were no sales yet</translation>
    </message>
    <message>
        <source>в названии «%1» управляющий символ или знак направления текста</source>
        <translation>the name &quot;%1&quot; has a control or text direction character</translation>
    </message>
    <message>
        <source>«%1» похоже на «%2»: латинские буквы среди русских?</source>
        <translation>&quot;%1&quot; looks like &quot;%2&quot;: Latin letters among Cyrillic ones?</translation>
    </message>
    <message>
        <source>%1 «%2»: не цена (число от 0; знаков после запятой не больше: %3)</source>
        <translation>%1 &quot;%2&quot;: not a price (a number from 0 with at most %3 decimal places)</translation>
    </message>
    <message>
        <source>время распродажи «%1» — не ЧЧ:ММ</source>
        <translation>sell-out time &apos;%1&apos; is not HH:MM</translation>
    </message>
    <message>
        <source>время распродажи %1 вне часов работы %2–%3</source>
        <translation>sell-out time %1 outside the opening hours %2–%3</translation>
    </message>
    <message>
        <source>время распродажи %1, но продано %2 из %3</source>
        <translation>sell-out time %1, but %2 of %3 sold</translation>
    </message>
    <message>
        <source>время распродажи %1, но выпуск от %4 в этот день не распродан: продано %2, оставалось %3</source>
        <translation>sell-out time %1, but the issue of %4 did not sell out that day: %2 sold of the %3 left</translation>
    </message>
    <message>
        <source>возврат %1 выпуска от %2 пишите в его последний день продажи (%3) или в день привоза следующего</source>
        <translation>write the returns %1 of the issue of %2 on its last day on sale (%3) or on the day the next one arrives</translation>
    </message>
    <message>
        <source>файл в кодировке UTF-16: сохраните его как CSV в UTF-8 или Windows-1251</source>
        <translation>the file is in UTF-16: save it as CSV in UTF-8 or Windows-1251</translation>
    </message>
    <message>
        <source>строки разделены одним знаком CR: сохраните файл с обычными концами строк (CRLF или LF)</source>
        <translation>the lines are ended by CR alone: save the file with ordinary line ends (CRLF or LF)</translation>
    </message>
    <message>
        <source>дней в продаже «%1»: целое число от 1 до %2</source>
        <translation>days on sale &quot;%1&quot;: a whole number from 1 to %2</translation>
    </message>
</context>
<context>
    <name>IssueDatesDialog</name>
    <message>
        <source>Импорт дат выпусков</source>
        <translation>Import issue dates</translation>
    </message>
    <message>
        <source>Строки файла</source>
        <translation>The file&apos;s rows</translation>
    </message>
    <message>
        <source>Строка</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Издание</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Номер</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Ошибки (ничего не будет записано, пока они есть):</source>
        <translation>Problems (nothing is written while there are any):</translation>
    </message>
    <message>
        <source>Ошибки файла</source>
        <translation>The file&apos;s problems</translation>
    </message>
</context>
<context>
    <name>JournalWindow</name>
    <message>
        <source>Журнал продаж</source>
        <translation>Kiosk Sales Journal</translation>
    </message>
    <message>
        <source>День</source>
        <translation type="vanished">Day</translation>
    </message>
    <message>
        <source>Дата:</source>
        <translation type="vanished">Date:</translation>
    </message>
    <message>
        <source>dd.MM.yyyy</source>
        <translation type="vanished">yyyy-MM-dd</translation>
    </message>
    <message>
        <source>Сохранить день</source>
        <translation type="vanished">Save the day</translation>
    </message>
    <message>
        <source>Газета</source>
        <translation type="vanished">Newspaper</translation>
    </message>
    <message>
        <source>Привезли</source>
        <translation type="vanished">Delivered</translation>
    </message>
    <message>
        <source>Продано</source>
        <translation type="vanished">Sold</translation>
    </message>
    <message>
        <source>Возврат</source>
        <translation type="vanished">Returned</translation>
    </message>
    <message>
        <source>Газеты и цены</source>
        <translation type="vanished">Newspapers and prices</translation>
    </message>
    <message>
        <source>№</source>
        <translation type="vanished">Id</translation>
    </message>
    <message>
        <source>Цена продажи</source>
        <translation type="vanished">Sale price</translation>
    </message>
    <message>
        <source>Цена закупки</source>
        <translation type="vanished">Purchase price</translation>
    </message>
    <message>
        <source>Цена возврата</source>
        <translation type="vanished">Return price</translation>
    </message>
    <message>
        <source>Добавить газету</source>
        <translation type="vanished">Add a newspaper</translation>
    </message>
    <message>
        <source>Сохранить газеты</source>
        <translation type="vanished">Save the newspapers</translation>
    </message>
    <message>
        <source>Заказ</source>
        <translation type="vanished">Order</translation>
    </message>
    <message>
        <source>Заказ на:</source>
        <translation type="vanished">Order for:</translation>
    </message>
    <message>
        <source>Печать…</source>
        <translation type="vanished">Print…</translation>
    </message>
    <message>
        <source>Сохранить в PDF…</source>
        <translation type="vanished">Save as PDF…</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Импорт CSV…</source>
        <translation>&amp;Import CSV…</translation>
    </message>
    <message>
        <source>&amp;Печать заказа…</source>
        <translation>&amp;Print the order…</translation>
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation>Ctrl+P</translation>
    </message>
    <message>
        <source>&amp;Сохранить заказ в PDF…</source>
        <translation type="vanished">&amp;Save the order as PDF…</translation>
    </message>
    <message>
        <source>&amp;Выход</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Неизвестная ошибка</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>Название киоска:</source>
        <translation type="vanished">Kiosk name:</translation>
    </message>
    <message>
        <source>на листе заказа, например «Киоск у вокзала»</source>
        <translation type="vanished">on the order sheet, for example &quot;Station kiosk&quot;</translation>
    </message>
    <message>
        <source>Дни выхода</source>
        <translation type="vanished">Publication days</translation>
    </message>
    <message>
        <source>Например: ежедневно, пн-сб, чт, пн,ср,пт. Пусто: дни выхода видны по журналу.</source>
        <translation type="vanished">For example: daily, mon-sat, thu, mon,wed,fri. Empty: the log shows the days.</translation>
    </message>
    <message>
        <source>&amp;Новая база…</source>
        <translation>&amp;New database…</translation>
    </message>
    <message>
        <source>&amp;Обновить</source>
        <translation type="vanished">&amp;Refresh</translation>
    </message>
    <message>
        <source>F5</source>
        <translation>F5</translation>
    </message>
    <message>
        <source>Копия владельца: прибыль и примечания</source>
        <translation type="vanished">Owner&apos;s copy: profit and notes</translation>
    </message>
    <message>
        <source>Для поставщика — только газеты и заказ</source>
        <translation type="vanished">For the distributor: only the newspapers and the order</translation>
    </message>
    <message>
        <source>Чего ждёт журнал</source>
        <translation>What the journal waits for</translation>
    </message>
    <message>
        <source>&amp;Отменить</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Открыть базу…</source>
        <translation>&amp;Open database…</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Резервная копия…</source>
        <translation>&amp;Backup…</translation>
    </message>
    <message>
        <source>&amp;Экспорт…</source>
        <translation>&amp;Export…</translation>
    </message>
    <message>
        <source>О&amp;бновить</source>
        <translation>Re&amp;fresh</translation>
    </message>
    <message>
        <source>&amp;Сохранить</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Сохранить заказ в P&amp;DF…</source>
        <translation>Save the order as P&amp;DF…</translation>
    </message>
</context>
<context>
    <name>OpenDatabaseDialog</name>
    <message>
        <source>Открыть базу</source>
        <translation>Open database</translation>
    </message>
    <message>
        <source>&amp;Файл SQLite:</source>
        <translation>SQLite &amp;file:</translation>
    </message>
    <message>
        <source>&amp;Выбрать…</source>
        <translation>&amp;Browse…</translation>
    </message>
    <message>
        <source>&amp;Строка подключения ODBC:</source>
        <translation>ODBC connection &amp;string:</translation>
    </message>
    <message>
        <source>например Driver=PostgreSQL Unicode;Server=…;Database=…</source>
        <translation>for example Driver=PostgreSQL Unicode;Server=…;Database=…</translation>
    </message>
</context>
<context>
    <name>OrderSheet</name>
    <message>
        <source>заказ киоска %1 не удалось разместить на страницах: он слишком длинный</source>
        <translation>the order of kiosk %1 could not be laid out on pages: it is too long</translation>
    </message>
    <message>
        <source>в PDF вышло страниц: %1 из %2</source>
        <translation>the PDF came out with %1 pages of %2</translation>
    </message>
    <message>
        <source>PDF не начат</source>
        <translation>the PDF could not be started</translation>
    </message>
    <message>
        <source>Не удалось записать %1: %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <source>Заказ на %1, %2</source>
        <translation>Order for %1, %2</translation>
    </message>
    <message>
        <source>№</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>Газета</source>
        <translation>Newspaper</translation>
    </message>
    <message>
        <source>Заказ</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Прибыль в день</source>
        <translation>Profit per day</translation>
    </message>
    <message>
        <source>Примечание</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Итого</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Итого за выпуски</source>
        <translation>Total per issue</translation>
    </message>
    <message>
        <source>код %1</source>
        <translation>code %1</translation>
    </message>
    <message>
        <source>%1, код %2</source>
        <translation>%1, code %2</translation>
    </message>
    <message>
        <source>%1 за выпуск</source>
        <translation>%1 per issue</translation>
    </message>
    <message>
        <source>Выпуск</source>
        <translation>Issue</translation>
    </message>
    <message>
        <source>Заказ на %1</source>
        <translation>Order for %1</translation>
    </message>
    <message>
        <source>Заказ на %1, %2 — %3</source>
        <translation>Order for %1, %2 — %3</translation>
    </message>
    <message>
        <source>нет продаж в журнале: заказ решите сами</source>
        <translation>no sales in the log: decide the order yourself</translation>
    </message>
    <message>
        <source>мало данных выше %1: для проверки можно %2</source>
        <translation>little data above %1: to check, you may order %2</translation>
    </message>
    <message>
        <source>заказ по всем дням недели: своих дней меньше %1</source>
        <translation>order of all weekdays: this weekday has fewer than %1 days</translation>
    </message>
    <message>
        <source>Заказа нет: %1</source>
        <translation>No order: %1</translation>
    </message>
    <message>
        <source>Id %1 у нескольких газет в tab2: заказа нет, исправьте базу</source>
        <translation>Id %1 belongs to several newspapers in tab2: no order; correct the database</translation>
    </message>
    <message>
        <source>возврат по полной цене: заказан наибольший привоз; если возврат чего-то стоит, снизьте цену возврата</source>
        <translation>returns at the full price: the largest delivery is ordered; if returns cost something, lower the return price</translation>
    </message>
    <message>
        <source>возврат бесплатный: заказ выше прежнего, чтобы узнать спрос</source>
        <translation>free return: ordered above the past, to learn the demand</translation>
    </message>
</context>
<context>
    <name>OrderTab</name>
    <message>
        <source>Заказ &amp;на:</source>
        <translation>Order &amp;for:</translation>
    </message>
    <message>
        <source>Дата заказа</source>
        <translation>The order&apos;s date</translation>
    </message>
    <message>
        <source>&amp;Копия владельца: прибыль и примечания</source>
        <translation>The owner&apos;s &amp;copy: profit and notes</translation>
    </message>
    <message>
        <source>Для поставщика — только газеты и заказ</source>
        <translation>For the distributor: only the newspapers and the order</translation>
    </message>
    <message>
        <source>&amp;Печать…</source>
        <translation>&amp;Print…</translation>
    </message>
    <message>
        <source>Сохранить в P&amp;DF…</source>
        <translation>Save as P&amp;DF…</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Заказ</source>
        <translation>Order</translation>
    </message>
</context>
<context>
    <name>PapersModel</name>
    <message>
        <source>Дни выхода: например, ежедневно, пн-сб, чт или пн,ср,пт; пусто — по журналу</source>
        <translation type="vanished">Publication days: for example daily, mon-sat, thu or mon,wed,fri; empty: from the log</translation>
    </message>
    <message>
        <source>Например: ежедневно, пн-сб, чт, пн,ср,пт. Пусто: дни выхода видны по журналу.</source>
        <translation type="vanished">For example: daily, mon-sat, thu, mon,wed,fri. Empty: the log shows the days.</translation>
    </message>
    <message>
        <source>№</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>Газета</source>
        <translation>Newspaper</translation>
    </message>
    <message>
        <source>Цена продажи</source>
        <translation>Sale price</translation>
    </message>
    <message>
        <source>Цена закупки</source>
        <translation>Purchase price</translation>
    </message>
    <message>
        <source>Цена возврата</source>
        <translation>Return price</translation>
    </message>
    <message>
        <source>Дни выхода</source>
        <translation>Publication days</translation>
    </message>
    <message>
        <source>Дни выхода: например, %1; пусто — по журналу</source>
        <translation>Publication days: for example %1; empty: from the log</translation>
    </message>
    <message>
        <source>Например: %1. Пусто: дни выхода видны по журналу.</source>
        <translation>For example: %1. Empty: the log shows the days.</translation>
    </message>
    <message>
        <source>Выпуск в продаже дней: %1.</source>
        <translation type="vanished">An issue is on sale for %1 days.</translation>
    </message>
    <message>
        <source>Сколько дней выпуск в продаже, от 1 до %1. Пусто: до выхода следующего.</source>
        <translation>How many days an issue is on sale, 1 to %1. Empty: until the next one.</translation>
    </message>
    <message>
        <source>Дней в продаже</source>
        <translation>Days on sale</translation>
    </message>
</context>
<context>
    <name>PapersTab</name>
    <message>
        <source>&amp;Название киоска:</source>
        <translation>Kiosk&apos;s &amp;name:</translation>
    </message>
    <message>
        <source>на листе заказа, например «Киоск у вокзала»</source>
        <translation>on the order sheet, for example &quot;Station kiosk&quot;</translation>
    </message>
    <message>
        <source>Газеты и цены</source>
        <translation>Newspapers and prices</translation>
    </message>
    <message>
        <source>Состояние газет</source>
        <translation>The newspapers&apos; state</translation>
    </message>
    <message>
        <source>Добавить газе&amp;ту</source>
        <translation>Add a news&amp;paper</translation>
    </message>
    <message>
        <source>Со&amp;хранить газеты</source>
        <translation>Save the ne&amp;wspapers</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Id %1 is on several newspapers in tab2: no order, correct the database</translation>
    </message>
    <message>
        <source>возврат по полной цене: заказан наибольший привоз; если возврат чего-то стоит, снизьте цену возврата</source>
        <translation type="vanished">returns credited at the full price: the largest delivery is ordered; if a return costs something, lower the return price</translation>
    </message>
    <message>
        <source>возврат бесплатный: заказ выше прежнего, чтобы узнать спрос</source>
        <translation type="vanished">free return: ordered above the past, to learn the demand</translation>
    </message>
    <message>
        <source>Киоск</source>
        <translation>Kiosk</translation>
    </message>
    <message>
        <source>Ко&amp;д:</source>
        <translation>Co&amp;de:</translation>
    </message>
    <message>
        <source>на бланке распространителя</source>
        <translation>on the distributor&apos;s form</translation>
    </message>
    <message>
        <source>Часы &amp;работы:</source>
        <translation>Opening &amp;hours:</translation>
    </message>
    <message>
        <source>ЧЧ:ММ-ЧЧ:ММ</source>
        <translation>HH:MM-HH:MM</translation>
    </message>
    <message>
        <source>Открытие и закрытие, например 06:00-20:00</source>
        <translation>Opening and closing, such as 06:00-20:00</translation>
    </message>
    <message>
        <source>&amp;Спрос за день:</source>
        <translation>&amp;Demand over the day:</translation>
    </message>
    <message>
        <source>Когда приходят покупатели. Не знаете — оставьте «больше утром»: заказ не завысится</source>
        <translation>When buyers come. Not sure? Keep “mostly in the morning”: the order will not come out too high</translation>
    </message>
</context>
<context>
    <name>Refusal</name>
    <message>
        <source>Код киоска длиннее %1 знаков</source>
        <translation>The kiosk&apos;s code is longer than %1 characters</translation>
    </message>
    <message>
        <source>Название киоска длиннее %1 знаков</source>
        <translation>The kiosk&apos;s name is longer than %1 characters</translation>
    </message>
    <message>
        <source>В коде киоска управляющий символ или знак направления текста</source>
        <translation>The kiosk&apos;s code has a control character or a text direction mark</translation>
    </message>
    <message>
        <source>В названии киоска управляющий символ или знак направления текста</source>
        <translation>The kiosk&apos;s name has a control character or a text direction mark</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Id %1: %2</source>
        <translation>Id %1: %2</translation>
    </message>
    <message>
        <source>%1, Id %2: %3</source>
        <translation>%1, Id %2: %3</translation>
    </message>
    <message>
        <source>%1, Id %2: газета указана дважды</source>
        <translation>%1, Id %2: the newspaper is given twice</translation>
    </message>
    <message>
        <source>Газеты с Id %1 в базе уже нет: её удалили в другом месте. Ничего не записано.</source>
        <translation>The database no longer has a newspaper with Id %1: it was removed elsewhere. Nothing is written.</translation>
    </message>
    <message>
        <source>Id %1 уже у другой газеты: ничего не записано.</source>
        <translation>Another newspaper has Id %1: nothing is written.</translation>
    </message>
    <message>
        <source>Id газеты меньше 0: ничего не записано.</source>
        <translation>A newspaper&apos;s Id is below 0: nothing is written.</translation>
    </message>
    <message>
        <source>Свободных Id для новой газеты не осталось: ничего не записано.</source>
        <translation>No Id is left for a new newspaper: nothing is written.</translation>
    </message>
    <message>
        <source>В файле есть ошибки: ничего не записано.</source>
        <translation>The file has problems: nothing is written.</translation>
    </message>
    <message>
        <source>Номер выпуска длиннее %1 знаков</source>
        <translation>The issue number is longer than %1 characters</translation>
    </message>
    <message>
        <source>В номере выпуска управляющий символ или знак направления текста</source>
        <translation>The issue number has a control character or a text direction mark</translation>
    </message>
    <message>
        <source>Строк, которые уже есть в журнале: %1. Ничего не записано.</source>
        <translation>Rows the log holds already: %1. Nothing is written.</translation>
    </message>
    <message>
        <source>Часы работы киоска, записанные в базе, — не день (%1): запишите их заново</source>
        <translation>The kiosk&apos;s opening hours stored in the database are not a day (%1): save them again</translation>
    </message>
    <message>
        <source>Пока файл проверялся, журнал изменили в другом месте, и строки файла с ним больше не сходятся. Ничего не записано.</source>
        <translation>The log was changed elsewhere while the file was being checked, and the file&apos;s rows no longer fit it. Nothing is written.</translation>
    </message>
</context>
<context>
    <name>Usage errors</name>
    <message>
        <source>для --shard нужно K/N, целые числа, 1 &lt;= K &lt;= N, а не «%1»</source>
        <translation>--shard needs K/N, whole numbers with 1 &lt;= K &lt;= N, not &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 указывается вместе с --kiosks</source>
        <translation>%1 goes with --kiosks</translation>
    </message>
    <message>
        <source>заказы нескольких киосков (--kiosks) пишутся в один PDF, не в CSV</source>
        <translation>the orders of several kiosks (--kiosks) go into one PDF, not a CSV</translation>
    </message>
    <message>
        <source>для --jobs нужно целое число больше 0, а не «%1»</source>
        <translation>--jobs needs a whole number above 0, not &apos;%1&apos;</translation>
    </message>
    <message>
        <source>для --timeout нужно целое число секунд от 1 до %1, а не «%2»</source>
        <translation>--timeout needs a whole number of seconds from 1 to %1, not &apos;%2&apos;</translation>
    </message>
    <message>
        <source>--timeout указывается вместе с командой</source>
        <translation>--timeout goes with a command</translation>
    </message>
    <message>
        <source>%1 указан дважды</source>
        <translation>%1 given twice</translation>
    </message>
    <message>
        <source>%1 и %2 не указываются вместе</source>
        <translation>%1 and %2 cannot be combined</translation>
    </message>
    <message>
        <source>--replace указывается вместе с --import или --newspapers</source>
        <translation>--replace goes with --import or --newspapers</translation>
    </message>
    <message>
        <source>--columns указывается вместе с --import</source>
        <translation>--columns goes with --import</translation>
    </message>
    <message>
        <source>--columns: %1</source>
        <translation>--columns: %1</translation>
    </message>
    <message>
        <source>%1 указывается вместе с --order-sheet</source>
        <translation>%1 goes with --order-sheet</translation>
    </message>
    <message>
        <source>--kiosks называет базу и метку каждого киоска; с ним не указываются ни --put, ни --kiosk-name</source>
        <translation>--kiosks names each kiosk&apos;s database and label; it takes neither --put nor --kiosk-name</translation>
    </message>
    <message>
        <source>--date: нужна дата ГГГГ-ММ-ДД от %1 до %2, а не «%3»</source>
        <translation>--date takes a date YYYY-MM-DD from %1 to %2: %3</translation>
    </message>
    <message>
        <source>Справка: kiosk-journal --help</source>
        <translation>Try kiosk-journal --help</translation>
    </message>
    <message>
        <source>%1 указывается вместе с --export</source>
        <translation>%1 goes with --export</translation>
    </message>
    <message>
        <source>%1: нужна дата ДД.ММ.ГГГГ или ГГГГ-ММ-ДД от %2 до %3, а не «%4»</source>
        <translation>%1 takes a date DD.MM.YYYY or YYYY-MM-DD from %2 to %3, not &quot;%4&quot;</translation>
    </message>
    <message>
        <source>для --half-life нужно число недель от %1 до %2 или none, а не «%3»</source>
        <translation>--half-life needs a number of weeks from %1 to %2, or none, not &apos;%3&apos;</translation>
    </message>
    <message>
        <source>--from позже, чем --to</source>
        <translation>--from is later than --to</translation>
    </message>
    <message>
        <source>--profile указывается вместе с --opening-hours</source>
        <translation>--profile goes with --opening-hours</translation>
    </message>
    <message>
        <source>для --opening-hours нужно ЧЧ:ММ-ЧЧ:ММ, открытие раньше закрытия, а не «%1»</source>
        <translation>--opening-hours needs HH:MM-HH:MM, opening before closing, not &apos;%1&apos;</translation>
    </message>
    <message>
        <source>для --profile нужно одно из: %1, а не «%2»</source>
        <translation>--profile needs one of: %1, not &apos;%2&apos;</translation>
    </message>
</context>
<context>
    <name>ValueProblem</name>
    <message>
        <source>%1, %2, %3 или %4</source>
        <translation>%1, %2, %3 or %4</translation>
    </message>
    <message>
        <source>Укажите название газеты</source>
        <translation>Enter the newspaper&apos;s name</translation>
    </message>
    <message>
        <source>Название длиннее %1 знаков</source>
        <translation>The name is longer than %1 characters</translation>
    </message>
    <message>
        <source>Цена: число от 0 с одним знаком после запятой</source>
        <translation type="vanished">Price: a number from 0 with one decimal place</translation>
    </message>
    <message>
        <source>Цена: не больше %1 цифр до запятой</source>
        <translation>Price: at most %1 digits before the decimal point</translation>
    </message>
    <message>
        <source>Нужно целое число от 0</source>
        <translation>A whole number from 0 is needed</translation>
    </message>
    <message>
        <source>Слишком большое число</source>
        <translation>The number is too large</translation>
    </message>
    <message>
        <source>Укажите, сколько продано или сколько вернули</source>
        <translation>Enter the copies sold or returned</translation>
    </message>
    <message>
        <source>Продано больше, чем привезли</source>
        <translation>More sold than delivered</translation>
    </message>
    <message>
        <source>Продано больше, чем осталось от выпуска в продаже</source>
        <translation>More sold than the issue on sale has left</translation>
    </message>
    <message>
        <source>Не дата: нужен день с %1 по %2</source>
        <translation>Not a date: a day from %1 to %2 is needed</translation>
    </message>
    <message>
        <source>Газета с таким названием уже есть</source>
        <translation>A newspaper of that name exists already</translation>
    </message>
    <message>
        <source>Сначала укажите, сколько привезли</source>
        <translation>Enter the copies delivered first</translation>
    </message>
    <message>
        <source>В названии управляющий символ или знак направления текста</source>
        <translation>The name has a control or text direction character</translation>
    </message>
    <message>
        <source>Продажи позже завтрашнего дня не записываются</source>
        <translation>Sales later than tomorrow are not saved</translation>
    </message>
    <message>
        <source>Название похоже на название другой газеты</source>
        <translation>The name looks like another newspaper&apos;s</translation>
    </message>
    <message>
        <source>Время: ЧЧ:ММ, например 11:05</source>
        <translation>Time: HH:MM, such as 11:05</translation>
    </message>
    <message>
        <source>Время вне часов работы киоска, %1–%2</source>
        <translation>Time outside the kiosk&apos;s opening hours, %1–%2</translation>
    </message>
    <message>
        <source>Время распродажи — только для дня, когда продано всё</source>
        <translation>A sell-out time only for a day when everything sold</translation>
    </message>
    <message>
        <source>Возврат выпуска пишите в его последний день продажи или в день привоза следующего</source>
        <translation>Write an issue&apos;s returns on its last day on sale or on the day the next one arrives</translation>
    </message>
    <message>
        <source>Цена: число от 0; знаков после запятой не больше: %1</source>
        <translation>Price: a number from 0 with at most %1 decimal places</translation>
    </message>
    <message>
        <source>Возврат больше, чем привезли</source>
        <translation>More returned than delivered</translation>
    </message>
    <message>
        <source>Дней в продаже: целое число от 1 до %1; пусто — до выхода следующего</source>
        <translation>Days on sale: a whole number from 1 to %1; empty: until the next issue</translation>
    </message>
</context>
<context>
    <name>WriteFailure</name>
    <message>
        <source>это символическая ссылка, запись через неё не делается</source>
        <translation>it is a symbolic link, nothing is written through it</translation>
    </message>
    <message>
        <source>это не обычный файл и не устройство</source>
        <translation>it is neither a regular file nor a device</translation>
    </message>
</context>
<context>
    <name>kiosk::journal::CalendarTab</name>
    <message>
        <source>Читаю выходные дни…</source>
        <translation type="vanished">Reading the days off…</translation>
    </message>
    <message>
        <source>Выходной %1 добавлен.</source>
        <translation>Day off %1 added.</translation>
    </message>
    <message>
        <source>Выходной %1 убран.</source>
        <translation>Day off %1 removed.</translation>
    </message>
    <message>
        <source>Сохраняю выходные дни…</source>
        <translation>Saving the days off…</translation>
    </message>
    <message>
        <source>%1, № %2</source>
        <translation>%1, no. %2</translation>
    </message>
    <message>
        <source>Сохраняю дату выпуска…</source>
        <translation>Saving the issue date…</translation>
    </message>
    <message>
        <source>Выпуск %1 записан: %2.</source>
        <translation>Issue %1 saved: %2.</translation>
    </message>
    <message>
        <source>Убираю дату выпуска…</source>
        <translation>Removing the issue date…</translation>
    </message>
    <message>
        <source>Выпуск %1 убран: %2.</source>
        <translation>Issue %1 removed: %2.</translation>
    </message>
    <message>
        <source>Импорт дат выпусков</source>
        <translation>Import issue dates</translation>
    </message>
    <message>
        <source>Таблицы CSV (*.csv *.txt);;Все файлы (*)</source>
        <translation>CSV tables (*.csv *.txt);;All files (*)</translation>
    </message>
    <message>
        <source>Читаю даты выпусков…</source>
        <translation>Reading the issue dates…</translation>
    </message>
    <message>
        <source>Записываю даты выпусков…</source>
        <translation>Writing the issue dates…</translation>
    </message>
    <message>
        <source>Записано выпусков: %1.</source>
        <translation>Issues written: %1.</translation>
    </message>
    <message>
        <source>Читаю календарь…</source>
        <translation>Reading the calendar…</translation>
    </message>
    <message>
        <source>Выходных добавлено: %1.</source>
        <translation>Days off added: %1.</translation>
    </message>
</context>
<context>
    <name>kiosk::journal::ChartTab</name>
    <message>
        <source>Читаю журнал для графика…</source>
        <translation>Reading the log for the chart…</translation>
    </message>
</context>
<context>
    <name>kiosk::journal::DayTab</name>
    <message>
        <source>Читаю день %1…</source>
        <translation>Reading the day %1…</translation>
    </message>
    <message>
        <source>Изменения за %1 не сохранены. Сохранить их?</source>
        <translation>The changes of %1 are not saved. Save them?</translation>
    </message>
    <message>
        <source>День не сохранён: исправьте отмеченные ячейки.</source>
        <translation>The day was not saved: correct the marked cells.</translation>
    </message>
    <message>
        <source>День сохранён.</source>
        <translation>The day was saved.</translation>
    </message>
    <message>
        <source>Сохраняю день %1…</source>
        <translation>Saving the day %1…</translation>
    </message>
    <message>
        <source>День %1 изменили в другом месте, пока он был открыт здесь.

Да: записать ваши числа вместо тех.
Нет: показать то, что записано сейчас.
Отмена: вернуться к правке.</source>
        <translation>The day %1 was changed elsewhere while it was open here.

Yes: write your numbers over those.
No: show what is stored now.
Cancel: go back to editing.</translation>
    </message>
    <message>
        <source>Читаю поставки за %1…</source>
        <translation>Reading the deliveries of %1…</translation>
    </message>
    <message>
        <source>За %1 поставок нет, или они уже указаны.</source>
        <translation>No deliveries on %1, or they are given already.</translation>
    </message>
    <message>
        <source>Поставки за %1 скопированы: газет %2.</source>
        <translation>The deliveries of %1 are copied: %2 newspapers.</translation>
    </message>
    <message>
        <source>Читаю часы работы киоска…</source>
        <translation>Reading the kiosk&apos;s opening hours…</translation>
    </message>
</context>
<context>
    <name>kiosk::journal::HolidaysDialog</name>
    <message>
        <source>Добавить отмеченные</source>
        <translation>Add those ticked</translation>
    </message>
    <message>
        <source>%1, %2 — %3</source>
        <translation>%1, %2 — %3</translation>
    </message>
    <message>
        <source>(уже выходной)</source>
        <translation>(a day off already)</translation>
    </message>
</context>
<context>
    <name>kiosk::journal::ImportDialog</name>
    <message>
        <source>%1: строк с данными %2.</source>
        <translation>%1: %2 rows of data.</translation>
    </message>
    <message>
        <source>Записать</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Показаны первые %1.</source>
        <translation>The first %1 are shown.</translation>
    </message>
    <message>
        <source>…и ещё %1</source>
        <translation type="vanished">…and %1 more</translation>
    </message>
</context>
<context>
    <name>kiosk::journal::IssueDatesDialog</name>
    <message>
        <source>Записать</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>%1: выпусков %2.</source>
        <translation>%1: %2 issues.</translation>
    </message>
    <message>
        <source>Показаны первые %1.</source>
        <translation>The first %1 are shown.</translation>
    </message>
</context>
<context>
    <name>kiosk::journal::JournalWindow</name>
    <message>
        <source>В базе нет журнала продаж (таблицы %1). Создать его?</source>
        <translation>The database has no sales log (table %1). Create it?</translation>
    </message>
    <message>
        <source>День не сохранён: исправьте отмеченные ячейки.</source>
        <translation type="vanished">The day was not saved: correct the marked cells.</translation>
    </message>
    <message>
        <source>День %1 изменили в другом месте, пока он был открыт здесь.

Да: записать ваши числа вместо тех.
Нет: показать то, что записано сейчас.
Отмена: вернуться к правке.</source>
        <translation type="vanished">The day %1 was changed elsewhere while it was open here.

Yes: write your numbers over those.
No: show what is stored now.
Cancel: go back to editing.</translation>
    </message>
    <message>
        <source>День сохранён.</source>
        <translation type="vanished">The day was saved.</translation>
    </message>
    <message>
        <source>Газеты не сохранены: исправьте отмеченные ячейки.</source>
        <translation type="vanished">The newspapers were not saved: correct the marked cells.</translation>
    </message>
    <message>
        <source>Газеты сохранены.</source>
        <translation type="vanished">The newspapers were saved.</translation>
    </message>
    <message>
        <source>Импорт CSV</source>
        <translation>Import CSV</translation>
    </message>
    <message>
        <source>Таблицы CSV (*.csv *.txt);;Все файлы (*)</source>
        <translation>CSV tables (*.csv *.txt);;All files (*)</translation>
    </message>
    <message>
        <source>Не удалось прочесть %1: %2</source>
        <translation type="vanished">Cannot read %1: %2</translation>
    </message>
    <message>
        <source>Записано строк: %1</source>
        <translation>Rows written: %1</translation>
    </message>
    <message>
        <source>Сохранить заказ в PDF</source>
        <translation type="vanished">Save the order as PDF</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation type="vanished">PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Изменения за %1 не сохранены. Сохранить их?</source>
        <translation type="vanished">The changes of %1 are not saved. Save them?</translation>
    </message>
    <message>
        <source>Изменения газет и цен не сохранены. Сохранить их?</source>
        <translation type="vanished">The changes to the newspapers and prices are not saved. Save them?</translation>
    </message>
    <message>
        <source>Дни выхода: например, %1; пусто — по журналу</source>
        <translation type="vanished">Publication days: for example %1; empty: from the log</translation>
    </message>
    <message>
        <source>Например: %1. Пусто: дни выхода видны по журналу.</source>
        <translation type="vanished">For example: %1. Empty: the log shows the days.</translation>
    </message>
    <message>
        <source>Новая база</source>
        <translation>New database</translation>
    </message>
    <message>
        <source>Базы SQLite (*.db);;Все файлы (*)</source>
        <translation>SQLite databases (*.db);;All files (*)</translation>
    </message>
    <message>
        <source>Файл %1 уже есть, и он не заменяется. Выберите другое имя.</source>
        <translation>The file %1 exists already and is never replaced. Choose another name.</translation>
    </message>
    <message>
        <source>kiosk и kiosk-report, запущенные из меню, открывают базу, указанную в %1. Открывать им новую базу вместо неё?</source>
        <translation>kiosk and kiosk-report started from the menu open the database named in %1. Open the new database instead?</translation>
    </message>
    <message>
        <source>Создана база %1. Журнал и программы, запущенные из меню, работают с ней. Начните с газет и цен.</source>
        <translation>Created the database %1. The journal and the programs started from the menu work with it. Start with the newspapers and prices.</translation>
    </message>
    <message>
        <source>Создана база %1. Журнал работает с ней; чтобы программы из меню открывали её, сделайте первой строкой %2:
%3</source>
        <translation>Created the database %1. The journal works with it; for the programs started from the menu to open it, make this the first line of %2:
%3</translation>
    </message>
    <message>
        <source>&amp;День</source>
        <translation>&amp;Day</translation>
    </message>
    <message>
        <source>&amp;Газеты и цены</source>
        <translation>&amp;Newspapers and prices</translation>
    </message>
    <message>
        <source>&amp;Заказ</source>
        <translation>&amp;Order</translation>
    </message>
    <message>
        <source>Г&amp;рафик</source>
        <translation>&amp;Chart</translation>
    </message>
    <message>
        <source>Открываю журнал…</source>
        <translation>Opening the journal…</translation>
    </message>
    <message>
        <source>Создаю журнал продаж…</source>
        <translation>Creating the sales log…</translation>
    </message>
    <message>
        <source>Подключаюсь к базе…</source>
        <translation>Connecting to the database…</translation>
    </message>
    <message>
        <source>kiosk и kiosk-report, запущенные из меню, открывают базу, указанную в %1. Открывать им эту базу вместо неё?</source>
        <translation>kiosk and kiosk-report started from the menu open the database named in %1. Should they open this database instead?</translation>
    </message>
    <message>
        <source>База не найдена!</source>
        <translation>Database not found!</translation>
    </message>
    <message>
        <source>Резервная копия базы</source>
        <translation>Back up the database</translation>
    </message>
    <message>
        <source>Делаю резервную копию…</source>
        <translation>Making the backup…</translation>
    </message>
    <message>
        <source>Резервная копия: %1</source>
        <translation>Backup: %1</translation>
    </message>
    <message>
        <source>Копию этой базы делает её сервер: используйте его средство выгрузки (pg_dump для PostgreSQL, mariadb-dump для MariaDB).</source>
        <translation>This database is copied by its server: use the server&apos;s dump tool (pg_dump for PostgreSQL, mariadb-dump for MariaDB).</translation>
    </message>
    <message>
        <source>Экспорт в CSV</source>
        <translation>Export as CSV</translation>
    </message>
    <message>
        <source>Таблицы CSV (*.csv)</source>
        <translation>CSV spreadsheets (*.csv)</translation>
    </message>
    <message>
        <source>Выгружаю журнал…</source>
        <translation>Exporting the log…</translation>
    </message>
    <message>
        <source>Записано строк: %1 в %2</source>
        <translation>Rows written: %1 to %2</translation>
    </message>
    <message>
        <source>Заказ записан в %1</source>
        <translation>The order was written to %1</translation>
    </message>
    <message>
        <source>Записываю строки импорта…</source>
        <translation>Writing the imported rows…</translation>
    </message>
    <message>
        <source>Читаю газеты и журнал для импорта…</source>
        <translation>Reading the newspapers and the log for the import…</translation>
    </message>
    <message>
        <source>Отменено: %1</source>
        <translation>Cancelled: %1</translation>
    </message>
    <message>
        <source>&amp;Календарь</source>
        <translation>Ca&amp;lendar</translation>
    </message>
</context>
<context>
    <name>kiosk::journal::OpenDatabaseDialog</name>
    <message>
        <source>Файл базы SQLite</source>
        <translation>SQLite database file</translation>
    </message>
    <message>
        <source>Базы SQLite (*.db *.sqlite);;Все файлы (*)</source>
        <translation>SQLite databases (*.db *.sqlite);;All files (*)</translation>
    </message>
</context>
<context>
    <name>kiosk::journal::OrderTab</name>
    <message>
        <source>Считаю заказ на %1…</source>
        <translation>Computing the order for %1…</translation>
    </message>
    <message>
        <source>Сохранить заказ в PDF</source>
        <translation>Save the order as PDF</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
</context>
<context>
    <name>kiosk::journal::PapersTab</name>
    <message>
        <source>Читаю газеты и цены…</source>
        <translation>Reading the newspapers and prices…</translation>
    </message>
    <message>
        <source>Изменения газет и цен не сохранены. Сохранить их?</source>
        <translation>The changes to the newspapers and prices are not saved. Save them?</translation>
    </message>
    <message>
        <source>Газеты не сохранены: исправьте отмеченные ячейки.</source>
        <translation>The newspapers were not saved: correct the marked cells.</translation>
    </message>
    <message>
        <source>Сохраняю газеты и цены…</source>
        <translation>Saving the newspapers and prices…</translation>
    </message>
    <message>
        <source>«%1» похоже на «%2»: латинские буквы среди русских? Сохранить как отдельную газету?</source>
        <translation>&quot;%1&quot; looks like &quot;%2&quot;: Latin letters among Cyrillic ones? Save it as a newspaper of its own?</translation>
    </message>
    <message>
        <source>Газеты сохранены.</source>
        <translation>The newspapers were saved.</translation>
    </message>
    <message>
        <source>Часы работы: ЧЧ:ММ-ЧЧ:ММ, открытие раньше закрытия, например %1</source>
        <translation>Opening hours: HH:MM-HH:MM, opening before closing, such as %1</translation>
    </message>
    <message>
        <source>Газеты не сохранены: исправьте часы работы киоска.</source>
        <translation>The newspapers were not saved: correct the kiosk&apos;s opening hours.</translation>
    </message>
</context>
</TS>
