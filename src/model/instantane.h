#pragma once

#include "model/modele_requete.h"
#include "model/objet_modele.h"

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <optional>
#include <type_traits>
#include <vector>

class CRequete;
struct stModeleRequete;

// The state of a query at one moment. Restoring it brings back THE SAME OBJECTS, each with the fields it had,
// so the undo steps that hold some of them stay valid. See "Object identity" in docs/architecture.md.
//
// It covers the whole model, options and SQL text included; not the element, its name, its label,
// its analysis or its change log.
//
// Taken whole, it holds the fields of every object. Allege then drops the fields that the objects still have, which
// leaves an undo step with what its command changed: the snapshot then brings its state back only onto the query as
// it stands when Allege runs, or as it stands again later.
class CInstantane
{
public:
    explicit CInstantane(const CRequete& clRequete);
    CInstantane(const CInstantane&) = delete;
    CInstantane& operator=(const CInstantane&) = delete;
    ~CInstantane();

    // Any number of times. Restoring into another query makes it share the objects: drop the first query then.
    void Restaure(CRequete& clRequete) const&;
    // Once, for the last time: the fields move back rather than being copied.
    void Restaure(CRequete& clRequete) &&;
    // The query comes back to this state, and the snapshot then holds, whole, the state that the query leaves: it can
    // bring it back the same way. It need not hold what only the state left reaches: no change can reach those
    // objects before they come back with it.
    void Echange(CRequete& clRequete);

    // Drops the states of the objects that the query holds now with the same fields. An object that has left the
    // query keeps its state: a later command may take it up again, and the undoing of that command would not bring
    // its fields back, for the command found it outside the query.
    //
    // What it drops cannot free an object that the snapshot still needs: the walk reached each object from the
    // model's lists, which the snapshot keeps, through the fields of others; each of those either keeps its state
    // here, which refers to the next, or has its present fields equal to that state, which refer to the same objects.
    void Allege(const CRequete& clRequete);
    // The same, where clPresent has just been taken of the query, or the query holds again what it held then: its
    // walk has marked the objects of the query, which spares another.
    void Allege(const CInstantane& clPresent);
    // Whether the query holds the very objects that it held when this snapshot was taken, in the same lists, with the
    // same settings. A change of their fields does not show here.
    bool bMemesObjets(const CRequete& clRequete) const;
    // The objects whose fields the snapshot holds.
    std::size_t nGetNbEtats() const { return m_tabEtats.size(); }

    // For CObjetModele::Memorise.
    template <class T>
    void Retient(T& clObjet)
    {
        // An operator inherited from a base would find two states equal on the base's fields alone.
        static_assert(std::is_same_v<decltype(&T::operator==), bool (T::*)(const T&) const>,
                      "each kept class compares all its fields");
        if (m_bCopie)
            m_tabEtats.push_back(new (pPlace<T>(*m_pclMemoire)) TEtat<T>(clObjet));
    }
    void Suit(CObjetModele* pclObjet);
    template <class T>
    void Suit(const TListe<T>& tabObjets)
    {
        for (const TRef<T>& pclObjet : tabObjets)
            Suit(pclObjet.get());
    }

private:
    struct IEtat
    {
        virtual ~IEtat() = default;
        virtual void Restaure() const = 0;
        virtual void Rend() = 0;
        // Whether the object still has these fields, and bears that walk's mark.
        virtual bool bInchange(std::uint64_t nPassage) const = 0;
        // Moves this state into room taken from that memory; this one is left empty.
        virtual IEtat* piDeplaceVers(std::pmr::memory_resource& clMemoire) = 0;
    };

    template <class T>
    static void* pPlace(std::pmr::memory_resource& clMemoire)
    {
        return clMemoire.allocate(sizeof(TEtat<T>), alignof(TEtat<T>));
    }

    template <class T>
    struct TEtat final : IEtat
    {
        explicit TEtat(T& clObjet) : pclObjet(&clObjet), clCopie(clObjet) {}
        TEtat(TEtat&& clAutre) noexcept : pclObjet(std::move(clAutre.pclObjet)), clCopie(std::move(clAutre.clCopie)) {}
        // Most objects have kept their fields: comparing spares their references and texts a copy.
        void Restaure() const override
        {
            if (!(*pclObjet == clCopie))
                *pclObjet = clCopie;
        }
        void Rend() override { *pclObjet = std::move(clCopie); }
        bool bInchange(std::uint64_t nPassage) const override
        {
            return pclObjet->bPorteMarque(nPassage) && clCopie == *pclObjet;
        }
        IEtat* piDeplaceVers(std::pmr::memory_resource& clMemoire) override
        {
            return new (pPlace<T>(clMemoire)) TEtat(std::move(*this));
        }

        TRef<T> pclObjet;
        T clCopie;
    };

    // A walk that only marks the objects, and answers its mark.
    struct eMarque
    {
    };
    explicit CInstantane(eMarque);
    static std::uint64_t nMarqueObjets(const CRequete& clRequete);
    // Drops the states of the objects that bear that walk's mark with the same fields.
    void Allege(std::uint64_t nPresents);

    void Parcourt(const stModeleRequete& stModele);
    void Detruit();

    // The states live side by side in blocks of this snapshot's own, rather than each in an allocation of its own.
    // Allege moves those it keeps into new blocks, for these give nothing back until they go.
    std::unique_ptr<std::pmr::monotonic_buffer_resource> m_pclMemoire;
    // Its tables of names are those of the query, which it sees up to the names that came after it.
    std::unique_ptr<stModeleRequete> m_pstModele;
    std::vector<IEtat*> m_tabEtats;
    std::uint64_t m_nPassage = 0;  // marks the objects already kept by this walk
    bool m_bCopie = true;
};
