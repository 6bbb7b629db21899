/*
 * Builds a query by script in a fresh editor and reaches it through its document, its rows and a
 * facade, with no window needed. The facade is made on first use and kept; clAccesSur reloads it
 * before each selection, so that changes made by script or command in between are taken in.
 */
#pragma once

#include "commands/facades/requete_access.h"
#include "editor/document/doc_requete.h"
#include "model/requete.h"
#include "model/rubriques/rub_analyse.h"
#include "support/editor/query_rows.h"
#include "support/editor/test_editor.h"
#include "support/qt/window_driver.h"

#include <gmock/gmock.h>

// An open query that shows one item, a facade on it, and a user for its windows.
class RequeteOuverte : public testing::Test
{
protected:
    explicit RequeteOuverte(const std::string& sRubrique = "Client.Nom", const test::HostOptions& stOptions = {})
        : editor(stOptions)
    {
        // "Client.Nom" names the item "Nom". Without a dot, npos + 1 wraps to 0 and the whole text
        // is the name.
        editor.run("CreeRequeteSimple(\"Essai\", \"" + sRubrique + "\", \"" +
                   sRubrique.substr(sRubrique.find('.') + 1) + "\")");
    }

    CDocRequete& clDocument() { return editor.active<CDocRequete>(); }
    CRequete& clRequete() { return clDocument().clGetRequete(); }
    test::Names tabLignes() { return test::rowsOf(editor, clRequete()); }
    std::string sDernierMessage() { return editor.messages.empty() ? "" : os::toUtf8(editor.messages.back()); }

    CRequeteAccess& clAcces()
    {
        if (!m_clAcces)
            m_clAcces.emplace(clDocument()).Charge();
        return *m_clAcces;
    }

    // Selects that item in the facade, or holds it.
    CRequeteAccess& clAccesSur(TextView sFichier, TextView sRubrique)
    {
        clAcces().Charge();
        if (!clAcces().bSelectionne(clAcces().nChercheRubriqueAnalyse(sFichier, sRubrique)))
            clAcces().SelectionneRubrique(pclCreeRubAnalyseNom(sFichier, {}, sRubrique));
        return clAcces();
    }

    void AjouteCondition(TextView sFichier, TextView sRubrique, eOperateur eOp, TextView sValeur)
    {
        // A failed ASSERT returns from this helper only: the calling test goes on.
        ASSERT_TRUE(
            clAccesSur(sFichier, sRubrique).bAjouteCondition(eOp, {pclCreeValSel(sValeur, eGenreValeur::Constante)}));
    }

    test::Editor editor;
    test::WindowDriver user;

private:
    // Declared after the editor, so destroyed before it and the document that it was built on.
    std::optional<CRequeteAccess> m_clAcces;
};
