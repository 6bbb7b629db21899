#pragma once

// Blocks of one size, for the nodes of SQL trees and the objects of queries, made and dropped by the thousand: a
// dropped block waits on its thread's list for the next one to be made, without going back through the heap. A thread
// that holds too many, or that ends, hands them to a list that all share. The blocks themselves stay for the life of
// the program, so that what they take is at most the most held at once. The standard library's synchronised
// pools do the same but cost a twentieth more on the reading of a typical statement, where these blocks cost less than
// the heap's. Under AddressSanitizer each block is a heap block of its own, so that a node used after it went is still
// caught.

#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

template <std::size_t nTaille, std::size_t nAlignement>
class TBlocsRecycles
{
public:
    static void* pvPrend()
    {
#if defined(__SANITIZE_ADDRESS__)
        return ::operator new (nTaille, std::align_val_t{nAlignement});
#else
        stListe& stLocale = s_stLocale;
        if (!stLocale.pstTete) [[unlikely]]
            Remplit(stLocale);
        uBloc* pstBloc = stLocale.pstTete;
        stLocale.pstTete = pstBloc->pstSuivant;
        --stLocale.nNombre;
        return pstBloc;
#endif
    }

    static void Rend(void* pvBloc) noexcept
    {
#if defined(__SANITIZE_ADDRESS__)
        ::operator delete (pvBloc, std::align_val_t{nAlignement});
#else
        stListe& stLocale = s_stLocale;
        if (stLocale.nNombre == 0) [[unlikely]]
            s_stGardien.bArme = true;
        // Made without a value, so that nothing but the link is written.
        uBloc* pstBloc = ::new (pvBloc) uBloc;
        pstBloc->pstSuivant = stLocale.pstTete;
        stLocale.pstTete = pstBloc;
        if (++stLocale.nNombre > nGardesParFil) [[unlikely]]
            stLocale.Cede();
#endif
    }

private:
    union uBloc
    {
        uBloc* pstSuivant;
        alignas(nAlignement) std::byte tabPlace[nTaille];
    };

    static constexpr std::size_t nParLot = 256;
    static constexpr std::size_t nGardesParFil = 16 * nParLot;

    struct stCommune
    {
        std::mutex clVerrou;
        uBloc* pstTete = nullptr;
        std::size_t nNombre = 0;
        std::vector<std::unique_ptr<uBloc[]>> tabLots;
    };

    // Of nothing but plain fields, so that reaching it costs no check that it is made.
    struct stListe
    {
        uBloc* pstTete = nullptr;
        std::size_t nNombre = 0;

        void Cede() noexcept
        {
            if (!pstTete)
                return;
            uBloc* pstQueue = pstTete;
            while (pstQueue->pstSuivant)
                pstQueue = pstQueue->pstSuivant;
            stCommune& stPartagee = stGetCommune();
            const std::lock_guard clGarde(stPartagee.clVerrou);
            pstQueue->pstSuivant = stPartagee.pstTete;
            stPartagee.pstTete = std::exchange(pstTete, nullptr);
            stPartagee.nNombre += std::exchange(nNombre, 0);
        }
    };

    // Never destroyed: a block may be dropped while the program ends.
    static stCommune& stGetCommune()
    {
        static stCommune* const pstCommune = new stCommune;
        return *pstCommune;
    }

    // Hands the thread's blocks to the shared list when the thread ends. Armed whenever its list may come to hold
    // blocks: only then is it made.
    struct stGardien
    {
        bool bArme = false;

        ~stGardien() { s_stLocale.Cede(); }
    };

    static void Remplit(stListe& stLocale)
    {
        s_stGardien.bArme = true;
        stCommune& stPartagee = stGetCommune();
        const std::lock_guard clGarde(stPartagee.clVerrou);
        if (stPartagee.pstTete)
        {
            stLocale.pstTete = std::exchange(stPartagee.pstTete, nullptr);
            stLocale.nNombre = std::exchange(stPartagee.nNombre, 0);
            return;
        }
        uBloc* pstLot = stPartagee.tabLots.emplace_back(std::make_unique<uBloc[]>(nParLot)).get();
        for (std::size_t i = nParLot; i-- > 0;)
            stLocale.pstTete = ::new (&pstLot[i]) uBloc{stLocale.pstTete};
        stLocale.nNombre = nParLot;
    }

    static inline constinit thread_local stListe s_stLocale;
    static inline thread_local stGardien s_stGardien;
};

// For the operator new and delete of a class whose objects come from recycled blocks: an object of a derived class,
// which is of another size, comes from the heap.
template <class T>
void* pvPrendObjet(std::size_t nTaille)
{
    return nTaille == sizeof(T) ? TBlocsRecycles<sizeof(T), alignof(T)>::pvPrend() : ::operator new(nTaille);
}

template <class T>
void RendObjet(void* pvObjet, std::size_t nTaille) noexcept
{
    if (nTaille == sizeof(T))
        TBlocsRecycles<sizeof(T), alignof(T)>::Rend(pvObjet);
    else
        ::operator delete(pvObjet);
}

// For the lists of a tree: the short ones, which are most of them, come from blocks recycled. A list that grows one
// element at a time takes one, two, then four places.
template <class T>
struct TAllocateurOperandes
{
    using value_type = T;

    TAllocateurOperandes() = default;
    template <class U>
    TAllocateurOperandes(const TAllocateurOperandes<U>&)
    {
    }

    T* allocate(std::size_t n)
    {
        if (n == 1)
            return static_cast<T*>(TBlocsRecycles<sizeof(T), alignof(T)>::pvPrend());
        if (n == 2)
            return static_cast<T*>(TBlocsRecycles<2 * sizeof(T), alignof(T)>::pvPrend());
        if (n == 4)
            return static_cast<T*>(TBlocsRecycles<4 * sizeof(T), alignof(T)>::pvPrend());
        return std::allocator<T>().allocate(n);
    }

    void deallocate(T* p, std::size_t n) noexcept
    {
        if (n == 1)
            TBlocsRecycles<sizeof(T), alignof(T)>::Rend(p);
        else if (n == 2)
            TBlocsRecycles<2 * sizeof(T), alignof(T)>::Rend(p);
        else if (n == 4)
            TBlocsRecycles<4 * sizeof(T), alignof(T)>::Rend(p);
        else
            std::allocator<T>().deallocate(p, n);
    }

    friend bool operator==(const TAllocateurOperandes&, const TAllocateurOperandes&) { return true; }
};
