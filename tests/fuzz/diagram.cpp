// Any bytes as a stored diagram, and as the blocks that a drag carries.

#include "canvas/archive.h"
#include "editor/diagram/diagramme_requete.h"
#include "editor/host/formats_echange.h"
#include "lib/buffer/buffer.h"
#include "platform/gui/image.h"

namespace
{

// A plan with no editor behind it: it refuses each request for a change and ignores the
// notifications, so loading and drawing run alone.
struct Plan : clGPlanDoc
{
    bool bDemandeModification() override { return false; }
    void OnPlanModifie() override {}
    void OnSupprimeObjet(clGObject&) override {}
    void OnNewLink_JAUGE(CGLine&, clLinkedObject&, clLinkedObject&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ByteView bytes(data, size);
    // The results are dropped here: these two calls only have to survive the bytes.
    COleAnalyseRead().bLit(bytes);
    tabLitGroupeExplorateur(bytes);

    MGR_InitDLL();
    EnregistreClassesDiagramme();
    CTQBuffer buffer(bytes);
    CArchive archive(buffer, CArchive::eMode::Load);
    Plan plan;
    try
    {
        // Bad bytes may end in a CArchiveException, and then a half-loaded plan is not drawn.
        // Another type of exception would leave the function and stop the run.
        plan.SerializeDocument(archive);
    }
    catch (const CArchiveException&)
    {
        return 0;
    }
    gui::Image({64, 64}, gui::white)
        .paint([&](gui::Painter& painter) { plan.Dessine(painter, plan.clGetGlobalRect()); });
    return 0;
}
