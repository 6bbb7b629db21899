/*
 * Asks what value an item receives and stores the answer in the item when the user confirms. The
 * radio group decides which field is visible, and RET builds the value from that field. An invalid
 * parameter name, or a text the user does not want in a numeric column, keeps the window open with
 * the item unchanged. The two combo functions for parameters also serve the condition wizard.
 */
#include "dialogs/wizards/modification/assistant_valeur.h"

#include "lib/messages.h"
#include "model/noms/identificateurs.h"
#include "model/rubriques/types_rubrique.h"
#include "platform/os/text.h"
#include "textes/assistants.h"
#include "textes/facades.h"

namespace
{

constexpr TextView sCHOIX = u"SEL_CHOIX";
constexpr TextView sVALEUR = u"SAI_VALEUR";
constexpr TextView sPARAMETRE = u"CBX_PARAM";

// The options of the radio group.
enum eChoix
{
    // SansValeur must stay the lowest: RET ticks the item for any choice above it.
    SansValeur = 1,
    Constante,
    Parametre,
    Nulle,
};

eChoix eChoixPour(const CValSel& clValeur)
{
    if (clValeur.nGetType() == eGenreValeur::Null)
        return Nulle;
    // Kinds other than NULL and a parameter count as constants, including values that hold more
    // than their text.
    return clValeur.nGetType() == eGenreValeur::Parametre ? Parametre : Constante;
}

// A number as SQLite reads one: a sign, digits with one decimal point, an exponent.
bool bEstNombre(TextView sTexte)
{
    std::size_t i = sTexte.starts_with(u'-') || sTexte.starts_with(u'+') ? 1 : 0;
    const auto fnChiffres = [&]
    {
        const std::size_t nDebut = i;
        while (i < sTexte.size() && sTexte[i] >= u'0' && sTexte[i] <= u'9')
            ++i;
        return i - nDebut;
    };
    std::size_t nChiffres = fnChiffres();
    if (i < sTexte.size() && sTexte[i] == u'.')
    {
        ++i;
        // Digits on both sides of the point count together, so "5." and ".5" are numbers but "."
        // is not.
        nChiffres += fnChiffres();
    }
    if (nChiffres > 0 && i < sTexte.size() && (sTexte[i] == u'e' || sTexte[i] == u'E'))
    {
        ++i;
        if (i < sTexte.size() && (sTexte[i] == u'-' || sTexte[i] == u'+'))
            ++i;
        // An exponent needs digits of its own: "1e" is refused, "-1.5e3" is accepted.
        if (fnChiffres() == 0)
            return false;
    }
    // The whole text must have been read: "12 kg" stops at the space and is no number.
    return nChiffres > 0 && i == sTexte.size();
}

}  // namespace

void ProposeParametres(TextView sCombo, const CHashTableParam& clParametres, TextView sPropose)
{
    ViderListe(sCombo);
    for (const CTString& sNom : clParametres.tabGetNoms())
        nAjouteListe(sCombo, sNom);
    // The proposed name need not be in the list, as callers pass a newly generated one.
    EcritChampTexte(sCombo, sPropose);
}

std::optional<CTString> sLitNomParametre(TextView sCombo)
{
    CTString sNom = pszLitChampTexte(sCombo);
    // Spaces go before the check, so a field of blanks gets the message for a missing name.
    sNom.SupprimeEspaces();
    if (bNomValide(sNom))
        return sNom;

    MessageBoxRes(sNom.empty() ? eTexte::NomParametreVide : eTexte::NomParametreInvalide, sNom);
    DonneFocus(sCombo);
    return std::nullopt;
}

CTQAssistantValParam::CTQAssistantValParam(CAssistRubrique& stRubrique, CHashTableParam clParametres,
                                           eTypeRequete eType, gui::WindowHandle hParent)
    : CTQDialogRequete(u"Assistant_ValParam", true, hParent), m_stRubrique(stRubrique),
      m_clParametres(std::move(clParametres)), m_eType(eType)
{
    Associe(u"OnModifSelValParam",
            [this]
            {
                OnModifSelValParam();
                DonneFocusSaisie();
            });
}

void CTQAssistantValParam::vInit()
{
    // The label holds its own pattern, which this overwrites, so it can be filled in only once for
    // each window.
    EcritChampTexte(u"LIB_CHOIX", os::format(pszLitChampTexte(u"LIB_CHOIX"), m_stRubrique.sNomComplet));
    if (m_eType == eTypeRequete::Update)
        EcritLibelleInd(sCHOIX, SansValeur, sChargeChaine(eTexte::NePasModifierRubrique));
    // This must come before the item's own value is shown, since a parameter already in use
    // replaces the proposed name.
    ProposeParametres(sPARAMETRE, m_clParametres, m_clParametres.GenereNomsUniques(1).front());

    const eChoix eActuel = eChoixPour(*m_stRubrique.pclValeur);
    // An unticked item shows SansValeur, but its waiting value is still written to its field
    // below. Choosing that kind again brings it back.
    EcritChampEntier(sCHOIX, m_stRubrique.bAffectee ? eActuel : SansValeur);
    if (eActuel != Nulle)
        EcritChampTexte(eActuel == Parametre ? sPARAMETRE : sVALEUR, m_stRubrique.pclValeur->GetTexte());

    OnModifSelValParam();
    DonneFocusSaisie();
    CTQDialogRequete::vInit();
}

// What the user types once a value or a parameter is chosen goes into it.
void CTQAssistantValParam::DonneFocusSaisie() const
{
    if (const int nChoix = nLitChampEntier(sCHOIX); nChoix == Constante || nChoix == Parametre)
        DonneFocus(nChoix == Constante ? sVALEUR : sPARAMETRE);
}

void CTQAssistantValParam::OnModifSelValParam() const
{
    // Both fields are hidden for SansValeur and for NULL.
    AfficheChamp(sVALEUR, nLitChampEntier(sCHOIX) == Constante);
    AfficheChamp(sPARAMETRE, nLitChampEntier(sCHOIX) == Parametre);
}

// A column of numbers that is given a text takes it as it is: "Stock + 5" would be written, not computed.
bool CTQAssistantValParam::bValeurVoulue() const
{
    const std::optional<CInfoType> stType = bGetInfoTypeRubrique(m_stRubrique.eType);
    const CTString sValeur = os::trimmed(pszLitChampTexte(sVALEUR));
    // Nothing is asked when the type is unknown or not numeric, or when the field is empty or
    // holds a number. "12 kg" in a numeric column does raise the question.
    if (!stType || !stType->bEstNumerique() || sValeur.empty() || bEstNombre(sValeur))
        return true;
    const gui::Answer eReponse =
        gui::messageBox({.text = clFormateMessageRes(eTexte::ValeurTexteDansNombre, sValeur, m_stRubrique.sNomComplet),
                         .buttons = gui::Buttons::YesNo,
                         .severity = gui::Severity::Warning,
                         .preselected = gui::Answer::No});
    // The user may insist, and the text is then accepted as typed.
    if (eReponse == gui::Answer::Yes)
        return true;
    DonneFocus(sVALEUR);
    return false;
}

void CTQAssistantValParam::RET()
{
    // This empty constant remains the value when the choice is SansValeur.
    TRef<CValSel> pclValeur = clCree<CValeur>(u"");
    switch (nLitChampEntier(sCHOIX))
    {
    case Constante:
        if (!bValeurVoulue())
            return;
        pclValeur = pclCreeValSel(pszLitChampTexte(sVALEUR), eGenreValeur::Constante);
        break;
    case Parametre:
        if (const std::optional<CTString> sNom = sLitNomParametre(sPARAMETRE))
            pclValeur = pclCreeValSel(*sNom, eGenreValeur::Parametre);
        else
            return;
        break;
    case Nulle:
        pclValeur = pclCreeValSel({}, eGenreValeur::Null);
        break;
    }

    // A value may hold more than its text shows, such as a part of the current date.
    const CValSel& clActuelle = *m_stRubrique.pclValeur;
    // The present object is replaced only if the kind or the text differs. Confirming without a
    // change therefore keeps the parts that the text does not show.
    if (pclValeur->nGetType() != clActuelle.nGetType() || pclValeur->GetTexte() != clActuelle.GetTexte())
        m_stRubrique.pclValeur = pclValeur;
    m_stRubrique.bAffectee = nLitChampEntier(sCHOIX) > SansValeur;
    CTQDialogRequete::RET();
}
