/*
 * Keeps two maps of what the user no longer wants to see, advice groups and single help texts, and
 * carries them to and from the host's settings. Charge reads both lists and feeds them through the
 * same methods as the user's own choices; Sauve filters the maps by family and writes the lists
 * back in the layout that Charge expects. Without a host environment, reading gives empty lists
 * and writing does nothing.
 */
#include "editor/advice/bar_help_interdit.h"

#include "contract/hote/environnement.h"
#include "lib/buffer/buffer.h"
#include "lib/hote.h"
#include "lib/ressources.h"

// A list is two settings: 16-bit text numbers, and beside them their count (high half) and a format (low half).

namespace
{

constexpr TextView sREGLAGE_GROUPES = u"ADDFORBIDGRP";
constexpr TextView sREGLAGE_TYPES = u"ADDFORBIDTOOL";
constexpr std::uint32_t dwFORMAT = 1;

// Misspelt, but stored so.
Text sReglageFormat(TextView sReglage)
{
    return os::format(u"%s_Shema", sReglage);
}

std::vector<IdTexte> tabLitListe(TextView sReglage)
{
    const IEnvironnementHote* piEnvironnement = piGetEnvironnementHote();
    if (!piEnvironnement)
        return {};
    const auto dwDescription =
        static_cast<std::uint32_t>(piEnvironnement->litEntier(sReglageFormat(sReglage), {}).value_or(0));
    const std::uint32_t nNombre = dwDescription >> 16;
    CTQBuffer clListe(piEnvironnement->litOctets(sReglage, {}).value_or(Bytes()));
    // Three entries are described by 0x00030001: count 3, format 1. A missing description reads as
    // 0, whose format is refused, so it yields an empty list. The count is checked before it sizes
    // the vector.
    if ((dwDescription & 0xFFFF) != dwFORMAT || !clListe.bNombrePlausible(nNombre, sizeof(std::uint16_t)))
        return {};

    std::vector<IdTexte> tabTextes(nNombre);
    for (IdTexte& eTexteLu : tabTextes)
        clListe.LitWord(eTexteLu);
    return tabTextes;
}

void EcritListe(TextView sReglage, const std::vector<IdTexte>& tabTextes)
{
    IEnvironnementHote* piEnvironnement = piGetEnvironnementHote();
    if (!piEnvironnement)
        return;
    CTQBuffer clListe;
    for (const IdTexte eTexteEcrit : tabTextes)
        clListe.EcritWord(static_cast<std::uint16_t>(eTexteEcrit));
    piEnvironnement->ecritEntier(sReglageFormat(sReglage), static_cast<int>(tabTextes.size() << 16 | dwFORMAT), {});
    piEnvironnement->ecritOctets(sReglage, clListe.tabGetDonnees(), {});
}

}  // namespace

void CBarHelpInterdit::InterditType(IdTexte eAide, IdTexte eGroupe, eFamilleAide eFamille)
{
    // The first entry for a help text wins: forbidding it again changes neither its group nor its
    // family.
    if (eAide != IdTexte{})
        m_clTypes.try_emplace(eAide, stType{eGroupe, eFamille});
}

void CBarHelpInterdit::Charge()
{
    for (const IdTexte eGroupe : tabLitListe(sREGLAGE_GROUPES))
    {
        if (bTexteExiste(eGroupe))
            InterditGroupe(eGroupe, eFamilleAide::Propre);
    }
    const std::vector<IdTexte> tabPaires = tabLitListe(sREGLAGE_TYPES);
    // Pairs hold the group first, then the help, as Sauve writes them. Testing i + 1 leaves out an
    // odd last number.
    for (std::size_t i = 0; i + 1 < tabPaires.size(); i += 2)
    {
        if (bTexteExiste(tabPaires[i]) && bTexteExiste(tabPaires[i + 1]))
            InterditType(tabPaires[i + 1], tabPaires[i], eFamilleAide::Propre);
    }
}

void CBarHelpInterdit::Sauve() const
{
    std::vector<IdTexte> tabGroupes;
    for (const auto& [eGroupe, eFamille] : m_clGroupes)
    {
        if (eFamille == eFamilleAide::Propre)
            tabGroupes.push_back(eGroupe);
    }
    std::vector<IdTexte> tabPaires;
    for (const auto& [eAide, stInterdit] : m_clTypes)
    {
        if (stInterdit.eFamille == eFamilleAide::Propre)
            tabPaires.insert(tabPaires.end(), {stInterdit.eGroupe, eAide});
    }
    EcritListe(sREGLAGE_GROUPES, tabGroupes);
    EcritListe(sREGLAGE_TYPES, tabPaires);
}
