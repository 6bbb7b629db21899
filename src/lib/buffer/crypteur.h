#pragma once

#include "platform/os/file.h"

#include <array>

// The keyed byte cipher of CTQBuffer. It keeps casual eyes off a payload; it is not strong cryptography.
class CCryptHomeMade
{
public:
    using Cle = std::array<std::uint8_t, 16>;

    // At most 16 bytes are taken; the rest of the key is zero.
    explicit CCryptHomeMade(ByteView tabCle);

    static Cle tabDeriveCle(ByteView tabOctets);
    static Cle tabDeriveCle(TextView sTexte);  // as its code page 1252 bytes, when they can hold it

    const Cle& tabGetCle() const { return m_tabCle; }

    void Crypte(std::span<std::uint8_t> tabBloc) const;
    void Decrypte(std::span<std::uint8_t> tabBloc) const;

private:
    std::uint8_t nSommeControle() const;

    Cle m_tabCle{};
};

// The password of the buffers that are given no key: the environment variable TQREQ_BUFFER_PASSWORD, when set.
std::optional<Text> sGetMotDePasseParDefaut();
