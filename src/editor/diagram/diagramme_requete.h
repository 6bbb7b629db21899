#pragma once

// editor/diagram shows a query as a flow: its files at the top, then joins, conditions, groups and sorts, down to its
// result. The diagram (this header) is never patched: the builder (constructeur.h) makes it again from the model
// after each change, or once no longer hidden, out of the boxes of objets/. The view (vue_requete.h) turns what the
// user does into commands.

#include "canvas/plan_doc.h"

#include <memory>
#include <optional>

class CDocRequete;
class CInsertionCondition;
class CMGROpeJointure;
class CNoeudCondition;
class CRubrique;
struct stInfoTypeRubrique;
class CTQBuffer;

enum class eDessinJointures
{
    Operateurs = 0,        // the source boxes list all their items
    RubriqueARubrique = 1  // they list the joined items only, linked to one another
};

// The diagram of a query document.
class CDiagrammeRequete : public clGPlanDoc
{
public:
    explicit CDiagrammeRequete(CDocRequete& clDocument);
    ~CDiagrammeRequete() override;

    // Replaces the whole diagram by that of the model as it is now.
    void CreeDiagramme(eDessinJointures eJointures = eDessinJointures::Operateurs);
    // The same, at once while a window shows the diagram, else when it is next shown or read: a script of thousands of
    // steps lays its diagram out once, not at every step.
    void Rafraichit(eDessinJointures eJointures);
    void AssureAJour() override;

    // The stored diagram. It only means something with the model of the same save, which must be written first.
    void Serialize(CArchive& ar);
    bool bEcritDiagramme(CTQBuffer& clBuffer);
    // From the buffer's cursor. False when nothing is there, or something damaged.
    bool bLitDiagramme(CTQBuffer& clBuffer);
    // Binds the boxes just read to the nodes of the model. False when a join is missing.
    bool bRelieObjetsDiagramme();
    void MetAJourLibellesInsertion();
    // The last three in turn. False when the stored diagram cannot be used and must be built again.
    bool bChargeDiagramme(CTQBuffer& clBuffer);

    void SetTitreResultat(TextView sNom);
    // Shows the text that the host holds for a query typed in SQL.
    void MetAJourObjetCodeSQL();

    // Appends a BMP file of the whole diagram and answers its size; nothing for a document without a view.
    std::optional<gui::Size> bDessinePlanBMP(CTQBuffer& clBuffer) const;
    // Where the boxes of those files, named by alias or by name, lie in that picture.
    std::vector<gui::Rect> tabGetPlacesFichiers(const CTStringArray& tabFichiers) const;
    // Gives the element its thumbnail, when the document has a view.
    void CreeApercu();
    static gui::Size clGetTailleApercu(gui::Size clDiagramme);

    // Null unless the diagram has exactly one.
    CMGROpeJointure* pclGetBoiteJointureUnique() const;
    // The box of the join between two files, named by alias or by name; null when there is none.
    CMGROpeJointure* pclGetJointureFichiers(TextView sFichier1, TextView sFichier2) const;

    CInsertionCondition& clGetInsertion() const { return *m_pclInsertion; }

    // In full, with its comment unless it is left out; empty once the document has let its query go.
    CTString sDecritCondition(const CNoeudCondition& clNoeud, bool bCommentaire = true) const;
    // Of an item of the query, as the analysis gives it; none once the document has let its query go.
    stInfoTypeRubrique stTypeDe(CRubrique& clRubrique) const;

    bool bDemandeModification() override;
    void OnPlanModifie() override;
    void OnSupprimeObjet(clGObject& clObjet) override;
    void OnNewLink_JAUGE(CGLine& clLigne, clLinkedObject& clDepart, clLinkedObject& clArrivee) override;

private:
    CDocRequete& m_clDocument;
    std::unique_ptr<CInsertionCondition> m_pclInsertion;
    std::optional<eDessinJointures> m_eEnAttente;  // the drawing still owed, if any
};

// Makes the boxes of a query known to archives. For the module's start, after MGR_InitDLL.
void EnregistreClassesDiagramme();
