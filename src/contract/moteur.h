#pragma once

// The window engine: a library that the module loads by its path and drives as a stack machine. The module pushes
// values, then calls a built-in function or writes a property of a control, and finds the result in its context
// block. Only framework/dialog talks to it; docs/windows.md tells how its windows are described.

#include "platform/os/text.h"

#include <cstdint>
#include <variant>
#include <vector>

using CValeurRV =
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, Text, std::vector<std::uint8_t>>;

// What every entry point answers.
enum class eCodeRV
{
    Succes = 0,
    PasUnMoteur = 1,
    ChargementImpossible = 2,
    VersionIncompatible = 3,
    MoteurAbsent = 9,
    BibliothequeIllisible = 1001,
    FenetreInconnue = 1002,
    ChampInconnu = 1003,
    ProprieteInconnue = 1004,
    IndiceInvalide = 1005,
    AppelIncorrect = 1006,
    ProcedureInconnue = 1027,
};

inline constexpr std::uint16_t nVERSION_MOTEUR = 15;

// Shared by the module and the engine, and the first argument of every entry point.
struct stContexteRV
{
    std::uint16_t nVersion = 0;  // nVERSION_MOTEUR once the engine is started
    Text sModule;
    CValeurRV clResultat;
    eCodeRV eErreur = eCodeRV::Succes;  // the first error since RVEReprise
    Text sErreur;
};

enum class eProprieteRV
{
    Valeur = -1,
    Nom = 0,
    Texte = 1,  // the value as a text; for a list, the text of an entry and not its number
    Bulle = 4,
    Libelle = 5,
    MenuContextuel = 6,
    ElementCourant = 7,  // of a tree: the path of the node being expanded
    X = 8,
    Y = 9,
    Hauteur = 10,
    Largeur = 11,
    TaillePage = 15,
    MasqueSaisie = 16,
    Curseur = 17,           // in a text of several lines, from 0
    TexteSelectionne = 18,  // writing it inserts at the cursor
    CouleurTexte = 20,
    Couleur = 21,
    Etat = 22,
    Plan = 36,
    BorneMin = 56,
    BorneMax = 57,
    TypeSaisie = 61,
    Visible = 73,
    FormatMemorise = 75,
    Gras = 115,
    AffichageActif = 131,
    Enfonce = 132,
};

enum class eEtatChamp
{
    Actif = 0,
    Inactif = 1,  // can be read, not changed
    Grise = 4,
};

enum class eTypeSaisie
{
    Texte = 0,
    Date = 2,
    Heure = 3,
};

// Where a new node goes among the children of its parent.
enum class ePlaceArbre
{
    Triee = 0,
    Premier = 0x1000,
    Dernier = 0x2000,
};

// The built-in functions and their arguments. Rows and entries count from 1; -1 answers "none".
enum class eFonctionRV
{
    Ouvre = 1,                   // window
    Ferme = 2,                   // window
    TableSupprime = 7,           // table [, row]
    ListeAjoute = 8,             // list, text
    ListeSelection = 9,          // list, rank
    ListeSupprime = 10,          // list [, entry]
    OuvreFille = 11,             // window
    ListeVide = 15,              // list
    ListeSelectionne = 16,       // list, entry
    ListeOccurrence = 18,        // list
    TableAjoute = 20,            // table, cells...
    TableVide = 21,              // table
    TableOccurrence = 23,        // table
    TableSelection = 24,         // table, rank
    TableSelectionne = 25,       // table, row
    TableDeselectionne = 26,     // table
    TraiteEvenements = 29,       //
    Handle = 30,                 // [window or control]
    DonneFocus = 41,             // control [, row]
    ArbreAjoute = 42,            // tree, path, picture, value, place, tooltip
    ArbreEnTete = 43,            // tree, path
    ArbreSupprime = 44,          // tree, path
    ArbreVide = 45,              // tree
    ArbreDeroule = 46,           // tree, path, expanded
    ArbreOccurrence = 51,        // tree, path
    ArbreSelection = 54,         // tree
    ArbreSelectionne = 55,       // tree, path
    TableTrie = 58,              // table, columns...
    TableCherche = 72,           // column, value
    TableMontre = 79,            // table, row
    ArbreValeur = 86,            // tree, path
    ListeCherche = 93,           // list, text
    TitreSuivant = 96,           // title
    TableColonnes = 105,         // table, titles...
    TableNomColonne = 118,       // table, rank
    TableInsere = 144,           // table, row, cells...
    TableModifie = 145,          // table, row, cells...
    TableDeplace = 147,          // table, row, new row
    ChangeFenetreInterne = 261,  // control, window
    AfficheToast = 452,          // text, window handle
    SupprimeToasts = 502,        //
    AppelleProcedure = 1000,     // name, arguments...
    Langue = 1014,               // [language]
    ChampExiste = 1095,          // control
    LargeurTexte = 8061,         // control, text
};

// The type that nRVEOperation gives to the result.
enum class eConversionRV
{
    Entier64 = 3,
    Texte = 8,
};

// A window or a panel, as the place where control names are looked up. Opaque to the module; 0 is none.
using HContexteElement = std::int64_t;

using PFNEvenementRV = void (*)(void* pDonnees, TextView sEvenement);

// The entry points. The module finds them by name and links to none.
extern "C"
{
    eCodeRV nRVEInitEx(stContexteRV&, std::uint16_t nVersion);
    void RVETerm(stContexteRV&);
    void RVEReprise(stContexteRV&);
    eCodeRV nRVEOuvreTQL(stContexteRV&, TextView sChemin);

    // For the next window that opens, and for the next panel shown by ChangeFenetreInterne.
    eCodeRV nRVESetCallback(stContexteRV&, PFNEvenementRV pfnEvenement, void* pDonnees);
    eCodeRV nRVESetCallbackModule(stContexteRV&, PFNEvenementRV pfnEvenement, void* pDonnees);
    eCodeRV nRVESetParent(stContexteRV&, std::int64_t hParent);

    eCodeRV nRVEEmpile(stContexteRV&, const CValeurRV& clValeur);
    eCodeRV nRVEAppelle(stContexteRV&, eFonctionRV eFonction, int nArguments);
    eCodeRV nRVEOperation(stContexteRV&, eConversionRV eType);

    // A write takes the last value pushed.
    eCodeRV nRVELitPropElem(stContexteRV&, TextView sElement, eProprieteRV ePropriete);
    eCodeRV nRVELitPropElemInd(stContexteRV&, TextView sElement, int nIndice, eProprieteRV ePropriete);
    eCodeRV nRVEEcritPropElem(stContexteRV&, TextView sElement, eProprieteRV ePropriete);
    eCodeRV nRVEEcritPropElemInd(stContexteRV&, TextView sElement, int nIndice, eProprieteRV ePropriete);

    // Runs, in the current window, statements as a window description writes them; or those of one trigger.
    eCodeRV nRVEExecute(stContexteRV&, TextView sCode);
    eCodeRV nRVEExecuteTraitement(stContexteRV&, TextView sChamp, TextView sTraitement);

    // For the host's scripts: writes a control of the current window, whichever module has opened it.
    bool bRVESaisit(TextView sElement, const CValeurRV& clValeur, Text& sErreur);

    // pRVEModifieContexteElement answers what pRVERestaureContexteElement must be given afterwards.
    HContexteElement pRVEGetContexteElement(stContexteRV&);
    HContexteElement pRVEModifieContexteElement(stContexteRV&, HContexteElement hContexte);
    HContexteElement pRVERestaureContexteElement(stContexteRV&, HContexteElement hContexte);
}
