#pragma once

#include "platform/os/text.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

enum class eGenreEntree : std::uint32_t
{
    Requete = 24
};

enum class ePartieEntree : std::uint32_t
{
    FormeSQL = 16,
    Modele = 24,
    // The record of a query's advanced parameters, which the element that holds the query keeps beside it.
    ParametresAvances = 106
};

// Named entries, each made of parts, that travel together through the clipboard or a drag.
class IGroupeTransfert
{
public:
    virtual ~IGroupeTransfert() = default;

    // The number of the new entry; nothing when the group is full.
    virtual std::optional<int> ajouteEntree(eGenreEntree eGenre, TextView sNom) = 0;
    virtual void ecritPartie(int nEntree, ePartieEntree ePartie, std::span<const std::uint8_t> tabOctets) = 0;

    // The first entry of that kind, from that one on.
    virtual std::optional<int> chercheEntree(eGenreEntree eGenre, int nDebut = 0) const = 0;
    virtual Text nomEntree(int nEntree) const = 0;
    // Empty when there is no such entry or part. Valid until the group changes.
    virtual std::span<const std::uint8_t> partie(int nEntree, ePartieEntree ePartie) const = 0;

    // The whole group, as IServiceTransfert::litGroupe takes it.
    virtual std::vector<std::uint8_t> octets() const = 0;
};

class IServiceTransfert
{
public:
    virtual ~IServiceTransfert() = default;

    virtual std::unique_ptr<IGroupeTransfert> creeGroupe() = 0;
    // Null when the bytes are damaged.
    virtual std::unique_ptr<IGroupeTransfert> litGroupe(std::span<const std::uint8_t> tabOctets) = 0;
};
