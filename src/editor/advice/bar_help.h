#pragma once

// editor/advice is the advice bar: a strip at the edge of a document's view. A controller posts advice, from any
// thread, through the factory; the document's manager holds it and shows it in the strips of its frames.
// The query's own controller (bar_help_ctrl.h) advises to add keys when they would speed the query up.
//
// This header is what a controller needs.

#include "lib/chaine.h"
#include "platform/gui/color.h"

#include <any>
#include <span>

namespace docview
{
class Frame;
}

// Tells a document, or a set of documents that share their advice, from any other. Never dereferenced.
using CleAide = const void*;

// A manager is reached by a key of its own, and perhaps by a shared one. Each has its controller and its advice.
enum class eFamilleAide
{
    Propre,
    Partagee,
};

// A kind of advice.
struct stBarHelpDesc
{
    int nIdType = 0;
    IdTexte eTitre{};  // also what the user forbids the whole kind by
    TextView sImage = {};
    bool bRevalidee = false;  // the controller is asked again every 30 seconds
    bool bEphemere = false;   // it leaves the bar after five minutes
    bool bSansConfirmation = false;
};

// One piece of advice.
struct stBarHelpInfo
{
    int nIdType = 0;
    CleAide pElement = nullptr;  // what it is about
    IdTexte eAide{};             // what the user forbids it by; 0 when that is not allowed
    int nDelai = 0;              // passes of the manager before it shows
    bool bPersistante = false;   // stays although its kind is ephemeral
    bool bSansConfirmation = false;
    bool bVisibleAutreFamille = false;
    bool bCacheeDansSaFamille = false;
    std::any donnees = {};  // the controller's
};

struct stTextesAide
{
    CTString sTexte;   // what a click does
    CTString sDetail;  // what was found
};

// Called on the user-interface thread only.
class IBarHelpCtrl
{
public:
    virtual std::span<const stBarHelpDesc> GetDescripteurs() const = 0;
    virtual gui::Color crGetCouleur() const = 0;
    virtual stTextesAide GetTextes(const stBarHelpInfo& stAide) const = 0;

    // The user has clicked it in that frame, which may be null. True when the advice is to go.
    virtual bool bActive(const stBarHelpInfo& stAide, docview::Frame* pclCadre) = 0;

    virtual bool bActif(int /*nIdType*/) const { return true; }
    // Asked only of advice that has the same kind, help and element.
    virtual bool bMemeAide(const stBarHelpInfo& /*stTenue*/, const stBarHelpInfo& /*stNouvelle*/) const { return true; }
    // Before it shows, and whenever it is checked again. It may be changed.
    virtual bool bAccepte(stBarHelpInfo& /*stAide*/) { return true; }
    // The user's attention rests on it, then leaves it.
    virtual void DebutSurvol(const stBarHelpInfo& /*stAide*/) {}
    virtual void FinSurvol(const stBarHelpInfo& /*stAide*/) {}

protected:
    ~IBarHelpCtrl() = default;
};
