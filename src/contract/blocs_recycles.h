#pragma once

// Blocks of one size, for the nodes that a tree of SQL makes and drops by the thousand: they come from pools of blocks
// of their size, which take them back and hand them out again without going through the heap's free lists, on any
// thread. The pools keep what they took for the life of the program, so that what they hold is at most the largest
// trees held at once. Under AddressSanitizer each block is a heap block of its own, so that a node used after it was
// dropped is still caught.

#include <cstddef>
#include <memory>
#include <memory_resource>

// Never destroyed: a block may be dropped while the program ends.
inline std::pmr::memory_resource& clGetMemoireArbresSQL()
{
#if defined(__SANITIZE_ADDRESS__)
    return *std::pmr::new_delete_resource();
#else
    static auto* const pclPools = new std::pmr::synchronized_pool_resource();
    return *pclPools;
#endif
}

template <std::size_t nTaille, std::size_t nAlignement>
struct TBlocsRecycles
{
    static void* pvPrend() { return clGetMemoireArbresSQL().allocate(nTaille, nAlignement); }
    static void Rend(void* pvBloc) noexcept { clGetMemoireArbresSQL().deallocate(pvBloc, nTaille, nAlignement); }
};

// For the lists of a tree's operands: the short ones, which are most of them, come from the pools.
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
        return std::allocator<T>().allocate(n);
    }

    void deallocate(T* p, std::size_t n) noexcept
    {
        if (n == 1)
            TBlocsRecycles<sizeof(T), alignof(T)>::Rend(p);
        else if (n == 2)
            TBlocsRecycles<2 * sizeof(T), alignof(T)>::Rend(p);
        else
            std::allocator<T>().deallocate(p, n);
    }

    friend bool operator==(const TAllocateurOperandes&, const TAllocateurOperandes&) { return true; }
};
