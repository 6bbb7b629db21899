#pragma once

#include "contract/hote/pilotage.h"
#include "framework/undo/fonc_util.h"
#include "framework/undo/table_pilotage.h"

namespace docview
{
class DocumentTemplate;
}

// The undoable commands that a script may name.
class IRegistreFonc
{
public:
    virtual ~IRegistreFonc() = default;

    // An empty command, to be filled by bInitDepuisPilotage; null for an unknown name. Case is ignored.
    virtual PFoncUtil pclCreeFonctionnalite(TextView sNom) const = 0;
    virtual std::vector<TextView> tabGetNoms() const = 0;
};

// Runs the lines of a script. A name is looked for in the registry, in the tables of the active document, in the table
// of the derived pilot, then among the commands that every pilot has. Failures go to the host's message log.
class CPiloteEditeur : public IPiloteEditeur
{
public:
    // The registry and the template must outlive the pilot.
    CPiloteEditeur(const IRegistreFonc& clRegistre, docview::DocumentTemplate& clModele, TextView sNomModule);
    CPiloteEditeur(const CPiloteEditeur&) = delete;
    CPiloteEditeur& operator=(const CPiloteEditeur&) = delete;
    ~CPiloteEditeur() override = default;

    Text nomModule() const override { return m_sNomModule; }
    bool bExecuteCommande(ICommandePilotage& clCommande) override;
    bool bActiveDocument(ICommandePilotage& clCommande) override;
    void ListeCommandes() override;

protected:
    virtual CTablePilotage clGetTableDerivee() { return {}; }
    // What a command of the pilot's documents answers when none is active; nothing for a name that is none of theirs.
    virtual std::optional<Text> sRefusSansDocument(TextView sNom) const = 0;

    // Null when the active frame shows no document of the pilot's template. Its view is its activeView().
    CDocUndoRedo* pclGetDocumentActif() const;

private:
    const IRegistreFonc& m_clRegistre;
    docview::DocumentTemplate& m_clModele;
    Text m_sNomModule;
};
