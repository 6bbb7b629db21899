#pragma once

#include "model/objet_modele.h"

#include <memory>
#include <unordered_set>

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
    CInstantane(CInstantane&&) noexcept;
    ~CInstantane();

    // Any number of times. Restoring into another query makes it share the objects: drop the first query then.
    void Restaure(CRequete& clRequete) const;

    // For CObjetModele::Memorise.
    template <class T>
    void Retient(T& clObjet)
    {
        m_tabEtats.push_back(std::make_unique<TEtat<T>>(clObjet));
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
    };

    template <class T>
    struct TEtat final : IEtat
    {
        explicit TEtat(T& clObjet) : pclObjet(&clObjet), clCopie(clObjet) {}
        void Restaure() const override { *pclObjet = clCopie; }

        TRef<T> pclObjet;
        T clCopie;
    };

    std::unique_ptr<stModeleRequete> m_pstModele;
    std::vector<std::unique_ptr<IEtat>> m_tabEtats;
    std::unordered_set<const CObjetModele*> m_clDejaVus;
};
