/*
 * Exercises the SQL language service of the editor: colouring a line, completing a word and
 * compiling a whole source. The fixture opens a project with one saved query, ClientsActifs, and
 * one open query, Essai, and its helpers turn the results of the service into plain strings and
 * lists that the tests compare. Other tests feed it broken or unusual text, change the database
 * under it, or check how a compiled source enters the query and its undo steps.
 */
#include "analysis/langage/langage_sql.h"

#include "../requete_essai.h"
#include "editor/document/doc_requete.h"
#include "model/config_editeur.h"

namespace
{

using testing::ElementsAre;
using testing::IsEmpty;

// The fixture is itself the sink for references that a compilation asks for, and drops what it
// receives.
class Langage : public testing::Test, private IPuitsReferences
{
protected:
    Langage()
    {
        // ClientsActifs is saved so that it can be proposed and coloured as a source; Essai,
        // created last, is the query that the helpers work on.
        editor.run(R"(CreeRequeteSimple("ClientsActifs", "Client.Nom", "NomActif")
                      SauveRequete()
                      CreeRequeteSimple("Essai", "Client.Nom", "Nom"))");
    }

    ILangage& iLangage() { return *editor.code().language(); }
    CDocRequete& clDocument() { return editor.active<CDocRequete>(); }

    // Each token but the blanks, as it is spelt, with its code.
    std::string sJetons(TextView sLigne)
    {
        // The pieces are cut from the returned text, not from sLigne, because known words come
        // back respelt: "client" gives "Client:14".
        const auto [sTexte, tabJetons] = iLangage().stColorieLigne(u"Essai", sLigne);
        CTStringArray tabMorceaux;
        for (std::size_t nPosition = 0; const auto [nLongueur, eGenre] : tabJetons)
        {
            if (eGenre != eJeton::Espaces)
                tabMorceaux.push_back(os::format(u"%s:%d", sTexte.substr(nPosition, nLongueur), eGenre));
            // Blanks are left out of the result but still count in the position, or each later
            // piece would be cut too early.
            nPosition += nLongueur;
        }
        return os::toUtf8(tabMorceaux.sJoint(u" "));
    }

    stCompletion stComplete(const Text& sLigne, int nColonne)
    {
        // The line is passed as a list of one, so the caret's line is 0.
        return iLangage().stComplete(u"Essai", {&sLigne, 1}, {0, nColonne});
    }

    std::vector<std::string> tabPropositions(const Text& sLigne)
    {
        std::vector<std::string> tabNoms;
        for (const stProposition& stUne : stComplete(sLigne, static_cast<int>(sLigne.size())).tabPropositions)
            tabNoms.push_back(os::toUtf8(stUne.sInsertion));
        return tabNoms;
    }

    std::vector<stMessageCompilation> tabCompile(TextView sSource)
    {
        return iLangage().tabCompile(u"Essai", sSource, *this);
    }

    test::Editor editor;

private:
    void declareReference(TextView) override {}
};

TEST_F(Langage, ColorieEtRendLeurOrthographeAuxMotsConnus)
{
    // A doubled quote does not continue a string: 'it' ends at the second quote, and the next one
    // opens a string that runs to the end of the line, {p} included. After "nom.", select is an
    // ordinary name, 8, and no longer the keyword, 7.
    const std::pair<TextView, std::string> tabCas[] = {
        {u"select client.nom, x -- from", "SELECT:7 Client:14 .:3 Nom:14 ,:3 x:8 -- from:4"},
        {u"0xFF 12.5.a 'it''s {p}", "0xFF:5 12.5:5 .:3 a:8 'it':6 's {p}:6"},
        {u"{p 1}=rv.Nom // fin", "{p 1}:10 =:3 RV:7 .:3 Nom:8 // fin:4"},
        {u"clientsactifs nom.select", "ClientsActifs:14 Nom:14 .:3 select:8"},
        {u"[Client].Nom [l'an daté] x[1]", "[Client]:14 .:3 Nom:14 [l'an daté]:8 x:8 [:3 1:5 ]:3"},
    };
    for (const auto& [sLigne, sAttendu] : tabCas)
        EXPECT_EQ(sJetons(sLigne), sAttendu);

    // In expression mode "from" is no keyword and gets 8, like any unknown name, while UPPER keeps
    // 7.
    CReqLangageSQLEx::pclGetInstance()->SetModeExpression(true);
    EXPECT_EQ(sJetons(u"from upper"), "from:8 UPPER:7");
}

TEST_F(Langage, CompleteSelonLeContexte)
{
    // Two letters propose nothing and three do. After the dot of a known file no letter is needed,
    // and a word already complete, such as select, gets no proposal.
    EXPECT_THAT(tabPropositions(u"FROM cl"), IsEmpty());
    EXPECT_THAT(tabPropositions(u"FROM cli"), ElementsAre("Client", "ClientsActifs"));
    EXPECT_THAT(tabPropositions(u"dis"), ElementsAre("DISTINCT"));
    EXPECT_THAT(tabPropositions(u"select"), IsEmpty());
    EXPECT_THAT(tabPropositions(u"(categorie."), ElementsAre("IDCategorie", "Libelle"));
    EXPECT_THAT(tabPropositions(u"ClientsActifs.nom"), ElementsAre("NomActif"));
    EXPECT_THAT(tabPropositions(u"x.Client.Nom"), IsEmpty());

    // The caret stands between "Cli" and "xx", yet the range to replace is the whole word, columns
    // 2 to 7, end excluded.
    const stCompletion stMilieu = stComplete(u"a Clixx b", 5);
    EXPECT_EQ(std::pair(stMilieu.nDebut, stMilieu.nFin), std::pair(2, 7));
    EXPECT_THAT(stComplete(u"Cli", 2000).tabPropositions, IsEmpty());
}

// Whatever is typed, the tokens cover the line up to its end, and a proposal replaces a part of the line.
TEST_F(Langage, UnTexteQuelconqueNeLesDeroutePas)
{
    using namespace std::literals;
    // The sv suffix keeps the length of literals that contain a null character. The lone surrogate
    // is split from "cli" because the hexadecimal escape would otherwise take the c as one more
    // digit.
    const TextView tabLignes[] = {
        u"'"sv,
        u"select 'it''s"sv,
        u"--"sv,
        u"/* x"sv,
        u"{p"sv,
        u"[Client"sv,
        u"[]"sv,
        u"[Client]."sv,
        u"0x"sv,
        u"1..2"sv,
        u"Client..nom"sv,
        u".nom"sv,
        u"rv."sv,
        u"été.ñom"sv,
        u"日本語.テ"sv,
        u"😀.😀"sv,
        u"\xD800"
        u"cli"sv,
        u"\uFF21\uFF10.\uFF41"sv,
        u"Client\u00A0Nom"sv,
        u"cli\0ent"sv,
        u"\bcli"sv,
    };
    for (const TextView sLigne : tabLignes)
    {
        const auto [sTexte, tabJetons] = iLangage().stColorieLigne(u"Essai", sLigne);
        int nCouverts = 0;
        for (const stJeton stJeton : tabJetons)
        {
            EXPECT_GT(stJeton.nLongueur, 0) << os::toUtf8(Text(sLigne));
            nCouverts += stJeton.nLongueur;
        }
        EXPECT_EQ(sTexte.size(), sLigne.size());
        // Tokens stop at the first null or backspace: 3 characters for "cli\0ent", none for
        // "\bcli". Without either, find_first_of gives npos and the minimum is the whole length.
        EXPECT_EQ(nCouverts, static_cast<int>(std::min(sLigne.find_first_of(u"\0\b"sv), sLigne.size())));

        const Text sCopie(sLigne);
        // One column before the line and one past its end are tried too.
        for (int nColonne = -1; nColonne <= static_cast<int>(sLigne.size()) + 1; ++nColonne)
        {
            const stCompletion stListe = stComplete(sCopie, nColonne);
            EXPECT_TRUE(stListe.tabPropositions.empty() || (0 <= stListe.nDebut && stListe.nDebut <= stListe.nFin &&
                                                            stListe.nFin <= static_cast<int>(sLigne.size())))
                << os::toUtf8(sCopie) << " " << nColonne;
        }
    }
}

TEST_F(Langage, SuitLesChangementsDeLAnalyse)
{
    EXPECT_THAT(tabPropositions(u"lig"), ElementsAre("LigneCommande"));
    // The table is created directly in the database, so the catalogue has to be reloaded before it
    // can be proposed. Its name holds blanks and comes out in brackets.
    editor.sqlite("CREATE TABLE [Lignes en attente] (a)");
    editor.project().reloadCatalog();
    EXPECT_THAT(tabPropositions(u"lig"), ElementsAre("LigneCommande", "[Lignes en attente]"));
}

TEST_F(Langage, UneRequeteGraphiqueIgnoreLaSource)
{
    EXPECT_THAT(tabCompile(u"n'importe quoi"), IsEmpty());
    EXPECT_TRUE(clDocument().clGetRequete().bEstGraphique());
}

TEST_F(Langage, UneRequeteSaisiePrendSaSourceEnUneEtape)
{
    clDocument().clGetRequete().bSetCodeSQL(u"SELECT 1", clDocument().piGetAnalyse());
    const TextView sFautif = u"SELECT Nom\r\nFROM Clint";
    // The same text is compiled twice, and a single undo below must still give back SELECT 1: the
    // second compilation adds no step.
    tabCompile(sFautif);
    const std::vector<stMessageCompilation> tabMessages = tabCompile(sFautif);
    ASSERT_EQ(tabMessages.size(), 1u);
    EXPECT_TRUE(tabMessages[0].bErreur);
    EXPECT_EQ(std::pair(tabMessages[0].stDebut.nLigne, tabMessages[0].stDebut.nColonne), std::pair(1, 5));
    EXPECT_EQ(clDocument().clGetRequete().sGetCodeSQL(), sFautif);

    clDocument().bUndo();
    EXPECT_EQ(clDocument().clGetRequete().sGetCodeSQL(), u"SELECT 1");

    // This setting silences the messages, but the faulty source is still stored.
    clGetConfigEditeur().SetSansAvertissement(true);
    EXPECT_THAT(tabCompile(sFautif), IsEmpty());
    EXPECT_EQ(clDocument().clGetRequete().sGetCodeSQL(), sFautif);
}

}  // namespace
