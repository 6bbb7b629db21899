#pragma once

class ICadreHote;

inline constexpr int nBARRE_OUTILS_REQUETE = 16001;

// Gives the host the module's buttons, the toolbar and the editing menu of a query view, and its status panes.
// The end-user reports product gets fewer of them.
void EnregistreBarres(ICadreHote& iCadre);
