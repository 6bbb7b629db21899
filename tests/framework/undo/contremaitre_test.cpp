#include "framework/undo/doc_undo_redo.h"
#include "framework/undo/groupes.h"
#include "lib/ressources.h"
#include "support/host/test_host.h"
#include "textes/annulation.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

constexpr std::uint32_t TAILLE = 100;

// A document that is a line of letters.
class CDocTexte : public CDocUndoRedo
{
public:
    std::uint32_t nGetTailleMaxUndo() const override { return m_nLimite; }

    std::string m_sTexte;
    std::uint32_t m_nLimite = 100 * TAILLE;
};

// Appends a letter. '!' is refused, with a reason, and ' ' changes nothing.
class CFTape : public CFoncUtil
{
public:
    explicit CFTape(char cLettre) : m_cLettre(cLettre) {}

    CIssue clDo(CDocUndoRedo& clDocument) override
    {
        if (m_cLettre == '!')
            return CIssue::Refus(eTexte::RienAAnnuler);
        if (bAModifie())
            bRedo(clDocument);
        return CIssue::Faite();
    }
    bool bAModifie() const override { return m_cLettre != ' '; }
    CTString GetLibelleUndo() const override { return Text(1, m_cLettre); }
    std::uint32_t nGetTaille() const override { return TAILLE; }

    bool bRedo(CDocUndoRedo& clDocument) override
    {
        static_cast<CDocTexte&>(clDocument).m_sTexte += m_cLettre;
        return true;
    }

    bool bUndo(CDocUndoRedo& clDocument) override
    {
        std::string& sTexte = static_cast<CDocTexte&>(clDocument).m_sTexte;
        EXPECT_TRUE(sTexte.ends_with(m_cLettre)) << "undone out of order";
        sTexte.pop_back();
        return true;
    }

private:
    char m_cLettre;
};

PFoncUtil pclPile(std::string_view sLettres, TextView sLibelle = u"pile", bool bGardeOrdre = false)
{
    auto pclResultat = std::make_unique<CPileFoncUtil>(sLibelle, bGardeOrdre);
    for (const char cLettre : sLettres)
        pclResultat->AjouteFils(std::make_unique<CFTape>(cLettre));
    return pclResultat;
}

// '<' undoes, '>' redoes, 'S' saves, '(' and ')' open and close a group, 'V' empties the history.
void Joue(CDocTexte& clDocument, std::string_view sGestes)
{
    CContremaitre& clContremaitre = clDocument.clGetContremaitre();
    for (const char cGeste : sGestes)
    {
        if (cGeste == '<')
            clDocument.bUndo();
        else if (cGeste == '>')
            clDocument.bRedo();
        else if (cGeste == 'S')
            clDocument.SetModifiedFlag(false);
        else if (cGeste == '(')
            clContremaitre.nDebutGroupe(u"");
        else if (cGeste == ')')
            clContremaitre.bFinGroupe();
        else if (cGeste == 'V')
            clContremaitre.VideTout();
        else
            clDocument.nExecute<CFTape>(cGeste);
    }
}

TEST(Contremaitre, HistoryAndModifiedFlag)
{
    struct stCas
    {
        std::string_view sGestes;
        std::string_view sTexte;
        bool bModifie;
        std::uint32_t nEtapesGardees = 100;
    };
    // clang-format off
    const stCas tabCas[] = {
        {"ab<<<", "", false},
        {"abS<", "a", true},
        {"abS<>", "ab", false},
        {"abS<c<", "a", true},
        {"abS<c", "ac", true},
        {"a<! >", "a", true},        // neither a failure nor an idle command cuts the redo list
        {"(abc)<", "", false},
        {"(abc)<>", "abc", true},
        {"a(b(c)d<", "abc", true},
        {"()", "", false},
        {"a))<", "", false},
        {"a(b<)<", "", false},
        {"(aSb)<", "", true},
        {"(aSb)<>", "ab", true},
        {"abc<<<", "a", true, 2},    // the saved state fell off the history
        {"aSbc<<", "a", false, 2},
        {"aVb<", "a", true},
        {"a(bcd)<<", "a", true, 2},  // too heavy a group stays whole, and alone
        {"ab<<", "a", true, 0},
    };
    // clang-format on
    for (const stCas& stAttendu : tabCas)
    {
        SCOPED_TRACE(stAttendu.sGestes);
        CDocTexte clDocument;
        clDocument.m_nLimite = stAttendu.nEtapesGardees * TAILLE;
        Joue(clDocument, stAttendu.sGestes);
        EXPECT_EQ(clDocument.m_sTexte, stAttendu.sTexte);
        EXPECT_EQ(clDocument.IsModified(), stAttendu.bModifie);
    }
}

TEST(Contremaitre, PileIsAllOrNothing)
{
    CDocTexte clDocument;
    EXPECT_EQ(clDocument.nExecuteFonc(pclPile("ab!c")), eExecution::Echouee);
    EXPECT_EQ(clDocument.m_sTexte, "");
    EXPECT_FALSE(clDocument.IsModified());

    EXPECT_EQ(clDocument.nExecuteFonc(pclPile("a bc")), eExecution::Faite);
    Joue(clDocument, "<");
    EXPECT_EQ(clDocument.m_sTexte, "");
    Joue(clDocument, ">");
    EXPECT_EQ(clDocument.m_sTexte, "abc");
}

// The idle child is not kept, so the pile cannot undo what it ran: that stays, and no step leads back past it.
TEST(Contremaitre, PileThatFailsAfterAnIdleChildEmptiesTheHistory)
{
    CDocTexte clDocument;
    Joue(clDocument, "z<>");
    EXPECT_EQ(clDocument.nExecuteFonc(pclPile("a b!c")), eExecution::Echouee);
    EXPECT_EQ(clDocument.m_sTexte, "zab");
    EXPECT_FALSE(clDocument.clGetContremaitre().bPeutUndo());
    EXPECT_FALSE(clDocument.clGetContremaitre().bPeutRedo());
}

// A step without a label of its own shows one of its children's: the one that the next undo or redo meets first.
TEST(Contremaitre, AGroupShowsTheLabelOfTheChildThatComesFirst)
{
    struct stCas
    {
        const char* pszCas;
        std::function<void(CDocTexte&)> Etape;
        const char16_t* pszUndo;
        const char16_t* pszRedo;
    };
    const auto Pile = [](bool bGardeOrdre, TextView sLibelle)
    { return [=](CDocTexte& clDocument) { clDocument.nExecuteFonc(pclPile("abc", sLibelle, bGardeOrdre)); }; };
    const stCas tabCas[] = {
        {"group", [](CDocTexte& clDocument) { Joue(clDocument, "(abc)"); }, u"a", u"c"},
        {"pile", Pile(false, u""), u"c", u"a"},
        {"labelled pile", Pile(false, u"pile"), u"pile", u"pile"},
    };
    for (const stCas& stAttendu : tabCas)
    {
        SCOPED_TRACE(stAttendu.pszCas);
        CDocTexte clDocument;
        CContremaitre& clContremaitre = clDocument.clGetContremaitre();
        stAttendu.Etape(clDocument);
        EXPECT_TRUE(clContremaitre.stGetEtapeUndo(0)->sLibelle == stAttendu.pszUndo);
        Joue(clDocument, "<");
        EXPECT_TRUE(clContremaitre.stGetEtapeRedo(0)->sLibelle == stAttendu.pszRedo);
        Joue(clDocument, ">");
        EXPECT_TRUE(clContremaitre.stGetEtapeUndo(0)->sLibelle == stAttendu.pszUndo);
    }
}

// Whoever runs a command learns whether it was done, had nothing to do, or was refused and why; also inside a pile.
TEST(Contremaitre, ACommandIsDoneIdleOrRefusedWithItsReason)
{
    struct stCas
    {
        std::string_view sLettres;
        CIssue::eGenre eGenre;
        std::optional<IdTexte> eRaison;
    };
    const stCas tabCas[] = {
        {"a", CIssue::eGenre::Faite, std::nullopt},
        {" ", CIssue::eGenre::RienAFaire, std::nullopt},
        {"!", CIssue::eGenre::Refusee, eTexte::RienAAnnuler},
        {"a!b", CIssue::eGenre::Refusee, eTexte::RienAAnnuler},
    };
    for (const stCas& stAttendu : tabCas)
    {
        SCOPED_TRACE(stAttendu.sLettres);
        CDocTexte clDocument;
        PFoncUtil pclFonc = stAttendu.sLettres.size() == 1 ? std::make_unique<CFTape>(stAttendu.sLettres[0])
                                                           : pclPile(stAttendu.sLettres);
        const CIssue clIssue = clDocument.clExecuteFonc(std::move(pclFonc));
        EXPECT_EQ(clIssue.eGetGenre(), stAttendu.eGenre);
        EXPECT_EQ(clIssue.bReussie(), stAttendu.eGenre != CIssue::eGenre::Refusee);
        EXPECT_EQ(clIssue.eGetRaison(), stAttendu.eRaison);
        EXPECT_EQ(clIssue.sGetRaison().empty(), !stAttendu.eRaison);
    }
}

// A diagram or a menu runs its command and asks nothing: the document says why it was refused. A window or a script
// asks, and says it itself.
TEST(Contremaitre, ARefusalIsShownOnceWithItsReason)
{
    test::Host host;
    CDocTexte clDocument;
    clDocument.nExecute<CFTape>('!');
    ASSERT_EQ(host.messages, std::vector<Text>{sChargeChaine(eTexte::RienAAnnuler)});

    EXPECT_FALSE(clDocument.clExecuteFonc(std::make_unique<CFTape>('!')).bReussie());
    clDocument.nExecute<CFTape>('a');
    EXPECT_EQ(host.messages.size(), 1u);
}

// One that nobody sees is opened for the sake of another, and follows it by no doing of the user's.
TEST(Contremaitre, ADocumentThatNobodySeesLeavesNothingInARecordedScript)
{
    test::Host host;
    host.recorder().start();
    CDocTexte clDocument;
    Joue(clDocument, "ab<>");
    clDocument.TraceSauvegarde();
    EXPECT_EQ(clDocument.m_sTexte, "ab");
    EXPECT_EQ(host.recorder().stop(), u"");
}

TEST(Contremaitre, PrivateHistoryLeavesTheDocumentAloneUntilMerged)
{
    CDocTexte clDocument;
    Joue(clDocument, "a");
    CContremaitre clPrive(clDocument, CContremaitre::ePortee::Privee);

    clPrive.nExecuteFonc(pclPile("bc"));
    clPrive.bUndoTout();
    EXPECT_EQ(clDocument.m_sTexte, "a");
    EXPECT_TRUE(clDocument.IsModified());

    clPrive.nExecuteFonc(pclPile("d"));
    clPrive.nExecuteFonc(pclPile("e"));
    EXPECT_EQ(clDocument.clGetContremaitre().nFusionne(clPrive, true, eTexte::RienAAnnuler), eExecution::Faite);
    EXPECT_FALSE(clPrive.bPeutUndo());
    Joue(clDocument, "<");
    EXPECT_EQ(clDocument.m_sTexte, "a");
}

TEST(Contremaitre, UndoStopsAtTheLimit)
{
    CDocTexte clDocument;
    CContremaitre& clContremaitre = clDocument.clGetContremaitre();
    Joue(clDocument, "a");
    clContremaitre.pclSetLimiteUndo(clContremaitre.pclPremiereFonc());
    Joue(clDocument, "bc");

    EXPECT_TRUE(clContremaitre.stGetEtapeUndo(2)->bLimite);
    EXPECT_TRUE(clContremaitre.bUndoTout());
    EXPECT_EQ(clDocument.m_sTexte, "a");
    EXPECT_TRUE(clDocument.commandTip(docview::commands::EditRedo) == u"Rétablir : b");
}

TEST(Contremaitre, LabelsAreCutOnlyWhenItShortensThem)
{
    EXPECT_TRUE(CContremaitre::TronqueLibelle(Text(42, u'x'), 0) == Text(42, u'x'));
    EXPECT_TRUE(CContremaitre::TronqueLibelle(Text(43, u'x'), 0) == Text(40, u'x') + u"...");
}

}  // namespace
