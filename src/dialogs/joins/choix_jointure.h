#pragma once

#include "framework/dialog/dialogue_pilote.h"

class CDetermineJointureRequete;

// The user browses the ways to join the files of a query, each applied to the query in turn, and picks one.
// The caller then applies that one for good.
class CTQChoixJointure : public CTQDialogPilot
{
public:
    struct stDessin
    {
        std::vector<std::uint8_t> tabImage;  // a BMP file; empty when it could not be drawn
        std::vector<gui::Rect> tabPlaces;    // where the boxes of the files asked for lie in it
    };
    // The diagram of the query as it is now, and where the boxes of those files lie in it: nothing when its document
    // has no view.
    using FonctionDessin = std::function<std::optional<stDessin>(const CTStringArray& tabFichiers)>;

    CTQChoixJointure(CDetermineJointureRequete& clDetermination, FonctionDessin fnDessine, gui::WindowHandle hParent);

    // The best one when the user cancels: browsing has replaced the query's joins, and it needs some.
    int nGetProposition() const { return m_nProposition; }

private:
    void vInit() override;
    void RET() override;

    void EcritTitre() const;
    void Decale(int nPas);
    void Montre(int nLigne);
    void MontreDessin(int nLigne) const;

    CDetermineJointureRequete& m_clDetermination;
    FonctionDessin m_fnDessine;
    // By proposal: the files that its own links touch, where the diagram shows what it adds.
    std::vector<CTStringArray> m_tabFichiersPropres;
    int m_nProposition;
};
