/*
 * Rebuilds a query from its stored form, reading m_clBuffer strictly in order and filling
 * m_clRequete as it goes. LitRequete reads the version first and uses it to choose between the two
 * layouts without blocks and the one with nested blocks, where block versions decide which fields
 * exist. Lists come before whatever refers to them by index: files before joins, analysis items
 * before assignments. Parameters are the exception: earlier result items and sorts receive
 * temporary ones, which LitParametres replaces. Invalid content makes the whole read fail, except
 * in the log and in the outdated parts that can be skipped.
 */
#include "model/flux/lecteur.h"

// Moves past 32-bit words, four bytes each. A count of zero reads nothing, which
// pclLitChampsValeur relies on.
void CLecteurRequete::SauteMots(int nNombre)
{
    for (int nLus = 0; nLus < nNombre; ++nLus)
        m_clBuffer.dwLitDWord();
}

void CLecteurRequete::LitRequete()
{
    Exige(m_clBuffer.LitWord(m_nVersion) && !bVersionInconnue());
    if (m_nVersion < nPremiereVersionAvecEntete)
    {
        LitVersions17a21();
    }
    else if (bSansBlocs())
    {
        LitVersions22et23();
    }
    else
    {
        LitBloc(eBloc::Requete,
                [&](std::uint32_t)
                {
                    LitBloc(eBloc::Entete, [&](std::uint32_t dwVersion) { LitEntete(dwVersion); });
                    LitBloc(eBloc::Corps, [&](std::uint32_t) { LitCorps(); });
                });
    }
    // Buffer failures are not tested after each read, so this test at the end covers them all. It
    // also refuses a query in which some parameter index was never matched with the list.
    Exige(!m_clBuffer.bEstEnEchec() && m_tabParametresAttendus.empty());

    // A diagram stored by another version is laid out again.
    if (m_nVersion != nVersionFlux)
        m_clRequete.SetDiagrammeGenere(false);
    // Loading may itself note files as added or removed. These notes are cleared last, so that a
    // query just opened starts with none.
    m_clRequete.VideFichiersAjoutesSupprimes();
}

// The type and the edit mode are set here because LitCorps, called next, chooses its path from
// them.
void CLecteurRequete::LitEntete(std::uint32_t dwVersion)
{
    stOptionsRequete& stOptions = m_clRequete.stGetOptions();
    m_clRequete.SetType(eLitCode(eTypeRequete::Union));
    m_clRequete.SetModeEdition(eLitCode(eModeEdition::CodeSQL));
    m_clBuffer >> m_clRequete.m_sDossierAnalyse >> m_clRequete.m_sFichierAnalyse;
    m_clRequete.SetDiagrammeGenere(m_clBuffer.bLitBool());
    m_clBuffer >> stOptions.sConnexion;
    stOptions.bParcoursDynamique = m_clBuffer.bLitBool();
    stOptions.bSansCorrection = m_clBuffer.bLitBool();
    stOptions.bNotationExterne = m_clBuffer.bLitBool();
    m_clRequete.SetExpressionEtOu(m_clBuffer.sLitChaine(), eTypeCondition::Where);
    m_clRequete.SetExpressionEtOu(m_clBuffer.sLitChaine(), eTypeCondition::Having);

    // The version test comes first in the && so that an absent field is not read. A header of
    // version 101802 has the visibility flag and the element identifier, while the last two flags
    // become false without using up any bytes.
    stOptions.bVisibleRapo = dwVersion >= 101801 && m_clBuffer.bLitBool();
    if (dwVersion >= 101802)
        m_clRequete.m_nIdElement = m_clBuffer.qwLitQWord();
    stOptions.bUnicode = dwVersion >= 101803 && m_clBuffer.bLitBool();
    m_clRequete.SetJointuresConverties(dwVersion >= 101804 && m_clBuffer.bLitBool());
}

// Each edit mode has its own block format. In graphical mode, streams without blocks take the
// older path, whose inner layout differs.
void CLecteurRequete::LitCorps()
{
    switch (m_clRequete.eGetModeEdition())
    {
    case eModeEdition::Graphique:
        return LitBloc(eBloc::Graphique, [&](std::uint32_t) { bSansBlocs() ? LitAncienGraphique() : LitGraphique(); });
    case eModeEdition::SQLAnalyse:
        return LitBloc(eBloc::SQLAnalyse, [&](std::uint32_t dwVersion) { LitSQLAnalyse(dwVersion); });
    case eModeEdition::CodeSQL:
        return LitBloc(eBloc::CodeSQL, [&](std::uint32_t) { m_clRequete.SetTexteSQL(m_clBuffer.sLitChaine()); });
    }
}

void CLecteurRequete::LitGraphique()
{
    // A modification has neither log nor result items, so it skips the rest of the method.
    if (bEstModification(m_clRequete.eGetType()))
    {
        LitBloc(eBloc::RequeteModification, [&](std::uint32_t) { LitModification(); });
        return;
    }

    Exige(m_clRequete.bEstSelectGraphique());
    const bool bUnion = m_clRequete.eGetType() == eTypeRequete::Union;
    LitBloc(bUnion ? eBloc::RequeteUnion : eBloc::RequeteSelect,
            [&](std::uint32_t)
            {
                if (bUnion)
                    LitUnion();
                else
                    LitBloc(eBloc::Select, [&](std::uint32_t dwVersion) { LitSelect(dwVersion); });
                LitBloc(eBloc::Journal, [&](std::uint32_t) { LitJournal(); });
            });
    // A union is left out because its files are its parts, and they are used even though no item
    // reads them.
    if (!bUnion)
        MarqueFichiersSansRubrique();
}

// The two version limits add fields in different places: a block of 104801 has sorts at the end
// but no files, while one of 104802 has files after the text as well.
void CLecteurRequete::LitSQLAnalyse(std::uint32_t dwVersion)
{
    m_clRequete.SetTexteSQL(m_clBuffer.sLitChaine());
    if (dwVersion >= 104802)
        LitFichiers();
    LitResultats();
    LitParametres();
    if (dwVersion >= 104801)
        LitTris();
}

// The order of the calls is the order of the stream and depends on the version. With 220801 the
// result items come first, then the parameters and the parameter items; with 220802 the result
// items come after both. With 220800 there are no parameter items at all.
void CLecteurRequete::LitSelect(std::uint32_t dwVersion)
{
    m_clBuffer.sLitChaine();
    LitFichiers();
    LitRubriquesAnalyse();

    // The parameters moved ahead of the result items when these came to use them.
    const bool bParametresDabord = dwVersion >= 220802;
    if (!bParametresDabord)
        LitResultats();
    LitParametres();
    if (dwVersion >= 220801)
        LitRubParametres();
    if (bParametresDabord)
        LitResultats();

    LitGroupes();
    LitTris();
    LitClause(eBloc::Where, eTypeCondition::Where);
    // The joins block has its own version, separate from that of the Select around it, and that
    // version decides between the tree and the flat list.
    LitBloc(eBloc::Jointures,
            [&](std::uint32_t dwJointures) { dwJointures >= 209801 ? LitListeJointure() : LitAnciennesJointures(); });
    // Up to version 220802 two more blocks follow the joins and must be read past even when empty;
    // otherwise the Having clause would be looked for in the wrong place.
    if (dwVersion <= 220802)
        LitAnciensChoixJointures();
    LitClause(eBloc::Having, eTypeCondition::Having);
    LitBloc(eBloc::Options, [&](std::uint32_t dwOptions) { LitOptions(dwOptions); });
}

void CLecteurRequete::LitUnion()
{
    LitBloc(eBloc::Union,
            [&](std::uint32_t)
            {
                m_clBuffer.sLitChaine();
                LitFichiers();
                m_clRequete.stGetOptions().bDistinct = m_clBuffer.bLitBool();

                // The files of a union are its parts: no result item may add its own.
                LitAPart([&] { LitResultats(); });
                LitAPart([&] { LitTris(); });
                LitParametres();
            });
}

// The analysis items and parameters must be loaded before the assignments, which name both by
// index. An empty table name adds no source file.
void CLecteurRequete::LitModification()
{
    if (const CTString sTable = m_clBuffer.sLitChaine(); !sTable.empty())
        m_clRequete.pclAjouteFichierSource(sTable);
    LitRubriquesAnalyse();
    LitParametres();
    // An assignment older than its record is passed over: the query opens without it.
    LitListe(eBloc::Affectations,
             [&] { LitBlocOuAncienSaute(eBloc::Objet, [&](std::uint32_t) { LitAffectation(); }); });
    LitClause(eBloc::Where, eTypeCondition::Where);
}

void CLecteurRequete::LitOptions(std::uint32_t dwVersion)
{
    stOptionsRequete& stOptions = m_clRequete.stGetOptions();
    stOptions.bDistinct = m_clBuffer.bLitBool();
    // A mode below Tous is raised to Tous, so the stored option never falls under the first mode
    // used here.
    stOptions.stLignes.eMode = std::max(eLitCode(eModeLimite::Limit), eModeLimite::Tous);
    stOptions.stLignes.nNombre = m_clBuffer.nLitInt();
    // Older blocks have no offset, and the field keeps the value it had.
    if (dwVersion >= 212801)
        stOptions.stLignes.nDecalage = m_clBuffer.nLitInt();
}

void CLecteurRequete::LitFichiers()
{
    const auto LitFichier = [&](std::uint32_t dwVersion)
    {
        const CTString sNom = m_clBuffer.sLitChaine();
        m_clBuffer.qwLitQWord();  // the identifier is asked of the analysis again
        const CTString sAlias = dwVersion >= 1200 ? m_clBuffer.sLitChaine() : CTString();
        // The fields depend on the version: a record of 1200 has an alias but not this number,
        // which then is 0.
        const std::uint32_t dwValeur = dwVersion >= 1201 ? m_clBuffer.dwLitDWord() : 0;
        // Added straight to the model's list so that the files keep their stored order, on which
        // the file numbers of join operands depend.
        m_clRequete.m_stModele.tabFichiers.push_back(pclCreeFicSrc(sNom, sAlias, false, dwValeur));
    };
    LitListe(eBloc::Fichiers, [&] { LitBloc(eBloc::Fichier, LitFichier); });
}

// The order of this list matters: LitAffectation finds its target by position in it.
void CLecteurRequete::LitRubriquesAnalyse()
{
    LitListe(eBloc::RubriquesAnalyse, [&] { m_tabRubriquesAnalyse.push_back(pclAdopte(*pclLitRubAnalyse())); });
}

void CLecteurRequete::LitParametres()
{
    // The cast holds because pclLitChampsValeur creates a CParam for this kind.
    LitListe(eBloc::Parametres, [&]
             { m_clRequete.AjouteParametre(TRef(static_cast<CParam*>(pclLitValeur(eGenreValeur::Parametre).get()))); });
    m_clRequete.ReconstruitNomsParametres();
    // From here on pclLitIndiceParametre looks indexes up in the query directly and no longer adds
    // to the waiting list.
    m_bParametresLus = true;
    PlaceParametresAttendus();
}

// Only result items and sorts come before the list.
void CLecteurRequete::PlaceParametresAttendus()
{
    // The exchange empties the member and lets the loop own the old entries, which are released
    // when it ends. LitRequete checks that nothing is left waiting.
    for (const auto& [nIndice, pclRemplacant] : std::exchange(m_tabParametresAttendus, {}))
    {
        CParam* pclParametre = m_clRequete.pclGetParametre(nIndice);
        Exige(pclParametre != nullptr);
        // The temporary parameter may sit deep inside an item, or in several, so the replacement
        // goes through every result item and every sort.
        for (CRubAlias* pclResultat : m_clRequete.tabGetRubriquesResultat())
            pclResultat->RemplaceParametrePartout(pclRemplacant, pclParametre);
        for (CRubTri* pclTri : m_clRequete.tabGetRubriquesTri())
            pclTri->RemplaceParametrePartout(pclRemplacant, pclParametre);
    }
}

void CLecteurRequete::LitRubParametres()
{
    LitListe(eBloc::RubParametres, [&] { m_clRequete.AjouteRubParametre(pclLitRubParametre()); });
}

// The alias is created without an item and receives it once read. Streams before version 21 store
// no type, which is then left as created.
void CLecteurRequete::LitResultats()
{
    const auto LitResultat = [&](std::uint32_t)
    {
        const TRef<CRubAlias> pclResultat = pclCreeRubAlias(nullptr, m_clBuffer.sLitChaine());
        if (m_nVersion >= 21)
            pclResultat->SetTypeRubrique(static_cast<eQBTYPES>(m_clBuffer.wLitWord()));
        pclResultat->SetRubrique(pclLitRubrique());
        m_clRequete.bAjouteRubriqueResultat(pclResultat);
    };
    // The flag is raised only while this list is read, so that nested reads can tell they are
    // inside a result item.
    m_bDansResultats = true;
    LitListe(eBloc::Resultats, [&] { LitRubrique(eBloc::Objet, LitResultat); });
    m_bDansResultats = false;
}

// A group or a sort on nothing has no SQL and could not be saved again: it is not kept.
void CLecteurRequete::LitGroupes()
{
    const auto LitGroupe = [&](std::uint32_t)
    {
        if (const TRef<CRubrique> pclGroupee = pclLitRubrique())
            m_clRequete.pclAjouteRubriqueGroupe(pclCreeRubGroupe(pclGroupee));
    };
    LitListe(eBloc::Groupes, [&] { LitRubrique(eBloc::Objet, LitGroupe); });
}

void CLecteurRequete::LitTris()
{
    const auto LitTri = [&](std::uint32_t)
    {
        const eSensTri eSens = eLitCode(eSensTri::Decroissant);
        const TRef<CRubrique> pclTriee = pclLitRubrique();
        if (!pclTriee)
            return;

        // A typed query has no stored list of parameter items.
        auto* pclParametre = dynamic_cast<CRubParametre*>(pclTriee.get());
        // A negative index means the query does not know this parameter item yet. The test keeps
        // an item already in the list from being added twice.
        if (pclParametre && m_clRequete.nGetIndiceRubParametre(pclParametre) < 0)
            m_clRequete.AjouteRubParametre(TRef(pclParametre));
        m_clRequete.AjouteRubriqueTri(pclCreeRubTri(pclTriee, eSens));
    };
    LitListe(eBloc::Tris, [&] { LitRubrique(eBloc::Objet, LitTri); });
}

void CLecteurRequete::LitAffectation()
{
    CRubAnalyse* pclCible = m_tabRubriquesAnalyse.pclGet(m_clBuffer.nLitInt());
    const TRef<CValSel> pclValeur = pclLitValeurEtGenre(eGenreValeur::Null, true);
    // An index with no matching item gives no target and is refused, as is a value of a kind that
    // cannot be assigned.
    Exige(pclCible && bEstAffectable(pclValeur->nGetType()));
    m_clRequete.AjouteInsertRubrique(clCree<CInsertRubrique>(pclCible, pclValeur));
}

void CLecteurRequete::LitJournal()
{
    const auto LitHistorique = [&](std::uint32_t)
    {
        // The position and the nesting depth are kept because an exception can leave both in the
        // middle of an entry. Both are restored below, so that the enclosing block can be closed
        // as usual.
        const std::size_t nDebut = m_clBuffer.nGetPosition();
        const int nProfondeur = m_nProfondeur;
        try
        {
            LitElements([&] { LitEntreeJournal(); });
        }
        catch (const CFluxInvalide&)
        {
            // Without the count or the frame of an entry, the rest of the log cannot be found. The query is worth
            // more than its log, which its block lets us skip.
            Exige(!bSansBlocs());
            // The failure state must go before the buffer is used again, and LitRequete would
            // otherwise refuse the query at the end. Entries already added to the log stay there.
            m_clBuffer.EffaceEchec();
            PositionneBloc(m_clBuffer, nDebut);
            m_nProfondeur = nProfondeur;
        }
    };
    LitBloc(eBloc::Objet, LitHistorique);
}

// A damaged entry, or a damaged change in an entry, costs only itself.
void CLecteurRequete::LitEntreeJournal()
{
    CModifRequete clEntree;
    const auto LitModification = [&](std::uint32_t)
    {
        CModifEltRequete clModification{eLitCode(eModification::RubriqueSupprimee)};
        m_clBuffer >> clModification.sNom >> clModification.sNouveauNom;
        // Tested before the change is stored, so that a truncated name does not enter the entry.
        Exige(!m_clBuffer.bEstEnEchec());
        clEntree.tabModifications.push_back(std::move(clModification));
    };
    const auto LitEntree = [&](std::uint32_t)
    {
        clEntree.dwGeneration = m_clBuffer.dwLitDWord();
        LitElements([&] { bLitBlocOuSaute(eBloc::Objet, LitModification); });
    };
    // The entry is moved into the log only when its own block could be read. Changes skipped
    // inside it are simply missing from its list.
    if (bLitBlocOuSaute(eBloc::Objet, LitEntree))
        m_clRequete.clGetJournal().AjouteAHistorique(std::move(clEntree));
}

// A file that nothing reads was only there for a join. A COUNT(*) reads its file without any item.
void CLecteurRequete::MarqueFichiersSansRubrique()
{
    // Holds the files that have at least one analysis item, compared by object and not by name: a
    // table present twice under two aliases is two files here. This must run after the whole body
    // is read, or files used later would be marked as automatic.
    std::unordered_set<const CFicSrc*> clLus;
    for (const CRubAnalyse* pclRubrique : m_clRequete.tabGetRubriquesAnalyse())
        clLus.insert(pclRubrique->pclGetFichier());
    for (CFicSrc* pclFichier : m_clRequete.tabGetFichiersSource())
        pclFichier->SetAutomatique(!clLus.contains(pclFichier) &&
                                   !m_clRequete.bFichierSourceUtilise(pclFichier, false));
}
