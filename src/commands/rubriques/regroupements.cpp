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

bool CFAjouteRubriqueGroupe::bApplique()
{
    if (bEstModification(clRequete().eGetType()))
        return bRefuse(eTexte::RefusRequeteModification);
    if (!m_pclRubrique)
        return bRefuse(eTexte::RefusGroupeRubriqueAbsente);

    // An aggregate is no group, and a group that is there already is not made twice: nothing to undo then.
    const auto bLaRegroupe = [&](const CRubGroupe* pclGroupe) { return bRegroupe(*pclGroupe, m_pclRubrique); };
    if (pclGetExpression(m_pclRubrique)->nGetType() == eGenreRubrique::Agregat ||
        std::ranges::any_of(clRequete().tabGetRubriquesGroupe(), bLaRegroupe))
    {
        SignaleSansEffet();
        return true;
    }
    clRequete().pclAjouteRubriqueGroupe(pclCreeRubGroupe(pclAttacheRubrique(m_pclRubrique)));
    return true;
}

bool CFAjouteRubriqueGroupe::bRegroupe(const CRubGroupe& clGroupe, CRubrique* pclRubrique) const
{
    return bMemeRubrique(clGroupe.pclGetRubrique(), pclRubrique) ||
           bMemeRubrique(clGroupe.pclGetRubrique(), pclGetExpression(pclRubrique));
}

bool CFAjouteRubriqueGroupe::bLitArguments(ICommandePilotage& clCommande)
{
    if (clCommande.nombreArguments() != 2)
        return false;
    if (clCommande.entier(0) != 0 && clCommande.entier(0) != 1)
    {
        return bRefusePilotage(clCommande, eTexte::RefusTypeRubrique);
    }
    m_pclRubrique = pclLitRubriquePilotee(clCommande, 0, clRequete(), piAnalyse());
    return m_pclRubrique != nullptr;
}

CFoncAjouteRubriqueGroupe::CFoncAjouteRubriqueGroupe(CRubrique* pclRubrique)
    : CFAjouteRubriqueGroupe(AJOUTE, pclRubrique)
{
}

bool CFoncAjouteRubriqueGroupe::bRegroupe(const CRubGroupe& clGroupe, CRubrique* pclRubrique) const
{
    return bMemeRubrique(pclGetExpression(clGroupe.pclGetRubrique()), pclGetExpression(pclRubrique));
}

CFSupprimeRubriqueGroupe::CFSupprimeRubriqueGroupe(CRubGroupe* pclGroupe)
    : CFoncUtilRequete(SUPPRIME), m_pclGroupe(pclGroupe)
{
}

bool CFSupprimeRubriqueGroupe::bApplique()
{
    if (clRequete().nGetIndiceRubriqueGroupe(m_pclGroupe) < 0)
        return bRefuse(eTexte::RefusGroupeAbsent, m_pclGroupe ? m_pclGroupe->GetNomAffiche() : CTString());

    clRequete().SupprimeRubriqueGroupe(m_pclGroupe);
    DetacheParametres(m_pclGroupe);
    bExecuteSousFonc(CFSupprimeRubriqueAnalyseSiInutile(m_pclGroupe));
    bExecuteSousFonc(CFSupprimeFichierSourceSiInutile());
    return true;
}

bool CFSupprimeRubriqueGroupe::bLitArguments(ICommandePilotage& clCommande)
{
    if (clCommande.nombreArguments() != 1)
        return false;

    m_pclGroupe = TRef(clRequete().pclChercheRubriqueGroupe(clCommande.texte(0)));
    if (!m_pclGroupe)
        return bRefusePilotage(clCommande, eTexte::RefusGroupeAbsent, clCommande.texte(0));
    return true;
}

CFModifieRubriqueGroupe::CFModifieRubriqueGroupe(CRubrique* pclRubrique, CRubGroupe* pclGroupe)
    : CFoncUtilRequete(MODIFIE), m_pclRubrique(pclRubrique), m_pclGroupe(pclGroupe)
{
}

bool CFModifieRubriqueGroupe::bApplique()
{
    if (!m_pclRubrique)
        return bRefuse(eTexte::RefusGroupeRubriqueAbsente);
    if (clRequete().nGetIndiceRubriqueGroupe(m_pclGroupe) < 0)
        return bRefuse(eTexte::RefusGroupeAbsent, m_pclGroupe ? m_pclGroupe->GetNomAffiche() : CTString());

    m_pclGroupe->SetRubrique(TRef(pclAttacheRubrique(m_pclRubrique)));
    return true;
}
