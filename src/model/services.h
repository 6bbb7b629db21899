#pragma once

// What the model needs from the layers above it, and from the host's SQL components.

#include "contract/ref.h"
#include "platform/os/text.h"

#include <cstdint>
#include <memory>
#include <stdexcept>

class CRequete;
class IElementListe;
class IGlobalAnalyse;
class IObjetForExplorateur;
class IProjet;
class ISqlAnalyse;
class ISqlSauve;

// Hands the model an implementation of one of the interfaces below, for as long as this object lives.
template <class Interface>
class TService
{
public:
    explicit TService(Interface& iService) : m_piPrecedent(std::exchange(s_piService, &iService)) {}
    TService(const TService&) = delete;
    TService& operator=(const TService&) = delete;
    ~TService() { s_piService = m_piPrecedent; }

    static Interface& iGet()
    {
        if (!s_piService)
            throw std::logic_error("a service of the query model is used before it was handed in");
        return *s_piService;
    }

private:
    static inline Interface* s_piService = nullptr;
    Interface* m_piPrecedent;
};

class IFournisseurAnalyse
{
public:
    // The project's analysis, else the one at that path; either may be missing. Null when there is none.
    virtual TRef<IGlobalAnalyse> piGetGlobalAnalyse(IProjet* piProjet, TextView sChemin) = 0;

protected:
    ~IFournisseurAnalyse() = default;
};

// Finds how the files of a query join, from the links of the analysis.
class IDeterminationJointures
{
public:
    struct stResultat
    {
        bool bAppliquee = false;
        int nNbPropositions = 0;
    };

    // False when the files that the query uses are no longer those that its joins were made for.
    virtual bool bJointuresAJour(CRequete& clRequete, IGlobalAnalyse& iAnalyse) = 0;

    // Searches the proposals and applies one. Among several the user chooses, unless bSilencieux is set or the query
    // has no open document: the one that shares most links with the current joins is then taken.
    virtual stResultat stDetermine(CRequete& clRequete, IGlobalAnalyse& iAnalyse, bool bSilencieux) = 0;

protected:
    ~IDeterminationJointures() = default;
};

// The parts of a query element that belong to the editor.
class IAnnexesElement
{
public:
    // Who stores the sticky notes in the element's listed part.
    virtual IElementListe* piGetPostIts() = 0;
    virtual TRef<IObjetForExplorateur> piCreeObjetExplorateur(CRequete& clRequete) = 0;

protected:
    ~IAnnexesElement() = default;
};

// The shared analysis of a query; without a query, that of the current project. Null when there is none.
TRef<IGlobalAnalyse> piGetAnalyseRequete(const CRequete* pclRequete);

// How descriptions name files and items: by their captions in the end-user reports product, else as they are.
struct stLibellesAnalyse
{
    TRef<IGlobalAnalyse> piAnalyse;
    int nLangue = 0;
};
stLibellesAnalyse stGetLibellesAnalyse(const CRequete* pclRequete);

// The editor gives them when it connects to the host, and nulls when it goes. Null when the host has none.
void SetComposantsSQL(std::unique_ptr<ISqlAnalyse> piAnalyseur, std::unique_ptr<ISqlSauve> piConstructeur);
const ISqlAnalyse* piGetAnalyseurSQL();
const ISqlSauve* piGetConstructeurSQL();
// Changes whenever they are given again: what was read from them is read again.
std::uint32_t nGetVersionComposantsSQL();
