#include "commands/requete/parametres.h"

#include "commands/references.h"
#include "contract/hote/pilotage.h"
#include "model/noms/identificateurs.h"
#include "textes/etapes.h"
#include "textes/refus.h"

namespace
{

constexpr stFicheFonc VALEUR = {u"FModifieValeurParametre", eTexte::EtapeValeurParametre, 28};
constexpr stFicheFonc ACTIF = {u"FModifieActiveParametre", eTexte::EtapeValeurParametre, 28};
constexpr stFicheFonc COMMENTAIRE = {u"FModifieCommentaireParametre", eTexte::EtapeCommentaire, 28};
constexpr stFicheFonc INDICE = {u"FModifieIndiceParametre", eTexte::EtapeIndiceParametre, 32};
constexpr stFicheFonc NOM = {u"FModifieNomParametre", eTexte::EtapeRenommeRequete, 80};
constexpr stFicheFonc AJOUTE = {u"FAjouteParametreSiInexistant", eTexte::EtapeAjouteParametre, 36};
constexpr stFicheFonc SUPPRIME = {u"FSupprimeParametreSiInutile", eTexte::EtapeSupprimeParametre, 40};
constexpr stFicheFonc SUPPRIME_NOMME = {u"SupprimeParametreSiInutile", eTexte::EtapeSupprimeParametre, 64};
constexpr stFicheFonc AJOUTE_RUBRIQUE = {u"AjouteRubParametre", eTexte::EtapeAjouteRubParametre, 28};
constexpr stFicheFonc SUPPRIME_RUBRIQUE = {u"FSupprimeRubParametre", eTexte::EtapeSupprimeRubParametre, 36};
constexpr stFicheFonc MODIFIE_RUBRIQUE = {u"FModifieValParamRubParametre", eTexte::EtapeModifieRubParametre, 36};

// Beside the uses that the query counts, an expression that only a group or a reserve holds needs its parameters too:
// it is stored with their places in the query's list. So does a condition on a parameter item, which a condition on a
// result item showing that parameter becomes when the result item goes.
bool bEstUtilise(const CRequete& clRequete, const CParam* pclParametre)
{
    const auto bUtilise = [&](const CRubrique* pclRubrique)
    {
        CTTableauPtr<CParam> tabParametres;
        if (pclRubrique)
            pclRubrique->CollecteParametres(tabParametres);
        return tabParametres.contains(pclParametre);
    };
    const auto bTeste = [&](const CCondSel* pclCondition)
    { return bUtilise(pclCondition->pclGetRubrique()) || bUtilise(pclCondition->pclGetRubriqueDroite()); };

    return clRequete.nCompteUtilisationsParametre(pclParametre) > 0 ||
           std::ranges::any_of(clRequete.tabGetRubriquesGroupe(), bUtilise) ||
           std::ranges::any_of(tabFeuillesEtReserves(clRequete), bTeste);
}

void SupprimeSiInutile(CRequete& clRequete, CParam* pclParametre, bool bGardeNom)
{
    if (!pclParametre || clRequete.nGetIndiceParametre(pclParametre) < 0 || bEstUtilise(clRequete, pclParametre))
        return;

    if (!bGardeNom)
        clRequete.SupprimeNomParametre(clRequete.nChercheNomParametre(pclParametre->sGetNom()));
    clRequete.SupprimeParametre(pclParametre);
}

}  // namespace

CFoncParametre::CFoncParametre(const stFicheFonc& stFiche, CParam* pclParametre)
    : CFoncUtilRequete(stFiche), m_pclParametre(pclParametre)
{
}

bool CFoncParametre::bApplique()
{
    if (clRequete().nGetIndiceParametre(m_pclParametre) < 0)
        return bRefuse(eTexte::RefusParametreAbsent, m_pclParametre ? m_pclParametre->sGetNom() : CTString());
    return bModifie(*m_pclParametre);
}

bool CFoncParametre::bLitArguments(ICommandePilotage& clCommande)
{
    if (clCommande.nombreArguments() != 2)
        return false;

    m_pclParametre = TRef(clRequete().pclChercheParametre(clCommande.texte(0)));
    if (!m_pclParametre)
        clCommande.setErreur(os::format(u"Parametre %s Non trouvé", clCommande.texte(0)));
    return m_pclParametre != nullptr;
}

CFModifieValeurParametre::CFModifieValeurParametre(CParam* pclParametre, TextView sValeur)
    : CFoncParametre(VALEUR, pclParametre), m_sValeur(sValeur)
{
}

bool CFModifieValeurParametre::bModifie(CParam& clParametre)
{
    CompleteLibelle(clParametre.sGetNom());
    if (clParametre.sGetValeur() == m_sValeur)
        SignaleSansEffet();
    clParametre.SetValeur(m_sValeur);
    return true;
}

bool CFModifieValeurParametre::bLitArguments(ICommandePilotage& clCommande)
{
    m_sValeur = clCommande.texte(1);
    return CFoncParametre::bLitArguments(clCommande);
}

CFModifieActiveParametre::CFModifieActiveParametre(CParam* pclParametre, bool bActif)
    : CFoncParametre(ACTIF, pclParametre), m_bActif(bActif)
{
}

bool CFModifieActiveParametre::bModifie(CParam& clParametre)
{
    CompleteLibelle(clParametre.sGetNom());
    if (clParametre.bEstActif() == m_bActif)
        SignaleSansEffet();
    clParametre.SetActif(m_bActif);
    return true;
}

bool CFModifieActiveParametre::bLitArguments(ICommandePilotage& clCommande)
{
    m_bActif = clCommande.entier(1) > 0;
    return CFoncParametre::bLitArguments(clCommande);
}

CFModifieCommentaireParametre::CFModifieCommentaireParametre(CParam* pclParametre, TextView sCommentaire)
    : CFoncParametre(COMMENTAIRE, pclParametre), m_sCommentaire(sCommentaire)
{
}

bool CFModifieCommentaireParametre::bModifie(CParam& clParametre)
{
    clParametre.SetCommentaire(m_sCommentaire);
    return true;
}

CFModifieIndiceParametre::CFModifieIndiceParametre(CParam* pclParametre, int nIndice)
    : CFoncParametre(INDICE, pclParametre), m_nIndice(nIndice)
{
}

bool CFModifieIndiceParametre::bModifie(CParam& clParametre)
{
    CompleteLibelle(clParametre.sGetNom());
    if (clRequete().nGetIndiceParametre(&clParametre) == m_nIndice)
    {
        SignaleSansEffet();
        return true;
    }
    clRequete().DeplaceParametre(&clParametre, m_nIndice);
    clRequete().ReconstruitNomsParametres();
    return true;
}

bool CFModifieIndiceParametre::bLitArguments(ICommandePilotage& clCommande)
{
    m_nIndice = clCommande.entier(1);
    return CFoncParametre::bLitArguments(clCommande);
}

CFModifieNomParametre::CFModifieNomParametre(CParam* pclParametre, TextView sNom)
    : CFoncParametre(NOM, pclParametre), m_sNom(sNom)
{
}

bool CFModifieNomParametre::bModifie(CParam& clParametre)
{
    CompleteLibelle(clParametre.sGetNom(), m_sNom);
    if (clParametre.sGetNom() == m_sNom)
    {
        SignaleSansEffet();
        return true;
    }
    if (m_sNom.empty())
        return bRefuse(eTexte::RefusNomParametreVide);
    if (!bNomIdentificateurValide(m_sNom))
        return bRefuse(eTexte::RefusNomInvalide, m_sNom);

    CParam* pclExistant = clRequete().pclChercheParametre(m_sNom);
    if (pclExistant && pclExistant != &clParametre)
    {
        Fusionne(clParametre, *pclExistant);
        return true;
    }

    // The new name may have been kept for a parameter that has left.
    clRequete().SupprimeNomParametre(clRequete().nChercheNomParametre(m_sNom));
    clRequete().RenommeNomParametre(clParametre.sGetNom(), m_sNom);
    clParametre.SetNom(m_sNom);
    return true;
}

void CFModifieNomParametre::Fusionne(CParam& clParametre, CParam& clExistant)
{
    for (CCondSel* pclFeuille : clRequete().tabToutesFeuilles())
    {
        if (pclFeuille->pclGetValeur() == &clParametre)
            pclFeuille->SetValeur(TRef(&clExistant));
        if (pclFeuille->pclGetValeur2() == &clParametre)
            pclFeuille->SetValeur2(TRef(&clExistant));
    }
    DetacheValeur(&clParametre);
}

bool CFModifieNomParametre::bLitArguments(ICommandePilotage& clCommande)
{
    m_sNom = clCommande.texte(1);
    return CFoncParametre::bLitArguments(clCommande);
}

CFAjouteParametreSiInexistant::CFAjouteParametreSiInexistant(CParam* pclParametre)
    : CFoncUtilRequete(AJOUTE), m_pclParametre(pclParametre)
{
}

bool CFAjouteParametreSiInexistant::bApplique()
{
    const CTString sNom = sNormaliseNomParametre(m_pclParametre->sGetNom());
    CompleteLibelle(sNom);
    if (clRequete().pclChercheParametre(sNom))
        return true;

    // A name that was kept gives the parameter its former place.
    const int nPlace = clRequete().nChercheNomParametre(sNom);
    m_pclParametre->SetNom(sNom);
    clRequete().AjouteParametre(m_pclParametre, nPlace);
    if (nPlace < 0)
        clRequete().AjouteNomParametre(sNom);
    return true;
}

CFSupprimeParametreSiInutile::CFSupprimeParametreSiInutile(CParam* pclParametre, bool bGardeNom)
    : CFoncUtilRequete(SUPPRIME), m_pclParametre(pclParametre), m_bGardeNom(bGardeNom)
{
}

bool CFSupprimeParametreSiInutile::bApplique()
{
    CompleteLibelle(m_pclParametre->sGetNom());
    SupprimeSiInutile(clRequete(), m_pclParametre, m_bGardeNom);
    return true;
}

CFoncSupprimeParametreSiInutile::CFoncSupprimeParametreSiInutile(const CParam& clValeur, bool bGardeNom)
    : CFoncUtilRequete(SUPPRIME_NOMME), m_sNom(clValeur.sGetNom()), m_bGardeNom(bGardeNom)
{
}

bool CFoncSupprimeParametreSiInutile::bApplique()
{
    CompleteLibelle(m_sNom);
    SupprimeSiInutile(clRequete(), clRequete().pclChercheParametre(m_sNom), m_bGardeNom);
    return true;
}

CFAjouteRubParametre::CFAjouteRubParametre(CRubParametre* pclRubrique)
    : CFoncUtilRequete(AJOUTE_RUBRIQUE), m_pclRubrique(pclRubrique)
{
}

bool CFAjouteRubParametre::bApplique()
{
    pclAttacheRubrique(m_pclRubrique);
    clRequete().AjouteRubParametre(m_pclRubrique);
    return true;
}

CFSupprimeRubParametre::CFSupprimeRubParametre(CRubParametre* pclRubrique)
    : CFoncUtilRequete(SUPPRIME_RUBRIQUE), m_pclRubrique(pclRubrique)
{
}

bool CFSupprimeRubParametre::bApplique()
{
    const int nIndice = clRequete().nGetIndiceRubParametre(m_pclRubrique);
    if (nIndice < 0)
        return bRefuse(eTexte::RefusRubParametreAbsente, m_pclRubrique->GetNomAffiche());

    clRequete().SupprimeRubParametre(nIndice);
    DetacheParametres(m_pclRubrique);
    return true;
}

CFModifieValParamRubParametre::CFModifieValParamRubParametre(CRubParametre* pclRubrique, CParam* pclParametre)
    : CFoncUtilRequete(MODIFIE_RUBRIQUE), m_pclRubrique(pclRubrique), m_pclParametre(pclParametre)
{
}

bool CFModifieValParamRubParametre::bApplique()
{
    if (clRequete().nGetIndiceRubParametre(m_pclRubrique) < 0)
        return bRefuse(eTexte::RefusRubParametreAbsente, m_pclRubrique->GetNomAffiche());
    if (!m_pclParametre)
        return bRefuse(eTexte::RefusNomParametreVide);

    const TRef<CParam> pclAncien = TRef(m_pclRubrique->pclGetParametre());
    m_pclRubrique->SetParametre(m_pclParametre);
    m_pclRubrique->SetParametre(TRef(static_cast<CParam*>(pclRemplaceValeur(pclAncien, m_pclParametre))));

    // Under the same name it is the same parameter, whose comment is being edited.
    if (m_pclRubrique->pclGetParametre() == pclAncien)
        pclAncien->SetCommentaire(m_pclParametre->GetCommentaire());
    return true;
}
