#pragma once

#include "commandes/requete.h"
#include "editor/document/depot_requete.h"
#include "editor/test/commande.h"
#include "lib/id_texte.h"
#include "model/codes.h"
#include "model/objet_modele.h"
#include "platform/docview/command.h"

class CDocRequete;
class CMGRCondition;
class CNoeudJointureOperation;
class CRequete;
class CTQDescriptionRequete;
class CTQDialogRequete;
class CTQProprietesRequete;
class clGObject;
class clGPlan;
enum class eInversionJointure;
enum class eOngletModification;
struct stMiseAJour;

// What the user can ask of a query document, from a menu, the diagram or a script. The document hands it its commands.
// Each operation opens an edit window or runs one undoable command, then refreshes the document.
class CCommandesRequete : public docview::CommandTarget
{
public:
    explicit CCommandesRequete(CDocRequete& clDocument);

    CDepotRequete& clGetDepot() { return m_clDepot; }
    CCommandeTest& clGetTest() { return m_clTest; }

    // The description window that suits the query, on the result item of that name if one is given.
    // True when it was validated.
    bool bEditeRequete(TextView sRubriqueInitiale = {});
    // The same with that window, then goes on with what the user asked for on leaving it.
    bool bDecrit(CTQDescriptionRequete& clFenetre);
    void OnDescription() { bEditeRequete(); }
    void EditeParametres(TextView sParametreInitial = {});

    // Makes the query a typed one, holding the SQL that it generates.
    bool PasseEnCodeSQL();
    // Whether the query agrees with the analysis. Tells the user when it does not.
    bool bVerifieCoherence() const;
    void OnCodeSQL();
    // Answers the findings that kept the query from being rebuilt.
    CTStringArray OnRetroAnalyse();
    void OnTeste() { m_clTest.Teste(); }
    void OnOptimise();

    // From the diagram. The object of a double click is null for the background.
    void OnDoubleClicObjet(clGObject* pclObjet);
    void OnSupprimeObjet(clGObject& clObjet);
    // All the query's joins when none is given.
    void EditeJointures(const TListe<CNoeudJointureOperation>& tabNoeuds);
    void ChangeJointure(CNoeudJointureOperation& clJointure, eInversionJointure eMode);

private:
    void DeclareCommandesConditions();
    void DeclareCommandesDocument();
    void DeclareCommandesFenetres();
    void DeclareCommandesSQL();

    CRequete& clGetRequete() const;
    bool bEstSelection() const;
    // The view in use; and its selection, when that is the box of one condition. Both may be null.
    clGPlan* pclGetVue() const;
    CMGRCondition* pclGetConditionSelectionnee() const;
    // The length of the list that this condition is in; 0 without one, and in a document that cannot be changed.
    int nGetNbConditionsVoisines() const;

    // Runs the command and, when it succeeds, refreshes.
    template <class TFonc, class... Arguments>
    bool bExecute(const stMiseAJour& stEtapes, Arguments&&... arguments);

    void OnExtraitCondition();
    void OnInverseEtOu();
    void OnInsere(eOperateurNoeud eOp);
    void SupprimeCondition(const CMGRCondition& clBoite);
    void SupprimeTris();
    void OnEditCopy();
    void OnCreeEtat();

    // True when the window was validated, and the document is still open.
    bool bValide(CTQDialogRequete& clFenetre);
    // The same, and the window's steps join the document's history as one, with that label.
    void EditeEtFusionne(CTQDialogRequete& clFenetre, IdTexte eLibelle, const stMiseAJour& stEtapes);

    bool bDecritModification(eOngletModification eOnglet);
    bool bDecritProprietes(CTQProprietesRequete& clFenetre);
    bool bAConditionsACombiner() const;
    void OnConditions();

    void EditeTris();
    // The simple wizard on the query as it is; on its sorts at once, when asked.
    void DecritPasAPas(bool bTrisDabord);
    void EditeAvance();
    void EditeRubriquesResultat();
    void EditeCondition(const CMGRCondition& clBoite);
    void EditeToutesConditions();
    void OnCoherenceAnalyse();

    CDocRequete& m_clDocument;
    CDepotRequete m_clDepot;
    CCommandeTest m_clTest{m_clDocument};
};
