<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Check</name>
    <message>
        <source>%1: failed: %2</source>
        <translation>%1: ошибка: %2</translation>
    </message>
    <message>
        <source>%1: not opened</source>
        <translation>%1: не открыт</translation>
    </message>
    <message>
        <source>%1: %2 rows</source>
        <translation>%1: строк: %2</translation>
    </message>
    <message>
        <source>Zapros and R1 read again: %1</source>
        <translation>Повторных чтений Zapros и R1: %1</translation>
    </message>
    <message>
        <source>%1: %2 rows, %3 left out (see the warnings of --sales)</source>
        <translation>%1: строк %2, не учтено %3 (см. предупреждения --sales)</translation>
    </message>
    <message>
        <source>days from %1 to %2</source>
        <translation>дни с %1 по %2</translation>
    </message>
    <message>
        <source>%1: %2 usable days, %3 sold out</source>
        <translation>%1: пригодных дней %2, распродано %3</translation>
    </message>
</context>
<context>
    <name>Output</name>
    <message>
        <source>failed: %1</source>
        <translation>ошибка: %1</translation>
    </message>
    <message>
        <source>no purchase recommended</source>
        <translation>закупка не рекомендуется</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>Newspaper</source>
        <translation>Газета</translation>
    </message>
    <message>
        <source>Sale</source>
        <translation>Продажа</translation>
    </message>
    <message>
        <source>Purchase</source>
        <translation>Закупка</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Возврат</translation>
    </message>
    <message>
        <source>Best total</source>
        <translation>Лучший итог</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Объём</translation>
    </message>
    <message>
        <source>Profit/day</source>
        <translation>Прибыль/день</translation>
    </message>
    <message>
        <source>Returned/day</source>
        <translation>Возврат/день</translation>
    </message>
    <message>
        <source>Sell-out share</source>
        <translation>Доля распродаж</translation>
    </message>
    <message>
        <source>Most profitable</source>
        <translation>Самый прибыльный</translation>
    </message>
    <message>
        <source>Its profit/day</source>
        <translation>Его прибыль/день</translation>
    </message>
    <message>
        <source>Critical ratio</source>
        <translation>Критическое отношение</translation>
    </message>
    <message>
        <source>! the volume with the highest expected profit per day is not the chosen one</source>
        <translation>! объём с наибольшей ожидаемой прибылью в день не совпадает с выбранным</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>Строка</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Итог</translation>
    </message>
    <message>
        <source>Sold/day</source>
        <translation>Продано/день</translation>
    </message>
    <message>
        <source>Unmet/day</source>
        <translation>Не хватило/день</translation>
    </message>
    <message>
        <source>* the chosen volume; ! the highest expected profit per day. Per day: copies and roubles, averaged over the days of the demand table.</source>
        <translation>* выбранный объём; ! наибольшая ожидаемая прибыль в день. В день: экземпляры и рубли в среднем по дням таблицы спроса.</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>предупреждение</translation>
    </message>
    <message>
        <source>Weekday</source>
        <translation>День недели</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Дней</translation>
    </message>
    <message>
        <source>Sold out</source>
        <translation>Распродано</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Заказ</translation>
    </message>
    <message>
        <source>Demand known</source>
        <translation>Спрос известен</translation>
    </message>
    <message>
        <source>Probe</source>
        <translation>Проба</translation>
    </message>
    <message>
        <source>Pooled</source>
        <translation>Общий</translation>
    </message>
    <message>
        <source>Published</source>
        <translation>Выходит</translation>
    </message>
    <message>
        <source>None delivered</source>
        <translation>Без поставки</translation>
    </message>
    <message>
        <source>Published &quot;no&quot;: nothing delivered on this weekday&apos;s last %1 occurrences, or the owner&apos;s schedule says so: order 0.</source>
        <translation>Выходит &quot;нет&quot;: в последние %1 таких дня недели ничего не поставлялось, или так указано в расписании владельца: заказ 0.</translation>
    </message>
    <message>
        <source>P(demand &gt;= volume)</source>
        <translation>P(спрос &gt;= объём)</translation>
    </message>
    <message>
        <source>Sales as demand: P</source>
        <translation>Продажи как спрос: P</translation>
    </message>
    <message>
        <source>no usable day</source>
        <translation>нет пригодных дней</translation>
    </message>
    <message>
        <source>Sales as demand</source>
        <translation>Продажи как спрос</translation>
    </message>
    <message>
        <source>Demand known &quot;no&quot;: the best order may lie above anything ever delivered; order the probe on some days to learn more.</source>
        <translation>Спрос известен &quot;нет&quot;: лучший заказ может быть больше всего, что когда-либо поставлялось; закажите пробный объём в некоторые дни, чтобы узнать больше.</translation>
    </message>
    <message>
        <source>Pooled: a weekday with fewer than %1 usable days takes the order of all days.</source>
        <translation>Общий: день недели, у которого меньше %1 пригодных дней, получает заказ по всем дням.</translation>
    </message>
    <message>
        <source>Pooled, for a weekly or monthly: issues that came on a weekday fewer than %1 times take the order of all its issues.</source>
        <translation>Общий, у еженедельного или ежемесячного: выпуски дня недели, на который они выходили меньше %1 раз, получают заказ по всем его выпускам.</translation>
    </message>
    <message>
        <source>%1 per issue</source>
        <translation>%1 за выпуск</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>График</translation>
    </message>
    <message>
        <source>Issues</source>
        <translation>Выпусков</translation>
    </message>
    <message>
        <source>Profit/issue</source>
        <translation>Прибыль/выпуск</translation>
    </message>
    <message>
        <source>Its profit/issue</source>
        <translation>Его прибыль/выпуск</translation>
    </message>
    <message>
        <source>* the order; ~ the order with each day&apos;s sales taken as its demand. Per day: roubles, expected under the estimate.</source>
        <translation>* заказ; ~ заказ, если продажи каждого дня считать его спросом. В день: рубли, ожидаемые по оценке.</translation>
    </message>
    <message>
        <source>* the order; ~ the order with each issue&apos;s sales taken as its demand. Per issue: roubles, expected under the estimate.</source>
        <translation>* заказ; ~ заказ, если продажи каждого выпуска считать его спросом. За выпуск: рубли, ожидаемые по оценке.</translation>
    </message>
    <message>
        <source>A weekly&apos;s or monthly&apos;s: each issue&apos;s sales in place of each day&apos;s, and roubles per issue.</source>
        <translation>У еженедельного или ежемесячного: продажи каждого выпуска вместо продаж дня и рубли за выпуск.</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>да</translation>
    </message>
    <message>
        <source>no</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>Comes out</source>
        <translation>Выходит</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Уровень</translation>
    </message>
    <message>
        <source>Half-life</source>
        <translation>Полупериод</translation>
    </message>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>Sold out at</source>
        <translation>Распродано в</translation>
    </message>
</context>
<context>
    <name>Usage</name>
    <message>
        <source>Usage: kiosk-report [options]
Works out, for every newspaper, how many copies to buy, as kiosk does.

Where the database is (by default the first line of Put.txt in the current directory):
  --put FILE          read the connection string from the first line of FILE
  --connect STRING    use STRING as the connection string (&quot;-&quot;: the first line
                      of standard input, which keeps a password out of ps)
  --kiosks FILE       a list of kiosks, one a line: a label, a tab, and the path of
                      that kiosk&apos;s Put.txt-style file (relative to the list&apos;s
                      folder; &quot;-&quot;: standard input); # starts a comment
                      --put, --connect and --kiosks may each be given more than
                      once: every kiosk is then reported under its label (the
                      list&apos;s, the --put file or &quot;connection N&quot;), in the order given
  --jobs N            compute N kiosks at once, each on its own connection
                      (default: one per processor; fewer when the limits of
                      memory or open files allow no more)
  --shard K/N         only every N-th kiosk, from the K-th, so that N runs
                      together report the whole list
  --timeout SECONDS   wait at most SECONDS for connecting and for each query
                      (default: 15 to connect, 30 per query; at most 86400)

What to report:
  --check             instead of the decisions: connect, open the three data sets
                      and show each one&apos;s row count and the column type each of
                      its fields was matched to
  --paper ID          only the newspaper(s) with this Id
  --details           also every candidate volume: its weighted total, and per day
                      copies sold, returned and not there, the sell-out share and
                      the expected profit
  --format FORMAT     text (default), csv or json; in text, control characters
                      in names and warnings show as escapes (\n, \x1b); in
                      csv, a text that starts with =, +, -, @, tab or CR gets
                      a leading &apos; so that a spreadsheet does not run it as a
                      formula
  --chart FILE        draw the weighted totals and the expected profit per day
                      to FILE (.svg or .png)
  --chart-dir DIR     the same, one SVG file per newspaper in DIR (made if
                      missing), named by its row and its name

From the daily sales log instead of Tab1:
  --sales             each newspaper&apos;s order from its own days in the log Prodazhi
                      (Den, Id, Postavleno, Prodano); a day sold out counts as
                      demand of at least what was delivered, a day with nothing
                      delivered counts not at all; the pooled order mixes each
                      weekday&apos;s own estimate, so that strong days&apos; big deliveries
                      do not lend their volumes to weak days; a weekly&apos;s or
                      monthly&apos;s issue (its delivery, then days with sales alone)
                      counts as one day; with --check, describe the log
  --sales-table NAME  read the log from the table or view NAME (implies --sales)
  --by-weekday        also an order for each weekday, from that weekday&apos;s days
                      when it has at least %1, else the pooled one; 0 on a
                      weekday the newspaper is not published (none of its last
                      %2 occurrences had a delivery, or the owner&apos;s schedule);
                      a weekly or monthly: the weekdays its issues came on alone,
                      under its schedule, with its profit per issue
  --half-life WEEKS   weigh each day by 2^(-age / (7 x WEEKS)), its age counted in
                      days before the newspaper&apos;s latest day, WEEKS from %3 to
                      %4; none: all alike.
                      Default: chosen for the kiosk from none, 52, 26, 16, 8 and 4
                      weeks, each with or without each weekday&apos;s level of its last
                      16 weeks, or none with the level times a season ratio (last
                      year&apos;s next 8 weeks against its 16 before), by how well each
                      would have ordered the log&apos;s last 4 x 4 weeks from the days
                      before them; level: the ratio used, with the season the two
                      multiplied
  --date YYYY-MM-DD   instead, each newspaper&apos;s order for that date: a daily&apos;s
                      weekday order, a weekly&apos;s or monthly&apos;s for its issue that
                      day, or 0 where it has none that day (CSV and JSON add
                      issue_date, issue_number, on_sale_days); the same orders
                      as kiosk-journal&apos;s order sheet

What if (nothing is written to the database):
  --sale P            sale price P (6.5 or 6,5) for this run instead of tab2&apos;s
  --purchase P        purchase price P for this run
  --return P          return price P for this run

  --help              show this help
  --version           show the version

A value may also be joined to its option with &apos;=&apos;, as in --format=csv or
--sale=6.5.

Exit codes: 0 all computed, 1 some newspaper or data set failed, 2 usage error,
3 database not found; with many kiosks, the worst of theirs. A chain&apos;s CSV and
JSON give every kiosk a kiosk_status: ok, or not_found, timed_out or failed with
its kiosk_cause; a script takes the exit code for a summary and these records for
which kiosks need attention.

Beside each decision: the expected profit per day, copies returned per day and the
share of sell-out days at the chosen volume, the volume with the highest expected
profit per day, and the critical ratio (sale - purchase) / (sale - return). Money is
in roubles and copies per day, rounded to two places, halves away from zero.
Warnings about the data go to standard error.
</source>
        <translation>Использование: kiosk-report [параметры]
Рассчитывает для каждой газеты, сколько экземпляров закупить, так же, как kiosk.

Где база данных (по умолчанию первая строка Put.txt в текущем каталоге):
  --put ФАЙЛ          взять строку подключения из первой строки ФАЙЛА
  --connect СТРОКА    использовать СТРОКУ как строку подключения (&quot;-&quot;: первая
                      строка стандартного ввода, так пароль не виден в ps)
  --kiosks ФАЙЛ       список киосков, по одному в строке: метка, табуляция и путь
                      к файлу этого киоска в формате Put.txt (относительно
                      каталога списка; &quot;-&quot;: стандартный ввод); # начинает
                      комментарий
                      --put, --connect и --kiosks можно указать несколько раз:
                      тогда каждый киоск выводится под своей меткой (из списка,
                      путь файла --put или &quot;connection N&quot;) в заданном порядке
  --jobs N            рассчитывать N киосков одновременно, каждый по своему
                      подключению (по умолчанию: по одному на процессор; меньше,
                      если пределы памяти или открытых файлов не дают больше)
  --shard K/N         только каждый N-й киоск, начиная с K-го, чтобы N запусков
                      вместе дали весь список
  --timeout СЕКУНДЫ   ждать не дольше СЕКУНД подключения и каждого запроса
                      (по умолчанию: 15 на подключение, 30 на запрос; не больше
                      86400)

Что выводить:
  --check             вместо решений: подключиться, открыть три набора данных
                      и показать для каждого число строк и тип столбца,
                      с которым сопоставлено каждое его поле
  --paper ID          только газету (газеты) с этим Id
  --details           также каждый возможный объём: его взвешенный итог и в день
                      проданные, возвращённые и недостающие экземпляры, долю
                      распродаж и ожидаемую прибыль
  --format ФОРМАТ     text (по умолчанию), csv или json; в text управляющие
                      символы в названиях и предупреждениях показываются
                      экранированными (\n, \x1b); в csv к тексту, который
                      начинается с =, +, -, @, табуляции или CR, добавляется
                      ведущий &apos;, чтобы электронная таблица не выполнила его
                      как формулу
  --chart ФАЙЛ        нарисовать взвешенные итоги и ожидаемую прибыль в день
                      в ФАЙЛ (.svg или .png)
  --chart-dir КАТАЛОГ  то же, по файлу SVG на газету в КАТАЛОГЕ (создаётся, если
                      его нет), с номером строки и названием газеты в имени

По журналу продаж вместо Tab1:
  --sales             заказ каждой газеты по её собственным дням журнала Prodazhi
                      (Den, Id, Postavleno, Prodano); распроданный день считается
                      спросом не меньше поставленного, день без поставки не
                      считается вовсе; общий заказ смешивает оценки каждого дня
                      недели, чтобы большие поставки сильных дней не
                      приписывались слабым; выпуск еженедельной или ежемесячной
                      (поставка, затем дни только с продажами) считается одним
                      днём; с --check описать журнал
  --sales-table ИМЯ   читать журнал из таблицы или представления ИМЯ (включает
                      --sales)
  --by-weekday        также заказ на каждый день недели по дням этого дня, если
                      их не меньше %1, иначе общий; 0 в день недели, когда газета
                      не выходит (ни в один из %2 последних таких дней не было
                      поставки, или так в расписании владельца); у еженедельной
                      и ежемесячной — только дни недели её выпусков, под её
                      графиком, с прибылью за выпуск
  --half-life НЕДЕЛИ  придать каждому дню вес 2^(-возраст / (7 x НЕДЕЛИ)), где
                      возраст в днях считается от последнего дня газеты, НЕДЕЛИ
                      от %3 до %4; none: все дни равны. По умолчанию выбирается
                      для киоска из none, 52, 26, 16, 8 и 4 недель, с уровнем
                      последних 16 недель каждого дня недели или без него, или
                      none с уровнем, умноженным на сезонный множитель (8 недель
                      год назад против 16 недель перед ними), по тому, как
                      каждый вариант заказал бы последние 4 x 4 недели журнала
                      по дням до них; level — применённый множитель, с сезоном —
                      произведение обоих
  --date ГГГГ-ММ-ДД   вместо этого заказ каждой газеты на эту дату: у ежедневной —
                      заказ её дня недели, у еженедельной и ежемесячной — на её
                      выпуск этого дня, 0, если выпуска в этот день нет (CSV и
                      JSON добавляют issue_date, issue_number, on_sale_days); те же
                      заказы, что в листе заказа kiosk-journal

Что если (в базу данных ничего не записывается):
  --sale P            цена продажи P (6.5 или 6,5) на этот запуск вместо цены
                      из tab2
  --purchase P        цена закупки P на этот запуск
  --return P          цена возврата P на этот запуск

  --help              показать эту справку
  --version           показать версию

Значение можно также присоединить к параметру через &apos;=&apos;, например
--format=csv или --sale=6.5.

Коды завершения: 0 всё рассчитано, 1 для какой-то газеты или набора данных расчёт
не удался, 2 ошибка в параметрах, 3 база данных не найдена; для нескольких
киосков — худший из их кодов. В CSV и JSON у каждого киоска сети есть
kiosk_status: ok либо not_found, timed_out или failed с причиной в kiosk_cause;
сценарий берёт код завершения как итог, а эти записи — чтобы узнать, каким
киоскам нужно внимание.

Рядом с каждым решением: ожидаемая прибыль в день, возвращаемые экземпляры в день
и доля дней с распродажей при выбранном объёме, объём с наибольшей ожидаемой
прибылью в день и критическое отношение (продажа - закупка) / (продажа - возврат).
Деньги в рублях, экземпляры в день; округление до двух знаков, половина от нуля.
Предупреждения о данных выводятся в стандартный поток ошибок.
</translation>
    </message>
</context>
<context>
    <name>Usage errors</name>
    <message>
        <source>--sales-table needs a table name of letters, digits and underscores (optionally schema.table), not &apos;%1&apos;</source>
        <translation>--sales-table ждёт имя таблицы из букв, цифр и подчёркиваний (можно схема.таблица), а не &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--by-weekday needs --sales</source>
        <translation>--by-weekday работает только с --sales</translation>
    </message>
    <message>
        <source>--half-life needs --sales</source>
        <translation>--half-life работает только с --sales</translation>
    </message>
    <message>
        <source>--half-life needs a number of weeks from %1 to %2, or none, not &apos;%3&apos;</source>
        <translation>для --half-life нужно число недель от %1 до %2 или none, а не «%3»</translation>
    </message>
    <message>
        <source>--jobs needs a whole number above 0, not &apos;%1&apos;</source>
        <translation>для --jobs нужно целое число больше 0, а не «%1»</translation>
    </message>
    <message>
        <source>--shard needs K/N, whole numbers with 1 &lt;= K &lt;= N, not &apos;%1&apos;</source>
        <translation>для --shard нужно K/N, целые числа, 1 &lt;= K &lt;= N, а не «%1»</translation>
    </message>
    <message>
        <source>--paper needs a whole number, not &apos;%1&apos;</source>
        <translation>для --paper нужно целое число, а не «%1»</translation>
    </message>
    <message>
        <source>--format must be text, csv or json, not &apos;%1&apos;</source>
        <translation>--format может быть text, csv или json, но не «%1»</translation>
    </message>
    <message>
        <source>--timeout needs a whole number of seconds from 1 to 86400 (a day), not &apos;%1&apos;</source>
        <translation>для --timeout нужно целое число секунд от 1 до 86400 (сутки), а не «%1»</translation>
    </message>
    <message>
        <source>--chart needs a file name ending in .svg or .png</source>
        <translation>для --chart нужно имя файла с окончанием .svg или .png</translation>
    </message>
    <message>
        <source>%1 needs a decimal number, not &apos;%2&apos;</source>
        <translation>для %1 нужно десятичное число, а не «%2»</translation>
    </message>
    <message>
        <source>standard input is read once: give --connect - or --kiosks - only once</source>
        <translation>стандартный ввод читается один раз: укажите --connect - или --kiosks - только однажды</translation>
    </message>
    <message>
        <source>Try &apos;kiosk-report --help&apos;.</source>
        <translation>Справка: kiosk-report --help</translation>
    </message>
    <message>
        <source>--date needs a date YYYY-MM-DD, not &apos;%1&apos;</source>
        <translation>--date требует дату ГГГГ-ММ-ДД, а не «%1»</translation>
    </message>
    <message>
        <source>--date needs --sales (and no --check)</source>
        <translation>--date требует --sales (и без --check)</translation>
    </message>
    <message>
        <source>--date gives one order per newspaper: it takes neither --by-weekday nor --details</source>
        <translation>--date даёт один заказ на газету: без --by-weekday и --details</translation>
    </message>
    <message>
        <source>--chart-dir needs a folder</source>
        <translation>--chart-dir требует каталог</translation>
    </message>
</context>
<context>
    <name>Warnings</name>
    <message>
        <source>%1 all take their days from the same column Chisl_spid</source>
        <translation>у газет %1 дни берутся из одного и того же столбца Chisl_spid</translation>
    </message>
    <message>
        <source>the query delivers %1 rows and the table %2: the decision pairs them row by row</source>
        <translation>запрос выдаёт строк: %1, а таблица: %2; решение сопоставляет их построчно</translation>
    </message>
    <message>
        <source>the query delivers the table&apos;s volumes in another order (row %1: %2 in the query, %3 in the table): the decision pairs them row by row</source>
        <translation>запрос выдаёт объёмы таблицы в другом порядке (строка %1: %2 в запросе, %3 в таблице); решение сопоставляет их построчно</translation>
    </message>
    <message>
        <source>the query and the table deliver different volumes (row %1: %2 in the query, %3 in the table): the decision pairs them row by row</source>
        <translation>запрос и таблица выдают разные объёмы (строка %1: %2 в запросе, %3 в таблице); решение сопоставляет их построчно</translation>
    </message>
    <message>
        <source>%1 (rows %2)</source>
        <translation>%1 (строки %2)</translation>
    </message>
    <message>
        <source>, and %1 more volumes</source>
        <translation> и ещё объёмов: %1</translation>
    </message>
    <message>
        <source>the same demand volume on more than one row: %1</source>
        <translation>один и тот же объём спроса в нескольких строках: %1</translation>
    </message>
    <message>
        <source>a day count below zero (row %1: %2): no money view</source>
        <translation>число дней меньше нуля (строка %1: %2); денежных показателей нет</translation>
    </message>
    <message>
        <source>all its day counts are zero: no money view</source>
        <translation>все числа дней равны нулю; денежных показателей нет</translation>
    </message>
    <message>
        <source>its money figures are out of range: no money view</source>
        <translation>денежные показатели выходят за пределы; их нет</translation>
    </message>
    <message>
        <source>a column is NULL</source>
        <translation>в столбце NULL</translation>
    </message>
    <message>
        <source>the day is not a date YYYY-MM-DD</source>
        <translation>день не является датой ГГГГ-ММ-ДД</translation>
    </message>
    <message>
        <source>a number of copies below zero</source>
        <translation>число экземпляров меньше нуля</translation>
    </message>
    <message>
        <source>more copies sold than delivered</source>
        <translation>продано больше, чем поставлено</translation>
    </message>
    <message>
        <source>no newspaper with this Id in tab2</source>
        <translation>в tab2 нет газеты с таким Id</translation>
    </message>
    <message>
        <source>the newspaper has another row for this day</source>
        <translation>у газеты есть другая строка за этот день</translation>
    </message>
    <message>
        <source>the issue&apos;s sales so far are more than its delivery</source>
        <translation>продажи выпуска уже больше его поставки</translation>
    </message>
    <message>
        <source>copies sold with nothing delivered and no issue on sale</source>
        <translation>продано без поставки, а выпуска в продаже нет</translation>
    </message>
    <message>
        <source>the log&apos;s row %1 (day %2, newspaper Id %3) is left out: %4</source>
        <translation>строка журнала %1 (день %2, газета Id %3) не учтена: %4</translation>
    </message>
    <message>
        <source>no usable day in the sales log: no order</source>
        <translation>в журнале продаж нет пригодных дней: заказа нет</translation>
    </message>
    <message>
        <source>the best order may be above %1, the most ever delivered, and the log cannot show where: try %2 on some days</source>
        <translation>лучший заказ может быть больше %1, наибольшей поставки, и журнал не показывает насколько: попробуйте %2 в некоторые дни</translation>
    </message>
    <message>
        <source>an unsold copy costs nothing here (the return price is at least the purchase price), so the order is %2, above %1, the most the distributor has delivered, so that the log learns how far demand goes. If a return does cost something (handling, transport), enter the return price lowered by that cost: in the journal&apos;s newspapers tab, or for one run with --return</source>
        <translation>непроданный экземпляр здесь ничего не стоит (цена возврата не ниже цены закупки), поэтому заказ %2, выше %1, наибольшей поставки распространителя, чтобы журнал узнал, как далеко идёт спрос. Если возврат всё же стоит денег (обработка, доставка), укажите цену возврата, уменьшенную на эти затраты: на вкладке газет журнала или на один запуск через --return</translation>
    </message>
    <message>
        <source>nothing delivered on any weekday in the log&apos;s last %1 weeks: taken as no longer published, no order</source>
        <translation>за последние %1 недели журнала не было поставок ни в один день недели: газета считается больше не выходящей, заказа нет</translation>
    </message>
    <message>
        <source>tab2 has Id %1 on more than one row: no order for any of them</source>
        <translation>в tab2 Id %1 стоит в нескольких строках: заказа нет ни для одной из них</translation>
    </message>
    <message>
        <source>a number of copies that is not a whole number</source>
        <translation>число экземпляров не целое</translation>
    </message>
</context>
</TS>
