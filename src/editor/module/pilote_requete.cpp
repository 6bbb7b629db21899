/*
 * Runs the query editor's script commands: a table maps each command name to a function, which
 * reads its arguments from the command object and leaves an answer or an error there. Commands
 * that create or open queries go through the document template. Those that inspect or alter a
 * query work on the active document, obtained through pclRequeteActive, which sets the error when
 * there is none. The boolean result tells whether the command succeeded, and failures that have a
 * message to give pass through bEchoue.
 */
#include "editor/module/pilote_requete.h"

#include "contract/projet/projet.h"
#include "contract/projet/service_projet.h"
#include "editor/diagram/diagramme_requete.h"
#include "editor/diagram/objets/operateurs.h"
#include "editor/diagram/vue_requete.h"
#include "editor/document/template_requete.h"
#include "editor/module/editeur_requete.h"
#include "lib/hote.h"
#include "lib/ressources.h"
#include "model/chargement.h"
#include "platform/os/path.h"
#include "platform/os/text.h"
#include "textes/pilote_requete.h"

namespace
{

// What GetInfoRequete lists.
constexpr int nINFO_NOM_COMPLET = 1;
constexpr int nINFO_DESCRIPTION = 2;
// The three values are separate bits, so a script adds them up: 3 asks for qualified names with
// descriptions, 5 for qualified names and then the line about joins.
constexpr int nINFO_PROPOSITIONS = 4;

// The result is always false, so that a caller can set the error and fail in a single return
// statement.
template <class... Inserts>
bool bEchoue(ICommandePilotage& clCommande, IdTexte eRaison, const Inserts&... inserts)
{
    clCommande.setErreur(clFormateMessageRes(eRaison, inserts...));
    return false;
}

// Without an open project the list is empty, so the commands that loop over it do nothing instead
// of failing. The caller gets its own list, which stays as it is while the loop opens and closes
// documents.
std::vector<Text> tabRequetesDuProjet()
{
    const IProjet* piProjet = piGetProjetCourant();
    return piProjet ? piProjet->elements(eTypeElement::Requete) : std::vector<Text>();
}

// The cast is unchecked: the document must have an active view, and that view must be a
// CViewRequete.
CViewRequete& clVueActive(const CDocRequete& clDocument)
{
    return static_cast<CViewRequete&>(*clDocument.activeView());
}

// Builds the line of one result item. With options 1 the name is qualified by that of the query;
// with 2 it stays bare and is followed by a tab and the description; with 3 it has both.
CTString sLigneInfo(const CRequete& clRequete, const CRubAlias& clRubrique, int nOptions)
{
    CTString sLigne = clRubrique.sGetNom();
    if (nOptions & nINFO_NOM_COMPLET)
        sLigne = sConcatenePoint(clRequete.GetNom(), sLigne);
    if (nOptions & nINFO_DESCRIPTION)
        sLigne += u'\t' + clRubrique.GetDescription(nullptr, 1);
    return sLigne;
}

// When there is no project service the command fails without setting an error here.
bool bGoRequete(ICommandePilotage& clCommande)
{
    IServiceProjet* piService = piGetServiceProjet();
    return piService && piService->executeElement(clCommande.texte(0), clCommande.texte(1));
}

// Lists the project's queries for which bEstGraphique is false. Each is loaded just to be asked,
// without verification, and one that does not load is left out of the answer. Names are separated
// by tabs, and finding none still counts as success.
bool bListeRequetesNonEditeur(ICommandePilotage& clCommande)
{
    CTStringArray tabNoms;
    for (const Text& sNom : tabRequetesDuProjet())
    {
        const TRef<CRequete> pclRequete = pclChargeRequete(nullptr, sNom, {}, {.bSansVerification = true});
        if (pclRequete && !pclRequete->bEstGraphique())
            tabNoms.push_back(sNom);
    }
    clCommande.setReponse(tabNoms.sJoint(u"\t"));
    return true;
}

}  // namespace

CPilotEditeurRequete::CPilotEditeurRequete(const IRegistreFonc& clRegistre, CDocTQTemplateRequete& clTemplate)
    : CPiloteEditeur(clRegistre, clTemplate, CEditeurRequete::NOM_MODULE), m_clTemplate(clTemplate)
{
}

Text CPilotEditeurRequete::versionModule() const
{
    return u"18.0.44.0";
}

// The member functions are bound to this object, so the table must not be used after the pilot is
// gone. The insertion, modification and deletion commands share one function, whose first
// parameter is fixed here. GoRequete and ListeRequetesNonEditeur are free functions because they
// need neither the template nor an active document.
CTablePilotage CPilotEditeurRequete::clGetTableDerivee()
{
    using Pilote = CPilotEditeurRequete;
    using std::bind_front;
    return {{u"CreeRequete", bind_front(&Pilote::bCreeRequete, this)},
            {u"CreeRequeteSimple", bind_front(&Pilote::bCreeRequeteSimple, this)},
            {u"CreeRequeteCalcul", bind_front(&Pilote::bCreeRequeteCalcul, this)},
            {u"CreeRequeteInsertion", bind_front(&Pilote::bCreeRequeteModif, this, eTypeRequete::Insert)},
            {u"CreeRequeteModification", bind_front(&Pilote::bCreeRequeteModif, this, eTypeRequete::Update)},
            {u"CreeRequeteSuppression", bind_front(&Pilote::bCreeRequeteModif, this, eTypeRequete::Delete)},
            {u"OuvreRequete", bind_front(&Pilote::bOuvreRequete, this)},
            {u"GoRequete", bGoRequete},
            {u"PatchToutRequete", bind_front(&Pilote::bPatchToutRequete, this)},
            {u"GetInfoRequete", bind_front(&Pilote::bGetInfoRequete, this)},
            {u"GenereGraphique", bind_front(&Pilote::bGenereGraphique, this)},
            {u"SelectionneJointure", bind_front(&Pilote::bSelectionneJointure, this)},
            {u"DeselectionneTout", bind_front(&Pilote::bDeselectionneTout, this)},
            {u"ListeRequetesNonEditeur", bListeRequetesNonEditeur}};
}

// Gives the reason to refuse a command when no document is there to carry it out. Only names that
// CDocRequete lists as its own are refused, whatever their case; for others the empty optional
// means that this pilot has no objection.
std::optional<Text> CPilotEditeurRequete::sRefusSansDocument(TextView sNom) const
{
    const auto bMemeNom = [sNom](TextView sCommande) { return os::equal(sCommande, sNom, os::Ignore::Case); };
    if (std::ranges::none_of(CDocRequete::tabNomsPilotage(), bMemeNom))
        return std::nullopt;
    return sChargeChaine(eTexte::PiloteSansRequete);
}

CDocRequete* CPilotEditeurRequete::pclRequeteActive(ICommandePilotage& clCommande) const
{
    // The cast is unchecked and relies on the active document that this pilot gets being a query's
    // document.
    auto* pclDocument = static_cast<CDocRequete*>(pclGetDocumentActif());
    if (!pclDocument)
        bEchoue(clCommande, eTexte::PiloteSansRequete);
    return pclDocument;
}

bool CPilotEditeurRequete::bCreeRequete(ICommandePilotage&)
{
    return m_clTemplate.OpenDocumentFile({}, true) != nullptr;
}

// A name that no file could bear was cleaned, and no name at all gave way to the next free one: the script learns
// the name that the query took.
bool CPilotEditeurRequete::bAnnonceNom(ICommandePilotage& clCommande, bool bCreee) const
{
    // The title is read from the active document, so this must run after the creation, and it
    // relies on the new query having become active. The arguments of the call ensure the order:
    // the query is created before this function is entered. When the title equals the name asked
    // for, no answer is set.
    const docview::Document* pclDocument = bCreee ? pclGetDocumentActif() : nullptr;
    if (pclDocument && pclDocument->title() != clCommande.texte(0))
        clCommande.setReponse(pclDocument->title());
    return bCreee;
}

bool CPilotEditeurRequete::bCreeRequeteSimple(ICommandePilotage& clCommande)
{
    return bAnnonceNom(clCommande,
                       m_clTemplate.bCreeRequeteSimple(clCommande.texte(0), clCommande.texte(1), clCommande.texte(2)));
}

// Its second argument means nothing, but scripts give it.
bool CPilotEditeurRequete::bCreeRequeteCalcul(ICommandePilotage& clCommande)
{
    // The analyser has nothing to point at in an empty text, and would give no reason.
    if (os::trimmed(clCommande.texte(2)).empty())
        return bEchoue(clCommande, eTexte::PiloteExpressionVide);
    // Argument 0 is the name and 2 the expression, so argument 1 is skipped on purpose: closing
    // the gap would break the scripts that already pass it.
    return bAnnonceNom(clCommande,
                       m_clTemplate.bCreeRequeteCalcul(clCommande.texte(0), clCommande.texte(2), clCommande.texte(3)));
}

// The type comes from the command table and not from the script, whose own arguments start at 0
// with the name.
bool CPilotEditeurRequete::bCreeRequeteModif(eTypeRequete eType, ICommandePilotage& clCommande)
{
    return bAnnonceNom(clCommande, m_clTemplate.bCreeRequeteModif(eType, clCommande.texte(0), clCommande.texte(1)));
}

bool CPilotEditeurRequete::bOuvreRequete(ICommandePilotage& clCommande)
{
    const int nArguments = clCommande.nombreArguments();
    if (nArguments < 1 || nArguments > 2)
        return bEchoue(clCommande, eTexte::PiloteNombreParametres);

    const Text sRequete = clCommande.texte(0);
    // Only an explicit 0 as second argument makes the first a path, taken relative to the project.
    // With the name alone, or with the name and 1, it is a logical name.
    const bool bParChemin = nArguments == 2 && clCommande.entier(1) == 0;
    const IProjet* piProjet = piGetProjetCourant();
    if (bParChemin)
        return !sRequete.empty() && m_clTemplate.OpenDocumentFile(sCheminDepuisProjet(piProjet, sRequete), true);

    // Open documents are searched as well as the project, since a query may be open without
    // belonging to it. Testing both before opening lets the script learn that the name is unknown.
    if (!m_clTemplate.pclChercheDocument(sRequete) && !(piProjet && piProjet->contient(sRequete)))
        return bEchoue(clCommande, eTexte::PiloteRequeteInconnue, sRequete);
    return m_clTemplate.OuvreParNomLogique(sRequete, true, true) != nullptr;
}

// Opens each query of the project, runs on it the command given as argument 1, then saves and
// closes it. A failure on one query does not stop the loop: names are gathered in two lists and
// reported at the end.
bool CPilotEditeurRequete::bPatchToutRequete(ICommandePilotage& clCommande)
{
    if (clCommande.nombreArguments() < 2)
        return bEchoue(clCommande, eTexte::PiloteNombreParametres);

    CTStringArray tabPerdues;
    CTStringArray tabRefusees;
    for (const Text& sNom : tabRequetesDuProjet())
    {
        // The watch turns null if the document is destroyed. That matters because the sub-command
        // is free to close the query it runs on, and a plain pointer would then dangle.
        const docview::Watch<CDocumentObjetTQ> clDocument = m_clTemplate.OuvreParNomLogique(sNom, true, true);
        if (!clDocument)
            continue;

        // The others are patched all the same; the script learns which refused the command, and why.
        if (!clCommande.executeSousCommande(1))
            tabRefusees.push_back(clCommande.aErreur() ? sNom + u" (" + clCommande.erreur() + u')' : sNom);
        // The sub-command may have closed the document, in which case nothing is left to save or
        // close.
        if (!clDocument)
            continue;
        // The answer Yes is given in advance to the question of saving, so that the loop does not
        // wait for the user. A query that cannot be modified, or whose closing is refused, stays
        // open and is reported.
        if (!clDocument->bEstModifiable() || !clDocument->bFermeObjet(gui::Answer::Yes))
            tabPerdues.push_back(sNom);
        else
            clDocument->OnCloseDocument();
    }
    // Queries that were not saved take precedence: if A was not saved and B refused the command,
    // the error names only A.
    if (!tabPerdues.empty())
        return bEchoue(clCommande, eTexte::PiloteRequetesNonEnregistrees, tabPerdues.sJoint(u", "));
    // True when no query refused; otherwise bEchoue sets the error and makes the result false.
    return tabRefusees.empty() || bEchoue(clCommande, eTexte::PiloteRequetesRefusees, tabRefusees.sJoint(u", "));
}

bool CPilotEditeurRequete::bGetInfoRequete(ICommandePilotage& clCommande)
{
    const CDocRequete* pclDocument = pclRequeteActive(clCommande);
    // At least one argument is required although its value is not used: the information is always
    // that of the active query.
    if (!pclDocument || clCommande.nombreArguments() == 0)
        return false;

    const CRequete& clRequete = pclDocument->clGetRequete();
    // Without a second argument the answer holds just the qualified names, one to a line.
    const int nOptions = clCommande.nombreArguments() > 1 ? clCommande.entier(1) : nINFO_NOM_COMPLET;
    CTStringArray tabLignes;
    if (nOptions & (nINFO_NOM_COMPLET | nINFO_DESCRIPTION))
    {
        for (const CRubAlias* pclRubrique : clRequete.tabGetRubriquesResultat())
            tabLignes.push_back(sLigneInfo(clRequete, *pclRubrique, nOptions));
    }
    // The number of proposed joins comes last. With options 5 and two result items the answer has
    // three lines; with 4 alone it has this one.
    if (nOptions & nINFO_PROPOSITIONS)
        tabLignes.push_back(clFormateMessageRes(eTexte::PilotePropositionsJointure, clRequete.nGetNbPropositions()));

    clCommande.setReponse(tabLignes.sJoint(u"\r\n"));
    return true;
}

bool CPilotEditeurRequete::bGenereGraphique(ICommandePilotage& clCommande)
{
    CDocRequete* pclDocument = pclRequeteActive(clCommande);
    if (pclDocument)
        pclDocument->MiseAJour({.bNettoie = true});
    return pclDocument != nullptr;
}

bool CPilotEditeurRequete::bSelectionneJointure(ICommandePilotage& clCommande)
{
    const CDocRequete* pclDocument = pclRequeteActive(clCommande);
    if (!pclDocument)
        return false;
    const int nArguments = clCommande.nombreArguments();
    // Either no argument, for the only join of the diagram, or two, the files that the join links.
    // A single file would not be enough to choose a box.
    if (nArguments != 0 && nArguments != 2)
        return bEchoue(clCommande, eTexte::PiloteNombreParametres);

    const CDiagrammeRequete& clDiagramme = pclDocument->clGetDiagramme();
    CMGROpeJointure* pclBoite = nArguments == 0
                                    ? clDiagramme.pclGetBoiteJointureUnique()
                                    : clDiagramme.pclGetJointureFichiers(clCommande.texte(0), clCommande.texte(1));
    // The message depends on how the box was sought: without arguments there was not exactly one
    // join to take, with two no join was found between those files.
    if (!pclBoite)
        return bEchoue(clCommande, nArguments == 0 ? eTexte::PiloteJointureNonUnique : eTexte::PiloteJointureInconnue);

    clVueActive(*pclDocument).Selectionne(*pclBoite);
    return true;
}

bool CPilotEditeurRequete::bDeselectionneTout(ICommandePilotage& clCommande)
{
    const CDocRequete* pclDocument = pclRequeteActive(clCommande);
    if (pclDocument)
        clVueActive(*pclDocument).DeselectionneTout();
    return pclDocument != nullptr;
}
