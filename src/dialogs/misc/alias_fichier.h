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

// The name under which an item of that file most likely belongs to the query: when the query reads the file only
// under aliases, the first of them; otherwise none, which is the file's own name.
CTString sAliasProbable(const CRequete& clRequete, TextView sFichier);

// The alias through which an item of that file is to be read; empty for none. The user is only asked when the query
// has the file under an alias, and the question proposes sAliasProbable. Nothing when the user cancels, or when
// bVerifieNomFichierLibre refuses.
// bMessageAjout says, above the question, that what is being added may belong to the file already there.
std::optional<CTString> sChoisitAliasExistant(const CRequete& clRequete, TextView sFichier, gui::WindowHandle hParent,
                                              bool bMessageAjout = false);
