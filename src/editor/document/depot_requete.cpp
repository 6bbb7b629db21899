/*
 * Decides what data dragged or pasted onto a query document means, and acts on it when asked.
 * nDepose serves both purposes: with bDepose false it only reports the effect to show, with true
 * it also carries out the drop. The formats are tried in a fixed order and the first one present
 * decides alone. Dropped queries and files lead to other documents, while dropped items go into
 * the query of this one.
 */
#include "editor/document/depot_requete.h"

#include "commands/facades/requete_access.h"
#include "contract/hote/formats.h"
#include "contract/hote/transfert.h"
#include "dialogs/base/drop_rubrique.h"
#include "dialogs/misc/alias_fichier.h"
#include "editor/document/commandes_requete.h"
#include "editor/document/template_requete.h"
#include "editor/host/formats_echange.h"
#include "lib/hote.h"
#include "lib/messages.h"
#include "model/chargement.h"
#include "model/global_analyse.h"
#include "textes/commandes_document.h"

#include <map>

namespace
{

gui::DropEffect eCopieSi(bool bFait)
{
    return bFait ? gui::DropEffect::Copy : gui::DropEffect::None;
}

void AjouteToutesRubriques(CRequeteAccess& clFacade, IFichierGenerique& iFichier)
{
    // An item of dimension 3 is added three times, as elements 1, 2 and 3; one of dimension 0 or 1
    // is added once, as element 0.
    for (int i = 0; i < iFichier.nGetNbRubrique(); ++i)
    {
        const TRef<IRubriqueGenerique> piRubrique = iFichier.piGetRubriqueIndice(i);
        const int nDimension = piRubrique->nGetDimension();
        // Element 0 is the item itself; those of an array count from 1.
        for (int nElement = nDimension > 1 ? 1 : 0; nElement <= (nDimension > 1 ? nDimension : 0); ++nElement)
            clFacade.bAjouteRubriqueAnalyse(iFichier.pszGetNom(), {}, piRubrique->pszGetNom(), nElement);
    }
}

}  // namespace

gui::DropEffect CDepotRequete::OnDropDonnees(const gui::DataPackage& clDonnees)
{
    // The package is read once, and later calls reuse the effect while m_eEffet holds one. It is
    // stored after nDepose returns, so the RazEffetDepot that opens that method cannot undo it.
    if (!m_eEffet)
        m_eEffet = nDepose(clDonnees, false);
    return *m_eEffet;
}

gui::DropEffect CDepotRequete::nDepose(const gui::DataPackage& clDonnees, bool bDepose)
{
    RazEffetDepot();
    // A document that cannot be changed refuses every format, including those that would only open
    // another document.
    if (!m_clDocument.bEstModifiable())
        return gui::DropEffect::None;

    if (const gui::Bytes* ptabBloc = clDonnees.block(eFormat::NomRequete))
    {
        // The name is read even when nothing is dropped yet, so an unreadable block already shows
        // None during the drag. The two group formats below are not read until the drop itself.
        const std::optional<CTString> sNom = sLitNomRequete(*ptabBloc);
        return eCopieSi(sNom && (!bDepose || bDupliqueRequete(*sNom)));
    }
    if (const gui::Bytes* ptabBloc = clDonnees.block(eFormat::Analyse))
        return eDeposeAnalyse(*ptabBloc, bDepose);
    if (const gui::Bytes* ptabBloc = clDonnees.block(eFormat::Groupe))
        return eCopieSi(!bDepose || bDeposeGroupe(*ptabBloc));
    if (const gui::Bytes* ptabBloc = clDonnees.block(eFormat::GroupeExplorateur))
        return eCopieSi(!bDepose || bDeposeGroupeExplorateur(*ptabBloc));
    return gui::DropEffect::None;
}

gui::DropEffect CDepotRequete::eDeposeAnalyse(const gui::Bytes& tabBloc, bool bDepose)
{
    COleAnalyseRead clEntrees;
    // The first entry decides what the drop is; one that names no file cannot be acted on.
    if (!clEntrees.bLit(tabBloc) || clEntrees.tabGetEntrees().empty() ||
        clEntrees.tabGetEntrees().front().sFichier.empty())
        return gui::DropEffect::None;

    const CRequete& clRequete = m_clDocument.clGetRequete();
    const eGenreOleAnalyse eGenre = clEntrees.tabGetEntrees().front().eGenre;
    // Items are accepted only by a drawn Select, files by any query that can be changed. Over a
    // drawn Update, an item gives None and a file gives Link.
    const bool bRubriques = eGenre == eGenreOleAnalyse::Rubrique && clRequete.bEstGraphique() &&
                            clRequete.eGetType() == eTypeRequete::Select;
    if (eGenre != eGenreOleAnalyse::Fichier && !bRubriques)
        return gui::DropEffect::None;

    if (bDepose)
        bRubriques ? DeposeRubriques(clEntrees) : DeposeFichiers(clEntrees);
    // The effect says that the drop was understood, not that it changed something: it is the same
    // when the user declines the question about files.
    return gui::DropEffect::Link;
}

bool CDepotRequete::bDupliqueRequete(TextView sNom)
{
    CDocTQTemplateRequete& clTemplate = m_clDocument.clGetTemplate();
    // The copy is made from the stored model, which must not be older than what the user sees.
    CDocRequete* pclOuverte = clTemplate.pclChercheRequete(sNom);
    // An open query that is neither modified nor new needs no save. When a save is needed and
    // fails, nothing is copied.
    if (pclOuverte && (pclOuverte->IsModified() || pclOuverte->clGetRequete().bEstNouveau()) &&
        !pclOuverte->clGetRequete().bSauveModeleElement())
        return false;

    const TRef<CRequete> pclSource = pclChargeRequete(piGetProjetRequete(&m_clDocument.clGetRequete()), sNom, {},
                                                      {.bSansModele = true, .bOuverteDabord = true});
    return pclSource && clTemplate.pclExporteRequete(*pclSource, true, clTemplate.GenereNomNouveauDocument());
}

void CDepotRequete::DeposeFichiers(const COleAnalyseRead& clEntrees)
{
    if (nMessageBoxRes(gui::Buttons::YesNo, eTexte::NouvelleRequeteSurFichiers) == gui::Answer::Yes)
        bNouvelleRequeteFichiers(clEntrees);
}

bool CDepotRequete::bNouvelleRequeteFichiers(const COleAnalyseRead& clEntrees)
{
    const auto bRemplit = [&](CDocRequete& clNouveau)
    {
        CRequeteAccess clFacade(clNouveau);
        clFacade.Charge();
        for (const COleAnalyse& clEntree : clEntrees.tabGetEntrees())
            if (const TRef<IFichierGenerique> piFichier =
                    clNouveau.piGetAnalyse()->piGetFichierParNom(clEntree.sFichier))
                AjouteToutesRubriques(clFacade, *piFichier);
        return true;
    };
    // The new document is held through a watch, because the edit window that follows can see it
    // closed.
    const docview::Watch<CDocRequete> pclNouveau = m_clDocument.clGetTemplate().pclCreeRequete({}, bRemplit);
    if (!pclNouveau)
        return false;
    if (pclNouveau->clGetCommandes().bEditeRequete())
        return true;
    // Tested a second time, after the window: a document that is already gone must not be closed
    // again. One that remains is dropped unsaved, so a cancelled window leaves no half-made query
    // behind.
    if (pclNouveau)
        pclNouveau->FermeSansSauver();
    return false;
}

void CDepotRequete::DeposeRubriques(const COleAnalyseRead& clEntrees)
{
    // A file that the query reads under an alias is asked about once: the items most likely belong to it, and a
    // second copy of the file, joined to the first, would change the rows.
    std::map<CTString, std::optional<CTString>> tabAliasParFichier;
    // A refusal is remembered like an answer: for three items of one file the user is asked once,
    // and declining leaves out all three. The reference returned stays valid because a std::map
    // does not move its elements when others are added.
    const auto sAliasDe = [&](const CTString& sFichier) -> const std::optional<CTString>&
    {
        auto itAlias = tabAliasParFichier.find(sFichier);
        if (itAlias == tabAliasParFichier.end())
            itAlias = tabAliasParFichier
                          .emplace(sFichier, sChoisitAliasExistant(m_clDocument.clGetRequete(), sFichier,
                                                                   gui::mainWindow(), true))
                          .first;
        return itAlias->second;
    };

    TListe<CRubAnalyse> tabRubriques;
    for (const COleAnalyse& clEntree : clEntrees.tabGetEntrees())
    {
        // An entry that names no file cannot be found in the analysis, nor asked about.
        if (clEntree.eGenre != eGenreOleAnalyse::Rubrique || clEntree.sFichier.empty())
            continue;
        if (const std::optional<CTString>& sAlias = sAliasDe(clEntree.sFichier))
            tabRubriques.push_back(pclCreeRubAnalyseNom(clEntree.sFichier, *sAlias, clEntree.sRubrique));
    }
    // Nothing is left when each file was declined, and the window is then not shown.
    if (tabRubriques.empty())
        return;

    // The window takes the list over; tabRubriques must not be read after this.
    CTQDropRubrique clFenetre(std::move(tabRubriques), m_clDocument, gui::mainWindow());
    if (m_clDocument.nExecuteDialogueRequete(clFenetre) == CTQDialog::nVALIDE && m_clDocument.bARequete())
        m_clDocument.MiseAJour({.bNettoie = true});
}

bool CDepotRequete::bDeposeGroupe(const gui::Bytes& tabBloc)
{
    IServiceTransfert* piService = pclGetApplicationHote()->serviceTransfert();
    // Each step yields null or no value when the one before it failed, so the single test on
    // nEntree covers a missing service, an unreadable group and a group without a query.
    const std::unique_ptr<IGroupeTransfert> piGroupe = piService ? piService->litGroupe(tabBloc) : nullptr;
    const std::optional<int> nEntree = piGroupe ? piGroupe->chercheEntree(eGenreEntree::Requete) : std::nullopt;
    if (!nEntree)
        return false;

    CDocTQTemplateRequete& clTemplate = m_clDocument.clGetTemplate();
    const TRef<CRequete> pclRequete = clTemplate.pclCreeRequeteDepuisGroupe(*piGroupe, *nEntree);
    return pclRequete && clTemplate.pclOuvreDepuisArbre(*pclRequete, true);
}

bool CDepotRequete::bDeposeGroupeExplorateur(const gui::Bytes& tabBloc)
{
    bool bDerniereOuverte = false;
    // An unreadable block counts as an empty list, and the answer is then false. value_or returns
    // the vector by value, so the loop keeps it alive. Elements that are not queries are skipped
    // without trying to open them.
    for (const stIdentElement& stElement : tabLitGroupeExplorateur(tabBloc).value_or(std::vector<stIdentElement>{}))
        bDerniereOuverte = stElement.eType == eTypeElement::Requete &&
                           m_clDocument.clGetTemplate().OuvreParNomLogique(stElement.sNom, true, true);
    return bDerniereOuverte;
}
