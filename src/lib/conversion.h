#pragma once

#include <cassert>
#include <cstddef>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <vector>

// As dynamic_cast to a pointer, but each dynamic type is looked at once. Where a class is known to several shared
// libraries, the runtime's cast compares the names of the classes, character by character, for every object; the
// walks over a diagram or a query that each undo step makes would pay it thousands of times. The answer depends on the
// object's dynamic type alone, provided that Source is a base of that type only once, as every class here has it.
template <class T, class Source>
T* pclConvertit(Source* pclObjet)
{
    static_assert(std::is_polymorphic_v<Source>);
    using Octet = std::conditional_t<std::is_const_v<Source>, const char, char>;
    struct stConnu
    {
        const std::type_info* pType;
        std::ptrdiff_t nDecalage;  // from the object to what it converts to; nAucun for none
    };
    constexpr std::ptrdiff_t nAucun = std::numeric_limits<std::ptrdiff_t>::min();

    if (!pclObjet)
        return nullptr;
    // Of its own for each thread: the advice's task reads queries too.
    thread_local std::vector<stConnu> tabConnus;
    const std::type_info* pType = &typeid(*pclObjet);
    Octet* pDebut = reinterpret_cast<Octet*>(pclObjet);
    for (const stConnu& stType : tabConnus)
    {
        if (stType.pType == pType)
        {
            T* pclConverti = stType.nDecalage == nAucun ? nullptr : reinterpret_cast<T*>(pDebut + stType.nDecalage);
            assert(pclConverti == dynamic_cast<T*>(pclObjet));
            return pclConverti;
        }
    }
    T* pclConverti = dynamic_cast<T*>(pclObjet);
    const auto* pFin = reinterpret_cast<const char*>(pclConverti);
    tabConnus.push_back({pType, pclConverti ? pFin - pDebut : nAucun});
    return pclConverti;
}
