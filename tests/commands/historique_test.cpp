// Whatever a step keeps of the query, undo and redo bring back the very objects with the fields they had.

#include "model/conditions/cond_sel.h"
#include "requete_editee.h"

namespace
{

constexpr stOptionsVerification SANS_QUESTION = {.bSilencieux = true, .bGardeJointures = true};

// The objects that the steps hand around, by address, and what they make of the query.
struct stPhoto
{
    std::string sEtat;
    std::string sEnregistre;
    std::vector<const void*> tabObjets;

    bool operator==(const stPhoto&) const = default;
};

template <class T>
void Ajoute(std::vector<const void*>& tabObjets, const TListe<T>& tabListe)
{
    for (const T* pclObjet : tabListe)
        tabObjets.push_back(pclObjet);
}

stPhoto stPhotoDe(CRequete& clRequete)
{
    stPhoto stResultat{sEtatDe(clRequete), sEtatDe(clRequete, eEtat::Enregistre), {}};
    std::vector<const void*>& tabObjets = stResultat.tabObjets;
    Ajoute(tabObjets, clRequete.tabGetFichiersSource());
    Ajoute(tabObjets, clRequete.tabGetRubriquesAnalyse());
    Ajoute(tabObjets, clRequete.tabGetRubriquesTri());
    Ajoute(tabObjets, clRequete.tabGetRubriquesGroupe());
    Ajoute(tabObjets, clRequete.tabGetParametres());
    for (const CRubAlias* pclResultat : clRequete.tabGetRubriquesResultat())
        tabObjets.insert(tabObjets.end(), {pclResultat, pclResultat->pclGetRubrique()});
    for (const eTypeCondition eType : {eTypeCondition::Where, eTypeCondition::Having})
    {
        tabObjets.push_back(clRequete.pclGetConditionBase(eType)->pclGetRacine());
        for (int i = 0; i < clRequete.nGetNbFeuille(eType); ++i)
        {
            const CCondSel* pclFeuille = clRequete.pclGetFeuille(i, eType);
            tabObjets.insert(tabObjets.end(), {pclFeuille, pclFeuille->pclGetRubrique(), pclFeuille->pclGetValeur()});
        }
    }
    return stResultat;
}

class Historique : public RequeteEditee
{
protected:
    Historique()
    {
        editor.run(R"(CreeRequeteSimple("Essai", "Client.Nom", "Nom")
                      AjouteRubriqueResultat(0, "Ville", "Client.Ville")
                      AjouteCondition(0, 1, 0, "Client.Pays", 0, 1, "p")
                      AjouteCondition(0, 2, 0, "Client.Ville", 0, 0, "x"))");
    }
};

TEST_F(Historique, UndoAndRedoBringBackTheSameObjectsWithTheirFields)
{
    const struct
    {
        const char* pszNom;
        std::vector<const char*> tabEtapes;
        bool bPurge = false;  // the refresh that the document makes after a step, outside the history
    } tabCas[] = {
        {"result items",
         {R"(AjouteRubriqueResultat(0, "Pays", "Client.Pays"))", R"(SupprimeRubriqueResultat("Ville"))",
          R"(RenommeRubriqueResultat("Nom", "Qui"))"}},
        {"moves and joins",
         {R"(AjouteRubriqueResultat(0, "Quand", "Commande.Date"))", R"(SupprimeRubriqueResultat("Quand"))",
          R"(AjouteRubriqueResultat(2, "Combien", "LigneCommande.Montant"))"},
         true},
        {"conditions",
         {R"(AjouteCondition(0, 3, 0, "Client.Nom", 0, 0, "y"))", R"(SupprimeCondition(1))",
          R"(FModifieValeurParametre("p", "Suisse"))"}},
        {"sorts and groups",
         {R"(AjouteRubriqueTri("Nom", 0))", R"(AjouteRubriqueGroupe(0, "Client.Ville"))",
          R"(AjouteRubriqueTri("Ville", 1))", R"(SupprimeRubriqueTri(0))"},
         true},
        {"parameters", {R"(FModifieNomParametre("p", "q"))", R"(FModifieActiveParametre("q", 0))"}},
        {"refused, then done",
         {R"(SupprimeRubriqueResultat("Personne"))", R"(RenommeRubriqueResultat("Ville", "Lieu"))"}},
    };
    for (const auto& stCas : tabCas)
    {
        SCOPED_TRACE(stCas.pszNom);
        std::vector<stPhoto> tabPhotos{stPhotoDe(clRequete())};
        for (const char* pszEtape : stCas.tabEtapes)
        {
            const CFoncUtil* pclAvant = clDocument().clGetContremaitre().pclPremiereFonc();
            editor.attempt(pszEtape);
            if (clDocument().clGetContremaitre().pclPremiereFonc() == pclAvant)
                continue;
            if (stCas.bPurge)
                clRequete().bVerifieFichiers(clDocument().piGetAnalyse(), SANS_QUESTION);
            tabPhotos.push_back(stPhotoDe(clRequete()));
        }
        ASSERT_GT(tabPhotos.size(), 1u);

        // Back to the start, half way forward, back again, then all the way forward.
        const int nDernier = static_cast<int>(tabPhotos.size()) - 1;
        int nPosition = nDernier;
        for (const int nCible : {0, nDernier / 2 + 1, 0, nDernier})
        {
            while (nPosition != nCible)
            {
                const bool bUndo = nCible < nPosition;
                ASSERT_TRUE(bUndo ? clDocument().bUndo() : clDocument().bRedo());
                nPosition += bUndo ? -1 : 1;
                EXPECT_EQ(stPhotoDe(clRequete()), tabPhotos[nPosition]) << "at step " << nPosition;
            }
        }
        clDocument().bUndo(nDernier);
    }
}

}  // namespace
