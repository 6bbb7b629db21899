#pragma once

#include "editor/document/commandes_requete.h"
#include "editor/document/doc_requete.h"
#include "support/editor/query_rows.h"
#include "support/editor/test_editor.h"
#include "support/qt/window_driver.h"

#include <gmock/gmock.h>

// A user, and the gestures that he makes most in the description window of a SELECT.
class Description : public testing::Test
{
protected:
    using Window = test::Window;
    using Gestes = std::function<void(Window&)>;

    // The columns of TABLE_REQUETE that drop a menu.
    static constexpr int TRI = 4;
    static constexpr int CONDITIONS = 5;

    explicit Description(const test::HostOptions& stOptions = {}) : editor(stOptions) {}

    CDocRequete& clDocument() { return editor.active<CDocRequete>(); }
    CRequete& clRequete() { return clDocument().clGetRequete(); }
    test::Names tabLignes() { return test::rowsOf(editor, clRequete()); }
    std::string sDernierMessage() { return editor.messages.empty() ? "" : os::toUtf8(editor.messages.back()); }

    void Decrit(const Gestes& fnGestes)
    {
        user.expect("ReqSelectEdit", fnGestes);
        ASSERT_TRUE(editor.command(eCommandeRequete::Description));
    }

    // The window that the next gesture opens, validated after these.
    void Puis(const std::string& sFenetre, const Gestes& fnGestes = {})
    {
        user.expect(sFenetre,
                    [fnGestes](Window& window)
                    {
                        if (fnGestes)
                            fnGestes(window);
                        window.click("OK");
                    });
    }

    static void Ajoute(Window& window, const std::string& sFichier, const std::string& sRubrique)
    {
        window.click("BTN_TV");
        window.doubleClickNode("TV_ANALYSE", {"Analyse", sFichier, sRubrique});
    }

    // On the selected item. The value goes to the controls whose names end that way.
    void PoseCondition(Window& window, const std::string& sOperation, const std::string& sValeur,
                       const std::string& sSuffixe = "VALEUR1")
    {
        Puis("ReqSelectSetCondition",
             [=](Window& condition)
             {
                 condition.choose("CBX_OPERATION", sOperation);
                 if (sValeur.empty())
                     return;
                 condition.choose("SEL_" + sSuffixe, 1);
                 condition.type("SAI_" + sSuffixe, sValeur);
             });
        window.pickFromButton("BTN_CONDITIONSEL", "NOUVELLE_CONDITION");
    }

    static void Masque(Window& window, const std::string& sRubrique)
    {
        window.pickFromCell("TABLE_REQUETE", window.findRow("TABLE_REQUETE", sRubrique), 2, "MENU_NOAFFICHERUB");
    }

    test::Editor editor;
    test::WindowDriver user;
};
