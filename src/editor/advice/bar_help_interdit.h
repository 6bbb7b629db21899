#pragma once

#include "editor/advice/bar_help.h"

#include <map>

// The kinds of advice (groups, known by their title) and the types of help that the user no longer wants to see.
// Only what was forbidden in a document's own family is kept from one run to the next.
class CBarHelpInterdit
{
public:
    struct stType
    {
        IdTexte eGroupe;
        eFamilleAide eFamille;
    };

    void InterditGroupe(IdTexte eGroupe, eFamilleAide eFamille) { m_clGroupes.try_emplace(eGroupe, eFamille); }
    void InterditType(IdTexte eAide, IdTexte eGroupe, eFamilleAide eFamille);
    void AutoriseGroupe(IdTexte eGroupe) { m_clGroupes.erase(eGroupe); }
    void AutoriseType(IdTexte eAide) { m_clTypes.erase(eAide); }

    bool bEstInterdit(IdTexte eAide, IdTexte eGroupe) const
    {
        return m_clTypes.contains(eAide) || m_clGroupes.contains(eGroupe);
    }
    const std::map<IdTexte, eFamilleAide>& clGetGroupes() const { return m_clGroupes; }
    const std::map<IdTexte, stType>& clGetTypes() const { return m_clTypes; }

    // From and to the host's settings. What is malformed, or names no text, is left out.
    void Charge();
    void Sauve() const;

private:
    std::map<IdTexte, eFamilleAide> m_clGroupes;
    std::map<IdTexte, stType> m_clTypes;
};
