<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Chart</name>
    <message>
        <source>Weighted total</source>
        <translation>Взвешенный итог</translation>
    </message>
    <message>
        <source>Expected profit per day, roubles</source>
        <translation>Ожидаемая прибыль в день, руб.</translation>
    </message>
    <message>
        <source>Chosen volume</source>
        <translation>Выбранный объём</translation>
    </message>
    <message>
        <source>Highest expected profit</source>
        <translation>Наибольшая ожидаемая прибыль</translation>
    </message>
    <message>
        <source>%1 (No. %2)</source>
        <translation>%1 (№ %2)</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Ошибка: %1</translation>
    </message>
    <message>
        <source>No demand data</source>
        <translation>Нет данных о спросе</translation>
    </message>
    <message>
        <source>Purchase volume, copies</source>
        <translation>Объём закупки, шт.</translation>
    </message>
    <message>
        <source>purchase %1 copies, total %2</source>
        <translation>закупка %1 шт., итог %2</translation>
    </message>
    <message>
        <source>No purchase recommended</source>
        <translation>Закупка не рекомендуется</translation>
    </message>
    <message>
        <source>highest profit: %1 copies, %2 roubles a day</source>
        <translation>наибольшая прибыль: %1 шт., %2 руб. в день</translation>
    </message>
    <message>
        <source>No newspapers</source>
        <translation>Нет газет</translation>
    </message>
    <message>
        <source>Optimal purchase</source>
        <translation>Оптимальная закупка</translation>
    </message>
    <message>
        <source>P(demand &gt;= volume), sell-outs as &quot;at least&quot;</source>
        <translation>P(спрос &gt;= объём), распродажа как &quot;не меньше&quot;</translation>
    </message>
    <message>
        <source>P(demand &gt;= volume), sales as demand</source>
        <translation>P(спрос &gt;= объём), продажи как спрос</translation>
    </message>
    <message>
        <source>No usable day in the sales log</source>
        <translation>В журнале продаж нет пригодных дней</translation>
    </message>
    <message>
        <source>Volume, copies</source>
        <translation>Объём, экз.</translation>
    </message>
    <message>
        <source>P(demand &gt;= volume)</source>
        <translation>P(спрос &gt;= объём)</translation>
    </message>
    <message>
        <source>order %1 copies, %2 roubles a day</source>
        <translation>заказ %1 экз., %2 руб. в день</translation>
    </message>
    <message>
        <source>sales as demand: %1 copies</source>
        <translation>продажи как спрос: %1 экз.</translation>
    </message>
    <message>
        <source>Orders from the sales log</source>
        <translation>Заказы по журналу продаж</translation>
    </message>
    <message>
        <source>%1: the order of each newspaper</source>
        <translation>%1: заказ каждой газеты</translation>
    </message>
    <message>
        <source>from this weekday&apos;s days</source>
        <translation>по дням этого дня недели</translation>
    </message>
    <message>
        <source>from all days: fewer than %1 of this weekday</source>
        <translation>по всем дням: этого дня меньше %1</translation>
    </message>
    <message>
        <source>no usable day</source>
        <translation>нет годных дней</translation>
    </message>
    <message>
        <source>does not come out</source>
        <translation>не выходит</translation>
    </message>
    <message>
        <source>Order, copies</source>
        <translation>Заказ, экз.</translation>
    </message>
    <message>
        <source>Orders from the sales log by weekday</source>
        <translation>Заказы по журналу продаж по дням недели</translation>
    </message>
    <message>
        <source>By schedule: the order for an issue</source>
        <translation>По графику выхода: заказ на выпуск</translation>
    </message>
    <message>
        <source>from these issues</source>
        <translation>по этим выпускам</translation>
    </message>
    <message>
        <source>from all issues: fewer than %1 of these</source>
        <translation>по всем выпускам: этих меньше %1</translation>
    </message>
    <message>
        <source>Copies</source>
        <translation>Экземпляры</translation>
    </message>
    <message>
        <source>delivered</source>
        <translation>привезли</translation>
    </message>
    <message>
        <source>sold</source>
        <translation>продано</translation>
    </message>
    <message>
        <source>sold out</source>
        <translation>распродано</translation>
    </message>
    <message>
        <source>order for %1: %2 copies</source>
        <translation>заказ на %1: %2 экз.</translation>
    </message>
    <message>
        <source>no order</source>
        <translation>заказа нет</translation>
    </message>
</context>
</TS>
