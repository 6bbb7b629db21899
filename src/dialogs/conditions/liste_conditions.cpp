/*
 * Shows the conditions as numbered rows beside one expression that combines them, and carries what
 * is typed back to the query. Remplit goes from the query to the window; VerifieExpression reads
 * the typed text again and comments on it, and AppliqueExpression hands it to the facade. The row
 * number, the number in the expression and the position in tabToutesFeuilles must stay the same
 * thing, so a change to the conditions is followed by Remplit. The editing window also moves the
 * undo limit while it is open.
 */
#include "dialogs/conditions/liste_conditions.h"

#include "commands/facades/requete_access.h"
#include "dialogs/base/et_ou_edit.h"
#include "dialogs/conditions/enchainement.h"
#include "dialogs/conditions/set_condition.h"
#include "dialogs/select/sel_rub.h"
#include "lib/messages.h"
#include "model/requete.h"
#include "textes/dialogues.h"
#include "textes/dialogues_conditions.h"

namespace
{

constexpr TextView sTABLE = u"TABLE_CONDITION";
constexpr TextView sEXPRESSION = u"SAI_CONDITION";
constexpr TextView sMESSAGE = u"LIB_ETOUERROR";

// The counts come from the query as it is now, so the typed numbers must still be those of its
// present conditions.
stEnchainement stLitSaisie(const CRequete& clRequete)
{
    return stLitEnchainement(pszLitChampTexte(sEXPRESSION), clRequete.nGetNbFeuille(eTypeCondition::Where),
                             clRequete.nGetNbFeuille(eTypeCondition::Having));
}

CTString sEnchainementDe(CRequete& clRequete)
{
    const CTString sWhere = clRequete.NettoieEtOu(eTypeCondition::Where);
    const CTString sHaving =
        clRequete.NettoieEtOu(eTypeCondition::Having, clRequete.nGetNbFeuille(eTypeCondition::Where));
    // With one kind of condition there is no "PUIS", which is also how stLitEnchainement reads it.
    if (sWhere.empty() || sHaving.empty())
        return sWhere + sHaving;
    return sWhere + u' ' + sChargeChaine(eTexte::MotPuis) + u' ' + sHaving;
}

void MajConditionEnClair()
{
    // Numbers serve directly as row indexes, so this is called only once the expression has been
    // found correct. The spaces keep a description apart from a parenthesis that touches its
    // number.
    const auto sDescription = [](int nNumero) { return u' ' + pszLitChampTexteInd(u"TBL_EXPRESSION", nNumero) + u' '; };
    EcritChampTexte(u"ConditionEnClair",
                    sPhraseAffichee(sRemplaceNumeros(pszLitChampTexte(sEXPRESSION), sDescription)));
}

}  // namespace

CTQReqModifCondition::CTQReqModifCondition(CRequeteAccess& clAcces, bool bModifiable, gui::WindowHandle hParent)
    : CTQReqModifCondition(u"TQListeCondition", clAcces, bModifiable, hParent)
{
}

CTQReqModifCondition::CTQReqModifCondition(TextView sFenetre, CRequeteAccess& clAcces, bool bModifiable,
                                           gui::WindowHandle hParent)
    : CTQDialogRequete(sFenetre, bModifiable, hParent), m_clAcces(clAcces)
{
    Associe(u"MSC", &CTQReqModifCondition::VerifieExpression);
}

CContremaitre* CTQReqModifCondition::pclGetContremaitre()
{
    return m_clAcces.pclGetContremaitre();
}

void CTQReqModifCondition::vInit()
{
    MasqueChamp(u"TBL_CHECK");
    // Virtual: in the editing window this also sets the selection and the buttons.
    Remplit();
    CTQDialogRequete::vInit();
}

void CTQReqModifCondition::Remplit()
{
    CRequete& clRequete = m_clAcces.clGetRequete();
    SupprimeToutTable(sTABLE);
    // The count runs on from WHERE to HAVING without restarting, which is what makes a row's
    // number usable in the expression.
    int nNumero = 0;
    for (const CCondSel* pclCondition : clRequete.tabToutesFeuilles())
        nAjouteLigneTable(sTABLE, {++nNumero, sDescriptionCondition(*pclCondition, clRequete), u"",
                                   pclCondition->nGetTypeCondition() == eTypeCondition::Having});

    m_sExpressionAffichee = sEnchainementDe(clRequete);
    EcritChampTexte(sEXPRESSION, m_sExpressionAffichee);
    // With one condition at most on each side there is nothing to combine: "1 PUIS 2" can only be
    // written one way.
    ActiveChamp(u"GRP_PARSER", clRequete.nGetNbFeuille(eTypeCondition::Where) > 1 ||
                                   clRequete.nGetNbFeuille(eTypeCondition::Having) > 1);
    // Comes after the rows are in place, since it reads their count and their descriptions.
    VerifieExpression();
}

void CTQReqModifCondition::VerifieExpression()
{
    const auto [sWhere, sHaving, sErreur, bIncomplet] = stLitSaisie(m_clAcces.clGetRequete());
    const bool bAucune = nGetNbLignesTable(sTABLE) == 0;
    EcritChampTexte(sMESSAGE, bAucune ? CTString() : sErreur.value_or(sChargeChaine(eTexte::ExpressionEtOuCorrecte)));
    // Red is for a mistake in what was typed; conditions left out are only said.
    EcritCouleurTexte(sMESSAGE, sErreur && !bIncomplet ? gui::red : crLitCouleurTexte(sEXPRESSION));
    if (sErreur || bAucune)
        EcritChampTexte(u"ConditionEnClair", {});
    else
        MajConditionEnClair();
}

bool CTQReqModifCondition::AppliqueExpression()
{
    const CTString sSaisie = pszLitChampTexte(sEXPRESSION);
    // An untouched expression is already the query's own, so the facade is not called for it.
    if (sSaisie == m_sExpressionAffichee)
        return true;

    VerifieExpression();
    const auto [sWhere, sHaving, sErreur, bIncomplet] = stLitSaisie(m_clAcces.clGetRequete());
    // The error is tested first, so a wrong expression never reaches the facade. An empty side has
    // no condition and is skipped.
    if (sErreur || (!sWhere.empty() && !m_clAcces.bModifieEtOuViaExpression(sWhere, eTypeCondition::Where)) ||
        (!sHaving.empty() && !m_clAcces.bModifieEtOuViaExpression(sHaving, eTypeCondition::Having)))
        return false;
    m_sExpressionAffichee = sSaisie;
    return true;
}

void CTQReqModifCondition::RET()
{
    if (AppliqueExpression())
        CTQDialogRequete::RET();
    else
        DonneFocus(sEXPRESSION);
}

CTQReqAllConditionEdit::CTQReqAllConditionEdit(CRequeteAccess& clAcces, bool bModifiable, gui::WindowHandle hParent)
    : CTQReqModifCondition(u"ReqAllConditionEdit", clAcces, bModifiable, hParent)
{
    AssocieModification(u"OnAjouteCondition", &CTQReqAllConditionEdit::OnAjouteCondition);
    AssocieModification(u"OnModifieCondition", &CTQReqAllConditionEdit::OnModifieCondition);
    AssocieModification(u"DCT", &CTQReqAllConditionEdit::OnModifieCondition);
    AssocieModification(u"OnSupprimeCondition", &CTQReqAllConditionEdit::OnSupprimeCondition);
}

void CTQReqAllConditionEdit::vInit()
{
    // Everything done from here on lies after this limit, which is where the undoing in ESC has to
    // stop. The former limit is kept, to be put back by both RET and ESC.
    m_pclLimitePrecedente = pclGetContremaitre()->pclSetLimiteUndo(pclGetContremaitre()->pclPremiereFonc());
    CTQReqModifCondition::vInit();
}

void CTQReqAllConditionEdit::Remplit()
{
    // Read before the base class empties the table and the selection with it. Without a selection,
    // the first row is aimed at.
    const int nAncienneLigne = std::max(nGetLigneSelectionTable(sTABLE), 1);
    CTQReqModifCondition::Remplit();
    m_clAcces.Charge();

    const int nNbLignes = nGetNbLignesTable(sTABLE);
    // After the last of three rows is deleted, 3 becomes 2; an empty table gives 0.
    SelectionneLigneTable(sTABLE, std::min(nAncienneLigne, nNbLignes));
    ActiveChamp(u"BTN_MODIFIER", nNbLignes > 0);
    ActiveChamp(u"BTN_SUPPRIMER", nNbLignes > 0);
}

CCondSel* CTQReqAllConditionEdit::pclGetConditionChoisie() const
{
    const CTTableauPtr<CCondSel> tabConditions = m_clAcces.clGetRequete().tabToutesFeuilles();
    // Rows count from 1 and the array from 0. Without a selected row the index is not valid, and
    // the result is null.
    const int nIndice = nGetLigneSelectionTable(sTABLE) - 1;
    return tabConditions.bIndiceValide(nIndice) ? tabConditions[nIndice] : nullptr;
}

// Each of the three applies what was typed first, before the numbers change.

void CTQReqAllConditionEdit::OnAjouteCondition()
{
    // The result is not tested: a wrong expression does not prevent the addition, and Remplit then
    // replaces it with the query's own.
    AppliqueExpression();
    if (CTQReqSelectSelRub(m_clAcces, hGetHWnd()).bOuvre() &&
        CTQReqSelectSetCondition(m_clAcces, CTQUtilsSetCondition::nNOUVELLE, true, hGetHWnd()).bOuvre())
        Remplit();
}

void CTQReqAllConditionEdit::OnModifieCondition()
{
    // The condition is found from its row before the expression is applied, and held by reference
    // because its position may then change. nSelectionneCondition looks it up again afterwards.
    const TRef<CCondSel> pclCondition = TRef(pclGetConditionChoisie());
    AppliqueExpression();
    const int nCondition = pclCondition ? m_clAcces.nSelectionneCondition(pclCondition) : -1;
    if (nCondition >= 0 && CTQReqSelectSetCondition(m_clAcces, nCondition, true, hGetHWnd()).bOuvre())
        Remplit();
}

void CTQReqAllConditionEdit::OnSupprimeCondition()
{
    const TRef<CCondSel> pclCondition = TRef(pclGetConditionChoisie());
    // The question comes before anything is applied, so a refusal leaves the query as it was.
    if (!pclCondition ||
        nMessageBoxRes(gui::Buttons::YesNo, eTexte::ConfirmeSuppressionCondition,
                       sDescriptionCondition(*pclCondition, m_clAcces.clGetRequete())) != gui::Answer::Yes)
        return;

    AppliqueExpression();
    m_clAcces.bSupprimeCondition(m_clAcces.nSelectionneCondition(pclCondition));
    Remplit();
}

void CTQReqAllConditionEdit::RET()
{
    if (!AppliqueExpression())
    {
        // VerifieExpression has just put the reason in the message field. Yes closes and keeps the
        // query's present combination, No gives up everything done in the window, and Cancel goes
        // back to the expression.
        const gui::Answer eReponse =
            nMessageBoxRes(gui::Buttons::YesNoCancel, eTexte::AppliquerSansEtOu, pszLitChampTexte(sMESSAGE));
        if (eReponse == gui::Answer::Cancel)
            return DonneFocus(sEXPRESSION);
        if (eReponse == gui::Answer::No)
            return ESC();
    }
    pclGetContremaitre()->pclSetLimiteUndo(m_pclLimitePrecedente);
    // Bypasses the parent's RET, which would apply the expression again and, after a Yes, refuse
    // to close.
    CTQDialogRequete::RET();
}

void CTQReqAllConditionEdit::ESC()
{
    // Undone while the window's own limit still holds; with the former one back in place, older
    // work could be undone too.
    m_clAcces.bAnnuleTout();
    pclGetContremaitre()->pclSetLimiteUndo(m_pclLimitePrecedente);
    CTQDialogRequete::ESC();
}
