-- The database of the SQL cases: NULLs, duplicates and rows that nothing refers to.
CREATE TABLE Equipe (Id INTEGER PRIMARY KEY, Nom TEXT NOT NULL UNIQUE, Creation DATE);
CREATE TABLE Joueur (
    Id INTEGER PRIMARY KEY,
    Nom VARCHAR(30),
    Equipe INTEGER REFERENCES Equipe,
    Points INTEGER,
    Licence TEXT,
    Arrivee DATETIME,
    Seance TIME
);
CREATE TABLE "Order" ("Group" TEXT, "Prix net" REAL, "Desc" TEXT);
CREATE TABLE Article (Numero INTEGER PRIMARY KEY, Titre TEXT, Corps TEXT);
CREATE VIRTUAL TABLE Recherche USING fts5 (Titre, Corps, content = 'Article', content_rowid = 'Numero');
CREATE TABLE Surnom (Texte TEXT COLLATE NOCASE);
CREATE TABLE Mesure (Id INTEGER, "t.max" INTEGER);
CREATE TABLE "v1.Journal" (Ligne TEXT);

INSERT INTO Equipe VALUES (1, 'Aigles', '1998-03-15'), (2, 'Bisons', date('now', 'localtime')), (3, 'Castors', NULL);
INSERT INTO Joueur VALUES
    (1, 'Ana', 1, 10, '007', '2021-01-11 08:30:00', '08:30:00'),
    (2, 'Bob', 1, 20, '7', '2021-01-11T23:59:59', '18:00'),
    (3, 'Chloé', 2, 20, '50%', '2021-02-01', NULL),
    (4, 'D''Arc', NULL, NULL, 'a;b', NULL, NULL);
INSERT INTO "Order" VALUES ('b', 1.5, 'x'), ('a', 2.5, 'y');
INSERT INTO Article VALUES (10, 'Le café', 'thé vert et café noir'), (20, 'Le thé', 'thé noir'), (30, 'Le pain', 'levain');
INSERT INTO Recherche (Recherche) VALUES ('rebuild');
INSERT INTO Surnom VALUES ('ANA'), ('Bob');
INSERT INTO Mesure VALUES (1, 31);
INSERT INTO "v1.Journal" VALUES ('début'), ('fin');
