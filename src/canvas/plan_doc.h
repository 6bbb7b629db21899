#pragma once

// canvas/ is the diagram library. It knows nothing of what a diagram means.
//
// A plan document (this header) holds objects: boxes (objet.h, entite.h), the lines between them (ligne.h, routed by
// routage.h) and sticky notes (postit.h). It can be laid out, drawn and stored (archive.h) without any window.
// A plan (plan.h) is the window in which the user sees it and handles it. What the user asks for comes back to the
// owner of the document through its hooks.
//
// Objects are counted: a hook may empty the plan while its caller still holds one of them.

#include "canvas/objet.h"
#include "lib/conversion.h"

#include <functional>

class CGLine;
class clGPlan;

enum class eMiseEnForme
{
    Boites = 1,   // an entity that ends the flow grows to show its rows
    Liaisons = 2  // the links between rows are routed again
};

class clGPlanDoc
{
public:
    clGPlanDoc() = default;
    clGPlanDoc(const clGPlanDoc&) = delete;
    clGPlanDoc& operator=(const clGPlanDoc&) = delete;
    virtual ~clGPlanDoc();

    // False for an object that is already in a plan.
    bool bAddObject(clGObject& clObjet);
    bool bAddObject(clGObject& clObjet, eStyleObjet eStyle, const gui::Rect& rPosition);
    // Adds the line, from the first object to the second.
    void LinkObject(CGLine& clLigne, clLinkedObject& clDepart, clLinkedObject& clArrivee);

    // The object leaves the plan, and stays usable for whoever holds it.
    void DeleteGObject(clGObject& clObjet);
    // Annotations stay.
    void SupprimeTout();
    bool bEstVide() const;

    const std::vector<TRef<clGObject>>& tabGetObjets() const { return m_tabObjets; }
    std::vector<clGObject*> CollecteObjetsType(TypeObjet eType) const;

    template <class T>
    std::vector<T*> tabGetObjetsDeClasse() const
    {
        std::vector<T*> tabTrouves;
        for (clGObject* pclObjet : m_tabObjets)
            if (auto* pclTrouve = pclConvertit<T>(pclObjet))
                tabTrouves.push_back(pclTrouve);
        return tabTrouves;
    }

    // The frontmost; null when there is none.
    clGObject* GetObjectFromPoint(gui::Point pt) const;

    // Routes every line.
    void MiseEnForme_JAUGE();
    void OnMiseEnForme_JAUGE(eMiseEnForme eMode);

    // The smallest rectangle that holds everything, up to that layer.
    gui::Rect clGetGlobalRect(eCalque eDernier = eCalque::Annotations) const;

    // With a phase, the flow is shown moving.
    void Dessine(gui::Painter& clPeintre, const gui::Rect& rZone, std::optional<int> nPhaseFlux = {}) const;
    void DessineSi(gui::Painter& clPeintre, const std::function<bool(const clGObject&)>& bMontre,
                   std::optional<int> nPhaseFlux = {}) const;

    // Reading replaces the diagram, and leaves it alone when it throws CArchiveException.
    void SerializeDocument(CArchive& ar);

    // The windows that show the document; the first one, null when there is none.
    const std::vector<clGPlan*>& tabGetVues() const { return m_tabVues; }
    clGPlan* pclGetView() const { return m_tabVues.empty() ? nullptr : m_tabVues.front(); }
    void Invalidate() const;
    // Objects came or went: the windows work out again how far they scroll.
    void SignaleEtendue() const;

    // A document may leave its objects behind while no window shows them, and make them here: a view asks before it
    // reads them, and so must whoever reads the objects of such a document.
    virtual void AssureAJour() {}

    // Whether the user may change the plan. It may ask the user a question first.
    virtual bool bDemandeModification() = 0;
    // The user has moved or resized something.
    virtual void OnPlanModifie() = 0;
    // The user asks for the object to go. The library removes nothing by itself.
    virtual void OnSupprimeObjet(clGObject& clObjet) = 0;
    // The user has drawn this line to its end.
    virtual void OnNewLink_JAUGE(CGLine& clLigne, clLinkedObject& clDepart, clLinkedObject& clArrivee) = 0;

private:
    friend class clGPlan;

    std::vector<gui::Rect> tabGetRectBoites() const;
    void AgranditEntitesFinales();

    std::vector<TRef<clGObject>> m_tabObjets;
    std::vector<clGPlan*> m_tabVues;
};

// Makes the library's own classes known to archives, then forgets every class.
void MGR_InitDLL();
void MGR_FinDLL();
