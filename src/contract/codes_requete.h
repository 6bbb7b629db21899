#pragma once

// The codes of a query that other modules use too. Their numbers are stored in query files.

// What a result item shows.
enum class eNatureRubrique
{
    Simple = 0,
    Calcul = 1,  // calculated or full-text
    Agregat = 2,
    Parametre = 3,
};

enum class eAgregat
{
    Aucun = 0,
    Somme = 1,
    Moyenne = 2,
    Minimum = 3,
    Maximum = 4,
    Nombre = 5,
};

enum class eSensTri
{
    Aucun = 0,
    Croissant = 1,
    Decroissant = 2,
};

// The comparison of a condition.
enum class eOperateur
{
    Egal = 0,
    Different = 1,
    Superieur = 2,
    SuperieurOuEgal = 3,
    Inferieur = 4,
    InferieurOuEgal = 5,
    Entre = 6,
    PasEntre = 7,
    CommencePar = 8,
    NeCommencePasPar = 9,
    FinitPar = 10,
    NeFinitPasPar = 11,
    Contient = 12,
    NeContientPas = 13,
    Correspond = 14,
    NeCorrespondPas = 15,
    DansListe = 16,
    PasDansListe = 17,
    EstNull = 18,
    PasNull = 19,
};
