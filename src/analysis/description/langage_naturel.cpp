/*
 * Turns a query into a French paragraph of RTF that says what it shows, under which conditions,
 * with which groups, joins, sorts and limits. CLangageNaturel::bDecritRequete picks the select or
 * union path and hands the caller's text to a short-lived CRedacteur, which clears it, writes a
 * header that opens an RTF group, adds the sentences in a fixed order and closes the group. Names
 * come from the query or, when a language is asked for and an analysis exists, from the analysis.
 * A second part decides whether a COUNT(*) over several files counts records or repeated join
 * rows. It follows the join equalities from file to file through distinctive keys, and its answer
 * serves both the sentence and the advice built by sConseilComptageJoint.
 */
#include "analysis/description/langage_naturel.h"

#include "lib/conversion.h"
#include "lib/ressources.h"
#include "lib/table_hachage.h"
#include "model/conditions/cond_sel.h"
#include "model/conditions/noeud_condition.h"
#include "model/conditions/valeurs.h"
#include "model/global_analyse.h"
#include "model/jointures/liste_jointure.h"
#include "model/jointures/noeud_jointure.h"
#include "model/requete.h"
#include "model/rubriques/rub_agregat.h"
#include "model/rubriques/rub_analyse.h"
#include "model/services.h"
#include "platform/os/text.h"
#include "textes/langage_naturel.h"
#include "textes/modele_libelles.h"

#include <algorithm>
#include <vector>

namespace
{

// Colour 1 is black, 2 red and 3 green.
constexpr TextView sEnteteRTF =
    u"{\\rtf1\\ansi\\deff0{\\fonttbl {\\f0\\froman Arial;}}{\\colortbl ; \\red0\\green0\\blue0;"
    u"\\red255\\green0\\blue0;\\red0\\green255\\blue20;}\\uc1\\pard\\lang1036\\f0 \\cf1\\fs16 ";

// Ties an aggregate function to its opening phrase in two forms; bDecritAgregats takes eRiche when
// the target text is rich and eSimple otherwise.
struct stPhraseAgregat
{
    eAgregat eFonction;
    IdTexte eRiche;
    IdTexte eSimple;
};

// An aggregate whose function has no row here writes no phrase at all. If that holds for every
// aggregate of a query, bDecritAgregats returns false and the result items are listed instead.
// Keep one row per function, as each matching row writes a phrase.
constexpr stPhraseAgregat gtabPhrasesAgregats[] = {
    {eAgregat::Somme, eTexte::EnClairSommeRTF, eTexte::EnClairSomme},
    {eAgregat::Moyenne, eTexte::EnClairMoyenneRTF, eTexte::EnClairMoyenne},
    {eAgregat::Minimum, eTexte::EnClairMinimumRTF, eTexte::EnClairMinimum},
    {eAgregat::Maximum, eTexte::EnClairMaximumRTF, eTexte::EnClairMaximum},
    {eAgregat::Nombre, eTexte::EnClairNombreRTF, eTexte::EnClairNombre},
};

// Adds only the space after the word. Callers put the result straight behind a name, so a space
// before the word has to come from the loaded text.
CTString sEt()
{
    return sChargeChaine(eTexte::MotEtEnumeration) + u' ';
}

// The leaves that a condition tree demands whatever else holds: those under an AND, not those under an OR.
void CollecteFeuillesExigees(const CNoeudCondition* pclNoeud, std::vector<const CCondSel*>& tabFeuilles)
{
    if (const auto* pclOp = pclConvertit<const CNoeudConditionOp>(pclNoeud))
    {
        // Any other operator drops its whole subtree, since none of its leaves is needed by
        // itself. A AND (B OR C) yields A alone; A AND (B AND C) yields all three.
        if (pclOp->nGetOperateur() != eOperateurNoeud::Et)
            return;
        for (int nFils = 0; nFils < pclOp->nGetNbFils(); ++nFils)
            CollecteFeuillesExigees(pclOp->pclGetFils(nFils), tabFeuilles);
    }
    else if (const auto* pclFeuille = pclConvertit<const CCondSel>(pclNoeud))
        tabFeuilles.push_back(pclFeuille);
}

// Written for each item of a large query: put together by pieces rather than through a pattern.
template <class Ecriture>
void EcritAvecFichier(TextView sRubrique, TextView sFichier, Ecriture&& Ecrit)
{
    // With item NOM and file CLIENT the pieces add up to NOM, an opening bracket, the loaded word,
    // CLIENT and the closing bracket. Ecrit is called six times, so it must append and not
    // replace.
    Ecrit(sRubrique);
    Ecrit(u" (");
    Ecrit(pszChargeChaine(eTexte::EnClairDuFichier));
    Ecrit(u" ");
    Ecrit(sFichier);
    Ecrit(u")");
}

// Gathers the same pieces into one string, for a caller that needs the whole text at once.
CTString sAvecFichier(TextView sRubrique, TextView sFichier)
{
    CTString sTexte;
    EcritAvecFichier(sRubrique, sFichier, [&](TextView sMorceau) { sTexte.append(sMorceau); });
    return sTexte;
}

// For a phrase that goes on a sentence: its first letter in lower case, past the control words that open it.
CTString sEnSuite(CTString sPhrase)
{
    // Each read of the phrase in the loops below goes through this bounds test, so an empty
    // phrase, or one made only of control words, never reads past its end.
    const auto bEst = [&](std::size_t i, auto bQuoi) { return i < sPhrase.size() && bQuoi(sPhrase[i]); };
    const auto bLettre = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    const auto bChiffre = [](char16_t c) { return (c >= u'0' && c <= u'9') || c == u'-'; };
    std::size_t i = 0;
    // A control word is a backslash, letters, an optional signed number and at most one space that
    // belongs to it. For "\b0 Total" the index goes from 0 past the backslash, b, 0 and the space
    // to 4, and the T there becomes t. Several control words in a row are skipped one after the
    // other.
    while (bEst(i, [](char16_t c) { return c == u'\\'; }))
    {
        for (++i; bEst(i, bLettre);)
            ++i;
        while (bEst(i, bChiffre))
            ++i;
        if (bEst(i, [](char16_t c) { return c == u' '; }))
            ++i;
    }
    // Nothing is left to change when the control words take up the whole phrase.
    if (i < sPhrase.size())
        sPhrase[i] = os::toLower(sPhrase[i]);
    return sPhrase;
}

// The files below a join, by the names that the query gives them.
CTString sFichiersDe(CNoeudJointureBase& clCote)
{
    CTTableauPtr<CFicSrc> tabFichiers;
    clCote.CollecteFichiers(tabFichiers);
    CTStringArray tabNoms;
    for (const CFicSrc* pclFichier : tabFichiers)
        tabNoms.push_back(pclFichier->sGetAliasOuNom());
    return sEnumere(std::move(tabNoms));
}

// Such an expression is known only by the name of its result item.
bool bEstCalcul(const CRubrique* pclExpression)
{
    // Reads the type without a test, so the expression must not be null; psNomPropre checks that
    // first.
    const eGenreRubrique eGenre = pclExpression->nGetType();
    return eGenre == eGenreRubrique::Calcule || eGenre == eGenreRubrique::CalculeAncien ||
           eGenre == eGenreRubrique::FullText;
}

// The name of a result item that shows a calculation, or nothing; else null.
const CTString* psNomPropre(const CRubrique* pclRubrique)
{
    // Null comes back for an item that is not a CRubAlias and for one that shows anything but a
    // calculation; the caller then names the expression instead. Otherwise the pointer leads into
    // the result item itself, so it is valid only while that item lives and must not be freed.
    const auto* pclResultat = pclConvertit<const CRubAlias>(pclRubrique);
    if (!pclResultat || (pclResultat->pclGetRubrique() && !bEstCalcul(pclResultat->pclGetRubrique())))
        return nullptr;
    return &pclResultat->sGetNom();
}

// Writes one description into a text that it does not own. Either public method is a whole run: it
// empties the text, opens the RTF group and closes it. The query must stay unchanged meanwhile,
// because names read from it are cached.
class CRedacteur
{
public:
    // Language 0 means that no analysis is fetched, and a missing analysis brings the language
    // back to 0. A nonzero m_nLangue therefore implies a non-null m_piAnalyse in all the name
    // lookups.
    CRedacteur(CRequete& clRequete, CTStringRTF& clTexte, int nLangue)
        : m_clRequete(clRequete), m_clTexte(clTexte),
          m_piAnalyse(nLangue != 0 ? piGetAnalyseRequete(&clRequete) : nullptr), m_nLangue(m_piAnalyse ? nLangue : 0)
    {
    }

    // The order of the calls is the order of the text. The items, groups and conditions form one
    // sentence, which the full stop below ends; the joins, sorts, duplicates and limit follow as
    // sentences that each bring their own leading space.
    void DecritSelection()
    {
        Commence();
        if (m_clRequete.bEstRequeteGroupee())
        {
            // Groups without a calculation show their items, which the sentence would otherwise not say.
            if (!bDecritAgregats())
                DecritRubriques();
            // Must come before both condition calls: the groups are written here, and whether
            // there were any decides the words that open WHERE and HAVING.
            const bool bGroupes = bDecritGroupes();
            DecritConditions(bGroupes);
            DecritConditionsGroupes(bGroupes);
        }
        else
        {
            DecritRubriques();
            DecritConditions(false);
        }
        Ecrit(u".");
        DecritJointuresExternes();
        DecritTris();
        DecritDoublons();
        DecritLimite();
        // Closes the group that sEnteteRTF opened; without it the RTF would be unbalanced.
        m_clTexte.AjouteControle(u"}");
    }

    // The parts of a union are held as its source files, so their names make up the sentence.
    // Conditions, sorts and limits are not described on this path.
    void DecritUnion()
    {
        CTStringArray tabParties;
        for (const CFicSrc* pclPartie : m_clRequete.tabGetFichiersSource())
            tabParties.push_back(pclPartie->sGetNom());

        Commence();
        // This control word brings no space of its own, so the literal after it has to begin with
        // one; otherwise its first letters would run into the control word.
        m_clTexte.AjouteControle(u" \\b");
        Ecrit(u' ' + sChargeChaine(eTexte::EnClairAfficherUnion));
        m_clTexte.AjouteControle(u" \\b0");
        Ecrit(u' ' + sEnumere(std::move(tabParties)) + u'.');
        DecritDoublons();
        m_clTexte.AjouteControle(u"}");
    }

private:
    // A displayed name cut at its dot. An empty sFichier means that no file is known for it, and
    // bNomAmbigu then never calls it ambiguous.
    struct stNomAffiche
    {
        CTString sFichier;
        CTString sRubrique;
    };

    // Drops whatever the caller's text held before, then opens the RTF group. It has to run before
    // any other write, and each path that calls it must end with the closing brace.
    void Commence()
    {
        m_clTexte.Affecte({});
        m_clTexte.AjouteControle(sEnteteRTF);
    }

    // For names and loaded words. Control words go through AjouteControle and the ready-made
    // aggregate phrases through AjouteBrut, so a text with its own RTF must not be sent here.
    void Ecrit(TextView sTexte) { m_clTexte.AjouteLitteral(sTexte); }

    // A name without a file, such as a parameter's, is all item.
    stNomAffiche stNomDe(const CRubrique& clExpression) const
    {
        const CTString sNom = clExpression.GetNomAffiche(m_piAnalyse, m_nLangue);
        // CLIENT.NOM has its dot at 6: Left(6) is CLIENT and Depuis(7) is NOM. For a kind other
        // than Analyse a dot is not looked for, as it may be part of the name; nPoint is then -1
        // and Depuis(0) keeps everything.
        const int nPoint = clExpression.nGetType() == eGenreRubrique::Analyse ? sNom.nChercheCar(u'.') : -1;
        return {sNom.Left(nPoint), sNom.Depuis(nPoint + 1)};
    }

    // The files of the result items, by the name of the item: the first one met, and whether another one differs.
    struct stFichiersDuNom
    {
        CTString sPremier;
        bool bPlusieurs = false;
    };

    // Built on the first call and kept, so that each name costs one lookup instead of a pass over
    // all the result items.
    const CTTableNoms<stFichiersDuNom>& tabFichiersDesNoms() const
    {
        if (m_tabFichiersDesNoms)
            return *m_tabFichiersDesNoms;
        CTTableNoms<stFichiersDuNom>& tabFichiers = m_tabFichiersDesNoms.emplace();
        for (const stNomAffiche& stNom : tabNomsResultats())
        {
            // The first file met for a name is kept, and a later one only sets the flag if it
            // differs. NOM from CLIENT, then NOM from FOURNISSEUR, leaves sPremier at CLIENT and
            // bPlusieurs true; NOM twice from CLIENT leaves it false.
            const auto [itNom, bNouveau] = tabFichiers.try_emplace(stNom.sRubrique);
            if (bNouveau)
                itNom->second.sPremier = stNom.sFichier;
            else if (!bMemeNom(itNom->second.sPremier, stNom.sFichier))
                itNom->second.bPlusieurs = true;
        }
        return tabFichiers;
    }

    // Those of the result items, in their order, read once from the analysis for the table above and the sentence.
    const std::vector<stNomAffiche>& tabNomsResultats() const
    {
        if (m_tabNomsResultats)
            return *m_tabNomsResultats;
        std::vector<stNomAffiche>& tabNoms = m_tabNomsResultats.emplace();
        tabNoms.reserve(m_clRequete.tabGetRubriquesResultat().size());
        for (CRubAlias* pclResultat : m_clRequete.tabGetRubriquesResultat())
        {
            const CRubrique* pclExpression = pclGetExpression(pclResultat);
            // An item with its own name, or without an expression, still gets an empty entry. The
            // list must keep one entry per result item, because DecritRubriques reads both by the
            // same index.
            tabNoms.push_back(psNomPropre(pclResultat) || !pclExpression ? stNomAffiche() : stNomDe(*pclExpression));
        }
        return tabNoms;
    }

    // When a result item of the same name comes from another file.
    bool bNomAmbigu(const stNomAffiche& stNom) const
    {
        // With a single file there is nothing to tell apart, and leaving here also spares reading
        // every result name from the analysis.
        if (m_clRequete.nGetNbFichiersSource() == 1 || stNom.sFichier.empty())
            return false;
        const CTTableNoms<stFichiersDuNom>& tabFichiers = tabFichiersDesNoms();
        const auto itNom = tabFichiers.find(stNom.sRubrique);
        // The second test serves names from outside the result, such as a sort item. If the result
        // shows only CLIENT.NOM and the sort uses FOURNISSEUR.NOM, bPlusieurs is false, yet
        // sPremier differs and the file must be given.
        return itNom != tabFichiers.end() &&
               (itNom->second.bPlusieurs || !bMemeNom(itNom->second.sPremier, stNom.sFichier));
    }

    // With its file when another file gives a result item the same name. The name that the analysis gives its
    // expression may be given, when it is known. It is handed over by pieces.
    template <class Ecriture>
    void EcritNomCourt(CRubrique* pclRubrique, const stNomAffiche* pstNomLu, Ecriture&& Ecrit) const
    {
        // Tested first, because a calculation is known to the reader by the name of its result
        // item and not by its expression.
        if (const CTString* psNom = psNomPropre(pclRubrique))
            return Ecrit(*psNom);

        const CRubrique* pclExpression = pclGetExpression(pclRubrique);
        if (!pclExpression)
            return;
        // Aggregates and parameters are named before the split into file and item, which would
        // mean nothing for them.
        if (pclExpression->nGetType() == eGenreRubrique::Agregat)
            return Ecrit(pclExpression->GetDescription(m_piAnalyse, 1, m_nLangue));
        if (const auto* pclParametre = pclConvertit<const CRubParametre>(pclExpression))
            return Ecrit(pclParametre->pclGetParametre()->sGetNom());
        // The analysis is asked only when the caller has not read the name already. The optional
        // also owns that name, so the reference taken below stays valid to the end of the method.
        const std::optional<stNomAffiche> stNomDemande =
            pstNomLu ? std::nullopt : std::optional<stNomAffiche>(stNomDe(*pclExpression));
        const stNomAffiche& stNom = pstNomLu ? *pstNomLu : *stNomDemande;
        if (bNomAmbigu(stNom))
            EcritAvecFichier(stNom.sRubrique, stNom.sFichier, Ecrit);
        else
            Ecrit(stNom.sRubrique);
    }

    // For an item outside the list of result names, such as a sort item: no name is passed in, so
    // it is read from the analysis on each call.
    CTString sNomCourt(CRubrique* pclRubrique) const
    {
        CTString sNom;
        EcritNomCourt(pclRubrique, nullptr, [&](TextView sMorceau) { sNom.append(sMorceau); });
        return sNom;
    }

    // As the enumeration would put them, written straight into the sentence: a large query has many.
    void DecritRubriques()
    {
        Ecrit(u" ");
        m_clTexte.AjouteControle(u"\\b ");
        Ecrit(sChargeChaine(eTexte::EnClairAfficherTous) + u' ');
        m_clTexte.AjouteControle(u"\\b0 ");

        const TListe<CRubAlias>& tabResultats = m_clRequete.tabGetRubriquesResultat();
        const std::vector<stNomAffiche>& tabLus = tabNomsResultats();
        for (std::size_t i = 0; i < tabResultats.size(); ++i)
        {
            // For three items, nothing comes before the first, a comma before the second (2 < 3)
            // and the linking word before the third (3 < 3 fails). This must stay in step with
            // sEnumere.
            if (i > 0)
                Ecrit(i + 1 < tabResultats.size() ? CTString(u", ") : sEt());
            EcritNomCourt(tabResultats[i], &tabLus[i], [this](TextView sMorceau) { Ecrit(sMorceau); });
        }
    }

    void DecritConditions(bool bApresGroupes)
    {
        // After groups the opening words have to carry the sentence on, hence the other text.
        DecritArbre(eTypeCondition::Where, bApresGroupes ? eTexte::EnClairEtTelsQue : eTexte::EnClairTelsQue);
    }

    // The groups kept; without groups, the whole result is one, kept or not.
    void DecritConditionsGroupes(bool bGroupes)
    {
        DecritArbre(eTypeCondition::Having, bGroupes ? eTexte::EnClairGroupesTelsQue : eTexte::EnClairSeulementSi);
    }

    void DecritArbre(eTypeCondition eArbre, IdTexte eOuverture)
    {
        // An empty description means that the tree holds nothing to say. The test comes before any
        // write, so neither the opening words nor the italics are left without a condition.
        const CTString sConditions = m_clRequete.pclGetConditionBase(eArbre)->GetDescription(&m_clRequete);
        if (sConditions.empty())
            return;
        Ecrit(u" ");
        m_clTexte.AjouteControle(u"\\i ");
        Ecrit(sChargeChaine(eOuverture) + u' ' + sConditions + u' ');
        m_clTexte.AjouteControle(u"\\i0");
    }

    // A row kept without a match has NULL in every item of the files that it lacks: a condition of WHERE that every row
    // must meet, and that compares one of those items otherwise than with NULL, throws it away. Not one whose value is
    // a parameter, which the test may leave out.
    const CRubAnalyse* pclRubriqueQuiEcarteLesAbsents(const CNoeudJointureBase& clFacultatif) const
    {
        // Returns the first item found that rules out the unmatched rows, in the order of the
        // leaves. With CLIENT kept and COMMANDE optional, MONTANT > 10 in WHERE returns MONTANT:
        // the comparison with NULL is not true, so a CLIENT without a COMMANDE is dropped. The
        // same condition under an OR is not collected and changes nothing.
        std::vector<const CCondSel*> tabFeuilles;
        CollecteFeuillesExigees(m_clRequete.pclGetConditionBase(eTypeCondition::Where)->pclGetRacine(), tabFeuilles);
        for (const CCondSel* pclFeuille : tabFeuilles)
        {
            const eOperateur eOp = pclFeuille->eGetComparaison();
            // One parameter among the two values is enough to pass over the leaf.
            const bool bParametre = pclConvertit<const CParam>(pclFeuille->pclGetValeur()) ||
                                    pclConvertit<const CParam>(pclFeuille->pclGetValeur2());
            // A test for NULL is one that an unmatched row can meet, so it proves nothing here.
            if (eOp == eOperateur::EstNull || bParametre)
                continue;
            // Both sides count, since a condition may compare two items and either one may belong
            // to the optional files.
            for (const CRubrique* pclCote : {pclFeuille->pclGetRubrique(), pclFeuille->pclGetRubriqueDroite()})
            {
                const auto* pclColonne = pclConvertit<const CRubAnalyse>(pclCote);
                if (pclColonne && pclColonne->pclGetFichier() &&
                    clFacultatif.bUtiliseFichier(pclColonne->pclGetFichier()))
                    return pclColonne;
            }
        }
        return nullptr;
    }

    // The rows that an outer join keeps without a match; the innermost join first, as FROM reads.
    void DecritJointuresExternes()
    {
        CTTableauPtr<CNoeudJointureOperation> tabJointures = m_clRequete.clGetJointures().tabOperations();
        for (auto itJointure = tabJointures.rbegin(); itJointure != tabJointures.rend(); ++itJointure)
        {
            const eTypeJointure eType = (*itJointure)->eGetTypeJointure();
            CTString sGauche = sFichiersDe(*(*itJointure)->pclGetGauche());
            CTString sDroite = sFichiersDe(*(*itJointure)->pclGetDroite());
            // From here on sGauche names the files whose rows are kept, whatever the direction.
            // For CLIENT right-joined to COMMANDE, it becomes COMMANDE and sDroite becomes CLIENT,
            // so one text serves both directions.
            if (eType == eTypeJointure::ExterneDroite)
                std::swap(sGauche, sDroite);
            // Has to follow the same rule as the swap above: the optional side is the left one in
            // a right join, and the right one otherwise.
            const CNoeudJointureBase* pclFacultatif =
                eType == eTypeJointure::ExterneDroite ? (*itJointure)->pclGetGauche() : (*itJointure)->pclGetDroite();
            const CRubAnalyse* pclEcarte = pclFacultatif ? pclRubriqueQuiEcarteLesAbsents(*pclFacultatif) : nullptr;
            // The finding is used only for left and right joins. A full join keeps rows from both
            // sides and has its own text; inner joins match no branch and write nothing.
            if ((eType == eTypeJointure::ExterneGauche || eType == eTypeJointure::ExterneDroite) && pclEcarte)
            {
                Ecrit(u' ' +
                      os::format(sChargeChaine(eTexte::EnClairSansCorrespondanceEcartee), sGauche, sDroite,
                                 sConcatenePoint(pclEcarte->pclGetFichier()->sGetAliasOuNom(), pclEcarte->sGetNom())));
            }
            else if (eType == eTypeJointure::ExterneGauche || eType == eTypeJointure::ExterneDroite)
                Ecrit(u' ' + os::format(sChargeChaine(eTexte::EnClairSansCorrespondance), sGauche, sDroite));
            else if (eType == eTypeJointure::ExterneComplete)
                Ecrit(u' ' + os::format(sChargeChaine(eTexte::EnClairSansCorrespondanceMutuelle), sGauche, sDroite));
        }
    }

    // Those of the result, then those that only HAVING uses; each once.
    CTTableauPtr_dwRelease<CRubAgregat> CollecteAgregats() const
    {
        // Holds references, because an aggregate created below for a HAVING condition belongs to
        // no item of the query and would otherwise be gone before the caller reads it.
        CTTableauPtr_dwRelease<CRubAgregat> tabAgregats;
        const auto Ajoute = [&](const TRef<CRubAgregat>& pclAgregat)
        {
            // The first of several equal aggregates keeps its place, so those shown in the result
            // come first in the sentence.
            if (tabAgregats.nChercheSi([&](const CRubAgregat* pclConnu) { return pclConnu->bEgal(pclAgregat); }) < 0)
                tabAgregats.push_back(pclAgregat);
        };

        CTTableauPtr<CRubrique> tabDuResultat;
        for (CRubAlias* pclResultat : m_clRequete.tabGetRubriquesResultat())
            pclResultat->CollecteRubriquesType(tabDuResultat, eGenreRubrique::Agregat);
        for (CRubrique* pclAgregat : tabDuResultat)
            Ajoute(TRef(static_cast<CRubAgregat*>(pclAgregat)));

        for (const CCondSel* pclFeuille : m_clRequete.tabGetFeuilles(eTypeCondition::Having))
        {
            CRubrique* pclRubrique = pclFeuille->pclGetRubrique();
            const auto* pclGroupe = pclConvertit<const CCondSelGroupe>(pclFeuille);
            // A HAVING leaf either holds the aggregate itself or is a group condition on a bare
            // item, from which the aggregate is rebuilt. A result alias is passed over, as the
            // aggregates of the result items were collected above.
            if (auto* pclAgregat = pclConvertit<CRubAgregat>(pclRubrique))
                Ajoute(TRef(pclAgregat));
            else if (pclGroupe && !pclConvertit<CRubAlias>(pclRubrique))
            {
                const auto [eFonction, bDistinct, bCountEtoile] = pclGroupe->stGetAgregat();
                // COUNT(*) applies to no single item, so it is created with a null one;
                // DecritRubriqueAgregat relies on that null to choose its words.
                Ajoute(clCree<CRubAgregat>(bCountEtoile ? nullptr : pclRubrique, eFonction, bDistinct));
            }
        }
        return tabAgregats;
    }

    // Returns whether at least one phrase was written, not whether the query has aggregates.
    // DecritSelection lists the result items when it gets false.
    bool bDecritAgregats()
    {
        bool bPremier = true;
        for (const CRubAgregat* pclAgregat : CollecteAgregats())
        {
            for (const stPhraseAgregat& stPhrase : gtabPhrasesAgregats)
            {
                if (stPhrase.eFonction != pclAgregat->eGetAgregat())
                    continue;
                // The exchange yields true once, for the first phrase written, and clears the flag
                // in the same step. Sum then average thus gives the first phrase as loaded, then a
                // new paragraph, the linking word and the second phrase in lower case.
                const bool bSuite = !std::exchange(bPremier, false);
                if (bSuite)
                {
                    m_clTexte.AjouteControle(u"\\par ");
                    Ecrit(sEt());
                }
                const CTString sPhrase = sChargeChaine(m_clTexte.bEstRiche() ? stPhrase.eRiche : stPhrase.eSimple);
                // The rich phrases carry their own control words, so they are added raw; as
                // literal text those words would show up in the description.
                m_clTexte.AjouteBrut(bSuite ? sEnSuite(sPhrase) : sPhrase);
                DecritRubriqueAgregat(*pclAgregat);
            }
        }
        return !bPremier;
    }

    // Writes in bold what the aggregate applies to. The cases run from the most special to the
    // most general, so their order matters: a COUNT(*) that counts join rows must be caught before
    // the one that counts the records of a file, and both before the plain item name.
    void DecritRubriqueAgregat(const CRubAgregat& clAgregat)
    {
        const CRubrique* pclRubrique = clAgregat.pclGetRubrique();
        const bool bCompte = clAgregat.eGetAgregat() == eAgregat::Nombre;

        Ecrit(u" ");
        m_clTexte.AjouteControle(u"\\b ");
        if (const std::optional<stComptageJoint> stJoint = stGetComptageJoint(m_clRequete, clAgregat))
            Ecrit(clFormateMessageRes(eTexte::EnClairLignesJointes, stJoint->sFichier, sEnumere(stJoint->tabAutres)));
        else if (const CFicSrc* pclCompte = pclFichierCompteParmiDautres(clAgregat))
            Ecrit(pclCompte->sGetAliasOuNom());
        else if (const auto* pclAnalyse = pclConvertit<const CRubAnalyse>(pclRubrique))
            Ecrit(sAvecFichier(pclAnalyse->sGetNom(), pclAnalyse->pszGetNomFichier(false)));
        else if (pclRubrique)
            Ecrit(pclRubrique->GetNomAffiche(m_piAnalyse, m_nLangue));
        else if (bCompte)
            Ecrit(sChargeChaine(eTexte::AgregatResultatsRequete));
        m_clTexte.AjouteControle(u"\\b0");
        Ecrit(u" ");

        // In SQL, COUNT of an item leaves out its NULLs, which the reader is told here. A count
        // without an item takes every row and gets no such words.
        if (bCompte && pclRubrique)
            Ecrit(u' ' + sChargeChaine(eTexte::AgregatNonNull) + u' ');
        // Only a distinct count of an item gets the further words, linked to the ones just
        // written.
        if (bCompte && pclRubrique && clAgregat.bEstDistinct())
            Ecrit(sEt() + sChargeChaine(eTexte::AgregatDifferents));
    }

    // The file whose records a COUNT(*) counts, in a query of several files: the join does not repeat them.
    const CFicSrc* pclFichierCompteParmiDautres(const CRubAgregat& clAgregat) const
    {
        // Asks for the aggregated item, which may name a file even for a COUNT(*), where
        // pclGetRubrique is used elsewhere for the item to show. DecritRubriqueAgregat calls this
        // only after stGetComptageJoint has returned nothing.
        const auto* pclColonne = pclConvertit<const CRubAnalyse>(clAgregat.pclGetRubriqueAgregee());
        const bool bCompteFichier = clAgregat.bEstCountEtoile() && m_clRequete.nGetNbFichiersSource() > 1;
        return bCompteFichier && pclColonne ? pclColonne->pclGetFichier() : nullptr;
    }

    // Differs from sNomCourt in that an item of the analysis is given by its bare name, without
    // its file.
    CTString sNomDeGroupe(CRubrique* pclRubrique) const
    {
        if (const CTString* psNom = psNomPropre(pclRubrique))
            return *psNom;
        const CRubrique* pclExpression = pclGetExpression(pclRubrique);
        if (const auto* pclAnalyse = pclConvertit<const CRubAnalyse>(pclExpression))
            return pclAnalyse->sGetNom();
        return pclExpression ? pclExpression->GetNomAffiche(m_piAnalyse, m_nLangue) : CTString();
    }

    // Returns false, with nothing written, when there are no groups; the openings of WHERE and
    // HAVING depend on it. One group is written by its name alone, several in brackets and
    // followed by the words that say they go together.
    bool bDecritGroupes()
    {
        CTStringArray tabNoms;
        for (const CRubGroupe* pclGroupe : m_clRequete.tabGetRubriquesGroupe())
            tabNoms.push_back(sNomDeGroupe(pclGroupe->pclGetRubrique()));
        if (tabNoms.empty())
            return false;

        Ecrit(sChargeChaine(eTexte::EnClairPar) + u' ');
        if (tabNoms.size() == 1)
            Ecrit(tabNoms.front());
        else
            Ecrit(u'(' + sEnumere(std::move(tabNoms)) + u')' + sChargeChaine(eTexte::EnClairIdentiques));
        return true;
    }

    void DecritTris()
    {
        CTStringArray tabTris;
        for (const CRubTri* pclTri : m_clRequete.tabGetRubriquesTri())
        {
            const bool bCroissant = pclTri->eGetSens() == eSensTri::Croissant;
            // The direction is put straight behind the name, so any space between them has to be
            // in the loaded text.
            tabTris.push_back(sNomCourt(pclTri->pclGetRubrique()) +
                              sChargeChaine(bCroissant ? eTexte::EnClairCroissant : eTexte::EnClairDecroissant));
        }
        if (!tabTris.empty())
            Ecrit(os::format(u" %s %s.", sChargeChaine(eTexte::EnClairTri), sEnumere(std::move(tabTris))));
    }

    // Shared by the select and union paths; it writes nothing unless the distinct option is set.
    void DecritDoublons()
    {
        if (m_clRequete.stGetOptions().bDistinct)
            Ecrit(u' ' + sChargeChaine(eTexte::EnClairSansDoublons));
    }

    void DecritLimite()
    {
        const auto [eMode, nNombre, nDecalage] = m_clRequete.stGetOptions().stLignes;
        if (eMode == eModeLimite::Tous)
            return;
        // Every mode but Tous, Top and Bottom falls to the last text. The count and the offset are
        // passed in the same order for all three.
        const IdTexte ePhrase = eMode == eModeLimite::Top      ? eTexte::EnClairPremieres
                                : eMode == eModeLimite::Bottom ? eTexte::EnClairDernieres
                                                               : eTexte::EnClairTranche;
        Ecrit(u' ' + os::format(sChargeChaine(ePhrase), nNombre, nDecalage));
    }

    CRequete& m_clRequete;
    CTStringRTF& m_clTexte;
    // Must stay declared before m_nLangue: members are initialised in the order of declaration,
    // and the constructor reads this one to set the language.
    TRef<IGlobalAnalyse> m_piAnalyse;
    int m_nLangue;
    // Both caches are filled by const methods on first use and are never refreshed, which holds
    // only as long as the writer lives for a single description.
    mutable std::optional<CTTableNoms<stFichiersDuNom>> m_tabFichiersDesNoms;
    mutable std::optional<std::vector<stNomAffiche>> m_tabNomsResultats;
};

}  // namespace

// Takes the array by value because it shortens it. A, B, C becomes "A, B", then the linking word,
// then C.
CTString sEnumere(CTStringArray tabNoms)
{
    // An empty array gives an empty string and a single name is returned as it is, without a
    // linking word.
    if (tabNoms.size() < 2)
        return tabNoms.sJoint({});
    // Copied before RetireFin, which removes the element that it comes from.
    const CTString sDernier = tabNoms.back();
    tabNoms.RetireFin();
    return tabNoms.sJoint(u", ") + sEt() + sDernier;
}

namespace
{

// An equality of the joins, seen from one side: an item of pclDe equals the item sRubrique of pclVers.
struct stEgaliteVers
{
    // Nothing here is owned: the pointers and the view lead into the query or the analysis, which
    // must outlive the list.
    const CFicSrc* pclDe;
    const CFicSrc* pclVers;
    TextView sRubrique;
};

// Stored in both directions, because the search may reach either file first. CLIENT.ID =
// COMMANDE.IDCLIENT gives IDCLIENT when going to COMMANDE and ID when going to CLIENT.
void AjouteEgalite(const CRubAnalyse& clA, const CRubAnalyse& clB, std::vector<stEgaliteVers>& tabEgalites)
{
    tabEgalites.push_back({clA.pclGetFichier(), clB.pclGetFichier(), clB.sGetNom()});
    tabEgalites.push_back({clB.pclGetFichier(), clA.pclGetFichier(), clA.sGetNom()});
}

// The equalities that an ON tree demands whatever else holds.
void CollecteEgalitesExigees(const CNoeudCondition* pclNoeud, std::vector<stEgaliteVers>& tabEgalites)
{
    std::vector<const CCondSel*> tabFeuilles;
    CollecteFeuillesExigees(pclNoeud, tabFeuilles);
    for (const CCondSel* pclCondition : tabFeuilles)
    {
        const auto* pclGauche = pclConvertit<const CRubAnalyse>(pclCondition->pclGetRubrique());
        const auto* pclDroite = pclConvertit<const CRubAnalyse>(pclCondition->pclGetRubriqueDroite());
        // Only an equality between two items leads from one file to another; a comparison with a
        // value, or another operator, is ignored.
        if (pclCondition->eGetComparaison() == eOperateur::Egal && pclGauche && pclDroite)
            AjouteEgalite(*pclGauche, *pclDroite, tabEgalites);
    }
}

// Before its joins are found, as in the description window, a query will be joined along the links of the analysis
// between its files. Nothing is assumed of a file that the query holds twice.
void CollecteEgalitesDesLiaisons(const CRequete& clRequete, IGlobalAnalyse& iAnalyse,
                                 std::vector<stEgaliteVers>& tabEgalites)
{
    const auto pclFichierNomme = [&](TextView sNom) -> const CFicSrc*
    {
        const CFicSrc* pclTrouve = nullptr;
        for (const CFicSrc* pclFichier : clRequete.tabGetFichiersSource())
        {
            if (nCompareChaineSansCasse(pclFichier->sGetNom(), sNom) != 0)
                continue;
            // A second file of the same name makes the link ambiguous, so null is returned as if
            // none had been found.
            if (pclTrouve)
                return nullptr;
            pclTrouve = pclFichier;
        }
        return pclTrouve;
    };
    for (int nLiaison = 0; nLiaison < iAnalyse.nGetNbLiaisons(); ++nLiaison)
    {
        const stLiaison* pstLiaison = iAnalyse.pclGetLiaison(nLiaison);
        const CFicSrc* pclCle = pclFichierNomme(pstLiaison->stPremiere.sFichier);
        const CFicSrc* pclReference = pclFichierNomme(pstLiaison->stSeconde.sFichier);
        // A link counts only if each end is found exactly once in the query and the two ends are
        // different files.
        if (!pclCle || !pclReference || pclCle == pclReference)
            continue;
        // The item stored is always the one on the side being reached: the first end when coming
        // from pclReference, the second when coming from pclCle.
        tabEgalites.push_back({pclReference, pclCle, pstLiaison->stPremiere.sRubrique});
        tabEgalites.push_back({pclCle, pclReference, pstLiaison->stSeconde.sRubrique});
    }
}

// Among the keys of the file, one that tells its records apart and whose items are all among these.
bool bCleDistinctiveParmi(const IFichierGenerique& iFichier, const std::vector<TextView>& tabRubriques)
{
    // Names are compared without regard to case, as the query and the analysis may write them
    // differently.
    const auto bDonnee = [&](const Text& sRubrique)
    {
        return std::ranges::any_of(tabRubriques,
                                   [&](TextView sDonnee) { return nCompareChaineSansCasse(sDonnee, sRubrique) == 0; });
    };
    return std::ranges::any_of(
        iFichier.tabCles(),
        [&](const stCle& stUneCle)
        {
            const bool bDistingue = stUneCle.eGenre == eGenreCle::Primaire || stUneCle.eGenre == eGenreCle::Unique;
            // The key must be covered in full: for a unique key on A and B, having A alone proves
            // nothing. The test for an empty key is needed because all_of is true on an empty
            // list.
            return bDistingue && !stUneCle.tabRubriques.empty() && std::ranges::all_of(stUneCle.tabRubriques, bDonnee);
        });
}

// Every record of the counted file meets at most one record of each other file: from it, inner joins reach every
// other file through equalities that give one of its distinctive keys. The rows of the join are then its records.
bool bJointureSansRepetition(const CRequete& clRequete, const CFicSrc* pclCompte, IGlobalAnalyse& iAnalyse)
{
    const CListeJointure& clJointures = clRequete.clGetJointures();
    // An outer join can add rows that match no record of the counted file, so the proof is given
    // up at once.
    if (!clJointures.bToutesInternes())
        return false;
    std::vector<stEgaliteVers> tabEgalites;
    // A join tree, when there is one, is the sole source of equalities; the links of the analysis
    // stand in only when it has no root.
    if (clJointures.pclGetRacine())
    {
        for (const CNoeudJointureOperation* pclOperation : clJointures.tabOperations())
            CollecteEgalitesExigees(pclOperation->clGetConditions().pclGetRacine(), tabEgalites);
    }
    else
        CollecteEgalitesDesLiaisons(clRequete, iAnalyse, tabEgalites);

    std::vector<const CFicSrc*> tabAtteints{pclCompte};
    const auto bAtteint = [&](const CFicSrc* pclFichier)
    { return std::ranges::find(tabAtteints, pclFichier) != tabAtteints.end(); };
    // Passes repeat until one adds nothing, since a file reached late may open the way to others;
    // each useful pass adds a file, so the loop ends. With IDCLIENT the primary key of CLIENT,
    // counting COMMANDE reaches CLIENT and gives 2 files out of 2. Counting CLIENT stops at 1,
    // because IDCLIENT does not tell the records of COMMANDE apart.
    for (bool bProgres = true; bProgres;)
    {
        bProgres = false;
        for (const CFicSrc* pclFichier : clRequete.tabGetFichiersSource())
        {
            if (bAtteint(pclFichier))
                continue;
            // Gathers the items given by all the files reached so far, so that a key of several
            // items may be covered from more than one file.
            std::vector<TextView> tabRubriques;
            for (const stEgaliteVers& stEgalite : tabEgalites)
            {
                if (stEgalite.pclVers == pclFichier && bAtteint(stEgalite.pclDe))
                    tabRubriques.push_back(stEgalite.sRubrique);
            }
            // A file that the analysis does not know is never reached, and the final count then
            // falls short.
            const TRef<IFichierGenerique> piFichier = iAnalyse.piGetFichierParNom(pclFichier->sGetNom());
            if (piFichier && bCleDistinctiveParmi(*piFichier, tabRubriques))
            {
                tabAtteints.push_back(pclFichier);
                bProgres = true;
            }
        }
    }
    return std::ssize(tabAtteints) == clRequete.nGetNbFichiersSource();
}

}  // namespace

// An empty result means that there is nothing to point out: not a COUNT(*) on the item of a file,
// a single file, or a join shown not to repeat the counted records. Otherwise it names the counted
// file, the others and, if found, a key to count by.
std::optional<stComptageJoint> stGetComptageJoint(const CRequete& clRequete, const CRubAgregat& clAgregat)
{
    const auto* pclColonne = dynamic_cast<const CRubAnalyse*>(clAgregat.pclGetRubriqueAgregee());
    const CFicSrc* pclCompte = pclColonne ? pclColonne->pclGetFichier() : nullptr;
    if (!clAgregat.bEstCountEtoile() || !pclCompte || clRequete.nGetNbFichiersSource() < 2)
        return std::nullopt;

    stComptageJoint stComptage{.sFichier = pclCompte->sGetAliasOuNom()};
    for (const CFicSrc* pclFichier : clRequete.tabGetFichiersSource())
    {
        if (pclFichier != pclCompte)
            stComptage.tabAutres.push_back(pclFichier->sGetAliasOuNom());
    }
    const TRef<IGlobalAnalyse> piAnalyse = piGetAnalyseRequete(&clRequete);
    // Without an analysis the keys are unknown and no proof is possible, so the count is still
    // reported, with sCle left empty.
    if (piAnalyse && bJointureSansRepetition(clRequete, pclCompte, *piAnalyse))
        return std::nullopt;
    const TRef<IFichierGenerique> piFichier = piAnalyse ? piAnalyse->piGetFichierParNom(pclCompte->sGetNom()) : nullptr;
    for (const stCle& stUneCle : piFichier ? piFichier->tabCles() : std::span<const stCle>())
    {
        const bool bDistingue = stUneCle.eGenre == eGenreCle::Primaire || stUneCle.eGenre == eGenreCle::Unique;
        // Only a key made of one item is kept, the first in the order of the file. If the file has
        // just a key of several items, sCle stays empty and sConseilComptageJoint uses its other
        // text.
        if (bDistingue && stUneCle.tabRubriques.size() == 1)
        {
            stComptage.sCle = stUneCle.tabRubriques.front();
            break;
        }
    }
    return stComptage;
}

// The two texts differ in their number of arguments: the key is passed only to the one that names
// it.
CTString sConseilComptageJoint(const stComptageJoint& stComptage)
{
    const CTString sAutres = sEnumere(stComptage.tabAutres);
    if (stComptage.sCle.empty())
        return clFormateMessageRes(eTexte::ConseilCompterUneFoisSansCle, stComptage.sFichier, sAutres);
    return clFormateMessageRes(eTexte::ConseilCompterUneFois, stComptage.sFichier, sAutres, stComptage.sCle);
}

// Returns true only if a description was written. On false clTexte is left untouched, so the
// caller must not take its content for a description of the query.
bool CLangageNaturel::bDecritRequete(CTStringRTF& clTexte, int nLangue) const
{
    if (!m_clRequete.bEstGraphique())
        return false;

    // At least one result item, or one part for a union, is required, so the sentences never start
    // an enumeration with nothing in it.
    const bool bSelection = m_clRequete.eGetType() == eTypeRequete::Select && m_clRequete.nGetNbRubriquesResultat() > 0;
    const bool bUnion = m_clRequete.eGetType() == eTypeRequete::Union && m_clRequete.nGetNbFichiersSource() > 0;
    if (bSelection)
        CRedacteur(m_clRequete, clTexte, nLangue).DecritSelection();
    else if (bUnion)
        CRedacteur(m_clRequete, clTexte, nLangue).DecritUnion();
    return bSelection || bUnion;
}
