-- Demo database: two months of a kiosk's demand for two newspapers.
-- Tab1: one row per demand volume seen, with the number of days it was seen for each paper.
-- tab2: the newspapers with their sale, purchase and return prices.

CREATE TABLE Tab1 (
    ID INTEGER NOT NULL,
    Obiom INTEGER,
    Chisl_pravda INTEGER,
    Chisl_spid INTEGER
);

CREATE TABLE tab2 (
    Id INTEGER NOT NULL,
    Gaz VARCHAR(50),
    Chena_prod DECIMAL(18, 1),
    Chena_zak DECIMAL(18, 1),
    Chena_vozv DECIMAL(18, 1)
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
