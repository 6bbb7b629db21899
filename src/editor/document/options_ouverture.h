#pragma once

#include <utility>

class IProjet;

// How queries open when it is not the user who opens them.
struct stOptionsOuverture
{
    bool bSansAjustement = false;      // a query does not catch up with its parts and sub-queries
    bool bSansMessage = false;         // nothing is said of a conversion
    bool bAnalyseFacultative = false;  // a query opens even though its analysis is missing
    IProjet* piProjet = nullptr;       // of the queries opened or created; null for the current one
};

// The options hold for every query opened or created while this object lives.
class COptionsOuverture
{
public:
    explicit COptionsOuverture(const stOptionsOuverture& stOptions)
        : m_stPrecedentes(std::exchange(s_stEnCours, stOptions))
    {
    }
    COptionsOuverture(const COptionsOuverture&) = delete;
    COptionsOuverture& operator=(const COptionsOuverture&) = delete;
    ~COptionsOuverture() { s_stEnCours = m_stPrecedentes; }

    static const stOptionsOuverture& stEnCours() { return s_stEnCours; }

private:
    static inline stOptionsOuverture s_stEnCours;
    stOptionsOuverture m_stPrecedentes;
};
