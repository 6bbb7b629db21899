/*
 * Lists the named parts of a query as search results and, when one of them is clicked, opens the
 * query and checks that the part is still there. The client loads the query without verification,
 * then gives each result the query's identity, a kind and a name, so that a result keeps no
 * pointer to the item found. A click therefore starts again from the query's name, through the
 * document template, and looks the item up in the document that is open by then.
 */
#include "editor/exchange/recherche.h"

#include "editor/document/commandes_requete.h"
#include "editor/document/template_requete.h"
#include "lib/ressources.h"
#include "model/chargement.h"
#include "platform/docview/application.h"
#include "platform/gui/application.h"
#include "textes/echanges.h"

#include <array>

namespace
{

// The label is read through the line found for the kind, with no test for a missing one: a new
// kind of result needs its line here too.
constexpr std::array tabLibelles = {eTexte::TrouveRubriqueAnalyse, eTexte::TrouveRubriqueResultat,
                                    eTexte::TrouveParametre};

class CResultatRechercheRequete final : public IElementRecherche
{
public:
    CResultatRechercheRequete(const stIdentElement& stRequete, eGenreTrouve eGenre, TextView sNom)
        : m_stRequete(stRequete), m_eGenre(eGenre), m_sNom(sNom)
    {
    }

    const Text& sGetNom() const override { return m_sNom; }
    eGenreTrouve eGetGenre() const override { return m_eGenre; }
    Text sGetLibelle() const override { return sChargeChaine(*pLigneDuCode(tabLibelles, m_eGenre)); }
    const stIdentElement& stGetElement() const override { return m_stRequete; }

    // True only if the query could be opened and still has the item: one that was renamed or
    // deleted since the search gives false, though its query is now open.
    bool OnClic(bool bAffiche) const override
    {
        if (!clGetTemplateRequete().OuvreParNomLogique(m_stRequete.sNom, true, true))
            return false;
        CDocRequete* pclDocument = clGetTemplateRequete().pclChercheRequete(m_stRequete.sNom);
        if (!pclDocument || !bExisteDans(pclDocument->clGetRequete()))
            return false;

        // Later: the window is modal, and the host is still handling its click.
        if (bAffiche)
            gui::post([clDocument = docview::Watch<CDocRequete>(pclDocument)] { OuvreDescription(clDocument.get()); });
        return true;
    }

private:
    static void OuvreDescription(const docview::Document* pclDocument)
    {
        // The command goes to the application, not to a document. Between the click and this call
        // the query may have been closed or left for another, which must not receive the command.
        docview::Application& clApplication = docview::Application::instance();
        if (pclDocument && pclDocument == clApplication.activeDocument())
            clApplication.runCommand(eCommandeRequete::Description);
    }

    bool bExisteDans(const CRequete& clRequete) const
    {
        switch (m_eGenre)
        {
        // The name is sought only among items of its own kind, so a parameter does not stand for a
        // deleted result item of the same name.
        case eGenreTrouve::RubriqueAnalyse:
            return clRequete.pclChercheRubriqueAnalyse(m_sNom) != nullptr;
        case eGenreTrouve::RubriqueResultat:
            return clRequete.pclChercheRubriqueResultat(m_sNom) != nullptr;
        case eGenreTrouve::Parametre:
            return clRequete.pclChercheParametre(m_sNom) != nullptr;
        }
        return false;
    }

    stIdentElement m_stRequete;
    eGenreTrouve m_eGenre;
    Text m_sNom;
};

}  // namespace

TRef<IEdObjet> CClientRechercheRequete::piGetElement(const stIdentElement& stElement)
{
    if (stElement.eType != eTypeElement::Requete)
        return nullptr;
    return pclChargeRequete(stElement.piProjet, stElement.sNom, stElement.sChemin, {.bSansVerification = true});
}

std::vector<std::unique_ptr<IElementRecherche>> CClientRechercheRequete::Recherche(IEdObjet& iElement)
{
    // An object that is not a query gives an empty list, not an error.
    const auto* pclRequete = dynamic_cast<const CRequete*>(&iElement);
    if (!pclRequete)
        return {};

    std::vector<std::unique_ptr<IElementRecherche>> tabResultats;
    const stIdentElement stRequete = pclRequete->stGetIdentElement();
    const auto Ajoute = [&](eGenreTrouve eGenre, TextView sNom)
    { tabResultats.push_back(std::make_unique<CResultatRechercheRequete>(stRequete, eGenre, sNom)); };

    // The full name is kept, since it is the one that bExisteDans later gives to
    // pclChercheRubriqueAnalyse. A name borne by both a result item and a parameter gives two
    // results, told apart by their kind.
    for (const CRubAnalyse* pclRubrique : pclRequete->tabGetRubriquesAnalyse())
        Ajoute(eGenreTrouve::RubriqueAnalyse, pclRubrique->pszGetNomComplet());
    for (const CRubAlias* pclResultat : pclRequete->tabGetRubriquesResultat())
        Ajoute(eGenreTrouve::RubriqueResultat, pclResultat->sGetNom());
    for (const CParam* pclParametre : pclRequete->tabGetParametres())
        Ajoute(eGenreTrouve::Parametre, pclParametre->sGetNom());
    return tabResultats;
}
