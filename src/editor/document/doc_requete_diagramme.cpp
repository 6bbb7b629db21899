// The diagram part of a query element: written with the model of the same save, and read back only as long as it
// still shows that model.

#include "editor/document/doc_requete.h"

#include "canvas/entite.h"
#include "canvas/postit.h"
#include "editor/diagram/diagramme_requete.h"
#include "lib/buffer/buffer.h"

#include <algorithm>

namespace
{

// What a person reads in a diagram, wherever its boxes stand. Sticky notes are the user's, not the query's.
std::vector<CTString> tabTextes(const CDiagrammeRequete& clDiagramme)
{
    std::vector<CTString> tabTextes;
    for (const TRef<clGObject>& pclObjet : clDiagramme.tabGetObjets())
    {
        if (dynamic_cast<const CPostIt*>(pclObjet.get()))
            continue;
        const std::string_view sClasse = pclObjet->sGetNomClasse();
        CTString sTexte = os::fromUtf8(sClasse) + u'\n' + pclObjet->GetCaption();
        if (const auto* pclEntite = dynamic_cast<const clGEntite*>(pclObjet.get()))
        {
            for (const stRubriqueEntite& stRubrique : pclEntite->tabGetRubriques())
                sTexte += u'\n' + stRubrique.sNom;
        }
        tabTextes.push_back(std::move(sTexte));
    }
    std::ranges::sort(tabTextes);
    return tabTextes;
}

}  // namespace

CDiagrammeRequete& CDocRequete::clGetDiagramme() const
{
    m_pclDiagramme->AssureAJour();
    return *m_pclDiagramme;
}

// Joins may be drawn either way: a diagram is the model's when it is what one of the two ways draws.
bool CDocRequete::bDiagrammeDecritRequete()
{
    const std::vector<CTString> tabMontres = tabTextes(*m_pclDiagramme);
    CDiagrammeRequete clRefait(*this);
    return std::ranges::any_of(std::array{eDessinJointures::Operateurs, eDessinJointures::RubriqueARubrique},
                               [&](eDessinJointures eJointures)
                               {
                                   clRefait.CreeDiagramme(eJointures);
                                   return tabTextes(clRefait) == tabMontres;
                               });
}

// A stored diagram places the boxes; the model alone says which boxes there are.
void CDocRequete::ChargeDiagramme()
{
    CTQBuffer clBuffer(eCompression::LZW);
    const bool bStocke =
        m_pclRequete->pclGetFichier() && m_pclRequete->bLitPartie(CRequete::nPartieDiagramme, clBuffer);
    if (!bStocke || !m_pclDiagramme->bChargeDiagramme(clBuffer) || !bDiagrammeDecritRequete())
        m_pclDiagramme->CreeDiagramme();
}

// A diagram that has fallen behind the model, as one does while a script drives the query, is drawn again first.
bool CDocRequete::bEcritDiagramme()
{
    m_pclDiagramme->AssureAJour();
    if (!m_pclDiagramme->bEstVide() && !bDiagrammeDecritRequete())
        m_pclDiagramme->CreeDiagramme();

    const TRef<CTQBuffer> pclBuffer = clCree<CTQBuffer>(eCompression::LZW);
    if (!m_pclDiagramme->bEcritDiagramme(*pclBuffer))
        return false;
    m_pclRequete->EcritPartie(CRequete::nPartieDiagramme, pclBuffer);
    return true;
}
