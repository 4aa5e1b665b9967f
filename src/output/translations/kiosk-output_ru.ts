<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Output</name>
    <message>
        <source>failed: %1</source>
        <translation>ошибка: %1</translation>
    </message>
    <message>
        <source>Kiosk %1:</source>
        <translation>Киоск %1:</translation>
    </message>
    <message>
        <source>not found: %1</source>
        <translation>не найден: %1</translation>
    </message>
    <message>
        <source>timed out: %1</source>
        <translation>время ожидания истекло: %1</translation>
    </message>
</context>
</TS>
