#include "analysis/langage/langage_sql.h"

#include "analysis/langage/compile_sql.h"
#include "analysis/langage/helper_sql.h"
#include "analysis/langage/lexer_sql.h"
#include "commands/document_requete.h"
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

void CReqLangageSQLEx::SuitDocument(TextView sElement)
{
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
    if (piDocument && &piDocument->clGetRequete() != pclRequete)
        piDocument = nullptr;
    std::vector<stMessageCompilation> tabMessages = CCompileSql(*pclRequete, piDocument).Compile(sSource);
    m_iRequetes.DeclareReferences(sElement, puits);
    return tabMessages;
}
