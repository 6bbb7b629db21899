/*
 * Drives the view of the active query as a user would: scripts build the query, then points of the
 * plan are turned into pixels of the view and sent as Qt events to its viewport. Events are
 * delivered synchronously, so the diagram can be read as soon as a call returns. The view, query
 * and diagram are looked up again at each call, which lets a test go on after the active query has
 * changed. Menus are answered by a replacement, and drops are built from the same packages that
 * the clipboard holds.
 */
#include "editor/diagram/diagram_fixture.h"

#include "contract/hote/formats.h"
#include "lib/buffer/buffer.h"
#include "platform/gui/application.h"
#include "platform/gui/qt/bridge.h"
#include "support/qt/window_driver.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMimeData>
#include <QTest>

namespace test
{
namespace
{

// No button is the cause of a move; those held down go in the next argument. Modifiers are left
// out, so in drag() Control is known to the press and the release but not to the move between
// them.
void sendMove(QWidget& widget, QPoint at, Qt::MouseButtons held)
{
    QMouseEvent move(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton, held, {});
    QApplication::sendEvent(&widget, &move);
}

}  // namespace

// Condition 2 is taken out of the series and put back in OR against the run from 3 to 4, which
// makes the nesting. The order counts: 3 and 4 must exist first, and the extraction fills the
// reserve that AjouteReserveOU draws from. Condition 5 goes into the HAVING through its first
// argument, 1 instead of 0.
const char* const salesQuery = R"(
    CreeRequeteSimple("Ventes", "Client.Pays", "Pays")
    AjouteRubriqueResultat(0, "Categorie", "Categorie.Libelle")
    AjouteRubriqueResultat(2, "ChiffreAffaires", "LigneCommande.Montant", 1)
    AjouteCondition(0, 1, 0, "Commande.DateCommande", 3, 0, "20240101")
    AjouteCondition(0, 2, 0, "Client.Pays", 0, 1, "PaysChoisi")
    AjouteCondition(0, 3, 0, "Produit.Prix", 2, 0, "20")
    AjouteCondition(0, 4, 0, "Commande.Etat", 1, 0, "Annulée")
    ExtraitCondition(2)
    AjouteReserveOU(3, 4)
    AjouteRubriqueGroupe(1, "Pays")
    AjouteRubriqueGroupe(1, "Categorie")
    AjouteCondition(1, 5, 0, "LigneCommande.Montant", 2, 1, 0, "100")
    AjouteRubriqueTri("ChiffreAffaires", 1)
)";

// The shape is "1ET2ET3". Tests find these boxes by their values, so "Louis" is condition 3.
const char* const clientsQuery = R"(
    CreeRequeteSimple("Clients", "Client.Nom", "Nom")
    AjouteCondition(0, 1, 0, "Client.Pays", 0, 0, "France")
    AjouteCondition(0, 2, 0, "Client.Ville", 0, 0, "Lyon")
    AjouteCondition(0, 3, 0, "Client.Prenom", 0, 0, "Louis")
)";

void DiagramFixture::open(std::string_view script, gui::Size size)
{
    editor.run(script);
    document().MiseAJour({.bNettoie = true});
    // The size counts only for a view not yet shown; one already visible keeps its own.
    if (!view().isVisible())
    {
        view().setGeometry(gui::Rect::of(size));
        view().show();
    }
    gui::processEvents();
}

void DiagramFixture::reopen()
{
    // Copied before the close, after which query() no longer means this query.
    const std::string name = os::toUtf8(query().GetNom());
    editor.run("SauveRequete()\nFermeRequete()");
    // Without this the closed document would still be in memory when the query is opened again.
    // The new view is not shown here; a test that needs it visible calls open() next.
    docview::Application::instance().deleteClosed();
    editor.run("OuvreRequete(\"" + name + "\")");
    gui::processEvents();
}

clGObject& DiagramFixture::box(TextView caption)
{
    // Loose texts are passed over, and any part of a caption matches. The first object wins, so
    // the text must be particular enough to single out one box.
    for (clGObject* object : diagram().tabGetObjets())
        if (object->GetObjectType() != eTypeObjet::Texte && object->GetCaption().nCherche(caption) >= 0)
            return *object;
    throw std::runtime_error("no box says " + os::toUtf8(caption));
}

std::vector<gui::Rect> DiagramFixture::boxRects()
{
    std::vector<gui::Rect> rects;
    for (const clGObject* object : diagram().tabGetObjets())
        if (object->eGetCalque() == eCalque::Boites)
            rects.push_back(object->GetRect());
    return rects;
}

std::string DiagramFixture::whereShape()
{
    std::string shape = os::toUtf8(query().pclGetConditionBase(eTypeCondition::Where)->GetTexteEtOu(query()));
    std::erase(shape, ' ');
    return shape;
}

QWidget& DiagramFixture::surface()
{
    // The cast is unchecked: the view's widget must be a scroll area. Mouse and drop events belong
    // to its viewport.
    return *static_cast<QAbstractScrollArea*>(gui::widgetOf(view().handle()))->viewport();
}

void DiagramFixture::hover(gui::Point at)
{
    sendMove(surface(), gui::toQt(view().PointToClient(at)), Qt::NoButton);
}

void DiagramFixture::click(gui::Point at)
{
    // Moves there first, as a real mouse does, since anchors change with what is under the
    // pointer.
    hover(at);
    QTest::mouseClick(&surface(), Qt::LeftButton, {}, gui::toQt(view().PointToClient(at)));
}

void DiagramFixture::doubleClick(gui::Point at)
{
    QTest::mouseDClick(&surface(), Qt::LeftButton, {}, gui::toQt(view().PointToClient(at)));
}

void DiagramFixture::drag(gui::Point from, gui::Point to, bool control)
{
    const Qt::KeyboardModifiers held = control ? Qt::ControlModifier : Qt::NoModifier;
    // Worked out before the press, so the move and the release share one pixel even if the press
    // shifts the view.
    const QPoint end = gui::toQt(view().PointToClient(to));
    QTest::mousePress(&surface(), Qt::LeftButton, held, gui::toQt(view().PointToClient(from)));
    sendMove(surface(), end, Qt::LeftButton);
    QTest::mouseRelease(&surface(), Qt::LeftButton, held, end);
}

void DiagramFixture::press(int qtKey)
{
    // Keys go to the scroll area, the viewport's parent.
    QTest::keyClick(surface().parentWidget(), static_cast<Qt::Key>(qtKey));
}

gui::DropEffect DiagramFixture::drop(const gui::DataPackage& data)
{
    // The events keep a bare pointer to this data, so it must outlive both.
    const std::unique_ptr<QMimeData> mime = gui::toMimeData(data);
    const Qt::DropActions actions = Qt::CopyAction | Qt::LinkAction;
    QWidget& target = surface();
    QDragEnterEvent enter({20, 20}, actions, mime.get(), Qt::LeftButton, {});
    QApplication::sendEvent(&target, &enter);
    QDropEvent release({20, 20}, actions, mime.get(), Qt::LeftButton, {});
    QApplication::sendEvent(&target, &release);
    // A drop event starts out ignored, so one that nobody takes answers None. The cast needs
    // DropEffect to have the values of Qt::DropAction.
    return release.isAccepted() ? static_cast<gui::DropEffect>(release.dropAction()) : gui::DropEffect::None;
}

gui::Menu DiagramFixture::pick(gui::Point at, int command)
{
    gui::Menu shown;
    const gui::PopupMenuReplacement user(
        [&](const gui::Menu& menu)
        {
            shown = menu;
            // An entry that is absent or disabled chooses nothing, so a caller can pass 0 just to
            // read the menu.
            return menu.find(command) && menu.find(command)->enabled ? std::optional(command) : std::nullopt;
        });
    const QPoint where = gui::toQt(view().PointToClient(at));
    QContextMenuEvent event(QContextMenuEvent::Mouse, where, surface().mapToGlobal(where));
    QApplication::sendEvent(&surface(), &event);
    return shown;
}

void DiagramFixture::screenshot(const std::string& name)
{
    Window(*surface().window()).screenshot(name);
}

gui::DataPackage analysisDrag(const std::vector<std::string>& names, std::uint16_t version)
{
    CTQBuffer block;
    block.EcritWord(version);
    block.EcritDWord(static_cast<std::uint32_t>(names.size()));
    for (const std::string& name : names)
    {
        const CTStringArray parts = tabDecoupe(os::fromUtf8(name), u".");
        block.EcritWord(static_cast<std::uint16_t>(parts.size()));
        // "Client.Nom" gives the count 2, then an empty text, "Client", "Nom" and an empty text.
        // "Client" gives the count 1 and an empty item; four texts are written either way.
        for (const CTString& text : {CTString(), parts[0], parts.size() > 1 ? parts[1] : CTString(), CTString()})
            block.EcritChaineCodePage(text);
        // Version 3 records end after four texts; a fifth would be read as the start of the next
        // record.
        if (version >= 4)
            block.EcritChaineCodePage(u"cinquième");
    }
    return {.blocks = {{Text(eFormat::Analyse), {block.tabGetDonnees().begin(), block.tabGetDonnees().end()}}}};
}

}  // namespace test
