#include "dialogs/analysis/graphe_analyse.h"
#include "platform/gui/application.h"

#include <gmock/gmock.h>

namespace
{

// On an axis where the picture is not larger than the window, nothing scrolls, whatever the user does; and no zoom
// leaves its limits, even for an empty picture or a window of nothing.
TEST(ManipMetaFile, UneImageQuiTientOuVideNeDefilePas)
{
    gui::ensureApplication();
    for (const gui::Size clImage : {gui::Size{0, 0}, gui::Size{300, 100}, gui::Size{900, 100}})
        for (const int nCote : {0, 20, 300})
        {
            CManipMetaFile clVue(pclGrapheImage(gui::VectorPicture::record(clImage, [](gui::Painter&) {})));
            clVue.setGeometry({0, 0, nCote, nCote});
            for (const int nZoom : {clVue.nGetZoomAjuste(), 100, 0, 1000})
            {
                clVue.SetZoom(nZoom);
                clVue.onMouseDown({{5, 5}, gui::MouseButton::Left});
                clVue.onMouseMove({{-400, -400}, gui::MouseButton::Left});
                clVue.onMouseUp({{-400, -400}, gui::MouseButton::Left});
                clVue.onWheel({{5, 5}, -3 * gui::wheelNotch, {.control = true}});

                const gui::Size clZoomee = clVue.GetTailleZoom();
                const gui::Point ptDefilement = clVue.scrollPosition();
                EXPECT_THAT(clVue.nGetZoom(), testing::AllOf(testing::Ge(5), testing::Le(500)));
                if (clZoomee.width <= clVue.clientSize().width)
                {
                    EXPECT_EQ(ptDefilement.x, 0) << clImage.width << " in " << nCote << " at " << nZoom;
                }
                if (clZoomee.height <= clVue.clientSize().height)
                {
                    EXPECT_EQ(ptDefilement.y, 0) << clImage.height << " in " << nCote << " at " << nZoom;
                }
            }
        }
}

// A picture smaller than the window ends at its right and bottom edges, as one scrolled to its end does; a larger one
// starts at the corner until it is scrolled.
TEST(ManipMetaFile, UnePetiteImageFinitAuxBordsDeLaFenetre)
{
    gui::ensureApplication();
    const struct
    {
        gui::Size clImage;
        gui::Point ptOrigine;
    } tabCas[] = {{{300, 100}, {600, 800}}, {{900, 100}, {0, 800}}, {{1200, 1500}, {0, 0}}};
    for (const auto& [clImage, ptOrigine] : tabCas)
    {
        CManipMetaFile clVue(pclGrapheImage(gui::VectorPicture::record(clImage, [](gui::Painter&) {})));
        clVue.setGeometry({0, 0, 900, 900});
        clVue.SetZoom(100);
        EXPECT_EQ(clVue.ptGetOrigine().x, ptOrigine.x) << clImage.width << "x" << clImage.height;
        EXPECT_EQ(clVue.ptGetOrigine().y, ptOrigine.y) << clImage.width << "x" << clImage.height;
    }
}

}  // namespace
