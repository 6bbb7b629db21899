#pragma once

// dialogs/wizards/modification describes an INSERT, an UPDATE or a DELETE item by item. Its windows work on a list of
// their own (CAssistRequeteManip), which is written into a query in one pass at the end.

#include "model/conditions/cond_sel.h"

class IGlobalAnalyse;

// One item of the file, with what the query does to it. Its objects are its own: no query holds them.
struct CAssistRubrique
{
    CAssistRubrique(CRubrique& clSource, IGlobalAnalyse* piAnalyse);

    // "Client.Ville est égal à {Param1}"
    CTString GetTexteCondition(const CCondSel& clCondition) const;
    // One condition a line.
    CTString sGetDescription() const;
    // "(Valeur): Lyon"; empty for an item that gets no value.
    CTString GetTexteValeur() const;

    TRef<CRubrique> pclRubrique;
    CTString sNomComplet;
    CTString sNomAffiche;
    CTString sLibelle;
    // Its type in the database, so that a value can be told from what the column takes.
    eQBTYPES eType = eQBTYPES::Inconnu;

    // The value is never null: it waits there while the item is unticked.
    bool bAffectee = false;
    TRef<CValSel> pclValeur;

    TListe<CCondSel> tabConditions;
};
