#pragma once

#include "lib/ressources.h"

#include <optional>

// What a command came to, for whoever asked for it: done, nothing to do, or refused, with the reason when one was
// given. Having nothing to do is no failure: what the user asked for is so already.
class CIssue
{
public:
    enum class eGenre
    {
        Faite,
        RienAFaire,
        Refusee
    };

    static CIssue Faite() { return CIssue(eGenre::Faite); }
    static CIssue RienAFaire() { return CIssue(eGenre::RienAFaire); }
    // Without a reason the caller has only its own message to give.
    static CIssue Refus() { return CIssue(eGenre::Refusee); }

    // The reason in plain words: CIssue::Refus(eTexte::RefusTriExistant, sNom)
    template <class... Inserts>
    static CIssue Refus(IdTexte eRaison, const Inserts&... inserts)
    {
        CIssue clIssue(eGenre::Refusee);
        clIssue.m_eRaison = eRaison;
        clIssue.m_sRaison = clFormateMessageRes(eRaison, inserts...);
        return clIssue;
    }

    eGenre eGetGenre() const { return m_eGenre; }
    bool bReussie() const { return m_eGenre != eGenre::Refusee; }
    std::optional<IdTexte> eGetRaison() const { return m_eRaison; }
    // Empty when no reason was given.
    const CTString& sGetRaison() const { return m_sRaison; }

private:
    explicit CIssue(eGenre eGenreIssue) : m_eGenre(eGenreIssue) {}

    eGenre m_eGenre;
    std::optional<IdTexte> m_eRaison;
    CTString m_sRaison;
};
