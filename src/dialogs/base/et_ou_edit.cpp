/*
 * Checks a typed AND/OR expression against the numbered rows of a condition table and shows the
 * outcome in the window. Each check ticks the rows that the expression uses, writes a message and
 * stores a question when something is wrong; leaving the editor then depends on that stored
 * question. The free functions prepare the texts, including the tidying of condition descriptions.
 */
#include "dialogs/base/et_ou_edit.h"

#include "framework/dialog/listes.h"
#include "lib/ressources.h"
#include "model/requete.h"
#include "platform/gui/message_box.h"
#include "textes/dialogues.h"

CTString sListeNumeros(const CTTableau<int>& tabNumeros)
{
    CTStringArray tabTextes;
    for (const int nNumero : tabNumeros)
        tabTextes.push_back(os::toText(nNumero));
    return tabTextes.sJoint(u", ");
}

CTString sMessageExpressionIncomplete(const CTTableau<int>& tabOubliees)
{
    return clFormateMessageRes(tabOubliees.size() > 1 ? eTexte::ConditionsOublieesNonRetenue
                                                      : eTexte::ConditionOublieeNonRetenue,
                               sListeNumeros(tabOubliees));
}

CTString sDescriptionCondition(const CCondSel& clCondition, CRequete& clRequete)
{
    constexpr int nLONGUEUR_MAX = 512;
    // The phrase is tidied before it is cut, so superfluous blanks do not use up the length.
    return CoupeAvecPoints(sPhraseAffichee(clCondition.GetDescription(&clRequete)), nLONGUEUR_MAX, eCoupure::Fin);
}

CTString sPhraseAffichee(TextView sPhrase)
{
    // A quote opens a value after a blank, a bracket or an operator; inside a word it is an apostrophe. Two quotes
    // inside a value are one.
    CTString sAffichee;
    bool bDansValeur = false;
    for (std::size_t nPos = 0; nPos < sPhrase.size(); ++nPos)
    {
        const char16_t cCar = sPhrase[nPos];
        // Looks at the last character kept, not the last one read. Starting as a blank, it drops
        // leading blanks and lets a quote at the very start open a value.
        const char16_t cAvant = sAffichee.empty() ? u' ' : sAffichee.back();
        // In "l'age = 'd''ete'", the first quote follows a letter and opens nothing, while the
        // second follows a blank and opens the value.
        if (cCar == u'\'' && !bDansValeur)
            bDansValeur = TextView(u" (<=>,").find(cAvant) != TextView::npos;
        else if (cCar == u'\'' && nPos + 1 < sPhrase.size() && sPhrase[nPos + 1] == u'\'')
            sAffichee.push_back(sPhrase[nPos++]);
        else if (cCar == u'\'')
            bDansValeur = false;
        else if (cCar == u' ' && !bDansValeur && cAvant == u' ')
            continue;
        sAffichee.push_back(cCar);
    }
    // At most one trailing blank can remain here.
    return os::trimmed(sAffichee);
}

int CTQEtOuEdit::nGetNbConditions() const
{
    return nGetNbLignesTable(m_stNoms.sTable);
}

void CTQEtOuEdit::VerifieExpression(int nNbConditions)
{
    if (nNbConditions < 0)
        nNbConditions = nGetNbConditions();
    // Cleared first, so that a correct expression leaves nothing for bTermine to ask.
    m_sQuestion.clear();
    if (!m_clAnalyseur.bAnalyseTexte(pszLitChampTexte(m_stNoms.sExpression), nNbConditions))
    {
        // Zero unticks all rows without asking the analyser for numbers from a text that it
        // rejected.
        CocheConditionsUtilisees(0);
        Affiche(m_clAnalyseur.sGetMessage(), true);
        m_sQuestion = clFormateMessageRes(eTexte::QuitterExpressionIncorrecte, m_clAnalyseur.sGetMessage());
        return;
    }

    CocheConditionsUtilisees(nNbConditions);
    // With three rows and "1 ET 2", rows 1 and 2 are ticked and condition 3 is reported as left
    // out.
    const CTTableau<int> tabOubliees = m_clAnalyseur.CollecteNumerosConditions(true, nNbConditions);
    if (tabOubliees.empty())
        Affiche(sChargeChaine(eTexte::ExpressionEtOuCorrecte), false);
    else
        SignaleOublis(tabOubliees);
}

void CTQEtOuEdit::CocheConditionsUtilisees(int nNbConditions) const
{
    const CTTableau<int> tabUtilisees =
        nNbConditions > 0 ? m_clAnalyseur.CollecteNumerosConditions(false, nNbConditions) : CTTableau<int>();
    // A row's position is its condition number, so the order of the rows must match the numbering.
    for (int nLigne = nGetNbLignesTable(m_stNoms.sTable); nLigne >= 1; --nLigne)
        EcritChampEntierInd(m_stNoms.sColonneCoche, nLigne,
                            std::find(tabUtilisees.begin(), tabUtilisees.end(), nLigne) != tabUtilisees.end());
}

void CTQEtOuEdit::SignaleOublis(const CTTableau<int>& tabOubliees)
{
    const CTString sMessage = sMessageExpressionIncomplete(tabOubliees);
    Affiche(sMessage, true);
    m_sQuestion = clFormateMessageRes(eTexte::QuitterExpressionIncorrecte, sMessage);
}

void CTQEtOuEdit::Affiche(TextView sMessage, bool bErreur) const
{
    EcritChampTexte(m_stNoms.sMessage, sMessage);
    // The normal colour is borrowed from the expression control, which undoes the red of an
    // earlier error.
    EcritCouleurTexte(m_stNoms.sMessage, bErreur ? gui::red : crLitCouleurTexte(m_stNoms.sExpression));
}

bool CTQEtOuEdit::bTermine()
{
    // Relies on the last check and does not parse again: text typed since then counts only once
    // VerifieExpression has run.
    return m_sQuestion.empty() ||
           gui::messageBox({m_sQuestion, gui::Buttons::YesNo, gui::Severity::Question}) == gui::Answer::Yes;
}
