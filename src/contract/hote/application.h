#pragma once

// contract/ holds headers only: what the host offers the module, and what the module offers the host (module.h).
// All that the host offers is reached from IApplicationHote. A pointer or a reference that it answers is borrowed
// and stays valid as long as the host does; a pointer may be null. Calls are made on the user-interface thread.

#include "platform/gui/color.h"
#include "platform/os/text.h"

#include <cstdint>
#include <memory>
#include <span>

class IAutomate;
class ICadreHote;
class IEnvironnementHote;
class IFabriqueComposants;
class IJauge;
class IJournalMessages;
class IJournalPilotage;
class IServiceAnalyse;
class IServiceCode;
class IServiceComparaison;
class IServiceDocumentation;
class IServiceDroits;
class IServiceEtats;
class IServiceEvenements;
class IServiceProjet;
class IServiceRuban;
class IServiceTransfert;
class IRequete;

// The value is written in the header of every element file.
enum class eProduit : std::uint8_t
{
    Bureau = 0,
    Mobile = 6,
    Rapports = 20,  // for end users: shows captions in place of names, and never changes data
    Web = 30
};

enum class eCouleurHote
{
    FondDiagramme,
    FondListeAnnulation,
    PisteAscenseur,
    Requetes  // the colour that stands for queries
};

// One of the two versions between which the user chooses after a crash.
struct stVersionProposee
{
    std::span<const std::uint8_t> tabApercu;  // a BMP file, or empty
    std::uint32_t nDate = 0;                  // seconds since 1970
};

enum class eChoixRecuperation
{
    Annuler,
    VersionRecuperee,
    VersionEnregistree
};

// The reports editor.
class IServiceEtats
{
public:
    virtual ~IServiceEtats() = default;

    virtual void creeEtat(IRequete& requete) = 0;
};

class IApplicationHote
{
public:
    virtual ~IApplicationHote() = default;

    virtual eProduit produit() const = 0;
    virtual Text nomProduit() const = 0;
    // The default title of windows and questions.
    virtual Text titre() const = 0;
    // Also what identifies the user in a checked-out file.
    virtual Text nomUtilisateur() const = 0;
    // The language in which captions are read from the analysis.
    virtual int langue() const = 0;
    virtual void setLangue(int nLangue) = 0;
    virtual gui::Color couleur(eCouleurHote eCouleur) const = 0;

    // False: nothing asks source control before a change.
    virtual bool controleSourcesActif() const = 0;
    // Whether a save first copies the former file.
    virtual bool copiesDeSecours() const = 0;
    // Whether the file name proposed for a new element is in the project's folder.
    virtual bool nomsRelatifsAuProjet() const = 0;

    // The detail is for a maintainer, and is shown on request.
    virtual void afficheErreur(TextView sMessage, TextView sDetail = {}) = 0;
    virtual void afficheMessage(TextView sTitre, TextView sTexte) = 0;
    virtual eChoixRecuperation choisitRecuperation(TextView sChemin, TextView sNom,
                                                   const stVersionProposee& stRecuperee,
                                                   const stVersionProposee& stEnregistree) = 0;
    // Null when there is nobody to watch it.
    virtual std::unique_ptr<IJauge> creeJauge(TextView sTitre, int nMaximum) = 0;
    // False when the host has no help under that key.
    virtual bool afficheAide(TextView sCle) = 0;

    // Not null exactly while the host runs unattended.
    virtual IAutomate* automate() = 0;
    bool estPilote() { return automate() != nullptr; }
    // True once the program ends without its user, as at a logout: each document closes with its unsaved work left
    // in its file as a recovery version, which the next open offers.
    virtual bool finSansUtilisateur() const = 0;
    virtual IJournalPilotage& journalPilotage() = 0;
    virtual IJournalMessages& journalMessages() = 0;

    virtual IEnvironnementHote& environnement() = 0;
    virtual ICadreHote& cadre() = 0;

    // The services: null when the host has none.
    virtual IServiceProjet* serviceProjet() = 0;
    virtual IServiceAnalyse* serviceAnalyse() = 0;
    virtual IServiceCode* serviceCode() = 0;
    virtual IServiceEvenements* serviceEvenements() = 0;
    virtual IFabriqueComposants* fabriqueComposants() = 0;
    virtual IServiceTransfert* serviceTransfert() = 0;
    virtual IServiceDocumentation* serviceDocumentation() = 0;
    virtual IServiceRuban* serviceRuban() = 0;
    virtual IServiceEtats* serviceEtats() = 0;
    virtual IServiceDroits* serviceDroits() = 0;
    virtual IServiceComparaison* serviceComparaison() = 0;
};
