/*
 * Gives the nodes of a change tree their common behaviour and gathers the roots for the host.
 * Derived classes describe a node and its actions to the protected constructor, then children are
 * hung under a category and roots are added to the list. Later calls to SetActionChoisie decide
 * which children the interface shows. References run downwards, from the information object to the
 * list, its roots and their children, while projects are held as plain pointers.
 */
#pragma once

// The tree of a synchronisation: what all its nodes share, and the list of its roots.

#include "contract/synchronisation.h"
#include "lib/chaine.h"
#include "lib/interface.h"

#include <map>

// An action that a node offers, and what it is called there.
struct stActionSyn
{
    eActionSyn eAction;
    IdTexte eLibelle;
};

class CSynModification : public CImplInterfaceAddRefRelease<ISynModification>
{
public:
    void AjouteFils(eCategorieSyn eCategorie, ISynModification& iFils) override;
    std::vector<TRef<ISynModification>> tabGetFils() const override;
    eCategorieSyn nGetCategorie() const override;
    bool bCategorieActive(eCategorieSyn eCategorie) const override;

    // The span is borrowed from the node. The actions are set in the constructor and do not change
    // afterwards.
    std::span<const eActionSyn> tabGetActions() const override { return m_tabActions; }
    eActionSyn nGetActionDefaut() const override { return m_tabActions.front(); }
    eActionSyn nGetActionChoisie() const override { return m_eActionChoisie; }
    void SetActionChoisie(eActionSyn eAction) override;
    Text sGetLibelleAction(eActionSyn eAction) const override;
    bool bActionSansPerte(eActionSyn eAction) const override;

    // A root that answers anything else makes SynchroniseRequetes go through all the project's
    // queries instead of only the users of the named one.
    eElementSyn nGetTypeElement() const override { return eElementSyn::Requete; }
    Text GetLibelleType() const override;
    Text GetLibelleObjet() const override { return m_sObjet; }
    // Empty when the description gave no new name.
    Text GetLibelleObjet2() const override { return m_sNouveauNom; }
    void AjouteNomsModifies(std::vector<Text>& tabChemins) const override;

    // The children of every category, whatever action is chosen.
    std::vector<TRef<ISynModification>> tabGetTousLesFils() const;

protected:
    // The last two fields may be left out, for a node that renames nothing or is in no query.
    struct stDescription
    {
        IdTexte eType;
        CTString sObjet;
        CTString sNouveauNom = {};
        CTString sChemin = {};  // of the query that the node is in
    };

    // The first action is the default one.
    CSynModification(stDescription stNoeud, std::vector<stActionSyn> tabActions);

    const CTString& sGetNouveauNom() const { return m_sNouveauNom; }

private:
    IdTexte m_eType;
    CTString m_sObjet;
    CTString m_sNouveauNom;
    CTString m_sChemin;
    CTTableau<eActionSyn> m_tabActions;
    // Parallel to m_tabActions, index for index.
    std::vector<IdTexte> m_tabLibelles;
    eActionSyn m_eActionChoisie;
    // Keyed by category, not by action, so actions of one category share their children.
    std::map<eCategorieSyn, std::vector<TRef<ISynModification>>> m_tabFils;
};

class CListeSynModification : public CImplInterfaceAddRefRelease<IListeSynModification>
{
public:
    // Does not look for duplicates: a node added twice is walked twice.
    void Ajoute(CSynModification* pclNoeud) { m_tabNoeuds.push_back(TRef(pclNoeud)); }

    int nGetNbElements() const override { return std::ssize(m_tabNoeuds); }
    TRef<ISynModification> pclGetElement(int nIndice) const override;
    std::vector<TRef<ISynModification>> Filtre(TextView sNom, bool bSansFils) const override;
    bool bAUneModification() const override;
    bool bToutesCreations() const override;
    void AjouteNomsModifies(std::vector<Text>& tabChemins) const override;
    // Takes roots out of the list itself, so an index obtained before the call may then name
    // another root.
    void FiltreNoms(const std::vector<Text>& tabChemins) override;

private:
    CTTableau<TRef<CSynModification>> m_tabNoeuds;
};

class CInfoSynModification : public CImplInterfaceAddRefRelease<IInfoSynModification>
{
public:
    // The project may be null.
    explicit CInfoSynModification(IProjet* piProjet);

    // Gives a list that can be changed even from a const object, so roots can be added once the
    // object exists.
    CListeSynModification& clGetListe() const { return *m_pclListe; }

    TRef<IListeSynModification> piGetListe() const override { return m_pclListe; }
    std::span<IProjet* const> tabGetEnsembles() const override { return m_tabEnsembles; }

private:
    TRef<CListeSynModification> m_pclListe = clCree<CListeSynModification>();
    // Plain pointers: the projects must outlive this object.
    std::vector<IProjet*> m_tabEnsembles;
};
