/*
 * Declares the single object through which other modules reach the query editor. It implements
 * IEditeurRequeteEtendu over the document template and the overview graph that it is given, and
 * owns just the text search client and one flag. Queries are reached in two ways: by name or path,
 * for those still to be found, and by IRequete, for those the caller already holds. The operations
 * are grouped by subject: one query, its editing, new and embedded queries, the project, and
 * exchange.
 */
#pragma once

// editor/interface is the editor as other modules use it: this object, and the faces of a query, of its items and of
// its parameters (face_*.h). contract/editeur_requete.h says what each operation does.

#include "contract/editeur_requete.h"
#include "editor/exchange/recherche.h"
#include "lib/chaine.h"

// A declaration is enough for these two, which are held by reference; the search client is held by
// value, hence the include of its header.
class CApercuGraph;
class CDocTQTemplateRequete;

class CEditeurRequeteInterface final : public IEditeurRequeteEtendu
{
public:
    // Both references are kept and not owned: the template and the graph must outlive this object.
    CEditeurRequeteInterface(CDocTQTemplateRequete& clTemplate, CApercuGraph& clNavigateur)
        : m_clTemplate(clTemplate), m_clNavigateur(clNavigateur)
    {
    }

    // Opening, reading and saving one query

    int nGetVersionInterface() const override;
    // Opening comes in three forms, by name, by path and by element; they return a bool and give
    // no access to the query, unlike the piGetIRequete pair.
    bool bOuvreRequete(TextView sNom) override;
    bool bOuvreRequeteChemin(TextView sChemin) override;
    bool bOuvreRequeteElement(const IEdObjet& iElement) override;
    // The result is a counted reference: the caller keeps the query alive by holding it, and lets
    // go by dropping it.
    TRef<IRequete> piGetIRequete(TextView sNom, bool bLectureEcriture) override;
    TRef<IRequete> piGetIRequeteChemin(TextView sChemin, bool bLectureEcriture) override;
    std::vector<std::uint8_t> tabGetImageApercu(TextView sNom, TextView sChemin) override;
    bool bSauveRequeteChemin(TextView sChemin) override;
    bool bOuvreRequeteEx(TextView sNom, bool bLectureEcriture) override;
    bool bExecuteCommandeElement(TextView sNom, TextView sChemin) override;
    IElementListe* pclGetPostIt() override;
    bool bSauveSQLIRequete(IRequete& iRequete) override;
    // The buffer belongs to the caller and is passed as modifiable to receive the SQL form.
    bool bEcritFormeSQLIRequete(IRequete& iRequete, CTQBuffer& clBuffer) override;
    bool bSauveIRequete(IRequete& iRequete, TextView sChemin) override;
    docview::Document* pclOuvreDocumentIRequete(IRequete& iRequete, docview::Document* pclProprietaire) override;
    void FermeFenetre(docview::View& clVue) override;
    bool bAAvertissement(IRequete& iRequete) override;
    Text pszGetAvertissement(IRequete& iRequete) override;
    Text GetTexteSQL(IRequete& iRequete) override;
    eEtatDocumentRequete eEtatDocument(IRequete& iRequete) override;
    // Returns a bool although its name lacks the usual prefix, as do RenommeRequete,
    // SetModeRapoRequetes and some of the exchange operations.
    bool OuvreRequeteProjet(IProjet* piProjet, TextView sChemin, bool bVisible, bool bLectureEcriture) override;
    IProjet* piGetProjetIRequete(IRequete& iRequete) override;

    // Editing

    bool bEditeRequeteDialogue(eFenetreRequete eFenetre, IRequete& iRequete, gui::WindowHandle hParent) override;
    // Editing operations designate an item in different ways: by file and item as here, by a full
    // name in bAjouteCondition, or by one name in bAjouteTri. The forms are not interchangeable.
    bool bAjouteRubriqueAnalyse(IRequete& iRequete, TextView sFichier, TextView sRubrique) override;
    // Despite its prefix this returns the item rather than a bool, and so does
    // bAjouteRubriqueDialogue; a caller that wants the item must keep the reference.
    TRef<IRubriqueRequete> bAjouteRubriqueCalculeeDialogue(IRequete& iRequete, gui::WindowHandle hParent) override;
    // The counterpart of bAjouteTri for a sort given by file and item instead of by one name.
    bool bAjouteTriRubriqueAnalyse(IRequete& iRequete, TextView sFichier, TextView sRubrique, eSensTri eSens) override;
    bool bVerifieRequete(IRequete& iRequete, bool bRapport) override;
    TRef<IRubriqueRequete> bAjouteRubriqueDialogue(IRequete& iRequete, gui::WindowHandle hParent) override;
    bool bAjouteConditionParametre(IRequete& iRequete, TextView sFichier, TextView sRubrique) override;
    bool bAjouteCondition(IRequete& iRequete, TextView sNomComplet, const stComparaison& stTest) override;
    bool bDeplaceTri(IRequete& iRequete, TextView sNom, int nIndice) override;
    bool bModifieSensTri(IRequete& iRequete, TextView sNom, eSensTri eSens) override;
    bool bAjouteRubriqueCalculee(IRequete& iRequete, TextView sExpression, TextView sNom) override;
    bool bAjouteCompte(IRequete& iRequete, TextView sNom) override;
    bool bAjouteTri(IRequete& iRequete, TextView sNom, eSensTri eSens) override;
    bool bAjouteConditionRubriqueResultat(IRequete& iRequete, TextView sNom, const stComparaison& stTest) override;
    bool bAjouteAgregat(IRequete& iRequete, TextView sFichier, TextView sRubrique, TextView sNom,
                        eAgregat eFonction) override;
    bool bAjouteFichierSource(IRequete& iRequete, TextView sFichier, TextView sAlias) override;
    // The span only views the caller's array, which must stay valid for the length of the call.
    void OrdonneParametres(IRequete& iRequete, std::span<const Text> tabNoms) override;

    // New and embedded queries

    bool bOuvreRequetesIntegrees(const IGroupeTransfert& iGroupe) override;
    bool bCopieRequeteCheminDansElement(TextView sChemin, IGroupeTransfert& iGroupe) override;
    void SetNomRequeteIntegree(IRequete& iRequete, TextView sNom) override;
    eResultatCreation nEditeNouvelleRequete() override;
    bool bFermeNouvelleRequete() override;
    // An empty optional is distinct from every number, 0 included, so test has_value and not the
    // number.
    std::optional<int> nCopieRequeteDansElement(IRequete& iRequete, IGroupeTransfert& iGroupe) override;
    void NouvelleRequete(IProjet* piProjet) override;
    // The stream is a pointer here and in the creating and duplicating operations, so the
    // signature admits null; piChargeRequeteIntegree takes a reference and needs a stream.
    TRef<IRequete> piChargeRequeteDepuisDonnees(IProjet* piProjet, TextView sNom, const IGroupeTransfert& iGroupe,
                                                int nEntree, IXStream* piFlux) override;
    // Gives two results: the query as the return value, and the outcome of the creation in
    // eResultat.
    TRef<IRequete> piCreeRequeteAssistant(IProjet* piProjet, IXStream& iFlux, TextView sNom,
                                          eResultatCreation& eResultat) override;
    stResultatImport stImporteRequeteSQL(const stRequeteSQL& stRequete) override;
    TRef<IRequete> piChargeRequeteIntegree(IProjet* piProjet, IXStream& iFlux, TextView sNom) override;
    TRef<IRequete> piCreeRequeteIntegree(IProjet* piProjet, IXStream* piFlux, TextView sNom) override;
    TRef<IRequete> piDupliqueRequeteIntegree(IProjet* piProjet, IRequete& iSource, IXStream* piFlux,
                                             TextView sNom) override;
    // Takes the same description as stImporteRequeteSQL but answers with a plain bool.
    bool bCreeRequeteCodeSQL(const stRequeteSQL& stRequete) override;

    // The project

    void SauvePlacement() override;
    void RestaurePlacement() override;
    // The list of modifications belongs to the caller. The project operations below take the same
    // type by reference, so one list can be carried from one to the next.
    bool bSynchroniseIRequete(IRequete& iRequete, docview::Document* pclProprietaire,
                              IListeSynModification& iModifications) override;
    TRef<IAnalyse> pclGetGlobalAnalyseChemin(TextView sChemin) override;
    // A plain pointer, with no reference for the caller to hold. The function of the same name in
    // editor/host/arbre_projet.h makes trees that live until LibereArbresProjet.
    IEditeurTreeView* pclCreeTreeView(IProjet* piProjet) override;
    // This pair needs a project, passed by reference, while SauvePlacement and RestaurePlacement
    // take none.
    void SauvePlacementEnv(IProjet& iProjet) override;
    void RestaurePlacementEnv(IProjet& iProjet) override;
    TRef<IAnalyse> pclGetGlobalAnalyseProjet(IProjet* piProjet) override;
    void SynchroniseAnalyseProjet(IProjet* piProjet, IListeSynModification& iModifications) override;
    bool bAppliqueDependances(IListeSynModification& iModifications) override;
    void FermeDependances(IListeSynModification& iModifications) override;
    bool SetModeRapoRequetes(std::span<const Text> tabNoms, bool bVisibles) override;
    bool RenommeRequete(TextView sAncienNom, IProjet* piProjet, TextView sNouveauNom) override;
    void RafraichitApercus() override;
    void SetValeur(bool bRestaurationSilencieuse) override;
    TRef<IListeCheminsFichiers> pclDetecteJointures(std::span<const Text> tabFichiers, IProjet* piProjet) override;
    // A move context can start from a path, and then loads the query on first need, or from a
    // query already held; hence the two forms.
    TRef<IContextePourDeplacementObjet> pclCreeContexteDeplacement(TextView sChemin, TextView sSecond) override;
    TRef<IContextePourDeplacementObjet> pclCreeContexteDeplacementObjet(IEdObjet& iElement, TextView sSecond) override;

    // In editor/exchange

    bool ExporteTraduction(TextView sNom, TextView sChemin, IServiceTraduction& iService) override;
    bool ImporteTraduction(TextView sNom, TextView sChemin, IServiceTraduction& iService) override;
    bool ConvertitJointures(gui::WindowHandle hParent) override;
    int ImporteObjets(IProjet* piProjet, std::span<const Text> tabChemins) override;
    // Refers to a member, so it stays valid no longer than this object.
    IClientRechercheTexte& clGetClientRecherche() override { return m_clRecherche; }

private:
    CClientRechercheRequete m_clRecherche;
    CDocTQTemplateRequete& m_clTemplate;
    CApercuGraph& m_clNavigateur;
    // False until a caller asks otherwise; it has the same name as the parameter of SetValeur.
    bool m_bRestaurationSilencieuse = false;
};

// "Etat1$Requête": the name of the query embedded in that element. A model lends its own suffix.
CTString ComposeNomRequeteIntegree(TextView sNom, const CRequete* pclModele = nullptr);
