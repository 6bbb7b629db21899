/*
 * Loads the editor's options from the host's settings into one shared object and writes back those
 * that the editor's windows may change. A load starts again from the defaults, so nothing set
 * before it survives. Without a host, loading leaves the defaults and saving does nothing. The two
 * options read through option() are the host's own, so saving leaves them out. The display mode
 * shares one integer with two flags, which is why it is read and changed through a mask.
 */
#include "model/config_editeur.h"

#include "contract/hote/environnement.h"
#include "lib/hote.h"

namespace
{

constexpr TextView CLE_SANS_AVERTISSEMENT = u"REGREQ_NOWARNING";
constexpr TextView CLE_MODE_CHOIX_RUBRIQUE = u"REGREQ_MODECHXRUB";
constexpr TextView CLE_NB_GENERATION = u"REGREQ_NBGENERATION";
constexpr TextView CLE_SANS_AIDE_TRANS = u"REGREQ_NOTRANSHELP";
constexpr TextView CLE_GARDE_ET_OU = u"REGREQ_GARDE_ETOU";

constexpr TextView OPTION_SUIT_TOUTES_LES_REQUETES = u"XTRADOC2";
constexpr TextView OPTION_JOURNALISE_TOUS_LES_RENOMMAGES = u"JOURNALRENOMMAGES";

}  // namespace

void CConfigEditeurRequete::Charge()
{
    *this = {};
    const IEnvironnementHote* piEnvironnement = piGetEnvironnementHote();
    if (!piEnvironnement)
        return;

    const Text sRacine = piEnvironnement->racineParametres();
    // Each read passes the member itself as the fallback. Since the members have just been reset,
    // a key that the host has not kept gives the default, not the value of an earlier load.
    const auto nLit = [&](TextView sCle, int nDefaut)
    { return piEnvironnement->litEntier(sCle, sRacine).value_or(nDefaut); };

    m_bSansAvertissement = nLit(CLE_SANS_AVERTISSEMENT, m_bSansAvertissement);
    m_dwModeChoixRubrique = nLit(CLE_MODE_CHOIX_RUBRIQUE, m_dwModeChoixRubrique);
    // Through the setter, so that a stored -1 becomes 40 while 0 stays 0.
    SetNbGeneration(nLit(CLE_NB_GENERATION, m_nNbGeneration));
    m_bSansAideTrans = nLit(CLE_SANS_AIDE_TRANS, m_bSansAideTrans);
    m_bGardeEtOu = nLit(CLE_GARDE_ET_OU, m_bGardeEtOu);
    m_bSuitToutesLesRequetes = piEnvironnement->option(OPTION_SUIT_TOUTES_LES_REQUETES).value_or(0) != 0;
    m_bJournaliseTousLesRenommages = piEnvironnement->option(OPTION_JOURNALISE_TOUS_LES_RENOMMAGES).value_or(0) != 0;

    // No mode bit is set here, so an OR is enough and the flags are kept: 0x10100 becomes 0x10102.
    if (eGetModeAffichage() == eModeAffichageAnalyse::Aucun)
        m_dwModeChoixRubrique |= MODE_PAR_DEFAUT;
    // The working copy was reset too, so it must be taken again once the stored option is read.
    MemoriseAideTrans();
}

void CConfigEditeurRequete::Sauve() const
{
    IEnvironnementHote* piEnvironnement = piGetEnvironnementHote();
    if (!piEnvironnement)
        return;

    const Text sRacine = piEnvironnement->racineParametres();
    piEnvironnement->ecritEntier(CLE_SANS_AVERTISSEMENT, m_bSansAvertissement, sRacine);
    piEnvironnement->ecritEntier(CLE_MODE_CHOIX_RUBRIQUE, m_dwModeChoixRubrique, sRacine);
    piEnvironnement->ecritEntier(CLE_NB_GENERATION, m_nNbGeneration, sRacine);
    piEnvironnement->ecritEntier(CLE_SANS_AIDE_TRANS, m_bSansAideTrans, sRacine);
    piEnvironnement->ecritEntier(CLE_GARDE_ET_OU, m_bGardeEtOu, sRacine);
}

eModeAffichageAnalyse CConfigEditeurRequete::eGetModeAffichage() const
{
    return static_cast<eModeAffichageAnalyse>(m_dwModeChoixRubrique & MASQUE_MODE);
}

void CConfigEditeurRequete::SetModeAffichage(eModeAffichageAnalyse eMode)
{
    // The old mode bits must go first: from Table (3) to Arbre (1), an OR alone would leave 3.
    if (bMemoriseModeAffichage() && eMode != eModeAffichageAnalyse::Aucun)
        m_dwModeChoixRubrique = (m_dwModeChoixRubrique & ~MASQUE_MODE) | static_cast<std::uint32_t>(eMode);
}

void CConfigEditeurRequete::SetBitModeChoix(std::uint32_t dwBit, bool bActif)
{
    m_dwModeChoixRubrique = bActif ? m_dwModeChoixRubrique | dwBit : m_dwModeChoixRubrique & ~dwBit;
}

CConfigEditeurRequete& clGetConfigEditeur()
{
    static CConfigEditeurRequete clConfig;
    return clConfig;
}
