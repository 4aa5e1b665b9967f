-- Demo database: two months of a kiosk's demand for two newspapers, and four months of its
-- daily sales log.
-- Tab1: one row per demand volume seen, with the number of days it was seen for each paper.
-- tab2: the newspapers with their sale, purchase and return prices.
-- Prodazhi: per day and newspaper, the copies delivered and sold (kiosk-report --sales).

create table Tab1 (
    ID integer not null,
    Obiom integer,
    Chisl_pravda integer,
    Chisl_spid integer
);

create table tab2 (
    Id integer not null,
    Gaz varchar(50),
    Chena_prod decimal(18, 2),
    Chena_zak decimal(18, 2),
    Chena_vozv decimal(18, 2),
    primary key (Id)
);

INSERT INTO Tab1 (ID, Obiom, Chisl_pravda, Chisl_spid) VALUES
    (1, 30, 0, 1),
    (2, 35, 1, 2),
    (3, 40, 0, 3),
    (4, 45, 1, 4),
    (5, 50, 1, 5),
    (6, 55, 2, 6),
    (7, 60, 2, 7),
    (8, 65, 3, 6),
    (9, 70, 3, 5),
    (10, 75, 4, 5),
    (11, 80, 5, 4),
    (12, 85, 6, 3),
    (13, 90, 6, 3),
    (14, 95, 5, 2),
    (15, 100, 5, 2),
    (16, 105, 4, 1),
    (17, 110, 3, 1),
    (18, 115, 3, 1),
    (19, 120, 2, 0),
    (20, 125, 2, 0),
    (21, 130, 1, 0),
    (22, 135, 1, 0),
    (23, 140, 1, 0),
    (24, 145, 0, 0),
    (25, 150, 0, 0);

INSERT INTO tab2 (Id, Gaz, Chena_prod, Chena_zak, Chena_vozv) VALUES
    (1, 'Правда', 5.0, 3.5, 1.0),
    (2, 'SPID-инфо', 12.0, 8.5, 3.0);

create table Prodazhi (
    Den text not null check (date(Den, '+0 days') is Den),
    Id integer not null,
    Postavleno integer not null check (Postavleno >= 0),
    Prodano integer not null check (Prodano between 0 and Postavleno),
    primary key (Den, Id)
);

-- 120 days from Monday 2026-08-17. Demand is made up: a base, more on Friday and Saturday, and
-- a fixed scatter from the day's number (no randomness, so every build is the same). The kiosk
-- took between 62 and 85 copies of Правда and between 40 and 55 of SPID-инфо, varying by day,
-- and sold what it had on the days demand went past that: about half the days sell out.
WITH RECURSIVE
    days(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM days WHERE n < 119),
    dated(n, den, weekday) AS (
        SELECT n, date('2026-08-17', '+' || n || ' days'),
               CAST(strftime('%w', date('2026-08-17', '+' || n || ' days')) AS INTEGER)
        FROM days),
    demand(den, id, delivered, wanted) AS (
        SELECT den, 1, 62 + (n * 11) % 24,
               70 + CASE weekday WHEN 5 THEN 12 WHEN 6 THEN 20 ELSE 0 END
                  + (n * 37 + 11) % 29 - 14
        FROM dated
        UNION ALL
        SELECT den, 2, 40 + (n * 7) % 16,
               46 + CASE weekday WHEN 5 THEN 8 WHEN 6 THEN 12 ELSE 0 END
                  + (n * 53 + 7) % 23 - 11
        FROM dated)
INSERT INTO Prodazhi (Den, Id, Postavleno, Prodano)
SELECT den, id, delivered, min(delivered, wanted) FROM demand ORDER BY den, id;
