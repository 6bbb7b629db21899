#include "lib/conversion.h"

#include <gtest/gtest.h>

namespace
{

struct stBase
{
    virtual ~stBase() = default;
    int nBase = 1;
};
struct stAutreBase
{
    virtual ~stAutreBase() = default;
    int nAutre = 2;
};
struct stDerivee : stBase
{
    int nDerivee = 3;
};
// Its second base lies past the first: converting to it moves the pointer.
struct stDouble : stBase, stAutreBase
{
    int nDouble = 4;
};

// Each object is converted twice, the second time from what the first remembered, and both times as dynamic_cast would.
TEST(Conversion, AnswersAsDynamicCastForEachDynamicType)
{
    stBase clBase;
    stDerivee clDerivee;
    stDouble clDouble;
    stBase* const tabObjets[] = {&clBase, &clDerivee, &clDouble, nullptr, &clDouble, &clDerivee, &clBase};
    for (int nTour = 0; nTour < 2; ++nTour)
    {
        for (stBase* pclObjet : tabObjets)
        {
            EXPECT_EQ(pclConvertit<stDerivee>(pclObjet), dynamic_cast<stDerivee*>(pclObjet));
            EXPECT_EQ(pclConvertit<stAutreBase>(pclObjet), dynamic_cast<stAutreBase*>(pclObjet));
            EXPECT_EQ(pclConvertit<const stDouble>(static_cast<const stBase*>(pclObjet)),
                      dynamic_cast<const stDouble*>(pclObjet));
        }
    }
    EXPECT_EQ(pclConvertit<stAutreBase>(static_cast<stBase*>(&clDouble))->nAutre, 2);
}

}  // namespace
