#include "analysis/description/langage_naturel.h"

#include "../requete_essai.h"

namespace
{

std::string sDecrit(CRequete& clRequete, bool bRiche = false)
{
    CTStringRTF clTexte(bRiche);
    return CLangageNaturel(clRequete).bDecritRequete(clTexte) ? os::toUtf8(clTexte.sGetTexte()) : "(rien)";
}

TEST(LangageNaturel, DecritAuBlancPres)
{
    const std::pair<TextView, std::string> tabCas[] = {
        {u"SELECT Nom, Prenom, Ville FROM Client", " Afficher tous les Nom, Prenom et Ville."},
        {u"SELECT Client.Nom AS a, Vendeur.Nom AS b, Ville FROM Client, Vendeur",
         " Afficher tous les Nom (du fichier Client), Nom (du fichier Vendeur) et Ville."},
        {u"SELECT DISTINCT TOP 10 Designation, Prix * 2 AS Double FROM Produit ORDER BY Designation, Double DESC",
         " Afficher tous les Designation et Double. Le résultat est trié selon la valeur de Designation par ordre croissant "
         "et Double par ordre décroissant. Les doublons sont éliminés. Seules les 10 premières lignes de la requête (selon "
         "le tri) seront affichées."},
        {u"SELECT Nom FROM Client LIMIT 5, 20",
         " Afficher tous les Nom. Seules les 20 lignes à compter de la ligne 5 de la requête (selon le tri) seront affichées."},
        {u"SELECT IDProduit, SUM(Montant) AS s FROM LigneCommande GROUP BY IDProduit",
         "Faire la somme des Montant (du fichier LigneCommande)  par IDProduit."},
        {u"SELECT COUNT(DISTINCT Ville) AS n FROM Client",
         "Compter le nombre de Ville (du fichier Client)  non 'Null'  et différents."},
        {u"SELECT Pays, Ville, COUNT(*) AS n FROM Client GROUP BY Pays, Ville HAVING COUNT(*) > 1 AND MAX(Nom) > 'A'",
         "Compter le nombre de résultats de la requête  et Trouve le maximum des Nom (du fichier Client)  par (Pays et Ville) "
         "identiques."},
        {u"DELETE FROM Client", "(rien)"},
    };
    test::Editor editor;
    for (const auto& [sSQL, sAttendu] : tabCas)
        EXPECT_EQ(sDecrit(*pclRequeteDe(editor, sSQL)), sAttendu);
}

TEST(LangageNaturel, DecritUneUnion)
{
    test::Editor editor;
    const TRef<CRequete> pclUnion = clCree<CRequete>();
    pclUnion->SetType(eTypeRequete::Union);
    EXPECT_EQ(sDecrit(*pclUnion), "(rien)");

    pclUnion->stGetOptions().bDistinct = true;
    for (const TextView sPartie : {u"R1", u"R2", u"R3"})
        pclUnion->bAjouteFichierSource(sPartie);
    EXPECT_EQ(sDecrit(*pclUnion), " Afficher le résultat des requêtes R1, R2 et R3. Les doublons sont éliminés.");
}

TEST(LangageNaturel, UneValeurNeDevientJamaisDuRTF)
{
    test::Editor editor;
    const TRef<CRequete> pclRequete = pclRequeteDe(editor, u"SELECT Nom FROM Client WHERE Ville = 'C:\\par éè}'");
    EXPECT_THAT(sDecrit(*pclRequete), testing::MatchesRegex(" Afficher tous les Nom  tels que .*C:.par éè}.* \\."));

    const std::string sRiche = sDecrit(*pclRequete, true);
    EXPECT_THAT(sRiche, testing::HasSubstr(R"(\fs16  \b Afficher tous les \b0 Nom \i  tels que )"));
    EXPECT_THAT(sRiche, testing::HasSubstr(R"(C:\\par {\uc0\u233\u232}\})"));
    EXPECT_THAT(sRiche, testing::EndsWith(R"( \i0.})"));
}

}  // namespace
