#pragma once

#include "framework/dialog/dialogue_pilote.h"

class CDetermineJointureRequete;

// The user browses the ways to join the files of a query, each applied to the query in turn, and picks one.
// The caller then applies that one for good.
class CTQChoixJointure : public CTQDialogPilot
{
public:
    // The diagram of the query as it is now, as a BMP file: nothing when its document has no view, and no bytes when
    // it could not be drawn.
    using FonctionDessin = std::function<std::optional<std::vector<std::uint8_t>>()>;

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
    int m_nProposition;
};
