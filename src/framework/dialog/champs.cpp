/*
 * Turns typed reads and writes of control properties into calls to the window engine. A write
 * hands the value over first and then names the control and the property that take it. A read
 * works the other way round: it names the property, then fetches the engine's last result in the
 * type wanted, so the two calls must stay next to each other. Questions that are not properties go
 * through nAppelleFonctionRV, and their answer is fetched in the same way.
 */
#include "framework/dialog/champs.h"

namespace
{

// The conversion to stArgumentRV lets this one helper take text, numbers, booleans and the
// engine's enumerations.
void Ecrit(TextView sChamp, eProprieteRV ePropriete, const stArgumentRV& stValeur)
{
    nEmpileRV(stValeur.clValeur);
    nEcritProprieteRV(sChamp, ePropriete);
}

void Ecrit(TextView sChamp, int nIndice, eProprieteRV ePropriete, const stArgumentRV& stValeur)
{
    nEmpileRV(stValeur.clValeur);
    nEcritProprieteIndRV(sChamp, nIndice, ePropriete);
}

// Takes the result of the read made just before, so a property must have been read first. The cast
// keeps the 32 bits of the integer, even when it is negative.
gui::Color crGetResultat()
{
    return gui::Color::fromWord(static_cast<std::uint32_t>(nGetResultatEntierRV()));
}

}  // namespace

void EcritChampTexte(TextView sChamp, TextView sTexte)
{
    Ecrit(sChamp, eProprieteRV::Valeur, sTexte);
}

void EcritChampTexteInd(TextView sChamp, int nIndice, TextView sTexte)
{
    Ecrit(sChamp, nIndice, eProprieteRV::Valeur, sTexte);
}

void EcritChampEntier(TextView sChamp, int nValeur)
{
    Ecrit(sChamp, eProprieteRV::Valeur, nValeur);
}

void EcritChampEntierInd(TextView sChamp, int nIndice, int nValeur)
{
    Ecrit(sChamp, nIndice, eProprieteRV::Valeur, nValeur);
}

void EcritChampEntier64(TextView sChamp, std::int64_t nValeur)
{
    Ecrit(sChamp, eProprieteRV::Valeur, nValeur);
}

void EcritChampImage(TextView sChamp, std::span<const std::uint8_t> tabFichier)
{
    // The bytes are copied into a vector of their own, and go to Valeur like any other content.
    nEmpileRV(std::vector(tabFichier.begin(), tabFichier.end()));
    nEcritProprieteRV(sChamp, eProprieteRV::Valeur);
}

CTString pszLitChampTexte(TextView sChamp)
{
    // Texte and not the Valeur that was written: with entry 3 of a combo selected, nLitChampEntier
    // gives 3 and this gives the wording of that entry.
    return pszLitProprieteTexte(sChamp, eProprieteRV::Texte);
}

CTString pszLitChampTexteInd(TextView sChamp, int nIndice)
{
    nLitProprieteIndRV(sChamp, nIndice, eProprieteRV::Texte);
    return pszGetResultatTexteRV();
}

int nLitChampEntier(TextView sChamp)
{
    return nLitProprieteEntier(sChamp, eProprieteRV::Valeur);
}

int nLitChampEntierInd(TextView sChamp, int nIndice)
{
    nLitProprieteIndRV(sChamp, nIndice, eProprieteRV::Valeur);
    return nGetResultatEntierRV();
}

std::int64_t nLitChampEntier64(TextView sChamp)
{
    nLitProprieteRV(sChamp, eProprieteRV::Valeur);
    return nGetResultatEntier64RV();
}

bool bLitChampCoche(TextView sChamp)
{
    return nLitChampEntier(sChamp) != 0;
}

void SetEtatChamp(TextView sChamp, eEtatChamp eEtat)
{
    Ecrit(sChamp, eProprieteRV::Etat, eEtat);
}

void ActiveChamp(TextView sChamp, bool bActif)
{
    SetEtatChamp(sChamp, bActif ? eEtatChamp::Actif : eEtatChamp::Grise);
}

void GriseChamp(TextView sChamp)
{
    ActiveChamp(sChamp, false);
}

void DesactiveChamp(TextView sChamp)
{
    SetEtatChamp(sChamp, eEtatChamp::Inactif);
}

void ActiveChampInd(TextView sChamp, int nIndice, bool bActif)
{
    Ecrit(sChamp, nIndice, eProprieteRV::Etat, bActif ? eEtatChamp::Actif : eEtatChamp::Grise);
}

void GriseChampInd(TextView sChamp, int nIndice)
{
    ActiveChampInd(sChamp, nIndice, false);
}

void AfficheChamp(TextView sChamp, bool bVisible)
{
    Ecrit(sChamp, eProprieteRV::Visible, bVisible);
}

void MasqueChamp(TextView sChamp)
{
    AfficheChamp(sChamp, false);
}

void AfficheChampInd(TextView sChamp, int nIndice, bool bVisible)
{
    Ecrit(sChamp, nIndice, eProprieteRV::Visible, bVisible);
}

bool bChampVisible(TextView sChamp)
{
    return nLitProprieteEntier(sChamp, eProprieteRV::Visible) != 0;
}

bool bChampExiste(TextView sChamp)
{
    // Asks without touching the control, so a name that may be missing can be tested before a call
    // that would be an engine error.
    nAppelleFonctionRV(eFonctionRV::ChampExiste, {sChamp});
    return nGetResultatEntierRV() != 0;
}

void SetPlanChamp(TextView sChamp, int nPlan)
{
    Ecrit(sChamp, eProprieteRV::Plan, nPlan);
}

int nGetPlanChamp(TextView sChamp)
{
    return nLitProprieteEntier(sChamp, eProprieteRV::Plan);
}

void SetPlanFenetre(int nPlan)
{
    // The window is addressed as a control with a reserved name, so its plane is set like that of
    // a control.
    SetPlanChamp(sMA_FENETRE, nPlan);
}

void EcritLibelle(TextView sChamp, TextView sLibelle)
{
    Ecrit(sChamp, eProprieteRV::Libelle, sLibelle);
}

void EcritLibelleInd(TextView sChamp, int nIndice, TextView sLibelle)
{
    Ecrit(sChamp, nIndice, eProprieteRV::Libelle, sLibelle);
}

void EcritBulle(TextView sChamp, TextView sBulle)
{
    Ecrit(sChamp, eProprieteRV::Bulle, sBulle);
}

void EcritMenuContextuel(TextView sChamp, TextView sMenu)
{
    Ecrit(sChamp, eProprieteRV::MenuContextuel, sMenu);
}

void EcritEnfonce(TextView sBouton, bool bEnfonce)
{
    Ecrit(sBouton, eProprieteRV::Enfonce, bEnfonce);
}

void EcritGrasInd(TextView sColonne, int nLigne, bool bGras)
{
    Ecrit(sColonne, nLigne, eProprieteRV::Gras, bGras);
}

void EcritCouleurTexte(TextView sChamp, gui::Color crTexte)
{
    Ecrit(sChamp, eProprieteRV::CouleurTexte, crTexte.toWord());
}

void EcritCouleurTexteInd(TextView sColonne, int nLigne, gui::Color crTexte)
{
    Ecrit(sColonne, nLigne, eProprieteRV::CouleurTexte, crTexte.toWord());
}

gui::Color crLitCouleurTexte(TextView sChamp)
{
    nLitProprieteRV(sChamp, eProprieteRV::CouleurTexte);
    return crGetResultat();
}

void EcritCouleurLigne(TextView sTable, int nLigne, gui::Color crFond)
{
    Ecrit(sTable, nLigne, eProprieteRV::Couleur, crFond.toWord());
}

void EcritTypeSaisie(TextView sChamp, eTypeSaisie eType)
{
    Ecrit(sChamp, eProprieteRV::TypeSaisie, eType);
}

void EcritMasqueSaisie(TextView sChamp, TextView sMasque)
{
    Ecrit(sChamp, eProprieteRV::MasqueSaisie, sMasque);
}

void EcritFormatMemorise(TextView sChamp, TextView sFormat)
{
    Ecrit(sChamp, eProprieteRV::FormatMemorise, sFormat);
}

void EcritProprieteEntier(TextView sChamp, eProprieteRV ePropriete, int nValeur)
{
    Ecrit(sChamp, ePropriete, nValeur);
}

void EcritProprieteTexte(TextView sChamp, eProprieteRV ePropriete, TextView sTexte)
{
    Ecrit(sChamp, ePropriete, sTexte);
}

int nLitProprieteEntier(TextView sChamp, eProprieteRV ePropriete)
{
    nLitProprieteRV(sChamp, ePropriete);
    return nGetResultatEntierRV();
}

CTString pszLitProprieteTexte(TextView sChamp, eProprieteRV ePropriete)
{
    nLitProprieteRV(sChamp, ePropriete);
    return pszGetResultatTexteRV();
}

CTString pszGetChampCourant()
{
    // MoiMeme is tested first because it designates the control whose event runs; when there is
    // none the answer is empty.
    return bChampExiste(u"MoiMeme") ? pszLitProprieteTexte(u"MoiMeme", eProprieteRV::Nom) : CTString();
}

void DonneFocus(TextView sChamp)
{
    nAppelleFonctionRV(eFonctionRV::DonneFocus, {sChamp});
}

void DonneFocusInd(TextView sColonne, int nLigne)
{
    // -1 stands for no index, and so for the cell in the selected row.
    if (nLigne == -1)
        DonneFocus(sColonne);
    else
        nAppelleFonctionRV(eFonctionRV::DonneFocus, {sColonne, nLigne});
}

// The name is kept as a text of its own, for the destructor needs it again, perhaps after the
// caller's view has gone.
CAffichageFige::CAffichageFige(TextView sChamp) : m_sChamp(sChamp)
{
    Ecrit(m_sChamp, eProprieteRV::AffichageActif, false);
}

CAffichageFige::~CAffichageFige()
{
    Ecrit(m_sChamp, eProprieteRV::AffichageActif, true);
}

gui::WindowHandle hGetHWndFenetre(TextView sNom)
{
    nAppelleFonctionRV(eFonctionRV::Handle, {sNom});
    // Read as 64 bits, for a handle may not fit in an int.
    return gui::WindowHandle(nGetResultatEntier64RV());
}

gui::WindowHandle hGetHWndFenetreCourante()
{
    return hGetHWndFenetre(sMA_FENETRE);
}

void ChangeFenetreInterne(TextView sChamp, TextView sFenetre)
{
    nAppelleFonctionRV(eFonctionRV::ChangeFenetreInterne, {sChamp, sFenetre});
}

void TraiteEvenementsRV()
{
    // Handlers may run before this returns, so a caller should first have its own data in a
    // consistent state.
    nAppelleFonctionRV(eFonctionRV::TraiteEvenements, {});
}

void AfficheToast(TextView sTexte, gui::WindowHandle hFenetre)
{
    // Clearing first keeps a second notice from standing beside the first.
    nAppelleFonctionRV(eFonctionRV::SupprimeToasts, {});
    nAppelleFonctionRV(eFonctionRV::AfficheToast, {sTexte, hFenetre.id()});
}

eCodeRV AppelleProcedureFenetre(TextView sProcedure, std::initializer_list<stArgumentRV> tabArguments)
{
    // The procedure's own arguments travel in a list apart from its name. The code returned tells
    // how the call went, not what the procedure answered.
    return nAppelleFonctionRV(eFonctionRV::AppelleProcedure, {sProcedure}, tabArguments);
}
