/*
 * Carries out the commands that add, remove, reverse and move the sorts of a query. Adding stands
 * alone; the others derive from CFoncTri, which checks that the sort still belongs to the query
 * and then hands it to the Modifie of the command. A command gets its target from its constructor
 * or, when driven by a script, from clLitArguments, which has to run before clApplique. A refusal
 * is returned before the query is touched, so a refused command leaves the list as it was.
 */
#include "commands/rubriques/tris.h"

#include "commands/arguments_pilotage.h"
#include "commands/references.h"
#include "commands/requete/parametres.h"
#include "textes/etapes.h"
#include "textes/refus.h"

namespace
{

constexpr stFicheFonc AJOUTE = {u"AjouteRubriqueTri", eTexte::EtapeAjouteTri, 28};
constexpr stFicheFonc SUPPRIME = {u"SupprimeRubriqueTri", eTexte::EtapeSupprimeTri, 32};
constexpr stFicheFonc SENS = {u"ChangeTri", eTexte::EtapeSensTri, 28};
constexpr stFicheFonc F_DEPLACE = {u"FChangeIndiceRubriqueTri", eTexte::EtapeOrdreTri, 28};
constexpr stFicheFonc DEPLACE = {u"ChangeIndiceRubriqueTri", eTexte::EtapeOrdreTri, 28};

// A script says whether the order is descending; it does not use the model's codes.
eSensTri eLitSens(const ICommandePilotage& clCommande, int nArgument)
{
    // Only 1 means descending; 0, 2 or a negative number all give an ascending sort.
    return clCommande.entier(nArgument) == 1 ? eSensTri::Decroissant : eSensTri::Croissant;
}

}  // namespace

CFAjouteRubriqueTri::CFAjouteRubriqueTri(CRubrique* pclRubrique, eSensTri eSens)
    : CFoncUtilRequete(AJOUTE), m_pclRubrique(pclRubrique), m_eSens(eSens)
{
}

CIssue CFAjouteRubriqueTri::clApplique()
{
    if (!clRequete().bEstGraphique())
        return CIssue::Refus(eTexte::RefusRequeteSQL);
    if (bEstModification(clRequete().eGetType()))
        return CIssue::Refus(eTexte::RefusRequeteModification);
    // The item must already be in the query, as a result or as a parameter; a column that is
    // merely available in a source file is refused.
    const bool bTriable = clRequete().nGetIndiceRubriqueResultat(m_pclRubrique) >= 0 ||
                          clRequete().nGetIndiceRubParametre(m_pclRubrique) >= 0;
    if (!bTriable)
        return CIssue::Refus(eTexte::RefusNonTriable);
    if (!tabContenant(clRequete().tabGetRubriquesTri(), m_pclRubrique).empty())
        return CIssue::Refus(eTexte::RefusTriExistant, m_pclRubrique->GetNomAffiche());

    // The label is completed only after the last refusal.
    CompleteLibelle(m_pclRubrique->GetNomAffiche());
    clRequete().AjouteRubriqueTri(pclCreeRubTri(m_pclRubrique, m_eSens));
    return CIssue::Faite();
}

CIssue CFAjouteRubriqueTri::clLitArguments(ICommandePilotage& clCommande)
{
    if (CIssue clNombre = clNombreArguments(clCommande, 2, 2); !clNombre.bReussie())
        return clNombre;
    // A script reaches result items only, by name, although clApplique accepts parameter items as
    // well.
    m_pclRubrique = TRef(clRequete().pclChercheRubriqueResultat(clCommande.texte(0)));
    m_eSens = eLitSens(clCommande, 1);
    if (!m_pclRubrique)
        return CIssue::Refus(eTexte::RefusResultatAbsent, clCommande.texte(0));
    return CIssue::Faite();
}

CIssue CFoncTri::clApplique()
{
    // This also catches a command built without a sort, hence the null test when the refusal is
    // worded.
    if (clRequete().nGetIndiceRubriqueTri(m_pclTri) < 0)
        return CIssue::Refus(eTexte::RefusTriAbsent, m_pclTri ? m_pclTri->GetNomAffiche() : CTString());

    CompleteLibelle(m_pclTri->GetNomAffiche());
    // Modifie returns nothing, so it cannot refuse: a command that finds nothing to change still
    // counts as done.
    Modifie(*m_pclTri);
    return CIssue::Faite();
}

CIssue CFoncTri::clLitTri(ICommandePilotage& clCommande, int nNbArguments)
{
    if (CIssue clNombre = clNombreArguments(clCommande, nNbArguments, nNbArguments); !clNombre.bReussie())
        return clNombre;
    // A text argument is looked up as a name and a number is taken as an index, so a name made of
    // digits must be passed as text.
    m_pclTri = TRef(clCommande.estTexte(0) ? clRequete().pclChercheRubriqueTri(clCommande.texte(0))
                                           : clRequete().pclGetRubriqueTri(clCommande.entier(0)));
    if (m_pclTri)
        return CIssue::Faite();
    if (clCommande.estTexte(0))
        return CIssue::Refus(eTexte::RefusTriAbsent, clCommande.texte(0));
    return CIssue::Refus(eTexte::RefusTriNumeroAbsent, clCommande.entier(0));
}

CFSupprimeRubriqueTri::CFSupprimeRubriqueTri(CRubTri* pclTri) : CFoncTri(SUPPRIME, pclTri) {}

void CFSupprimeRubriqueTri::Modifie(CRubTri& clTri)
{
    // The sort leaves the list first; m_pclTri still refers to it, so its item can be read
    // afterwards.
    clRequete().SupprimeRubriqueTri(&clTri);
    // A parameter that a result item shows stays for it.
    auto* pclParametre = dynamic_cast<CRubParametre*>(clTri.pclGetRubrique());
    // A parameter that no result item contains was there for the sort alone, and is removed as a
    // further step of this command.
    if (pclParametre && tabContenant(clRequete().tabGetRubriquesResultat(), pclParametre).empty())
        ExecuteEtape(CFSupprimeRubParametre(pclParametre));
}

CIssue CFSupprimeRubriqueTri::clLitArguments(ICommandePilotage& clCommande)
{
    return clLitTri(clCommande, 1);
}

CFChangeTri::CFChangeTri(CRubTri* pclTri, eSensTri eSens) : CFoncTri(SENS, pclTri), m_eSens(eSens) {}

// The direction that the sort has already is still a step: undoing it must not undo the one before.
void CFChangeTri::Modifie(CRubTri& clTri)
{
    clTri.SetSens(m_eSens);
}

CIssue CFChangeTri::clLitArguments(ICommandePilotage& clCommande)
{
    m_eSens = eLitSens(clCommande, 1);
    return clLitTri(clCommande, 2);
}

CFChangeIndiceRubriqueTri::CFChangeIndiceRubriqueTri(CRubTri* pclTri, int nIndice)
    : CFoncTri(F_DEPLACE, pclTri), m_nIndice(nIndice)
{
}

void CFChangeIndiceRubriqueTri::Modifie(CRubTri& clTri)
{
    // Out of the list, or where it is already: nothing moves, and the step is still filed.
    if (!clRequete().tabGetRubriquesTri().bIndiceValide(m_nIndice) ||
        clRequete().nGetIndiceRubriqueTri(&clTri) == m_nIndice)
        return;

    // The index counts in the list without the sort. With A, B, C, moving A to 2 leaves B, C and
    // then inserts at 2, which gives B, C, A: the sort ends at the index asked for.
    clRequete().SupprimeRubriqueTri(&clTri);
    clRequete().AjouteRubriqueTri(TRef(&clTri), m_nIndice);
}

CIssue CFChangeIndiceRubriqueTri::clLitArguments(ICommandePilotage& clCommande)
{
    m_nIndice = clCommande.entier(1);
    return clLitTri(clCommande, 2);
}

// Starts with no sort and index 0; the inherited clLitArguments fills both in.
CFoncChangeIndiceRubriqueTri::CFoncChangeIndiceRubriqueTri() : CFChangeIndiceRubriqueTri(DEPLACE) {}
