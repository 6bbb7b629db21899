// What a query document tells its host.

#include "editor/document/doc_requete.h"

#include "commands/synchro/synchronisation.h"
#include "contract/projet/evenements.h"
#include "contract/projet/service_code.h"
#include "editor/host/arbre_projet.h"
#include "lib/hote.h"

namespace
{

// The host keeps one text for each name: that of the working version.
IServiceCode* piServiceCodeDe(const CRequete& clRequete)
{
    // Version 0 is the working version. Version 3, for example, gets null, so opening it cannot
    // replace the text kept under the same name.
    return clRequete.nGetVersion() == 0 ? piGetServiceCode() : nullptr;
}

}  // namespace

void CDocRequete::NotifieModifResultat()
{
    if (m_piAnalyse)
        AppelleServiceElement(eEvenement::ResultatModifie);
}

CTString CDocRequete::NotifieProjet()
{
    IServiceCode* piCode = piServiceCodeDe(*m_pclRequete);
    if (!piCode)
        return {};

    // What the user is typing is newer than the text of a typed query.
    const CTString& sNom = m_pclRequete->GetNom();
    if (m_pclRequete->bEstGraphique())
    {
        CTString sSQL;
        // Points to a local variable for the length of setSource only. If the host reads at once,
        // codeSource fills it; if not, the answer stays empty. It must be null again before the
        // return, or a later read would write to a dead string.
        m_psSQLDonne = &sSQL;
        m_bSourceDonnee = true;
        piCode->setSource(sNom, *this);
        m_psSQLDonne = nullptr;
        return sSQL;
    }
    if (!piCode->estModifie(sNom))
        piCode->setCode(sNom, m_pclRequete->sGetCodeSQL());
    return {};
}

Text CDocRequete::codeSource()
{
    // The host may read after the query has been dropped; it then gets an empty text.
    CTString sSQL = m_pclRequete ? m_pclRequete->GenereSQL() : CTString();
    if (m_psSQLDonne)
        *m_psSQLDonne = sSQL;
    return sSQL;
}

void CDocRequete::RetireSource()
{
    // The flag is lowered as it is read, so a second call does nothing.
    IServiceCode* piCode = std::exchange(m_bSourceDonnee, false) ? piGetServiceCode() : nullptr;
    if (piCode)
        piCode->retireSource(*this);
}

CTString CDocRequete::GetCodeSQLElement() const
{
    const IServiceCode* piCode = piServiceCodeDe(*m_pclRequete);
    const CTString& sNom = m_pclRequete->GetNom();
    return piCode && piCode->estModifie(sNom) ? CTString(piCode->code(sNom)) : m_pclRequete->GenereSQL();
}

void CDocRequete::PrendCodeSaisi()
{
    IServiceCode* piCode = piServiceCodeDe(*m_pclRequete);
    // The text of a diagram comes from its model, so only a typed query with pending text is
    // compiled.
    if (piCode && !m_pclRequete->bEstGraphique() && piCode->estModifie(m_pclRequete->GetNom()))
        piCode->compile(m_pclRequete->GetNom());
}

void CDocRequete::ApresAffichage()
{
    IServiceCode* piCode = piGetServiceCode();
    // The flag is consumed even when there is no code service: the code opens at most once for
    // each new query.
    if (std::exchange(m_bCodeAOuvrir, false) && piCode)
        piCode->ouvreCode(m_pclRequete->GetNom());
}

void CDocRequete::DeclareAuProjet(bool bComplet)
{
    // The element itself is announced before its result items and parameters, which are sent at
    // every call, complete or not.
    if (bComplet)
        AppelleServiceElement(eEvenement::ElementDecrit);
    m_pclRequete->DeclareAuProjet();

    for (const CRubAlias* pclRubrique : m_pclRequete->tabGetRubriquesResultat())
        AppelleServiceElement(eEvenement::RubriqueAjoutee, pclRubrique->sGetNom());
    for (const CParam* pclParametre : m_pclRequete->tabGetParametres())
        AppelleServiceElement(eEvenement::ParametreAjoute, pclParametre->sGetNom());
    // A query changed without a view draws no diagram, which would have told the tree.
    RafraichitArbreProjet(*m_pclRequete);
}

void CDocRequete::TransmetModifications()
{
    // The journal is read from the save before the last: a counter of 5 gives 4. At 0 the
    // subtraction would wrap round to 4294967295, hence the test.
    const std::uint32_t dwSauvegardes = m_pclRequete->dwGetCompteurSauvegardes();
    m_pclRequete->clGetJournal().bGenereModifications(dwSauvegardes > 0 ? dwSauvegardes - 1 : 0, *this);
}

void CDocRequete::NotifieModifications(const std::vector<CModifEltRequete>& tabModifications, TextView sAncienNom,
                                       TextView sNouveauNom)
{
    // Called back by the journal during TransmetModifications. Without an event service the list
    // is not even built.
    if (IServiceEvenements* piEvenements = piGetServiceEvenements())
        piEvenements->transmetModifications(
            m_pclRequete->stGetIdentElement(),
            *piCreeModificationsRequete(*this, tabModifications, sAncienNom, sNouveauNom));
}
