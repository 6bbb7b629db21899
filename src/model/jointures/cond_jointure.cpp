/*
 * Writes a join condition as text: left item, operator, right item, with "(+)" after an item on
 * the outer side of the join.
 */
#include "model/jointures/cond_jointure.h"

#include "model/global_analyse.h"
#include "model/services.h"

CTString CCondJointure::GetTexte(CRequete* pclRequete, eTypeJointure eJointure, bool bBlancs) const
{
    const stLibellesAnalyse stLibelles = stGetLibellesAnalyse(pclRequete);
    const auto sCote = [&](const CRubrique& clRubrique, eCote eCoteEcrit)
    {
        return clRubrique.GetDescription(stLibelles.piAnalyse, 0, stLibelles.nLangue) +
               (bEstCoteExterne(eJointure, eCoteEcrit) ? u"(+)" : u"");
    };

    const char16_t cSeparateur = bBlancs ? u' ' : u'\t';
    CTString sTexte = pclGetRubrique() ? sCote(*pclGetRubrique(), eCote::Gauche) : CTString();
    sTexte += cSeparateur + CTString(GetSQLOperateur()) + cSeparateur;
    // A missing item leaves its column empty, but both separators stay, so the columns keep their
    // places.
    if (pclGetRubriqueDroite())
        sTexte += u' ' + sCote(*pclGetRubriqueDroite(), eCote::Droit);
    return sTexte;
}
