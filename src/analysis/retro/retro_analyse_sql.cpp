/*
 * Checks whether a typed text can become a graphical query, then makes it one. bVerifie must come
 * first: it parses the text, builds it on a scratch query and keeps the findings, the tree and the
 * state that it started from. bAppliqueSurRequete then takes the scratch's model if nothing has
 * changed since, or else empties the query and builds it again from the same tree, with the
 * options chosen in the findings. The parameters get their former settings back last.
 */
#include "analysis/retro/retro_analyse_sql.h"

#include "analysis/retro/construction.h"
#include "lib/hote.h"
#include "model/global_analyse.h"

namespace
{

// The same parameters keep their comments, their test values and their order.
void RestaureParametres(CRequete& clRequete, const TListe<CParam>& tabAnciens)
{
    // With another number of parameters the old places mean nothing, and nothing is restored. With
    // the same number, a renamed one is left as it was built and the others still go back to their
    // places.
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

// What the rebuilding keeps of the settings.
stOptionsRequete stOptionsAvantReconstruction(stOptionsRequete stOptions)
{
    stOptions.bParcoursDynamique = false;
    stOptions.bSansCorrection = false;
    stOptions.sConnexion.clear();  // it would have test values pasted in unquoted
    return stOptions;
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
        // The scratch query starts as the query does once its model is emptied for the rebuilding, which can then
        // take the scratch's model rather than build it again.
        m_pclBrouillon = clCree<CRequete>(nullptr, m_piAnalyse->piGetProjet());
        m_pclBrouillon->SetEmplacement(m_clRequete.sGetDossierAnalyse(), m_clRequete.sGetFichierAnalyse());
        m_nLectureVerifiee = m_piAnalyse->nGetLecture();
        m_eTypeVerifie = m_clRequete.eGetType();
        // Kept as they are, before the changes made for the rebuilding: the later comparison is
        // with the query's untouched settings.
        m_stOptionsVerifiees = m_clRequete.stGetOptions();
        m_pclBrouillon->SetType(m_eTypeVerifie);
        m_pclBrouillon->stGetOptions() = stOptionsAvantReconstruction(m_stOptionsVerifiees);
        const CActionRAListe clAucunChoix;
        m_clActions = CConstructionRequete(*m_pclBrouillon, *m_piAnalyse, clAucunChoix)
                          .clConstruit(*m_clAnalyseur.pstGetInstruction());
    }
    if (!bEstApplicable())
        m_pclBrouillon = nullptr;
    return bEstApplicable();
}

bool CRetroAnalyseSQL::bBrouillonReprenable(const CRequete& clRequete) const
{
    // The scratch was built with an empty list of choices, so a single finding set to another
    // option is enough to need a new build.
    const auto bSansChoix = [](const CActionRA& clAction) { return clAction.eGetOption() == eOptionRA::UtiliserAlias; };
    return m_pclBrouillon && &clRequete == &m_clRequete && m_piAnalyse->nGetLecture() == m_nLectureVerifiee &&
           clRequete.eGetType() == m_eTypeVerifie && clRequete.stGetOptions() == m_stOptionsVerifiees &&
           std::ranges::all_of(m_clActions.tabGetActions(), bSansChoix);
}

bool CRetroAnalyseSQL::bTypeReconstructible() const
{
    // The report product takes a SELECT only; elsewhere modifications pass too, but not a union.
    const eInstructionSQL eGenre = m_clAnalyseur.nGetTypeRequete();
    if (bEstProduitRapports())
        return eGenre == eInstructionSQL::Select;
    return eGenre != eInstructionSQL::Aucune && eGenre != eInstructionSQL::Union;
}

bool CRetroAnalyseSQL::bAppliqueSurRequete(CRequete& clRequete)
{
    if (!bEstApplicable())
        return false;

    // Taken before the model goes: the old comments and values are read from this list once the
    // new parameters exist.
    const TListe<CParam> tabAnciens = clRequete.tabGetParametres();
    // The scratch started as the emptied query would.
    if (bBrouillonReprenable(clRequete))
        clRequete.PrendModele(*std::exchange(m_pclBrouillon, nullptr));
    else
    {
        // The scratch is given away once, so a second call without a new check comes here.
        clRequete.VideModele();
        clRequete.SetModeEdition(eModeEdition::Graphique);
        clRequete.SetTexteSQL({});
        clRequete.stGetOptions() = stOptionsAvantReconstruction(clRequete.stGetOptions());
        if (CConstructionRequete(clRequete, *m_piAnalyse, m_clActions)
                .clConstruit(*m_clAnalyseur.pstGetInstruction())
                .bContientActionBloquante())
            return false;
    }

    RestaureParametres(clRequete, tabAnciens);
    clRequete.ReconstruitNomsParametres();
    return true;
}
