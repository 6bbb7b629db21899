/*
 * Compiles a formula without changing the query, and changes the definition, name or text of a
 * calculated item. Only a new definition affects the rest of the query: its operands are attached
 * before those of the old one are cleaned up.
 */
#include "commands/rubriques/calculs.h"

#include "commands/requete/fichiers.h"
#include "commands/rubriques/rubriques_analyse.h"
#include "model/instantane.h"
#include "textes/etapes.h"

namespace
{

constexpr stFicheFonc DEFINITION = {u"FModifieRubriqueCalculEx", eTexte::EtapeCalcul, 80};
constexpr stFicheFonc LIBELLE = {u"FModifieLibelleCalculEx", eTexte::EtapeCalcul, 28};
constexpr stFicheFonc TEXTE = {u"FFixeSQLRubCalcul_MSG", eTexte::EtapeCalcul, 28};

}  // namespace

TRef<CRubCalculeEx> pclCompileFormule(CRequete& clRequete, TextView sExpression, TextView sNom, CTString* psErreur)
{
    // The snapshot is put back whether or not the compilation succeeded; the caller gets the item
    // alone.
    const CInstantane clAvant(clRequete);
    TRef<CRubCalculeEx> pclCalcul = pclCreeRubCalculeEx(clRequete, sExpression, sNom, psErreur);
    clAvant.Restaure(clRequete);
    return pclCalcul;
}

CFModifieRubriqueCalculEx::CFModifieRubriqueCalculEx(CRubCalculeEx* pclCalcul, const CRubCalculeEx& clModele)
    : CFoncUtilRequete(DEFINITION), m_pclCalcul(pclCalcul), m_stDefinition(clModele.GetDefinition())
{
}

CIssue CFModifieRubriqueCalculEx::clApplique()
{
    // A temporary item keeps the old definition, since the clean-up below needs the old operands
    // and the real item no longer has them.
    const auto pclAncien = clCree<CRubCalculeEx>(TextView(), m_pclCalcul->GetDefinition());
    m_pclCalcul->Definit(m_stDefinition);
    pclAttacheRubrique(m_pclCalcul);

    // Runs after the attachment, so an operand that both definitions read is still in use and
    // stays.
    ExecuteEtape(CFSupprimeRubriqueAnalyseSiInutile(pclAncien));
    ExecuteEtape(CFSupprimeFichierSourceSiInutile());
    DetacheParametres(pclAncien);
    return CIssue::Faite();
}

CFModifieLibelleCalculEx::CFModifieLibelleCalculEx(CRubCalculeEx* pclCalcul, TextView sLibelle)
    : CFoncUtilRequete(LIBELLE), m_pclCalcul(pclCalcul), m_sLibelle(sLibelle)
{
}

CIssue CFModifieLibelleCalculEx::clApplique()
{
    m_pclCalcul->SetNom(m_sLibelle);
    return CIssue::Faite();
}

CFFixeSQLRubCalcul_MSG::CFFixeSQLRubCalcul_MSG(CRubCalculeEx* pclCalcul, TextView sExpression)
    : CFoncUtilRequete(TEXTE), m_pclCalcul(pclCalcul), m_sExpression(sExpression)
{
}

CIssue CFFixeSQLRubCalcul_MSG::clApplique()
{
    // Starts from a full copy, so that everything but the text is carried over.
    stDefinitionCalcul stDefinition = m_pclCalcul->GetDefinition();
    stDefinition.sExpression = m_sExpression;
    m_pclCalcul->Definit(stDefinition);
    return CIssue::Faite();
}
