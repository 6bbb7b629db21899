/*
 * Gives each finding of the reverse analysis its effect on the rebuild and its texts, and keeps
 * the findings in a list. One table, tabDefinitions, ties a code to its title, message and effect.
 * Texts are found by searching that table, while effects are read from an array derived from it at
 * compile time. CActionRA answers from these by its code alone, and CActionRAListe asks its
 * findings in turn to tell whether the rebuild is blocked.
 */
#include "analysis/retro/actions.h"

#include "lib/ressources.h"
#include "textes/retro_analyse.h"

#include <array>

namespace
{

// Drives two answers: only Bloque makes a finding blocking, and only DemandeChoix gives it
// options. Informe does neither.
enum class eEffet
{
    Bloque,
    Informe,
    DemandeChoix,
};

// Both texts are templates that receive the two texts of the finding, so a title may quote them as
// well as a message.
struct stDEFRAACTION
{
    eActionRA eCode;
    IdTexte eTitre;
    IdTexte eMessage;
    eEffet eSuite;
};

using enum eActionRA;

// Rows may stand in any order, since they are looked up by eCode, but a code must have one row
// only: the text search keeps the first match, while the array of effects keeps the last. A code
// without a row, such as RubriqueHorsAnalyse, blocks and has an empty text.
constexpr stDEFRAACTION tabDefinitions[] = {
    {ErreurSyntaxe, eTexte::RetroTitreErreurSyntaxe, eTexte::RetroErreurSyntaxe, eEffet::Bloque},
    {TypeIncompatible, eTexte::RetroTitreTypeIncompatible, eTexte::RetroTypeIncompatible, eEffet::Bloque},
    {AliasFichier, eTexte::RetroTitreAliasFichier, eTexte::RetroAliasFichier, eEffet::Bloque},
    {AliasDansCalcul, eTexte::RetroTitreAliasDansCalcul, eTexte::RetroAliasDansCalcul, eEffet::Bloque},
    {ConstanteNonNumerique, eTexte::RetroTitreConstanteNonNumerique, eTexte::RetroConstanteNonNumerique,
     eEffet::Bloque},
    {CountExpression, eTexte::RetroTitreCountExpression, eTexte::RetroCountExpression, eEffet::Informe},
    {OperateurNot, eTexte::RetroTitreOperateurNot, eTexte::RetroOperateurNot, eEffet::Bloque},
    {OperateurInvalide, eTexte::RetroTitreOperateurInvalide, eTexte::RetroOperateurInvalide, eEffet::Bloque},
    {OuSurJointure, eTexte::RetroTitreOuSurJointure, eTexte::RetroOuSurJointure, eEffet::Bloque},
    {ConditionMalFormee, eTexte::RetroTitreConditionMalFormee, eTexte::RetroConditionMalFormee, eEffet::Bloque},
    {NomParametreInvalide, eTexte::RetroTitreNomParametreInvalide, eTexte::RetroNomParametreInvalide, eEffet::Bloque},
    {ParametreAmbigu, eTexte::RetroTitreParametreAmbigu, eTexte::RetroParametreAmbigu, eEffet::Bloque},
    {AucunResultat, eTexte::RetroTitreAucunResultat, eTexte::RetroTitreAucunResultat, eEffet::Bloque},
    {SousRequeteFrom, eTexte::RetroTitreSousRequeteFrom, eTexte::RetroSousRequeteFrom, eEffet::Bloque},
    {ThetaJointure, eTexte::RetroTitreThetaJointure, eTexte::RetroThetaJointure, eEffet::Bloque},
    {PremierOperandeJointure, eTexte::RetroTitrePremierOperandeJointure, eTexte::RetroPremierOperandeJointure,
     eEffet::Bloque},
    {SecondOperandeJointure, eTexte::RetroTitreSecondOperandeJointure, eTexte::RetroSecondOperandeJointure,
     eEffet::Bloque},
    {AucunNomLogique, eTexte::RetroTitreAucunNomLogique, eTexte::RetroAucunNomLogique, eEffet::Informe},
    {NomLogiqueIncorrect, eTexte::RetroTitreNomLogiqueIncorrect, eTexte::RetroNomLogiqueIncorrect, eEffet::Bloque},
    {JointureDansHaving, eTexte::RetroTitreJointureDansHaving, eTexte::RetroJointureDansHaving, eEffet::Bloque},
    {HavingSansAgregat, eTexte::RetroTitreHavingSansAgregat, eTexte::RetroHavingSansAgregat, eEffet::Bloque},
    {AgregatIncorrect, eTexte::RetroTitreAgregatIncorrect, eTexte::RetroAgregatIncorrect, eEffet::Bloque},
    {GroupeInconnu, eTexte::RetroTitreGroupeInconnu, eTexte::RetroGroupeInconnu, eEffet::Bloque},
    {GroupeManquant, eTexte::RetroTitreGroupeManquant, eTexte::RetroGroupeManquant, eEffet::Bloque},
    {LimitePourcentage, eTexte::RetroTitreLimitePourcentage, eTexte::RetroLimitePourcentage, eEffet::Bloque},
    {RubriqueOuAliasWhere, eTexte::RetroTitreRubriqueOuAliasWhere, eTexte::RetroRubriqueOuAliasWhere,
     eEffet::DemandeChoix},
    {RubriqueOuAliasHaving, eTexte::RetroTitreRubriqueOuAliasHaving, eTexte::RetroRubriqueOuAliasHaving,
     eEffet::DemandeChoix},
    {RienAModifier, eTexte::RetroTitreRienAModifier, eTexte::RetroRienAModifier, eEffet::Bloque},
    {PlusieursFichiers, eTexte::RetroTitrePlusieursFichiers, eTexte::RetroPlusieursFichiers, eEffet::Bloque},
    {AffectationInvalide, eTexte::RetroTitreAffectationInvalide, eTexte::RetroAffectationInvalide, eEffet::Bloque},
    {TriDejaDefini, eTexte::RetroTitreTriDejaDefini, eTexte::RetroTriDejaDefini, eEffet::Bloque},
    {ParametreMalDefini, eTexte::RetroTitreParametreMalDefini, eTexte::RetroParametreMalDefini, eEffet::Bloque},
    {IndexFullTextInconnu, eTexte::RetroTitreIndexFullTextInconnu, eTexte::RetroIndexFullTextInconnu, eEffet::Bloque},
};

struct stTextesOption
{
    IdTexte eLibelle;
    IdTexte eDescription;
};

// By eOptionRA.
constexpr stTextesOption tabOptions[] = {
    {eTexte::RetroUtiliserAlias, eTexte::RetroDetailUtiliserAlias},
    {eTexte::RetroUtiliserRubrique, eTexte::RetroDetailUtiliserRubrique},
};
// For a blocking finding, which offers no option either.
constexpr stTextesOption stSansOption{eTexte::RetroAucuneAction, eTexte::RetroDetailAucuneAction};
// A finding that does not block tells what the rebuild does: the user has nothing to change.
constexpr stTextesOption stSansOptionNiBlocage{eTexte::RetroAucuneAction, eTexte::RetroDetailRienAFaire};

// Null for a code without a row; callers must test it.
const stDEFRAACTION* pstGetDefinition(eActionRA eCode)
{
    for (const stDEFRAACTION& stDefinition : tabDefinitions)
        if (stDefinition.eCode == eCode)
            return &stDefinition;
    return nullptr;
}

// By code: every rebuild asks several times whether one of its findings blocks it.
constexpr std::size_t nCodes = static_cast<std::size_t>(IndexFullTextInconnu) + 1;
// Holds 33 effects, for codes 0 to 32. Filling it with Bloque first makes any code in that range
// without a row block. A row whose code is above IndexFullTextInconnu would write past the end,
// which a constant expression does not allow, so it would not compile until nCodes grows.
constexpr std::array<eEffet, nCodes> tabEffets = []
{
    std::array<eEffet, nCodes> tabParCode{};
    tabParCode.fill(eEffet::Bloque);
    for (const stDEFRAACTION& stDefinition : tabDefinitions)
        tabParCode[static_cast<std::size_t>(stDefinition.eCode)] = stDefinition.eSuite;
    return tabParCode;
}();

// Codes outside the array block too: RubriqueHorsAnalyse is 33, and 33 < 33 is false. A negative
// code becomes a huge unsigned number and takes the same way.
eEffet eGetEffet(eActionRA eCode)
{
    const auto nCode = static_cast<std::size_t>(eCode);
    return nCode < nCodes ? tabEffets[nCode] : eEffet::Bloque;
}

}  // namespace

// A finding that asks for a choice does not block, whether or not the user has chosen.
bool CActionRA::bEstBloquante() const
{
    return eGetEffet(m_eCode) == eEffet::Bloque;
}

int CActionRA::nGetNbOption() const
{
    // The count is the size of tabOptions, so 2 for the two codes that ask for a choice, and it
    // must stay in step with eOptionRA.
    return eGetEffet(m_eCode) == eEffet::DemandeChoix ? static_cast<int>(std::size(tabOptions)) : 0;
}

CTString CActionRA::GetTexteAction(eLongueur eForme) const
{
    const stDEFRAACTION* pstDefinition = pstGetDefinition(m_eCode);
    // Such a finding still blocks, but with an empty text in both forms.
    if (!pstDefinition)
        return {};
    const IdTexte eModele = eForme == eLongueur::Courte ? pstDefinition->eTitre : pstDefinition->eMessage;
    return clFormateMessageRes(eModele, m_sTexte1, m_sTexte2);
}

CTString CActionRA::GetTexteOption(eOptionRA eOption, eLongueur eForme) const
{
    // eOption counts only when the finding offers a choice, and is then an unchecked index into
    // tabOptions: UtiliserRubrique reads entry 1. CountExpression, which only informs, takes
    // stSansOptionNiBlocage whatever the option; ErreurSyntaxe takes stSansOption.
    const stTextesOption& stTextes = nGetNbOption() > 0 ? tabOptions[static_cast<int>(eOption)]
                                     : bEstBloquante()  ? stSansOption
                                                        : stSansOptionNiBlocage;
    const IdTexte eModele = eForme == eLongueur::Courte ? stTextes.eLibelle : stTextes.eDescription;
    return clFormateMessageRes(eModele, m_sTexte1, m_sTexte2);
}

void CActionRAListe::AjouteAction(eActionRA eCode, TextView sTexte1, TextView sTexte2, int nCle)
{
    // Most rebuilds note a finding for each of their first few columns.
    if (m_tabActions.empty())
        m_tabActions.reserve(4);
    // Duplicates are kept. Growing the list may move its elements, so a pointer from pclGetAction
    // or pclSelectionneCode must not be kept across an addition.
    m_tabActions.emplace_back(eCode, sTexte1, sTexte2, nCle);
}

// Points to the stored finding itself, so that an option set through it stays in the list.
CActionRA* CActionRAListe::pclGetAction(int nIndice)
{
    return m_tabActions.bIndiceValide(nIndice) ? &m_tabActions[nIndice] : nullptr;
}

// Code and key must both match, and the first finding raised wins. One added without a key has key
// 0, and is found with 0 only.
const CActionRA* CActionRAListe::pclSelectionneCode(eActionRA eCode, int nCle) const
{
    for (const CActionRA& clAction : m_tabActions)
        if (clAction.eGetCode() == eCode && clAction.nGetCle() == nCle)
            return &clAction;
    return nullptr;
}

bool CActionRAListe::bContientActionBloquante() const
{
    // The search gives an index, negative when nothing matches, so an empty list does not block.
    return m_tabActions.nChercheSi([](const CActionRA& clAction) { return clAction.bEstBloquante(); }) >= 0;
}
