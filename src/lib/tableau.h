#pragma once

#include "contract/ref.h"

#include <algorithm>
#include <memory>
#include <vector>

// A std::vector that also speaks in signed indexes, -1 meaning "none". As with a vector, indexes are not checked.
template <class T>
class CTTableau : public std::vector<T>
{
    using Base = std::vector<T>;

public:
    using Base::Base;
    CTTableau() = default;
    CTTableau(Base tabElements) : Base(std::move(tabElements)) {}

    bool bIndiceValide(int nIndice) const { return nIndice >= 0 && nIndice < std::ssize(*this); }

    template <class Predicat>
    int nChercheSi(Predicat bConvient) const
    {
        const auto it = std::find_if(this->begin(), this->end(), bConvient);
        return it == this->end() ? -1 : static_cast<int>(it - this->begin());
    }
    template <class U>
    int nCherche(const U& valeur) const
    {
        return nChercheSi([&](const T& element) { return element == valeur; });
    }
    template <class U>
    bool contains(const U& valeur) const
    {
        return nCherche(valeur) >= 0;
    }

    // The element comes by value, so an array may be given one of its own.
    void Insere(T element, int nIndice) { this->insert(this->begin() + nIndice, std::move(element)); }

    // Appends the element unless it is already there.
    bool bAjouteUnique(T element)
    {
        if (contains(element))
            return false;
        this->push_back(std::move(element));
        return true;
    }

    void Supprime(int nIndice, int nNombre = 1)
    {
        this->erase(this->begin() + nIndice, this->begin() + nIndice + nNombre);
    }
    void RetireFin(int nNombre = 1) { Supprime(static_cast<int>(this->size()) - nNombre, nNombre); }
    void LibereTout() { Base().swap(*this); }

    // Removes the first element equal to the value.
    template <class U>
    bool bRetire(const U& valeur)
    {
        const int nIndice = nCherche(valeur);
        if (nIndice >= 0)
            Supprime(nIndice);
        return nIndice >= 0;
    }

    // The element ends up at nVers; the others keep their order.
    void Deplace(int nDe, int nVers)
    {
        const auto itDe = this->begin() + nDe;
        const auto itVers = this->begin() + nVers;
        if (nDe < nVers)
            std::rotate(itDe, itDe + 1, itVers + 1);
        else
            std::rotate(itVers, itDe, itDe + 1);
    }

    // Stable. bPrecede(a, b) tells whether a comes before b.
    template <class Predicat>
    void Trie(Predicat bPrecede)
    {
        std::stable_sort(this->begin(), this->end(), bPrecede);
    }
};

// Arrays of objects: borrowed, each held by one reference, or owned outright.
template <class T>
using CTTableauPtr = CTTableau<T*>;
template <class T>
using CTTableauPtr_dwRelease = CTTableau<TRef<T>>;
template <class T>
using CTTableauPtr_DeleteRCV = CTTableau<std::unique_ptr<T>>;
