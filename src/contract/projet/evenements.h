#pragma once

#include "contract/projet/element.h"

#include <cstdint>
#include <functional>
#include <memory>

class IInfoSynModification;

enum class eEvenement
{
    // Of an element.
    ElementAjoute,
    ElementSupprime,
    ElementRenomme,  // the element has its old name; sNouveauNom
    ElementDecrit,   // it was declared or saved
    ModificationsAbandonnees,
    ResultatModifie,

    // Of a result item or a parameter of a query: sMembre, and sNouveauNom for a rename.
    RubriqueAjoutee,
    RubriqueSupprimee,
    RubriqueRenommee,
    ParametreAjoute,
    ParametreSupprime,
    ParametreRenomme,

    // Of a project: the element gives only piProjet.
    ProjetOuvert,
    ProjetEnFermeture,
    ProjetFerme,
    ProjetModifie,
    ElementsRelus,  // the list of its elements was read again from the disk
    AnalyseModifiee
};

struct stEvenement
{
    eEvenement eGenre;
    stIdentElement stElement = {};
    Text sMembre = {};
    Text sNouveauNom = {};
    std::uint32_t nOptions = 0;  // of a rename: the option word of the command that made it
};

// Destroying it withdraws the subscription, which may be done from inside a reaction.
class IAbonnement
{
public:
    virtual ~IAbonnement() = default;
};

// Carries the news of the project's elements, from the host and from the module alike.
class IServiceEvenements
{
public:
    virtual ~IServiceEvenements() = default;

    using Reaction = std::function<void(const stEvenement&)>;

    [[nodiscard]] virtual std::unique_ptr<IAbonnement> abonne(eEvenement eGenre, Reaction reaction) = 0;
    // The subscribers have all reacted when it returns.
    virtual void notifie(const stEvenement& stNouvelle) = 0;

    // A query was saved with changes that the queries using it must follow.
    virtual void transmetModifications(const stIdentElement& stElement, IInfoSynModification& modifications) = 0;
};
