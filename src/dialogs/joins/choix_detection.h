#pragma once

#include "framework/dialog/dialogue_pilote.h"
#include "model/requete.h"

// Asks what to do with the files from which the query takes no item, and with those that are not joined yet.
class CFenChoixDetectionJointure : public CTQDialogPilot
{
public:
    CFenChoixDetectionJointure(gui::WindowHandle hParent, stListeFichiers stInutilises, stListeFichiers stNonRelies);

    // Once validated: whether to run the detection, and how. It is the detection that removes the files.
    bool bDetecte() const { return m_bDetecte; }
    stOptionsVerification stGetOptions() const { return {.bGardeJointures = m_bGardeFichiers}; }

private:
    void vInit() override;
    void RET() override;

    stListeFichiers m_stInutilises;
    stListeFichiers m_stNonRelies;
    bool m_bDetecte = false;
    bool m_bGardeFichiers = true;
};
