#pragma once

// The controls of the current window, by name, whatever its case: "SAI_NOM", "TABLE.COLONNE" or just "COLONNE",
// "MENU.OPTION", "Fenetre.CHAMP", a group, a window variable, "MaFenetre", or "MoiMeme" (the control whose event runs).
// An index counts from 1 and designates a row, an entry, a radio option or a tab; a column without an index means its
// cell in the selected row. Nothing done here fires an event. A wrong name is an engine error, which fails the tests.
// Lists, tables and trees have more in listes.h.

#include "framework/dialog/moteur_rv.h"
#include "platform/gui/color.h"

inline constexpr TextView sMA_FENETRE = u"MaFenetre";

// Values. That of a radio group, a fixed combo, a list, a table or a tab control is the number of what is selected, or
// -1; the text of a combo or a list is that of the selected entry. A field with a mask gives its stored form.
void EcritChampTexte(TextView sChamp, TextView sTexte);
void EcritChampTexteInd(TextView sChamp, int nIndice, TextView sTexte);
void EcritChampEntier(TextView sChamp, int nValeur);
void EcritChampEntierInd(TextView sChamp, int nIndice, int nValeur);
void EcritChampEntier64(TextView sChamp, std::int64_t nValeur);
void EcritChampImage(TextView sChamp, std::span<const std::uint8_t> tabFichier);  // a BMP or PNG file
CTString pszLitChampTexte(TextView sChamp);
CTString pszLitChampTexteInd(TextView sChamp, int nIndice);
int nLitChampEntier(TextView sChamp);
int nLitChampEntierInd(TextView sChamp, int nIndice);
std::int64_t nLitChampEntier64(TextView sChamp);
bool bLitChampCoche(TextView sChamp);

// States. A control is as restricted as the most restricted of itself and its groups, and shows only if they all do.
void SetEtatChamp(TextView sChamp, eEtatChamp eEtat);
void ActiveChamp(TextView sChamp, bool bActif = true);  // false greys
void GriseChamp(TextView sChamp);
void DesactiveChamp(TextView sChamp);
void ActiveChampInd(TextView sChamp, int nIndice, bool bActif = true);
void GriseChampInd(TextView sChamp, int nIndice);
void AfficheChamp(TextView sChamp, bool bVisible = true);
void MasqueChamp(TextView sChamp);
void AfficheChampInd(TextView sChamp, int nIndice, bool bVisible = true);
bool bChampVisible(TextView sChamp);
bool bChampExiste(TextView sChamp);

void SetPlanChamp(TextView sChamp, int nPlan);
int nGetPlanChamp(TextView sChamp);
void SetPlanFenetre(int nPlan);

// Looks. A caption is shown as it is: an ampersand in it is no mnemonic.
void EcritLibelle(TextView sChamp, TextView sLibelle);
void EcritLibelleInd(TextView sChamp, int nIndice, TextView sLibelle);
void EcritBulle(TextView sChamp, TextView sBulle);
void EcritMenuContextuel(TextView sChamp, TextView sMenu);  // empty for none
void EcritEnfonce(TextView sBouton, bool bEnfonce);
void EcritGrasInd(TextView sColonne, int nLigne, bool bGras);
void EcritCouleurTexte(TextView sChamp, gui::Color crTexte);
void EcritCouleurTexteInd(TextView sColonne, int nLigne, gui::Color crTexte);
gui::Color crLitCouleurTexte(TextView sChamp);
void EcritCouleurLigne(TextView sTable, int nLigne, gui::Color crFond);

void EcritTypeSaisie(TextView sChamp, eTypeSaisie eType);
void EcritMasqueSaisie(TextView sChamp, TextView sMasque);
void EcritFormatMemorise(TextView sChamp, TextView sFormat);

// Any other property.
void EcritProprieteEntier(TextView sChamp, eProprieteRV ePropriete, int nValeur);
void EcritProprieteTexte(TextView sChamp, eProprieteRV ePropriete, TextView sTexte);
int nLitProprieteEntier(TextView sChamp, eProprieteRV ePropriete);
CTString pszLitProprieteTexte(TextView sChamp, eProprieteRV ePropriete);

CTString pszGetChampCourant();
void DonneFocus(TextView sChamp);
void DonneFocusInd(TextView sColonne, int nLigne);  // and starts editing the cell

// Keeps a window or a control from being painted while it lives.
class CAffichageFige
{
public:
    explicit CAffichageFige(TextView sChamp = sMA_FENETRE);
    CAffichageFige(const CAffichageFige&) = delete;
    CAffichageFige& operator=(const CAffichageFige&) = delete;
    ~CAffichageFige();

private:
    CTString m_sChamp;
};

// Of a window or of a control; null when there is none.
gui::WindowHandle hGetHWndFenetre(TextView sNom);
gui::WindowHandle hGetHWndFenetreCourante();

// Shows a window of the library inside a control. Its events go to the dialog that last called AttacheCommeModule.
void ChangeFenetreInterne(TextView sChamp, TextView sFenetre);

// Lets the user be heard during a long task.
void TraiteEvenementsRV();

// A short notice that goes away by itself. It replaces the previous one.
void AfficheToast(TextView sTexte, gui::WindowHandle hFenetre);

// Runs a procedure of the current window (host/engine/procedures.cpp). Its result is read with nGetResultatEntierRV
// or pszGetResultatTexteRV.
eCodeRV AppelleProcedureFenetre(TextView sProcedure, std::initializer_list<stArgumentRV> tabArguments = {});
