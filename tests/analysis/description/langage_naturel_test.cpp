/*
 * Pins down, character for character, the French sentence that CLangageNaturel makes of a query.
 * sDecrit describes one query as UTF-8 text, plain or rich. VerifieLesPhrases runs it over a table
 * of typed SQL, and the tests that need rich text or a query built by hand call it themselves.
 * Leading and double spaces in the expected texts are part of what is compared, so a change of
 * spacing in the generator shows up here.
 */
#include "analysis/description/langage_naturel.h"

#include "../requete_essai.h"

namespace
{

// A query that bDecritRequete refuses gives "(rien)", which keeps a refusal apart from an empty
// sentence.
std::string sDecrit(CRequete& clRequete, bool bRiche = false)
{
    // The same description code writes both forms: bRiche alone decides whether the string
    // collects control words.
    CTStringRTF clTexte(bRiche);
    // The condition is evaluated first, so clTexte is filled before sGetTexte reads it.
    return CLangageNaturel(clRequete).bDecritRequete(clTexte) ? os::toUtf8(clTexte.sGetTexte()) : "(rien)";
}

// A typed query, and the sentence that tells it.
struct stCas
{
    // A view, so the text must outlive the call to VerifieLesPhrases. Literals do, and so do
    // strings concatenated inside the braces of that call, which last until its full expression
    // ends.
    TextView sSQL;
    std::string sAttendu;
};

// One editor serves the whole table. EXPECT_EQ goes on after a mismatch, and the SQL printed with
// it tells which case failed.
void VerifieLesPhrases(std::initializer_list<stCas> tabCas)
{
    test::Editor editor;
    for (const auto& [sSQL, sAttendu] : tabCas)
        EXPECT_EQ(sDecrit(*pclRequeteDe(editor, sSQL)), sAttendu) << os::toUtf8(sSQL);
}

TEST(LangageNaturel, DecritAuBlancPres)
{
    // An item is told with its file when two results share its name: Nom is, Ville is not. LIMIT
    // 5, 20 puts the count second, hence 20 rows counted from row 5. In HAVING, COUNT(*) is also a
    // result and goes by its alias n, while MAX(Nom) has no alias and is spelled out. Two grouped
    // items take parentheses and "identiques", one takes neither. DELETE has no description.
    VerifieLesPhrases({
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
         "Compter le nombre de résultats de la requête  et trouve le maximum des Nom (du fichier Client)  par (Pays et Ville) "
         "identiques en ne gardant que les groupes tels que la valeur de n est supérieure à 1\r\n ET le maximum de "
         "Client.Nom est supérieur à 'A' ."},
        {u"SELECT SUM(Montant) AS s FROM LigneCommande HAVING SUM(Montant) >= 10",
         "Faire la somme des Montant (du fichier LigneCommande)  seulement si la valeur de s est supérieure ou égale à 10 ."},
        {u"SELECT Pays, Ville FROM Client GROUP BY Pays, Ville",
         " Afficher tous les Pays et Ville par (Pays et Ville) identiques."},
        {u"DELETE FROM Client", "(rien)"},
    });
}

// A parameter is no constant of its name, whatever the item's type.
TEST(LangageNaturel, UnParametreSeLitCommeTel)
{
    // Both spellings, {p} and :debut, come out in braces, while typed values such as 'A' and
    // 'Livrée' keep their quotes. The parameter stands in turn after =, after LIKE, as the upper
    // bound of BETWEEN and in HAVING.
    VerifieLesPhrases({
        {u"SELECT Nom FROM Client WHERE Pays = {p}", " Afficher tous les Nom  tels que Client.Pays  est égal à {p} ."},
        {u"SELECT Nom FROM Client WHERE Ville LIKE :debut",
         " Afficher tous les Nom  tels que Client.Ville  correspond à {debut} ."},
        {u"SELECT Nom FROM Client WHERE Ville BETWEEN 'A' AND {fin}",
         " Afficher tous les Nom  tels que Client.Ville  est compris entre 'A' et {fin} ."},
        {u"SELECT IDCommande FROM Commande WHERE Etat = 'Livrée'",
         " Afficher tous les IDCommande  tels que Commande.Etat  est égal à 'Livrée' ."},
        {u"SELECT Pays, COUNT(*) AS n FROM Client GROUP BY Pays HAVING COUNT(*) > {seuil}",
         "Compter le nombre de résultats de la requête  par Pays en ne gardant que les groupes tels que la valeur de n "
         "est supérieure à {seuil} ."},
    });
}

// Two queries that differ by the rows kept without a match are not told alike.
TEST(LangageNaturel, DitLesLignesQuUneJointureExterneGarde)
{
    // Commande RIGHT JOIN Client keeps the same rows as Client LEFT JOIN Commande, so both give
    // the same sentence. In the chain of two joins, the left side of the second is already the
    // result of the first, which is why it names Client and Commande together.
    VerifieLesPhrases({
        {u"SELECT Nom, IDCommande FROM Client JOIN Commande ON Client.IDClient = Commande.IDClient",
         " Afficher tous les Nom et IDCommande."},
        {u"SELECT Nom, IDCommande FROM Client LEFT JOIN Commande ON Client.IDClient = Commande.IDClient",
         " Afficher tous les Nom et IDCommande. Les lignes de Client sans correspondance dans Commande sont aussi prises "
         "en compte."},
        {u"SELECT Nom, IDCommande FROM Commande RIGHT JOIN Client ON Client.IDClient = Commande.IDClient",
         " Afficher tous les Nom et IDCommande. Les lignes de Client sans correspondance dans Commande sont aussi prises "
         "en compte."},
        {u"SELECT Nom, IDCommande FROM Client FULL JOIN Commande ON Client.IDClient = Commande.IDClient",
         " Afficher tous les Nom et IDCommande. Les lignes de Client sans correspondance dans Commande, et inversement, "
         "sont aussi prises en compte."},
        {u"SELECT Nom, Commande.IDCommande, Montant FROM Client LEFT JOIN Commande ON Client.IDClient = Commande.IDClient "
         u"LEFT JOIN LigneCommande ON Commande.IDCommande = LigneCommande.IDCommande",
         " Afficher tous les Nom, IDCommande et Montant. Les lignes de Client sans correspondance dans Commande sont "
         "aussi prises en compte. Les lignes de Client et Commande sans correspondance dans LigneCommande sont aussi "
         "prises en compte."},
    });
}

// A condition that every row must meet, on an item of the files that a row kept without a match lacks, throws that row
// away: the sentence does not say it is kept. A test for NULL, a condition on the other side, one under an OR and one
// on a parameter, which the test may leave out, do not.
TEST(LangageNaturel, DitQuUneConditionEcarteLesLignesSansCorrespondance)
{
    const std::string sDebut = " Afficher tous les Nom et IDCommande  tels que ";
    // Starts with a space because it follows the " ." that closes the condition.
    const std::string sGardees = " Les lignes de Client sans correspondance dans Commande sont aussi prises en compte.";
    // A view cannot be joined to a literal with +, so each case below first copies it into a
    // CTString.
    constexpr TextView sJointure = u"SELECT Nom, IDCommande FROM Client LEFT JOIN Commande ON Client.IDClient = "
                                   u"Commande.IDClient WHERE ";
    // A client without an order has NULL in Commande.Etat. Comparing that with 'Livrée' is not
    // true, so WHERE drops the row; IS NULL is true and keeps it. With the OR, a client in France
    // still passes through the second half.
    VerifieLesPhrases({
        {CTString(sJointure) + u"Commande.Etat = 'Livrée'",
         sDebut +
             "Commande.Etat  est égal à 'Livrée' . Les lignes de Client sans correspondance dans Commande seraient "
             "aussi prises en compte, mais la condition sur Commande.Etat les écarte."},
        {CTString(sJointure) + u"Commande.Etat IS NULL", sDebut + "Commande.Etat  est nulle  ." + sGardees},
        {CTString(sJointure) + u"Client.Pays = 'France'", sDebut + "Client.Pays  est égal à 'France' ." + sGardees},
        {CTString(sJointure) + u"Commande.Etat = 'Livrée' OR Client.Pays = 'France'",
         sDebut + "Commande.Etat  est égal à 'Livrée' OU Client.Pays  est égal à 'France' ." + sGardees},
        {CTString(sJointure) + u"Commande.Etat = {Etat}", sDebut + "Commande.Etat  est égal à {Etat} ." + sGardees},
    });
}

// A phrase that goes on the sentence starts in lower case, in rich text too, where control words open it.
TEST(LangageNaturel, UneSuiteDePhraseSansMajuscule)
{
    test::Editor editor;
    // Two aggregates are needed: the second phrase is the one that carries on the sentence.
    const TRef<CRequete> pclRequete =
        pclRequeteDe(editor, u"SELECT SUM(Montant) AS s, COUNT(IDLigne) AS n FROM LigneCommande");
    // The verb is "Compter" when it opens a description, and "compter" here after "et".
    EXPECT_THAT(sDecrit(*pclRequete),
                testing::HasSubstr("(du fichier LigneCommande)  et compter le nombre de IDLigne"));
    // The phrase begins with \b\cf2, so its first character is a backslash: the letter to put in
    // lower case is the one after the control words.
    EXPECT_THAT(sDecrit(*pclRequete, true), testing::HasSubstr("\\par  et \\b\\cf2compter le nombre"));
}

TEST(LangageNaturel, DecritUneUnion)
{
    test::Editor editor;
    const TRef<CRequete> pclUnion = clCree<CRequete>();
    pclUnion->SetType(eTypeRequete::Union);
    // The union names no query yet, so there is nothing to describe.
    EXPECT_EQ(sDecrit(*pclUnion), "(rien)");

    pclUnion->stGetOptions().bDistinct = true;
    for (const TextView sPartie : {u"R1", u"R2", u"R3"})
        pclUnion->pclAjouteFichierSource(sPartie);
    // The queries are listed in the order they were added, with commas and a last "et"; bDistinct
    // brings the second sentence.
    EXPECT_EQ(sDecrit(*pclUnion), " Afficher le résultat des requêtes R1, R2 et R3. Les doublons sont éliminés.");
}

TEST(LangageNaturel, UneValeurNeDevientJamaisDuRTF)
{
    test::Editor editor;
    // The value is C:\par éè}. Copied unescaped into rich text, \par would start a paragraph and
    // the brace would close a group.
    const TRef<CRequete> pclRequete = pclRequeteDe(editor, u"SELECT Nom FROM Client WHERE Ville = 'C:\\par éè}'");
    // In plain text the value stays as typed. The dot in the pattern stands for the backslash.
    EXPECT_THAT(sDecrit(*pclRequete), testing::MatchesRegex(" Afficher tous les Nom  tels que .*C:.par éè}.* \\."));

    const std::string sRiche = sDecrit(*pclRequete, true);
    EXPECT_THAT(sRiche, testing::HasSubstr(R"(\fs16  \b Afficher tous les \b0 Nom \i  tels que )"));
    EXPECT_THAT(sRiche, testing::HasSubstr(R"(C:\\par {\uc0\u233\u232}\})"));
    // The italics are closed before the full stop, and the last brace ends the rich text itself.
    EXPECT_THAT(sRiche, testing::EndsWith(R"( \i0.})"));
}

}  // namespace
