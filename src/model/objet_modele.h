#pragma once

#include "lib/tableau.h"
#include "lib/unknown.h"

#include <cstdint>
#include <utility>

class CInstantane;

// The base of everything that a query owns: files, items, values, conditions, joins and assignments.
// Objects are counted and freely shared. Constness is shallow: a const object hands out its parts unrestricted.
class CObjetModele : public CTQUnknown
{
public:
    CObjetModele() = default;
    // The mark below belongs to this very object: a copy starts without it and an assignment leaves it alone.
    CObjetModele(const CObjetModele& clAutre) noexcept : CTQUnknown(clAutre) {}
    CObjetModele& operator=(const CObjetModele& clAutre) noexcept
    {
        CTQUnknown::operator=(clAutre);
        return *this;
    }
    // Between two states of the same object, for the undo history: the count and the mark are not its fields.
    // Each class that keeps its fields in a snapshot compares them all, by a defaulted operator of its own.
    bool operator==(const CObjetModele&) const { return true; }

    // A query's objects come from blocks of their size that lie side by side, rather than from wherever the heap has
    // room: the walks over a large query then find them close together.
    static void* operator new(std::size_t nTaille);
    static void operator delete(void* pvObjet, std::size_t nTaille) noexcept;

    // Has the snapshot keep this object's fields, then follows every object that it refers to.
    virtual void Memorise(CInstantane& clInstantane) = 0;

    // For a walk that must reach each object once: false when this walk has already marked the object.
    bool bMarquePassage(std::uint64_t nPassage) const { return std::exchange(m_nPassage, nPassage) != nPassage; }
    bool bPorteMarque(std::uint64_t nPassage) const { return m_nPassage == nPassage; }

private:
    mutable std::uint64_t m_nPassage = 0;
};

// A list that holds one reference on each of its elements.
template <class T>
class TListe : public CTTableau<TRef<T>>
{
public:
    using CTTableau<TRef<T>>::CTTableau;

    // Null when the index is out of range.
    T* pclGet(int nIndice) const { return this->bIndiceValide(nIndice) ? (*this)[nIndice].get() : nullptr; }

    // By identity; -1 when absent.
    int nGetIndice(const CObjetModele* pclCherche) const
    {
        return this->nChercheSi([&](const TRef<T>& pclElement) { return pclElement.get() == pclCherche; });
    }

    template <class Predicat>
    T* pclChercheSi(Predicat bConvient) const
    {
        return pclGet(this->nChercheSi(bConvient));
    }

    // Inserts before an existing element; any other index appends. Answers where the element went.
    int nInsere(TRef<T> pclElement, int nIndice)
    {
        if (!this->bIndiceValide(nIndice))
            nIndice = std::ssize(*this);
        this->Insere(std::move(pclElement), nIndice);
        return nIndice;
    }

    // False when the index is out of range.
    bool bSupprime(int nIndice)
    {
        if (!this->bIndiceValide(nIndice))
            return false;
        this->Supprime(nIndice);
        return true;
    }

    // Takes the element out, then inserts it before nVers. False when nDe is out of range.
    bool bDeplace(int nDe, int nVers)
    {
        const TRef<T> pclElement = TRef(pclGet(nDe));
        if (!bSupprime(nDe))
            return false;
        nInsere(pclElement, nVers);
        return true;
    }
};

// The index that appends, for every operation of the model that inserts into a list.
constexpr int nEnFin = -1;
// Room made at once in a query's lists of files and items, which a typed query fills with a few each.
constexpr std::size_t nPremiersElements = 8;

// A node of a condition tree or of the join tree. The diagram's archive finds it again by its identifier.
class CNoeudIdentifie : public CObjetModele
{
public:
    bool operator==(const CNoeudIdentifie&) const = default;
    std::uint32_t dwGetIdentifiant() const { return m_dwIdentifiant; }

    // The stream renews the identifier each time it writes the node, and restores it when it reads the node.
    std::uint32_t dwRenouvelleIdentifiant();
    void SetIdentifiant(std::uint32_t dwIdentifiant);

private:
    static std::uint32_t dwNouvelIdentifiant();

    std::uint32_t m_dwIdentifiant = dwNouvelIdentifiant();
};
