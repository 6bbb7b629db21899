#include "analysis/langage/noms_sql.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

// Counts the allocations of this thread while a test asks for it. AddressSanitizer keeps operator new and delete to
// itself: a replacement would meet its own in the libraries.
#if defined(__SANITIZE_ADDRESS__)
#define TQ_COMPTE_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TQ_COMPTE_ALLOCATIONS 0
#endif
#endif
#ifndef TQ_COMPTE_ALLOCATIONS
#define TQ_COMPTE_ALLOCATIONS 1
#endif

namespace
{
thread_local bool gbCompteAllocations = false;
thread_local int gnAllocations = 0;

// The allocations made while it runs.
template <class Fonction>
int nAllocationsDe(Fonction fnAction)
{
    gnAllocations = 0;
    gbCompteAllocations = true;
    fnAction();
    gbCompteAllocations = false;
    return gnAllocations;
}
}  // namespace

#if TQ_COMPTE_ALLOCATIONS
namespace
{
void* pAlloue(std::size_t nTaille)
{
    if (gbCompteAllocations)
        ++gnAllocations;
    if (void* p = std::malloc(nTaille ? nTaille : 1))
        return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t nTaille)
{
    return pAlloue(nTaille);
}
void* operator new[](std::size_t nTaille)
{
    return pAlloue(nTaille);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
#endif

namespace
{

const Text sLONG(41, u'E');

// The table of those words, in that order.
std::unique_ptr<CSymbolTable> pclTable(std::initializer_list<stMotSQL> tabMots, std::size_t nSeaux = 109)
{
    auto pclMots = std::make_unique<CSymbolTable>(nSeaux);
    for (const stMotSQL& stMot : tabMots)
        pclMots->pclAjoute(stMot.sNom, stMot.nIndicateurs);
    return pclMots;
}

TEST(MotsSQL, UnMotSeTrouveQuelsQueSoientSaCasseEtSesAccents)
{
    const auto pclMots = pclTable({{u"SELECT", stMotSQL::nMotCle}, {u"ÉTÉ", 7}, {sLONG, 3}});
    const std::pair<Text, std::uint32_t> tabCas[] = {
        {u"select", stMotSQL::nMotCle},
        {u"SeLeCt", stMotSQL::nMotCle},
        {u"ete", 7},
        {u"Été", 7},
        {Text(41, u'é'), 3},
        {Text(40, u'E'), 0},
        {u"", 0},
        {u"selec", 0},
    };
    for (const auto& [sMot, nIndicateurs] : tabCas)
    {
        EXPECT_EQ(pclMots->contains(sMot), nIndicateurs != 0) << os::toUtf8(sMot);
        EXPECT_EQ(pclMots->dwGetFlags(sMot), nIndicateurs) << os::toUtf8(sMot);
    }
    EXPECT_EQ(pclMots->pclCherche(CNomStandardPile(u"ete"))->clNom.sGetNom(), u"ÉTÉ");
}

TEST(MotsSQL, UnMotDonneDeuxFoisGardeSesDerniersIndicateurs)
{
    const auto pclMots = pclTable({{u"LEFT", stMotSQL::nMotCle}, {u"left", stMotSQL::nFonction}});
    EXPECT_EQ(pclMots->nGetNbEntrees(), 2u);
    EXPECT_EQ(pclMots->dwGetFlags(u"Left"), stMotSQL::nFonction);
}

// h = (h * 63 + c) & 0xFFFF on the standardised form, modulo the count: "AB" gives 65 * 63 + 66.
TEST(MotsSQL, LeSeauDUnMotSuitSaFormeStandard)
{
    EXPECT_EQ(CSymbolTable::nSeau(u"AB", 0x10000), 65u * 63 + 66);
    EXPECT_EQ(CSymbolTable::nSeau(Text(4, u'~'), 0x10000), ((((126u * 63 + 126) * 63 + 126) * 63) + 126) & 0xFFFF);
    EXPECT_EQ(CSymbolTable::nSeau(u"AB", 109), (65u * 63 + 66) % 109);

    // Every word lands in a bucket that its lookup walks, whatever their number.
    EXPECT_EQ(pclTable({{u"FROM", 1}, {u"WHERE", 2}}, 1)->dwGetFlags(u"where"), 2u);
}

TEST(MotsSQL, UnMotCourtSeChercheSansAllouer)
{
    if (!TQ_COMPTE_ALLOCATIONS)
        GTEST_SKIP() << "the allocations are not counted under AddressSanitizer";
    const auto pclMots = pclTable({{u"SELECT", stMotSQL::nMotCle}, {sLONG, 3}});
    const Text sCourt(40, u'é');
    EXPECT_EQ(nAllocationsDe([&] { EXPECT_TRUE(pclMots->contains(u"Select")); }), 0);
    EXPECT_EQ(nAllocationsDe([&] { EXPECT_FALSE(pclMots->contains(sCourt)); }), 0);
    EXPECT_GT(nAllocationsDe([&] { EXPECT_TRUE(pclMots->contains(Text(41, u'e'))); }), 0);
}

}  // namespace
