/*
 * Adds, removes and changes the groups of a query, from objects given to the constructors or from
 * arguments read by clLitArguments. Both adding commands share one clApplique and differ in
 * bRegroupe, which decides whether an existing group already covers an item. Removal takes the
 * group out first, then cleans up the parameters, items and files that it alone was using.
 */
#include "commands/rubriques/regroupements.h"

#include "commands/arguments_pilotage.h"
#include "commands/requete/fichiers.h"
#include "commands/rubriques/rubriques_analyse.h"
#include "textes/etapes.h"
#include "textes/refus.h"

namespace
{

constexpr stFicheFonc F_AJOUTE = {u"FAjouteRubriqueGroupe", eTexte::EtapeAjouteGroupe, 32};
constexpr stFicheFonc AJOUTE = {u"AjouteRubriqueGroupe", eTexte::EtapeAjouteGroupe, 44};
constexpr stFicheFonc SUPPRIME = {u"FSupprimeRubriqueGroupe", eTexte::EtapeSupprimeGroupe, 32};
constexpr stFicheFonc MODIFIE = {u"FModifieRubriqueGroupe", eTexte::EtapeModifieGroupe, 36};

}  // namespace

CFAjouteRubriqueGroupe::CFAjouteRubriqueGroupe(CRubrique* pclRubrique) : CFAjouteRubriqueGroupe(F_AJOUTE, pclRubrique)
{
}

CFAjouteRubriqueGroupe::CFAjouteRubriqueGroupe(const stFicheFonc& stFiche, CRubrique* pclRubrique)
    : CFoncUtilRequete(stFiche), m_pclRubrique(pclRubrique)
{
}

CIssue CFAjouteRubriqueGroupe::clApplique()
{
    // Checked before the item, so a modification query gets this refusal even when no item was
    // given.
    if (bEstModification(clRequete().eGetType()))
        return CIssue::Refus(eTexte::RefusRequeteModification);
    if (!m_pclRubrique)
        return CIssue::Refus(eTexte::RefusGroupeRubriqueAbsente);

    // An aggregate is no group, and a group that is there already is not made twice. Either way the step is filed,
    // so that undoing it undoes what the user asked for.
    const auto bLaRegroupe = [&](const CRubGroupe* pclGroupe) { return bRegroupe(*pclGroupe, m_pclRubrique); };
    if (pclGetExpression(m_pclRubrique)->nGetType() == eGenreRubrique::Agregat ||
        std::ranges::any_of(clRequete().tabGetRubriquesGroupe(), bLaRegroupe))
        return CIssue::Faite();
    // The group is built on the item that pclAttacheRubrique returns, not on the one that was
    // passed in.
    clRequete().pclAjouteRubriqueGroupe(pclCreeRubGroupe(pclAttacheRubrique(m_pclRubrique)));
    return CIssue::Faite();
}

bool CFAjouteRubriqueGroupe::bRegroupe(const CRubGroupe& clGroupe, CRubrique* pclRubrique) const
{
    // The item is compared both as given and as the expression behind it, so a group made on
    // either form is recognised.
    return bMemeRubrique(clGroupe.pclGetRubrique(), pclRubrique) ||
           bMemeRubrique(clGroupe.pclGetRubrique(), pclGetExpression(pclRubrique));
}

CIssue CFAjouteRubriqueGroupe::clLitArguments(ICommandePilotage& clCommande)
{
    // Exactly two arguments: a kind, which must be 0 or 1, then the item itself. A kind of 2 is
    // refused before the item is read.
    if (CIssue clNombre = clNombreArguments(clCommande, 2, 2); !clNombre.bReussie())
        return clNombre;
    if (clCommande.entier(0) != 0 && clCommande.entier(0) != 1)
        return CIssue::Refus(eTexte::RefusTypeRubriqueNeCorrespondPas, sChargeChaine(eTexte::RefusTypeRubrique));
    m_pclRubrique = pclLitRubriquePilotee(clCommande, 0, clRequete(), piAnalyse());
    // A failed read is reported against argument 2, the item, as the kind has already been
    // accepted.
    return m_pclRubrique ? CIssue::Faite()
                         : clRefusLecture(clCommande, eTexte::RefusArgumentIllisible, clCommande.nom(), 2);
}

// Runs the same steps as its base under another command name; only the test for an existing group
// is wider.
CFoncAjouteRubriqueGroupe::CFoncAjouteRubriqueGroupe(CRubrique* pclRubrique)
    : CFAjouteRubriqueGroupe(AJOUTE, pclRubrique)
{
}

// A group over an expression holds each item that the expression reads: "Client.IDClient + 1" holds Client.IDClient.
bool CFoncAjouteRubriqueGroupe::bRegroupe(const CRubGroupe& clGroupe, CRubrique* pclRubrique) const
{
    // With a group on "Client.IDClient + 1", asking for Client.IDClient adds nothing here, whereas
    // the base command, which compares whole items only, would add a second group. A group without
    // an item holds nothing.
    CRubrique* pclTenue = clGroupe.pclGetRubrique();
    const auto bTient = [pclTenue](const CRubrique* pclCherchee)
    {
        const auto bEstCherchee = [&](const CRubrique* pclPartie) { return bMemeRubrique(pclPartie, pclCherchee); };
        return pclTenue &&
               (bEstCherchee(pclTenue) || std::ranges::any_of(pclTenue->tabRubriquesAnalyse(), bEstCherchee));
    };
    return bTient(pclRubrique) || bTient(pclGetExpression(pclRubrique));
}

CFSupprimeRubriqueGroupe::CFSupprimeRubriqueGroupe(CRubGroupe* pclGroupe)
    : CFoncUtilRequete(SUPPRIME), m_pclGroupe(pclGroupe)
{
}

CIssue CFSupprimeRubriqueGroupe::clApplique()
{
    // A negative index means that the group is not in this query. The message allows for a null
    // group, which has no name to show.
    if (clRequete().nGetIndiceRubriqueGroupe(m_pclGroupe) < 0)
        return CIssue::Refus(eTexte::RefusGroupeAbsent, m_pclGroupe ? m_pclGroupe->GetNomAffiche() : CTString());

    // Taken out before the clean-up, so that the group no longer counts as a user of its own
    // items. The file step comes last, once the items that kept a file in use are gone.
    clRequete().SupprimeRubriqueGroupe(m_pclGroupe);
    DetacheParametres(m_pclGroupe);
    ExecuteEtape(CFSupprimeRubriqueAnalyseSiInutile(m_pclGroupe));
    ExecuteEtape(CFSupprimeFichierSourceSiInutile());
    return CIssue::Faite();
}

CIssue CFSupprimeRubriqueGroupe::clLitArguments(ICommandePilotage& clCommande)
{
    if (CIssue clNombre = clNombreArguments(clCommande, 1, 1); !clNombre.bReussie())
        return clNombre;

    // The group is looked up by the text of the only argument, and the command then runs as if it
    // had been given the object.
    m_pclGroupe = TRef(clRequete().pclChercheRubriqueGroupe(clCommande.texte(0)));
    if (!m_pclGroupe)
        return CIssue::Refus(eTexte::RefusRubriqueGroupeNonTrouvee,
                             clFormateMessageRes(eTexte::RefusGroupeAbsent, clCommande.texte(0)));
    return CIssue::Faite();
}

CFModifieRubriqueGroupe::CFModifieRubriqueGroupe(CRubrique* pclRubrique, CRubGroupe* pclGroupe)
    : CFoncUtilRequete(MODIFIE), m_pclRubrique(pclRubrique), m_pclGroupe(pclGroupe)
{
}

CIssue CFModifieRubriqueGroupe::clApplique()
{
    if (!m_pclRubrique)
        return CIssue::Refus(eTexte::RefusGroupeRubriqueAbsente);
    // The group must belong to this query, or the change would land on an object that the query
    // does not hold.
    if (clRequete().nGetIndiceRubriqueGroupe(m_pclGroupe) < 0)
        return CIssue::Refus(eTexte::RefusGroupeAbsent, m_pclGroupe ? m_pclGroupe->GetNomAffiche() : CTString());

    // The group stays the same object at the same rank; only the item it stands on is replaced.
    m_pclGroupe->SetRubrique(TRef(pclAttacheRubrique(m_pclRubrique)));
    return CIssue::Faite();
}
