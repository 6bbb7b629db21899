/*
 * Checks the search for the sets of links that join a group of files, mainly by comparing it on
 * 300 random graphs with a plain exhaustive walk used as reference. Two more tests take a star and
 * a long chain, whose answers are known beforehand. The graphs come from clGrapheDe, after which
 * files are addressed by number, and the random test compares the labels of the proposals in their
 * order.
 */
#include "analysis/jointures/groupe_fichiers.h"
#include "platform/gui/message_box.h"

#include <gmock/gmock.h>

#include <numeric>
#include <random>

namespace
{

CGlobalLiaison clGrapheDe(const std::vector<std::pair<int, int>>& tabLiaisons, int nNbFichiers)
{
    CGlobalLiaison clGraphe;
    // The files are asked for in ascending order before any link names them, so that the tests can
    // address file i by the number i whatever the order of the links.
    for (int i = 0; i < nNbFichiers; ++i)
        clGraphe.nGetFichier(os::toText(i));
    // The running number gives each link a text of its own: two links between the same pair of
    // files still differ.
    for (int nNumero = 0; const auto& [nA, nB] : tabLiaisons)
        clGraphe.AjouteLiaison({os::toText(nA), os::toText(nNumero++), os::toText(nB), u"id"});
    return clGraphe;
}

std::vector<std::string> tabLibelles(const CTTableau<CPropositionJointure>& tabPropositions)
{
    std::vector<std::string> tabTextes;
    for (const CPropositionJointure& clProposition : tabPropositions)
        tabTextes.push_back(os::toUtf8(clProposition.GetLibelle()));
    return tabTextes;
}

// The same walk without any of the bounds that only save time.
class CRechercheExhaustive
{
public:
    CRechercheExhaustive(const CGlobalLiaison& clGraphe, const std::vector<int>& tabGroupe)
        : m_clGraphe(clGraphe), m_clGroupe(tabGroupe.begin(), tabGroupe.end())
    {
        // The walk starts from the group's file with the fewest links, the first one on a tie. The
        // group must not be empty, since the result is dereferenced.
        const int nDepart = *std::min_element(
            tabGroupe.begin(), tabGroupe.end(),
            [&](int nA, int nB)
            { return clGraphe.clGetFichier(nA).tabArcs.size() < clGraphe.clGetFichier(nB).tabArcs.size(); });
        m_clVisites = {nDepart};
        // k is the exact number of links in a set. The shortest sets win: for a group of two
        // files, k goes from 1 to 6 and stops at the first length that gives a proposal.
        for (std::size_t k = tabGroupe.size() - 1; k <= tabGroupe.size() + 4 && tabPropositions.empty(); ++k)
            Explore(nDepart, k);
    }

    CTTableau<CPropositionJointure> tabPropositions;

private:
    void Explore(int nFichier, std::size_t k)
    {
        if (m_tabChemin.size() == k)
            return Enregistre(nFichier);
        for (const auto [nLiaison, nVoisin] : m_clGraphe.clGetFichier(nFichier).tabArcs)
        {
            if (!m_clVisites.insert(nVoisin).second)
                continue;
            m_tabChemin.push_back(nLiaison);
            // After taking a link the walk either moves on to the neighbour or, with the next
            // call, stays here to hang another link from the same file. It never returns to an
            // earlier file.
            Explore(nVoisin, k);
            Explore(nFichier, k);
            m_tabChemin.pop_back();
            m_clVisites.erase(nVoisin);
        }
    }

    void Enregistre(int nFichier)
    {
        // The set of links is recorded last, once the other two tests pass. Recorded earlier, a
        // set first reached while standing on a file outside the group would be refused when
        // reached again from a file inside it. std::includes needs sorted ranges, which std::set
        // gives.
        if (!m_clGroupe.contains(nFichier) ||
            !std::includes(m_clVisites.begin(), m_clVisites.end(), m_clGroupe.begin(), m_clGroupe.end()) ||
            !m_clVus.emplace(m_tabChemin.begin(), m_tabChemin.end()).second)
            return;
        tabPropositions.emplace_back();
        for (const int nLiaison : m_tabChemin)
            tabPropositions.back().AjouteLiaison(m_clGraphe.clGetLiaison(nLiaison));
    }

    const CGlobalLiaison& m_clGraphe;
    std::set<int> m_clGroupe;
    std::set<int> m_clVisites;
    std::vector<int> m_tabChemin;
    std::set<std::set<int>> m_clVus;
};

TEST(RechercheJointures, SesBornesNeChangentAucuneReponse)
{
    constexpr int nNbFichiers = 9;
    std::minstd_rand clHasard;
    for (int nEssai = 0; nEssai < 300; ++nEssai)
    {
        // A tree, so that all is connected, and a few more links: cycles, doubles and loops.
        std::vector<std::pair<int, int>> tabLiaisons;
        // File i is linked to one of the files 0 to i - 1, which makes a tree.
        for (int i = 1; i < nNbFichiers; ++i)
            tabLiaisons.emplace_back(i, clHasard() % i);
        for (int i = 0; i < nEssai % 5; ++i)
            tabLiaisons.emplace_back(clHasard() % nNbFichiers, clHasard() % nNbFichiers);
        std::shuffle(tabLiaisons.begin(), tabLiaisons.end(), clHasard);
        const CGlobalLiaison clGraphe = clGrapheDe(tabLiaisons, nNbFichiers);

        std::vector<int> tabGroupe(nNbFichiers);
        std::iota(tabGroupe.begin(), tabGroupe.end(), 0);
        std::shuffle(tabGroupe.begin(), tabGroupe.end(), clHasard);
        // Groups have 2 to 5 files. With the 0 to 4 extra links above, the remainders by 4 and 5
        // meet in 20 combinations, 15 times each.
        tabGroupe.resize(2 + nEssai % 4);

        ASSERT_EQ(tabLibelles(CGroupeFichiers(clGraphe, tabGroupe).CherchePropositions(true, nullptr)),
                  tabLibelles(CRechercheExhaustive(clGraphe, tabGroupe).tabPropositions))
            << nEssai;
    }
}

TEST(RechercheJointures, UneEtoileNEssaiePasTousLesOrdres)
{
    std::vector<std::pair<int, int>> tabLiaisons;
    std::vector<int> tabGroupe{0};
    for (int i = 1; i <= 40; ++i)
    {
        tabLiaisons.emplace_back(0, i);
        tabGroupe.push_back(i);
    }
    // The only answer takes all 40 links, but they can be taken in a factorial number of orders,
    // so a search that tried each order would not end.
    EXPECT_EQ(CGroupeFichiers(clGrapheDe(tabLiaisons, 41), tabGroupe).CherchePropositions(true, nullptr).size(), 1u);
}

TEST(RechercheJointures, NeVaPlusLoinQuAvecLAccordDeLUtilisateur)
{
    std::vector<std::pair<int, int>> tabChaine;
    // Files 0 to 11 in a row: joining files a and b takes b - a links.
    for (int i = 0; i < 11; ++i)
        tabChaine.emplace_back(i, i + 1);
    const CGlobalLiaison clGraphe = clGrapheDe(tabChaine, 12);

    // Answers are taken from the back: the first question gets No, the second Yes. A third would
    // make at() throw, and the last check fails if fewer than two are asked.
    std::vector<gui::Answer> tabReponses{gui::Answer::Yes, gui::Answer::No};
    const gui::MessageBoxReplacement clUtilisateur(
        [&](const gui::Message& stQuestion)
        {
            EXPECT_EQ(stQuestion.defaultAnswer(), gui::Answer::No);
            const gui::Answer eReponse = tabReponses.at(tabReponses.size() - 1);
            tabReponses.pop_back();
            return eReponse;
        });

    EXPECT_EQ(CGroupeFichiers(clGraphe, {0, 6}).CherchePropositions(false, nullptr).size(), 1u);
    EXPECT_EQ(CGroupeFichiers(clGraphe, {0, 7}).CherchePropositions(true, nullptr).size(), 0u);
    EXPECT_EQ(CGroupeFichiers(clGraphe, {0, 7}).CherchePropositions(false, nullptr).size(), 0u);
    EXPECT_EQ(CGroupeFichiers(clGraphe, {0, 11}).CherchePropositions(false, nullptr).size(), 1u);
    EXPECT_TRUE(tabReponses.empty());
}

}  // namespace
