#pragma once

#include "platform/gui/data_package.h"

class CRequete;

// A whole query, as the clipboard and drags carry it. Every form is rendered at once: what was copied neither follows
// later edits nor needs the query to stay open.
class COleRequeteDataSource
{
public:
    explicit COleRequeteDataSource(CRequete& clRequete);

    const gui::DataPackage& clGetDonnees() const { return m_clDonnees; }

private:
    void RendNomRequete(const CRequete& clRequete);
    // Leaves that form out when the query cannot be written.
    void RendDonneesRequete(CRequete& clRequete);

    gui::DataPackage m_clDonnees;
};
