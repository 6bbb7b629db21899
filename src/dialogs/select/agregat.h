#pragma once

// The windows on the aggregate, and on the grouping, of what the facade has selected.

#include "analysis/description/langage_naturel.h"
#include "dialogs/base/dialogue_requete.h"
#include "model/codes.h"

class CRequeteAccess;
class CTStringRTF;
struct stSelectionRequete;

// A count of a file's records that the query shows, when it joins that file to others.
std::optional<stComptageJoint> stGetComptageJoint(const CRequete& clRequete, const stSelectionRequete& stSelection);

// Says in French what is about to be computed, and adds it at OK. On an item that has that aggregate already,
// OK only applies the DISTINCT box.
class CTQReqSelectAgregat : public CTQDialogRequete
{
public:
    CTQReqSelectAgregat(CRequeteAccess& clAcces, eAgregat eFonction, bool bModifiable, gui::WindowHandle hParent);

private:
    void vInit() override;
    void RET() override;

    void AffichePhrase();
    void DecritRubrique(CTStringRTF& clPhrase) const;
    CTStringArray tabNomsGroupes() const;

    CRequeteAccess& m_clAcces;
    eAgregat m_eFonction;
};

// The same on the aggregate that the selection has.
struct CTQReqModifAgregat : CTQReqSelectAgregat
{
    CTQReqModifAgregat(CRequeteAccess& clAcces, bool bModifiable, gui::WindowHandle hParent);
};

class CTQReqModifGroupe : public CTQDialogRequete
{
public:
    CTQReqModifGroupe(CRequeteAccess& clAcces, bool bModifiable, gui::WindowHandle hParent);

private:
    void vInit() override;
    void RET() override;
    bool bDegroupe();

    CRequeteAccess& m_clAcces;
};
