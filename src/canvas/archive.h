#pragma once

#include "canvas/objet.h"

#include <exception>
#include <unordered_map>
#include <variant>

class CTQBuffer;

class CArchiveException : public std::exception
{
public:
    enum class eCause
    {
        Generic,
        EndOfFile,
        BadIndex,
        BadClass,
        BadSchema
    };

    explicit CArchiveException(eCause eLaquelle) : m_eCause(eLaquelle) {}
    eCause eGetCause() const { return m_eCause; }
    const char* what() const noexcept override { return "damaged diagram archive"; }

private:
    eCause m_eCause;
};

// Stores a graph of objects in a buffer, or loads it back. One Serialize function does both: each Echange writes the
// field that it is given, or reads into it. Loading throws CArchiveException at the first thing that is wrong.
//
// An object starts with a tag: 0 for none; 0xFFFF, a schema and a class name; 0x8000 plus the rank of a class already
// named; or the rank of an object already stored. Classes and objects share one ranking, from 1.
class CArchive
{
public:
    enum class eMode
    {
        Store,
        Load
    };

    CArchive(CTQBuffer& clBuffer, eMode eSens) : m_clBuffer(clBuffer), m_eMode(eSens) {}

    // The classes that loading can create.
    template <class... Classes>
    static void EnregistreClasses()
    {
        (EnregistreClasse(Classes::sNomClasse, []() -> TRef<clGObject> { return clCree<Classes>(); }), ...);
    }
    static void OublieClasses();

    bool IsStoring() const { return m_eMode == eMode::Store; }
    CTQBuffer& clGetBuffer() const { return m_clBuffer; }

    void Echange(bool& bValeur);
    void Echange(std::uint8_t& nValeur);
    void Echange(std::uint16_t& wValeur);
    void Echange(std::uint32_t& dwValeur);
    void Echange(std::uint64_t& qwValeur);
    void Echange(Text& sTexte);
    void Echange(gui::Color& crCouleur);
    void Echange(gui::Rect& rZone);
    void Echange(gui::Font& clPolice);

    // One byte.
    template <class Enum>
    void EchangeEnum(Enum& eValeur, Enum eDerniere)
    {
        auto nValeur = static_cast<std::uint8_t>(eValeur);
        Echange(nValeur);
        Exige(nValeur <= static_cast<std::uint8_t>(eDerniere));
        eValeur = static_cast<Enum>(nValeur);
    }

    // A count, then each element. The list grows with what is really there, whatever the count claims.
    template <class T, class Fonction>
    void EchangeListe(std::vector<T>& tabElements, Fonction EchangeElement)
    {
        auto dwNombre = static_cast<std::uint32_t>(tabElements.size());
        Echange(dwNombre);
        if (!IsStoring())
            tabElements.clear();
        for (std::uint32_t i = 0; i < dwNombre; ++i)
            EchangeElement(IsStoring() ? tabElements[i] : tabElements.emplace_back());
    }

    // Null is a value like another for these two.
    void WriteObject(clGObject* pclObjet);
    TRef<clGObject> ReadObject();

    // An object, which cannot be null.
    void EchangeObjet(TRef<clGObject>& pclObjet);
    // An object that is already in the archive, or null. Since nothing new is read, damaged data cannot nest.
    void EchangeReference(TRef<clLinkedObject>& pclObjet);

    static void Exige(bool bCondition, CArchiveException::eCause eCause = CArchiveException::eCause::Generic);

private:
    using Fabrique = TRef<clGObject> (*)();
    struct stEtiquette
    {
        bool bClasse = false;
        std::uint32_t dwRang = 0;
    };

    static void EnregistreClasse(std::string_view sNom, Fabrique pfnFabrique);
    static std::unordered_map<std::string_view, Fabrique>& tabClasses();

    void EchangeBorne(int& nValeur, int nMin, int nMax);
    void EcritLongueur(std::size_t nLongueur);
    Text sLitTexte();

    void EcritEtiquette(stEtiquette stLaquelle);
    stEtiquette stLitEtiquette();
    Fabrique pfnLitClasse();
    template <class T>
    const T& clGetDejaLu(std::uint32_t dwRang) const;

    CTQBuffer& m_clBuffer;
    eMode m_eMode;
    std::uint32_t m_dwProchainRang = 1;
    std::unordered_map<const clGObject*, std::uint32_t> m_tabRangsObjets;
    std::unordered_map<std::string_view, std::uint32_t> m_tabRangsClasses;
    std::vector<std::variant<TRef<clGObject>, Fabrique>> m_tabDejaLus{TRef<clGObject>()};
};
