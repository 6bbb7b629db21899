// The edits that other modules make to a query, with or without a window.

#include "editor/interface/editeur_interface.h"

#include "commands/facades/requete_access.h"
#include "commands/rubriques/calculs.h"
#include "contract/projet/evenements.h"
#include "dialogs/analysis/expression_edit.h"
#include "dialogs/analysis/sel_rub.h"
#include "dialogs/conditions/liste_conditions.h"
#include "dialogs/misc/alias_fichier.h"
#include "editor/document/commandes_requete.h"
#include "editor/document/template_requete.h"
#include "editor/interface/document_emprunte.h"
#include "lib/messages.h"
#include "model/chargement.h"
#include "model/global_analyse.h"
#include "model/noms/identificateurs.h"
#include "model/rubriques/rub_agregat.h"
#include "textes/interface_editeur.h"
#include "textes/modele_libelles.h"

namespace
{

// The query of a face that may be edited now; else null. An embedded query has no document to ask.
CRequete* pclVerifieModifiable(IRequete& iRequete)
{
    // The cheap tests come first: a query that is not graphical is refused and an embedded one
    // accepted before a document is borrowed.
    CRequete& clRequete = iRequete.clGetRequete();
    if (!clRequete.bEstGraphique())
        return nullptr;
    if (clRequete.bEstIntegre())
        return &clRequete;

    // The document is borrowed only for the checks and given back on return, so
    // ValideModificationInterface has to borrow it again after the edit.
    const CDocumentEmprunte clDocument(clRequete.GetNom(), piGetProjetRequete(&clRequete));
    if (!clDocument)
        MessageBoxRes(eTexte::ChargementRequeteImpossible);
    // The message above covers a failed load only. A document that is read-only, or whose
    // extraction check does not end in Faite, gives null with no message from here.
    const bool bPermis = clDocument && clDocument->bEstModifiable() &&
                         clDocument->clGetContremaitre().nVerifieExtraction() == eExecution::Faite;
    return bPermis ? &clRequete : nullptr;
}

// After an edit: the user's document shows it, or else the query is saved.
bool ValideModificationInterface(IRequete& iRequete, const CRubAlias* pclAjoutee = nullptr)
{
    // An embedded query is reported as valid at once: no event is sent, no journal entry is made
    // and nothing is saved here.
    CRequete& clRequete = iRequete.clGetRequete();
    if (clRequete.bEstIntegre())
        return true;

    CDocumentEmprunte clDocument(clRequete.GetNom(), piGetProjetRequete(&clRequete));
    if (!clDocument)
        return false;
    if (pclAjoutee)
    {
        // The added item is announced to the element's services and written to the query's journal
        // under the same name. Callers that added no result item pass null and skip both.
        clDocument->AppelleServiceElement(eEvenement::RubriqueAjoutee, pclAjoutee->sGetNom());
        clRequete.clGetJournal().AjouteCreationRubrique(pclAjoutee->sGetNom());
    }
    // A document without a view does not refresh, and so would not join a new file to the others.
    if (!clDocument->bAVues())
        clRequete.bVerifieFichiers(clDocument->piGetAnalyse(), {.bSilencieux = true, .bGardeJointures = true});
    return clDocument.bValideModification();
}

// On the query's file of that alias or name, else on a new one. Null when the analysis has no such item.
TRef<CRubAnalyse> pclCreeColonne(IRequete& iRequete, TextView sFichier, TextView sRubrique)
{
    // The column is built first and then checked against the analysis. The check uses the file
    // name reported by the column rather than sFichier, because sFichier may be an alias that the
    // analysis does not know.
    IGlobalAnalyse* piAnalyse = &iRequete.clGetGlobalAnalyse();
    const TRef<CRubAnalyse> pclColonne =
        pclCreeRubAnalyseRequete(sFichier, sRubrique, iRequete.clGetRequete(), piAnalyse);
    return pclColonne && piChercheRubrique(piAnalyse, pclColonne->pszGetNomFichier(true), sRubrique) ? pclColonne
                                                                                                     : nullptr;
}

// The name is taken by value because it is trimmed in place. Uniqueness is settled last, on the
// normalised text; tested earlier, two different names could still become equal once normalised.
CTString sNomDeResultat(const CRequete& clRequete, CTString sNom, TextView sFichier = {})
{
    sNom.SupprimeEspacesFin();
    return clRequete.RendNomResultatUnique(NormaliseNomIdentificateur(sNom), sFichier);
}

// In a grouped query, each result item that is not an aggregate needs a group item. With a city
// column and a count, the city gets one and the count does not. Items already grouped under their
// name are skipped, so calling this again adds no duplicates.
void GroupeRubriquesResultat(CRequete& clRequete)
{
    for (CRubAlias* pclResultat : clRequete.tabGetRubriquesResultat())
    {
        if (pclResultat->nGetNature() != eNatureRubrique::Agregat &&
            !clRequete.pclChercheRubriqueGroupe(pclResultat->sGetNom()))
            clRequete.pclAjouteRubriqueGroupe(pclCreeRubGroupe(pclResultat));
    }
}

void PartageParametres(CRequete& clRequete, CRubrique& clSource)
{
    // The parameters are gathered in a separate table before any is replaced, so the replacement
    // does not change what is being walked. Each one gives way to the parameter the query declares
    // under the same name, so an item reusing a name shares that parameter.
    CTTableauPtr<CParam> tabParametres;
    clSource.CollecteParametres(tabParametres);
    for (const CParam* pclParametre : tabParametres)
        clSource.bRemplaceParametre(pclParametre, clRequete.pclDeclareParametre(pclParametre->sGetNom()));
}

// Appends a result item whose name is free, and keeps a grouped query grouped.
CRubAlias& clAjouteResultat(CRequete& clRequete, CRubrique& clSource, TextView sNom)
{
    // The caller must have settled the name already, through sNomDeResultat or its own search, as
    // no duplicate is looked for here.
    const TRef<CRubAlias> pclResultat = pclCreeRubAlias(&clSource, sNom);
    PartageParametres(clRequete, clSource);
    clRequete.EnregistreRubriquesAnalyse(pclResultat);
    clRequete.bAjouteRubriqueResultat(pclResultat);
    // This has to follow the append, because the grouping walks the query's result items and must
    // meet the new one.
    if (clRequete.bEstRequeteGroupee())
        GroupeRubriquesResultat(clRequete);
    // The local TRef ends here, so the returned reference relies on the query holding the item.
    return *pclResultat;
}

// The result item that shows the column, added and validated if there was none. Null on failure.
CRubAlias* pclMontreColonne(IRequete& iRequete, CRubAnalyse* pclColonne)
{
    // A null column is accepted so that callers can pass the result of pclCreeColonne without
    // testing it.
    if (!pclColonne)
        return nullptr;
    CRequete& clRequete = iRequete.clGetRequete();
    const CTString sFichier = pclColonne->pszGetNomFichier(false);
    // An existing item is returned before the permission check, so asking for a column that is
    // already shown succeeds even on a query that may not be edited.
    if (CRubAlias* pclExistant = clRequete.pclChercheResultatRubriqueAnalyse(sFichier, pclColonne->sGetNom()))
        return pclExistant;
    if (!pclVerifieModifiable(iRequete))
        return nullptr;

    // The file name goes along with the column name when the unique name is made, unlike for
    // counts and aggregates, which pass none.
    CRubAlias& clResultat =
        clAjouteResultat(clRequete, *pclColonne, sNomDeResultat(clRequete, pclColonne->sGetNom(), sFichier));
    return ValideModificationInterface(iRequete, &clResultat) ? &clResultat : nullptr;
}

// An empty name or one already used by a result item is refused, not adjusted. A caller that wants
// a free name must run sNomDeResultat first, as the dialog version does.
CRubAlias* pclAjouteCalcul(IRequete& iRequete, const stFormule& stCalcul)
{
    CRequete* pclRequete = pclVerifieModifiable(iRequete);
    if (!pclRequete || stCalcul.sNom.empty() || pclRequete->pclChercheRubriqueResultat(stCalcul.sNom))
        return nullptr;
    // The formula is compiled before the query is touched, so an expression that does not compile
    // leaves the result list as it was.
    const TRef<CRubCalculeEx> pclCalcul = pclCompileFormule(*pclRequete, stCalcul.sExpression, stCalcul.sLibelle);
    if (!pclCalcul)
        return nullptr;

    CRubAlias& clResultat = clAjouteResultat(*pclRequete, *pclCalcul, stCalcul.sNom);
    return ValideModificationInterface(iRequete, &clResultat) ? &clResultat : nullptr;
}

// The face is found by the item's position in the result list, so it can only be asked for once
// the item has been added.
TRef<IRubriqueRequete> piFaceDe(IRequete& iRequete, const CRubAlias* pclResultat)
{
    return iRequete.piGetRubriqueRequete(iRequete.clGetRequete().nGetIndiceRubriqueResultat(pclResultat));
}

// The same text field serves both kinds: with bParametre set it is a parameter's name, otherwise
// the constant itself.
stTexteValeur stVersModele(const stValeurCondition& stValeur)
{
    return {stValeur.sTexte, stValeur.bParametre ? eGenreValeur::Parametre : eGenreValeur::Constante};
}

// The arguments are checked before the query's permission, so a missing item, or a between test
// without its second value, fails without borrowing a document. The edit is not validated here;
// bVerifieRequete does that in a separate call.
bool bAjouteFeuille(IRequete& iRequete, TRef<CRubrique> pclRubrique, const stComparaison& stTest)
{
    const bool bEntre = bOperateurEntre(stTest.eOp);
    CRequete* pclRequete = pclRubrique && (!bEntre || stTest.stValeur2) ? pclVerifieModifiable(iRequete) : nullptr;
    if (!pclRequete)
        return false;

    // A column of the analysis has to be registered with the query, and the condition must use the
    // object that registration returns, not the one passed in. Other kinds of item are used as
    // they are.
    if (auto* pclColonne = dynamic_cast<CRubAnalyse*>(pclRubrique.get()))
        pclRubrique = TRef(pclRequete->pclEnregistreRubriqueAnalyse(pclColonne));
    // The second value is read only for a between operator, and its presence was checked above.
    // For other operators a second value given by the caller is ignored.
    const TRef<CCondSel> pclFeuille(
        pclRequete->pclCreeCondSel(pclRubrique, stTest.eOp, stVersModele(stTest.stValeur),
                                   bEntre ? std::optional(stVersModele(*stTest.stValeur2)) : std::nullopt));
    if (!pclFeuille)
        return false;

    // It was only listed: add it again, this time to the tree too, which keeps its ORs.
    pclRequete->SupprimeFeuille(pclRequete->nGetIndiceFeuille(pclFeuille, eTypeCondition::Where),
                                eTypeCondition::Where);
    pclRequete->AjouteCondition(pclFeuille);
    return true;
}

// The dialog works on an access object loaded from the document, and changes are applied only when
// it closes with nVALIDE. It also opens for a document that cannot be modified, and is told so
// through bEstModifiable.
bool bEditeConditions(CDocRequete& clDocument, gui::WindowHandle hParent)
{
    CRequeteAccess clAcces(clDocument);
    clAcces.Charge();
    CTQReqAllConditionEdit clFenetre(clAcces, clDocument.bEstModifiable(), hParent);
    return clDocument.nExecuteDialogueRequete(clFenetre, clFenetre.pclGetContremaitre()) == CTQDialog::nVALIDE &&
           clAcces.ValideModifications() == eExecution::Faite;
}

}  // namespace

// Result items

bool CEditeurRequeteInterface::bAjouteRubriqueAnalyse(IRequete& iRequete, TextView sFichier, TextView sRubrique)
{
    // A column that is already shown counts as success and is not added twice.
    return pclMontreColonne(iRequete, pclCreeColonne(iRequete, sFichier, sRubrique)) != nullptr;
}

bool CEditeurRequeteInterface::bAjouteRubriqueCalculee(IRequete& iRequete, TextView sExpression, TextView sNom)
{
    return pclAjouteCalcul(iRequete, {.sNom = sNom, .sExpression = sExpression}) != nullptr;
}

bool CEditeurRequeteInterface::bAjouteCompte(IRequete& iRequete, TextView sNom)
{
    CRequete* pclRequete = pclVerifieModifiable(iRequete);
    // The wanted name is only a proposal: sNomDeResultat may change it to keep it unique. As with
    // conditions, validation is left to bVerifieRequete.
    if (pclRequete)
        clAjouteResultat(*pclRequete, *pclCreeRubAgregatCount(), sNomDeResultat(*pclRequete, sNom));
    return pclRequete != nullptr;
}

bool CEditeurRequeteInterface::bAjouteAgregat(IRequete& iRequete, TextView sFichier, TextView sRubrique, TextView sNom,
                                              eAgregat eFonction)
{
    // The test keeps the values from Somme to Nombre, both included, and relies on the order of
    // the enumeration. A function added outside that span would be refused.
    if (eFonction < eAgregat::Somme || eFonction > eAgregat::Nombre)
        return false;
    const TRef<CRubAnalyse> pclColonne = pclCreeColonne(iRequete, sFichier, sRubrique);
    // The column is resolved before the permission check, so an unknown column fails without
    // borrowing the document.
    CRequete* pclRequete = pclColonne ? pclVerifieModifiable(iRequete) : nullptr;
    if (pclRequete)
        clAjouteResultat(*pclRequete, *clCree<CRubAgregat>(pclColonne, eFonction), sNomDeResultat(*pclRequete, sNom));
    return pclRequete != nullptr;
}

// Sorts

bool CEditeurRequeteInterface::bAjouteTriRubriqueAnalyse(IRequete& iRequete, TextView sFichier, TextView sRubrique,
                                                         eSensTri eSens)
{
    // A sort is found through a result item's name, so the column is shown first if needed and the
    // sort then uses the name that item really received.
    const CRubAlias* pclResultat = pclMontreColonne(iRequete, pclCreeColonne(iRequete, sFichier, sRubrique));
    return pclResultat && bAjouteTri(iRequete, pclResultat->sGetNom(), eSens);
}

bool CEditeurRequeteInterface::bAjouteTri(IRequete& iRequete, TextView sNom, eSensTri eSens)
{
    // In bModifieSensTri, Aucun means removing the sort, so it is refused here to keep an add from
    // deleting one.
    return eSens != eSensTri::Aucun && bModifieSensTri(iRequete, sNom, eSens);
}

bool CEditeurRequeteInterface::bModifieSensTri(IRequete& iRequete, TextView sNom, eSensTri eSens)
{
    CRubAlias* pclResultat = iRequete.clGetRequete().pclChercheRubriqueResultat(sNom);
    CRequete* pclRequete = pclResultat ? pclVerifieModifiable(iRequete) : nullptr;
    if (!pclRequete)
        return false;

    // An existing sort on the item gets the new direction, so calling twice for one name,
    // ascending then descending, leaves one sort and not two.
    CRubTri* pclTri = pclRequete->pclChercheRubriqueTri(sNom);
    if (eSens == eSensTri::Aucun)
        pclRequete->SupprimeRubriqueTri(pclTri);
    else if (pclTri)
        pclTri->SetSens(eSens);
    else
        pclRequete->AjouteRubriqueTri(pclCreeRubTri(pclResultat, eSens));
    return true;
}

bool CEditeurRequeteInterface::bDeplaceTri(IRequete& iRequete, TextView sNom, int nIndice)
{
    CRequete* pclRequete = pclVerifieModifiable(iRequete);
    return pclRequete && pclRequete->bDeplaceRubriqueTri(sNom, nIndice);
}

// Conditions

bool CEditeurRequeteInterface::bAjouteCondition(IRequete& iRequete, TextView sNomComplet, const stComparaison& stTest)
{
    const stNomRubrique stNom = SepareNomRubrique(sNomComplet);
    return bAjouteFeuille(iRequete, pclCreeColonne(iRequete, stNom.sFichier, stNom.sRubrique), stTest);
}

bool CEditeurRequeteInterface::bAjouteConditionRubriqueResultat(IRequete& iRequete, TextView sNom,
                                                                const stComparaison& stTest)
{
    // The name is tried as a result item first and, failing that, as a full column name. A result
    // item's condition bears on the item beneath the alias, so it can also bear on a calculation.
    const CRubAlias* pclResultat = iRequete.clGetRequete().pclChercheRubriqueResultat(sNom);
    return pclResultat ? bAjouteFeuille(iRequete, TRef(pclResultat->pclGetRubrique()), stTest)
                       : bAjouteCondition(iRequete, sNom, stTest);
}

bool CEditeurRequeteInterface::bAjouteConditionParametre(IRequete& iRequete, TextView sFichier, TextView sRubrique)
{
    // The name is the localised root, an underscore and the normalised column name. If that is
    // taken, numbers are added to the same root: root, then root1, then root2, never root12 from
    // root1.
    const Text sRacine = sChargeChaine(eTexte::RacineParametre) + u'_' + NormaliseNomIdentificateur(sRubrique);
    Text sParametre = sRacine;
    for (int nNumero = 1; iRequete.clGetRequete().pclChercheParametre(sParametre); ++nNumero)
        sParametre = sRacine + os::toText(nNumero);
    // The true flag marks the text as a parameter name; without it the condition would compare the
    // column with that name as a constant.
    return bAjouteFeuille(iRequete, pclCreeColonne(iRequete, sFichier, sRubrique),
                          {eOperateur::Egal, {sParametre, true}});
}

// Files

bool CEditeurRequeteInterface::bAjouteFichierSource(IRequete& iRequete, TextView sFichier, TextView sAlias)
{
    // The file must exist in the analysis even when the query already has it, so an unknown file
    // fails before anything else is looked at.
    const TRef<IFichierGenerique> piFichier = iRequete.clGetGlobalAnalyse().piGetFichierParNom(sFichier);
    if (!piFichier)
        return false;
    // With an alias, only the alias is looked for, so one file can be a source twice under two
    // aliases. A source already there is a success that needs no permission to edit.
    if (iRequete.clGetRequete().bExisteFichierSource(sAlias.empty() ? sFichier : sAlias))
        return true;
    CRequete* pclRequete = pclVerifieModifiable(iRequete);
    return pclRequete && pclRequete->pclAjouteFichierSource(piFichier->pszGetNom(), sAlias);
}

// The files are checked before the analysis, and a failure there ends the call with nothing
// validated. This is also the step that validates edits such as added counts, sorts and
// conditions, which do not do it themselves.
bool CEditeurRequeteInterface::bVerifieRequete(IRequete& iRequete, bool bRapport)
{
    CRequete& clRequete = iRequete.clGetRequete();
    if (!clRequete.bVerifieFichiers(&iRequete.clGetGlobalAnalyse(), {.bRapport = bRapport, .bGardeJointures = true}))
        return false;
    clRequete.VerifieAnalyse(&iRequete.clGetGlobalAnalyse(), true);
    return ValideModificationInterface(iRequete);
}

// Windows

TRef<IRubriqueRequete> CEditeurRequeteInterface::bAjouteRubriqueCalculeeDialogue(IRequete& iRequete,
                                                                                 gui::WindowHandle hParent)
{
    CRequete& clRequete = iRequete.clGetRequete();
    CTQExpressionEditEx clFenetre(nullptr, &iRequete.clGetGlobalAnalyse(), clRequete, true, hParent);
    if (!clFenetre.bOuvre())
        return nullptr;

    stFormule stCalcul = clFenetre.m_stFormule;
    // The name is made free before the add, because pclAjouteCalcul would refuse one that is
    // already taken.
    stCalcul.sNom = sNomDeResultat(clRequete, stCalcul.sNom);
    return piFaceDe(iRequete, pclAjouteCalcul(iRequete, stCalcul));
}

TRef<IRubriqueRequete> CEditeurRequeteInterface::bAjouteRubriqueDialogue(IRequete& iRequete, gui::WindowHandle hParent)
{
    CTQSelRub clFenetre(&iRequete.clGetGlobalAnalyse(), {}, hParent);
    // The query is left out of the choice so that it cannot be picked as its own source.
    clFenetre.SetRequeteExclue(iRequete.pszGetNom());
    if (!clFenetre.bOuvre())
        return nullptr;
    const std::optional<CTString> sAlias =
        sChoisitAliasExistant(iRequete.clGetRequete(), clFenetre.sGetFichier(), hParent);
    // No value means that no alias was settled, so nothing is added.
    if (!sAlias)
        return nullptr;

    const TRef<CRubAnalyse> pclColonne =
        pclCreeRubAnalyseNom(clFenetre.sGetFichier(), *sAlias, clFenetre.sGetRubrique());
    return piFaceDe(iRequete, pclMontreColonne(iRequete, pclColonne));
}

bool CEditeurRequeteInterface::bEditeRequeteDialogue(eFenetreRequete eFenetre, IRequete& iRequete,
                                                     gui::WindowHandle hParent)
{
    CRequete& clRequete = iRequete.clGetRequete();
    // Both dialogs need a graphical select query; others are turned away before a document is
    // borrowed.
    if (!clRequete.bEstGraphique() || !clRequete.bEstSelectGraphique())
        return false;
    CDocumentEmprunte clDocument(clRequete.GetNom(), piGetProjetRequete(&clRequete));
    if (!clDocument)
    {
        MessageBoxRes(eTexte::ChargementRequeteImpossible);
        return false;
    }

    // Description goes through the document's own command, without hParent; every other value of
    // eFenetre opens the conditions.
    const bool bValidee = eFenetre == eFenetreRequete::Description ? clDocument->clGetCommandes().bEditeRequete()
                                                                   : bEditeConditions(*clDocument, hParent);
    // The document is tested again because it may have gone away while the dialog was open.
    if (!bValidee || !clDocument)
        return false;
    // A document opened only for this call gets its files checked here, which may join new files
    // while keeping the existing joins. One that the user already had open is left out.
    if (!clDocument.bEtaitOuvert())
        clRequete.bVerifieFichiers(clDocument->piGetAnalyse(),
                                   {.bRapport = true, .bSilencieux = true, .bGardeJointures = true});
    return clDocument.bValideModification();
}
