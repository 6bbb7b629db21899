#pragma once

// The lists, combos, tables and trees of the current window. Entries and rows count from 1, and -1 means none.

#include "framework/dialog/champs.h"

#include <vector>

int nAjouteListe(TextView sListe, TextView sTexte);
void SupprimeElementListe(TextView sListe, int nIndice = -1);  // -1: the selected entry
void ViderListe(TextView sListe);
void SelectionneListe(TextView sListe, int nIndice);
int nGetSelectionListe(TextView sListe, int nRang = 1);
CTString pszLitSelectionListe(TextView sListe);  // without a selection: the text typed, or nothing
int nGetNbElementsListe(TextView sListe);
int nChercheListe(TextView sListe, TextView sTexte);  // the exact text, else the first that differs by case alone

// One value for each column, so that no text can spill into the next cell; the last ones may be left out:
//     nAjouteLigneTable(u"TBL_RUBRIQUE", {bCochee, sNom, nIndice});
using CLigneTable = std::vector<stArgumentRV>;

int nAjouteLigneTable(TextView sTable, const CLigneTable& tabCellules);  // answers the row
void ModifieLigneTable(TextView sTable, const CLigneTable& tabCellules, int nLigne);
void DeplaceLigneTable(TextView sTable, int nLigne, int nNouvelleLigne);
void SupprimeLigneTable(TextView sTable, int nLigne = -1);  // -1: the selected row
void SupprimeToutTable(TextView sTable);
int nGetNbLignesTable(TextView sTable);

int nGetLigneSelectionTable(TextView sTable, int nRang = 1);
// Also scrolls to the row. Adds it to the selection in a table that allows several; a row out of range does nothing.
void SelectionneLigneTable(TextView sTable, int nLigne);
void DeselectionneTable(TextView sTable);

int nChercheTableTexte(TextView sColonne, TextView sTexte);  // compares as nChercheListe does
int nChercheTableEntier(TextView sColonne, int nValeur);
// In rising order of these columns; of the first one when none is given. Equal rows keep their order.
void TrieTable(TextView sTable, const CLigneTable& tabColonnes = {});

// Empties the table and gives it one text column for each title.
void DefinitColonnesTable(TextView sTable, const CLigneTable& tabTitres);
CTString pszGetNomColonne(TextView sTable, int nColonne);
// Widens the column to its widest text, with a margin; never narrows it.
void AjusteLargeurColonne(TextView sTable, TextView sColonne);

// A node of a tree is known by its path: the texts of its ancestors and its own, joined by this function.
CTString sCheminArbre(TextView sParent, TextView sTexte);

struct stNoeudArbre
{
    TextView sImage = {};
    TextView sValeur = {};
    TextView sBulle = {};
    ePlaceArbre ePlace = ePlaceArbre::Dernier;
};

// Adds the missing ancestors too, and nothing when the path exists. A new node is collapsed.
void AjouteArbre(TextView sArbre, TextView sChemin, const stNoeudArbre& stNoeud);
void SupprimeNoeudArbre(TextView sArbre, TextView sChemin);
void VideArbre(TextView sArbre);
void MetNoeudEnTete(TextView sArbre, TextView sChemin);
void DerouleNoeud(TextView sArbre, TextView sChemin, bool bDeroule = true);
void SelectionneNoeud(TextView sArbre, TextView sChemin);  // and shows it; an unknown path does nothing
CTString sGetNoeudSelectionne(TextView sArbre);
CTString sGetValeurNoeud(TextView sArbre, TextView sChemin);
int nGetNbFils(TextView sArbre, TextView sChemin);
