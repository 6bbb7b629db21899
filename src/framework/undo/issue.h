#pragma once

#include "lib/ressources.h"

#include <optional>

// What a command came to, for whoever asked for it: done, nothing to do, or refused, with its reason. Having nothing
// to do is no failure: what the user asked for is so already.
//
// A refusal always has a reason: there is no way to write one without a text to give the user.
class [[nodiscard]] CIssue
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

    // The reason in plain words: CIssue::Refus(eTexte::RefusTriExistant, sNom)
    template <class... Inserts>
    static CIssue Refus(IdTexte eRaison, const Inserts&... inserts)
    {
        CIssue clIssue(eGenre::Refusee);
        clIssue.m_eRaison = eRaison;
        clIssue.m_sRaison = clFormateMessageRes(eRaison, inserts...);
        return clIssue;
    }
    // A reason already written by a lower layer; eRepli when it wrote none.
    static CIssue RefusExplique(TextView sRaison, IdTexte eRepli)
    {
        CIssue clIssue = Refus(eRepli);
        if (!sRaison.empty())
            clIssue.m_sRaison = CTString(sRaison);
        return clIssue;
    }

    eGenre eGetGenre() const { return m_eGenre; }
    bool bReussie() const { return m_eGenre != eGenre::Refusee; }
    // Null unless refused.
    std::optional<IdTexte> eGetRaison() const { return m_eRaison; }
    // Empty unless refused.
    const CTString& sGetRaison() const { return m_sRaison; }

private:
    explicit CIssue(eGenre eGenreIssue) : m_eGenre(eGenreIssue) {}

    eGenre m_eGenre;
    std::optional<IdTexte> m_eRaison;
    CTString m_sRaison;
};
