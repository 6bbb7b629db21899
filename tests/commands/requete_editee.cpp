#include "requete_editee.h"

namespace
{

CTString sEtatClause(CRequete& clRequete, eTypeCondition eType)
{
    const CConditionBase& clArbre = *clRequete.pclGetConditionBase(eType);
    CTString sEtat =
        os::format(u"\ntree %s, typed %s", clArbre.GetTexteEtOu(clRequete), clRequete.sGetExpressionEtOu(eType));
    for (const CCondSel* pclFeuille : clRequete.tabGetFeuilles(eType))
        sEtat += os::format(u"\nleaf %d %s", pclFeuille->nGetNumero(), pclFeuille->GetCommentaire());
    if (const CNoeudCondition* pclReserve = clArbre.pclGetReserve())
        sEtat += u"\nreserve " + pclReserve->GetDescription(&clRequete);
    return sEtat;
}

}  // namespace

std::string sEtatDe(CRequete& clRequete)
{
    CTString sEtat = clRequete.GetNom() + u'\n' + clRequete.GenereSQL();
    for (const CFicSrc* pclFichier : clRequete.tabGetFichiersSource())
        sEtat += os::format(u"\nfile %s %s", pclFichier->sGetNom(), pclFichier->sGetAlias());
    for (const CRubAnalyse* pclRubrique : clRequete.tabGetRubriquesAnalyse())
        sEtat += u"\nitem " + pclRubrique->pszGetNomComplet();
    for (const CParam* pclParametre : clRequete.tabGetParametres())
        sEtat += os::format(u"\nparameter %s=%s %d", pclParametre->sGetNom(), pclParametre->sGetValeur(),
                            static_cast<int>(pclParametre->bEstActif()));
    sEtat += u"\nnames " + clRequete.tabGetNomsParametres().sJoint(u",");
    sEtat += sEtatClause(clRequete, eTypeCondition::Where) + sEtatClause(clRequete, eTypeCondition::Having);

    const stOptionsRequete& stOptions = clRequete.stGetOptions();
    sEtat += u"\noptions " + stOptions.sConnexion;
    for (const bool bOption : {stOptions.bParcoursDynamique, stOptions.bSansCorrection, stOptions.bUnicode,
                               stOptions.bVisibleRapo, clRequete.bEstGraphique()})
        sEtat += bOption ? u'1' : u'0';
    return os::toUtf8(sEtat);
}
