/*
 * Drives the operations that a host asks for by element name, and the tree in which it shows the
 * queries of a project. Every test starts with one query open and already saved, so the document
 * is unmodified until the test changes it. Tests that need the element closed call close() first.
 * TreeControl takes the place of the host's tree and keeps what it is given in two lists that can
 * be read by index.
 */
#include "contract/operations_element.h"
#include "editor/diagram/diagram_fixture.h"
#include "editor/document/commandes_requete.h"
#include "editor/host/arbre_projet.h"
#include "host/project/project.h"
#include "support/qt/window_driver.h"

namespace
{

class OperationsElement : public test::DiagramFixture
{
protected:
    OperationsElement() { editor.run(std::string(test::clientsQuery) + "SauveRequete()"); }

    // The closed document is deleted at once, so that the operations which follow find the element
    // no longer open.
    void close()
    {
        editor.run("FermeRequete()");
        docview::Application::instance().deleteClosed();
    }

    // Taken from the editor of the base class, which is already built when this member is
    // initialized.
    ICode2TQx& operations = editor.module().editor().clOperationsElement();
    test::WindowDriver user;
};

TEST_F(OperationsElement, TheHostKeepsItsOwnPartInAnElementThatItOpensByName)
{
    close();
    const Bytes part{1, 2, 3};
    // Refused because the element is not open: the host's part can be written once bOuvreElement
    // has succeeded.
    EXPECT_FALSE(operations.bEcritPartieHote(u"Clients", part));
    ASSERT_TRUE(operations.bOuvreElement(u"Clients", editor.queryPath(u"Clients"), true));
    // The name is given in lower case here and still finds Clients.
    EXPECT_TRUE(operations.bEcritPartieHote(u"clients", part));
    EXPECT_TRUE(operations.bSauveElement(u"Clients"));
    operations.LibereElement(u"Clients");
    EXPECT_EQ(operations.piGetObjet(u"Clients"), nullptr);

    // The dotted name designates an item of the query, and the query that owns it is opened.
    ASSERT_TRUE(operations.bExecuteDemande(eDemandeElement::Ouvrir, u"Clients.Nom"));
    // The element was released in between, so these bytes come from what bSauveElement stored. The
    // next check shows that the conditions came back as well.
    EXPECT_EQ(operations.tabLitPartieHote(u"Clients"), part);
    EXPECT_EQ(whereShape(), "1ET2ET3");
}

TEST_F(OperationsElement, AnUnknownNameGetsTheAnswersOfTheProtocol)
{
    EXPECT_EQ(operations.nDemandeSauvegarde(u"Absente"), gui::Answer::No);
    // The answer depends on the request: reopening the file of an unknown element succeeds,
    // whereas preparing to make it read-only is refused.
    EXPECT_TRUE(operations.bExecuteDemande(eDemandeElement::RouvrirFichier, u"Absente"));
    EXPECT_FALSE(operations.bPrepareDemande(eDemandeElement::PasserEnLecture, u"Absente"));
    EXPECT_FALSE(operations.bOuvreElement(u"Absente", editor.queryPath(u"Absente"), false));
    EXPECT_FALSE(operations.sGetErreur().empty());
}

TEST_F(OperationsElement, AQueryOnlyBecomesTypedWhenTheUserAgrees)
{
    constexpr int save = 1, cancel = 3;
    // Removes a condition, so that the document has something to save and the question is asked.
    editor.run("SupprimeCondition(3)");
    user.expectQuestion(cancel);
    EXPECT_FALSE(operations.bPrepareDemande(eDemandeElement::EditerCodeSQL, u"Clients"));
    // No second question is expected: after the cancel the query is still graphical, so there is
    // no typed SQL to refresh.
    EXPECT_FALSE(operations.bPrepareDemande(eDemandeElement::ActualiserCodeSQL, u"Clients"));

    user.expectQuestion(save);
    EXPECT_TRUE(operations.bPrepareDemande(eDemandeElement::EditerCodeSQL, u"Clients"));
    EXPECT_TRUE(operations.bPrepareDemande(eDemandeElement::ActualiserCodeSQL, u"Clients"));
    document().bUndo();
    EXPECT_TRUE(query().bEstGraphique());
    // The save took place before the query became typed, so one undo leads back to the saved
    // state.
    EXPECT_FALSE(document().IsModified());
}

// Keeps the nodes as lines, indented by their depth.
struct TreeControl : IControleArbre
{
    HNoeudArbre ajouteNoeud(HNoeudArbre parent, TextView text, TextView, std::unique_ptr<CTVItemData> data) override
    {
        // The handle is the depth itself: a root has parent 0 and gets handle 1, and a child of
        // handle 1 is written with one space. Nodes of the same depth share a handle.
        const auto depth = static_cast<std::size_t>(parent);
        lines.push_back(std::string(depth, ' ') + os::toUtf8(text));
        // The control owns the data of its nodes, and both lists grow together, so lines[i] and
        // nodes[i] are the same node.
        nodes.push_back(std::move(data));
        return HNoeudArbre{depth + 1};
    }
    // Whichever node is given, everything is emptied and the nodes are destroyed, even if one of
    // them is running a command at that moment.
    void supprimeEnfants(HNoeudArbre) override { rafraichitElement({}); }
    void rafraichitElement(TextView) override
    {
        lines.clear();
        nodes.clear();
    }

    std::vector<std::string> lines;
    std::vector<std::unique_ptr<CTVItemData>> nodes;
};

TEST_F(OperationsElement, TheTreeUnfoldsAQueryAndItsNodesOutliveTheirOwnCommands)
{
    editor.run("AjouteCondition(0, 4, 0, \"Client.CodePostal\", 0, 1, \"Code\")\nSauveRequete()");
    close();
    TreeControl control;
    IEditeurTreeView& tree = *pclCreeTreeView(&editor.project());
    tree.SetControle(&control);
    tree.RemplitNoeud(u"Clients", {});
    ASSERT_EQ(control.lines, (std::vector<std::string>{"Nom", "Paramètres de la requête", " Code"}));

    const Bytes record = control.nodes[2]->tabGetEnregistrement();
    // Asserted before the read below, which starts at byte 12 and goes on up to the terminating
    // null of the UTF-16 name.
    ASSERT_EQ(record.size(), 1048u);
    EXPECT_EQ(Text(reinterpret_cast<const char16_t*>(&record[12])), u"Clients.Code");

    // Stands in for the user by picking the default entry. Each menu opened here needs one, since
    // the result of the search is dereferenced directly.
    const gui::PopupMenuReplacement pickDefault(
        [](const gui::Menu& menu)
        {
            return std::find_if(menu.items.begin(), menu.items.end(),
                                [](const gui::Menu& item) { return item.isDefault; })
                ->command;
        });
    control.nodes[0]->OnMenuContextuel({}, {});
    EXPECT_EQ(query().GetNom(), u"Clients");

    // Filled again so that nodes[2] exists, whatever the first command did to the lists.
    tree.RemplitNoeud(u"Clients", {});
    user.expect("LISTEPARAM", [](test::Window& window) { window.click("OK"); });
    control.nodes[2]->OnMenuContextuel({}, {});
    // The refresh emptied the lists while the command of nodes[2] was under way, so the command
    // must not use its node after that.
    EXPECT_TRUE(control.lines.empty());
    // The control is local to this test, so the tree has to let go of its pointer before the
    // control is destroyed.
    tree.SetControle(nullptr);
}

}  // namespace
