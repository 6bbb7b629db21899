/*
 * Shared fixture for the query wizard tests: it opens an editor on a small Article and Vente
 * schema, sends the new-query command, and gives access to the active document, its query and the
 * last message. A derived fixture can append its own SQL, which comes after the base tables are
 * filled and so may refer to them. Members are destroyed in reverse order, so user goes before
 * editor.
 */
#pragma once

#include "commandes/editeur.h"
#include "editor/document/commandes_requete.h"
#include "editor/document/doc_requete.h"
#include "editor/document/template_requete.h"
#include "model/chargement.h"
#include "support/editor/query_rows.h"
#include "support/editor/test_editor.h"
#include "support/qt/window_driver.h"

#include <gmock/gmock.h>

using Gestes = std::function<void(test::Window&)>;

// An empty project over a small stock, and a user who makes queries in it.
class Creation : public testing::Test
{
protected:
    // The options of the wizard's first page.
    enum eType
    {
        Selection = 1,
        Insertion,
        Modification,
        CodeSQL,
        Union,
        Suppression,
    };

    explicit Creation(eProduit eProduitHote = eProduit::Bureau, const std::string& sEnPlus = {})
        : editor(
              {.schema = "CREATE TABLE Article (Code INTEGER PRIMARY KEY, Nom TEXT, Rayon TEXT, Stock INT DEFAULT 7);"
                         "INSERT INTO Article VALUES (1, 'clou', 'outil', 50), (2, 'scie', 'outil', 2),"
                         "    (3, 'pot', 'jardin', 3), (4, 'râteau', 'jardin', 40), (5, 'lampe', NULL, 1);"
                         "CREATE TABLE Vente (Code INTEGER REFERENCES Article (Code), Quantite INT);"
                         "INSERT INTO Vente VALUES (1, 10), (2, 1), (4, 5), (4, 6);" +
                         sEnPlus,
               .product = eProduitHote})
    {
    }

    // A failed ASSERT leaves only this helper, not the calling test.
    void NouvelleRequete() { ASSERT_TRUE(editor.command(eCommandeEditeur::NouvelleRequete)); }

    CDocRequete& clDocument() { return editor.active<CDocRequete>(); }
    CRequete& clRequete() { return clDocument().clGetRequete(); }
    // With no message yet the text is empty, so a HasSubstr check fails instead of back() being
    // read on nothing.
    std::string sDernierMessage() { return editor.messages.empty() ? "" : os::toUtf8(editor.messages.back()); }

    void SauveEtRouvre()
    {
        // Copied before the close, since clRequete() goes through the active document.
        const CTString sNom = clRequete().GetNom();
        editor.run("SauveRequete()");
        clDocument().OnCloseDocument();
        ASSERT_TRUE(clGetTemplateRequete().OuvreParNomLogique(sNom, true, true));
    }

    void AttendsQuAucuneTraceNeReste()
    {
        EXPECT_THAT(clGetTemplateRequete().documents(), testing::IsEmpty());
        EXPECT_THAT(clGetManipRequete().tabGetObjets(), testing::IsEmpty());
        EXPECT_THAT(editor.project().elements(eTypeElement::Requete), testing::IsEmpty());
    }

    test::Editor editor;
    test::WindowDriver user;
};
