/*
 * Connects the editor's requests to the classes that colour, complete and check SQL. Colouring and
 * completion first switch the shared m_clNoms to the analysis of the element's document, then hand
 * it to a short-lived CLexerSql or CHelperSql. Compilation goes through CCompileSql, which works
 * on the query itself and not on m_clNoms. The object also registers itself as the instance that
 * pclGetInstance returns, from its construction to its destruction.
 */
#include "analysis/langage/langage_sql.h"

#include "analysis/langage/compile_sql.h"
#include "analysis/langage/helper_sql.h"
#include "analysis/langage/lexer_sql.h"
#include "commands/document_requete.h"
#include "framework/dialog/listes.h"
#include "model/chargement.h"
#include "model/requete.h"

CReqLangageSQLEx::CReqLangageSQLEx(std::span<const stMotSQL> tabMots, IRequetesOuvertes& iRequetes)
    : m_clNoms(tabMots), m_iRequetes(iRequetes)
{
    s_pclInstance = this;
}

CReqLangageSQLEx::~CReqLangageSQLEx()
{
    s_pclInstance = nullptr;
}

bool CReqLangageSQLEx::bANoms() const
{
    return std::ranges::any_of(m_clNoms.clGetFichiers(), [this](const CTString& sFichier)
                               { return !m_clNoms.tabGetRubriquesDe(sFichier).empty(); });
}

void CReqLangageSQLEx::RemplitTable(eFamilleNoms eFamille, TextView sTable) const
{
    switch (eFamille)
    {
    case eFamilleNoms::MotsSQL:
        for (const stMotSQL& stMot : m_clNoms.tabGetMotsSQL())
        {
            // A function is shown with both parentheses but inserted with the opening one only; a
            // keyword is inserted with a blank on either side. A word with neither flag gets no
            // row.
            if (stMot.nIndicateurs & stMotSQL::nFonction)
                nAjouteLigneTable(sTable, {stMot.sNom + u"( )", stMot.sNom + u'('});
            else if (stMot.nIndicateurs & stMotSQL::nMotCle)
                nAjouteLigneTable(sTable, {stMot.sNom, u' ' + stMot.sNom + u' '});
        }
        break;
    case eFamilleNoms::Rubriques:
        for (const CTString& sFichier : m_clNoms.clGetFichiers())
            for (const CTString& sRubrique : m_clNoms.tabGetRubriquesDe(sFichier))
                nAjouteLigneTable(sTable, {sFichier + u'.' + sRubrique, sFichier + u'.' + sRubrique});
        break;
    case eFamilleNoms::Langage:
        break;
    }
}

void CReqLangageSQLEx::SuitDocument(TextView sElement)
{
    // Without a document, the analysis given earlier through SetAnalyse stays in force. Calling
    // this for each line costs little, as SetAnalyse returns at once when the analysis is the
    // same.
    if (const IDocumentRequete* piDocument = m_iRequetes.piChercheDocument(sElement))
        SetAnalyse(piDocument->piGetAnalyse());
}

stLigneColoriee CReqLangageSQLEx::stColorieLigne(TextView sElement, TextView sLigne)
{
    SuitDocument(sElement);
    return CLexerSql(m_clNoms).ColorieLigne(sLigne);
}

stCompletion CReqLangageSQLEx::stComplete(TextView sElement, std::span<const Text> tabLignes, stPositionCode stCurseur)
{
    SuitDocument(sElement);
    if (stCurseur.nLigne < 0 || stCurseur.nLigne >= std::ssize(tabLignes))
        return {};
    return CHelperSql(m_clNoms).GetListe(tabLignes[stCurseur.nLigne], stCurseur.nColonne);
}

std::vector<stMessageCompilation> CReqLangageSQLEx::tabCompile(TextView sElement, TextView sSource,
                                                               IPuitsReferences& puits)
{
    // Held: the document may close while its command runs.
    const TRef<CRequete> pclRequete = TRef(static_cast<CRequete*>(clGetManipRequete().pclChercheObjet(sElement)));
    if (!pclRequete)
        return {};

    IDocumentRequete* piDocument = m_iRequetes.piChercheDocument(sElement);
    // A document found by name may show another object than the loaded query. It is then ignored,
    // so that the source is not written into the wrong query.
    if (piDocument && &piDocument->clGetRequete() != pclRequete)
        piDocument = nullptr;
    std::vector<stMessageCompilation> tabMessages = CCompileSql(*pclRequete, piDocument).Compile(sSource);
    // Comes after Compile, which may have given the query a new text.
    m_iRequetes.DeclareReferences(sElement, puits);
    return tabMessages;
}
