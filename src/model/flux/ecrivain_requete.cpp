/*
 * Turns a query into its stored stream: a version number, a header block, then a body whose shape
 * depends on how the query was made. Graphical queries are stored list by list, analysed SQL keeps
 * its text plus the items found in it, and plain SQL keeps its text alone. Parameters are numbered
 * before the body is written, and later records refer to them and to listed items by index. Each
 * block is held by a local variable, so the nesting of scopes gives the nesting of blocks. A query
 * that cannot be stored ends the write with CFluxInvalide.
 */
#include "model/flux/ecrivain.h"
#include "model/noms/tables_noms.h"

// An object without an index gives -1. EcritReference takes that as the sign to store the item in
// full or, for some genres, to store what it stands for or refuse it.
int CEcrivainRequete::nIndiceDe(const CObjetModele* pclObjet) const
{
    const auto it = m_clIndices.find(pclObjet);
    return it == m_clIndices.end() ? -1 : it->second;
}

void CEcrivainRequete::EcritRequete()
{
    // The version stays outside every block because the reader needs it first: below 24 it expects
    // bare records, from 24 on it expects block frames.
    EcritCode(nVersionFlux);
    const CEcritureBloc clBloc = clOuvre(eBloc::Requete);
    EcritEntete();
    EcritCorps();
}

// Fields carry no names, so their order is the format. A new one can only go at the end, with a
// higher version in eBloc::Entete: an older reader skips what follows the fields it knows.
void CEcrivainRequete::EcritEntete()
{
    const stOptionsRequete& stOptions = m_clRequete.stGetOptions();
    const CEcritureBloc clBloc = clOuvre(eBloc::Entete);
    EcritCode(m_clRequete.eGetType());
    EcritCode(m_clRequete.eGetModeEdition());
    m_clBuffer << m_clRequete.sGetDossierAnalyse() << m_clRequete.sGetFichierAnalyse();
    m_clBuffer.EcritBool(m_clRequete.bDiagrammeGenere());
    m_clBuffer << stOptions.sConnexion;
    m_clBuffer.EcritBool(stOptions.bParcoursDynamique);
    m_clBuffer.EcritBool(stOptions.bSansCorrection);
    m_clBuffer.EcritBool(stOptions.bNotationExterne);
    m_clBuffer << m_clRequete.sGetExpressionEtOu(eTypeCondition::Where)
               << m_clRequete.sGetExpressionEtOu(eTypeCondition::Having);
    m_clBuffer.EcritBool(stOptions.bVisibleRapo);
    m_clBuffer.EcritQWord(m_clRequete.nGetIdElement());
    m_clBuffer.EcritBool(stOptions.bUnicode);
    m_clBuffer.EcritBool(m_clRequete.bJointuresConverties());
}

void CEcrivainRequete::EcritCorps()
{
    const CEcritureBloc clBloc = clOuvre(eBloc::Corps);
    NumeroteParametres();
    if (m_clRequete.bEstGraphique())
    {
        EcritGraphique();
    }
    else if (m_clRequete.eGetModeEdition() == eModeEdition::SQLAnalyse)
    {
        EcritSQLAnalyse();
    }
    else
    {
        // Any other edition mode has no stored form and throws. The version and header are already
        // in the buffer by then, so the content of a failed write is of no use.
        Exige(m_clRequete.eGetModeEdition() == eModeEdition::CodeSQL);
        const CEcritureBloc clBlocCode = clOuvre(eBloc::CodeSQL);
        m_clBuffer << m_clRequete.sGetCodeSQL();
    }
}

void CEcrivainRequete::EcritGraphique()
{
    const CEcritureBloc clBloc = clOuvre(eBloc::Graphique);
    if (!m_clRequete.bEstSelectGraphique())
    {
        // Queries that are not selections end here, and no journal is stored for them.
        EcritModification(eBloc::RequeteModification);
        return;
    }

    const bool bUnion = m_clRequete.eGetType() == eTypeRequete::Union;
    const CEcritureBloc clBlocGenre = clOuvre(bUnion ? eBloc::RequeteUnion : eBloc::RequeteSelect);
    if (bUnion)
        EcritUnion();
    else
        EcritSelect();
    // The Select or Union block is closed when its method returns, so the journal lies beside it,
    // inside the block of the query's genre.
    EcritJournal();
}

void CEcrivainRequete::EcritSQLAnalyse()
{
    const CEcritureBloc clBloc = clOuvre(eBloc::SQLAnalyse);
    m_clBuffer << m_clRequete.sGetCodeSQL();
    EcritListe(eBloc::Fichiers, m_clRequete.tabGetFichiersSource(), &CEcrivainRequete::EcritFichier);
    EcritListe(eBloc::Resultats, m_clRequete.tabGetRubriquesResultat(), &CEcrivainRequete::EcritRubrique);
    EcritParametres();
    EcritListe(eBloc::Tris, m_clRequete.tabGetRubriquesTri(), &CEcrivainRequete::EcritRubrique);
}

// The sequence of lists is part of the stored form. Analysis items and parameters come ahead of
// the lists, clauses and joins that may name them by index, so that an index met there points to
// something already read.
void CEcrivainRequete::EcritSelect()
{
    const CEcritureBloc clBloc = clOuvre(eBloc::Select);
    // Nothing of the query goes here, but the empty text holds a place in the record. Fields are
    // known by position alone, so dropping it would shift all that follows.
    m_clBuffer << TextView();
    EcritListe(eBloc::Fichiers, m_clRequete.tabGetFichiersSource(), &CEcrivainRequete::EcritFichier);
    EcritListe(eBloc::RubriquesAnalyse, m_clRequete.tabGetRubriquesAnalyse(), &CEcrivainRequete::EcritRubrique);
    EcritParametres();
    EcritListe(eBloc::RubParametres, m_clRequete.tabGetRubParametres(), &CEcrivainRequete::EcritRubrique);
    EcritListe(eBloc::Resultats, m_clRequete.tabGetRubriquesResultat(), &CEcrivainRequete::EcritRubrique);
    EcritListe(eBloc::Groupes, m_clRequete.tabGetRubriquesGroupe(), &CEcrivainRequete::EcritRubrique);
    EcritListe(eBloc::Tris, m_clRequete.tabGetRubriquesTri(), &CEcrivainRequete::EcritRubrique);
    EcritClause(eBloc::Where, eTypeCondition::Where);
    EcritJointures();
    EcritClause(eBloc::Having, eTypeCondition::Having);
    EcritOptions();
}

void CEcrivainRequete::EcritUnion()
{
    const CEcritureBloc clBloc = clOuvre(eBloc::Union);
    m_clBuffer << TextView();
    EcritListe(eBloc::Fichiers, m_clRequete.tabGetFichiersSource(), &CEcrivainRequete::EcritFichier);
    // The distinct flag is stored directly because a union gets no Options block.
    m_clBuffer.EcritBool(m_clRequete.stGetOptions().bDistinct);
    EcritListe(eBloc::Resultats, m_clRequete.tabGetRubriquesResultat(), &CEcrivainRequete::EcritRubrique);
    EcritListe(eBloc::Tris, m_clRequete.tabGetRubriquesTri(), &CEcrivainRequete::EcritRubrique);
    EcritParametres();
}

// Refuses a type that is not a modification before the block is opened. In place of a list of
// source files, the record holds just the name of the file at index 0.
void CEcrivainRequete::EcritModification(const stFormatBloc& stFormat)
{
    Exige(bEstModification(m_clRequete.eGetType()));
    const CEcritureBloc clBloc = clOuvre(stFormat);
    m_clBuffer << m_clRequete.pszGetNomFicSrc(0, false);
    EcritListe(eBloc::RubriquesAnalyse, m_clRequete.tabGetRubriquesAnalyse(), &CEcrivainRequete::EcritRubrique);
    EcritParametres();
    // Each assignment names its target by index among the analysis items, hence the place of this
    // list after theirs.
    EcritListe(eBloc::Affectations, m_clRequete.tabGetInsertRubriques(), &CEcrivainRequete::EcritAffectation);
    EcritClause(eBloc::Where, eTypeCondition::Where);
}

void CEcrivainRequete::EcritOptions()
{
    const stOptionsRequete& stOptions = m_clRequete.stGetOptions();
    const CEcritureBloc clBloc = clOuvre(eBloc::Options);
    m_clBuffer.EcritBool(stOptions.bDistinct);
    EcritCode(stOptions.stLignes.eMode);
    m_clBuffer.EcritInt(stOptions.stLignes.nNombre);
    m_clBuffer.EcritInt(stOptions.stLignes.nDecalage);
}

// Records name a parameter by its index, so one that is used without being declared is stored with the others. The
// numbers are known before any item is written: a union and a typed query store their result items first.
void CEcrivainRequete::NumeroteParametres()
{
    CHashNomLogique clUtilises;
    m_clRequete.CollecteNomsParametres(clUtilises);
    for (const eTypeCondition eType : {eTypeCondition::Where, eTypeCondition::Having})
    {
        // Names used by the reserve of each clause are added to those already collected. A reserve
        // that is absent, is not a CCondSel or has no item adds nothing.
        const auto* pclReserve = dynamic_cast<const CCondSel*>(m_clRequete.pclGetConditionBase(eType)->pclGetReserve());
        if (pclReserve && pclReserve->pclGetRubrique())
            pclReserve->pclGetRubrique()->AjouteNomsParametres(clUtilises);
    }

    m_tabParametres = m_clRequete.tabGetParametres();
    // Declared parameters keep their place as their index. If two share a name, emplace keeps the
    // first index.
    for (int nIndice = 0; nIndice < std::ssize(m_tabParametres); ++nIndice)
        m_clIndicesParametres.emplace(m_tabParametres[nIndice]->sGetNom(), nIndice);
    for (const CTString& sNom : clUtilises.tabGetNoms())
    {
        // The size is read before the parameter is added, so it is the index the new one will get.
        // With A and B declared and B and C used, B is already at 1 and is left alone, while C
        // gets 2 and becomes the third element.
        if (m_clIndicesParametres.emplace(sNom, std::ssize(m_tabParametres)).second)
            m_tabParametres.push_back(clCree<CParam>(sNom));
    }
}

void CEcrivainRequete::EcritParametres()
{
    // Taken from m_tabParametres and not from the query's own list, which lacks the parameters
    // added by NumeroteParametres; the indices in the records count both.
    EcritListe(eBloc::Parametres, m_tabParametres, &CEcrivainRequete::EcritValeur);
}

void CEcrivainRequete::EcritFichier(const CFicSrc& clFichier)
{
    const CEcritureBloc clBloc = clOuvre(eBloc::Fichier);
    m_clBuffer << clFichier.sGetNom();
    m_clBuffer.EcritQWord(clFichier.nGetIdAnalyse());
    m_clBuffer << clFichier.sGetAlias();
    m_clBuffer.EcritDWord(clFichier.dwGetValeur());
}

void CEcrivainRequete::EcritAffectation(const CInsertRubrique& clAffectation)
{
    // The target is looked up by equality because the record needs the index of the listed item,
    // and the assignment may hold another object equal to it.
    const CRubAnalyse* pclCible = m_clRequete.pclChercheRubriqueAnalyseEgale(clAffectation.pclGetRubrique());
    const CValSel* pclValeur = clAffectation.pclGetValeur();
    Exige(pclCible && pclValeur && bEstAffectable(pclValeur->nGetType()));

    const CEcritureBloc clBloc = clOuvre(eBloc::Objet);
    m_clBuffer.EcritInt(nIndiceDe(pclCible));
    EcritValeurEtGenre(*pclValeur, true);
}

void CEcrivainRequete::EcritJournal()
{
    CGenerationRequete& clJournal = m_clRequete.clGetJournal();
    // Works on the query's own journal, so saving can change the model. It has to run before the
    // history is counted and walked, for the stored count to match the entries.
    clJournal.LimiteHistorique();

    const CEcritureBloc clBloc = clOuvre(eBloc::Journal);
    const CEcritureBloc clBlocHistorique = clOuvre(eBloc::Objet);
    m_clBuffer.EcritDWord(clJournal.tabGetHistorique().size());
    for (const CModifRequete& clEntree : clJournal.tabGetHistorique())
    {
        const CEcritureBloc clBlocEntree = clOuvre(eBloc::Objet);
        m_clBuffer.EcritDWord(clEntree.dwGeneration);
        m_clBuffer.EcritDWord(clEntree.tabModifications.size());
        for (const CModifEltRequete& clModification : clEntree.tabModifications)
        {
            const CEcritureBloc clBlocModification = clOuvre(eBloc::Objet);
            EcritCode(clModification.eGenre);
            m_clBuffer << clModification.sNom << clModification.sNouveauNom;
        }
    }
}
