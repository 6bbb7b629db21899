#pragma once

#include "dialogs/base/dialogue_requete.h"

class CRequete;
class CRequeteAccess;

// The name under which a query uses a data file: the file's own, an alias that it already has, or a new one.
class CTQSaisieAliasFichier : public CTQDialogRequete
{
public:
    // bMessageAjout explains why adding an item asks the question; bSaisie allows a new alias.
    CTQSaisieAliasFichier(const CRequeteAccess& clAcces, TextView sFichier, TextView sAlias, bool bModifiable,
                          gui::WindowHandle hParent, bool bMessageAjout, bool bSaisie);
    // Without a facade there is no new alias.
    CTQSaisieAliasFichier(const CRequete& clRequete, TextView sFichier, TextView sAlias, bool bModifiable,
                          gui::WindowHandle hParent, bool bMessageAjout);

    // Once validated; empty for none.
    const CTString& sGetAlias() const { return m_sAlias; }

private:
    void vInit() override;
    void RET() override;
    void AfficheAliasCourant() const;
    bool bPrendNouvelAlias();

    const CRequete& m_clRequete;
    const CRequeteAccess* m_pclAccesSaisie = nullptr;  // null when no alias may be typed
    CTString m_sFichier;
    CTString m_sAlias;
    bool m_bMessageAjout;
};

// False, and the user is told why, when the query has given the file's name as an alias to one of its files.
bool bVerifieNomFichierLibre(const CRequete& clRequete, TextView sFichier);

// The alias through which an item of that file is to be read; empty for none. The user is only asked when the query
// has the file under an alias. Nothing when the user cancels, or when bVerifieNomFichierLibre refuses.
std::optional<CTString> sChoisitAliasExistant(const CRequete& clRequete, TextView sFichier, gui::WindowHandle hParent);
