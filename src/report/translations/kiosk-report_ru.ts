<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Chart</name>
    <message>
        <source>Weighted total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expected profit per day, roubles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chosen volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highest expected profit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (No. %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No demand data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purchase volume, copies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>purchase %1 copies, total %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No purchase recommended</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>highest profit: %1 copies, %2 roubles a day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No newspapers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optimal purchase</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Output</name>
    <message>
        <source>failed: %1</source>
        <translation type="unfinished"></translation>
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

What to report:
  --paper ID          only the newspaper(s) with this Id
  --details           also every candidate volume: its weighted total, and per day
                      copies sold, returned and not there, the sell-out share and
                      the expected profit
  --format FORMAT     text (default), csv or json
  --chart FILE        draw the weighted totals and the expected profit per day
                      to FILE (.svg or .png)

What if (nothing is written to the database):
  --sale P            sale price P for this run instead of tab2&apos;s
  --purchase P        purchase price P for this run
  --return P          return price P for this run

  --help              show this help

Exit codes: 0 all computed, 1 some newspaper failed, 2 usage error,
3 database not found.

Beside each decision: the expected profit per day, copies returned per day and the
share of sell-out days at the chosen volume, the volume with the highest expected
profit per day, and the critical ratio (sale - purchase) / (sale - return). Money is
in roubles and copies per day, rounded to two places, halves away from zero.
Warnings about the data go to standard error.
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Warnings</name>
    <message>
        <source>%1 all take their days from the same column Chisl_spid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the query delivers %1 rows and the table %2: the decision pairs them row by row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the query delivers the table&apos;s volumes in another order (row %1: %2 in the query, %3 in the table): the decision pairs them row by row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the query and the table deliver different volumes (row %1: %2 in the query, %3 in the table): the decision pairs them row by row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (rows %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, and %1 more volumes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the same demand volume on more than one row: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a day count below zero (row %1: %2): no money view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>all its day counts are zero: no money view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its money figures are out of range: no money view</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
