/*
 * Keeps a tree of changes in which a node has a list of offered actions, one chosen action and
 * children filed by category. The chosen action gives the category and the category gives the
 * active children, so a new choice at one node swaps the branch below it. Collecting paths follows
 * the active children, while searching by name goes through the children of all categories. The
 * list of roots starts these walks and can drop roots by the paths they lead to.
 */
#include "commands/synchro/syn_modification.h"

#include "lib/ressources.h"

namespace
{

// Several actions may share a category: going from RenommerRubrique to RenommerRequete leaves the
// same children active.
eCategorieSyn eCategorieDe(eActionSyn eAction)
{
    switch (eAction)
    {
    case eActionSyn::Supprimer:
    case eActionSyn::SupprimerJointure:
        return eCategorieSyn::Suppression;
    case eActionSyn::RenommerRubrique:
    case eActionSyn::RenommerRequete:
        return eCategorieSyn::Renommage;
    case eActionSyn::ModifierIndex:
        return eCategorieSyn::IndexFullText;
    case eActionSyn::Creer:
        return eCategorieSyn::Creation;
    default:
        return eCategorieSyn::Aucune;
    }
}

// Tests only what is below iNoeud; the caller tests iNoeud itself. A parent comes before its
// children in the result.
void CollecteDescendants(const ISynModification& iNoeud, TextView sNom, std::vector<TRef<ISynModification>>& tabTrouves)
{
    // The interface gives only the active children. A node of another class falls back on those.
    const auto* pclNoeud = dynamic_cast<const CSynModification*>(&iNoeud);
    for (ISynModification* piFils : pclNoeud ? pclNoeud->tabGetTousLesFils() : iNoeud.tabGetFils())
    {
        if (bMemeNom(piFils->GetLibelleObjet(), sNom))
            tabTrouves.push_back(TRef(piFils));
        // The walk goes on below a match, so a match under another match is found too.
        CollecteDescendants(*piFils, sNom, tabTrouves);
    }
}

}  // namespace

// tabActions must not be empty, since its first entry is read as the initial choice.
CSynModification::CSynModification(stDescription stNoeud, std::vector<stActionSyn> tabActions)
    : m_eType(stNoeud.eType), m_sObjet(std::move(stNoeud.sObjet)), m_sNouveauNom(std::move(stNoeud.sNouveauNom)),
      m_sChemin(std::move(stNoeud.sChemin)), m_eActionChoisie(tabActions.front().eAction)
{
    // Both lists are filled in step: the caption at index i is that of the action at index i.
    for (const auto& [eAction, eLibelle] : tabActions)
    {
        m_tabActions.push_back(eAction);
        m_tabLibelles.push_back(eLibelle);
    }
}

void CSynModification::AjouteFils(eCategorieSyn eCategorie, ISynModification& iFils)
{
    m_tabFils[eCategorie].push_back(TRef(&iFils));
}

std::vector<TRef<ISynModification>> CSynModification::tabGetFils() const
{
    // A find, because the method is const and a category without children has no entry in the map.
    const auto it = m_tabFils.find(nGetCategorie());
    return it == m_tabFils.end() ? std::vector<TRef<ISynModification>>() : it->second;
}

std::vector<TRef<ISynModification>> CSynModification::tabGetTousLesFils() const
{
    std::vector<TRef<ISynModification>> tabTous;
    for (const auto& [eCategorie, tabFils] : m_tabFils)
        tabTous.insert(tabTous.end(), tabFils.begin(), tabFils.end());
    return tabTous;
}

eCategorieSyn CSynModification::nGetCategorie() const
{
    return eCategorieDe(m_eActionChoisie);
}

bool CSynModification::bCategorieActive(eCategorieSyn eCategorie) const
{
    // The projection turns each offered action into its category. A node offering a renaming and a
    // deletion answers true for Suppression even while the renaming is chosen.
    return std::ranges::find(m_tabActions, eCategorie, eCategorieDe) != m_tabActions.end();
}

void CSynModification::SetActionChoisie(eActionSyn eAction)
{
    // An action that the node does not offer is ignored and the former choice stays, so the chosen
    // action is one of m_tabActions.
    if (m_tabActions.contains(eAction))
        m_eActionChoisie = eAction;
}

Text CSynModification::sGetLibelleAction(eActionSyn eAction) const
{
    const int nIndice = m_tabActions.nCherche(eAction);
    return nIndice < 0 ? CTString() : sChargeChaine(m_tabLibelles[nIndice]);
}

bool CSynModification::bActionSansPerte(eActionSyn eAction) const
{
    return eCategorieDe(eAction) != eCategorieSyn::Suppression;
}

Text CSynModification::GetLibelleType() const
{
    return sChargeChaine(m_eType);
}

void CSynModification::AjouteNomsModifies(std::vector<Text>& tabChemins) const
{
    // A path goes in once at most. FiltreNoms counts on this: the list grows only for a path it
    // did not have.
    if (!m_sChemin.empty() && std::ranges::find(tabChemins, Text(m_sChemin)) == tabChemins.end())
        tabChemins.push_back(m_sChemin);
    for (const ISynModification* piFils : tabGetFils())
        piFils->AjouteNomsModifies(tabChemins);
}

TRef<ISynModification> CListeSynModification::pclGetElement(int nIndice) const
{
    return m_tabNoeuds.bIndiceValide(nIndice) ? m_tabNoeuds[nIndice] : nullptr;
}

std::vector<TRef<ISynModification>> CListeSynModification::Filtre(TextView sNom, bool bSansFils) const
{
    // For "CLIENT.NOM", a root named "CLIENT" is wanted as well as one with the full name.
    // Descendants are compared with the full name only.
    const CTString sFichier = CTString(sNom).Avant(u".");
    std::vector<TRef<ISynModification>> tabTrouves;
    for (CSynModification* pclNoeud : m_tabNoeuds)
    {
        // One test for both names, so a root is added once even if both match.
        if (bMemeNom(pclNoeud->GetLibelleObjet(), sNom) || bMemeNom(pclNoeud->GetLibelleObjet(), sFichier))
            tabTrouves.push_back(TRef(pclNoeud));
        if (!bSansFils)
            CollecteDescendants(*pclNoeud, sNom, tabTrouves);
    }
    return tabTrouves;
}

bool CListeSynModification::bAUneModification() const
{
    // Only children under the chosen action count, so the answer can change with the choices.
    // False for an empty list.
    return std::ranges::any_of(m_tabNoeuds,
                               [](const CSynModification* pclNoeud) { return !pclNoeud->tabGetFils().empty(); });
}

bool CListeSynModification::bToutesCreations() const
{
    // True for an empty list.
    return std::ranges::all_of(m_tabNoeuds, [](const CSynModification* pclNoeud)
                               { return pclNoeud->nGetCategorie() == eCategorieSyn::Creation; });
}

void CListeSynModification::AjouteNomsModifies(std::vector<Text>& tabChemins) const
{
    for (const CSynModification* pclNoeud : m_tabNoeuds)
        pclNoeud->AjouteNomsModifies(tabChemins);
}

void CListeSynModification::FiltreNoms(const std::vector<Text>& tabChemins)
{
    // A node that adds a path to the list touches a query that is not in it.
    std::erase_if(m_tabNoeuds,
                  [&](const CSynModification* pclNoeud)
                  {
                      // Each root starts from a fresh copy, so the paths of one do not hide those
                      // of the next. With two paths given, a root that brings a third ends at 3 >
                      // 2 and is removed with its branch; one that brings none stays.
                      std::vector<Text> tabEtendus = tabChemins;
                      pclNoeud->AjouteNomsModifies(tabEtendus);
                      return tabEtendus.size() > tabChemins.size();
                  });
}

CInfoSynModification::CInfoSynModification(IProjet* piProjet)
{
    // A null project leaves the list empty, so its readers meet no null entry.
    if (piProjet)
        m_tabEnsembles.push_back(piProjet);
}
