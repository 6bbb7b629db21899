// Random edits, direct, scripted and through the facades, mixed with undo and redo.
// TQ_SEED=n plays that one sequence, and prints it.

#include "analysis/retro/retro_analyse_sql.h"
#include "commands/conditions/jointures.h"
#include "commands/conditions/modification_condition.h"
#include "commands/conditions/reserve.h"
#include "commands/facades/requete_access.h"
#include "commands/facades/requete_access_jointure.h"
#include "commands/facades/requete_access_union.h"
#include "commands/references.h"
#include "commands/requete/affectations.h"
#include "commands/requete/fichiers.h"
#include "commands/requete/parametres.h"
#include "commands/requete/requete_entiere.h"
#include "commands/requete/unions.h"
#include "commands/rubriques/calculs.h"
#include "commands/rubriques/full_text.h"
#include "commands/rubriques/regroupements.h"
#include "commands/rubriques/resultats.h"
#include "commands/rubriques/rubriques_analyse.h"
#include "lib/buffer/buffer.h"
#include "model/instantane.h"
#include "model/rubriques/rub_calcule.h"
#include "requete_editee.h"
#include "textes/etapes.h"

#include <random>

namespace
{

// One action a sequence can take. pszNom goes into the record before fnGeste runs; scripted
// actions leave it empty, because Script writes the finished line there itself.
struct stGeste
{
    const char* pszNom;
    std::function<void()> fnGeste;
};

using Gestes = std::vector<stGeste>;

// Passed wherever files are checked or joins are detected here, since no one is there to answer a
// question during a test.
constexpr stOptionsVerification SANS_QUESTION = {.bSilencieux = true, .bGardeJointures = true};

class Hasard : public RequeteEditee
{
protected:
    Hasard()
    {
        // These saved queries are the ones sRequete() names, so conditions can use them as
        // sub-queries and unions as members. "Lieu" and "p" also come out of sParametre(), which
        // lets a sub-query and the edited query share a parameter name.
        editor.run(R"(CreeRequeteSimple("Suisses", "Client.IDClient", "Id")
                      AjouteCondition(0, 1, 0, "Client.Pays", 0, 1, "Lieu")
                      SauveRequete()
                      CreeRequeteSimple("Acheteurs", "Commande.IDClient", "Client1")
                      SauveRequete()
                      CreeRequeteSimple("Stocks", "Produit.Stock", "Stock")
                      AjouteCondition(0, 1, 0, "Produit.Prix", 2, 1, "p")
                      SauveRequete())");
    }

    // Every sequence starts from the query as it is now.
    void Joue(int nSequences, const Gestes& tabGestes)
    {
        // The start is kept in two forms: the snapshot puts the same query back before each
        // sequence, and the buffer is what RemplaceRequete reads to build a second, separate
        // query.
        const CInstantane clDepart(clRequete());
        m_clDepart = CTQBuffer();
        ASSERT_TRUE(clRequete().bEcritDansBuffer(m_clDepart));
        const char* pszSeule = std::getenv("TQ_SEED");
        // The loop stops at the first failing sequence, so m_sRecit still tells the one that
        // failed.
        for (int nGraine = 1; nGraine <= nSequences && !HasFailure(); ++nGraine)
        {
            m_clHasard.seed(pszSeule ? std::atoi(pszSeule) : nGraine);
            m_sRecit = "seed " + std::to_string(nGraine);
            // The history is emptied before the query is put back. Steps of the previous sequence
            // left in it could be undone into this one, and m_nPosition would no longer match the
            // history.
            clDocument().clGetContremaitre().VideTout();
            clDepart.Restaure(clRequete());
            clDocument().bSetMiseAJourAuto(nGraine % 16 == 0);  // drawing the diagram takes most of the time
            JoueSequence(tabGestes);
            // With a chosen seed the loop ends after one pass, whatever nSequences is, and prints
            // the steps played with the state reached.
            if (pszSeule)
                return static_cast<void>(std::puts((m_sRecit + '\n' + sEtat()).c_str()));
        }
    }

    Gestes tabGestesScripts()
    {
        // The pointer is captured by value, because the action runs long after this helper has
        // returned; the templates are literals, so the text itself stays valid.
        const auto script = [this](const char* pszModele) { return stGeste{"", [=, this] { Script(pszModele); }}; };
        // The blanks are drawn afresh at each run, so one template gives many commands, among them
        // some with an index or a name the query does not have. A refusal is an accepted result as
        // long as it gives a reason.
        return {script("AjouteRubriqueResultat(0, @n, @c)"),
                script("AjouteRubriqueResultat(1, @n, @e)"),
                script("AjouteRubriqueResultat(2, @n, @c, #6)"),
                script("SupprimeRubriqueResultat(@r)"),
                script("RenommeRubriqueResultat(@r, @n)"),
                script("ModifieAgregatRubriqueResultat(@r, #6)"),
                script("ChangeIndiceRubriqueResultat(@r, #4)"),
                script("AjouteRubriqueTri(@r, #2)"),
                script("SupprimeRubriqueTri(#2)"),
                script("ChangeIndiceRubriqueTri(#2, #3)"),
                script("ChangeTri(@r, #2)"),
                script("AjouteRubriqueGroupe(0, @c)"),
                script("AjouteRubriqueGroupe(1, @r)"),
                script("FSupprimeRubriqueGroupe(@r)"),
                script("AjouteCondition(0, #4, 0, @c, @o, #2, @p, #2, @p)"),
                script("AjouteCondition(0, #4, 0, @c, @o, #9, @q, #3, @p)"),
                script("AjouteCondition(0, #4, 1, @r, @o, #2, @p)"),
                script("AjouteCondition(1, #4, 0, @c, @o, #7, #2, @p)"),
                script("ModifieCondition(#4, 0, @c, @o, #2, @p)"),
                script("SupprimeCondition(#4)"),
                script("ExtraitCondition(#4)"),
                script("AjouteReserveET(#4)"),
                script("AjouteReserveOU(#4, #4)"),
                script("FModifieValeurParametre(@p, @n)"),
                script("FModifieActiveParametre(@p, #2)"),
                script("FModifieIndiceParametre(@p, #3)"),
                script("FModifieNomParametre(@p, @p)")};
    }

    Gestes tabGestesConditions()
    {
        // Objects are looked up when the action runs, not when the table is built, because earlier
        // steps and undo replace them. "or" may draw the same leaf twice, and an empty query gives
        // null, which Fait turns into no command.
        return {
            {"add", [this] { Fait<CFAjouteCondition>(pclCreeCondSel(pclColonne(), eOperateur::Egal, pclValeur())); }},
            {"remove", [this] { Fait<CFSupprimeCondition>(pclFeuille(), bPile()); }},
            {"extract", [this] { Fait<CFoncExtraitCondition>(pclFeuille()); }},
            {"and", [this] { Fait<CFoncAjouteReserveET>(pclFeuille(), eListe()); }},
            {"or", [this] { Fait<CFoncAjouteReserveOU>(pclFeuille(), pclFeuille(), eListe()); }},
            {"drop reserve", [this] { Fait<CFSupprimerConditionReserve>(eListe()); }},
            {"invert", [this] { Fait<CFoncInverseEtOu>(eListe()); }},
            {"expression", [this] { Fait<CFModifieEtOuViaExpression>(sEtOu(), eListe()); }},
            {"plain expression", [this] { Fait<CFoncModifieEtOuViaExpression>(sEtOu(), eListe()); }},
            {"comment", [this] { Fait<CFModifieCommentaireCondition>(pclFeuille(), sNom()); }},
            {"other item", [this] { Fait<CFModifieConditionRubrique>(pclFeuille(), pclColonne()); }},
            {"sub-queries", [this] { Fait<CFSynchroRequeteSELECT>(); }},
            {"parameter", [this] { Fait<CFModifieNomParametre>(pclUn(clRequete().tabGetParametres()), sParametre()); }},
        };
    }

    Gestes tabGestesSelection()
    {
        // An entry repeated in the table is drawn more often. In the SELECT test the tables add up
        // to 27 + 13 + 14 + 14 = 68 actions, so the description window comes up 3 times in 68 and
        // the join window once.
        return {
            {"paste",
             [this] {
                 // The two columns are drawn separately, so the pasted list can hold the same item
                 // twice.
                 Fait<CFoncColleRubriqueAnalyse>(TListe<CRubAnalyse>{pclColonne(), pclColonne()});
             }},
            {"remove result", [this] { Fait<CFSupprimeRubriqueResultat>(pclResultat(), bPile()); }},
            {"remove item",
             [this] { Fait<CFoncSupprimeRubriqueAnalyse>(pclUn(clRequete().tabGetRubriquesAnalyse())); }},
            {"move item", [this] { DeplaceRubrique(); }},
            {"joins", [this] { Fait<CFDetectionJointure>(SANS_QUESTION); }},
            {"turn", [this] { Fait<CFoncInversionNoeudJointure>(pclJointure(), eCode<eInversionJointure>(3)); }},
            {"options",
             [this] {
                 Fait<CFoncParamAvanceRequete>(bPile(), stLimite{eModeLimite::Top, 5}, bPile());
             }},
            {"as it is", [this] { Fait<CFQBRequeteSansCorrectionQB>(bPile()); }},
            {"unicode", [this] { Fait<CFSauvegardeUnicode>(bPile()); }},
            {"pile", [this] { Empile(); }},
            {"window", [this] { Session<CRequeteAccess>(); }},
            {"window", [this] { Session<CRequeteAccess>(); }},
            {"window", [this] { Session<CRequeteAccess>(); }},
            {"join window", [this] { Session<CRequeteAccessMultiJointure>(); }},
        };
    }

    // On the query as a whole and on its element, and what translations and synchronisations change.
    Gestes tabGestesEntiers()
    {
        return {
            {"label", [this] { Fait<CFoncChangeLibelleRequete>(sNom()); }},
            {"rename",
             [this] {
                 // Some of these names are awkward on purpose of the test: "../x" reads as a path,
                 // "Suisses" is already a saved query and "Client" is a file of the analysis.
                 Fait<CFoncRenommeRequete>(sUn({u"Essai", u"Autre", u"../x", u"Suisses", u"Client"}));
             }},
            {"notation", [this] { Fait<CFoncUtiliseOracle>(bPile()); }},
            {"connection",
             [this] {
                 Fait<CFQBRequeteSansCorrection>(sUn({u"", u"Base"}));
             }},
            {"reports", [this] { Fait<CFVisibleTQRapo>(bPile()); }},
            {"parameter comment",
             [this] { Fait<CFModifieCommentaireParametre>(pclUn(clRequete().tabGetParametres()), sNom()); }},
            {"translated formula",
             [this] {
                 Fait<CFFixeSQLRubCalcul_MSG>(pclCalcul(), sUn({u"LOWER(%1)", u"(%1)"}));
             }},
            {"sub-query renamed", [this] { RenommeSousRequete(); }},
            {"drop file", [this] { Fait<CFoncSupprimeFichierSource>(pclFichierDeJointure()); }},
            {"file renamed",
             [this]
             {
                 // The new name can be the one the file already has or the one another file of the
                 // query bears.
                 Fait<CFoncRenommeFichierAnalyse>(pclUn(clRequete().tabGetFichiersSource()),
                                                  sUn({u"Client", u"Acheteur", u"Commande"}));
             }},
            {"statement", [this] { RemplaceRequete(); }},
            {"all words", [this] { Fait<CFModifieInfoRubFullText>(pclRecherche(), bPile()); }},
            {"other index", [this] { ChangeIndex(); }},
            {"typed and drawn", [this] { TapeEtDessine(); }},
        };
    }

    Gestes tabGestesModification()
    {
        // sColonne() does not offer Client.Ville and often names another file, so the fixed column
        // makes sure that assignments to the updated file itself come up. #8 draws a code from 0
        // to 7.
        return {
            {"", [this] { Script("AjouteRubriqueModif(@c, #8, @p)"); }},
            {"", [this] { Script("AjouteRubriqueModif(\"Client.Ville\", 1, @p)"); }},
            {"", [this] { Script("AjouteCondition(0, #4, 0, \"Client.Nom\", @o, #2, @p, #2, @p)"); }},
            {"unassign", [this] { Fait<CFoncSupprimeInsert>(pclUn(clRequete().tabGetInsertRubriques())); }},
        };
    }

    Gestes tabGestesUnion()
    {
        return {
            {"window", [this] { Session<CRequeteAccessUnion>(); }},
            {"follow", [this] { Fait<CFSynchroRequeteUNION>(); }},
            {"", [this] { Script("AjouteRubriqueTri(@r, #2)"); }},
        };
    }

    // Whatever the user does in the description window, what he validates can be run.
    Gestes tabGestesDescription()
    {
        const auto decrit = [this]
        {
            // The session may end in validation or in cancellation; in both cases the query it
            // leaves is the one tried.
            Session<CRequeteAccess>();
            // The check below changes the query outside the history. Without this snapshot, Avance
            // would record a state that no command produced, or report a change after a cancelled
            // session.
            const CInstantane clValidee(clRequete());
            clRequete().bVerifieFichiers(clDocument().piGetAnalyse(), SANS_QUESTION);
            // A query left without results or without items has nothing to run, so it is passed
            // over rather than counted as a failure.
            if (clRequete().nGetNbRubriquesResultat() > 0 && clRequete().nGetNbRubriquesAnalyse() > 0)
            {
                EXPECT_NO_THROW(tabLignes()) << m_sRecit << '\n' << sEtat();
            }
            clValidee.Restaure(clRequete());
        };
        return {{"window", decrit}};
    }

    // A typed query takes none of the other steps, so the text is undone at once.
    void EssaieCodeSQL()
    {
        // The text is either the query's own statement or a broken word. Both must enter the
        // history as a step: if the command were refused, the undo below would take back the step
        // before it and the states would differ.
        const std::string sAvant = sEtat();
        Fait<CFoncChangeModeRequete>(bPile() ? clRequete().GenereSQL() : CTString(u"SELEC"));
        clDocument().bUndo();
        EXPECT_EQ(sEtat(), sAvant) << m_sRecit;
    }

private:
    // Gives 0 to nChoix - 1; nChoix must be at least 1, since a remainder by zero is undefined.
    // All choices come from this one generator, so adding, removing or reordering a draw or a
    // table entry changes what each seed plays.
    int nDe(std::size_t nChoix) { return static_cast<int>(m_clHasard() % nChoix); }
    bool bPile() { return nDe(2) == 0; }

    // Turns a number from 0 to nChoix - 1 into an enumerator without checking it, so the caller
    // gives how many codes the enumeration has from 0 on.
    template <class Code>
    Code eCode(int nChoix)
    {
        return static_cast<Code>(nDe(nChoix));
    }

    // Returns null for an empty list, without a draw. The result is a plain pointer that keeps
    // nothing alive, so the object must be held by something other than the list, which is often a
    // temporary.
    template <class Liste>
    auto pclUn(const Liste& tabObjets) -> decltype(&*tabObjets[0])
    {
        return tabObjets.empty() ? nullptr : &*tabObjets[nDe(tabObjets.size())];
    }

    CTString sUn(std::initializer_list<TextView> tabTextes)
    {
        return CTString(tabTextes.begin()[nDe(tabTextes.size())]);
    }
    // So few names make clashes frequent. "A" and "a" differ by case alone, and the empty name
    // tries what happens when none is given.
    CTString sNom() { return sUn({u"A", u"B", u"C", u"a", u"Nom", u"Total", u""}); }
    CTString sParametre() { return sUn({u"p", u"q", u"P", u"Lieu"}); }
    CTString sRequete() { return sUn({u"Suisses", u"Acheteurs", u"Stocks"}); }
    // Numbers stand for conditions and may exceed those the query has. "2" leaves the others out,
    // and "1 ET" lacks its second operand.
    CTString sEtOu()
    {
        return sUn({u"1 OU 2", u"1 ET (2 OU 3)", u"(3 ET 1) OU 2", u"2", u"1 OU 2 OU 3 ET 4", u"1 ET"});
    }
    // "{p}" brings a parameter in through a formula, and "1 +" is an unfinished one that cannot
    // compile.
    CTString sFormule() { return sUn({u"Produit.Prix * 2", u"UPPER(Client.Nom)", u"Client.IDClient + {p}", u"1 +"}); }
    CTString sColonne()
    {
        return sUn({u"Client.Nom", u"Client.Pays", u"Client.IDClient", u"Commande.IDClient", u"Commande.Etat",
                    u"LigneCommande.Montant", u"Produit.Prix"});
    }

    // HAVING is drawn one time in four, WHERE the rest.
    eTypeCondition eListe() { return nDe(4) == 0 ? eTypeCondition::Having : eTypeCondition::Where; }
    CCondSel* pclFeuille() { return pclUn(clRequete().tabToutesFeuilles()); }
    CRubAlias* pclResultat() { return pclUn(clRequete().tabGetRubriquesResultat()); }
    CNoeudJointureOperation* pclJointure() { return pclUn(clRequete().clGetJointures().tabOperations()); }
    TRef<CValSel> pclValeur()
    {
        return bPile() ? pclCreeValSel(sParametre(), eGenreValeur::Parametre)
                       : pclCreeValSel(sUn({u"1", u"2"}), eGenreValeur::Constante);
    }

    // Draws a column and splits it at the dot: "Client.Nom" has its dot at 6, which gives "Client"
    // and "Nom". Among the files in sColonne() only "Client" is six letters long, so only its
    // columns can get "Autre", one time in eight. That makes the same file appear twice in a
    // query. nDe(8) is drawn for other files too, being tested first.
    TRef<CRubAnalyse> pclColonne()
    {
        const CTString sComplet = sColonne();
        const std::size_t nPoint = sComplet.find(u'.');
        return pclCreeRubAnalyseNom(sComplet.substr(0, nPoint), nDe(8) == 0 && nPoint == 6 ? u"Autre" : u"",
                                    sComplet.substr(nPoint + 1));
    }

    // Every refusal says why, whoever asked for the change.
    void VerifieRaison(const CIssue& clIssue)
    {
        if (!clIssue.bReussie())
        {
            EXPECT_FALSE(clIssue.sGetRaison().empty()) << "refused without a reason: " << m_sRecit;
        }
    }

    // Nothing happens when the query has no object to give the command.
    template <class TFonc, class... Arguments>
    void Fait(Arguments&&... arguments)
    {
        // Only a plain null pointer counts as absent; texts, numbers and TRef arguments do not. A
        // command without arguments folds to false and is executed, and the lambda is then unused,
        // hence the attribute.
        [[maybe_unused]] const auto bAbsent = []<class T>(const T& argument)
        {
            if constexpr (std::is_pointer_v<T>)
                return argument == nullptr;
            return false;
        };
        if (!(bAbsent(arguments) || ...))
            VerifieRaison(clDocument().clExecuteFonc(std::make_unique<TFonc>(arguments...)));
    }

    // "#n" is a number below n, "@o" an operator; any other letter after "@" is a kind of text.
    void Script(std::string_view sModele)
    {
        // With a result called "Nom", "ChangeTri(@r, #2)" can become ChangeTri("Nom", 1). The
        // number after "#" is a single digit from 1 to 9. Texts are quoted as they are, so one
        // added to the lists must not contain a quote.
        std::string sLigne;
        for (std::size_t i = 0; i < sModele.size(); ++i)
        {
            // "#" is followed by its digit and "@" by its letter; ++i consumes that second
            // character so that it is not copied as well.
            if (sModele[i] == '#')
                sLigne += std::to_string(nDe(sModele[++i] - '0'));
            else if (sModele[i] != '@')
                sLigne += sModele[i];
            else if (sModele[++i] == 'o')
                sLigne += std::to_string(nDe(nNbOperateurs + 1));
            else
                sLigne += '"' + os::toUtf8(sTexte(sModele[i])) + '"';
        }
        // Recorded before the attempt, so a line that fails is in the message.
        m_sRecit += sLigne;
        const host::MessageLog::Outcome stIssue = editor.attempt(sLigne);
        if (!stIssue.ok)
        {
            EXPECT_FALSE(stIssue.isVague) << "refused without a reason: " << os::toUtf8(stIssue.text) << '\n'
                                          << m_sRecit;
        }
    }

    CTString sTexte(char cGenre)
    {
        // Drawn whatever the letter, even where the result is not used. Moving it into its case
        // would shift the later draws and change what the seeds play.
        const CRubAlias* pclUnResultat = pclResultat();
        switch (cGenre)
        {
        case 'c':
            return sColonne();
        case 'e':
            return sFormule();
        case 'p':
            return sParametre();
        case 'q':
            return sRequete();
        case 'r':
            return pclUnResultat ? pclUnResultat->sGetNom() : sNom();
        default:
            return sNom();
        }
    }

    void DeplaceRubrique()
    {
        // One column is drawn and kept, so that the file and the name given to the command belong
        // together; two calls would mix two columns.
        const TRef<CRubAnalyse> pclCible = pclColonne();
        Fait<CFRenommeRubriqueAnalyse>(pclUn(clRequete().tabGetRubriquesAnalyse()), pclCible->pclGetFichier(),
                                       pclCible->sGetNom());
    }

    // The diagram takes away a file once nothing but its joins uses it.
    CFicSrc* pclFichierDeJointure()
    {
        const auto bPourJoindre = [this](const CFicSrc& clFichier)
        { return !clRequete().bFichierSourceUtilise(&clFichier, false); };
        return pclUn(tabSelectionne(clRequete().tabGetFichiersSource(), bPourJoindre));
    }

    CRubFullText* pclRecherche()
    {
        // The cast relies on CollecteRubriquesType returning items of the kind asked for. A null
        // from pclUn stays null, and Fait then does nothing.
        return static_cast<CRubFullText*>(pclUn(clRequete().CollecteRubriquesType(eGenreRubrique::FullText)));
    }

    void ChangeIndex()
    {
        // The new index and its items are worked out together from the analysis, so the command
        // receives a matching pair. pclIndex lives until Fait returns, which the plain pointer
        // passed below needs.
        const TRef<CRubAnalyse> pclIndex = pclCreeRubAnalyseNom(u"Conseil", bPile() ? u"" : u"Autre", u"Conseil");
        const TListe<CRubrique> tabRubriques = tabRubriquesIndexFullText(clDocument().piGetAnalyse(), *pclIndex);
        Fait<CFModifieIndexRubFullText>(pclRecherche(), pclIndex.get(), tabRubriques);
    }

    CRubCalculeEx* pclCalcul()
    {
        return static_cast<CRubCalculeEx*>(pclUn(clRequete().CollecteRubriquesType(eGenreRubrique::Calcule)));
    }

    void RenommeSousRequete()
    {
        // Takes the first condition whose value is a sub-query and stops there. With none, the
        // action does nothing, and the name drawn may be the one already in place.
        for (CCondSel* pclFeuille : clRequete().tabToutesFeuilles())
        {
            if (auto* pclSousRequete = dynamic_cast<CSousRequete*>(pclFeuille->pclGetValeur()))
                return Fait<CFoncModifieValReqCondition>(pclFeuille, pclSousRequete, sRequete());
        }
    }

    // The statement of the first state, read again into new objects.
    void RemplaceRequete()
    {
        const auto pclAutre = clCree<CRequete>(nullptr, &editor.project());
        // The same buffer is read each time this action comes up, so reading has to go back to its
        // beginning.
        m_clDepart.SeekLecture(0);
        ASSERT_TRUE(pclAutre->bChargeDepuisBuffer(m_clDepart));
        Fait<CFoncModifieRequete>(*pclAutre);
    }

    // As the user does from the SQL window: one step.
    void TapeEtDessine()
    {
        // Four kinds of text: the query's own statement, complete statements with parameters, one
        // with a count and a grouping, and a broken word that cannot be drawn.
        const CTString sSQL = bPile() ? clRequete().GenereSQL()
                                      : sUn({u"SELECT Client.Nom AS Nom FROM Client WHERE Client.Pays = {p}",
                                             u"SELECT Client.Nom AS Nom, Commande.Etat AS Etat FROM Client, Commande "
                                             u"WHERE Client.IDClient = Commande.IDClient AND Commande.Etat = {q}",
                                             u"SELECT COUNT(*) AS N FROM Produit GROUP BY Produit.Stock", u"SELEC"});
        CContremaitre& clHistoire = clDocument().clGetContremaitre();
        // The group joins the typing and the drawing into one history entry. As two entries they
        // would break Avance, which counts one step for each action.
        clHistoire.nDebutGroupe(u"SQL");
        Fait<CFoncChangeModeRequete>(sSQL);
        // Only a text the command has put in this mode is analysed and drawn again; otherwise the
        // group holds the typing alone.
        if (clRequete().eGetModeEdition() == eModeEdition::SQLAnalyse)
        {
            CRetroAnalyseSQL clRetroAnalyse(clRequete(), clDocument().piGetAnalyse());
            clRetroAnalyse.bVerifie(clRequete().sGetCodeSQL());
            Fait<CFoncRetroAnalyseRequete>(clRetroAnalyse);
        }
        // A text that stays typed takes none of the other steps: it is undone at once, as in EssaieCodeSQL.
        if (clHistoire.bFinGroupe() && !clRequete().bEstGraphique())
        {
            // The group is closed before it is undone. Avance then finds the same latest command
            // as before and takes the action for no step, so the recorded states must be trimmed
            // here: the typed text has already cut off what could be redone.
            clDocument().bUndo();
            m_tabEtats.resize(m_nPosition + 1);  // what could be redone is no more
        }
    }

    // The second command fails when the two names are alike.
    void Empile()
    {
        // Both commands go in as one. When the second is refused, the first must be taken back
        // too, which Avance checks by comparing the state when no step was added.
        auto pclPile = std::make_unique<CFoncReqGroupement>(eTexte::ModificationParametresAvances);
        pclPile->AjouteFils(std::make_unique<CFAjouteRubriqueResultat>(sNom(), pclColonne()));
        pclPile->AjouteFils(std::make_unique<CFoncAjouteRubriqueResultat>(sNom(), pclColonne()));
        VerifieRaison(clDocument().clExecuteFonc(std::move(pclPile)));
    }

    template <class Facade>
    void Session()
    {
        // Plays a whole visit to a window: one to six actions, then the end. The type of the
        // facade chooses the overload of tabActionsDe.
        Facade clAcces(clDocument());
        for (int nActions = 1 + nDe(6); nActions > 0; --nActions)
        {
            // Reloaded before each action, because the previous one may have changed the lines.
            // The line drawn goes from 0 to the number of lines, so the place after the last is
            // tried too.
            clAcces.Charge();
            clAcces.bSelectionne(nDe(clAcces.nGetNbLignes() + 1));
            const Gestes tabActions = tabActionsDe(clAcces);
            const stGeste& stAction = tabActions[nDe(tabActions.size())];
            m_sRecit += std::string(", ") + stAction.pszNom + ' ' + std::to_string(clAcces.nGetLigneCourante());
            stAction.fnGeste();
        }
        // One session in four is cancelled and must leave the query as it was. A validated one may
        // add a single step at most, however many actions it had.
        if (nDe(4) == 0)
            clAcces.bAnnuleTout();
        else
            clAcces.ValideModifications();
    }

    // The actions keep a reference to clAcces, so the table must not outlive the session. What
    // they return is ignored: a refusal is fine, and the query is judged after the session.
    // "aggregate" draws codes 1 to 5, leaving out 0, and "sort on parameter" sorts only if the
    // parameter could be added.
    Gestes tabActionsDe(CRequeteAccess& clAcces)
    {
        return {
            {"pick", [&] { clAcces.bAjouteRubriqueAnalyse(u"Client", bPile() ? u"" : u"Autre", u"Ville"); }},
            {"hold", [&] { clAcces.SelectionneRubrique(pclColonne()), EcritCondition(clAcces, -1); }},
            {"show", [&] { clAcces.bAfficheRubrique(sNom()); }},
            {"hide", [&] { clAcces.bMasqueRubrique(); }},
            {"delete", [&] { clAcces.bSupprimeRubrique(); }},
            {"move", [&] { clAcces.bChangeIndiceRubriqueResultat(nDe(3)); }},
            {"aggregate", [&] { clAcces.bAgregat(static_cast<eAgregat>(1 + nDe(5)), bPile()); }},
            {"group", [&] { clAcces.bAjouteRubriqueGroupe(); }},
            {"ungroup", [&] { clAcces.bSupprimeRubriqueGroupe(); }},
            {"formula", [&] { clAcces.bNouvelleFormule(sFormule(), sNom(), sNom()); }},
            {"other formula",
             [&] { clAcces.bModifieFormule({}, pclCompileFormule(clRequete(), sFormule(), u"F"), u"L"); }},
            {"search", [&] { AjouteRecherche(clAcces); }},
            {"other search", [&] { clAcces.bModifieValParamRubFullText(pclValeur()); }},
            {"condition", [&] { EcritCondition(clAcces, -1); }},
            {"other condition", [&] { EcritCondition(clAcces, 0); }},
            {"other item", [&] { clAcces.nModifieConditionRubrique(0, pclColonne()); }},
            {"no condition", [&] { clAcces.bSupprimeCondition(0); }},
            {"expression", [&] { clAcces.bModifieEtOuViaExpression(sEtOu(), eListe()); }},
            {"sort", [&] { clAcces.bModifieTri(eCode<eSensTri>(3)); }},
            {"sort on parameter",
             [&] { clAcces.bAjouteRubParametre(sParametre(), {}) && clAcces.bModifieTri(eSensTri::Croissant); }},
            {"other parameter", [&] { clAcces.bModifieValParamRubParametre(clCree<CParam>(sParametre())); }},
        };
    }

    // The index is selected first, because bAjouteRubFullText is given only the value and the
    // option, not the item to search.
    void AjouteRecherche(CRequeteAccess& clAcces)
    {
        const TRef<CRubAnalyse> pclIndex = pclCreeRubAnalyseNom(u"Conseil", {}, u"Conseil");
        clAcces.SelectionneRubrique(pclIndex);
        clAcces.bAjouteRubFullText(pclValeur(), bPile());
    }

    void EcritCondition(CRequeteAccess& clAcces, int nCondition)
    {
        // The number of values follows the operator: none for a null test, two for a range, one
        // for the others. A list operator also takes one, which is either a sub-query or a list
        // object holding two values.
        const auto eOp = eCode<eOperateur>(nNbOperateurs);
        TListe<CValSel> tabValeurs;
        if (bEstOperateurListe(eOp) && bPile())
            tabValeurs.push_back(pclCreeValSel(sRequete(), eGenreValeur::RequeteIN));
        else if (bEstOperateurListe(eOp))
        {
            const auto pclListe = clCree<CListeValParamIN>();
            pclListe->pclSetValeur(pclValeur());
            pclListe->pclSetValeur(pclValeur());
            tabValeurs.push_back(pclListe);
        }
        else if (!bEstOperateurNull(eOp))
            tabValeurs.push_back(pclValeur());
        if (bOperateurEntre(eOp))
            tabValeurs.push_back(pclValeur());
        clAcces.bEcritCondition(nCondition, eOp, tabValeurs, sNom());
    }

    Gestes tabActionsDe(CRequeteAccessMultiJointure& clAcces)
    {
        // The column pairs are fixed, so a second "add" brings the same condition again, and
        // "change" and "remove" also run on lines that hold no join.
        return {
            {"detect", [&] { clAcces.bDetecteJointures(SANS_QUESTION); }},
            {"add",
             [&] {
                 clAcces.bAjouteConditionJointure({u"Client", u"Nom"}, {u"Commande", u"Etat"});
             }},
            {"change",
             [&] {
                 clAcces.bModifieConditionJointure({u"Commande", u"IDVendeur"}, {u"Client", u"IDClient"});
             }},
            {"remove", [&] { clAcces.bSupprimeConditionJointure(); }},
            {"outer", [&] { clAcces.bModifieOuterJointure(eCode<eTypeJointure>(4)); }},
        };
    }

    Gestes tabActionsDe(CRequeteAccessUnion& clAcces)
    {
        // Places are drawn without looking at how many queries the union has, so removing or
        // moving one that is not there is tried as well.
        return {
            {"add", [&] { clAcces.bAjouteRequeteUNION(sRequete()); }},
            {"remove", [&] { clAcces.bSupprimeRequeteUNION(nDe(3)); }},
            {"move", [&] { clAcces.bModifieOrdreRequeteUNION(nDe(3), nDe(4)); }},
            {"sort", [&] { clAcces.bModifieTri(eCode<eSensTri>(3)); }},
        };
    }

    void JoueSequence(const Gestes& tabGestes)
    {
        // Entry 0 is the starting state and entry n the state after n steps; m_nPosition says
        // which one the query is in now.
        m_tabEtats = {sEtat()};
        m_nPosition = 0;
        for (int nPas = 0; nPas < 30 && !HasFailure(); ++nPas)
        {
            // Of twelve draws, 0 undoes one to three steps, 1 redoes one to three, and the other
            // ten play an action.
            const int nTirage = nDe(12);
            if (nTirage < 2)
                Rejoue(nTirage == 0 ? -1 - nDe(3) : 1 + nDe(3));
            else
                Avance(tabGestes[nDe(tabGestes.size())]);
        }
        EssaieCodeSQL();
        // The typed text was a new command, so the steps undone before it can no longer be redone
        // and their states go too.
        m_tabEtats.resize(m_nPosition + 1);
        // Kept aside because Rejoue moves m_nPosition. After 12 steps this undoes 12, back to the
        // start, and redoes 12, comparing the state at each one.
        const int nFaites = m_nPosition;
        Rejoue(-nFaites);
        Rejoue(nFaites);
    }

    void Avance(const stGeste& stUnGeste)
    {
        const CContremaitre& clHistoire = clDocument().clGetContremaitre();
        // A new step is recognised by a different latest command, not by what the action returned,
        // since an action may be refused, cancelled or find no object.
        const CFoncUtil* pclPrecedente = clHistoire.pclPremiereFonc();
        m_sRecit += std::string("\n") + stUnGeste.pszNom;
        stUnGeste.fnGeste();
        if (clHistoire.pclPremiereFonc() == pclPrecedente)
        {
            EXPECT_EQ(sEtat(), m_tabEtats[m_nPosition]) << "changed by what is no step: " << m_sRecit;
            return;
        }

        // As the document does after most commands. One on the element's texts leaves the model alone, and so would
        // the purge, which ran after the command before.
        if (nDe(3) == 0 && !dynamic_cast<const CFoncTexteElement*>(clHistoire.pclPremiereFonc()))
        {
            m_sRecit += " + purge";
            // The purge is made outside any command, yet the state recorded below is the purged
            // one. Undo and a later redo must therefore come back to the query as purged.
            clRequete().bVerifieFichiers(clDocument().piGetAnalyse(), SANS_QUESTION);
        }
        // Drops the undone states, then adds the new one. At position 2 with five states, the
        // first three stay and the new one becomes entry 3, just as a new command replaces what
        // could be redone.
        m_tabEtats.resize(++m_nPosition);
        m_tabEtats.push_back(sEtat());
        VerifieCoherence();
        if (!HasFailure())
            VerifieRelecture();
    }

    void Rejoue(int nEtapes)
    {
        // Kept within the recorded states: at position 2 of four states, a move of +3 stops at 3
        // and makes one redo. With nothing to replay the loop does not run.
        const int nCible = std::clamp(m_nPosition + nEtapes, 0, static_cast<int>(m_tabEtats.size()) - 1);
        while (m_nPosition != nCible && !HasFailure())
        {
            const bool bUndo = nCible < m_nPosition;
            m_sRecit += bUndo ? "\nundo" : "\nredo";
            // Moved before the undo or redo, so that it already points to the state expected
            // afterwards.
            m_nPosition += bUndo ? -1 : 1;
            EXPECT_TRUE(bUndo ? clDocument().bUndo() : clDocument().bRedo()) << m_sRecit;
            EXPECT_EQ(sEtat(), m_tabEtats[m_nPosition]) << m_sRecit;
            VerifieCoherence();
        }
    }

    void VerifieCoherence()
    {
        EXPECT_THAT(clRequete().tabIncoherences(), testing::IsEmpty()) << m_sRecit << '\n' << sEtat();
    }

    void VerifieRelecture()
    {
        // Writes the query, reads it into a new one and compares both in the saved form, so that
        // what saving does not keep is not counted as a difference.
        CTQBuffer clBuffer;
        const auto pclRelue = clCree<CRequete>(nullptr, &editor.project());
        ASSERT_TRUE(clRequete().bEcritDansBuffer(clBuffer)) << m_sRecit << '\n' << sEtat();
        clBuffer.SeekLecture(0);
        ASSERT_TRUE(pclRelue->bChargeDepuisBuffer(clBuffer)) << m_sRecit << '\n' << sEtat();
        EXPECT_EQ(sEtatDe(*pclRelue, eEtat::Enregistre), sEtatDe(clRequete(), eEtat::Enregistre)) << m_sRecit;
    }

    std::mt19937 m_clHasard;
    // Filled by Joue and read by RemplaceRequete, which rewinds it first.
    CTQBuffer m_clDepart;
    // The steps of the current sequence, with their drawn values, shown with each failure.
    std::string m_sRecit;
    std::vector<std::string> m_tabEtats;  // after each number of steps
    int m_nPosition = 0;
};

// The first table is taken by value, so it can be extended and returned without touching the
// caller's. Duplicates stay, which is how a table added twice counts double.
Gestes operator+(Gestes tabGestes, const Gestes& tabAutres)
{
    tabGestes.insert(tabGestes.end(), tabAutres.begin(), tabAutres.end());
    return tabGestes;
}

TEST_F(Hasard, ASelectGoesBackThroughEveryStateAndCanBeReadAgainInEach)
{
    // The two conditions share the parameter "p", so renaming or removing one use is tried while
    // another remains.
    editor.run(R"(CreeRequeteSimple("Essai", "Client.Nom", "Nom")
                  AjouteRubriqueResultat(0, "Etat", "Commande.Etat")
                  AjouteCondition(0, 0, 0, "Client.Pays", 0, 1, "p")
                  AjouteCondition(0, 1, 0, "Client.Pays", 0, 1, "p")
                  GenereGraphique())");
    Joue(1500, tabGestesScripts() + tabGestesConditions() + tabGestesSelection() + tabGestesEntiers());
}

TEST_F(Hasard, SoDoesAnUpdate)
{
    editor.run(R"(CreeRequeteModification("Essai", "Client"))");
    // The modification table is added twice, so its 4 actions make 8 of the 35 instead of 4 of 31.
    Joue(400, tabGestesModification() + tabGestesModification() + tabGestesConditions() + tabGestesEntiers());
}

TEST_F(Hasard, SoDoesAUnion)
{
    editor.run(R"(CreeRequeteSimple("Essai", "Client.Nom", "Nom"))");
    // The query is emptied and made a union directly, outside the history. Joue has to come after
    // this, since it takes the query as it stands for the starting state.
    clRequete().Vide();
    clRequete().SetType(eTypeRequete::Union);
    Joue(200, tabGestesUnion());
}

TEST_F(Hasard, WhatTheDescriptionMakesCanBeRun)
{
    editor.run(R"(CreeRequeteSimple("Essai", "Client.Nom", "Nom")
                  AjouteRubriqueResultat(0, "Montant", "LigneCommande.Montant"))");
    // The description session is the only action here, so apart from undo and redo each step goes
    // through a window and the result is run.
    Joue(100, tabGestesDescription());
}

}  // namespace
