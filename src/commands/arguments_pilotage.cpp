/*
 * Turns the positional arguments of a script's line into items, conditions and the values that
 * these compare with. A comparison is read from left to right: operator, aggregate for HAVING,
 * then a kind and a text for each value. What is read first settles how the rest is read, since
 * the operator and the item decide which kinds are accepted and as which type a constant is taken.
 * A reader that fails answers null, and the caller makes a refusal of the reason left in the
 * command, or of its own fallback when there is none.
 */
#include "commands/arguments_pilotage.h"

#include "model/chargement.h"
#include "model/global_analyse.h"
#include "model/libelles.h"
#include "model/noms/identificateurs.h"
#include "textes/refus.h"

namespace
{

// The kind that announces "File.Item". Any other number is taken for a result item, so 2 reads as
// 1 does.
constexpr int GENRE_COLONNE = 0;

// The kinds whose text is one value by itself, which IN needs wrapped in a list.
bool bValeurSimple(eGenreValeur eGenre)
{
    return eGenre == eGenreValeur::Constante || eGenre == eGenreValeur::Parametre;
}

// A sub-query that cannot be read writes nothing, and leaves the comparison without its right side; one that gives no
// rows, or rows of several columns, makes a statement that SQLite refuses.
bool bSousRequeteLisible(ICommandePilotage& clCommande, TextView sNom, const CRequete& clRequete)
{
    // Compared before anything is loaded, so that a query that names itself is refused for that
    // very reason.
    if (bMemeNom(sNom, clRequete.GetNom()))
        return bRefusePilotage(clCommande, eTexte::RefusSousRequeteElleMeme, sNom);
    // An empty name loads nothing, and ends in the same refusal as a name that is not found.
    const TRef<CRequete> pclSousRequete =
        sNom.empty() ? nullptr
                     : pclChargeRequete(piGetProjetRequete(&clRequete), sNom, {}, {.bSansVerification = true});
    if (!pclSousRequete)
        return bRefusePilotage(clCommande, eTexte::RefusSousRequeteIntrouvable, sNom);
    if (const CTString sRefus = sRefusSousRequete(*pclSousRequete); !sRefus.empty())
    {
        // The model has already worded this refusal, so it goes into the command as it is.
        clCommande.setErreur(sRefus);
        return false;
    }
    return true;
}

// A constant as the condition window reads what is typed for an item of that type.
TRef<CValSel> pclLitValeur(const ICommandePilotage& clCommande, int nArgument, eGenreValeur eGenre, eQBTYPES eType)
{
    const CTString sTexte = clCommande.texte(nArgument);
    // Only a constant is converted for the type. The name of a parameter or of a sub-query keeps
    // the text as given.
    return pclCreeValSel(eGenre == eGenreValeur::Constante ? sConstanteSaisie(sTexte, eType) : CTString(sTexte),
                         eGenre);
}

// A count is a number, whatever it counts.
eQBTYPES eTypeComparaison(CRubrique& clRubrique, eOperateur eOp, eAgregat eFonction, CRequete& clRequete,
                          IGlobalAnalyse* piAnalyse)
{
    if (eFonction == eAgregat::Nombre)
        return eTypeValeurComparee(eOp, eQBTYPES::Entier8);
    // An item whose type cannot be found is no refusal: its value is read for the type Inconnu.
    const std::optional<stInfoTypeRubrique> stType = clRubrique.bGetInfoType(piAnalyse, &clRequete);
    return eTypeValeurComparee(eOp, stType ? stType->eType : eQBTYPES::Inconnu);
}

TRef<CValSel> pclLitPremiereValeur(ICommandePilotage& clCommande, int nArgument, eOperateur eOp, eQBTYPES eType,
                                   const CRequete& clRequete)
{
    // These operators take no value, so the kind and the text that the line gives for one are
    // ignored.
    if (bEstOperateurNull(eOp))
        return clCree<CValSelNULL>();

    // The range lets the list kinds through, and they are turned away by name: a script gives one
    // text, not a list. Kind Null does not come here from pclLitComparaison, as
    // eOperateurSelonValeur has by then changed the operator or refused.
    const std::optional<eGenreValeur> eGenre = eLitCode(clCommande, nArgument, eGenreValeur::Null);
    if (!eGenre || eGenre == eGenreValeur::ListeConstantes || eGenre == eGenreValeur::Liste)
    {
        bRefusePilotage(clCommande, eTexte::RefusGenreValeur, clCommande.entier(nArgument));
        return nullptr;
    }
    // The kind is checked against the operator before the sub-query is loaded, so a pair that
    // cannot work costs no loading.
    if (!bSousRequeteSelonOperateur(*eGenre, eOp))
    {
        const IdTexte eRaison = *eGenre == eGenreValeur::RequeteIN ? eTexte::RefusSousRequeteHorsListe
                                                                   : eTexte::RefusSousRequeteHorsComparaison;
        bRefusePilotage(clCommande, eRaison, clLibelleOperateur(eOp));
        return nullptr;
    }
    if (bEstSousRequete(*eGenre) && !bSousRequeteLisible(clCommande, clCommande.texte(nArgument + 1), clRequete))
        return nullptr;

    const TRef<CValSel> pclValeur = pclLitValeur(clCommande, nArgument + 1, *eGenre, eType);
    // A constant after = is returned alone, and after IN it goes into a list of one. A sub-query
    // after IN is returned as it is.
    if (!bEstOperateurListe(eOp) || !bValeurSimple(*eGenre))
        return pclValeur;

    // IN takes a list, which is also what the value would be once saved and read again.
    const auto pclListe = clCree<CListeValParamIN>();
    pclListe->pclSetValeur(pclValeur);
    return pclListe;
}

// "= NULL" is true of no row: what a script means by it is IS NULL, and by "<> NULL" IS NOT NULL.
std::optional<eOperateur> eOperateurSelonValeur(ICommandePilotage& clCommande, int nArgument, eOperateur eOp)
{
    // The kind is compared as a bare number: one that is out of range passes through here, and
    // pclLitPremiereValeur refuses it.
    if (bEstOperateurNull(eOp) || clCommande.entier(nArgument) != static_cast<int>(eGenreValeur::Null))
        return eOp;
    if (eOp == eOperateur::Egal || eOp == eOperateur::Different)
        return eOp == eOperateur::Egal ? eOperateur::EstNull : eOperateur::PasNull;
    bRefusePilotage(clCommande, eTexte::RefusComparaisonNull, clLibelleOperateur(eOp));
    return std::nullopt;
}

}  // namespace

bool bArgumentsEntre(const ICommandePilotage& clCommande, int nMinimum, int nMaximum)
{
    return clCommande.nombreArguments() >= nMinimum && clCommande.nombreArguments() <= nMaximum;
}

CIssue clNombreArguments(const ICommandePilotage& clCommande, int nMinimum, int nMaximum)
{
    const int nRecus = clCommande.nombreArguments();
    // The message counts from 1: when 7 arguments are needed and 3 came, the first one missing is
    // number 4.
    if (nRecus < nMinimum)
        return CIssue::Refus(eTexte::RefusArgumentManquant, clCommande.nom(), nMinimum, nRecus + 1);
    if (nRecus > nMaximum)
        return CIssue::Refus(eTexte::RefusArgumentsEnTrop, clCommande.nom(), nMaximum, nRecus);
    return CIssue::Faite();
}

// Leaves no reason on failure, as the command is const here; pclLitRubriquePilotee adds it.
TRef<CRubAnalyse> pclLitColonne(const ICommandePilotage& clCommande, int nArgument, const CRequete& clRequete,
                                IGlobalAnalyse* piAnalyse)
{
    const stNomRubrique stNom = SepareNomRubrique(clCommande.texte(nArgument));
    TRef<CRubAnalyse> pclColonne = pclCreeRubAnalyseRequete(stNom.sFichier, stNom.sRubrique, clRequete, piAnalyse);
    // A file that the query already uses gives a column of any name: the analysis must know it too.
    if (pclColonne && piAnalyse && !piChercheRubrique(piAnalyse, pclColonne->pszGetNomFichier(true), stNom.sRubrique))
        return nullptr;
    return pclColonne;
}

TRef<CRubrique> pclLitRubriquePilotee(ICommandePilotage& clCommande, int nArgument, const CRequete& clRequete,
                                      IGlobalAnalyse* piAnalyse)
{
    const bool bColonne = clCommande.entier(nArgument) == GENRE_COLONNE;
    TRef<CRubrique> pclRubrique = bColonne
                                      ? TRef<CRubrique>(pclLitColonne(clCommande, nArgument + 1, clRequete, piAnalyse))
                                      : TRef(clRequete.pclChercheRubriqueResultat(clCommande.texte(nArgument + 1)));
    if (!pclRubrique)
    {
        // Both kinds share one refusal, and only the detail inside it tells a column from a result
        // item.
        const IdTexte eDetail = bColonne ? eTexte::RefusColonneInconnue : eTexte::RefusRubriqueAbsente;
        bRefusePilotage(clCommande, eTexte::RefusRubriqueNonTrouvee,
                        clFormateMessageRes(eDetail, clCommande.texte(nArgument + 1)));
    }
    return pclRubrique;
}

CCondSel* pclLitNumeroCondition(ICommandePilotage& clCommande, int nArgument, const CRequete& clRequete)
{
    const int nNumero = clCommande.entier(nArgument);
    CCondSel* pclCondition = clRequete.pclChercheCondition(nNumero);
    if (!pclCondition)
        bRefusePilotage(clCommande, eTexte::RefusNumeroConditionInconnu, nNumero);
    return pclCondition;
}

// Called with nArgument 4, a WHERE has its operator at 4, the first value's kind and text at 5 and
// 6, the second's at 7 and 8. A HAVING has its aggregate at 5, which moves the values on to 6, 7,
// 8 and 9.
TRef<CCondSel> pclLitComparaison(ICommandePilotage& clCommande, int nArgument, CRubrique* pclRubrique,
                                 eTypeCondition eType, CRequete& clRequete, IGlobalAnalyse* piAnalyse)
{
    const bool bGroupe = eType == eTypeCondition::Having;
    std::optional<eOperateur> eOp = eLitCode(clCommande, nArgument++, eOperateur::PasNull);
    const std::optional<eAgregat> eFonction =
        bGroupe ? eLitCode(clCommande, nArgument++, eAgregat::Nombre) : eAgregat::Aucun;
    // A code out of range leaves no reason in the command, so the script gets the caller's
    // fallback.
    if (!eOp || !eFonction)
        return nullptr;
    // The operator may change here, so this comes before the type and the first value, which both
    // depend on it.
    eOp = eOperateurSelonValeur(clCommande, nArgument, *eOp);
    if (!eOp)
        return nullptr;

    const eQBTYPES eTypeValeur = eTypeComparaison(*pclRubrique, *eOp, *eFonction, clRequete, piAnalyse);
    const TRef<CValSel> pclPremiere = pclLitPremiereValeur(clCommande, nArgument, *eOp, eTypeValeur, clRequete);
    // The first value keeps its two places whatever the operator, even one that takes no value.
    const int nSeconde = nArgument + 2;
    const std::optional<eGenreValeur> eGenreSeconde = eLitCode(clCommande, nSeconde, eGenreValeur::Parametre);
    // With the second kind at index 7, BETWEEN needs at least 8 arguments in the line. The other
    // operators can stop before it.
    if (!pclPremiere || !eGenreSeconde || (bOperateurEntre(*eOp) && clCommande.nombreArguments() <= nSeconde))
        return nullptr;

    // After any other operator, "AND value" would be read as a condition of its own.
    const TRef<CValSel> pclSeconde =
        bOperateurEntre(*eOp) ? pclLitValeur(clCommande, nSeconde + 1, *eGenreSeconde, eTypeValeur) : nullptr;
    if (!bGroupe)
        return pclCreeCondSel(pclRubrique, *eOp, pclPremiere, pclSeconde);

    // A count asked for by a script is COUNT(*), never the count of one item's values.
    const stAgregatCondition stAgregat = {.eFonction = *eFonction, .bCountEtoile = eFonction == eAgregat::Nombre};
    return pclCreeCondSelGroupe(pclRubrique, *eOp, stAgregat, pclPremiere, pclSeconde);
}
