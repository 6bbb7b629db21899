/*
 * Turns a query into one text, so that tests can compare two states and read where they differ.
 * The SQL comes first, then the lists of objects, the two condition clauses and the options, each
 * part on lines with its own label. The view asked for decides what is included: the complete one
 * adds what a stream does not keep, and the other leaves it out, so that a query read back can be
 * compared with the one saved.
 */
#include "requete_editee.h"

namespace
{

CTString sEtatClause(CRequete& clRequete, eTypeCondition eType, eEtat eVue)
{
    const CConditionBase& clArbre = *clRequete.pclGetConditionBase(eType);
    CTString sEtat =
        os::format(u"\ntree %s, typed %s", clArbre.GetTexteEtOu(clRequete), clRequete.sGetExpressionEtOu(eType));
    for (const CCondSel* pclFeuille : clRequete.tabGetFeuilles(eType))
        sEtat += os::format(u"\nleaf %d %s", pclFeuille->nGetNumero(), pclFeuille->GetCommentaire());

    // A stream keeps no comment for the reserve.
    TRef<CNoeudCondition> pclReserve = TRef(clArbre.pclGetReserve());
    // Only a reserve that is a single condition is replaced, and by a duplicate, so the query's
    // own object stays untouched. Any other node is described as it is in both views.
    const auto* pclCondition = dynamic_cast<const CCondSel*>(pclReserve.get());
    if (pclCondition && eVue == eEtat::Enregistre)
        pclReserve = pclCondition->pclDuplique(false);
    if (pclReserve)
        sEtat += u"\nreserve " + pclReserve->GetDescription(&clRequete);
    return sEtat;
}

}  // namespace

std::string sEtatDe(CRequete& clRequete, eEtat eVue)
{
    const bool bComplet = eVue == eEtat::Complet;
    CTString sEtat = bComplet ? clRequete.GetNom() + u' ' + clRequete.GetLibelle() + u'\n' : CTString();
    sEtat += clRequete.GenereSQL();

    // The stream does not keep the files and items that only joins or a typed text use: they come back when needed.
    for (const CFicSrc* pclFichier : bComplet ? clRequete.tabGetFichiersSource() : TListe<CFicSrc>())
        sEtat += os::format(u"\nfile %s %s", pclFichier->sGetNom(), pclFichier->sGetAlias());
    // Outside the complete view the loop runs over an empty list and writes nothing.
    for (const CRubAnalyse* pclRubrique : bComplet ? clRequete.tabGetRubriquesAnalyse() : TListe<CRubAnalyse>())
        sEtat += u"\nitem " + pclRubrique->pszGetNomComplet();
    for (const CParam* pclParametre : clRequete.tabGetParametres())
        sEtat += os::format(u"\nparameter %s=%s %d", pclParametre->sGetNom(), pclParametre->sGetValeur(),
                            static_cast<int>(pclParametre->bEstActif()));
    // Nor the names that parameters leave behind, to keep their numbers if they come back.
    if (bComplet)
        sEtat += u"\nnames " + clRequete.tabGetNomsParametres().sJoint(u",");
    sEtat += sEtatClause(clRequete, eTypeCondition::Where, eVue) + sEtatClause(clRequete, eTypeCondition::Having, eVue);

    const stOptionsRequete& stOptions = clRequete.stGetOptions();
    sEtat += u"\noptions " + stOptions.sConnexion;
    // One digit per option, in this order: with the connection "ab" and only bUnicode set, the
    // line reads "options ab001000".
    for (const bool bOption : {stOptions.bParcoursDynamique, stOptions.bSansCorrection, stOptions.bUnicode,
                               stOptions.bVisibleRapo, stOptions.bNotationExterne, clRequete.bEstGraphique()})
        sEtat += bOption ? u'1' : u'0';
    return os::toUtf8(sEtat);
}
