// Whatever a step keeps of the query, undo and redo bring back the very objects with the fields they had.

#include "commands/requete/affectations.h"
#include "model/conditions/cond_sel.h"
#include "requete_editee.h"

namespace
{

// Goes to bVerifieFichiers after each accepted step of the cases that set bPurge.
constexpr stOptionsVerification SANS_QUESTION = {.bSilencieux = true, .bGardeJointures = true};
// A step that no script takes: the first assignment goes.
constexpr const char* DESAFFECTE = "-";

// The objects that the steps hand around, by address, and what they make of the query.
struct stPhoto
{
    // Both texts come from sEtatDe: here the complete view, and below it the view limited to what
    // a stream keeps.
    std::string sEtat;
    std::string sEnregistre;
    // Addresses are compared and never followed, so a photo stays usable after an object it lists
    // has left the query. An equal copy at another address counts as a difference.
    std::vector<const void*> tabObjets;
    std::vector<const void*> tabParNom;  // what the names used by the steps find

    // Memberwise: the texts must match, and both lists must hold the same addresses in the same
    // order.
    bool operator==(const stPhoto&) const = default;
};

template <class T>
void Ajoute(std::vector<const void*>& tabObjets, const TListe<T>& tabListe)
{
    for (const T* pclObjet : tabListe)
        tabObjets.push_back(pclObjet);
}

// Collects in a fixed order, so that two photos can be compared position by position. A list added
// here must be added for all photos alike, which holds as long as this function is their one
// source.
stPhoto stPhotoDe(CRequete& clRequete)
{
    stPhoto stResultat{sEtatDe(clRequete), sEtatDe(clRequete, eEtat::Enregistre), {}};
    std::vector<const void*>& tabObjets = stResultat.tabObjets;
    Ajoute(tabObjets, clRequete.tabGetFichiersSource());
    Ajoute(tabObjets, clRequete.tabGetRubriquesAnalyse());
    Ajoute(tabObjets, clRequete.tabGetRubriquesTri());
    Ajoute(tabObjets, clRequete.tabGetRubriquesGroupe());
    Ajoute(tabObjets, clRequete.tabGetParametres());
    // Each result item gives two addresses, its own and that of the item beneath it, so replacing
    // only the inner object shows as well.
    for (const CRubAlias* pclResultat : clRequete.tabGetRubriquesResultat())
        tabObjets.insert(tabObjets.end(), {pclResultat, pclResultat->pclGetRubrique()});
    for (const eTypeCondition eType : {eTypeCondition::Where, eTypeCondition::Having})
    {
        // The root is recorded apart from the leaves: a tree rebuilt around the same leaves would
        // otherwise pass for the old one.
        tabObjets.push_back(clRequete.pclGetConditionBase(eType)->pclGetRacine());
        for (int i = 0; i < clRequete.nGetNbFeuille(eType); ++i)
        {
            const CCondSel* pclFeuille = clRequete.pclGetFeuille(i, eType);
            tabObjets.insert(tabObjets.end(), {pclFeuille, pclFeuille->pclGetRubrique(), pclFeuille->pclGetValeur()});
        }
    }
    // Asks the query by name as well as walking its lists: an undo that puts an object back in its
    // list while the name finds another one fails here. All names are looked up in every photo,
    // whichever step ran, to keep positions aligned.
    for (const TextView sNom : {u"Nom", u"Pays", u"Qui", u"Quand", u"Combien", u"Ville", u"Lieu"})
        stResultat.tabParNom.push_back(clRequete.pclChercheRubriqueResultat(sNom));
    for (const TextView sNom :
         {u"Client.Nom", u"Client.Pays", u"Client.Ville", u"Commande.IDClient", u"LigneCommande.Montant"})
        stResultat.tabParNom.push_back(clRequete.pclChercheRubriqueAnalyse(sNom));
    return stResultat;
}

// Each case builds a query, takes a photo of it, then one more after each accepted step. The
// history is then walked both ways, and the query is compared with the photo of the position
// reached after every single move.
TEST_F(RequeteEditee, UndoAndRedoBringBackTheSameObjectsWithTheirFields)
{
    const struct
    {
        const char* pszNom;
        const char* pszRequete;
        // A step marked "!" is refused, and leaves the history as it was.
        std::vector<const char*> tabEtapes;
        bool bPurge = false;  // as the document does after a step, outside the history
    } tabCas[] = {
        {"result items",
         R"(CreeRequeteSimple("H1", "Client.Nom", "Nom"))",
         {R"(AjouteRubriqueResultat(0, "Pays", "Client.Pays"))", R"(ChangeIndiceRubriqueResultat("Pays", 0))",
          R"(RenommeRubriqueResultat("Nom", "Qui"))", R"(SupprimeRubriqueResultat("Pays"))"}},
        {"joins",
         R"(CreeRequeteSimple("H2", "Client.Nom", "Nom"))",
         {R"(AjouteRubriqueResultat(0, "Quand", "Commande.IDClient"))", R"(SupprimeRubriqueResultat("Quand"))",
          R"(AjouteRubriqueResultat(2, "Combien", "LigneCommande.Montant"))"},
         true},
        {"conditions and what they take away with them",
         R"(CreeRequeteSimple("H3", "Client.Nom", "Nom")
            AjouteCondition(0, 1, 0, "Client.Pays", 0, 1, "p"))",
         {R"(AjouteCondition(0, 2, 0, "Client.Nom", 0, 0, "y"))", R"(FModifieValeurParametre("p", "Suisse"))",
          R"(AjouteCondition(0, 3, 0, "Client.Ville", 0, 1, "r"))", R"(SupprimeCondition(1))"}},
        {"sorts and groups",
         R"(CreeRequeteSimple("H4", "Client.Nom", "Nom")
            AjouteRubriqueResultat(0, "Ville", "Client.Ville"))",
         {R"(AjouteRubriqueTri("Nom", 0))", R"(AjouteRubriqueGroupe(0, "Client.Ville"))",
          R"(AjouteRubriqueTri("Ville", 1))", R"(SupprimeRubriqueTri(0))"},
         true},
        {"parameters",
         R"(CreeRequeteSimple("H5", "Client.Nom", "Nom")
            AjouteCondition(0, 1, 0, "Client.Pays", 0, 1, "p"))",
         {R"(FModifieNomParametre("p", "q"))", R"(FModifieActiveParametre("q", 0))"}},
        {"assignments", R"(CreeRequeteModification("H6", "Client"))", {DESAFFECTE, DESAFFECTE}},
        {"refused, then done",
         R"(CreeRequeteSimple("H7", "Client.Nom", "Nom"))",
         {R"(!SupprimeRubriqueResultat("Personne"))", R"(RenommeRubriqueResultat("Nom", "Lieu"))"}},
    };
    for (const auto& stCas : tabCas)
    {
        SCOPED_TRACE(stCas.pszNom);
        editor.run(stCas.pszRequete);
        // Photo 0 is the query before any step, so tabPhotos[n] shows it after n accepted steps.
        // The walk below never undoes past photo 0.
        std::vector<stPhoto> tabPhotos{stPhotoDe(clRequete())};
        for (std::string_view sEtape : stCas.tabEtapes)
        {
            const bool bRefusee = sEtape.starts_with('!');
            // Read before the step runs: an accepted step must put another command first in the
            // history, a refused one must leave this same command there.
            const CFoncUtil* pclAvant = clDocument().clGetContremaitre().pclPremiereFonc();
            if (sEtape == DESAFFECTE)
                clDocument().nExecute<CFoncSupprimeInsert>(clRequete().pclGetInsertRubrique(0));
            else
                EXPECT_EQ(editor.attempt(sEtape.substr(bRefusee ? 1 : 0)).ok, !bRefusee) << sEtape;
            // An assertion that stops the test, since the walk below counts on exactly one history
            // entry for each photo after the first.
            ASSERT_EQ(clDocument().clGetContremaitre().pclPremiereFonc() == pclAvant, bRefusee) << sEtape;
            if (bRefusee)
                continue;
            // Runs before the photo, which therefore shows the query after the purge. Undo and
            // redo must reach that same state although the purge itself has no entry in the
            // history.
            if (stCas.bPurge)
                clRequete().bVerifieFichiers(clDocument().piGetAnalyse(), SANS_QUESTION);
            tabPhotos.push_back(stPhotoDe(clRequete()));
        }

        // Back to the start, half way forward, back again, then all the way forward.
        const int nDernier = static_cast<int>(tabPhotos.size()) - 1;
        // With 4 accepted steps the targets are 0, 3, 0 and 4, hence 4 undos, 3 redos, 3 undos and
        // 4 redos. With 1 step they are 0, 1, 0 and 1. A case needs at least one accepted step:
        // with none, the second target would be 1, beyond the last photo.
        int nPosition = nDernier;
        for (const int nCible : {0, nDernier / 2 + 1, 0, nDernier})
        {
            while (nPosition != nCible)
            {
                const bool bUndo = nCible < nPosition;
                ASSERT_TRUE(bUndo ? clDocument().bUndo() : clDocument().bRedo());
                // Moves along with the history, so that it is the index of the photo expected now.
                nPosition += bUndo ? -1 : 1;
                EXPECT_EQ(stPhotoDe(clRequete()), tabPhotos[nPosition]) << "at step " << nPosition;
            }
        }
    }
}

}  // namespace
