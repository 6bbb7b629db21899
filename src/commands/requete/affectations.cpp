#include "commands/requete/affectations.h"

#include "commands/arguments_pilotage.h"
#include "commands/requete/parametres.h"
#include "commands/rubriques/rubriques_analyse.h"
#include "textes/etapes.h"
#include "textes/refus.h"

namespace
{

constexpr stFicheFonc AJOUTE = {u"AjouteRubriqueModif", eTexte::EtapeAjouteAffectation, 28};
constexpr stFicheFonc SUPPRIME = {u"SupprimeRubriqueModif", eTexte::EtapeSupprimeAffectation, 32};

// The assignment that stands in the way of that one, if any: of another file, or on the same item.
const CInsertRubrique* pclEmpeche(const CRubAnalyse& clCible, const CRequete& clRequete)
{
    for (const CInsertRubrique* pclAutre : clRequete.tabGetInsertRubriques())
    {
        const CRubAnalyse* pclAutreCible = pclAutre->pclGetRubriqueAnalyse();
        if (!bMemeNom(pclAutreCible->pszGetNomFichier(false), clCible.pszGetNomFichier(false)) ||
            bMemeNom(pclAutreCible->sGetNom(), clCible.sGetNom()))
            return pclAutre;
    }
    return nullptr;
}

}  // namespace

CFoncAjouteInsert::CFoncAjouteInsert(CInsertRubrique* pclAffectation)
    : CFoncUtilRequete(AJOUTE), m_pclAffectation(pclAffectation)
{
}

bool CFoncAjouteInsert::bApplique()
{
    CRubAnalyse* pclCible = m_pclAffectation->pclGetRubriqueAnalyse();
    if (!pclCible)
        return false;
    // Before the first value, the query's file is the one its SQL names.
    const CFicSrc* pclTable = clRequete().pclGetFichierSource(0);
    if (pclTable && !bMemeNom(pclTable->sGetAliasOuNom(), pclCible->pszGetNomFichier(false)))
        return bRefuse(eTexte::RefusAffectationAutreFichier, pclCible->pszGetNomComplet(), pclTable->sGetAliasOuNom());
    if (const CInsertRubrique* pclAutre = pclEmpeche(*pclCible, clRequete()))
    {
        const CTString sAutreFichier = pclAutre->pclGetRubriqueAnalyse()->pszGetNomFichier(false);
        if (!bMemeNom(sAutreFichier, pclCible->pszGetNomFichier(false)))
            return bRefuse(eTexte::RefusAffectationAutreFichier, pclCible->pszGetNomComplet(), sAutreFichier);
        return bRefuse(eTexte::RefusAffectationExistante, pclCible->pszGetNomComplet());
    }

    m_pclAffectation->SetRubrique(TRef(pclAttacheRubrique(pclCible)));
    m_pclAffectation->SetValeur(TRef(pclAttacheValeur(m_pclAffectation->pclGetValeur())));
    clRequete().AjouteInsertRubrique(m_pclAffectation);
    return true;
}

// "File.Item", the kind of the value, its text.
bool CFoncAjouteInsert::bLitArguments(ICommandePilotage& clCommande)
{
    const std::optional<eGenreValeur> eGenre = eLitCode(clCommande, 1, eGenreValeur::Null);
    const bool bStockable =
        eGenre == eGenreValeur::Constante || eGenre == eGenreValeur::Parametre || eGenre == eGenreValeur::Null;
    const TRef<CRubAnalyse> pclCible = pclLitColonne(clCommande, 0, clRequete(), piAnalyse());
    if (clCommande.nombreArguments() != 3)
        return false;
    if (!bStockable)
        return bRefusePilotage(clCommande, eTexte::RefusValeurAffectation, clCommande.entier(1));
    if (!pclCible)
        return bRefusePilotage(clCommande, eTexte::RefusColonneInconnue, clCommande.texte(0));

    m_pclAffectation = clCree<CInsertRubrique>(pclCible, pclCreeValSel(clCommande.texte(2), *eGenre));
    return true;
}

CFoncSupprimeInsert::CFoncSupprimeInsert(CInsertRubrique* pclAffectation)
    : CFoncUtilRequete(SUPPRIME), m_pclAffectation(pclAffectation)
{
}

bool CFoncSupprimeInsert::bApplique()
{
    if (clRequete().nGetIndiceInsertRubrique(m_pclAffectation) < 0)
        return false;

    clRequete().SupprimeInsertRubrique(m_pclAffectation);
    bExecuteSousFonc(CFoncSupprimeRubriqueAnalyseSiInutile(m_pclAffectation->pclGetRubrique()));
    if (const auto* pclParametre = dynamic_cast<const CParam*>(m_pclAffectation->pclGetValeur()))
        bExecuteSousFonc(CFoncSupprimeParametreSiInutile(*pclParametre, false));
    return true;
}
