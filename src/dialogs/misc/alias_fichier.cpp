/*
 * Settles the name under which a query uses a file, asking the user only when the query knows that
 * file under an alias. The window offers up to three choices: vInit enables the possible ones, and
 * RET turns the chosen one into m_sAlias, where empty means the file's own name. Typing a new
 * alias needs the facade, which checks that the name is free. sChoisitAliasExistant chains the
 * free functions: name conflict first, then the likely alias, then the window.
 */
#include "dialogs/misc/alias_fichier.h"

#include "commands/facades/requete_access.h"
#include "lib/messages.h"
#include "model/requete.h"
#include "textes/dialogues.h"
#include "textes/fenetres_diverses.h"

namespace
{

constexpr TextView sCHOIX = u"SEL_ALIAS";
constexpr TextView sEXISTANTS = u"COMBO_ALIAS";
constexpr TextView sSAISIE = u"SAISIE_ALIAS";
constexpr TextView sDESCRIPTION = u"LIB_DESCRIPTION";

// These numbers are the option positions in SEL_ALIAS, both read and written, so they must follow
// the window.
enum eChoixAlias
{
    SansAlias = 1,
    AliasExistant = 2,
    NouvelAlias = 3
};

}  // namespace

CTQSaisieAliasFichier::CTQSaisieAliasFichier(const CRequete& clRequete, TextView sFichier, TextView sAlias,
                                             bool bModifiable, gui::WindowHandle hParent, bool bMessageAjout)
    : CTQDialogRequete(u"AliasFichier", bModifiable, hParent), m_clRequete(clRequete), m_sFichier(sFichier),
      m_sAlias(sAlias), m_bMessageAjout(bMessageAjout)
{
}

CTQSaisieAliasFichier::CTQSaisieAliasFichier(const CRequeteAccess& clAcces, TextView sFichier, TextView sAlias,
                                             bool bModifiable, gui::WindowHandle hParent, bool bMessageAjout,
                                             bool bSaisie)
    : CTQSaisieAliasFichier(clAcces.clGetRequete(), sFichier, sAlias, bModifiable, hParent, bMessageAjout)
{
    m_pclAccesSaisie = bSaisie ? &clAcces : nullptr;
}

void CTQSaisieAliasFichier::vInit()
{
    AfficheChamp(u"GRP_MESS_AJOUT", m_bMessageAjout);
    // The field's initial text is itself the format, with two places for the file's name; it is
    // read before being replaced.
    EcritChampTexte(sDESCRIPTION, os::format(pszLitChampTexte(sDESCRIPTION), m_sFichier, m_sFichier));

    for (const CFicSrc* pclFichier : m_clRequete.tabGetFichiersSource())
    {
        if (pclFichier->sGetNom() == m_sFichier && !pclFichier->sGetAlias().empty())
            nAjouteListe(sEXISTANTS, pclFichier->sGetAlias());
    }
    const bool bADesAlias = nGetNbElementsListe(sEXISTANTS) > 0;
    ActiveChampInd(sCHOIX, AliasExistant, bADesAlias);
    ActiveChamp(sEXISTANTS, bADesAlias);
    if (bADesAlias)
        SelectionneListe(sEXISTANTS, 1);

    ActiveChampInd(sCHOIX, NouvelAlias, m_pclAccesSaisie != nullptr);
    ActiveChamp(sSAISIE, m_pclAccesSaisie != nullptr);
    // An alias received from the caller is shown in full only when typing is allowed. Otherwise it
    // is preselected if the list has it, and ignored if not.
    if (m_pclAccesSaisie && !m_sAlias.empty())
        AfficheAliasCourant();
    else if (const int nExistant = m_sAlias.empty() ? 0 : nChercheListe(sEXISTANTS, m_sAlias); nExistant > 0)
    {
        EcritChampEntier(sCHOIX, AliasExistant);
        SelectionneListe(sEXISTANTS, nExistant);
    }
    CTQDialogRequete::vInit();
}

void CTQSaisieAliasFichier::AfficheAliasCourant() const
{
    EcritChampTexte(sSAISIE, m_sAlias);
    const int nExistant = nChercheListe(sEXISTANTS, m_sAlias);
    // An alias that the query already gives to this file is shown as existing; any other is taken
    // as a new one, ready to be edited.
    EcritChampEntier(sCHOIX, nExistant > 0 ? AliasExistant : NouvelAlias);
    if (nExistant > 0)
        SelectionneListe(sEXISTANTS, nExistant);
    else
        DonneFocus(sSAISIE);
}

void CTQSaisieAliasFichier::RET()
{
    const int nChoix = nLitChampEntier(sCHOIX);
    // A refused name keeps the window open and leaves m_sAlias as it was.
    if (nChoix == NouvelAlias && !bPrendNouvelAlias())
        return;
    if (nChoix != NouvelAlias)
        m_sAlias = nChoix == AliasExistant ? pszLitSelectionListe(sEXISTANTS) : CTString();
    CTQDialogRequete::RET();
}

bool CTQSaisieAliasFichier::bPrendNouvelAlias()
{
    if (!m_pclAccesSaisie)
        return false;
    const CTString sSaisi = pszLitChampTexte(sSAISIE);
    // An empty entry is refused here because no alias is a choice of its own, SansAlias.
    if (!sSaisi.empty() && m_pclAccesSaisie->bNomLibre(sSaisi))
    {
        m_sAlias = sSaisi;
        return true;
    }
    MessageBoxRes(sSaisi.empty() ? eTexte::AliasManquant : eTexte::NomLogiqueRefuse, sSaisi);
    DonneFocus(sSAISIE);
    return false;
}

bool bVerifieNomFichierLibre(const CRequete& clRequete, TextView sFichier)
{
    // Searches by alias alone, whatever the file. If ARCHIVE is read under the alias CLIENT,
    // adding the file CLIENT is refused: "CLIENT.Nom" could then mean either.
    const CFicSrc* pclHomonyme = clRequete.pclChercheFichierSourceNomEtAlias(std::nullopt, sFichier);
    if (pclHomonyme)
        MessageBoxRes(eTexte::AliasPorteNomDuFichier, pclHomonyme->sGetNom());
    return !pclHomonyme;
}

CTString sAliasProbable(const CRequete& clRequete, TextView sFichier)
{
    // The file is already read under its own name, so that reading wins over any alias.
    if (clRequete.pclChercheFichierSourceNomEtAlias(sFichier, TextView()))
        return {};
    // With readings C1 then C2 and none without an alias, the answer is C1, the first in the
    // query's order.
    const CFicSrc* pclSeul = clRequete.tabGetFichiersSource().pclChercheSi(
        [&](const CFicSrc* pclFichier)
        { return pclFichier->sGetNom() == sFichier && !pclFichier->sGetAlias().empty(); });
    return pclSeul ? pclSeul->sGetAlias() : CTString();
}

std::optional<CTString> sChoisitAliasExistant(const CRequete& clRequete, TextView sFichier, gui::WindowHandle hParent,
                                              bool bMessageAjout)
{
    if (!bVerifieNomFichierLibre(clRequete, sFichier))
        return std::nullopt;
    CTQSaisieAliasFichier clChoix(clRequete, sFichier, sAliasProbable(clRequete, sFichier), true, hParent,
                                  bMessageAjout);
    // The window opens only if the file has an alias. Otherwise the object is never shown, and its
    // alias is still the probable one given to its constructor.
    return !clRequete.bFichierAAlias(sFichier) || clChoix.bOuvre() ? std::optional(clChoix.sGetAlias()) : std::nullopt;
}
