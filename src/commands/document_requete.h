#pragma once

// commands/ holds every change that can be made to a query, each as an undoable command (fonc_util_requete.h):
// on the query as a whole (requete/), on its items (rubriques/) and on its conditions and joins (conditions/).
// Scripts name them through the registry, windows through the editing facades (facades/), and changes to the analysis
// through the synchronisation (synchro/). All they know of the query's document is the interface below.

#include "framework/undo/fonc_util.h"
#include "lib/id_texte.h"

class CContremaitre;
class CDocumentObjetTQ;
class CRequete;
class IGlobalAnalyse;

class IDocumentRequete
{
public:
    // This very document, as the framework sees it: nExecuteFonc, bEstModifiable, the save and the close.
    virtual CDocumentObjetTQ& clGetDocument() = 0;
    virtual CRequete& clGetRequete() const = 0;
    // Null when the query has none.
    virtual IGlobalAnalyse* piGetAnalyse() const = 0;
    virtual void RechargeAnalyse() = 0;

    // Whether the end of a batch of changes refreshes the document. Answers the former value.
    virtual bool bSetMiseAJourAuto(bool bAuto) = 0;
    // Drops the items and files that the query no longer uses, checks its joins, and refreshes.
    virtual void NettoieEtRafraichit() = 0;

    // Takes over a dialog's history, without refreshing: see CContremaitre::nFusionne.
    virtual eExecution FusionneUndo(CContremaitre& clAutre, bool bGroupe, IdTexte eLibelle) = 0;

    // The query in French, as rich text.
    virtual CTString sDecritRequete(int nLangue) = 0;

    // Tells those who read the query's result that it may have changed.
    virtual void NotifieModifResultat() = 0;

protected:
    virtual ~IDocumentRequete() = default;
};

// The document that a command on a query is given. Throws when it holds no query.
IDocumentRequete& iGetDocumentRequete(CDocUndoRedo& clDocument);
