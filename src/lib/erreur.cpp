#include "lib/erreur.h"

#include "lib/ressources.h"
#include "platform/os/file.h"
#include "textes/erreurs.h"

namespace
{

constexpr TextView sFinDeLigne = u"\r\n";

constexpr _stERRORDEF gstErrorDef[] = {
    {eErreurDefinie::ChargementRequeteIntegree, eTexte::ErreurChargementRequeteIntegree, 0,
     eNiveauErreur::Avertissement},
    {eErreurDefinie::SyntaxeNonReconnue, eTexte::ErreurSyntaxeNonReconnue, 0, eNiveauErreur::Avertissement},
    {eErreurDefinie::MiseAJourUnions, eTexte::ErreurMiseAJourUnions, 0, eNiveauErreur::Avertissement},
    {eErreurDefinie::FichierBloque, eTexte::ErreurFichierBloque, 0, eNiveauErreur::Avertissement},
    {eErreurDefinie::FichierExtrait, eTexte::ErreurFichierExtrait, 0, eNiveauErreur::Avertissement},
    {eErreurDefinie::FichierProtege, eTexte::ErreurFichierProtege, 0, eNiveauErreur::Avertissement},
};

constexpr _stERRORMODULE gstModule{gstErrorDef, 363, u"TQReq.DLL", u"1.0"};

void AjouteLigne(CTString& sTexte, TextView sLigne)
{
    sTexte += sTexte.empty() ? Text(sLigne) : Text(sFinDeLigne).append(sLigne);
}

template <class Pointeur>
bool bContientNonNul(const _stERRORINFO::Valeur& valeur)
{
    const Pointeur* pPointeur = std::get_if<Pointeur>(&valeur);
    return pPointeur && *pPointeur;
}

// The codes are shared with the host, which fixes the kind of value of each.
bool bValeurConvient(eInfoErreur eCode, const _stERRORINFO::Valeur& valeur)
{
    const int nCode = static_cast<int>(eCode);
    switch (nCode)
    {
    case 12:
    case 36:
        return std::holds_alternative<std::uint64_t>(valeur);
    case 15:
    case 16:
    case 17:
    case 30:
    case 37:
        return std::holds_alternative<std::uint32_t>(valeur);
    case 21:
        return bContientNonNul<TRef<CTQUnknown>>(valeur);
    case 29:
        return bContientNonNul<void*>(valeur);
    case 38:
        return bContientNonNul<TRef<IInterfaceAddRefRelease>>(valeur);
    default:
        return nCode >= 1 && nCode <= 33 && std::holds_alternative<CTString>(valeur);
    }
}

}  // namespace

const _stERRORMODULE& stGetModuleErreur()
{
    return gstModule;
}

CXError& CXError::operator=(const CXError& clSource)
{
    // Through a copy: the source may be one of the nested errors that this replaces.
    m_stContenu = stContenu(clSource.m_stContenu);
    return *this;
}

void CXError::Transfere(CXError& clSource)
{
    m_stContenu = std::exchange(clSource.m_stContenu, {});
}

void CXError::Reinit()
{
    m_stContenu = {};
}

void CXError::SetNiveau(eNiveauErreur eNiveau)
{
    if (eNiveau == eNiveauErreur::Aucune && bEstLevee())
        Reinit();
    m_stContenu.eNiveau = eNiveau;
}

void CXError::SetErreurDefinieV(eErreurDefinie eIdentifiant, os::FormatArguments inserts)
{
    // Built apart, since an insert may be this error's own message.
    CXError clNouvelle(*m_pstModule);
    const auto tabDefinitions = m_pstModule->tabDefinitions;
    const auto it =
        std::find_if(tabDefinitions.begin(), tabDefinitions.end(),
                     [&](const _stERRORDEF& stDefinition) { return stDefinition.eIdentifiant == eIdentifiant; });
    if (it == tabDefinitions.end())
    {
        clNouvelle.SetNiveau(eNiveauErreur::Erreur);
        clNouvelle.AjouteTrace(u"##(CXError)-Pas de definition d'erreur dans gstErrorDef pour l'identifiant <%u>##",
                               eIdentifiant);
    }
    else
    {
        clNouvelle.m_stContenu.eIdentifiant = eIdentifiant;
        clNouvelle.InsereMessageRessourceV(it->eMessage, inserts);
        clNouvelle.SetAttribut(it->dwAttribut);
        clNouvelle.SetNiveau(it->eNiveau);
    }
    Transfere(clNouvelle);
}

// Even an empty text starts a new line of a message that has some.
void CXError::AjouteMessage(TextView sTexte)
{
    AjouteLigne(m_stContenu.sMessage, sTexte);
}

// The same in front: an empty text opens an empty first line.
void CXError::InsereMessage(TextView sTexte)
{
    CTString& sMessage = m_stContenu.sMessage;
    if (!sMessage.empty())
        sMessage = Text(sTexte).append(sFinDeLigne).append(sMessage);
    else
        sMessage = sTexte;
}

void CXError::AjouteMessageRessourceV(IdTexte eId, os::FormatArguments inserts)
{
    m_stContenu.tabIdMessages.push_back(eId);
    if (const CTString sTexte = sFormateRessource(eId, inserts); !sTexte.empty())
        AjouteMessage(sTexte);
}

void CXError::InsereMessageRessourceV(IdTexte eId, os::FormatArguments inserts)
{
    m_stContenu.tabIdMessages.Insere(eId, 0);
    if (const CTString sTexte = sFormateRessource(eId, inserts); !sTexte.empty())
        InsereMessage(sTexte);
}

CTString CXError::sFormateRessource(IdTexte eId, os::FormatArguments inserts)
{
    CTString sTexte = os::formatMessageList(sChargeChaine(eId), inserts);
    if (!bTexteExiste(eId))
        AjouteTrace(u"##(CXError)-Ressource <%u> non chargée##", eId);
    else if (sTexte.empty())
        AjouteTrace(u"##(CXError)-Ressource <%u> vide. LastError = <%u>##", eId, nGetErreurSysteme());
    return sTexte;
}

void CXError::AjouteLigneTrace(TextView sLigne)
{
    if (!sLigne.empty())
        AjouteLigne(m_stContenu.sTrace, sLigne);
}

void CXError::SetErreurSysteme(int nCode)
{
    m_stContenu.nErreurSysteme = nCode;
    m_stContenu.sTexteSysteme = os::describedError(nCode);
}

void CXError::SetInfoValeur(eInfoErreur eCode, _stERRORINFO::Valeur valeur)
{
    if (!bValeurConvient(eCode, valeur))
        return;
    for (_stERRORINFO& stInfo : m_stContenu.tabInfos)
    {
        if (stInfo.eCode == eCode)
        {
            stInfo.valeur = std::move(valeur);
            return;
        }
    }
    m_stContenu.tabInfos.push_back({eCode, std::move(valeur)});
}

const _stERRORINFO* CXError::pstChercheInfo(eInfoErreur eCode) const
{
    const int nIndice =
        m_stContenu.tabInfos.nChercheSi([eCode](const _stERRORINFO& stInfo) { return stInfo.eCode == eCode; });
    return nIndice < 0 ? nullptr : &m_stContenu.tabInfos[nIndice];
}

CTString CXError::sGetInfo(eInfoErreur eCode) const
{
    const _stERRORINFO* pstInfo = pstChercheInfo(eCode);
    const CTString* psTexte = pstInfo ? std::get_if<CTString>(&pstInfo->valeur) : nullptr;
    return psTexte ? *psTexte : CTString();
}

void CXError::AjouteErreurImbriquee(const CXError& clSource, bool bSansMessage)
{
    CXError clImbriquee(*m_pstModule);
    clImbriquee = clSource;
    if (!bSansMessage && m_stContenu.tabImbriquees.empty())
        AjouteMessage(clImbriquee.sGetMessage());
    m_stContenu.tabImbriquees.push_back(clImbriquee);
}
