#pragma once

#include "contract/projet/projet.h"
#include "host/project/element_list.h"

namespace host
{

// Which queries use which. It is kept in the project file, so that a save reaches queries not opened since the start.
class ReferenceIndex final : public ISuiviElements
{
public:
    ReferenceIndex(IniFile& projectFile, const ElementList& elements);

    void setUses(TextView name, const std::vector<Text>& used);
    // False when the project file could not be written.
    bool rename(TextView name, TextView newName);

    std::vector<Text> elementsUtilisant(TextView name) const override;

    // The folder decides what belongs to the project: a file from elsewhere stays a stranger.
    eAccueil accueilleInconnu(TextView) override { return eAccueil::Ignore; }
    void finAccueil() override {}
    bool enregistre(TextView name, eTypeElement, std::uint32_t) override { return m_elements.find(name); }

private:
    IniFile& m_projectFile;
    const ElementList& m_elements;
};

}  // namespace host
