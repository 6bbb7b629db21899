#pragma once

#include "platform/gui/data_package.h"

class CDocRequete;
class COleAnalyseRead;

// What a query document makes of data dropped or pasted on it: a copy of a query, a new query on data files,
// result items, or queries to open.
class CDepotRequete
{
public:
    explicit CDepotRequete(CDocRequete& clDocument) : m_clDocument(clDocument) {}

    // The effect that the data has, or would have without bDepose.
    gui::DropEffect nDepose(const gui::DataPackage& clDonnees, bool bDepose);

    // While a drag stays over the view its effect is worked out once, then remembered.
    gui::DropEffect OnDropDonnees(const gui::DataPackage& clDonnees);
    void RazEffetDepot() { m_eEffet.reset(); }

private:
    gui::DropEffect eDeposeAnalyse(const gui::Bytes& tabBloc, bool bDepose);
    bool bDupliqueRequete(TextView sNom);
    void DeposeFichiers(const COleAnalyseRead& clEntrees);
    bool bNouvelleRequeteFichiers(const COleAnalyseRead& clEntrees);
    void DeposeRubriques(const COleAnalyseRead& clEntrees);
    bool bDeposeGroupe(const gui::Bytes& tabBloc);
    bool bDeposeGroupeExplorateur(const gui::Bytes& tabBloc);

    CDocRequete& m_clDocument;
    std::optional<gui::DropEffect> m_eEffet;
};
