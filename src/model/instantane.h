#pragma once

#include "model/objet_modele.h"

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <vector>

class CRequete;
struct stModeleRequete;

// The state of a query at one moment. Restoring it brings back THE SAME OBJECTS, each with the fields it had,
// so the undo steps that hold some of them stay valid. See "Object identity" in docs/architecture.md.
//
// It covers the whole model, options and SQL text included; not the element, its name, its label,
// its analysis or its change log.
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
    // The query's objects and this snapshot trade fields, and the query's model: the snapshot then holds the state
    // that the query leaves, and can bring it back the same way. It need not hold what only that state reaches: no
    // change can reach those objects before they come back with it.
    void Echange(CRequete& clRequete);

    // For CObjetModele::Memorise.
    template <class T>
    void Retient(T& clObjet)
    {
        void* pPlace = m_clMemoire.allocate(sizeof(TEtat<T>), alignof(TEtat<T>));
        m_tabEtats.push_back(new (pPlace) TEtat<T>(clObjet));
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
        virtual void Echange() = 0;
    };

    template <class T>
    struct TEtat final : IEtat
    {
        explicit TEtat(T& clObjet) : pclObjet(&clObjet), clCopie(clObjet) {}
        void Restaure() const override { *pclObjet = clCopie; }
        void Rend() override { *pclObjet = std::move(clCopie); }
        void Echange() override
        {
            T clQuitte = std::move(*pclObjet);
            *pclObjet = std::move(clCopie);
            clCopie = std::move(clQuitte);
        }

        TRef<T> pclObjet;
        T clCopie;
    };

    void Detruit();

    // The states live side by side in blocks of this snapshot's own, rather than each in an allocation of its own.
    std::pmr::monotonic_buffer_resource m_clMemoire;
    std::unique_ptr<stModeleRequete> m_pstModele;
    std::vector<IEtat*> m_tabEtats;
    std::uint64_t m_nPassage = 0;  // marks the objects already kept by this walk
};
