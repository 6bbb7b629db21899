/*
 * Gives tests short calls that assemble a query, render it as SQL and run it on the editor held by
 * the fixture. Columns are registered in the query first, then handed to the calls that show,
 * filter or join them. Asking for rows goes through the SQL text, and asking for the text also
 * writes the query to a buffer, reads it back and compares.
 */
#pragma once

// Builds queries by hand over a small database with NULLs and unmatched rows.

#include "lib/buffer/buffer.h"
#include "model/chargement.h"
#include "model/global_analyse.h"
#include "model/requete.h"
#include "model/services.h"
#include "support/editor/query_rows.h"
#include "support/editor/test_editor.h"

#include <gmock/gmock.h>

class CTestModele : public testing::Test
{
protected:
    using Lignes = std::vector<std::string>;

    // Without a name, the query takes the next number: R1, then R2. The copies made by pclRelit
    // use up numbers too.
    TRef<CRequete> pclNouvelle(eTypeRequete eType = eTypeRequete::Select, TextView sNom = {})
    {
        const Text sLibre = sNom.empty() ? u"R" + os::toText(++m_nRequetes) : Text(sNom);
        const TRef<CRequete> pclRequete = pclNouvelleRequete(sLibre, &m_clEditeur.project());
        pclRequete->SetType(eType);
        return pclRequete;
    }

    void Enregistre(CRequete& clRequete)
    {
        // ASSERT_TRUE leaves this function only: after a failed save the project is not told of
        // the query, but the calling test goes on.
        const Text sChemin = m_clEditeur.queryPath(clRequete.GetNom());
        ASSERT_TRUE(clRequete.bSauveElement() && clRequete.bSauve(sChemin));
        m_clEditeur.project().ajoute(clRequete.GetNom(), sChemin, eTypeElement::Requete);
    }

    static CRubAnalyse* pclRubrique(CRequete& clRequete, TextView sFichier, TextView sNom)
    {
        // Return what the query registered, not the item just created: asking twice for one column
        // must give the same object, and tests compare these pointers.
        return clRequete.pclEnregistreRubriqueAnalyse(pclCreeRubAnalyseRequete(sFichier, sNom, clRequete));
    }

    static CRubAlias* pclAffiche(CRequete& clRequete, CRubrique* pclExpression, TextView sNom)
    {
        const TRef<CRubAlias> pclResultat = pclCreeRubAlias(pclExpression, sNom);
        clRequete.EnregistreRubriquesAnalyse(pclResultat);
        // The local TRef ends with this function, so the returned pointer relies on the query
        // holding the item.
        clRequete.bAjouteRubriqueResultat(pclResultat);
        return pclResultat;
    }

    // SELECT sFichier.sNom
    TRef<CRequete> pclSelect(TextView sFichier, TextView sNom, TextView sNomRequete = {})
    {
        const TRef<CRequete> pclRequete = pclNouvelle(eTypeRequete::Select, sNomRequete);
        pclAffiche(*pclRequete, pclRubrique(*pclRequete, sFichier, sNom), sNom);
        return pclRequete;
    }

    static CCondSel* pclFiltre(CRequete& clRequete, CRubrique* pclComparee, eOperateur eOp, CValSel* pclValeur,
                               CValSel* pclValeur2 = nullptr)
    {
        const TRef<CCondSel> pclCondition = pclCreeCondSel(pclComparee, eOp, pclValeur, pclValeur2);
        clRequete.AjouteCondition(pclCondition);
        return pclCondition;
    }

    static TRef<CNoeudJointureOperation> pclJointure(CRubAnalyse* pclGauche, eTypeJointure eType,
                                                     CRubAnalyse* pclDroite)
    {
        // Each column brings its file, so the order of the arguments decides which side an outer
        // join keeps.
        return pclCreeJointure(pclGauche->pclGetFichier(), pclDroite->pclGetFichier(), eType,
                               pclCreeCondJointure(pclGauche, eOperateur::Egal, pclDroite));
    }

    TRef<CRequete> pclRelit(CRequete& clRequete)
    {
        CTQBuffer clFlux;
        EXPECT_TRUE(clRequete.bEcritDansBuffer(clFlux));
        // Writing leaves the position at the end; reading must start from the beginning.
        clFlux.SeekLecture(0);
        const TRef<CRequete> pclRelue = pclNouvelle();
        EXPECT_TRUE(pclRelue->bChargeDepuisBuffer(clFlux));
        return pclRelue;
    }

    // The text, which must also come out of the query once it has been written and read back.
    std::string sSQL(CRequete& clRequete, const stOptionsSQL& stOptions = {})
    {
        const std::string sTexte = os::toUtf8(clRequete.GenereSQL(stOptions));
        EXPECT_EQ(os::toUtf8(pclRelit(clRequete)->GenereSQL(stOptions)), sTexte) << "once read back";
        return sTexte;
    }

    Lignes tabLignes(CRequete& clRequete)
    {
        // The trace attaches the SQL to whatever fails while the rows are read.
        SCOPED_TRACE(sSQL(clRequete));
        return test::rowsOf(m_clEditeur, clRequete);
    }

    Lignes tabLignesTriees(CRequete& clRequete)
    {
        Lignes tabTriees = tabLignes(clRequete);
        // Rows are sorted as text, so "10|" would come before "2|".
        std::sort(tabTriees.begin(), tabTriees.end());
        return tabTriees;
    }

    // Clients 3 and 4 have no purchase and purchase 13 has no client, so inner and outer joins
    // give different rows. Table and column names with a space or a keyword need quoting.
    test::Editor m_clEditeur{{.schema = R"(
        CREATE TABLE Client (ID INTEGER PRIMARY KEY, Nom VARCHAR(20), Age INTEGER);
        CREATE TABLE Achat (ID INTEGER PRIMARY KEY, IDClient INTEGER REFERENCES Client (ID), Prix REAL);
        CREATE TABLE "Mon stock" ("Le nom" VARCHAR(20), Nombre INTEGER);
        CREATE TABLE "Select" ("From" INTEGER, "Where" TEXT);
        INSERT INTO "Select" VALUES (1, 'a'), (2, NULL), (5, 'c');
        INSERT INTO Client VALUES (1, 'Ana', 20), (2, 'Bob', 30), (3, 'O''Hara', NULL), (4, NULL, 40);
        INSERT INTO Achat VALUES (10, 1, 5), (11, 1, 7), (12, 2, 9), (13, NULL, 1);)"}};
    int m_nRequetes = 0;
};
