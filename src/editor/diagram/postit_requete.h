#pragma once

#include "canvas/postit.h"
#include "contract/objet.h"

class CDocRequete;
class CRequete;

// The sticky notes of queries. They belong to the element, which stores them in its listed part whether or not a
// diagram shows them; writing, changing and removing one are steps of the document's history.
class CPostItEditeurRequete : public IElementListe
{
public:
    // Those that are pinned on its diagram.
    static std::vector<TRef<CPostIt>> tabGetPostIts(CRequete& clRequete);
    static void AfficheListPostIt(CDocRequete& clDocument);

    // The first two ask the user for the text. A note left empty is removed.
    static void CreePostIt(CDocRequete& clDocument, gui::Point ptCoin);
    static void EditePostIt(CDocRequete& clDocument, CPostIt& clNote);
    static void SupprimePostIt(CDocRequete& clDocument, CPostIt& clNote);

    bool bEcritDansElement(IEdObjet& iObjet, CTQBuffer& clBuffer) override;
    bool bLitDepuisElement(IEdObjet& iObjet, CTQBuffer& clBuffer) override;
};

CPostItEditeurRequete* pclGetPostItEditeur();
