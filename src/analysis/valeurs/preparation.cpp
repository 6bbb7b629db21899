/*
 * Readies a query for a test run. It gathers the project's queries that the SQL reads as if they
 * were files, walking from each to its own sources, and produces the SQL with values in place of
 * parameters. A caller takes the values once from the main query, then passes the same ones for
 * that query and for each source.
 */
#include "analysis/valeurs/preparation.h"

#include "analysis/retro/wrapper_sql_analyse.h"
#include "lib/ressources.h"
#include "model/chargement.h"
#include "model/global_analyse.h"
#include "model/noms/tables_noms.h"
#include "model/services.h"
#include "textes/mode_test.h"

namespace
{

// The text also names the files of its sub-queries and of its parts, which the model does not list.
CTStringArray tabGetFichiersLus(CRequete& clRequete, IGlobalAnalyse& iAnalyse)
{
    CTStringArray tabNoms;
    // The analysed text is preferred. If it cannot be analysed, the model's own list of files is
    // used, except for a union, which then yields no names.
    if (CWrapperSQLAnalyse clAnalyseur(&iAnalyse); clAnalyseur.bAnalyse(clRequete.GenereSQL()))
        for (const Text& sNom : clAnalyseur.stGetResultat().pclArbre->tabFichiers)
            tabNoms.push_back(sNom);
    else if (clRequete.eGetType() != eTypeRequete::Union)
        for (const TRef<CFicSrc>& pclFichier : clRequete.tabGetFichiersSource())
            tabNoms.push_back(pclFichier->sGetNom());
    return tabNoms;
}

void CollecteSources(CRequete& clRequete, IGlobalAnalyse& iAnalyse, CHashNomLogique& clVus,
                     TListe<CRequete>& tabSources)
{
    for (const CTString& sNom : tabGetFichiersLus(clRequete, iAnalyse))
    {
        // The name is marked as seen before anything is loaded, so a query read from two places is
        // collected once and a cycle of queries ends.
        const TRef<IFichierGenerique> piFichier = clVus.bAjoute(sNom) ? iAnalyse.piGetFichierParNom(sNom) : nullptr;
        if (!piFichier || !piFichier->bEstRequete())
            continue;
        if (const TRef<CRequete> pclSource = pclChargeRequete(iAnalyse.piGetProjet(), sNom))
        {
            // Its own sources go first: if A reads B and B reads C, the list is C, then B.
            CollecteSources(*pclSource, iAnalyse, clVus, tabSources);
            tabSources.push_back(pclSource);
        }
    }
}

}  // namespace

TListe<CRequete> tabCollecteRequetesSources(CRequete& clRequete, IGlobalAnalyse& iAnalyse)
{
    CHashNomLogique clVus;
    // The starting query counts as seen, so it never enters its own list, even when one of its
    // sources reads it.
    clVus.bAjoute(clRequete.GetNom());
    TListe<CRequete> tabSources;
    CollecteSources(clRequete, iAnalyse, clVus, tabSources);
    return tabSources;
}

std::vector<stValeurParametre> tabGetValeursTest(const CRequete& clRequete)
{
    std::vector<stValeurParametre> tabValeurs;
    // An inactive parameter gives no value at all, which differs from an active one whose value is
    // empty.
    for (const TRef<CParam>& pclParametre : clRequete.tabGetParametres())
        tabValeurs.push_back({pclParametre->sGetNom(), pclParametre->bEstActif()
                                                           ? std::optional<CTString>(pclParametre->sGetValeur())
                                                           : std::nullopt});
    return tabValeurs;
}

stTexteAvecValeurs stGenereAvecValeurs(CRequete& clRequete, IAnalyse& iAnalyse,
                                       std::span<const stValeurParametre> tabValeurs, const stOptionsSQL& stOptions,
                                       const std::function<CTString(const CTString&)>& fnRetouche)
{
    const stTexteSQL stTexte = clRequete.stGenereSQL(stOptions);
    // Only the first missing query is named in the error, and the text is not passed on to the SQL
    // builder.
    if (!stTexte.tabRequetesManquantes.empty())
        return {std::nullopt, clFormateMessageRes(eTexte::TestRequeteManquante, stTexte.tabRequetesManquantes.front())};
    const ISqlSauve* piConstructeur = piGetConstructeurSQL();
    const CTString sSQL = fnRetouche ? fnRetouche(stTexte.sSQL) : stTexte.sSQL;
    return piConstructeur ? piConstructeur->texteAvecValeurs(sSQL, iAnalyse, tabValeurs) : stTexteAvecValeurs();
}

stSourceTest stPrepareSource(CRequete& clSource, IAnalyse& iAnalyse, std::span<const stValeurParametre> tabValeurs)
{
    // If the generation fails, the source keeps its name and gets an empty text; the reason is not
    // passed on.
    return {clSource.GetNom(), stGenereAvecValeurs(clSource, iAnalyse, tabValeurs).sSQL.value_or(CTString())};
}
