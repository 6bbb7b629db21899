/*
 * Finds texts by their number in the string table and hands them out whole, as views, or cut into
 * variants. The language numbers come from one identification text of the same table. When that
 * text is absent, the numbers fall back to those of the French table.
 */
#include "lib/ressources.h"

namespace
{

constexpr TextView sSeparateurVariantes = u"\n§\n";

// Only a translated table has this text, so the generated headers have no name for it.
constexpr IdTexte eTexteIdentification{7195};

constexpr int nLangueChinois = 4;
constexpr int nLangueFrancais = 12;
constexpr int nMoteurAnglais = 3;
constexpr int nMoteurFrancais = 5;
constexpr int nMoteurChinois = 23;

const stEntreeTexte* pstChercheTexte(IdTexte eId)
{
    const std::span<const stEntreeTexte> tabTextes = tabTableTextes();
    const auto it =
        std::lower_bound(tabTextes.begin(), tabTextes.end(), eId,
                         [](const stEntreeTexte& stEntree, IdTexte eCherche) { return stEntree.eId < eCherche; });
    // The search needs the table sorted by rising eId. lower_bound stops at the first id not below
    // the wanted one, so a gap ends on another id and gives null.
    return it != tabTextes.end() && it->eId == eId ? &*it : nullptr;
}

// The identification text is a row of two-character numbers.
int nChampIdentification(int nChamp, int nBase, int nDefaut)
{
    // With "0402", field 0 is "04" and field 1 is "02". A field that is cut short or does not
    // parse gives nDefaut.
    const CTString sChamp = sChargeChaine(eTexteIdentification).Mid(2 * nChamp, 2);
    return sChamp.size() < 2 ? nDefaut : static_cast<int>(os::parseInteger(sChamp, nBase).value_or(nDefaut));
}

}  // namespace

bool bTexteExiste(IdTexte eId)
{
    return pstChercheTexte(eId) != nullptr;
}

CTString sChargeChaine(IdTexte eId)
{
    return CTString(pszChargeChaine(eId));
}

TextView pszChargeChaine(IdTexte eId)
{
    const stEntreeTexte* pstEntree = pstChercheTexte(eId);
    return pstEntree ? pstEntree->sTexte : TextView();
}

CTString sChargeMotRessource(int nIndice, IdTexte eId)
{
    CTString sVariante;
    sChargeChaine(eId).bGetMot(nIndice, sSeparateurVariantes, sVariante);
    return sVariante;
}

int nGetLangueRessource()
{
    return nChampIdentification(0, 16, nLangueFrancais);
}

int nGetSousLangueRessource()
{
    return nChampIdentification(1, 10, 0);
}

int nGetLangueMoteur()
{
    switch (nGetLangueRessource())
    {
    case nLangueChinois:
        return nMoteurChinois;
    case nLangueFrancais:
        return nMoteurFrancais;
    default:
        return nMoteurAnglais;
    }
}
