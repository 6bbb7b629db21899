/*
 * Exercises reading and writing a window's controls by name, first with an engine loaded and then
 * without one. A test builds a CEssai, hands user.expect the steps to play in the open window,
 * then calls nOuvre or bOuvre, which runs those steps and returns the answer. Tests without user
 * steps do their work in the callback given to CEssai and end the window there with Termine. Rows,
 * columns and list entries count from 1, and -1 stands for no selection.
 */
#include "essai.h"

namespace
{

using test::Names;
using Champs = AvecMoteur;

// The tests below rely on these rows by number: Poire is 1, abricot 2 and Épinard 3. The mix of
// capitals and accents matters to the sorting test, so changing a text here changes the orders
// expected there.
void RemplitTable()
{
    nAjouteLigneTable(u"TABLE", {true, u"Poire", u"TriA.gif 1", 10});
    nAjouteLigneTable(u"TABLE", {false, u"abricot", u"", 20});
    // Trailing columns may be left out; the sorted list further down shows this row with an empty
    // image.
    nAjouteLigneTable(u"TABLE", {false, u"Épinard"});
}

TEST_F(Champs, OnlyTheUserFiresEvents)
{
    CEssai clEssai;
    user.expect("Essai",
                [&](test::Window& window)
                {
                    // The lower-case name reaches the same control as SAI_NOM below, since names
                    // are matched without regard to case.
                    EcritChampTexte(u"sai_nom", u"Durand");
                    EcritChampEntier(u"CBX_VILLE", 2);
                    EcritChampEntier(u"SEL_SENS", -1);
                    RemplitTable();
                    SelectionneLigneTable(u"TABLE", 2);
                    // The program has changed a text, two choices, the rows and the selection by
                    // now. The list must still be empty, otherwise the events checked after the
                    // user's actions would be mixed with these.
                    EXPECT_EQ(clEssai.tabPrendEvenements(), Names());
                    EXPECT_EQ(pszLitChampTexte(u"CBX_VILLE"), u"Nantes");
                    EXPECT_EQ(nLitChampEntier(u"SEL_SENS"), -1);
                    window.screenshot("Essai_rempli");

                    // The typed é replaces Durand instead of adding to it, and counts for two
                    // OnNom events. OnSortieNom comes when the next step moves on to CBX_VILLE,
                    // hence before OnVille.
                    window.type("SAI_NOM", "é");
                    window.choose("CBX_VILLE", "Lyon");
                    window.choose("SEL_SENS", 2);
                    window.press("Alt+F1");
                    EXPECT_EQ(clEssai.tabPrendEvenements(),
                              (Names{"OnNom", "OnNom", "OnSortieNom", "OnVille", "OnSens", "OnRaccourci"}));
                    EXPECT_EQ(pszLitChampTexte(u"SAI_NOM"), u"é");
                    EXPECT_EQ(nLitChampEntier(u"CBX_VILLE"), 1);
                    window.press("Escape");
                });
    EXPECT_EQ(clEssai.nOuvre(), CTQDialog::nANNULE);
}

TEST_F(Champs, AnyTextComesBackWholeAndShiftsNoColumn)
{
    // The literal is cut after \x1b because a hexadecimal escape takes every hex digit that
    // follows: joined, the B3 would become part of the escape instead of being text.
    const Text sPiege = u"a\tb {x} \\par <b>&c\x1b"
                        u"B3[12]\r\nfin";
    CEssai clEssai(
        [&]
        {
            // The tab and the line break sit in a column before the 7. If either were taken for a
            // separator, INDICE in row 1 would no longer read 7.
            nAjouteLigneTable(u"TABLE", {false, sPiege, u"", 7});
            EXPECT_EQ(pszLitChampTexteInd(u"TABLE.TEXTE", 1), sPiege);
            EXPECT_EQ(nLitChampEntier(u"TABLE.INDICE[1]"), 7);
            for (const TextView sChamp : {u"SAI_NOM", u"LIB_PLAN2", u"gsChoix"})
            {
                EcritChampTexte(sChamp, sPiege);
                EXPECT_EQ(pszLitChampTexte(sChamp), sPiege);
            }
            // Ending inside the callback closes the window before it is shown, which is why no
            // user is expected here; nOuvre hands back the 3.
            clEssai.Termine(3);
        });
    EXPECT_EQ(clEssai.nOuvre(), 3);
}

TEST_F(Champs, TablesSortSearchAndMoveWithTheirSelection)
{
    CEssai clEssai(RemplitTable);
    user.expect("Essai",
                [&](test::Window& window)
                {
                    EXPECT_EQ(nGetLigneSelectionTable(u"TABLE"), -1);
                    window.clickCell("TABLE", 1, 2);
                    TrieTable(u"TABLE", {u"TEXTE"});
                    // A plain comparison of character codes would give Poire, abricot, Épinard (P
                    // is 0x50, a is 0x61, É is 0xC9). The expected order therefore needs a sort
                    // that ignores case and accents. The [x] shows that the selection went with
                    // Poire from row 1 to row 3.
                    EXPECT_EQ(window.entries("TABLE"),
                              (Names{"[ ] | abricot | ", "[ ] | Épinard | ", "[x] | Poire | TriA.gif 1"}));
                    // Without a row number the column is read in the selected row, so 10 confirms
                    // that Poire is still the one selected.
                    EXPECT_EQ(nLitChampEntier(u"INDICE"), 10);
                    EXPECT_EQ(nChercheTableTexte(u"TEXTE", u"POIRE"), 3);
                    EXPECT_EQ(nChercheTableEntier(u"INDICE", 99), -1);

                    DeplaceLigneTable(u"TABLE", 3, 1);
                    EXPECT_EQ(nGetLigneSelectionTable(u"TABLE"), 1);
                    // Called without a row, this deletes the selected one. The selection then
                    // becomes -1 and does not pass to the row that takes its place.
                    SupprimeLigneTable(u"TABLE");
                    EXPECT_EQ(nGetLigneSelectionTable(u"TABLE"), -1);
                    MasqueChamp(u"IMAGE");
                    EXPECT_EQ(window.entries("TABLE"), (Names{"[ ] | abricot", "[ ] | Épinard"}));
                    window.click("OK");
                });
    EXPECT_TRUE(clEssai.bOuvre());
}

TEST_F(Champs, KeysInAnEmptyTableAreHarmless)
{
    CEssai clEssai;
    user.expect("Essai",
                [&](test::Window& window)
                {
                    // No row has been added, so each key reaches a table that has the focus but
                    // nothing to copy, tick, edit or move to.
                    DonneFocus(u"TABLE");
                    ASSERT_TRUE(window.hasFocus("TABLE"));
                    for (const char* keys : {"Ctrl+C", "Space", "F2", "Down", "a"})
                        window.press(keys);
                    EXPECT_EQ(nGetLigneSelectionTable(u"TABLE"), -1);
                    window.press("Escape");
                });
    EXPECT_EQ(clEssai.nOuvre(), CTQDialog::nANNULE);
}

TEST_F(Champs, ARowThatIsLeftIsStillTheSelectedOneDuringItsEvent)
{
    CEssai clEssai(RemplitTable);
    Names tabQuittees;
    // TEXTE is read without a row number, so the handler gets the text of whichever row is
    // selected at that moment. If the selection moved before the event, the list would hold the
    // row entered instead of the row left.
    clEssai.Associe(u"OnSortieLigne", [&] { tabQuittees.push_back(os::toUtf8(pszLitChampTexte(u"TEXTE"))); });
    user.expect("Essai",
                [&](test::Window& window)
                {
                    window.typeInCell("TABLE", 1, 2, "Pomme");
                    // Editing a cell must leave the window open; the Return pressed at the end of
                    // these steps is what validates it.
                    EXPECT_TRUE(window.isOpen());
                    window.clickCell("TABLE", 2, 1);
                    EXPECT_EQ(nLitChampEntierInd(u"COCHE", 2), 1);

                    // Greying one cell keeps its tick at 0 when clicked, yet the click still
                    // selects row 3. That is how Épinard comes to be recorded as the last row
                    // left, when Return closes the window.
                    GriseChampInd(u"COCHE", 3);
                    window.clickCell("TABLE", 3, 1);
                    EXPECT_EQ(nLitChampEntierInd(u"COCHE", 3), 0);
                    window.press("Return");
                });
    EXPECT_TRUE(clEssai.bOuvre());
    EXPECT_EQ(tabQuittees, (Names{"Pomme", "abricot", "Épinard"}));
}

TEST_F(Champs, MenusDropsAndDoubleClicksPassTheirDetailsInVariables)
{
    CEssai clEssai(RemplitTable);
    user.expect("Essai",
                [&](test::Window& window)
                {
                    window.pickFromButton("BTN_MENU", "TRI.ASC");
                    EXPECT_EQ(nLitChampEntier(u"gsChoix"), 1);
                    window.pickFromCell("TABLE", 2, 2, "SUPPRIME");
                    EXPECT_EQ(nLitChampEntier(u"gsChoix"), 2);
                    EXPECT_EQ(nGetLigneSelectionTable(u"TABLE"), 2);
                    // Row and column differ on purpose in this step: a 3 in gsChoix cannot be the
                    // row number, and it also replaces the 2 left by the menu.
                    window.doubleClickCell("TABLE", 2, 3);
                    EXPECT_EQ(nLitChampEntier(u"gsChoix"), 3);
                    window.drop("TABLE", "Client.Nom");
                    EXPECT_EQ(pszLitChampTexte(u"gsChoix"), u"Client.Nom");

                    GriseChamp(u"MENU.TRI.ASC");
                    // The greyed option is refused to the test's user, which shows up as an
                    // exception and not as an unchanged gsChoix.
                    EXPECT_ANY_THROW(window.pickFromButton("BTN_MENU", "TRI.ASC"));
                    window.click("OK");
                });
    EXPECT_TRUE(clEssai.bOuvre());
}

TEST_F(Champs, GroupsAndPlanesMaskAControlWithoutChangingIt)
{
    CEssai clEssai;
    user.expect("Essai",
                [&](test::Window& window)
                {
                    EcritChampTexte(u"SAI_NOM", u"intact");
                    DesactiveChamp(u"GRP_SAISIE");
                    // Activating a control does not lift the state of its group: SAI_NOM stays
                    // closed to typing as long as GRP_SAISIE is inactive.
                    ActiveChamp(u"SAI_NOM");
                    window.type("SAI_NOM", "autre");
                    EXPECT_EQ(window.text("SAI_NOM"), "intact");
                    EXPECT_ANY_THROW(window.choose("SEL_SENS", 2));

                    // These two states are set while the group is inactive. They must outlast its
                    // activation and display, so a group's state is combined with that of its
                    // controls and does not overwrite it.
                    GriseChampInd(u"SEL_SENS", 2);
                    MasqueChamp(u"SAI_NOM");
                    ActiveChamp(u"GRP_SAISIE");
                    AfficheChamp(u"GRP_SAISIE");
                    EXPECT_FALSE(window.isVisible("SAI_NOM"));
                    EXPECT_ANY_THROW(window.choose("SEL_SENS", 2));

                    EXPECT_FALSE(window.isVisible("LIB_PLAN2"));
                    SetPlanFenetre(2);
                    EXPECT_TRUE(window.isVisible("LIB_PLAN2"));
                    window.click("ANNULER");
                });
    clEssai.nOuvre();
}

TEST_F(Champs, AnEditableComboTakesATextOrTheNumberOfAnEntry)
{
    CEssai clEssai(
        [&]
        {
            nAjouteListe(u"CBX_LIBRE", u"Un");
            nAjouteListe(u"CBX_LIBRE", u"Deux");
            EXPECT_EQ(pszLitSelectionListe(u"CBX_LIBRE"), u"");
            EcritChampEntier(u"CBX_LIBRE", 2);
            EXPECT_EQ(pszLitChampTexte(u"CBX_LIBRE"), u"Deux");
            EcritChampTexte(u"CBX_LIBRE", u"150 %");
            // The text is no entry of the list, so the number is read from its beginning: "150 %"
            // gives 150. When the text is an entry, as with Lyon in CBX_VILLE, the same call gives
            // its position.
            EXPECT_EQ(nLitChampEntier(u"CBX_LIBRE"), 150);
            EXPECT_EQ(nGetSelectionListe(u"CBX_LIBRE"), -1);
            clEssai.Termine(CTQDialog::nVALIDE);
        });
    EXPECT_TRUE(clEssai.bOuvre());
}

TEST_F(Champs, ATreeIsFilledWhenTheUserExpandsIt)
{
    const CTString sClient = sCheminArbre(u"Analyse", u"Client");
    CEssai clEssai(
        [&]
        {
            // The "..." child gives Client something to expand before its real content is known.
            // Its missing parents, Analyse and Client, are created along the way.
            AjouteArbre(u"ARBRE", sCheminArbre(sClient, u"..."), {});
            AjouteArbre(u"ARBRE", sCheminArbre(u"Analyse", u"article"), {.ePlace = ePlaceArbre::Triee});
            // Client already exists through its child; adding it again must not produce a second
            // node, as the list of entries checks.
            AjouteArbre(u"ARBRE", sClient, {});
        });
    clEssai.Associe(u"OnDeroule",
                    [&]
                    {
                        // The event belongs to the whole tree, so nodes other than Client have to
                        // be turned away here.
                        if (pszLitProprieteTexte(u"ARBRE", eProprieteRV::ElementCourant) != sClient)
                            return;
                        // Nom is added before "..." is removed, so Client is at no time without a
                        // child.
                        AjouteArbre(u"ARBRE", sCheminArbre(sClient, u"Nom"), {.sValeur = u"a\tb"});
                        SupprimeNoeudArbre(u"ARBRE", sCheminArbre(sClient, u"..."));
                    });
    user.expect("Essai",
                [&](test::Window& window)
                {
                    window.clickNode("ARBRE", {"Analyse", "Client", "Nom"});
                    EXPECT_EQ(window.entries("ARBRE"), (Names{"Analyse", "  article", "  Client", "    Nom"}));
                    EXPECT_EQ(sGetValeurNoeud(u"ARBRE", sGetNoeudSelectionne(u"ARBRE")), u"a\tb");
                    window.click("OK");
                });
    clEssai.nOuvre();
}

TEST_F(Champs, AWrongRequestIsAPendingErrorAndNothingWorse)
{
    CEssai clEssai(
        [&]
        {
            EXPECT_FALSE(bChampExiste(u"ABSENT"));
            EXPECT_FALSE(hGetHWndFenetre(u"Absente"));
            // Asking whether a control or a window exists is a legitimate question and leaves no
            // error pending.
            EXPECT_EQ(nGetErreurRV(), eCodeRV::Succes);

            EXPECT_EQ(pszLitChampTexte(u"ABSENT"), u"");
            EXPECT_EQ(nLitProprieteRV(u"SAI_NOM", eProprieteRV::BorneMax), eCodeRV::ProprieteInconnue);
            EXPECT_EQ(nLitProprieteIndRV(u"TEXTE", 1, eProprieteRV::Valeur), eCodeRV::IndiceInvalide);
            EXPECT_EQ(nAppelleRV(eFonctionRV::TableAjoute, 3), eCodeRV::AppelIncorrect);
            EXPECT_EQ(AppelleProcedureFenetre(u"Absente"), eCodeRV::ProcedureInconnue);
            // The first error stays pending: the later calls each returned their own code, but
            // ChampInconnu from ABSENT is still the one reported until RepriseRV.
            EXPECT_EQ(nGetErreurRV(), eCodeRV::ChampInconnu);
            RepriseRV();
            EXPECT_EQ(nGetErreurRV(), eCodeRV::Succes);
            clEssai.Termine(CTQDialog::nVALIDE);
        });
    clEssai.nOuvre();
    EXPECT_EQ(CEssai([] {}, u"Absente").nOuvre(), CTQDialog::nNON_OUVERT);
    // Five wrong requests in the callback and the window that could not be opened make six.
    EXPECT_EQ(user.takeEngineErrors().size(), 6U);
}

TEST(SansMoteur, EveryCallAnswersWithoutCrashing)
{
    EXPECT_EQ(ChargeMoteurRV(u"/absent.so"), eCodeRV::ChargementImpossible);
    // A library that loads but is no engine gets its own code, and it must not stay in place: the
    // calls below still find no engine.
    EXPECT_EQ(ChargeMoteurRV(u"libm.so.6"), eCodeRV::PasUnMoteur);

    RepriseRV();
    EXPECT_EQ(nEmpileRV(1), eCodeRV::MoteurAbsent);
    EXPECT_EQ(pszLitChampTexte(u"SAI_NOM"), u"");
    EXPECT_EQ(nGetLigneSelectionTable(u"TABLE"), -1);
    EXPECT_EQ(pGetContexteElementRV(), 0);
    EXPECT_EQ(CEssai().nOuvre(), CTQDialog::nNON_OUVERT);
}

TEST(SansMoteur, AnEngineThatLacksAnEntryPointIsNotCalledThroughIt)
{
    // Loading succeeds although entry points are missing; the lack is reported by each call that
    // needs one, with the same code as when no engine is loaded.
    ASSERT_EQ(ChargeMoteurRV(os::fromUtf8(test::programPath("libpartial_engine.so"))), eCodeRV::Succes);
    EXPECT_EQ(nOuvreTQLRV(u"TQReq.TQL"), eCodeRV::MoteurAbsent);
    EXPECT_EQ(nEmpileRV(1), eCodeRV::MoteurAbsent);
    EXPECT_EQ(nAppelleRV(eFonctionRV::Handle, 0), eCodeRV::MoteurAbsent);
    EXPECT_EQ(nExecuteTraitementRV(u"SAI_NOM", u"OnChange"), eCodeRV::MoteurAbsent);
    EXPECT_EQ(pModifieContexteElementRV(7), 0);
    EXPECT_EQ(pRestaureContexteElementRV(7), 0);
    RepriseRV();
    EXPECT_EQ(nGetResultatEntierRV(), 0);
    EXPECT_EQ(pszGetResultatTexteRV(), u"");
    EXPECT_FALSE(hGetHWndFenetreCourante());
    EXPECT_EQ(CEssai().nOuvre(), CTQDialog::nNON_OUVERT);
    // The engine is loaded for the whole process, so it is released here for tests that count on
    // having none.
    LibereMoteurRV();
}

}  // namespace
