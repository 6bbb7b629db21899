#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

// Holds one reference on a counted object: any class with AddRef and Release.
// The count lives in the object, so a borrowed pointer can always become an owner again.
template <class T>
class TRef
{
public:
    TRef() = default;
    TRef(std::nullptr_t) {}
    explicit TRef(T* pObjet) : m_pObjet(pObjet)
    {
        if (m_pObjet)
            m_pObjet->AddRef();
    }
    TRef(const TRef& clAutre) : TRef(clAutre.m_pObjet) {}
    TRef(TRef&& clAutre) noexcept : m_pObjet(clAutre.pCede()) {}

    template <class U>
    requires std::convertible_to<U*, T*> TRef(TRef<U> clAutre) : m_pObjet(clAutre.pCede()) {}

    ~TRef()
    {
        if (m_pObjet)
            m_pObjet->Release();
    }

    // By value: the new object is referenced before the old one, which may own it, is released.
    TRef& operator=(TRef clAutre) noexcept
    {
        std::swap(m_pObjet, clAutre.m_pObjet);
        return *this;
    }

    // Takes over a reference that the caller already holds, as an outward interface hands it out.
    static TRef clAdopte(T* pObjet)
    {
        TRef clResultat;
        clResultat.m_pObjet = pObjet;
        return clResultat;
    }

    // Gives the reference up to the caller, who must release it.
    [[nodiscard]] T* pCede() { return std::exchange(m_pObjet, nullptr); }

    T* get() const { return m_pObjet; }
    T* operator->() const { return m_pObjet; }
    T& operator*() const { return *m_pObjet; }
    operator T*() const { return m_pObjet; }

private:
    T* m_pObjet = nullptr;
};

// A new object, whose count starts at 0, with its first owner.
template <class T, class... Arguments>
TRef<T> clCree(Arguments&&... arguments)
{
    return TRef<T>(new T(std::forward<Arguments>(arguments)...));
}
