#include "canvas/dessin.h"
#include "platform/gui/image.h"

#include <gtest/gtest.h>

namespace
{

// A box shows the start of a typed query's text. A text of hundreds of thousands of characters, such as a long pasted
// IN list, is not laid out whole at every size of the font to find that start: it took twenty seconds a box.
// bench_long_texts times it.
TEST(Dessin, UnTexteTresLongMontreSonDebut)
{
    Text sLong;
    for (int i = 0; sLong.size() < 300'000; ++i)
        sLong += os::toText(i) + u",";

    gui::Image clImage({300, 120}, {255, 255, 255});
    clImage.paint(
        [&](gui::Painter& clPeintre) {
            DessineTexteAjuste(clPeintre, {0, 0, 300, 120}, sLong, {.pixelSize = 11}, crEncre, gui::Align::Start);
        });
    bool bEncre = false;
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 14; ++y)
            bEncre = bEncre || clImage.pixel({x, y}) != gui::Color{255, 255, 255};
    EXPECT_TRUE(bEncre) << "the start is drawn";
}

}  // namespace
