// The streams without blocks, and the joins of the streams without a join tree.

#include "model/flux/lecteur.h"

// Reads versions below nPremiereVersionAvecEntete, which store no edit mode: the body is taken as
// graphical, so LitAncienGraphique is called directly and not through LitCorps.
void CLecteurRequete::LitVersions17a21()
{
    m_clBuffer >> m_clRequete.m_sDossierAnalyse >> m_clRequete.m_sFichierAnalyse;
    // The type is in the stream only from version 19. Version 18 gives a Select without reading a
    // code, and reading one there would shift all that follows.
    m_clRequete.SetType(m_nVersion >= 19 ? eLitCode(eTypeRequete::Union) : eTypeRequete::Select);
    LitAncienGraphique();

    // The word that says whether the diagram is stored: in a SELECT it comes before the options.
    if (m_clRequete.eGetType() != eTypeRequete::Select)
        SauteMots(1);
}

// The type and the edit mode must be set before LitCorps, which picks its path from them. Unlike
// versions 17 to 21, these may also hold typed SQL.
void CLecteurRequete::LitVersions22et23()
{
    m_clRequete.SetType(eLitCode(eTypeRequete::Union));
    m_clRequete.SetModeEdition(eLitCode(eModeEdition::CodeSQL));
    m_clBuffer >> m_clRequete.m_sDossierAnalyse >> m_clRequete.m_sFichierAnalyse;
    SauteMots(6);
    LitCorps();
    if (m_nVersion == 23)
        LitFinVersion23();
}

// Reached from LitVersions17a21, and from LitCorps for streams without blocks. A modification has
// its own layout and returns early. A union yields only its files here; in version 23 the rest of
// it comes at the end, in LitFinVersion23.
void CLecteurRequete::LitAncienGraphique()
{
    if (bEstModification(m_clRequete.eGetType()))
    {
        LitModification();
        return;
    }

    Exige(m_clRequete.bEstSelectGraphique());
    // The string is read only to move past it.
    if (m_nVersion >= 20)
        m_clBuffer.sLitChaine();
    LitFichiers();
    if (m_clRequete.eGetType() == eTypeRequete::Select)
        LitAncienSelect();
    if (m_nVersion == 23)
        LitJournal();
}

// Follows the order of the older form of LitSelect. Result items come before the parameters, so a
// parameter index met in them waits until LitParametres; groups, sorts and clauses come after and
// find the list complete.
void CLecteurRequete::LitAncienSelect()
{
    LitRubriquesAnalyse();
    LitResultats();
    LitParametres();
    LitGroupes();
    LitTris();
    LitClause(eBloc::Where, eTypeCondition::Where);
    LitAnciennesJointures();
    LitAnciensChoixJointures();
    LitClause(eBloc::Having, eTypeCondition::Having);
    if (m_nVersion < nPremiereVersionAvecEntete)
        SauteMots(1);
    // Version 0 is below 212801, so LitOptions reads no offset.
    LitOptions(0);
    MarqueFichiersSansRubrique();
}

// Fields were appended to version 23 one by one, so the stream may end before any of them.
void CLecteurRequete::LitFinVersion23()
{
    const auto bEncore = [&] { return m_clBuffer.nGetReste() > 0; };

    stOptionsRequete& stOptions = m_clRequete.stGetOptions();
    if (bEncore())
        m_clBuffer >> stOptions.sConnexion;
    // The && keeps the order of the stream: once nothing is left, bLitBool is not called and the
    // option is false. A stream that ends just after sConnexion gives false for both options and
    // leaves the two expressions as they were.
    stOptions.bParcoursDynamique = bEncore() && m_clBuffer.bLitBool();
    stOptions.bNotationExterne = bEncore() && m_clBuffer.bLitBool();
    for (const eTypeCondition eType : {eTypeCondition::Where, eTypeCondition::Having})
    {
        if (bEncore())
            m_clRequete.SetExpressionEtOu(m_clBuffer.sLitChaine(), eType);
    }
    stOptions.bSansCorrection = bEncore() && m_clBuffer.bLitBool();

    // The part of a union that LitAncienGraphique did not read, in the order LitUnion uses.
    // LitParametres must follow the result items and sorts, since it settles the parameter indexes
    // they left waiting.
    if (bEncore() && m_clRequete.bEstGraphique() && m_clRequete.eGetType() == eTypeRequete::Union)
    {
        stOptions.bDistinct = m_clBuffer.bLitBool();
        LitAPart([&] { LitResultats(); });
        LitAPart([&] { LitTris(); });
        LitParametres();
        SauteMots(5);
    }
}

// Turns the flat list of old joins into a tree: each join becomes an operation between two files
// with a single condition, and ConstruitArbre links these operations together.
void CLecteurRequete::LitAnciennesJointures()
{
    TListe<CNoeudJointureOperation> tabJointures;
    LitElements(
        [&]
        {
            const CJointure clJointure = clLitAncienneJointure();
            // Bounds the list before the tree is built from it. If nProfondeurMax were 100, fifty
            // joins would pass and the fifty-first would be refused.
            Exige(std::ssize(tabJointures) < nProfondeurMax / 2);
            tabJointures.push_back(pclCreeJointure(clJointure.pclGauche->pclGetFichier(),
                                                   clJointure.pclDroite->pclGetFichier(), clJointure.eType,
                                                   clJointure.pclCreeCondition()));
        });

    CListeJointure& clJointures = m_clRequete.clGetJointures();
    clJointures.ConstruitArbre(tabJointures);
    if (!tabJointures.empty())
        m_clRequete.SetDiagrammeGenere(false);

    // The order of outer joins matters, and the old form gave none: the user is asked to check the one chosen here.
    if (tabJointures.size() > 1 && !clJointures.bToutesInternes())
        m_clRequete.SetJointuresConverties(true);
}

// The joins added by hand, then the links removed by hand. Newer versions of these two blocks are empty.
void CLecteurRequete::LitAnciensChoixJointures()
{
    const auto LitChoix = [&](const stFormatBloc& stFormat, auto Ajoute)
    {
        LitBloc(stFormat,
                [&](std::uint32_t dwVersion)
                {
                    if (dwVersion <= stFormat.dwPlusAncienneLue)
                        LitElements([&] { Ajoute(clLitAncienneJointure().pclCreeCondition()); });
                });
    };

    LitChoix(eBloc::AnciennesAjoutees,
             [&](CCondJointure* pclCondition) { m_clRequete.nAjouteCondJointure(TRef(pclCondition)); });
    // The removed links are read apart for the reason given in LitListeJointure: the files they
    // name must not come back into the query.
    LitAPart(
        [&]
        {
            LitChoix(eBloc::AnciennesSupprimees,
                     [&](CCondJointure* pclCondition) { m_clRequete.nAjouteLienSupprime(TRef(pclCondition)); });
        });
}

// The record holds the left side, its outer flag, the right side, its outer flag, then a word that
// is dropped. Versions without a header have neither flags nor word, so both flags count as false.
CLecteurRequete::CJointure CLecteurRequete::clLitAncienneJointure()
{
    CJointure clJointure;
    const bool bAvecMarques = m_nVersion >= nPremiereVersionAvecEntete;
    LitBloc(eBloc::AncienneJointure,
            [&](std::uint32_t dwVersion)
            {
                clJointure.pclGauche = pclRubriqueAncienne(dwVersion);
                const bool bExterneGauche = bAvecMarques && m_clBuffer.bLitBool();
                clJointure.pclDroite = pclRubriqueAncienne(dwVersion);
                const bool bExterneDroite = bAvecMarques && m_clBuffer.bLitBool();
                if (bAvecMarques)
                    m_clBuffer.wLitWord();
                clJointure.eType = nGetTypeJointure(bExterneGauche, bExterneDroite);
            });
    return clJointure;
}

// One side of such a join: its item, between an identifier and a detail that nothing uses.
TRef<CRubAnalyse> CLecteurRequete::pclRubriqueAncienne(std::uint32_t dwVersion)
{
    m_clBuffer.qwLitQWord();
    TRef<CRubAnalyse> pclRubrique;
    // From 1200 the side is a full item, and anything other than a CRubAnalyse becomes null in the
    // cast. Before that it is a file name and an item name, from which the item is created.
    if (dwVersion >= 1200)
    {
        const TRef<CRubrique> pclLue = pclLitRubrique();
        pclRubrique = TRef(dynamic_cast<CRubAnalyse*>(pclLue.get()));
    }
    else
    {
        const CTString sFichier = m_clBuffer.sLitChaine();
        const CTString sRubrique = m_clBuffer.sLitChaine();
        Exige(!sFichier.empty());
        pclRubrique = pclAdopte(*pclCreeRubAnalyseRequete(sFichier, sRubrique, m_clRequete));
    }
    m_clBuffer.wLitWord();
    // Callers use the file of both sides without testing the pointer, so a side without an item
    // must be refused here.
    Exige(pclRubrique != nullptr);
    return pclRubrique;
}
