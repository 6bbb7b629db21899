#include "framework/dialog/listes.h"

#include <algorithm>

namespace
{

using CArguments = std::initializer_list<stArgumentRV>;

int nDemande(eFonctionRV eFonction, CArguments tabArguments)
{
    nAppelleFonctionRV(eFonction, tabArguments);
    return nGetResultatEntierRV();
}

CTString sDemande(eFonctionRV eFonction, CArguments tabArguments)
{
    nAppelleFonctionRV(eFonction, tabArguments);
    return pszGetResultatTexteRV();
}

// A call that fails has found nothing either.
int nCherche(eFonctionRV eFonction, CArguments tabArguments)
{
    const int nTrouve = nDemande(eFonction, tabArguments);
    return nTrouve >= 1 ? nTrouve : -1;
}

void Supprime(eFonctionRV eFonction, TextView sChamp, int nIndice)
{
    if (nIndice == -1)
        nAppelleFonctionRV(eFonction, {sChamp});
    else
        nAppelleFonctionRV(eFonction, {sChamp, nIndice});
}

}  // namespace

int nAjouteListe(TextView sListe, TextView sTexte)
{
    return nDemande(eFonctionRV::ListeAjoute, {sListe, sTexte});
}

void SupprimeElementListe(TextView sListe, int nIndice)
{
    Supprime(eFonctionRV::ListeSupprime, sListe, nIndice);
}

void ViderListe(TextView sListe)
{
    nAppelleFonctionRV(eFonctionRV::ListeVide, {sListe});
}

void SelectionneListe(TextView sListe, int nIndice)
{
    nAppelleFonctionRV(eFonctionRV::ListeSelectionne, {sListe, nIndice});
}

int nGetSelectionListe(TextView sListe, int nRang)
{
    return nCherche(eFonctionRV::ListeSelection, {sListe, nRang});
}

CTString pszLitSelectionListe(TextView sListe)
{
    return pszLitChampTexte(sListe);
}

int nGetNbElementsListe(TextView sListe)
{
    return nDemande(eFonctionRV::ListeOccurrence, {sListe});
}

int nChercheListe(TextView sListe, TextView sTexte)
{
    return nCherche(eFonctionRV::ListeCherche, {sListe, sTexte});
}

int nAjouteLigneTable(TextView sTable, const CLigneTable& tabCellules)
{
    nAppelleFonctionRV(eFonctionRV::TableAjoute, {sTable}, tabCellules);
    return nGetResultatEntierRV();
}

void ModifieLigneTable(TextView sTable, const CLigneTable& tabCellules, int nLigne)
{
    nAppelleFonctionRV(eFonctionRV::TableModifie, {sTable, nLigne}, tabCellules);
}

void DeplaceLigneTable(TextView sTable, int nLigne, int nNouvelleLigne)
{
    nAppelleFonctionRV(eFonctionRV::TableDeplace, {sTable, nLigne, nNouvelleLigne});
}

void SupprimeLigneTable(TextView sTable, int nLigne)
{
    Supprime(eFonctionRV::TableSupprime, sTable, nLigne);
}

void SupprimeToutTable(TextView sTable)
{
    nAppelleFonctionRV(eFonctionRV::TableVide, {sTable});
}

int nGetNbLignesTable(TextView sTable)
{
    return nDemande(eFonctionRV::TableOccurrence, {sTable});
}

int nGetLigneSelectionTable(TextView sTable, int nRang)
{
    return nCherche(eFonctionRV::TableSelection, {sTable, nRang});
}

void SelectionneLigneTable(TextView sTable, int nLigne)
{
    nAppelleFonctionRV(eFonctionRV::TableSelectionne, {sTable, nLigne});
}

void DeselectionneTable(TextView sTable)
{
    nAppelleFonctionRV(eFonctionRV::TableDeselectionne, {sTable});
}

int nChercheTableTexte(TextView sColonne, TextView sTexte)
{
    return nCherche(eFonctionRV::TableCherche, {sColonne, sTexte});
}

int nChercheTableEntier(TextView sColonne, int nValeur)
{
    return nCherche(eFonctionRV::TableCherche, {sColonne, nValeur});
}

void TrieTable(TextView sTable, const CLigneTable& tabColonnes)
{
    nAppelleFonctionRV(eFonctionRV::TableTrie, {sTable}, tabColonnes);
}

void DefinitColonnesTable(TextView sTable, const CLigneTable& tabTitres)
{
    nAppelleFonctionRV(eFonctionRV::TableColonnes, {sTable}, tabTitres);
}

CTString pszGetNomColonne(TextView sTable, int nColonne)
{
    return sDemande(eFonctionRV::TableNomColonne, {sTable, nColonne});
}

void AjusteLargeurColonne(TextView sTable, TextView sColonne)
{
    constexpr int nMARGE = 10;
    const CTString sNomColonne = sConcatenePoint(sTable, sColonne);
    int nPlusLarge = 0;
    for (int nLigne = nGetNbLignesTable(sTable); nLigne >= 1; --nLigne)
        nPlusLarge = std::max(nPlusLarge,
                              nDemande(eFonctionRV::LargeurTexte, {sTable, pszLitChampTexteInd(sNomColonne, nLigne)}));
    if (nPlusLarge + nMARGE > nLitProprieteEntier(sNomColonne, eProprieteRV::Largeur))
        EcritProprieteEntier(sNomColonne, eProprieteRV::Largeur, nPlusLarge + nMARGE);
}

CTString sCheminArbre(TextView sParent, TextView sTexte)
{
    // A tab in the text would start another level.
    Text sNiveau(sTexte);
    std::replace(sNiveau.begin(), sNiveau.end(), u'\t', u'\u21E5');
    return sParent.empty() ? sNiveau : Text(sParent) + u'\t' + sNiveau;
}

void AjouteArbre(TextView sArbre, TextView sChemin, const stNoeudArbre& stNoeud)
{
    nAppelleFonctionRV(eFonctionRV::ArbreAjoute,
                       {sArbre, sChemin, stNoeud.sImage, stNoeud.sValeur, stNoeud.ePlace, stNoeud.sBulle});
}

void SupprimeNoeudArbre(TextView sArbre, TextView sChemin)
{
    nAppelleFonctionRV(eFonctionRV::ArbreSupprime, {sArbre, sChemin});
}

void VideArbre(TextView sArbre)
{
    nAppelleFonctionRV(eFonctionRV::ArbreVide, {sArbre});
}

void MetNoeudEnTete(TextView sArbre, TextView sChemin)
{
    nAppelleFonctionRV(eFonctionRV::ArbreEnTete, {sArbre, sChemin});
}

void DerouleNoeud(TextView sArbre, TextView sChemin, bool bDeroule)
{
    nAppelleFonctionRV(eFonctionRV::ArbreDeroule, {sArbre, sChemin, bDeroule});
}

void SelectionneNoeud(TextView sArbre, TextView sChemin)
{
    nAppelleFonctionRV(eFonctionRV::ArbreSelectionne, {sArbre, sChemin});
}

CTString sGetNoeudSelectionne(TextView sArbre)
{
    return sDemande(eFonctionRV::ArbreSelection, {sArbre});
}

CTString sGetValeurNoeud(TextView sArbre, TextView sChemin)
{
    return sDemande(eFonctionRV::ArbreValeur, {sArbre, sChemin});
}

int nGetNbFils(TextView sArbre, TextView sChemin)
{
    return nDemande(eFonctionRV::ArbreOccurrence, {sArbre, sChemin});
}
