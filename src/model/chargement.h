#pragma once

// Opening the queries of a project.

#include "framework/element/manip_objet_tq.h"

class CRequete;

// The registry of open queries.
class CManipRequete : public CManipObjetTQ
{
public:
    std::uint32_t nGetTypeObjet() const override;

protected:
    TRef<CObjetTQ> pclCreeObjet(IProjet* piProjet) override;
    IdTexte nGetMessageSauvegarde() const override;
};

CManipRequete& clGetManipRequete();

struct stOptionsChargement
{
    bool bLectureEcriture = false;
    bool bSansModele = false;        // the element as it opens: its model is neither loaded nor checked
    bool bSansVerification = false;  // not checked against the analysis
    bool bSansFichier = false;       // only a query that is found without going to its file
    bool bOuverteDabord = false;     // a query open under that name will do, whatever its project
};

// By name, by path or by both; without a project, in the current one. Null when it cannot be opened or read.
TRef<CRequete> pclChargeRequete(IProjet* piProjet, TextView sNom, TextView sChemin = {},
                                const stOptionsChargement& stOptions = {});

// A new, empty query in the registry, with no file yet. Null when its name is taken.
TRef<CRequete> pclNouvelleRequete(TextView sNom, IProjet* piProjet);

// The project of the query's element, else the current one; may be null.
IProjet* piGetProjetRequete(const CRequete* pclRequete);
