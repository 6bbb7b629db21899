/*
 * Splits the typed text at "PUIS" when there are both WHERE and HAVING conditions, then checks
 * each half against its own range of numbers. The text keeps the shared numbering until the checks
 * are done, and only then are the HAVING numbers brought back to start at 1. One error at most is
 * reported, that of WHERE first.
 */
#include "dialogs/conditions/enchainement.h"

#include "dialogs/base/et_ou_edit.h"
#include "lib/ressources.h"
#include "textes/dialogues_conditions.h"

namespace
{

struct stErreurPartie
{
    CTString sTexte;
    bool bIncomplete = false;
};

// What is wrong with one side, whose conditions are those from nPremier to nDernier.
std::optional<stErreurPartie> stErreurDe(TextView sPartie, int nPremier, int nDernier, int nNbConditions)
{
    if (nDernier < nPremier)
        return std::nullopt;
    // The parser gets the total count, so a number from the other side parses and earns its own
    // message below.
    CRetroAnalyseEtOu clAnalyseur;
    if (!clAnalyseur.bAnalyseTexte(sPartie, nNbConditions))
        return stErreurPartie{clAnalyseur.sGetMessage()};

    const auto bAutreCote = [&](int nNumero) { return nNumero < nPremier || nNumero > nDernier; };
    if (clAnalyseur.CollecteNumerosConditions(false, nNbConditions).nChercheSi(bAutreCote) >= 0)
        return stErreurPartie{sChargeChaine(eTexte::ConditionsMelangees)};

    // Conditions of the other side are bound to be absent here and don't count. With two WHERE and
    // one HAVING, "1" on the left leaves out 2 and 3, and only 2 is reported.
    CTTableau<int> tabOubliees = clAnalyseur.CollecteNumerosConditions(true, nNbConditions);
    tabOubliees.erase(std::remove_if(tabOubliees.begin(), tabOubliees.end(), bAutreCote), tabOubliees.end());
    if (tabOubliees.empty())
        return std::nullopt;
    return stErreurPartie{sMessageExpressionIncomplete(tabOubliees), true};
}

}  // namespace

stEnchainement stLitEnchainement(TextView sTexte, int nNbWhere, int nNbHaving)
{
    CTString sWhere = nNbWhere > 0 ? sTexte : TextView();
    CTString sHaving = nNbHaving > 0 ? sTexte : TextView();
    if (nNbWhere > 0 && nNbHaving > 0)
    {
        const CTString sPuis = sChargeChaine(eTexte::MotPuis);
        const int nPuis = sWhere.nChercheSansCasse(sPuis);
        if (nPuis < 0)
            return {.sErreur = sChargeChaine(eTexte::MotPuisManquant)};
        // In "1 ET 2 PUIS 3" the word is at 7: WHERE keeps "1 ET 2 ", HAVING loses 11 characters.
        sWhere.Tronque(nPuis);
        sHaving.SupprimeDebut(nPuis + std::ssize(sPuis));
    }

    const int nTotal = nNbWhere + nNbHaving;
    std::optional<stErreurPartie> stErreur = stErreurDe(sWhere, 1, nNbWhere, nTotal);
    if (!stErreur)
        stErreur = stErreurDe(sHaving, nNbWhere + 1, nTotal, nTotal);
    const auto sNumeroHaving = [nNbWhere](int nNumero) { return os::toText(nNumero - nNbWhere); };
    // Both sides are filled even on an error, so callers must test sErreur first.
    stEnchainement stLu{os::trimmed(sWhere), sRemplaceNumeros(os::trimmed(sHaving), sNumeroHaving)};
    if (stErreur)
    {
        stLu.sErreur = std::move(stErreur->sTexte);
        stLu.bIncomplet = stErreur->bIncomplete;
    }
    return stLu;
}

CTString sRemplaceNumeros(TextView sTexte, const std::function<CTString(int nNumero)>& sRemplacant)
{
    CTString sResultat;
    while (!sTexte.empty())
    {
        // A run of digits is taken whole, so 12 is never read as 1 then 2.
        const std::size_t nChiffres = std::find_if_not(sTexte.begin(), sTexte.end(), os::isDigit) - sTexte.begin();
        if (nChiffres > 0)
            sResultat += sRemplacant(os::leadingInteger(sTexte));
        else
            sResultat += sTexte.front();
        sTexte.remove_prefix(std::max<std::size_t>(nChiffres, 1));
    }
    return sResultat;
}
