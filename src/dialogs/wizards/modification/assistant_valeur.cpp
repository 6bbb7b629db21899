#include "dialogs/wizards/modification/assistant_valeur.h"

#include "lib/messages.h"
#include "model/noms/identificateurs.h"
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
    SansValeur = 1,
    Constante,
    Parametre,
    Nulle,
};

eChoix eChoixPour(const CValSel& clValeur)
{
    if (clValeur.nGetType() == eGenreValeur::Null)
        return Nulle;
    return clValeur.nGetType() == eGenreValeur::Parametre ? Parametre : Constante;
}

}  // namespace

void ProposeParametres(TextView sCombo, const CHashTableParam& clParametres, TextView sPropose)
{
    ViderListe(sCombo);
    for (const CTString& sNom : clParametres.tabGetNoms())
        nAjouteListe(sCombo, sNom);
    EcritChampTexte(sCombo, sPropose);
}

std::optional<CTString> sLitNomParametre(TextView sCombo)
{
    CTString sNom = pszLitChampTexte(sCombo);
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
    EcritChampTexte(u"LIB_CHOIX", os::format(pszLitChampTexte(u"LIB_CHOIX"), m_stRubrique.sNomComplet));
    if (m_eType == eTypeRequete::Update)
        EcritLibelleInd(sCHOIX, SansValeur, sChargeChaine(eTexte::NePasModifierRubrique));
    ProposeParametres(sPARAMETRE, m_clParametres, m_clParametres.GenereNomsUniques(1).front());

    const eChoix eActuel = eChoixPour(*m_stRubrique.pclValeur);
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
    AfficheChamp(sVALEUR, nLitChampEntier(sCHOIX) == Constante);
    AfficheChamp(sPARAMETRE, nLitChampEntier(sCHOIX) == Parametre);
}

void CTQAssistantValParam::RET()
{
    TRef<CValSel> pclValeur = clCree<CValeur>(u"");
    switch (nLitChampEntier(sCHOIX))
    {
    case Constante:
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
    if (pclValeur->nGetType() != clActuelle.nGetType() || pclValeur->GetTexte() != clActuelle.GetTexte())
        m_stRubrique.pclValeur = pclValeur;
    m_stRubrique.bAffectee = nLitChampEntier(sCHOIX) > SansValeur;
    CTQDialogRequete::RET();
}
