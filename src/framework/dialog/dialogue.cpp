/*
 * Opens a window, routes its events by name and closes it. The engine calls RecoitEvenement with
 * the object as its context; vOnEvenement then tries creation, help, the derived class's hook and
 * the bound handlers, in that order. Termine only marks the end, and the window normally closes
 * when the event that marked it returns. Data tied with Lie goes to the controls in vInit and
 * comes back in RET.
 */
#include "framework/dialog/dialogue.h"

#include "lib/hote.h"
#include "lib/ressources.h"

namespace
{

bool bMemeEvenement(TextView sA, TextView sB)
{
    return os::equal(sA, sB, os::Ignore::Case);
}

// Answers the former language.
int nChangeLangueRV(int nLangue)
{
    nAppelleFonctionRV(eFonctionRV::Langue, {nLangue});
    return nGetResultatEntierRV();
}

}  // namespace

CTQDialog::CTQDialog(TextView sFenetre, gui::WindowHandle hParent, TextView sSousFenetre, TextView sPrefixe)
    : m_sNom(sSousFenetre.empty() ? sFenetre : sSousFenetre),
      m_sTexteOuverture(sPrefixe.empty() ? CTString(sFenetre) : sConcatenePoint(sPrefixe, sFenetre)), m_hParent(hParent)
{
    // Window FEN_A opened as SF1, with no prefix, gives the text SF1=FEN_A.
    if (!sSousFenetre.empty())
        m_sTexteOuverture = m_sNom + u'=' + m_sTexteOuverture;
    // These pointers name virtual methods, so an override runs without being bound again.
    Associe(u"RET", &CTQDialog::RET);
    Associe(u"ESC", &CTQDialog::ESC);
}

CTQDialog::~CTQDialog()
{
    FermeFenetre();
}

int CTQDialog::nOuvre()
{
    Ouvre(eFonctionRV::Ouvre);
    // The window may have gone without asking, with its parent.
    FermeFenetre();
    return m_nResultat;
}

void CTQDialog::OuvreNonModal()
{
    Ouvre(eFonctionRV::OuvreFille);
}

void CTQDialog::Ouvre(eFonctionRV eOuverture)
{
    // All this comes before the opening call, during which the Creation event may already arrive.
    m_nLangueMoteur = nChangeLangueRV(nGetLangueMoteur());
    m_bFinDemandee = false;
    m_nResultat = nNON_OUVERT;
    nSetCallbackRV(&CTQDialog::RecoitEvenement, this);
    nSetParentRV(m_hParent);
    nAppelleFonctionRV(eOuverture, {m_sTexteOuverture});
}

void CTQDialog::AttacheCommeModule()
{
    m_bModule = true;
    nSetCallbackModuleRV(&CTQDialog::RecoitEvenement, this);
}

void CTQDialog::Termine(int nResultat)
{
    m_nResultat = nResultat;
    m_bFinDemandee = true;
}

void CTQDialog::Ferme()
{
    FermeFenetre();
}

void CTQDialog::FermeFenetre()
{
    // The exchanges let this run again without effect: the language is put back once, even if the
    // window has already gone, and the handle is cleared before the window is closed.
    if (m_nLangueMoteur != 0)
        nChangeLangueRV(std::exchange(m_nLangueMoteur, 0));
    if (!std::exchange(m_hFenetre, {}).isAlive())
        return;

    // In its own context, for another window may have the same name.
    const HContexteElement hPrecedent = ReactiveContexte();
    nAppelleFonctionRV(eFonctionRV::Ferme, {m_sNom});
    RestaureContexte(hPrecedent);
}

int CTQDialog::nGetPlan() const
{
    return nGetPlanChamp(sMA_FENETRE);
}

HContexteElement CTQDialog::ReactiveContexte() const
{
    return pModifieContexteElementRV(m_hContexte);
}

void CTQDialog::RestaureContexte(HContexteElement hPrecedent)
{
    pRestaureContexteElementRV(hPrecedent);
}

void CTQDialog::Associe(TextView sEvenement, std::function<void()> fnTraitement)
{
    std::erase_if(m_tabEvenements,
                  [&](const stEvenement& stAutre) { return bMemeEvenement(stAutre.sNom, sEvenement); });
    m_tabEvenements.push_back({sEvenement, std::move(fnTraitement)});
}

void CTQDialog::RecoitEvenement(void* pDialogue, TextView sEvenement)
{
    static_cast<CTQDialog*>(pDialogue)->vOnEvenement(sEvenement);
}

void CTQDialog::vOnEvenement(TextView sEvenement)
{
    // An event may arrive inside another. One nested after Termine finds the flag already set, and
    // so does not close the window under the handler that is still running.
    const bool bFinDejaDemandee = m_bFinDemandee;
    if (bMemeEvenement(sEvenement, u"Creation"))
        Cree();
    else if (!sEvenement.empty() && !bTraiteAide(sEvenement) && !vbTraiteEvenement(sEvenement))
        Distribue(sEvenement);

    if (m_bFinDemandee && !bFinDejaDemandee && m_hFenetre && !m_bModule && vbFermeSurFin())
        Ferme();
}

void CTQDialog::Cree()
{
    m_hFenetre = hGetHWndFenetreCourante();
    m_hContexte = pGetContexteElementRV();
    vInit();
    // vInit may call Ferme, which clears the handle; vOnCreation is then skipped.
    if (m_hFenetre)
        vOnCreation();
}

void CTQDialog::Distribue(TextView sEvenement)
{
    for (const stEvenement& stConnu : m_tabEvenements)
        if (bMemeEvenement(stConnu.sNom, sEvenement))
            return std::function(stConnu.fnTraitement)();  // a copy: the handler may bind other events
    vEvenementInconnu(sEvenement);
}

// These names are taken before the bound handlers, so a handler given to Associe for one of them
// is not reached from vOnEvenement.
bool CTQDialog::bTraiteAide(TextView sEvenement)
{
    if (bMemeEvenement(sEvenement, u"CtxHelp"))
        AideContextuelle();
    else if (bMemeEvenement(sEvenement, u"HLP") || bMemeEvenement(sEvenement, u"AID"))
        AideFenetre();
    else if (bMemeEvenement(sEvenement, u"HLPPlan"))
        AideParCle(nGetPlan() > 0 ? os::toText(nGetPlan()) : Text());
    else if (bMemeEvenement(sEvenement, u"HLPChamp"))
        AideParCle(pszGetChampCourant());
    else
        return false;
    return true;
}

void CTQDialog::AideFenetre()
{
    AideParCle({});
}

void CTQDialog::AideParCle(TextView sSujet)
{
    IApplicationHote* pclHote = pclGetApplicationHote();
    // Subject 3 of window FEN_A gives a key ending in FEN_A_3, and an empty subject one ending in
    // FEN_A_.
    if (!pclHote || !pclHote->afficheAide(os::format(u"%s_%s_%s_%s", u"Korvan", u"TQReq", m_sNom, sSujet)))
        AideContextuelle();
}

void CTQDialog::vInit()
{
    EchangeDonnees(false);
}

void CTQDialog::RET()
{
    // Read back while the window still exists; ESC skips this and so leaves the variables as they
    // were.
    EchangeDonnees(true);
    Termine(nVALIDE);
}

void CTQDialog::ESC()
{
    Termine(nANNULE);
}

void CTQDialog::Lie(TextView sChamp, CTString& sValeur)
{
    // The name is copied, but the variable is held by reference.
    m_tabEchanges.push_back({[sNom = Text(sChamp), &sValeur] { EcritChampTexte(sNom, sValeur); },
                             [sNom = Text(sChamp), &sValeur] { sValeur = pszLitChampTexte(sNom); }});
}

void CTQDialog::Lie(TextView sChamp, int& nValeur)
{
    m_tabEchanges.push_back({[sNom = Text(sChamp), &nValeur] { EcritChampEntier(sNom, nValeur); },
                             [sNom = Text(sChamp), &nValeur] { nValeur = nLitChampEntier(sNom); }});
}

void CTQDialog::EchangeDonnees(bool bSauve)
{
    for (const stEchange& stChamp : m_tabEchanges)
        (bSauve ? stChamp.fnSauve : stChamp.fnCharge)();
}
