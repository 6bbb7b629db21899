#pragma once

// The query editor as the host and the other editors reach it. Queries go by their logical name, their path or their
// face (requete.h). A null project stands for the current one. Calls are made on the user-interface thread.

#include "contract/objet.h"
#include "contract/requete.h"
#include "platform/gui/window_handle.h"

class IClientRechercheTexte;
class IEditeurTreeView;
class IGroupeTransfert;
class IListeCheminsFichiers;
class IListeSynModification;
class IServiceTraduction;
class IXStream;

namespace docview
{
class Document;
class View;
}  // namespace docview

// How the creation of a query ended.
enum class eResultatCreation
{
    Terminee = 0,
    Precedent = 1,  // the user went back, out of the first page
    Annulee = 2,
    Echec = 3,
};

enum class eFenetreRequete
{
    Description = 1,
    Conditions = 4,
};

enum class eEtatDocumentRequete
{
    Ferme,
    Ouvert,
    Modifie,
};

// What a condition compares with: a constant, or the name of a parameter.
struct stValeurCondition
{
    Text sTexte;
    bool bParametre = false;
};

struct stComparaison
{
    eOperateur eOp = eOperateur::Egal;
    stValeurCondition stValeur;
    std::optional<stValeurCondition> stValeur2 = {};
};

// A new element of a project, made from a text.
struct stRequeteSQL
{
    Text sSQL;
    Text sNom;
    Text sChemin;  // of its file, which must not exist
    IProjet* piProjet = nullptr;
    std::vector<Text> tabOrdreParametres = {};
    Text sConnexion = {};  // named by the warning
};

struct stResultatImport
{
    bool bSauvee = false;
    Text sMessage = {};  // why it was not; or the warning that its syntax is not recognised
    Text sNomPris = {};  // the name it was saved under, once cleaned for a file name
};

class IEditeurRequete
{
public:
    virtual int nGetVersionInterface() const = 0;

    virtual bool bOuvreRequete(TextView sNom) = 0;
    virtual bool bOuvreRequeteChemin(TextView sChemin) = 0;
    virtual bool bOuvreRequeteElement(const IEdObjet& iElement) = 0;
    // Null when the query or its analysis cannot be opened.
    virtual TRef<IRequete> piGetIRequete(TextView sNom, bool bLectureEcriture) = 0;
    virtual TRef<IRequete> piGetIRequeteChemin(TextView sChemin, bool bLectureEcriture) = 0;

    // Which queries of the current project are open, and how each is seen.
    virtual void SauvePlacement() = 0;
    virtual void RestaurePlacement() = 0;

    // A whole BMP file; empty when the query has no preview.
    virtual std::vector<std::uint8_t> tabGetImageApercu(TextView sNom, TextView sChemin) = 0;
    // Saves the query of that file again, and closes it.
    virtual bool bSauveRequeteChemin(TextView sChemin) = 0;
    // Opens each query of the group as a new one. False when it holds none, or one that cannot be read.
    virtual bool bOuvreRequetesIntegrees(const IGroupeTransfert& iGroupe) = 0;
    virtual bool bCopieRequeteCheminDansElement(TextView sChemin, IGroupeTransfert& iGroupe) = 0;
    // Both do nothing, and answer true, unless the host's option XTRADOC is set. Translations are applied as commands;
    // a query that the user does not have open is then saved.
    virtual bool ExporteTraduction(TextView sNom, TextView sChemin, IServiceTraduction& iService) = 0;
    virtual bool ImporteTraduction(TextView sNom, TextView sChemin, IServiceTraduction& iService) = 0;
    virtual bool bOuvreRequeteEx(TextView sNom, bool bLectureEcriture) = 0;
    // Has the query declare itself to the project again.
    virtual bool bExecuteCommandeElement(TextView sNom, TextView sChemin) = 0;
    virtual IElementListe* pclGetPostIt() = 0;

protected:
    ~IEditeurRequete() = default;
};

// The operations that edit a query change its model directly, with no undo step. Those marked "in place" neither
// refresh nor save it: the caller makes several, then calls bVerifieRequete or bSauveIRequete. All answer false, and
// change nothing, when the query may not be changed or a name is unknown.
class IEditeurRequeteEtendu : public IEditeurRequete
{
public:
    // Writes its SQL form into its element, or into the buffer.
    virtual bool bSauveSQLIRequete(IRequete& iRequete) = 0;
    virtual bool bEcritFormeSQLIRequete(IRequete& iRequete, CTQBuffer& clBuffer) = 0;
    // Saves it where it lives; with a path, also writes a copy of it there.
    virtual bool bSauveIRequete(IRequete& iRequete, TextView sChemin = {}) = 0;

    virtual bool bEditeRequeteDialogue(eFenetreRequete eFenetre, IRequete& iRequete, gui::WindowHandle hParent) = 0;
    virtual bool bAjouteRubriqueAnalyse(IRequete& iRequete, TextView sFichier, TextView sRubrique) = 0;
    // Both windows answer the result item; null when the user gives up.
    virtual TRef<IRubriqueRequete> bAjouteRubriqueCalculeeDialogue(IRequete& iRequete, gui::WindowHandle hParent) = 0;
    virtual bool bAjouteTriRubriqueAnalyse(IRequete& iRequete, TextView sFichier, TextView sRubrique,
                                           eSensTri eSens) = 0;  // the sort is in place
    // Brings its files and joins in line with its items. With bRapport, see pszGetAvertissement.
    virtual bool bVerifieRequete(IRequete& iRequete, bool bRapport) = 0;
    virtual TRef<IRubriqueRequete> bAjouteRubriqueDialogue(IRequete& iRequete, gui::WindowHandle hParent) = 0;

    // The owner is the document that embeds the query, if any: it is told when the query's document closes.
    virtual docview::Document* pclOuvreDocumentIRequete(IRequete& iRequete, docview::Document* pclProprietaire) = 0;
    virtual void FermeFenetre(docview::View& clVue) = 0;
    virtual void SetNomRequeteIntegree(IRequete& iRequete, TextView sNom) = 0;

    // In place. A condition is joined to those already there by AND.
    virtual bool bAjouteConditionParametre(IRequete& iRequete, TextView sFichier, TextView sRubrique) = 0;
    virtual bool bAjouteCondition(IRequete& iRequete, TextView sNomComplet, const stComparaison& stTest) = 0;

    virtual bool bAAvertissement(IRequete& iRequete) = 0;
    virtual Text pszGetAvertissement(IRequete& iRequete) = 0;

    // In place, but for bAjouteRubriqueCalculee.
    virtual bool bDeplaceTri(IRequete& iRequete, TextView sNom, int nIndice) = 0;
    virtual bool bModifieSensTri(IRequete& iRequete, TextView sNom, eSensTri eSens) = 0;
    virtual bool bAjouteRubriqueCalculee(IRequete& iRequete, TextView sExpression, TextView sNom) = 0;
    virtual bool bAjouteCompte(IRequete& iRequete, TextView sNom) = 0;
    virtual bool bAjouteTri(IRequete& iRequete, TextView sNom, eSensTri eSens) = 0;
    virtual bool bAjouteConditionRubriqueResultat(IRequete& iRequete, TextView sNom, const stComparaison& stTest) = 0;

    // On the query last created, for as long as its document is open.
    virtual eResultatCreation nEditeNouvelleRequete() = 0;
    virtual bool bFermeNouvelleRequete() = 0;

    virtual bool bAjouteAgregat(IRequete& iRequete, TextView sFichier, TextView sRubrique, TextView sNom,
                                eAgregat eFonction) = 0;  // in place
    // On one line, with numbered parameters.
    virtual Text GetTexteSQL(IRequete& iRequete) = 0;
    virtual eEtatDocumentRequete eEtatDocument(IRequete& iRequete) = 0;
    // True when a change touches the query, whose document then stays open for bAppliqueDependances.
    virtual bool bSynchroniseIRequete(IRequete& iRequete, docview::Document* pclProprietaire,
                                      IListeSynModification& iModifications) = 0;
    // The new entry of the group.
    virtual std::optional<int> nCopieRequeteDansElement(IRequete& iRequete, IGroupeTransfert& iGroupe) = 0;

    // An analysis in which the project's queries count as files.
    virtual TRef<IAnalyse> pclGetGlobalAnalyseChemin(TextView sChemin) = 0;
    virtual IEditeurTreeView* pclCreeTreeView(IProjet* piProjet) = 0;
    virtual void NouvelleRequete(IProjet* piProjet) = 0;
    // True when it was open already.
    virtual bool OuvreRequeteProjet(IProjet* piProjet, TextView sChemin, bool bVisible, bool bLectureEcriture) = 0;
    virtual void SauvePlacementEnv(IProjet& iProjet) = 0;
    virtual void RestaurePlacementEnv(IProjet& iProjet) = 0;
    virtual bool bAjouteFichierSource(IRequete& iRequete, TextView sFichier, TextView sAlias) = 0;  // in place

    // Embedded queries live in a stream lent by the element that owns them, and are named after it.

    virtual TRef<IRequete> piChargeRequeteDepuisDonnees(IProjet* piProjet, TextView sNom,
                                                        const IGroupeTransfert& iGroupe, int nEntree,
                                                        IXStream* piFlux) = 0;
    virtual TRef<IRequete> piCreeRequeteAssistant(IProjet* piProjet, IXStream& iFlux, TextView sNom,
                                                  eResultatCreation& eResultat) = 0;
    // Saves the text whether or not its syntax is recognised. It is for the caller to add it to the project.
    virtual stResultatImport stImporteRequeteSQL(const stRequeteSQL& stRequete) = 0;
    virtual TRef<IRequete> piChargeRequeteIntegree(IProjet* piProjet, IXStream& iFlux, TextView sNom) = 0;
    virtual IProjet* piGetProjetIRequete(IRequete& iRequete) = 0;
    virtual TRef<IAnalyse> pclGetGlobalAnalyseProjet(IProjet* piProjet) = 0;
    virtual TRef<IRequete> piCreeRequeteIntegree(IProjet* piProjet, IXStream* piFlux, TextView sNom) = 0;
    virtual TRef<IRequete> piDupliqueRequeteIntegree(IProjet* piProjet, IRequete& iSource, IXStream* piFlux,
                                                     TextView sNom) = 0;

    // The three steps of contract/synchronisation.h: the first, then one of the two others.
    virtual void SynchroniseAnalyseProjet(IProjet* piProjet, IListeSynModification& iModifications) = 0;
    virtual bool bAppliqueDependances(IListeSynModification& iModifications) = 0;
    virtual void FermeDependances(IListeSynModification& iModifications) = 0;

    // Shows or hides those queries in the end-user reports product. False when one of them could not be changed.
    virtual bool SetModeRapoRequetes(std::span<const Text> tabNoms, bool bVisibles) = 0;
    virtual bool RenommeRequete(TextView sAncienNom, IProjet* piProjet, TextView sNouveauNom) = 0;
    virtual void RafraichitApercus() = 0;
    // The next RestaurePlacement shows no message.
    virtual void SetValeur(bool bRestaurationSilencieuse) = 0;
    // Null for fewer than two files.
    virtual TRef<IListeCheminsFichiers> pclDetecteJointures(std::span<const Text> tabFichiers, IProjet* piProjet) = 0;
    // As stImporteRequeteSQL, but a text that is not recognised makes nothing.
    virtual bool bCreeRequeteCodeSQL(const stRequeteSQL& stRequete) = 0;
    virtual void OrdonneParametres(IRequete& iRequete, std::span<const Text> tabNoms) = 0;

    // Offers to save in the current form the queries whose joins are in the older one. False when there is none.
    virtual bool ConvertitJointures(gui::WindowHandle hParent) = 0;
    // Adds query files, all of one folder, to the project. Answers how many, since it stops at the first failure.
    virtual int ImporteObjets(IProjet* piProjet, std::span<const Text> tabChemins) = 0;
    virtual IClientRechercheTexte& clGetClientRecherche() = 0;

    // For the host to move or rename an element's file. The second is null for an element that is no query.
    virtual TRef<IContextePourDeplacementObjet> pclCreeContexteDeplacement(TextView sChemin, TextView sSecond) = 0;
    virtual TRef<IContextePourDeplacementObjet> pclCreeContexteDeplacementObjet(IEdObjet& iElement,
                                                                                TextView sSecond) = 0;

protected:
    ~IEditeurRequeteEtendu() = default;
};
