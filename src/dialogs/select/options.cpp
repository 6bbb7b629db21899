/*
 * Two windows edit the query's options: one the limit on the number of records, the other the
 * advanced settings. Both fill their controls from the options in vInit and, at OK, compare what
 * the controls hold with the options, so that a command runs only for what differs. The
 * duplicates, the limit and the dynamic browsing share one command, so a window that changes one
 * of them passes the others back unchanged.
 */
#include "dialogs/select/options.h"

#include "commands/facades/requete_access_base.h"
#include "commands/requete/requete_entiere.h"
#include "lib/hote.h"
#include "lib/messages.h"
#include "model/requete.h"
#include "textes/description_requete.h"

#include <climits>

namespace
{

struct stSaisieNombre
{
    eModeLimite eMode;
    TextView sChamp;
};

// Ties a limit mode to the field that holds its number. Tous has no entry, so in that mode no
// number is read and these fields are all inactive. A new mode with a number needs a line here.
constexpr stSaisieNombre SAISIES_NOMBRE[] = {
    {eModeLimite::Top, u"SAI_NBENREGFIRST"},
    {eModeLimite::Bottom, u"SAI_NBENREGEND"},
    {eModeLimite::Limit, u"SAI_NBENREGLIMIT"},
};

constexpr int ONGLET_RESULTAT = 2;
constexpr int ONGLET_RAPPORTS = 5;

// Of a radio group that stands for a yes or a no.
constexpr int OPTION_NON = 1;
constexpr int OPTION_OUI = 2;

eModeLimite eLitMode()
{
    // A value outside the enumeration is brought to the nearest end before the cast. This relies
    // on Tous being the lowest mode and Limit the highest.
    return static_cast<eModeLimite>(std::clamp(nLitChampEntier(u"SEL_NBENREG"), static_cast<int>(eModeLimite::Tous),
                                               static_cast<int>(eModeLimite::Limit)));
}

int nLitNombre(TextView sChamp)
{
    // Read in 64 bits and then bounded, so that a long entry does not wrap: -5 gives 0, and
    // 3000000000 gives 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(nLitChampEntier64(sChamp), 0, INT_MAX));
}

template <class TFonc, class T>
void ChangeSiDifferent(CRequeteAccessBase& clAcces, const T& actuel, const T& voulu)
{
    // Both arguments must have the same type, since T is deduced from each of them.
    if (voulu != actuel)
        clAcces.bExecute<TFonc>(voulu);
}

}  // namespace

CTQReqSelectTop::CTQReqSelectTop(CRequeteAccessBase& clAcces, bool bModifiable, gui::WindowHandle hParent)
    : CTQDialogRequete(u"ReqSelectTop", bModifiable, hParent), m_clAcces(clAcces)
{
    Associe(u"OnModifieSelecteurNbEnreg", &CTQReqSelectTop::OnModifieSelecteurNbEnreg);
}

void CTQReqSelectTop::vInit()
{
    const stLimite& stLignes = m_clAcces.clGetRequete().stGetOptions().stLignes;
    EcritChampEntier(u"SEL_NBENREG", static_cast<int>(stLignes.eMode));
    // The one stored number goes into the three fields, so that switching mode offers it again.
    for (const stSaisieNombre& stSaisie : SAISIES_NOMBRE)
        EcritChampEntier64(stSaisie.sChamp, stLignes.nNombre);
    EcritChampEntier64(u"SAI_OFFSETLIMIT", stLignes.nDecalage);

    OnModifieSelecteurNbEnreg();
    CTQDialogRequete::vInit();
}

void CTQReqSelectTop::OnModifieSelecteurNbEnreg()
{
    for (const stSaisieNombre& stSaisie : SAISIES_NOMBRE)
        ActiveChamp(stSaisie.sChamp, stSaisie.eMode == eLitMode());
    // Only Limit has an offset. In Bottom mode, for example, SAI_NBENREGEND alone is active.
    ActiveChamp(u"SAI_OFFSETLIMIT", eLitMode() == eModeLimite::Limit);
}

// The numbers that a mode does not use go back to their defaults, which the window offers next time.
void CTQReqSelectTop::RET()
{
    // Starts from the defaults with just the mode set; the loop then reads the number from the
    // field of that mode.
    stLimite stLignes = {.eMode = eLitMode()};
    for (const stSaisieNombre& stSaisie : SAISIES_NOMBRE)
    {
        if (stSaisie.eMode == stLignes.eMode)
            stLignes.nNombre = nLitNombre(stSaisie.sChamp);
    }
    if (stLignes.eMode == eModeLimite::Limit)
        stLignes.nDecalage = nLitNombre(u"SAI_OFFSETLIMIT");

    const stOptionsRequete& stOptions = m_clAcces.clGetRequete().stGetOptions();
    if (stLignes != stOptions.stLignes)
    {
        // The check comes before the command, so a refusal leaves the query as it was and the
        // window open. It covers the number alone: an offset of 0 is accepted. An unchanged limit
        // is not checked.
        if (stLignes.nNombre == 0)
            return MessageBoxRes(eTexte::NombreEnregistrementsIncorrect, 0);
        m_clAcces.bExecute<CFoncParamAvanceRequete>(stOptions.bDistinct, stLignes, stOptions.bParcoursDynamique);
    }
    CTQDialogRequete::RET();
}

CTQReqSelectAvance::CTQReqSelectAvance(CRequeteAccessBase& clAcces, bool bModifiable, gui::WindowHandle hParent)
    : CTQDialogRequete(u"ReqSelectAvance", bModifiable, hParent), m_clAcces(clAcces),
      m_clConnexions(clAcces.iGetDocument(), u"CBX_CNX", u"INT_SANSCORRECTION", u"SAI_DESCCONNEXION")
{
    Associe(u"OnModificationIntSansCorrection", [this] { m_clConnexions.MajEtatDepuisCase(); });
    Associe(u"OnSelectLigneCnx", [this] { m_clConnexions.AfficheDescription(); });
    AssocieModification(u"OnJointure", &CTQReqSelectAvance::OnJointure);
}

CContremaitre* CTQReqSelectAvance::pclGetContremaitre()
{
    return m_clAcces.pclGetContremaitre();
}

void CTQReqSelectAvance::vInit()
{
    const CRequete& clRequete = m_clAcces.clGetRequete();
    const stOptionsRequete& stOptions = clRequete.stGetOptions();

    // The box stands for a query that names a connection. It is written first, because
    // MajEtatDepuisCase sets the state of the connection controls from it.
    EcritChampEntier(u"INT_SANSCORRECTION", !stOptions.sConnexion.empty());
    m_clConnexions.RemplitConnexions(stOptions.sConnexion);
    m_clConnexions.MajEtatDepuisCase();
    EcritChampEntier(u"INT_QBSANSCORRECTIONQB", stOptions.bSansCorrection);
    EcritChampEntier(u"INT_PARCOURSDYNAMIQUE", stOptions.bParcoursDynamique);

    EcritChampTexte(u"LIB_LIMITE", clRequete.GetLibelleLimite());
    EcritChampEntier(u"INT_DISTINCT", stOptions.bDistinct);
    AfficheChampInd(u"ONGLET_AVANCE", ONGLET_RESULTAT, !m_bDepuisDescription);

    EcritChampEntier(u"SEL_BASE", stOptions.bNotationExterne ? OPTION_OUI : OPTION_NON);
    // One item from the analysis is not enough to open the joins; the button needs two.
    ActiveChamp(u"BTN_JOINTURE", clRequete.nGetNbRubriquesAnalyse() >= 2);
    EcritChampEntier(u"SEL_Unicode", stOptions.bUnicode ? OPTION_OUI : OPTION_NON);

    // The reports product cannot hide a query from itself.
    EcritChampEntier(u"INT_VISIBLETQRAPO", bEstProduitRapports() || stOptions.bVisibleRapo);
    // The reports product hides this tab, but RET still reads its box. A query whose bVisibleRapo
    // is false opens there with the box ticked, so OK sets the option to true.
    AfficheChampInd(u"ONGLET_AVANCE", ONGLET_RAPPORTS, !bEstProduitRapports());
    CTQDialogRequete::vInit();
}

void CTQReqSelectAvance::OnJointure()
{
    // The flag is set before RET, which may close the window. Any answer but Yes clears it and
    // leaves the window open.
    m_bJointuresDemandees = nMessageBoxRes(gui::Buttons::YesNo, eTexte::ValiderPourJointures) == gui::Answer::Yes;
    if (m_bJointuresDemandees)
        RET();
}

void CTQReqSelectAvance::RET()
{
    // A copy, not a reference: the commands below change the query's options, and each comparison
    // must be with the values from before the first of them.
    const stOptionsRequete stAvant = m_clAcces.clGetRequete().stGetOptions();
    const bool bDistinct = bLitChampCoche(u"INT_DISTINCT");
    const bool bDynamique = bLitChampCoche(u"INT_PARCOURSDYNAMIQUE");
    if (bDynamique != stAvant.bParcoursDynamique || bDistinct != stAvant.bDistinct)
        m_clAcces.bExecute<CFoncParamAvanceRequete>(bDistinct, stAvant.stLignes, bDynamique);

    // An unticked box gives an empty name, the same sign for no connection that vInit reads. A
    // name left selected in the list is then ignored.
    const CTString sConnexion = bLitChampCoche(u"INT_SANSCORRECTION") ? pszLitSelectionListe(u"CBX_CNX") : CTString();
    ChangeSiDifferent<CFoncUtiliseOracle>(m_clAcces, stAvant.bNotationExterne,
                                          nLitChampEntier(u"SEL_BASE") == OPTION_OUI);
    ChangeSiDifferent<CFQBRequeteSansCorrection>(m_clAcces, stAvant.sConnexion, sConnexion);
    ChangeSiDifferent<CFQBRequeteSansCorrectionQB>(m_clAcces, stAvant.bSansCorrection,
                                                   bLitChampCoche(u"INT_QBSANSCORRECTIONQB"));
    ChangeSiDifferent<CFVisibleTQRapo>(m_clAcces, stAvant.bVisibleRapo, bLitChampCoche(u"INT_VISIBLETQRAPO"));
    ChangeSiDifferent<CFSauvegardeUnicode>(m_clAcces, stAvant.bUnicode, nLitChampEntier(u"SEL_Unicode") == OPTION_OUI);
    CTQDialogRequete::RET();
}
