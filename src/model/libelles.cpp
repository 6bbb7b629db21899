/*
 * Turns the codes of aggregates, operators and sort orders into SQL keywords or captions for the
 * user. Each function looks its code up in a constant table through pLigneDuCode(), then takes the
 * keyword straight from the row or loads the caption from the text resources. A null row becomes
 * an empty text, so callers need no check of their own.
 */
#include "model/libelles.h"

#include "lib/ressources.h"
#include "textes/modele_libelles.h"

#include <array>

namespace
{
struct stMots
{
    TextView sSQL;
    IdTexte eLibelle;
};

// The rows carry no code: their position alone ties them to eAgregat, so the two must keep the
// same order.
constexpr std::array<stMots, 6> tabAgregats = {{
    {u"", eTexte::AgregatValeur},
    {u"SUM", eTexte::AgregatSomme},
    {u"AVG", eTexte::AgregatMoyenne},
    {u"MIN", eTexte::AgregatMinimum},
    {u"MAX", eTexte::AgregatMaximum},
    {u"COUNT", eTexte::AgregatNombre},
}};

// Also found by position. LIKE and NOT LIKE each serve four operators, which differ only by their
// caption, so a keyword is not enough to find its operator again.
constexpr std::array<stMots, nNbOperateurs> tabOperateurs = {{
    {u"=", eTexte::OperateurEgal},           {u"<>", eTexte::OperateurDifferent},
    {u">", eTexte::OperateurSuperieur},      {u">=", eTexte::OperateurSuperieurOuEgal},
    {u"<", eTexte::OperateurInferieur},      {u"<=", eTexte::OperateurInferieurOuEgal},
    {u"BETWEEN", eTexte::OperateurEntre},    {u"NOT BETWEEN", eTexte::OperateurPasEntre},
    {u"LIKE", eTexte::OperateurCommencePar}, {u"NOT LIKE", eTexte::OperateurNeCommencePasPar},
    {u"LIKE", eTexte::OperateurFinitPar},    {u"NOT LIKE", eTexte::OperateurNeFinitPasPar},
    {u"LIKE", eTexte::OperateurContient},    {u"NOT LIKE", eTexte::OperateurNeContientPas},
    {u"LIKE", eTexte::OperateurCorrespond},  {u"NOT LIKE", eTexte::OperateurNeCorrespondPas},
    {u"IN", eTexte::OperateurDansListe},     {u"NOT IN", eTexte::OperateurPasDansListe},
    {u"IS NULL", eTexte::OperateurEstNull},  {u"IS NOT NULL", eTexte::OperateurPasNull},
}};

// These texts are whole sentences into which clLibelleTri() puts the name, hence no SQL word
// beside them.
constexpr std::array tabTris = {eTexte::SensTriAucun, eTexte::SensTriCroissant, eTexte::SensTriDecroissant};

TextView sMotSQL(const stMots* pstMots)
{
    return pstMots ? pstMots->sSQL : TextView();
}

CTString sLibelle(const stMots* pstMots)
{
    return pstMots ? sChargeChaine(pstMots->eLibelle) : CTString();
}
}  // namespace

TextView pszMotCleAgregat(eAgregat eFonction)
{
    return sMotSQL(pLigneDuCode(tabAgregats, eFonction));
}

CTString clLibelleAgregat(eAgregat eFonction, bool bAucun)
{
    // Tested before the lookup, because the table has its own row for no aggregate and would
    // answer with that caption.
    if (bAucun && eFonction == eAgregat::Aucun)
        return sChargeChaine(eTexte::AgregatAucun);
    return sLibelle(pLigneDuCode(tabAgregats, eFonction));
}

TextView pszMotCleOperateur(eOperateur eOp)
{
    return sMotSQL(pLigneDuCode(tabOperateurs, eOp));
}

CTString clLibelleOperateur(eOperateur eOp)
{
    return CTString(pszLibelleOperateur(eOp));
}

TextView pszLibelleOperateur(eOperateur eOp)
{
    const stMots* pstMots = pLigneDuCode(tabOperateurs, eOp);
    return pstMots ? pszChargeChaine(pstMots->eLibelle) : TextView();
}

CTString clLibelleTri(TextView sNom, eSensTri eSens)
{
    const IdTexte* peTexte = pLigneDuCode(tabTris, eSens);
    return peTexte ? clFormateMessageRes(*peTexte, sNom) : CTString();
}
