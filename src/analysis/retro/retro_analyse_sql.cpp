#include "analysis/retro/retro_analyse_sql.h"

#include "analysis/retro/construction.h"
#include "lib/hote.h"
#include "model/global_analyse.h"

namespace
{

// The same parameters keep their comments, their test values and their order.
void RestaureParametres(CRequete& clRequete, const TListe<CParam>& tabAnciens)
{
    if (std::ssize(tabAnciens) != clRequete.nGetNbParametres())
        return;
    for (int i = 0; i < std::ssize(tabAnciens); ++i)
    {
        const CParam& clAncien = *tabAnciens[i];
        if (CParam* pclParametre = clRequete.pclChercheParametre(clAncien.sGetNom()))
        {
            pclParametre->SetCommentaire(clAncien.GetCommentaire());
            pclParametre->SetValeur(clAncien.sGetValeur());
            pclParametre->SetActif(clAncien.bEstActif());
            clRequete.DeplaceParametre(pclParametre, i);
        }
    }
}

}  // namespace

CRetroAnalyseSQL::CRetroAnalyseSQL(const CRequete& clRequete, IGlobalAnalyse* piAnalyse)
    : m_clRequete(clRequete), m_piAnalyse(piAnalyse), m_clAnalyseur(piAnalyse)
{
}

bool CRetroAnalyseSQL::bVerifie(TextView sSQL)
{
    m_clActions.Vide();
    m_bVerifie = true;
    if (!m_clAnalyseur.bAnalyse(sSQL))
        m_clActions.AjouteAction(eActionRA::ErreurSyntaxe, m_clAnalyseur.stGetResultat().stErreur.sTexte);
    else if (!bTypeReconstructible())
        m_clActions.AjouteAction(eActionRA::TypeIncompatible);
    else
    {
        const TRef<CRequete> pclBrouillon = clCree<CRequete>(nullptr, m_piAnalyse->piGetProjet());
        pclBrouillon->SetChemin(m_clRequete.GetChemin());
        const CActionRAListe clAucunChoix;
        m_clActions = CConstructionRequete(*pclBrouillon, *m_piAnalyse, clAucunChoix)
                          .clConstruit(*m_clAnalyseur.pstGetInstruction());
    }
    return bEstApplicable();
}

bool CRetroAnalyseSQL::bTypeReconstructible() const
{
    const eInstructionSQL eGenre = m_clAnalyseur.nGetTypeRequete();
    if (bEstProduitRapports())
        return eGenre == eInstructionSQL::Select;
    return eGenre != eInstructionSQL::Aucune && eGenre != eInstructionSQL::Union;
}

bool CRetroAnalyseSQL::bAppliqueSurRequete(CRequete& clRequete)
{
    if (!bEstApplicable())
        return false;

    const TListe<CParam> tabAnciens = clRequete.tabGetParametres();
    clRequete.VideModele();
    clRequete.SetModeEdition(eModeEdition::Graphique);
    clRequete.SetTexteSQL({});
    clRequete.stGetOptions().sConnexion.clear();  // it would have test values pasted in unquoted

    CConstructionRequete clConstruction(clRequete, *m_piAnalyse, m_clActions);
    if (clConstruction.clConstruit(*m_clAnalyseur.pstGetInstruction()).bContientActionBloquante())
        return false;

    RestaureParametres(clRequete, tabAnciens);
    clRequete.ReconstruitNomsParametres();
    return true;
}
