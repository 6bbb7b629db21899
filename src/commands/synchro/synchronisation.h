#pragma once

// commands/synchro makes the queries of a project follow the changes of its analysis and of one another, in three
// steps that the host drives: see contract/synchronisation.h.

#include "contract/synchronisation.h"
#include "model/journal.h"

class CDocTQTemplate;
class IDocumentRequete;

// The changes of an analysis; those that a query was just saved with (see IDestinataireModifications).
TRef<IInfoSynModification> piCreeModificationsAnalyse(IProjet* piProjet,
                                                      std::span<const stChangementAnalyse> tabChangements);
TRef<IInfoSynModification> piCreeModificationsRequete(IDocumentRequete& iDocument,
                                                      std::span<const CModifEltRequete> tabModifications,
                                                      TextView sAncienNom, TextView sNouveauNom);
// The renaming of a saved query of the project, as its save told it.
TRef<IInfoSynModification> piCreeRenommageRequete(IProjet& iProjet, TextView sAncienNom, TextView sNouveauNom);

// Hangs under the changes the places of one query that they touch. False when there is none.
bool bSynchroniseAnalyse(IDocumentRequete& iDocument, IListeSynModification& iModifications);

// The same for every query of the project. Those that are touched stay open until one of the two calls below.
void SynchroniseRequetes(CDocTQTemplate& clModele, IProjet& iProjet, IListeSynModification& iModifications);

// Runs the chosen actions, saves the queries, and closes those that were opened for this. A query that could not be
// fixed or saved stays open with its changes, and the answer is false.
bool AppliqueSynchronisation(IListeSynModification& iModifications);

// Closes them without a change.
void FermeSynchronisation(IListeSynModification& iModifications);
