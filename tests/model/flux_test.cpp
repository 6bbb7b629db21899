/*
 * Checks how a CRequete is written to and read from its binary stream, in the current nested-block
 * form and in older layouts. Streams are described as trees of stChamp, whose closures write one
 * value or a group of them; tabOctets runs a tree against a new buffer, and bCharge hands the
 * bytes to a query. Tests then look at the generated SQL, the counts or the error state. Others
 * write a real query and cut, patch or reread its bytes. Position and C++ type are the format
 * here: an int in place of a Mot shifts whatever follows.
 */
#include "lib/buffer/bloc.h"
#include "model/rubriques/rub_agregat.h"
#include "model/rubriques/rub_parametre.h"
#include "modele_fixture.h"

using FluxDuModele = CTestModele;

namespace
{
// A stream laid out by hand: an int is 32 bits, Mot 16, Bloc a versioned block around its fields.
struct Mot
{
    int nValeur;
};

// The implicit constructors let one braced list mix ints, Mot, reals, texts and nested blocks.
// Nothing is written on construction; the value is captured and goes out when Ecrit runs, so one
// stChamp can be reused in several streams.
struct stChamp
{
    // A literal 0 selects this constructor rather than the text one, since int is an exact match
    // and a null pointer needs a conversion.
    stChamp(int nValeur) : Ecrit([=](CTQBuffer& clFlux) { clFlux.EcritInt(nValeur); }) {}
    stChamp(Mot stMot) : Ecrit([=](CTQBuffer& clFlux) { clFlux.EcritWord(stMot.nValeur); }) {}
    stChamp(double dValeur) : Ecrit([=](CTQBuffer& clFlux) { clFlux.EcritDouble(dValeur); }) {}
    // Only the pointer is captured, so the text must outlive the field. String literals do; the
    // buffer of a temporary string would not.
    stChamp(const char16_t* pszTexte) : Ecrit([=](CTQBuffer& clFlux) { clFlux.EcritChaine(pszTexte); }) {}
    explicit stChamp(std::function<void(CTQBuffer&)> Ecriture) : Ecrit(std::move(Ecriture)) {}

    std::function<void(CTQBuffer&)> Ecrit;
};

stChamp Suite(std::vector<stChamp> tabChamps)
{
    // The list is captured by value because the closure runs after this function has returned. An
    // empty list writes no bytes at all, which the older layouts use for a field they lack.
    return stChamp(
        [=](CTQBuffer& clFlux)
        {
            for (const stChamp& stUn : tabChamps)
                stUn.Ecrit(clFlux);
        });
}

stChamp Bloc(int nVersion, int nLecteurMin, std::vector<stChamp> tabChamps)
{
    return stChamp(
        [=](CTQBuffer& clFlux)
        {
            // The block object has to be a named local: it must stay alive while the fields are
            // written, so that they fall inside its frame. Nested blocks come from fields that
            // open their own.
            const CEcritureBloc clBloc(clFlux, nVersion, nLecteurMin);
            Suite(tabChamps).Ecrit(clFlux);
        });
}

stChamp Bloc(int nVersion, std::vector<stChamp> tabChamps)
{
    // With a single number, the block requires a reader at least as recent as its own version.
    return Bloc(nVersion, nVersion, std::move(tabChamps));
}

stChamp Rubrique(std::vector<stChamp> tabChamps)
{
    // Items of a list carry two nested blocks of version 800, with the fields in the inner one.
    return Bloc(800, {Bloc(800, std::move(tabChamps))});
}

Bytes tabOctets(const stChamp& stFlux)
{
    CTQBuffer clFlux;
    stFlux.Ecrit(clFlux);
    // The bytes are copied out because clFlux dies on return and a view of it would dangle.
    return {clFlux.tabGetDonnees().begin(), clFlux.tabGetDonnees().end()};
}

bool bCharge(CRequete& clRequete, ByteView tabFlux)
{
    // A new buffer for each load makes reading start at the first byte.
    CTQBuffer clFlux(tabFlux);
    return clRequete.bChargeDepuisBuffer(clFlux);
}

// No leaf, no root, no reserve.
const stChamp stSansCondition = Suite({0, Bloc(800, {Mot{3}, Mot{3}})});
}  // namespace

TEST_F(FluxDuModele, LeFluxCourantEstExactALOctet)
{
    const TRef<CRequete> pclRequete = pclSelect(u"Client", u"Nom");
    // The header stores this path in two parts, "/a/" and "b.db".
    pclRequete->SetChemin(u"/a/b.db");
    pclRequete->stGetOptions().bUnicode = true;
    // Read from the query because the expected header must contain the same identifier. It is
    // stored as two ints, low half first: 0x100000007 would give 7, then 1.
    const std::uint64_t nId = pclRequete->nGetIdElement();

    // List blocks start with their count, so {0} is an empty list and {1, ...} holds one item.
    // Blocks follow the order in which they are written, not that of their numbers: 215800 comes
    // before 202800, and 209801 before 208800.
    const stChamp stSelect =
        Bloc(220803, {u"", Bloc(200800, {1, Bloc(1201, 800, {u"Client", 0, 0, u"", 0})}),
                      Bloc(201800, {1, Bloc(800, {Bloc(802, 800, {u"Client.Nom", u"Client", u"", u"Nom"})})}),
                      Bloc(203800, {0}), Bloc(215800, {0}), Bloc(202800, {1, Rubrique({u"Nom", Mot{0}, Mot{4}, 0})}),
                      Bloc(204800, {0}), Bloc(205800, {0}), Bloc(206800, {stSansCondition}),
                      Bloc(209801, {Bloc(300001, {Bloc(302001, {Mot{2}}), Bloc(303001, {0}), Bloc(304001, {0})})}),
                      Bloc(208800, {stSansCondition}), Bloc(212801, 212800, {0, Mot{1}, 100, 50})});
    const stChamp stEntete = Bloc(101804, 101800,
                                  {Mot{0}, Mot{0}, u"/a/", u"b.db", 0, u"", 0, 0, 0, u"", u"", 0, static_cast<int>(nId),
                                   static_cast<int>(nId >> 32), 1, 0});
    const stChamp stCorps = Bloc(102800, {Bloc(103800, {Bloc(106800, {stSelect, Bloc(213800, {Bloc(800, {0})})})})});

    // The comparison covers length as well as content, so a field added to the writer fails here
    // until the expected tree has it too.
    CTQBuffer clFlux;
    ASSERT_TRUE(pclRequete->bEcritDansBuffer(clFlux));
    EXPECT_THAT(clFlux.tabGetDonnees(),
                testing::ElementsAreArray(tabOctets(Suite({Mot{32}, Bloc(100800, {stEntete, stCorps})}))));
}

// Older forms of the join list, or of one of its parts, are passed over: the query opens without the joins they held.
TEST_F(FluxDuModele, UneListeDeJointuresPlusAncienneQueSonNumeroEstSautee)
{
    // Fields that fit no known layout: reading them instead of skipping to the end of their block
    // would derail the load.
    const stChamp stIllisible = Suite({Mot{99}, 12345, u"?"});
    const stChamp stRacine = Bloc(302001, {Mot{2}});
    const stChamp stSansChoix = Suite({Bloc(303001, {0}), Bloc(304001, {0})});
    // Three depths of the same case: the whole list is one version too old (300000 for 300001),
    // then only its root (302000), then the two parts after a good root (303000 and 304000).
    for (const stChamp& stListe :
         {Bloc(300000, {stIllisible}), Bloc(300001, {Bloc(302000, {stIllisible}), stSansChoix}),
          Bloc(300001, {stRacine, Bloc(303000, {stIllisible}), Bloc(304000, {stIllisible})})})
    {
        const stChamp stSelect = Bloc(
            220803, {u"", Bloc(200800, {1, Bloc(1201, 800, {u"Client", 0, 0, u"", 0})}),
                     Bloc(201800, {1, Bloc(800, {Bloc(802, 800, {u"Client.Nom", u"Client", u"", u"Nom"})})}),
                     Bloc(203800, {0}), Bloc(215800, {0}), Bloc(202800, {1, Rubrique({u"Nom", Mot{0}, Mot{4}, 0})}),
                     Bloc(204800, {0}), Bloc(205800, {0}), Bloc(206800, {stSansCondition}), Bloc(209801, {stListe}),
                     Bloc(208800, {stSansCondition}), Bloc(212801, 212800, {0, Mot{1}, 100, 50})});
        // The identifier is fixed here at 7 and 0, since nothing compares it with a live query.
        const stChamp stEntete =
            Bloc(101804, 101800, {Mot{0}, Mot{0}, u"/a/", u"b.db", 0, u"", 0, 0, 0, u"", u"", 0, 7, 0, 1, 0});
        const stChamp stCorps =
            Bloc(102800, {Bloc(103800, {Bloc(106800, {stSelect, Bloc(213800, {Bloc(800, {0})})})})});

        const TRef<CRequete> pclRequete = pclNouvelle();
        // Blocks 208800 and 212801 stand after the join list, so a load that succeeds has found
        // its place again past the skipped part.
        ASSERT_TRUE(bCharge(*pclRequete, tabOctets(Suite({Mot{32}, Bloc(100800, {stEntete, stCorps})}))))
            << os::toUtf8(pclRequete->clGetErreur().sGetMessage());
        EXPECT_EQ(pclRequete->nGetNbRubriquesResultat(), 1);
        EXPECT_THAT(pclRequete->clGetJointures().CollecteCondJointures(), testing::IsEmpty());
    }
}

// An assignment record older than its first form is passed over, and the rest of the query is read.
TEST_F(FluxDuModele, UneAffectationPlusAncienneQueSonNumeroEstSautee)
{
    const TRef<CRequete> pclRequete = pclNouvelle(eTypeRequete::Update);
    CRubAnalyse* pclNom = pclRubrique(*pclRequete, u"Client", u"Nom");
    // Two identical assignments are added so that losing exactly one shows up as a count of 1.
    pclRequete->AjouteInsertRubrique(clCree<CInsertRubrique>(pclNom, clCree<CValSelNULL>()));
    pclRequete->AjouteInsertRubrique(clCree<CInsertRubrique>(pclNom, clCree<CValSelNULL>()));
    CTQBuffer clFlux;
    ASSERT_TRUE(pclRequete->bEcritDansBuffer(clFlux));

    // The first assignment's frame, right after the count of the list, becomes one of version 700.
    const Bytes tabListe = tabOctets(Suite({12, 214800, 214800}));
    Bytes tabModifie(clFlux.tabGetDonnees().begin(), clFlux.tabGetDonnees().end());
    const auto itListe = std::search(tabModifie.begin(), tabModifie.end(), tabListe.begin(), tabListe.end());
    // The patch writes from this position, so the pattern has to be found first.
    ASSERT_NE(itListe, tabModifie.end());
    const Bytes tabAncien = tabOctets(Suite({12, 700, 700}));
    // 20 bytes lead from the list's frame to that of its first assignment: 16 for the frame, of
    // which the pattern matched 12, and 4 for the count. The replacement is three ints as well, so
    // nothing behind it moves.
    std::copy(tabAncien.begin(), tabAncien.end(), itListe + 20);

    const TRef<CRequete> pclLue = pclNouvelle();
    ASSERT_TRUE(bCharge(*pclLue, tabModifie)) << os::toUtf8(pclLue->clGetErreur().sGetMessage());
    EXPECT_EQ(pclLue->nGetNbInsertRubriques(), 1);
    EXPECT_EQ(pclLue->eGetType(), eTypeRequete::Update);
}

TEST_F(FluxDuModele, LesVersionsSansBlocsSeChargent)
{
    // These lists are shared by the layouts numbered 21 to 23. A column is stored as Mot{4} and a
    // zero-based place among the analysis items: 0 is Client.Nom, 1 is Client.Age. Reordering
    // those items would change the SQL expected below.
    const stChamp stListes = Suite({2,
                                    u"Client",
                                    0,
                                    0,
                                    u"Achat",
                                    0,
                                    0,  // files
                                    2,
                                    u"Client.Nom",
                                    u"Client.Age",  // analysis items
                                    2,
                                    u"Nom",
                                    Mot{2},
                                    Mot{4},
                                    0,  // result items: a column,
                                    u"Double",
                                    Mot{0},
                                    Mot{6},
                                    u"F",
                                    Mot{7},
                                    Mot{2},
                                    Mot{4},
                                    1,
                                    Mot{9},
                                    2.0,  // an expression
                                    1,
                                    u"p",
                                    u"5",
                                    1,  // parameters
                                    0,
                                    1,
                                    Mot{2},
                                    Mot{1},
                                    0,  // groups, sorts
                                    1,
                                    Mot{4},
                                    1,
                                    0,
                                    0,
                                    Mot{2},
                                    1,
                                    Mot{1},
                                    Mot{0},
                                    0,
                                    Mot{0},
                                    0,
                                    77,
                                    Mot{3}});  // WHERE
    // Layouts 22 and 23 have extra fields after each side of the join, and 21 has none. The two
    // parameters fill these places, or leave them out with an empty Suite.
    const auto stJointures = [](const stChamp& stApresGauche, const stChamp& stApresDroite)
    {
        return Suite({1, 0, 0, u"Client", u"ID", Mot{0}, stApresGauche, 0, 0, u"Achat", u"IDClient", Mot{0},
                      stApresDroite, 0, 0, 0, Mot{3}, Mot{3}});
    };
    // Gives the DISTINCT and the TOP 7 of the expected SQL.
    const stChamp stOptions = Suite({1, Mot{2}, 7});
    const stChamp stCorps23 = Suite(
        {Mot{0}, Mot{0}, u"", u"", 0, 0, 0, 0, 0, 1, u"", stListes, stJointures(0, Suite({1, Mot{0}})), stOptions});
    const stChamp stJournal = Suite({1, 4, 1, Mot{1}, u"A", u"B"});

    // The same join comes out in three notations. Layout 21 has no outer-join fields and gives a
    // plain equality in the condition. The last two streams differ only by the trailing u"", 0, 1,
    // which turns LEFT OUTER JOIN into the (+) form.
    const std::pair<stChamp, std::string> tabCas[] = {
        {Suite({Mot{21}, u"", u"", Mot{0}, u"", stListes, stJointures(Suite({}), Suite({})), 1, stOptions}),
         "Client.ID = Achat.IDClient  AND"},
        {Suite({Mot{22}, stCorps23}), "Client LEFT OUTER JOIN Achat"},
        {Suite({Mot{23}, stCorps23, stJournal}), "Client LEFT OUTER JOIN Achat"},
        {Suite({Mot{23}, stCorps23, stJournal, u"", 0, 1}), "Client.ID = Achat.IDClient(+)"},
    };
    for (const auto& [stFlux, sJointure] : tabCas)
    {
        const TRef<CRequete> pclRequete = pclNouvelle();
        ASSERT_TRUE(bCharge(*pclRequete, tabOctets(stFlux))) << sJointure;
        EXPECT_FALSE(pclRequete->bDiagrammeGenere());
        // 77 is the number stored with the WHERE condition in stListes; it must survive the load,
        // since conditions are looked up by it.
        EXPECT_TRUE(pclRequete->pclGetConditionBase(eTypeCondition::Where)->pclCherche(77));
        // The start and the end of the SQL are the same for the four streams; only the middle
        // depends on how the join is written.
        EXPECT_THAT(sSQL(*pclRequete, {.bUneLigne = true}),
                    testing::AllOf(
                        testing::StartsWith(" SELECT DISTINCT TOP 7  Client.Nom AS Nom,\t Client.Age * 2 AS Double "),
                        testing::HasSubstr(sJointure), testing::EndsWith("Client.Age > {p} )  ORDER BY  Nom DESC")));
    }
}

TEST_F(FluxDuModele, LesAutresGenresDeRequeteSansBlocsAussi)
{
    // Unlike stSansCondition above, these fields have no block around them, because layouts this
    // old have none.
    const stChamp stSansConditions = Suite({0, Mot{3}, Mot{3}});
    const stChamp stNull = Suite({Mot{7}, 0, 0, 0, 0, 0, 0, 0, 0});
    // One stream for each kind of query: a select, an update, a select built on the query
    // "Partie", and free SQL text that comes back unchanged.
    const std::pair<stChamp, std::string> tabCas[] = {
        {Suite({Mot{17}, u"", u"", 1, u"Client",        0, 0, 1, u"Client.Nom",    1, u"N", Mot{4},
                0,       0,   0,   0, stSansConditions, 0, 0, 0, stSansConditions, 1, 0,    Mot{1},
                100}),
         " SELECT  Client.Nom AS N  FROM  Client"},
        {Suite({Mot{19}, u"", u"", Mot{2}, u"Client", 2, u"Client.Nom", u"Client.Age", 0, 2, 0, Mot{0}, u"X", 1, stNull,
                stSansConditions, 1}),
         " UPDATE  Client SET Nom = 'X',\t Age =  NULL "},
        {Suite({Mot{20}, u"", u"", Mot{5}, u"", 1, u"Partie", 0, 0, 1}), " SELECT  Achat.ID AS ID  FROM  Achat"},
        {Suite({Mot{22}, Mot{0}, Mot{2}, u"", u"", 0, 0, 0, 0, 0, 1, u"VACUUM"}), "VACUUM"},
    };

    // The third stream refers to "Partie" by name only, so that query must be registered before
    // the loop; its column and its file then supply the expected SQL.
    Enregistre(*pclSelect(u"Achat", u"ID", u"Partie"));
    for (const auto& [stFlux, sAttendu] : tabCas)
    {
        const TRef<CRequete> pclRequete = pclNouvelle();
        ASSERT_TRUE(bCharge(*pclRequete, tabOctets(stFlux))) << sAttendu;
        EXPECT_EQ(sSQL(*pclRequete, {.bUneLigne = true}), sAttendu);
    }
}

TEST_F(FluxDuModele, LesPremiersBlocsSeChargent)
{
    // The item is stored twice; the aggregate refers to its second place, and dates from when COUNT only counted rows.
    const stChamp stJointure =
        Bloc(800, {0, 0, u"Client", u"ID", Mot{0}, 1, 0, 0, u"Achat", u"IDClient", Mot{0}, 0, Mot{0}});
    const char16_t* const pszDixOperandes = u"[%10] - [%1] + [%2] + [%3] + [%4] + [%5] + [%6] + [%7] + [%8] + [%9]";
    // Ten operands, each pointing at analysis item 1, the second spelling of Client.Age.
    const stChamp stDixFois = Suite(std::vector<stChamp>(10, Suite({Mot{4}, 1})));
    // Item C ends with a text that the reader doesn't know. The block tells where the item stops,
    // so D, right after it, still loads. The join stands in two lists, 209800 and 210800, yet must
    // appear once in the SQL.
    const stChamp stSelect = Bloc(
        220800,
        {u"", Bloc(200800, {1, Bloc(800, {u"Client", 0, 0})}),
         Bloc(201800, {2, Rubrique({u"Client.Age"}), Rubrique({u"client.AGE"})}),
         Bloc(202800, {3, Rubrique({u"N", Mot{0}, Mot{5}, Bloc(800, {Bloc(1200, 800, {Mot{5}, Mot{4}, 1, 0})})}),
                       Rubrique({u"C", Mot{0}, Mot{16},
                                 Bloc(800, {Bloc(1200, {u"C", u"[%1] + 1", Mot{5}, 1, Mot{4}, 1})}), u"champ futur"}),
                       // Operand 10 comes first: its mark is no mark of operand 1.
                       Rubrique({u"D", Mot{0}, Mot{16},
                                 Bloc(800, {Bloc(1200, {u"D", pszDixOperandes, Mot{5}, 10, stDixFois})})})}),
         Bloc(203800, {0}), Bloc(204800, {0}), Bloc(205800, {0}), Bloc(206800, {stSansCondition}),
         Bloc(209800, {1, stJointure}), Bloc(210800, {1, stJointure}), Bloc(211800, {0}),
         Bloc(208800, {stSansCondition}), Bloc(212800, {0, Mot{4}, 9})});
    const stChamp stEntete = Bloc(101800, {Mot{0}, Mot{0}, u"", u"", 1, u"", 0, 0, 0, u"", u""});
    // This log announces 3 entries and holds none that can be read. The load has to succeed all
    // the same.
    const stChamp stJournalAbime = Bloc(213800, {Bloc(800, {3, 0})});

    const TRef<CRequete> pclRequete = pclNouvelle();
    ASSERT_TRUE(bCharge(
        *pclRequete,
        tabOctets(Suite(
            {Mot{24},
             Bloc(100800, {stEntete, Bloc(102800, {Bloc(103800, {Bloc(106800, {stSelect, stJournalAbime})})})})}))));
    // The 1 on Client's side of the join gives RIGHT OUTER JOIN; in the previous layouts a 1 on
    // Achat's side gave LEFT. In D, the minus after the first operand shows that [%10] was
    // replaced as a whole.
    EXPECT_EQ(
        sSQL(*pclRequete, {.bUneLigne = true}),
        " SELECT  COUNT(*) AS N,\t Client.Age + 1 AS C,\t Client.Age - Client.Age + Client.Age + Client.Age + Client.Age "
        "+ Client.Age + Client.Age + Client.Age + Client.Age + Client.Age AS D  FROM  Client RIGHT OUTER JOIN Achat ON "
        "Client.ID = Achat.IDClient LIMIT 50, 9 ");
    // Client.Age is stored twice under different case but counts once; Client.ID and
    // Achat.IDClient make three.
    EXPECT_EQ(pclRequete->nGetNbRubriquesAnalyse(), 3);
    // Compares pointers: the list and the collected joins must give the same object, not two equal
    // ones.
    EXPECT_EQ(pclRequete->clGetJointures().tabGetCondJointures().pclGet(0),
              pclRequete->clGetJointures().CollecteCondJointures().at(0));
}

TEST_F(FluxDuModele, UnFluxAbimeEchoueProprement)
{
    const TRef<CRequete> pclRequete = pclSelect(u"Client", u"Nom");
    // The filter and its parameter put conditions and declarations in the stream, so that the cuts
    // below fall inside those too.
    pclFiltre(*pclRequete, pclRubrique(*pclRequete, u"Client", u"Age"), eOperateur::Egal,
              pclRequete->pclDeclareParametre(u"p"));
    CTQBuffer clFlux;
    ASSERT_TRUE(pclRequete->bEcritDansBuffer(clFlux));
    // Tries each proper prefix, from no bytes to one byte short. The full length is left out
    // because it loads. A new query for each cut keeps one failure from influencing the next.
    for (std::size_t nTaille = 0; nTaille < clFlux.nGetTaille(); ++nTaille)
        ASSERT_FALSE(bCharge(*clCree<CRequete>(), clFlux.tabGetDonnees().first(nTaille))) << nTaille;

    const stChamp stDebut = Suite({Mot{21}, u"", u"", Mot{0}, u""});
    // Each pair opens a negation inside the previous one and none is ever completed. A reader that
    // recursed without limit would run out of stack after some of these 100000 levels, so it must
    // refuse instead.
    const stChamp stNegationsSansFin = Suite(std::vector<stChamp>(100'000, Suite({Mot{8}, Mot{0}})));
    // Three ways to fail: a layout number below the oldest one loaded above (17), a negative
    // count, and endless nesting.
    for (const stChamp& stFlux :
         {stChamp(Mot{16}), Suite({stDebut, -1}), Suite({stDebut, 0, 0, 1, u"A", Mot{0}, stNegationsSansFin})})
    {
        const TRef<CRequete> pclLue = clCree<CRequete>();
        EXPECT_FALSE(bCharge(*pclLue, tabOctets(stFlux)));
        // A refused stream must leave the query without a model and with an error raised, so a
        // caller can't take it for an empty query.
        EXPECT_FALSE(pclLue->bModeleCharge());
        EXPECT_TRUE(pclLue->clGetErreur().bEstLevee());
    }
}

// The log serves the queries that use this one: a damaged entry or change must not take the others with it.
TEST_F(FluxDuModele, UnChangementAbimeDuJournalNeCouteQueLuiMeme)
{
    const TRef<CRequete> pclRequete = pclSelect(u"Client", u"Nom");
    CGenerationRequete& clJournal = pclRequete->clGetJournal();
    for (const CTStringArray& tabNoms :
         {CTStringArray{u"Un"}, CTStringArray{u"Deux"}, CTStringArray{u"Trois", u"Quatre"}})
    {
        for (const CTString& sNom : tabNoms)
            clJournal.AjouteCreationRubrique(sNom);
        // Closes the current log entry. Three calls give three entries, the last of which holds
        // both "Trois" and "Quatre".
        clJournal.Consolide();
    }
    CTQBuffer clFlux;
    ASSERT_TRUE(pclRequete->bEcritDansBuffer(clFlux));
    const Bytes tabSain(clFlux.tabGetDonnees().begin(), clFlux.tabGetDonnees().end());

    // Where the kind of the change that names it stands: before the string's two marks.
    const auto nGenre = [&](std::string_view sNom)
    {
        // The zero added to the name makes the match end where the stored string ends. The 10
        // bytes stepped back are 8 for the string's two marks and 2 for the kind.
        const auto it = std::ranges::search(tabSain, std::string(sNom) + '\0').begin();
        return static_cast<std::size_t>(it - tabSain.begin()) - 10;
    };
    // Loads a damaged copy and returns the names found in each log entry. The copy starts from
    // tabSain each time, so damages don't add up.
    const auto tabCreations = [&](std::size_t nPosition, std::uint32_t dwValeur, std::size_t nTaille)
    {
        Bytes tabAbime = tabSain;
        // Overwrites in little-endian order: 9 over two bytes gives 09 00. The size stays the
        // same, so later positions remain valid.
        for (std::size_t n = 0; n < nTaille; ++n)
            tabAbime[nPosition + n] = static_cast<std::uint8_t>(dwValeur >> (8 * n));
        const TRef<CRequete> pclLue = pclNouvelle();
        // However the log is damaged, the query itself must load.
        EXPECT_TRUE(bCharge(*pclLue, tabAbime));
        std::vector<std::vector<std::string>> tabEntrees;
        for (const CModifRequete& clEntree : pclLue->clGetJournal().tabGetHistorique())
        {
            std::vector<std::string>& tabNoms = tabEntrees.emplace_back();
            for (const CModifEltRequete& clModification : clEntree.tabModifications)
                tabNoms.push_back(os::toUtf8(clModification.sNom));
        }
        return tabEntrees;
    };
    using Entrees = std::vector<std::vector<std::string>>;
    // "Trois" shares its entry with the damaged change and survives it. "Deux" was alone in its
    // entry, so in the next case the whole entry disappears instead of staying behind empty.
    EXPECT_EQ(tabCreations(nGenre("Quatre"), 9, 2), (Entrees{{"Un"}, {"Deux"}, {"Trois"}}));
    EXPECT_EQ(tabCreations(nGenre("Deux"), 9, 2), (Entrees{{"Un"}, {"Trois", "Quatre"}}));
    // The count of the entry's changes, before the frame of its first change.
    EXPECT_EQ(tabCreations(nGenre("Deux") - 20, 0x7FFFFFFF, 4), (Entrees{{"Un"}, {"Trois", "Quatre"}}));
}

TEST_F(FluxDuModele, CeQuiEstMisDeCoteNeRamenePasSesFichiers)
{
    const TRef<CRequete> pclRequete = pclNouvelle();
    // Client is the only file added. The parts below mention Achat, but only in a deleted link and
    // a condition in reserve, neither of which takes part in the query.
    pclRequete->pclAjouteFichierSource(u"Client");
    pclAffiche(*pclRequete, pclCreeRubAgregatCount(), u"N");
    const TRef<CRubAnalyse> pclAbsente = pclCreeRubAnalyseNom(u"Achat", {}, u"IDClient");
    pclRequete->nAjouteLienSupprime(
        pclCreeCondJointure(pclAbsente, eOperateur::Egal, pclCreeRubAnalyseNom(u"Client", {}, u"ID")));
    pclRequete->pclGetConditionBase(eTypeCondition::Having)
        ->SetReserve(pclCreeCondSelGroupe(pclAbsente, eOperateur::Egal, {eAgregat::Somme},
                                          pclCreeValSel(u"p", eGenreValeur::Parametre)));

    const TRef<CRequete> pclRelue = pclRelit(*pclRequete);
    // Both parts set aside must come back from the stream, otherwise the row check below would
    // prove nothing.
    EXPECT_EQ(pclRelue->clGetJointures().tabGetLiensSupprimes().size(), 1U);
    EXPECT_TRUE(pclRelue->pclGetConditionBase(eTypeCondition::Having)->pclGetReserve());
    ASSERT_TRUE(pclRelue->bVerifieFichiers(nullptr));
    // Counts the rows of Client alone. Had Achat come back into the FROM clause with no join, each
    // client would be counted once per row of Achat.
    EXPECT_EQ(tabLignes(*pclRelue), Lignes{"4"});
}

TEST_F(FluxDuModele, RienNEstEcritQueLeLecteurRefuserait)
{
    const TRef<CRequete> pclSansDeclaration = pclSelect(u"Client", u"Nom");
    // The parameter is built directly and never declared on the query, yet the query read back
    // must know it by name.
    pclFiltre(*pclSansDeclaration, pclRubrique(*pclSansDeclaration, u"Client", u"Age"), eOperateur::Egal,
              clCree<CParam>(u"p"));
    EXPECT_TRUE(pclRelit(*pclSansDeclaration)->pclChercheParametre(u"p"));

    // A result item is named by its place in the SELECT list: a condition on one that has left it is not written.
    const TRef<CRequete> pclResultatParti = pclSelect(u"Client", u"Nom");
    // This reference keeps the alias alive once it has left the result list, since the condition
    // still uses it.
    const TRef<CRubAlias> pclParti =
        TRef(pclAffiche(*pclResultatParti, pclRubrique(*pclResultatParti, u"Client", u"Age"), u"Age"));
    pclFiltre(*pclResultatParti, pclParti, eOperateur::Egal, pclCreeValSel(u"3", eGenreValeur::Constante));
    pclResultatParti->SupprimeRubriqueResultat(pclParti);
    // Saving fails as a whole: there is no place number left to write for the removed item.
    EXPECT_FALSE(pclResultatParti->bSauveModeleElement());

    // A typed query stores its parameters after its result items: the one that a result item shows is still its own.
    const TRef<CRequete> pclTapee = pclSelect(u"Client", u"Nom");
    pclTapee->SetModeEdition(eModeEdition::SQLAnalyse);
    const TRef<CParam> pclSeuil = clCree<CParam>(u"seuil");
    pclTapee->AjouteParametre(pclSeuil);
    pclTapee->AjouteNomParametre(u"seuil");
    // The result item shows pclSeuil itself, so this one object is reached both from the parameter
    // list and from the SELECT.
    pclAffiche(*pclTapee, clCree<CRubParametre>(pclSeuil), u"Seuil");
    const TRef<CRequete> pclRelue = pclRelit(*pclTapee);
    ASSERT_TRUE(pclRelue);
    const CRubrique* pclMontre = pclRelue->pclChercheRubriqueResultat(u"Seuil")->pclGetRubrique();
    ASSERT_TRUE(pclMontre);
    // Pointer equality matters: a second parameter with the same name would not follow a value set
    // on the first.
    EXPECT_EQ(static_cast<const CRubParametre*>(pclMontre)->pclGetParametre(), pclRelue->pclChercheParametre(u"seuil"));

    const TRef<CRequete> pclCibleInconnue = pclNouvelle(eTypeRequete::Insert);
    // The assignment names a column of Client, but no file was added to this insert query, so
    // saving must be refused.
    pclCibleInconnue->AjouteInsertRubrique(
        clCree<CInsertRubrique>(pclCreeRubAnalyseNom(u"Client", {}, u"Nom"), clCree<CValSelNULL>()));
    EXPECT_FALSE(pclCibleInconnue->bSauveModeleElement());
}
