/*
 * Checks colour conversion and bitmap work on single colours and tiny images, where the exact
 * result can be worked out by hand.
 */
#include "lib/dessin.h"

#include <gtest/gtest.h>

namespace
{

TEST(Dessin, ColoursGoToHueSaturationLightnessAndBack)
{
    EXPECT_EQ(stRGBVersTSL(gui::red), (stTSL{0, 255, 128}));
    EXPECT_EQ(crTSLVersRGB({0, 255, 128}), gui::red);
    // Hue runs over 255 steps, so blue, at two thirds of the circle, is 170.
    EXPECT_EQ(stRGBVersTSL({0, 0, 255}).nTeinte, 170);
    EXPECT_EQ(stRGBVersTSL({90, 90, 90}), (stTSL{0, 0, 90}));
    for (const gui::Color crCouleur : {gui::Color{200, 30, 90}, gui::Color{10, 100, 200}})
    {
        EXPECT_EQ(crModifieLuminosite(crCouleur, 1.0), gui::white);
        EXPECT_EQ(crModifieLuminosite(crCouleur, -1.0), gui::black);
    }
}

TEST(Dessin, ATransparentCopyKeepsItsMaskAlignedWithThePartCopied)
{
    constexpr gui::Color crCLE = gui::Color::fromRgb(0xFF00FF);
    gui::Image clSource({30, 10}, crCLE);
    clSource.paint([](gui::Painter& clPeintre) { clPeintre.fillRect({20, 0, 30, 10}, gui::red); });
    gui::Image clCible({40, 20}, gui::white);
    clCible.paint(
        [&](gui::Painter& clPeintre) {
            // The part copied is doubled in size and starts at x = 10. Target x = 25 comes from
            // source x = 22, which is red; a mask read without that offset would leave it white.
            BitBltTransparent(clPeintre, {0, 0, 40, 20}, clSource, {10, 0, 30, 10}, crCLE);
        });

    EXPECT_EQ(clCible.pixel({15, 10}), gui::white);
    EXPECT_EQ(clCible.pixel({25, 10}), gui::red);
}

TEST(Dessin, TheRowsOfABitmapFollowItsWholeHeader)
{
    const gui::Bytes tabDIB = hDIBDepuisBitmap(gui::Image({1, 1}, {1, 2, 3}), false);
    // 40 header bytes, then 3 for the pixel, padded to 4.
    ASSERT_EQ(tabDIB.size(), 44U);
    EXPECT_EQ(tabDIB[0], 40);
    EXPECT_EQ(gui::Bytes(tabDIB.begin() + 40, tabDIB.begin() + 43), (gui::Bytes{3, 2, 1}));
}

}  // namespace
