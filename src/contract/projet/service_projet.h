#pragma once

#include "contract/projet/element.h"

#include <optional>
#include <vector>

class IGestionSources;
class IPartageProjet;

// What the user chose in the host's own Save As window.
struct stCibleEnregistrement
{
    Text sChemin;
    Text sNom;
    bool bAjouterAuProjet = true;
};

// The projects that the host has open.
class IServiceProjet
{
public:
    virtual ~IServiceProjet() = default;

    // Null when no project is open.
    virtual IProjet* projetCourant() = 0;
    bool projetOuvert() { return projetCourant() != nullptr; }
    // The open project that holds that element or that file, or that owns that folder; null when none does.
    virtual IProjet* projetDuNom(TextView sNom) = 0;
    virtual IProjet* projetDuFichier(TextView sChemin) = 0;
    virtual IProjet* projetDuRepertoire(TextView sRepertoire) = 0;

    // Project files, the latest first.
    virtual std::vector<Text> projetsRecents() const = 0;
    // Closes the current project, if the user lets it, and opens that one. The host reports its own failures.
    virtual bool ouvreProjet(TextView sChemin) = 0;

    // What others are told, beside the user's name, of who holds a file: the machine.
    virtual Text nomPoste() const = 0;
    virtual bool journaliseDurees() const = 0;

    // The host does not take the files written between the two for changes made outside.
    virtual void debutSauvegarde() = 0;
    virtual void finSauvegarde() = 0;
    // Without such a window, the module shows its own file dialog. The choice is nothing when the user cancels.
    virtual bool aFenetreEnregistrement() const = 0;
    virtual std::optional<stCibleEnregistrement> choisitCibleEnregistrement(const stIdentElement& stElement) = 0;

    // The bytes of an element file that exists only inside the project.
    virtual std::optional<std::vector<std::uint8_t>> litElementEnMemoire(TextView sNom, TextView sChemin) = 0;

    // What the test program must be given after the module's own options, and the folder to start it in.
    virtual std::vector<Text> argumentsTest(TextView sRequete, TextView sMemoirePartagee) const = 0;
    virtual Text repertoireTest() const = 0;
    // Opens the query and tests it.
    virtual bool executeElement(TextView sNom, TextView sParametres) = 0;

    // Null unless source control is active.
    virtual IGestionSources* gestionSources() = 0;
    // Null unless the project is shared.
    virtual IPartageProjet* partage() = 0;
};
