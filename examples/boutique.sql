-- The sample database: a small shop. Dates are ISO text.
-- Some customers have no order, some products were never sold, and several columns hold NULLs.
PRAGMA foreign_keys = ON;
BEGIN;

CREATE TABLE Client (
    IDClient INTEGER PRIMARY KEY,
    Nom VARCHAR(40) NOT NULL,
    Prenom VARCHAR(40),
    Ville VARCHAR(40),
    CodePostal VARCHAR(10),
    Pays VARCHAR(30) NOT NULL,
    Courriel VARCHAR(80) UNIQUE,
    DateInscription DATE
);

CREATE TABLE Vendeur (
    IDVendeur INTEGER PRIMARY KEY,
    Nom VARCHAR(40) NOT NULL,
    DateEmbauche DATE,
    IDResponsable INTEGER REFERENCES Vendeur (IDVendeur)
);

CREATE TABLE Categorie (
    IDCategorie INTEGER PRIMARY KEY,
    Libelle VARCHAR(40) NOT NULL UNIQUE
);

CREATE TABLE Produit (
    IDProduit INTEGER PRIMARY KEY,
    Designation VARCHAR(60) NOT NULL,
    Prix REAL NOT NULL,
    Stock INTEGER,
    IDCategorie INTEGER REFERENCES Categorie (IDCategorie)
);

CREATE TABLE Commande (
    IDCommande INTEGER PRIMARY KEY,
    IDClient INTEGER NOT NULL REFERENCES Client (IDClient),
    IDVendeur INTEGER REFERENCES Vendeur (IDVendeur),
    DateCommande DATE NOT NULL,
    DateLivraison DATE,
    Etat VARCHAR(12) NOT NULL
);
CREATE INDEX Commande_IDClient ON Commande (IDClient);

CREATE TABLE LigneCommande (
    IDLigne INTEGER PRIMARY KEY,
    IDCommande INTEGER NOT NULL REFERENCES Commande (IDCommande) ON DELETE CASCADE,
    IDProduit INTEGER NOT NULL REFERENCES Produit (IDProduit),
    Quantite INTEGER NOT NULL,
    Montant REAL NOT NULL
);
CREATE INDEX LigneCommande_IDCommande ON LigneCommande (IDCommande);

CREATE VIRTUAL TABLE Conseil USING fts5 (Titre, Texte);

INSERT INTO Client VALUES
    (1, 'Martin', 'Camille', 'Paris', '75011', 'France', 'camille.martin@example.org', '2022-01-15'),
    (2, 'Lefèvre', 'Hélène', 'Lyon', '69003', 'France', 'helene.lefevre@example.org', '2022-03-02'),
    (3, 'Peeters', 'Louis', 'Bruxelles', '1000', 'Belgique', 'louis.peeters@example.org', '2022-06-20'),
    (4, 'Favre', 'Noémie', 'Genève', '1204', 'Suisse', NULL, '2022-11-08'),
    (5, 'Tremblay', 'Émile', 'Montréal', 'H2X 1Y4', 'Canada', 'emile.tremblay@example.org', '2023-02-27'),
    (6, 'Martin', 'Paul', 'Lyon', '69007', 'France', NULL, '2023-05-14'),
    (7, 'D''Amico', 'Giulia', 'Turin', '10121', 'Italie', 'giulia.damico@example.org', '2023-09-01'),
    (8, 'Weber', NULL, NULL, NULL, 'Luxembourg', 'weber@example.org', NULL),
    (9, 'Garnier', 'Inès', 'Nantes', '44000', 'France', 'ines.garnier@example.org', '2024-01-09'),
    (10, 'Dubois', 'Arthur', 'Liège', '4000', 'Belgique', NULL, '2024-04-18'),
    (11, 'Roux', 'Léa', 'Paris', '75018', 'France', 'lea.roux@example.org', '2024-07-30'),
    (12, 'Benali', 'Yanis', NULL, NULL, 'Maroc', 'yanis.benali@example.org', '2024-10-12');

INSERT INTO Vendeur VALUES
    (1, 'Moreau', '2018-09-03', NULL),
    (2, 'Petit', '2020-02-17', 1),
    (3, 'Girard', '2021-10-04', 1),
    (4, 'Lambert', '2024-06-03', 2);

INSERT INTO Categorie VALUES (1, 'Cafés'), (2, 'Thés'), (3, 'Épicerie'), (4, 'Matériel'), (5, 'Livres');

INSERT INTO Produit VALUES
    (1, 'Moka d''Éthiopie 250 g', 9.5, 120, 1),
    (2, 'Mélange du matin 1 kg', 24, 45, 1),
    (3, 'Thé vert au jasmin', 7.25, 80, 2),
    (4, 'Thé noir fumé', 8.5, 0, 2),
    (5, 'Chocolat noir 70%', 4.5, 200, 3),
    (6, 'Miel de lavande', 12, NULL, 3),
    (7, 'Moulin à café', 59, 12, 4),
    (8, 'Théière en fonte', 45, 7, 4),
    (9, 'Cafetière à piston', 32.5, 18, 4),
    (10, 'Carte cadeau', 50, NULL, NULL);

INSERT INTO Commande VALUES
    (1, 1, 2, '2023-01-12', '2023-01-15', 'Livrée'),
    (2, 2, 3, '2023-03-05', '2023-03-09', 'Livrée'),
    (3, 3, 2, '2023-06-21', '2023-06-28', 'Livrée'),
    (4, 1, NULL, '2023-11-30', NULL, 'Annulée'),
    (5, 4, 1, '2024-01-08', '2024-01-16', 'Livrée'),
    (6, 5, 3, '2024-02-14', '2024-02-29', 'Livrée'),
    (7, 2, 2, '2024-02-29', '2024-03-04', 'Livrée'),
    (8, 7, NULL, '2024-05-19', '2024-05-27', 'Livrée'),
    (9, 9, 3, '2024-06-03', '2024-06-05', 'Livrée'),
    (10, 3, 2, '2024-09-10', '2024-09-17', 'Livrée'),
    (11, 1, 2, '2024-12-02', '2024-12-06', 'Livrée'),
    (12, 12, 1, '2024-12-20', NULL, 'Expédiée'),
    (13, 6, 3, '2025-01-07', NULL, 'En cours'),
    (14, 5, NULL, '2025-01-22', NULL, 'En cours');

WITH Achat (IDCommande, IDProduit, Quantite) AS (VALUES
    (1, 1, 2), (1, 7, 1), (2, 3, 4), (2, 8, 1), (3, 2, 3), (4, 5, 10), (5, 6, 2), (5, 3, 1), (5, 5, 4), (6, 2, 5),
    (6, 7, 1), (7, 4, 2), (8, 1, 6), (8, 5, 2), (9, 8, 1), (9, 4, 3), (10, 2, 2), (10, 6, 1), (11, 1, 4), (11, 5, 6),
    (12, 3, 8), (13, 7, 2), (14, 1, 1), (14, 2, 1))
INSERT INTO LigneCommande (IDCommande, IDProduit, Quantite, Montant)
SELECT IDCommande, IDProduit, Quantite, Quantite * (SELECT Prix FROM Produit WHERE Produit.IDProduit = Achat.IDProduit)
FROM Achat;

INSERT INTO Conseil VALUES
    ('Moudre son café', 'Moulez le café juste avant de le préparer : un café moulu perd vite son arôme.'),
    ('Infuser un thé vert', 'Une eau à 75 degrés et deux minutes suffisent pour un thé vert.'),
    ('Conserver le chocolat', 'Gardez le chocolat au sec, loin du café et des épices.'),
    ('Entretenir une théière', 'Rincez la théière à l''eau claire, sans savon, puis séchez-la.');

COMMIT;
