#pragma once

#include "commands/facades/requete_access_union.h"
#include "dialogs/select/description_requete.h"

// The description of a union, new or not: its parts and their order, beside all that a description window has.
class CTQReqUnionEdit final : public CTQDescriptionRequete
{
public:
    CTQReqUnionEdit(IDocumentRequete& iDocument, gui::WindowHandle hParent);

private:
    CRequeteAccessResultat& clAcces() override { return m_clAcces; }
    void vInit() override;
    void RemplitTables() override;
    bool bVerifieRequete() override;
    CTString sGetSQLRiche() override;
    bool bAideBasculeePourDeBon() const override { return true; }

    void RemplitRequetesDisponibles() const;
    void RemplitResultat();
    void OnAjoute();
    void OnSupprime();
    void DeplacePartie(int nNouvelleLigne, bool bSuit = true);

    CRequeteAccessUnion m_clAcces;
};
