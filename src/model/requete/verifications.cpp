// The checks of a query against its analysis, and of its files and joins.

#include "contract/arbre_sql.h"
#include "lib/hote.h"
#include "lib/ressources.h"
#include "model/global_analyse.h"
#include "model/jointures/cycle_detection.h"
#include "model/noms/tables_noms.h"
#include "model/requete.h"
#include "model/services.h"
#include "textes/modele_messages.h"

namespace
{
using EnsembleRubriques = std::unordered_set<const CRubrique*>;

// In one walk, what bRubriqueAnalyseUtilisee tells of a single item; the joins apart.
CTTableauPtr<CRubrique> tabRubriquesLues(const CRequete& clRequete)
{
    // Three sources are merged: the query's own tree, its groups and the targets of its INSERT
    // assignments. The same item can come in more than once, which is harmless because the callers
    // work with sets.
    CTTableauPtr<CRubrique> tabRubriques = clRequete.CollecteRubriquesType(eGenreRubrique::Analyse);
    for (CRubGroupe* pclGroupe : clRequete.tabGetRubriquesGroupe())
        pclGroupe->CollecteRubriquesType(tabRubriques, eGenreRubrique::Analyse);
    for (const CInsertRubrique* pclAffectation : clRequete.tabGetInsertRubriques())
    {
        if (CRubAnalyse* pclCible = pclAffectation->pclGetRubriqueAnalyse())
            tabRubriques.push_back(pclCible);
    }
    return tabRubriques;
}

// The given analysis wins; without one the query's own is looked up. The result may still be null,
// so both callers test it before use.
TRef<IGlobalAnalyse> piAnalyseDonneeOuPropre(IGlobalAnalyse* piAnalyse, const CRequete& clRequete)
{
    return piAnalyse ? TRef(piAnalyse) : piGetAnalyseRequete(&clRequete);
}
}  // namespace

// Leaves the verdict in m_bAnalyseValide. Without bDetaille the presence of an analysis is enough
// and the query is just registered with it; with bDetaille files and items are compared, and only
// a success is reported through SetRequeteValide.
void CRequete::VerifieAnalyse(IGlobalAnalyse* piAnalyse, bool bDetaille)
{
    // Queries that read from each other bring the check back here.
    if (m_bVerificationEnCours)
        return;

    const TRef<IGlobalAnalyse> piVerifiee = piAnalyseDonneeOuPropre(piAnalyse, *this);
    m_bAnalyseValide = piVerifiee != nullptr;
    if (!piVerifiee)
        return;
    if (!bDetaille)
    {
        piVerifiee->EnregistreRequete(*this);
        return;
    }

    // Raised before the comparison, since opening a file by name can lead to another query and
    // from there back here. The nested call returns at once and leaves m_bAnalyseValide at the
    // provisional true set above.
    m_bVerificationEnCours = true;
    m_bAnalyseValide = bCorrespondAnalyse(*piVerifiee);
    m_bVerificationEnCours = false;
    if (m_bAnalyseValide)
        piVerifiee->SetRequeteValide(GetNom(), true);
}

bool CRequete::bCorrespondAnalyse(IGlobalAnalyse& iAnalyse) const
{
    const auto bHorsAnalyse = [&](const CTString& sFichier)
    { return bMemeNom(sFichier, GetNom()) || sFichier.starts_with(sPrefixeSousRequeteFrom); };

    // Held for the whole check, so that a query used as a file is opened once.
    std::vector<TRef<IFichierGenerique>> tabOuverts;
    for (const CFicSrc* pclFichier : tabGetFichiersSource())
    {
        if (bHorsAnalyse(pclFichier->sGetNom()) || pclFichier->dwGetValeur() != 0)
            continue;
        if (!tabOuverts.emplace_back(iAnalyse.piGetFichierParNom(pclFichier->sGetNom())))
            return false;
    }

    for (const CRubAnalyse* pclRubrique : tabGetRubriquesAnalyse())
    {
        const CTString sFichier = pclRubrique->pszGetNomFichier(true);
        if (bHorsAnalyse(sFichier))
            continue;
        const TRef<IFichierGenerique> piFichier = iAnalyse.piGetFichierParNom(sFichier);
        if (!piFichier)
            return false;

        const bool bConnue = pclRubrique->bNomVide() ||
                             piChercheRubrique(&iAnalyse, sFichier, pclRubrique->sGetNom()) ||
                             piFichier->pclGetIndexFullText(pclRubrique->sGetNom());
        // A missing item fails the check only if the query uses it, whereas a missing file has
        // already failed it above, even for an unused item.
        if (!bConnue && bRubriqueAnalyseUtilisee(pclRubrique))
            return false;
    }
    return true;
}

void CRequete::LitIdFichiersAnalyse(IGlobalAnalyse* piAnalyse)
{
    for (CFicSrc* pclFichier : tabGetFichiersSource())
        pclFichier->LitIdAnalyse(piAnalyse);
}

bool CRequete::bEstCompatibleRapo(IGlobalAnalyse* piAnalyse) const
{
    if (!bEstSelectGraphique() || !(stGetOptions().bVisibleRapo || bEstIntegre()))
        return false;

    // Dereferences piAnalyse, so it must not run before the null test below, which accepts the
    // query without looking at its files.
    const auto bRefuse = [&](const CFicSrc* pclFichier)
    {
        const TRef<IFichierGenerique> piFichier = piAnalyse->piGetFichierParNom(pclFichier->sGetNom());
        return !piFichier || !piFichier->bEstUtilisableRapo();
    };

    if (!piAnalyse)
        return true;
    // std::exchange reads and raises the flag in one step. If a query used as a file leads back
    // here, the nested call answers false and leaves the flag for the outer call to lower.
    if (std::exchange(m_bCompatibiliteEnCours, true))
        return false;
    const bool bCompatible = !tabGetFichiersSource().pclChercheSi(bRefuse);
    m_bCompatibiliteEnCours = false;
    return bCompatible;
}

// Tidies a graphical SELECT before its joins are worked out again; other queries pass untouched.
// Files go first, then items, because an item also counts as used while a remaining join condition
// reads it.
bool CRequete::bVerifieFichiers(IGlobalAnalyse* piAnalyse, const stOptionsVerification& stOptions)
{
    if (eGetType() != eTypeRequete::Select || !bEstGraphique())
        return true;

    if (stOptions.bReinitialise)
    {
        clGetJointures().RetireCondJointures();
        clGetJointures().VideLiensSupprimes();
    }
    SupprimeFichiersInutiles(stOptions.bGardeJointures);
    SupprimeRubriquesAnalyseInutiles();

    const bool bJointuresFaites = bVerifieJointures(piAnalyse, stOptions);
    VideFichiersAjoutesSupprimes();
    return bJointuresFaites;
}

void CRequete::SupprimeRubriquesAnalyseInutiles()
{
    CTTableauPtr<CRubrique> tabUtilisees = tabRubriquesLues(*this);
    for (const CCondJointure* pclCondition : clGetJointures().CollecteCondJointures())
        pclCondition->CollecteRubriquesType(tabUtilisees, eGenreRubrique::Analyse);

    // By name: a use may hold an item of its own that stands for the listed one.
    EnsembleRubriques clGardees(tabUtilisees.begin(), tabUtilisees.end());
    // The cast holds because both collections were filtered on eGenreRubrique::Analyse. The lookup
    // by name has to come before the erasure, while the items are still listed.
    for (const CRubrique* pclRubrique : tabUtilisees)
        clGardees.insert(pclChercheRubriqueAnalyse(static_cast<const CRubAnalyse*>(pclRubrique)->pszGetNomComplet()));

    if (std::erase_if(m_stModele.tabRubriquesAnalyse,
                      [&](const CRubAnalyse* pclRubrique) { return !clGardees.contains(pclRubrique); }) > 0)
        ReconstruitHashRubriquesAnalyse();
}

void CRequete::SupprimeFichiersInutiles(bool bGardeJointures)
{
    // A file that came in for a join stays once the query reads from it.
    CEnsembleNoms clLus;
    for (const CRubrique* pclRubrique : tabRubriquesLues(*this))
        clLus.insert(static_cast<const CRubAnalyse*>(pclRubrique)->pszGetNomFichier(false));

    // Runs from the last file to the first, as a removal shifts the indices after it: with three
    // files, dropping 2 leaves 0 and 1 in place.
    for (int nIndice = nGetNbFichiersSource() - 1; nIndice >= 0; --nIndice)
    {
        CFicSrc* pclFichier = pclGetFichierSource(nIndice);
        if (!clLus.contains(pclFichier->sGetAliasOuNom()) && !bFichierSourceUtilise(pclFichier, bGardeJointures))
            SupprimeFichierSource(pclFichier);
    }
    clGetJointures().RetireFichiersAbsents(tabGetFichiersSource());
}

bool CRequete::bJointuresAVerifier(IGlobalAnalyse& iAnalyse)
{
    return !TService<IDeterminationJointures>::iGet().bJointuresAJour(*this, iAnalyse) ||
           CCycleDetection(*this, &iAnalyse).nDetecte() > 0;
}

// False comes back in one case: the service did not apply its joins. Fewer than two files, no
// analysis, or joins that need no work all give true.
bool CRequete::bVerifieJointures(IGlobalAnalyse* piAnalyse, const stOptionsVerification& stOptions)
{
    CListeJointure& clJointures = clGetJointures();
    if (nGetNbFichiersSource() < 2)
    {
        clJointures.Vide();
        return true;
    }

    const TRef<IGlobalAnalyse> piLiaisons = piAnalyseDonneeOuPropre(piAnalyse, *this);
    if (!piLiaisons || !(stOptions.bRapport || stOptions.bReinitialise || bJointuresAVerifier(*piLiaisons)))
        return true;

    // Outer joins are noted before the service reworks the list and put back at the end, once
    // absent files are gone and the files are in order.
    CHashOuterJoin clJointuresExternes;
    clJointuresExternes.Memorise(clJointures);
    clJointures.VideLiensSupprimes();

    const auto stResultat =
        TService<IDeterminationJointures>::iGet().stDetermine(*this, *piLiaisons, stOptions.bSilencieux);
    m_nNbPropositions = stResultat.nNbPropositions;
    if (!stResultat.bAppliquee)
        return false;

    clJointures.RetireFichiersAbsents(tabGetFichiersSource());
    OrdonneFichiersSource();
    clJointuresExternes.Restaure(clJointures);
    if (bAUnProduitCartesien())
        SignaleProduitCartesien(stOptions.bRapport);
    return true;
}

bool CRequete::bAUnProduitCartesien() const
{
    // Linking n files takes at least n - 1 conditions: three files with one condition give 1 < 2,
    // a product. Enough conditions may still miss a file, as with two between A and B and none for
    // C, hence the second test.
    return nGetNbFichiersSource() >= 2 && (clGetJointures().nCompteCondJointures() < nGetNbFichiersSource() - 1 ||
                                           stListeFichiersNonRelies().nNombre > 0);
}

// A report gathers the warning in m_sAvertissement, a blank line apart from earlier text;
// otherwise the host application shows it, and without a host nothing happens.
void CRequete::SignaleProduitCartesien(bool bRapport)
{
    if (bRapport)
        m_sAvertissement +=
            (m_sAvertissement.empty() ? u"" : u"\r\n\r\n") + sChargeChaine(eTexte::AvertissementLiaisonCartesienne);
    else if (IApplicationHote* piHote = pclGetApplicationHote())
        piHote->afficheMessage(sChargeChaine(eTexte::TitreLiaisonCartesienne),
                               sChargeChaine(eTexte::MessageLiaisonCartesienne));
}
