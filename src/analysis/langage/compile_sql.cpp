#include "analysis/langage/compile_sql.h"

#include "analysis/retro/mini_analyse_sql.h"
#include "commands/document_requete.h"
#include "commands/requete/requete_entiere.h"
#include "framework/document/document_objet_tq.h"
#include "model/config_editeur.h"
#include "model/global_analyse.h"
#include "model/requete.h"
#include "model/services.h"

namespace
{

stMessageCompilation stMessageDe(const stMessagePlace& stMessage, bool bErreur)
{
    const stPositionSQL& stOu = stMessage.stPosition;
    return {bErreur, stMessage.sTexte, {stOu.nLigneDebut, stOu.nColonneDebut}, {stOu.nLigneFin, stOu.nColonneFin}};
}

}  // namespace

std::vector<stMessageCompilation> CCompileSql::Compile(TextView sSource)
{
    if (m_clRequete.bEstGraphique())
        return tabVerifie(m_clRequete.GenereSQL());

    std::vector<stMessageCompilation> tabMessages = tabVerifie(sSource);
    PrendSource(sSource);
    return tabMessages;
}

std::vector<stMessageCompilation> CCompileSql::tabVerifie(TextView sSQL) const
{
    const TRef<IGlobalAnalyse> piAnalyse =
        m_piDocument ? TRef<IGlobalAnalyse>(m_piDocument->piGetAnalyse()) : piGetAnalyseRequete(&m_clRequete);
    if (!piAnalyse || clGetConfigEditeur().bSansAvertissement())
        return {};

    std::vector<stMessageCompilation> tabMessages;
    CMiniAnalyseSQL clAnalyse;
    if (!clAnalyse.bAnalyse(sSQL, piAnalyse) && !clAnalyse.stGetErreur().sTexte.empty())
        tabMessages.push_back(stMessageDe(clAnalyse.stGetErreur(), true));
    for (const stMessagePlace& stAvertissement : clAnalyse.tabGetAvertissements())
        tabMessages.push_back(stMessageDe(stAvertissement, false));
    return tabMessages;
}

// Even without an analysis: the host holds the text for taken, and a save would otherwise lose it.
void CCompileSql::PrendSource(TextView sSource)
{
    if (!m_piDocument || m_clRequete.sGetCodeSQL() == sSource || !m_piDocument->clGetDocument().bAutoriseModification())
        return;
    // A text that becomes readable, or no longer is, changes the boxes of the diagram: the document shows the query
    // as the command leaves it, as after any other change.
    CDocumentObjetTQ& clDocument = m_piDocument->clGetDocument();
    clDocument.DebutMAJ(this);
    clDocument.nExecute<CFoncChangeModeRequete>(sSource);
    clDocument.FinMAJ(this);
}
