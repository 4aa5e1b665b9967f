<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ru_RU">
<context>
    <name>Command</name>
    <message>
        <source>Использование:
  kiosk-journal [--put ФАЙЛ]
  kiosk-journal [--put ФАЙЛ] --import ФАЙЛ.csv [--replace]
  kiosk-journal [--put ФАЙЛ] --order-sheet ФАЙЛ.pdf [--date ГГГГ-ММ-ДД]

Без ключей открывает окно журнала продаж. База указана первой строкой Put.txt
в текущей папке или файла --put.
  --import      записать продажи из CSV одной транзакцией; при ошибках в файле
                не записывается ничего
  --replace     заменить дни, которые уже есть в журнале
  --order-sheet сохранить заказ на дату (по умолчанию завтра) в PDF
Коды выхода: 0 готово, 1 ошибки в файле или в базе, 2 неверные ключи,
3 база не найдена.
</source>
        <translation>Usage:
  kiosk-journal [--put FILE]
  kiosk-journal [--put FILE] --import FILE.csv [--replace]
  kiosk-journal [--put FILE] --order-sheet FILE.pdf [--date YYYY-MM-DD]

Without options it opens the sales journal&apos;s window. The database is named by the first
line of Put.txt in the current folder or of the --put file.
  --import      write the sales of a CSV file in one transaction; when the file has
                problems nothing is written
  --replace     replace the days the journal holds already
  --order-sheet save the order for a date (tomorrow by default) as PDF
Exit codes: 0 done, 1 problems in the file or the database, 2 wrong options,
3 database not found.
</translation>
    </message>
    <message>
        <source>не удалось прочесть %1</source>
        <translation type="vanished">cannot read %1</translation>
    </message>
    <message>
        <source>в базе нет журнала продаж (таблицы %1); откройте kiosk-journal, чтобы создать его</source>
        <translation type="vanished">the database has no sales log (table %1); open kiosk-journal to create it</translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>в базе нет газет (таблицы %1): сначала загрузите их, kiosk-journal --newspapers ФАЙЛ.csv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Создан журнал продаж (таблица %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Созданы таблицы: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Газет добавлено: %1, обновлено: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 уже есть: новая база не создана, ничего не изменено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>не удалось создать базу %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Создана база %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 уже есть и оставлен как был. Чтобы работать с новой базой, сделайте его первой строкой:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Записан %1: kiosk, kiosk-report и kiosk-journal, запущенные из этой папки, откроют новую базу</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DayEntry</name>
    <message>
        <source>Сначала укажите, сколько привезли</source>
        <translation>Enter the copies delivered first</translation>
    </message>
    <message>
        <source>Возврат больше, чем привезли</source>
        <translation>More returned than delivered</translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дата:</source>
        <translation type="unfinished">Date:</translation>
    </message>
    <message>
        <source>Газета:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Привезли:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Продано:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Возврат:</source>
        <translation type="unfinished"></translation>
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
        <source>нет столбца даты (Дата или Date)</source>
        <translation type="vanished">no date column (Дата or Date)</translation>
    </message>
    <message>
        <source>нет столбца газеты (Газета или Newspaper)</source>
        <translation type="vanished">no newspaper column (Газета or Newspaper)</translation>
    </message>
    <message>
        <source>нет столбца поставки (Привезли, Поставлено или Delivered)</source>
        <translation type="vanished">no delivered column (Привезли, Поставлено or Delivered)</translation>
    </message>
    <message>
        <source>нет столбца продаж или возврата (Продано, Sold, Возврат или Returned)</source>
        <translation type="vanished">no sold or returned column (Продано, Sold, Возврат or Returned)</translation>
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
        <source>нет столбца даты (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет столбца газеты (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет столбца поставки (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет столбца продаж (%1) или возврата (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>столбец %1: в заголовке их только %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>столбец %1 выбран дважды</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>«%1» — название нескольких газет (Id %2): какая из них, неясно</source>
        <translation>&quot;%1&quot; is the name of several newspapers (Id %2): which one is meant cannot be told</translation>
    </message>
    <message>
        <source>нет столбца с названием газеты (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет столбца цены (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет названия газеты</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>название «%1» длиннее %2 знаков</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 «%2»: не цена (число от 0, не больше одного знака после запятой)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>дни выхода «%1»: пишите, например, ежедневно, пн-сб, чт или пн,ср,пт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>«%1» уже есть в строке %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>«%1» уже есть в базе; чтобы обновить, добавьте --replace</source>
        <translation type="unfinished"></translation>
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
        <translation>Day</translation>
    </message>
    <message>
        <source>Дата:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>dd.MM.yyyy</source>
        <translation>yyyy-MM-dd</translation>
    </message>
    <message>
        <source>Сохранить день</source>
        <translation>Save the day</translation>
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
        <source>Возврат</source>
        <translation>Returned</translation>
    </message>
    <message>
        <source>Газеты и цены</source>
        <translation>Newspapers and prices</translation>
    </message>
    <message>
        <source>№</source>
        <translation>Id</translation>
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
        <source>Добавить газету</source>
        <translation>Add a newspaper</translation>
    </message>
    <message>
        <source>Сохранить газеты</source>
        <translation>Save the newspapers</translation>
    </message>
    <message>
        <source>Заказ</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Заказ на:</source>
        <translation>Order for:</translation>
    </message>
    <message>
        <source>Печать…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Сохранить в PDF…</source>
        <translation>Save as PDF…</translation>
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
        <translation>&amp;Save the order as PDF…</translation>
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
        <source>&amp;Новая база…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Обновить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F5</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrderSheet</name>
    <message>
        <source>понедельник</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>вторник</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>среда</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>четверг</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>пятница</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>суббота</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>воскресенье</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>Не удалось записать %1: %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <source>нет дней в журнале</source>
        <translation>no days in the log</translation>
    </message>
    <message>
        <source>нельзя сказать, попробуйте %1</source>
        <translation>cannot tell, try %1</translation>
    </message>
    <message>
        <source>по всем дням недели</source>
        <translation>from all weekdays</translation>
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
        <source>Заказ на %1</source>
        <translation>Order for %1</translation>
    </message>
</context>
<context>
    <name>ValueProblem</name>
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
        <translation>Price: a number from 0 with one decimal place</translation>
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
        <source>Не дата: нужен день с %1 по %2</source>
        <translation>Not a date: a day from %1 to %2 is needed</translation>
    </message>
    <message>
        <source>Газета с таким названием уже есть</source>
        <translation>A newspaper of that name exists already</translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показаны первые %1.</source>
        <translation>The first %1 are shown.</translation>
    </message>
    <message>
        <source>…и ещё %1</source>
        <translation>…and %1 more</translation>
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
        <translation>The day was not saved: correct the marked cells.</translation>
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
        <source>День сохранён.</source>
        <translation>The day was saved.</translation>
    </message>
    <message>
        <source>Газеты не сохранены: исправьте отмеченные ячейки.</source>
        <translation>The newspapers were not saved: correct the marked cells.</translation>
    </message>
    <message>
        <source>Газеты сохранены.</source>
        <translation>The newspapers were saved.</translation>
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
        <translation>Save the order as PDF</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Изменения за %1 не сохранены. Сохранить их?</source>
        <translation>The changes of %1 are not saved. Save them?</translation>
    </message>
    <message>
        <source>Изменения газет и цен не сохранены. Сохранить их?</source>
        <translation>The changes to the newspapers and prices are not saved. Save them?</translation>
    </message>
</context>
</TS>
