/*
 * Fills the combo of files and, for the selected one, its caption and the table of its items.
 * RemplitFichiers must come first: it stores the analysis and the sorted names that the two other
 * methods read. An entry of the combo is tied to its file by position alone, through m_tabNoms.
 */
#include "dialogs/wizards/liste_fichiers.h"

#include "dialogs/analysis/liste_analyse.h"
#include "lib/hote.h"
#include "model/global_analyse.h"
#include "platform/gui/application.h"

namespace
{

constexpr TextView sFICHIERS = u"CBX_FICHIER";
constexpr TextView sRUBRIQUES = u"TABLE_MODRUBRIQUE";

// A caption that only repeats the name is left out.
CTString sAvecLibelle(TextView sFormat, TextView sNom, TextView sLibelle)
{
    return sLibelle.empty() || sLibelle == sNom ? Text(sNom) : os::format(sFormat, sNom, sLibelle);
}

}  // namespace

void CTQListeAnalyseFichier::RemplitFichiers(IGlobalAnalyse& iAnalyse, eTypeRequete eType)
{
    const gui::WaitCursor clSablier;
    m_piAnalyse = &iAnalyse;
    m_tabNoms.clear();

    // The host's own analysis, which has none of the project's queries.
    IAnalyse& iFichiers = *iAnalyse.piGetAnalyse();
    for (int nIndice = 0; nIndice < iFichiers.nGetNbFichier(); ++nIndice)
    {
        const TRef<IFichierGenerique> piFichier = iFichiers.piGetFichier(nIndice);
        // A file must qualify both as a source and as a target of this kind of query.
        if (bPeutEtreSource(*piFichier, {}) && bPeutEtreCible(*piFichier, eType))
            m_tabNoms.push_back(piFichier->pszGetNom());
    }
    // Sorted before the combo is filled, since entry n must stand for name n - 1.
    m_tabNoms.TrieSansCasse();

    ViderListe(sFICHIERS);
    for (const CTString& sNom : m_tabNoms)
        nAjouteListe(sFICHIERS, sAvecLibelle(u"%s - %s", sNom, iFichiers.piGetFichierParNom(sNom)->pszGetLibelle()));
    if (!m_tabNoms.empty())
        SelectionneListe(sFICHIERS, 1);
    // Called even when the list is empty, so that the caption and items of an earlier file do not
    // stay on display.
    OnChangeFichier();
}

std::optional<CTString> CTQListeAnalyseFichier::bGetFichierSelection() const
{
    // Entries count from 1. A position outside the list, as when nothing is selected, gives no
    // name.
    const int nIndice = nGetSelectionListe(sFICHIERS) - 1;
    if (!m_tabNoms.bIndiceValide(nIndice))
        return std::nullopt;
    return m_tabNoms[nIndice];
}

void CTQListeAnalyseFichier::OnChangeFichier() const
{
    const std::optional<CTString> sNom = bGetFichierSelection();
    // m_piAnalyse is read only when there is a name, and names exist only once RemplitFichiers has
    // set it.
    const TRef<IFichierGenerique> piFichier = sNom ? m_piAnalyse->piGetFichierParNom(*sNom) : nullptr;
    EcritChampTexte(u"LIB_MODLIBELLEFICHIER",
                    piFichier && piFichier->pszGetLibelle() != *sNom ? piFichier->pszGetLibelle() : Text());

    SupprimeToutTable(sRUBRIQUES);
    // Without a file the loop does not run and the table stays empty.
    for (int nIndice = 0; piFichier && nIndice < piFichier->nGetNbRubrique(); ++nIndice)
    {
        const TRef<IRubriqueGenerique> piRubrique = piFichier->piGetRubriqueIndice(nIndice);
        if (!bEstProduitRapports() || piRubrique->bEstVisibleRapo())
            nAjouteLigneTable(sRUBRIQUES,
                              {sAvecLibelle(u"%s (%s)", piRubrique->pszGetNom(), piRubrique->pszGetLibelle())});
    }
}
