/*
 * Splits a line into coloured tokens and respells the words it recognises. ColorieLigne repeatedly
 * asks stTokenSuivant for the token at the head of the remaining text, and words go on to
 * stClasseMot, which consults the names. m_eEtat links these calls: it tells whether a word
 * follows a file, and so whether it should be read as an item. Each token must be at least one
 * character long, or the loop would not advance.
 */
#include "analysis/langage/lexer_sql.h"

#include "analysis/langage/noms_sql.h"

namespace
{

// Either ends the text.
constexpr TextView sFinsDeTexte(u"\0\b", 2);

bool bDebutDeMot(char16_t cCaractere)
{
    // From À upwards, each character is accepted as a letter, even a sign such as ×.
    return cCaractere == u'_' || cCaractere >= u'À' || os::isLetter(cCaractere);
}

bool bSuiteDeMot(char16_t cCaractere)
{
    return bDebutDeMot(cCaractere) || os::isDigit(cCaractere);
}

bool bChiffreHexa(char16_t cCaractere)
{
    return os::isDigit(cCaractere) || TextView(u"abcdefABCDEF").find(cCaractere) != TextView::npos;
}

std::size_t nFinDeSuite(TextView sTexte, std::size_t nDebut, bool (*bConvient)(char16_t))
{
    return std::find_if_not(sTexte.begin() + nDebut, sTexte.end(), bConvient) - sTexte.begin();
}

// Up to and including the closing character, or to the end.
std::size_t nFinDeGroupe(TextView sTexte, char16_t cFermant)
{
    // The search starts at 1 to step over the opening character, which for a string is the same as
    // the closing one.
    const std::size_t nFermant = sTexte.find(cFermant, 1);
    return nFermant == TextView::npos ? sTexte.size() : nFermant + 1;
}

// 0 for anything else, such as an array index or a bracket that is not closed yet.
std::size_t nFinDeNomEntreCrochets(TextView sTexte)
{
    const std::size_t nFermant = sTexte.starts_with(u'[') ? sTexte.find(u']') : TextView::npos;
    // "[Nom]" gives 5; "[12]" and "[]" give 0, because nothing but digits, or nothing at all,
    // stands before the closing bracket.
    return nFermant == TextView::npos || nFinDeSuite(sTexte, 1, os::isDigit) == nFermant ? 0 : nFermant + 1;
}

std::size_t nFinDeNombre(TextView sTexte)
{
    if (sTexte.starts_with(u"0x") || sTexte.starts_with(u"0X"))
        return nFinDeSuite(sTexte, 2, bChiffreHexa);
    const std::size_t nFinUnites = nFinDeSuite(sTexte, 0, os::isDigit);
    // "12.5" gives 4 and "12." gives 3: the dot belongs to the number even without decimals.
    return sTexte.substr(nFinUnites).starts_with(u'.') ? nFinDeSuite(sTexte, nFinUnites + 1, os::isDigit) : nFinUnites;
}

}  // namespace

stLigneColoriee CLexerSql::ColorieLigne(TextView sLigne)
{
    m_eEtat = eEtatMot::Aucun;
    stLigneColoriee stLigne{CTString(sLigne), {}};
    // The tokens stop at the end character, while the returned text keeps the whole line.
    sLigne = sLigne.substr(0, sLigne.find_first_of(sFinsDeTexte));
    for (std::size_t nPosition = 0; nPosition < sLigne.size();)
    {
        const auto [nLongueur, eGenre, sCanonique] = stTokenSuivant(sLigne.substr(nPosition));
        stLigne.tabJetons.push_back({static_cast<int>(nLongueur), eGenre});
        // A spelling of another length would shift the tokens that follow, so it is not applied. A
        // token without its own spelling has an empty one, which never equals a length of 1 or
        // more.
        if (sCanonique.size() == nLongueur)
            stLigne.sTexte.replace(nPosition, nLongueur, sCanonique);
        nPosition += nLongueur;
    }
    return stLigne;
}

CLexerSql::stToken CLexerSql::stTokenSuivant(TextView sTexte)
{
    const char16_t cPremier = sTexte.front();
    if (os::isSpace(cPremier))
    {
        m_eEtat = eEtatMot::Aucun;
        return {nFinDeSuite(sTexte, 0, os::isSpace), eJeton::Espaces};
    }
    if (sTexte.starts_with(u"//") || sTexte.starts_with(u"--"))
        return {std::min(sTexte.find(u'\n'), sTexte.size()), eJeton::Commentaire};
    if (os::isDigit(cPremier))
        return {nFinDeNombre(sTexte), eJeton::Nombre};
    if (cPremier == u'\'')
        return {nFinDeGroupe(sTexte, u'\''), eJeton::Chaine};
    if (cPremier == u'{')
        return {nFinDeGroupe(sTexte, u'}'), eJeton::Parametre};
    if (cPremier == u':' && sTexte.size() > 1 && bDebutDeMot(sTexte[1]))
        return {nFinDeSuite(sTexte, 1, bSuiteDeMot), eJeton::Parametre};
    if (const std::size_t nFin = nFinDeNomEntreCrochets(sTexte))
    {
        // Called for its effect on m_eEtat as well: after "[Client]." the next word is looked up
        // as an item. The spelling is dropped, so a bracketed name stays as typed.
        const stToken stNom = stClasseMot(sTexte.substr(1, nFin - 2));
        return {nFin, stNom.eGenre == eJeton::NomAnalyse ? eJeton::NomAnalyse : eJeton::Mot};
    }
    if (bDebutDeMot(cPremier))
        return stClasseMot(sTexte.substr(0, nFinDeSuite(sTexte, 1, bSuiteDeMot)));

    if (cPremier != u'.')
        m_eEtat = eEtatMot::Aucun;
    return {1, eJeton::Ponctuation};
}

CLexerSql::stToken CLexerSql::stClasseMot(TextView sMot)
{
    // After a dot, a word that is also an SQL word can still be an item: only the prefix of the
    // language is recognised in any state.
    if (bMemeNom(sMot, sPrefixeLangage) || (m_eEtat == eEtatMot::Aucun && m_clNoms.bEstMotSQL(sMot)))
    {
        m_eEtat = eEtatMot::ApresAutreMot;
        return {sMot.size(), eJeton::MotSQL, sMappeChaine(sMot, os::Ignore::CaseAndAccents)};
    }
    // What follows the dot of an item, an SQL word or a query's item is not looked up, since no
    // file is there to give it a meaning.
    if (m_eEtat == eEtatMot::ApresAutreMot)
        return {sMot.size(), eJeton::Mot};

    const std::optional<stNomAnalyse> stNom = m_clNoms.stChercheNomAnalyse(sMot, m_eEtat == eEtatMot::ApresFichier);
    if (!stNom)
        return {sMot.size(), eJeton::Mot};
    // In "Client.Nom", finding the file Client makes the lookup of Nom prefer an item.
    m_eEtat = stNom->bEstFichier ? eEtatMot::ApresFichier : eEtatMot::ApresAutreMot;
    return {sMot.size(), eJeton::NomAnalyse, stNom->sNom};
}
