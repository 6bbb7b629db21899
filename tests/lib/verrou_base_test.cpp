/*
 * Checks that the context lock counts the takes of its holder, keeps other threads out until each
 * is given back, and accepts a release from another thread.
 */
#include "lib/verrou_base.h"

#include <future>
#include <gtest/gtest.h>

namespace
{

// Asks from a separate thread, because the holder can take the lock again and would get a yes.
bool bLibrePourUnAutre()
{
    return std::async(std::launch::async, [] { return bool(CVerrouContexteBase(false)); }).get();
}

TEST(VerrouBase, IsFreeOnlyOnceItsHolderHasGivenBackEveryTake)
{
    ASSERT_TRUE(bVerrouilleContexteBase(false));
    ASSERT_TRUE(bVerrouilleContexteBase(false));
    // This waiter can't finish before the second release, so calling get() on it any earlier would
    // block the test.
    auto clAttente = std::async(std::launch::async, [] { return bool(CVerrouContexteBase(true)); });

    DeverrouilleContexteBase();
    std::async(std::launch::async, DeverrouilleContexteBase).get();
    EXPECT_FALSE(bLibrePourUnAutre());

    DeverrouilleContexteBase();
    EXPECT_TRUE(clAttente.get());
    EXPECT_TRUE(bLibrePourUnAutre());
}

}  // namespace
