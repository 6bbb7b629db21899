#pragma once

#include "dialogs/base/dialogue_requete.h"

class CReqGlimmer;
class CRequete;
class CRubrique;
enum class eSensLecture;

// Lets the user pick a value: among those of the data, or, for a sort parameter, among the result items of a query.
class CTQReqSelectChoixValeur : public CTQDialogRequete
{
public:
    // nContexte comes from CReqGlimmer::nAjouteContexte.
    CTQReqSelectChoixValeur(CReqGlimmer& clValeurs, int nContexte, TextView sValeur, gui::WindowHandle hParent);
    // The value is the name of a result item, which may be followed by " ASC" or " DESC".
    CTQReqSelectChoixValeur(CRequete& clRequete, TextView sValeur, gui::WindowHandle hParent);

    const CTString& sGetValeur() const { return m_sValeur; }

private:
    void vInit() override;
    void RET() override;

    void InitTri();
    void InitDonnees();
    void LitPage(eSensLecture eSens);

    CReqGlimmer* m_pclValeurs = nullptr;
    int m_nContexte = -1;
    CRequete* m_pclRequete = nullptr;
    CTString m_sValeur;
    CTString m_sTable;
};

// Lets the user pick one of the item's distinct values or, with bListe, one of the records of its file.
// clValeurs is open. Nothing when the user cancels, or has been told that the values cannot be read.
std::optional<CTString> sChoisitValeur(CReqGlimmer& clValeurs, CRequete& clRequete, CRubrique& clRubrique, bool bListe,
                                       TextView sValeurActuelle, gui::WindowHandle hParent);
