// The diagrams of the queries that change data, and of those typed in SQL.

#include "editor/diagram/constructeur.h"
#include "lib/ressources.h"
#include "model/conditions/valeurs.h"
#include "model/global_analyse.h"
#include "model/requete.h"
#include "model/sql/litteraux.h"
#include "textes/diagramme.h"

namespace
{

constexpr gui::Size clTailleListe{300, 150};
constexpr int nHauteurInstruction = 50;
constexpr int nEcart = 50;
// Half of the widest box, the 300 of clTailleListe, is 150, which leaves 50 to the left of it.
constexpr int xAxeFixe = 200;  // of the diagrams that have no source box

// A constant is quoted as the SQL quotes it, so that a text never reads as the name of a column.
CTString sLigneAffectation(const CInsertRubrique& clAffectation, const stRegleQuotes& stRegle)
{
    // The assignment must have a value: it is dereferenced at once.
    const CValSel& clValeur = *clAffectation.pclGetValeur();
    CTString sValeur =
        clValeur.nGetType() == eGenreValeur::Null ? sChargeChaine(eTexte::AffectationNulle) : clValeur.GetTexte();
    // Braces mark a parameter, so that it is not read as a constant: a parameter pNom shows as
    // {pNom}.
    if (clValeur.nGetType() == eGenreValeur::Parametre)
        sValeur = u'{' + sValeur + u'}';
    const auto* pclConstante = dynamic_cast<const CValeur*>(&clValeur);
    // Quotes go to a plain constant with no date form, and then only if the rule of the target
    // item asks for them. A text Paris put in VILLE shows as 'Paris' => VILLE, while a column or
    // an expression stays bare.
    if (pclConstante && pclConstante->eGetForme() == eFormeDate::Aucune && stRegle.bPour(sValeur))
        sValeur = u'\'' + sValeur + u'\'';

    // The name is left empty when the assignment has no item of the analysis.
    const CRubAnalyse* pclCible = clAffectation.pclGetRubriqueAnalyse();
    return os::format(u"%s \t=>\t %s", sValeur, pclCible ? pclCible->sGetNom() : CTString());
}

}  // namespace

CTString CConstructeurDiagramme::sGetTitreInstruction(const CRequete& clRequete)
{
    return sChargeChaine(clRequete.eGetType() == eTypeRequete::Insert ? eTexte::BoiteInsertion
                                                                      : eTexte::BoiteModification);
}

CTString CConstructeurDiagramme::sGetTitreListeValeurs(const CRequete& clRequete)
{
    // Source 0 is the file being changed.
    return clFormateMessageRes(clRequete.eGetType() == eTypeRequete::Insert ? eTexte::InsertionDans
                                                                            : eTexte::ModificationDans,
                               clRequete.pszGetNomFicSrc(0, false));
}

// An INSERT has no source box and no conditions, so the axis is fixed and the three boxes are
// stacked under each other, nEcart apart.
void CConstructeurDiagramme::CreeDiagrammeInsertion()
{
    m_xAxe = xAxeFixe;
    const gui::Rect rInstruction = rSurAxe(nHautSources, {180, nHauteurInstruction});
    const gui::Rect rListe = rSurAxe(rInstruction.bottom + nEcart, clTailleListe);

    // Nothing is pending at this point, so the first call draws no tube; it makes the instruction
    // the start of the flow for the next two.
    RelieObjetsEnAttente(pclCreeObjetInstruction(rInstruction));
    RelieObjetsEnAttente(pclCreeObjetListeValeurs(rListe, crTitreResultat));
    RelieObjetsEnAttente(pclCreeObjetCible(rSurAxe(rListe.bottom + nEcart, clTailleEntite), crTitreResultat));
    // Colouring comes last, once the tubes exist.
    ColoreTubes({26, 116, 188});
}

void CConstructeurDiagramme::CreeDiagrammeModification()
{
    constexpr gui::Color crTitre{255, 144, 0};
    // Must come before rProchaineRangee: the source and the conditions take their rows first, and
    // what they leave pending flows into the instruction.
    CreeSourceEtConditions();
    const gui::Rect rInstruction = rProchaineRangee({240, nHauteurInstruction});
    // The list and the target hang below the instruction by nEcart instead of taking rows of the
    // grid.
    const gui::Rect rListe = rSurAxe(rInstruction.bottom + nEcart, clTailleListe);

    CMGRInsertBase* pclInstruction = pclCreeObjetInstruction(rInstruction);
    pclInstruction->SetTextColor({0, 0, 50});
    RelieObjetsEnAttente(pclInstruction);
    RelieObjetsEnAttente(pclCreeObjetListeValeurs(rListe, crTitre));
    RelieObjetsEnAttente(pclCreeObjetCible(rSurAxe(rListe.bottom + nEcart, clTailleEntite), crTitre));
    ColoreTubes({255, 180, 0});
}

// The flow ends in a single box, titled with the name of the query and not that of the file.
void CConstructeurDiagramme::CreeDiagrammeSuppression()
{
    CreeSourceEtConditions();
    auto& clBoite = clInsereObjetPlan<CMGRDeleteEntite>(m_clPlan, rProchaineRangee({clTailleEntite.width, 96}));
    clBoite.SetTitleColor(gui::white);
    clBoite.SetTextTitleColor(gui::red);
    clBoite.SetCaption(m_clRequete.GetNom());
    RelieObjetsEnAttente(&clBoite);
    ColoreTubes({200, 0, 0});
}

void CConstructeurDiagramme::CreeDiagrammeCodeSQL()
{
    m_xAxe = xAxeFixe;
    auto& clCode =
        clInsereObjetPlan<CMGRCodeSQL>(m_clPlan, rSurAxe(nHautSources, clTailleListe), m_clRequete.sGetCodeSQL());
    clCode.SetCaption(clFormateMessageRes(eTexte::CodeSQLDe, m_clRequete.GetNom()));
    // Other queries typed in SQL stop here, with their code box alone and no tube.
    if (!m_clRequete.bEstSelectGraphique())
        return;

    // Set by hand, as no earlier step has left the code box pending for the result.
    m_tabEnAttente = {&clCode};
    RelieObjetsEnAttente(pclCreeObjetResultatCodeSQL(rSurAxe(clCode.GetRect().bottom + nEcart, clTailleEntite)));
    ColoreTubes({0, 0, 255});
}

// The rows come from the result items of the query itself, so this box needs no analysis. The
// tooltip is the name, with the label on a second line when there is one.
CMGRResultat* CConstructeurDiagramme::pclCreeObjetResultatCodeSQL(const gui::Rect& rPosition)
{
    CMGRResultat& clResultat = clCreeBoiteResultat(rPosition, crTitreResultat);
    const CTString& sLibelle = m_clRequete.GetLibelle();
    clResultat.SetTexteBulle(m_clRequete.GetNom() + (sLibelle.empty() ? u"" : u"\r\n") + sLibelle);
    for (const CRubAlias* pclRubrique : m_clRequete.tabGetRubriquesResultat())
        clResultat.AddRubrique(
            {.sNom = pclRubrique->sGetNom(), .nType = static_cast<std::uint32_t>(pclRubrique->nGetTypeRubrique())});
    clResultat.NotifyEndAddRubrique();
    return &clResultat;
}

// Starts the flow shared by UPDATE and DELETE. Without a source 0 nothing is made pending, and the
// conditions are still drawn. Operateurs makes the source box show all the items of its file.
void CConstructeurDiagramme::CreeSourceEtConditions()
{
    if (const CFicSrc* pclFichier = m_clRequete.pclGetFichierSource(0))
        m_tabEnAttente = {
            pclCreeObjetFichier(rSurAxe(nHautSources, clTailleEntite), *pclFichier, eDessinJointures::Operateurs)};
    CreeObjetsConditions(eTypeCondition::Where);
}

CMGRInsertBase* CConstructeurDiagramme::pclCreeObjetInstruction(const gui::Rect& rPosition)
{
    auto& clBoite = clInsereObjetPlan<CMGRInsertBase>(m_clPlan, rPosition);
    clBoite.SetCaption(sGetTitreInstruction(m_clRequete));
    return &clBoite;
}

CMGRInsertListe* CConstructeurDiagramme::pclCreeObjetListeValeurs(const gui::Rect& rPosition, gui::Color crTitre)
{
    auto& clBoite = clInsereObjetPlan<CMGRInsertListe>(m_clPlan, rPosition);
    clBoite.SetCaption(sGetTitreListeValeurs(m_clRequete));
    clBoite.SetTitleColor(crTitre);
    clBoite.SetFont({.family = u"Arial", .pixelSize = 12, .bold = true});

    CTStringArray tabLignes;
    for (const CInsertRubrique* pclAffectation : m_clRequete.tabGetInsertRubriques())
    {
        // The quoting rule is asked for again at each assignment, since it depends on the item
        // that receives the value. The same text then serves for the row and for the tooltip.
        tabLignes.push_back(sLigneAffectation(
            *pclAffectation, stGetRegleQuotes(m_piAnalyse, &m_clRequete, pclAffectation->pclGetRubrique())));
        clBoite.AddRubrique(stLigneTypee(tabLignes.back(), pclAffectation->pclGetRubrique()));
    }
    clBoite.NotifyEndAddRubrique();

    // The tabs that align the two columns of the box are dropped from the tooltip, and the blanks
    // around them keep the parts separate: "12 \t=>\t QTE" becomes "12 => QTE".
    CTString sBulle = tabLignes.sJoint(u"\r\n");
    std::erase(sBulle, u'\t');
    clBoite.SetTexteBulle(sBulle);
    return &clBoite;
}

// Shows all the items of source 0, whether assigned or not, under their names in nLangueAnalyse
// rather than in the display language. Without a description the box has no rows.
CMGRResultat* CConstructeurDiagramme::pclCreeObjetCible(const gui::Rect& rPosition, gui::Color crTitre)
{
    CMGRResultat& clBoite = clCreeBoiteResultat(rPosition, crTitre);
    if (const TRef<IFichierGenerique> piFichier = piGetDescription(m_clRequete.pclGetFichierSource(0)))
        AjouteRubriques(clBoite, *piFichier, nLangueAnalyse);
    return &clBoite;
}
