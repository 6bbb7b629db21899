#pragma once

#include "contract/arbre_projet.h"

class CRequete;

// Unfolds the queries of one project in the host's explorer: their result items, then their parameters.
class CEditeurRequeteTreeView final : public IEditeurTreeView
{
public:
    explicit CEditeurRequeteTreeView(IProjet& iProjet) : m_iProjet(iProjet) {}

    IProjet& iGetProjet() const { return m_iProjet; }
    void RafraichitRequete(const CRequete& clRequete) const;

    eTypeElement nGetTypeElement() const override { return eTypeElement::Requete; }
    void SetControle(IControleArbre* piControle) override { m_piControle = piControle; }
    void RemplitNoeud(TextView sRequete, HNoeudArbre hNoeud) override;
    std::optional<int> nMenuElement(const gui::Menu& clMenuHote, gui::Point ptEcran, gui::WindowHandle hArbre) override;
    std::optional<int> nMenuArbre(const gui::Menu& clMenuHote, gui::Point ptEcran, gui::WindowHandle hArbre) override;

private:
    IProjet& m_iProjet;
    IControleArbre* m_piControle = nullptr;
};

// The project of the tree whose menu was opened last, where the commands of that menu create; the current project
// before any, or once that one is closed.
IProjet* piGetProjetCommandes();

// The tree of that project, made on first request; null without a project. It lives until LibereArbresProjet.
CEditeurRequeteTreeView* pclCreeTreeView(IProjet* piProjet);
void LibereArbresProjet();

// Tells the tree of the query's project, when there is one, that the query has changed.
void RafraichitArbreProjet(const CRequete& clRequete);
