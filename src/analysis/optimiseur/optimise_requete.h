#pragma once

// analysis/optimiseur asks the host which keys would make some queries faster, merges the answers and scores them.

#include "contract/optimiseur.h"
#include "lib/chaine.h"
#include "lib/verrou_base.h"

#include <atomic>
#include <deque>

class CRequete;
class IProjet;

// One key, however many queries ask for it.
struct COptimObjetDetail
{
    int nIdentifiant = 0;  // what a row of a window knows it by
    stCleProposee stCle;
    CTString sCheminAnalyse;
    int nScore = 0;          // its number of items, for each selected query that asks for it
    bool bAppliquer = true;  // the user's check mark

    bool bEstComposee() const { return stCle.tabRubriques.size() > 1; }

    // What applying it does, in a sentence.
    CTString sGetDescription() const;
    // Why it serves that query, in a sentence; empty when the host did not say what it spares the plan.
    CTString sGetRaison(TextView sRequete) const;
    CTString sGetDescriptionRTF() const;
    // "OptimCleComp_Nom_Preno"
    CTString sGetNomCle() const;
};

// One query.
struct COptimObjet
{
    CTString sNom;
    stDemandeOptimisation stDemande;
    bool bSelectionne = true;
    bool bAnalyse = false;
    bool bEchec = false;
    CTTableauPtr<COptimObjetDetail> tabPropositions = {};
};

enum class eVueOptim
{
    Pertinence = 1,
    Objet = 2,
    Fichier = 3,
};

// A proposal in a view, and what the view files it under: its score, a query or its data file.
struct stLigneOptim
{
    CTString sEntete;
    const COptimObjetDetail* pclDetail;
};

class COptimiseRequete
{
public:
    // Told the name of each query before it is handled, then an empty name.
    using Progression = std::function<void(TextView sNom, int nIndice)>;

    // False, adding nothing, unless it is a SELECT or a union whose result items are known.
    bool bAjouteRequete(CRequete& clRequete);
    bool bAjouteObjet(IProjet* piProjet, TextView sNom);
    std::vector<COptimObjet>& tabGetObjets() { return m_tabObjets; }

    // Analyses the selected queries that have not been yet. False when cancelled: only the view by query then shows
    // something, what the queries analysed so far ask for; and another run goes on from there.
    bool bLance(const Progression& Signale = {});
    void Annule() { m_bAnnule = true; }

    // Every query is selected and to be analysed again. The database's context is let go.
    void Reinitialise();
    // From the first run, the engine holds the database's context, so that what it proposes still holds when the keys
    // are written; the write lets it go first, and so does the engine's end.
    void LibereContexte() { m_clContexte.reset(); }

    // The proposals of the selected queries, the highest score first.
    const CTTableauPtr<COptimObjetDetail>& tabGetListeTriee() const { return m_tabListeTriee; }
    // The selected queries that ask for at least one key: several may ask for the same one, and one for several.
    int nGetNbRequetesAOptimiser() const;
    // Some selected query was looked at, and none could be read: no proposal then does not mean that no key would help.
    bool bAucuneEtudiee() const;
    std::vector<stLigneOptim> tabGetVue(eVueOptim eVue) const;
    COptimObjetDetail& clGetDetail(int nIdentifiant) { return m_tabDetails.at(nIdentifiant); }

    // The analyses of the checked proposals, each once.
    CTStringArray tabCollecteCheminsAnalyses() const;

    // What the host's optimiser is asked about a query; nothing for one that bAjouteRequete refuses.
    static std::optional<stDemandeOptimisation> stDemandePour(CRequete& clRequete);
    // The same, with the query's SQL as it stands, already written.
    static std::optional<stDemandeOptimisation> stDemandePour(CRequete& clRequete, CTString sSQL);
    // Null when the host has none.
    static std::unique_ptr<IOptimSQL> piCreeComposant();

private:
    void Analyse(COptimObjet& clObjet, IOptimSQL& iComposant);
    COptimObjetDetail& clFusionne(const stCleProposee& stCle, TextView sCheminAnalyse);
    void ConstruitListeTriee();
    std::vector<stLigneOptim> tabGetVueParFichier() const;

    std::vector<COptimObjet> m_tabObjets;
    std::deque<COptimObjetDetail> m_tabDetails;
    CTTableauPtr<COptimObjetDetail> m_tabListeTriee;
    std::atomic<bool> m_bAnnule = false;
    std::optional<CVerrouContexteBase> m_clContexte;
};
