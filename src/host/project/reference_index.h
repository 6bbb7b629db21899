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

    // A renamed query's users follow it one by one once its file has moved, so the renaming is written ahead: those
    // that a stopped program, or a holder, left behind follow it at the next synchronisation. False when the project
    // file could not be written.
    bool rememberRename(TextView name, TextView newName);
    // The former names and the names they became, in the order of the former; not those of a query that this run has
    // renamed and not saved since, whose file has not moved yet.
    std::vector<std::pair<Text, Text>> unfollowedRenames() const;
    // Every user of the query that had that name has followed it.
    void forgetRename(TextView name);

    // The folder decides what belongs to the project: a file from elsewhere stays a stranger.
    eAccueil accueilleInconnu(TextView) override { return eAccueil::Ignore; }
    void finAccueil() override {}
    bool enregistre(TextView name, eTypeElement, std::uint32_t) override { return m_elements.find(name); }

private:
    IniFile& m_projectFile;
    const ElementList& m_elements;
};

}  // namespace host
