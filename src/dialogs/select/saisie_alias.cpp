/*
 * Lets the user show the facade's selected item in the result under a chosen name, or hide it. The
 * fields are filled from the selection when the window opens, and nothing is written back until
 * OK. RET then checks the name and sends one command through bAccepte, so a refusal leaves the
 * window open.
 */
#include "dialogs/select/saisie_alias.h"

#include "commands/facades/requete_access.h"
#include "dialogs/select/refus.h"
#include "lib/messages.h"
#include "model/requete.h"
#include "textes/description_requete.h"
#include "textes/fenetres_diverses.h"

namespace
{

constexpr int AFFICHEE = 1;  // option of SEL_AFFICHAGE

}  // namespace

CTQReqSelectSaisieAlias::CTQReqSelectSaisieAlias(CRequeteAccess& clAcces, bool bModifiable, gui::WindowHandle hParent)
    : CTQDialogRequete(u"ReqSelectSaisieAlias", bModifiable, hParent), m_clAcces(clAcces)
{
    Associe(u"OnModifieNomLogique", &CTQReqSelectSaisieAlias::OnModifieNomLogique);
}

void CTQReqSelectSaisieAlias::vInit()
{
    const stSelectionRequete& stSelection = m_clAcces.stGetSelection();
    EcritChampTexte(u"LIB_DESCRIPTION", os::format(pszLitChampTexte(u"LIB_DESCRIPTION"), stSelection.sNomAffiche));
    // An item that is not shown yet is offered a unique name, as its present one may not suit the
    // result.
    EcritChampTexte(u"SAI_ALIAS", stSelection.bAffichee() ? stSelection.sNom : m_clAcces.GetNomUnique());
    EcritChampTexte(u"SAI_ALIASOLD", stSelection.sNom);
    AfficheChamp(u"GRP_ANCIENNOM", stSelection.bAffichee());

    OnModifieNomLogique();
    DonneFocus(u"SAI_ALIAS");
    CTQDialogRequete::vInit();
}

void CTQReqSelectSaisieAlias::OnModifieNomLogique()
{
    EcritChampTexte(u"LIB_INFO", clFormateMessageRes(eTexte::UsageNomRubrique, m_clAcces.clGetRequete().GetNom(),
                                                     pszLitChampTexte(u"SAI_ALIAS")));
}

bool CTQReqSelectSaisieAlias::bVerifieNom(TextView sNom) const
{
    // Keeping the item's own name must be let through: bNomLibre is asked only about a name that
    // differs from it.
    if (sNom.empty())
        MessageBoxRes(eTexte::NomRubriqueManquant);
    else if (!bMemeNom(sNom, m_clAcces.stGetSelection().sNom) && !m_clAcces.bNomLibre(sNom))
        MessageBoxRes(eTexte::NomLogiqueRefuse, sNom);
    else
        return true;

    DonneFocus(u"SAI_ALIAS");
    return false;
}

void CTQReqSelectSaisieAlias::RET()
{
    const CTString sNom = pszLitChampTexte(u"SAI_ALIAS");
    const bool bAffichee = nLitChampEntier(u"SEL_AFFICHAGE") == AFFICHEE;
    // The name matters only for an item that is shown; hiding one goes ahead even with an empty
    // field.
    if (bAffichee && !bVerifieNom(sNom))
        return;
    if (bAccepte(m_clAcces, [&] { return bAffichee ? m_clAcces.bAfficheRubrique(sNom) : m_clAcces.bMasqueRubrique(); }))
        CTQDialogRequete::RET();
}
