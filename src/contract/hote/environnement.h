#pragma once

#include "contract/projet/element.h"

#include <optional>
#include <span>
#include <vector>

enum class eRepertoire
{
    Programme,  // holds the test program
    Donnees,    // holds the window library
    Aide
};

// The host's options and folders, and the settings that it keeps for the module from one run to the next.
class IEnvironnementHote
{
public:
    virtual ~IEnvironnementHote() = default;

    // An option is the host's own, and read-only: "XTRADOC2", "JOURNALRENOMMAGES", "DRZLECTURE". Nothing when the host
    // does not offer it.
    virtual std::optional<int> option(TextView sNom, TextView sUtilisateur = {}) const = 0;
    // Without a final separator; empty when the host has no such folder.
    virtual Text repertoire(eRepertoire eLequel) const = 0;

    // The root under which the module keeps its settings. An empty root is the top of the store.
    virtual Text racineParametres() const = 0;
    virtual std::optional<int> litEntier(TextView sCle, TextView sRacine) const = 0;
    virtual void ecritEntier(TextView sCle, int nValeur, TextView sRacine) = 0;
    virtual std::optional<std::vector<std::uint8_t>> litOctets(TextView sCle, TextView sRacine) const = 0;
    virtual void ecritOctets(TextView sCle, std::span<const std::uint8_t> tabOctets, TextView sRacine) = 0;

    // What the default name of a new element starts with; empty until a module has said.
    virtual Text prefixeNom(eTypeElement eType) const = 0;
    virtual void setPrefixeNom(eTypeElement eType, TextView sPrefixe) = 0;
};
