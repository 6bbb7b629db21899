#pragma once

#include "editor/diagram/diagramme_requete.h"
#include "editor/diagram/objets/conditions.h"
#include "editor/diagram/objets/entites.h"

class CCondJointure;
class CNiveauArbre;
class CRequete;
class IFichierGenerique;
class IGlobalAnalyse;
class IRubriqueGenerique;

// Makes the boxes and tubes of one query in an empty plan. It serves once.
//
// Everything is centred on one vertical axis. The source files stand in a row at the top; under their joins, each
// further step takes one or more rows of a grid.
class CConstructeurDiagramme
{
public:
    // The analysis may be null: source boxes then have no rows.
    CConstructeurDiagramme(clGPlanDoc& clPlan, CRequete& clRequete, IGlobalAnalyse* piAnalyse, int nLangue);

    void Construit(eDessinJointures eJointures);

    // Puts a sentence above the diagram. An empty one adds nothing.
    void CreeTexteDescription(CTString sTexte);

    // The captions of the two boxes that an INSERT and an UPDATE share.
    static CTString sGetTitreInstruction(const CRequete& clRequete);
    static CTString sGetTitreListeValeurs(const CRequete& clRequete);
    // The tooltip of a join box, from the text of its conditions. A stored one is given the same blanks.
    static CTString sBulleConditions(TextView sConditions);

private:
    static constexpr gui::Size clTailleEntite{170, 95};
    static constexpr gui::Color crTitreResultat{24, 98, 162};
    static constexpr int nHautSources = 65;
    static constexpr int nPremiereRangee = 190;  // when nothing stands between the sources and the grid

    // One function for each kind of query

    void CreeDiagrammeSelection(eDessinJointures eJointures);
    void CreeDiagrammeUnion();
    void CreeDiagrammeInsertion();
    void CreeDiagrammeModification();
    void CreeDiagrammeSuppression();
    void CreeDiagrammeCodeSQL();

    // Geometry

    int nGetCentreDiagramme() const;
    gui::Rect rSurAxe(int yHaut, gui::Size clTaille) const;
    int yRangee(int nRangee) const;
    gui::Rect rProchaineRangee(gui::Size clTaille);

    // The flow

    void RelieParTube(clLinkedObject* pclDe, clLinkedObject* pclVers);
    // Whatever is pending flows into the box, which is then the only thing pending. Nothing for null.
    void RelieObjetsEnAttente(clLinkedObject* pclBoite);
    void ColoreTubes(gui::Color crTube);

    // Boxes. Those that answer one leave it to their caller to tube it in; null when the query needs none.

    void CreeObjetsFichiers(eDessinJointures eJointures);
    CMGRFichierSource* pclCreeObjetFichier(const gui::Rect& rPosition, const CFicSrc& clFichier,
                                           eDessinJointures eJointures);
    void AjouteRubriques(clGEntite& clBoite, IFichierGenerique& iFichier, int nLangue,
                         const std::function<bool(const IRubriqueGenerique&)>& bGarde = {}) const;
    CMGRFichierSource* pclChercheObjetFichier(const CFicSrc* pclFichier) const;
    TRef<IFichierGenerique> piGetDescription(const CFicSrc* pclFichier) const;

    clLinkedObject* CreeObjetsNiveauJointure(const CNiveauArbre& clNiveau);
    void CreeLiaisonJointure(const CCondJointure& clCondition);

    void CreeObjetsConditions(eTypeCondition eListe);
    clLinkedObject* pclCreeObjetCondition(CNoeudCondition& clNoeud, eTypeCondition eListe, const gui::Rect& rCellule);
    CMGRGroupe* pclCreeObjetGroupe();
    CMGRTri* pclCreeObjetTri();
    CMGROPUnion* pclCreeObjetUnion();
    CMGRResultat* pclCreeObjetResultat();
    CMGRResultat* pclCreeObjetResultatCodeSQL(const gui::Rect& rPosition);

    void CreeSourceEtConditions();
    CMGRInsertBase* pclCreeObjetInstruction(const gui::Rect& rPosition);
    CMGRInsertListe* pclCreeObjetListeValeurs(const gui::Rect& rPosition, gui::Color crTitre);
    CMGRResultat* pclCreeObjetCible(const gui::Rect& rPosition, gui::Color crTitre);
    CMGRResultat& clCreeBoiteResultat(const gui::Rect& rPosition, gui::Color crTitre);
    stRubriqueEntite stLigneTypee(TextView sNom, CRubrique* pclRubrique) const;

    clGPlanDoc& m_clPlan;
    CRequete& m_clRequete;
    IGlobalAnalyse* m_piAnalyse;
    int m_nLangue;

    int m_xAxe = 0;
    int m_yGrille = nPremiereRangee;
    int m_nRangee = 0;
    std::vector<clLinkedObject*> m_tabEnAttente;  // the boxes whose output has no tube yet
    std::vector<std::pair<const CFicSrc*, CMGRFichierSource*>> m_tabSources;
};
