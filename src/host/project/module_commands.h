#pragma once

#include "commandes/cadre.h"
#include "commandes/document.h"
#include "commandes/editeur.h"
#include "commandes/plan.h"
#include "commandes/requete.h"
#include "platform/docview/command.h"

// The module's commands that the host sends of its own accord, or must know of. Their numbers are the module's
// command table's, in resources/commands.
namespace host::commands
{

inline constexpr docview::CommandId ToggleGrid = eCommandePlan::Grille;
inline constexpr docview::CommandId ReloadIfChanged = eCommandeDocument::RechargerSiModifie;
inline constexpr docview::CommandId ShowCode = eCommandeRequete::CodeSQL;
inline constexpr docview::CommandId ListUndoSteps = eCommandeCadre::ListeAnnulations;
inline constexpr docview::CommandId ListRedoSteps = eCommandeCadre::ListeRetablissements;
inline constexpr docview::CommandId TestQuery = eCommandeRequete::Tester;
inline constexpr docview::CommandId SaveRecoveryVersion = eCommandeDocument::SauverRecuperation;
inline constexpr docview::CommandId CreateReport =
    eCommandeRequete::CreerEtat;  // hands the query to the host's report service
inline constexpr docview::CommandId OptimiseProject = eCommandeEditeur::OptimiserProjet;
inline constexpr docview::CommandId ConfigureAdvice = eCommandeEditeur::ConfigurerConseils;
inline constexpr docview::CommandId RightsChanged = eCommandeDocument::DroitsChanges;
inline constexpr docview::CommandId NewQuery = eCommandeEditeur::NouvelleRequete;
inline constexpr docview::CommandId ImportQueries = eCommandeEditeur::ImporterRequetes;

}  // namespace host::commands
