/*
 * Edits the parameters of a query and the items that show them. Commands on one parameter share
 * CFoncParametre, which checks that the parameter is still in the query and then hands it to
 * clModifie; when a script is read, the derived class takes the second argument and the base
 * checks the count and finds the parameter by the first. The query keeps parameters and parameter
 * names in two lists, and a name may outlive its parameter to hold its place. Commands that add,
 * move, rename or remove a parameter therefore have to keep both lists in step.
 */
#include "commands/requete/parametres.h"

#include "commands/arguments_pilotage.h"
#include "commands/references.h"
#include "contract/hote/pilotage.h"
#include "model/noms/identificateurs.h"
#include "textes/etapes.h"
#include "textes/refus.h"

namespace
{

constexpr stFicheFonc VALEUR = {u"FModifieValeurParametre", eTexte::EtapeValeurParametre, 28};
constexpr stFicheFonc ACTIF = {u"FModifieActiveParametre", eTexte::EtapeValeurParametre, 28};
constexpr stFicheFonc COMMENTAIRE = {u"FModifieCommentaireParametre", eTexte::EtapeCommentaire, 28};
constexpr stFicheFonc INDICE = {u"FModifieIndiceParametre", eTexte::EtapeIndiceParametre, 32};
constexpr stFicheFonc NOM = {u"FModifieNomParametre", eTexte::EtapeRenommeRequete, 80};
constexpr stFicheFonc AJOUTE = {u"FAjouteParametreSiInexistant", eTexte::EtapeAjouteParametre, 36};
constexpr stFicheFonc SUPPRIME = {u"FSupprimeParametreSiInutile", eTexte::EtapeSupprimeParametre, 40};
// Differs from the FSupprimeParametreSiInutile sheet by its first letter only. That one serves the
// command that holds the parameter, this one the command that holds just a name.
constexpr stFicheFonc SUPPRIME_NOMME = {u"SupprimeParametreSiInutile", eTexte::EtapeSupprimeParametre, 64};
constexpr stFicheFonc AJOUTE_RUBRIQUE = {u"AjouteRubParametre", eTexte::EtapeAjouteRubParametre, 28};
constexpr stFicheFonc SUPPRIME_RUBRIQUE = {u"FSupprimeRubParametre", eTexte::EtapeSupprimeRubParametre, 36};
constexpr stFicheFonc MODIFIE_RUBRIQUE = {u"FModifieValParamRubParametre", eTexte::EtapeModifieRubParametre, 36};

// Beside the uses that the query counts, an expression that only a group or a reserve holds needs its parameters too:
// it is stored with their places in the query's list. So does a condition on a parameter item, which a condition on a
// result item showing that parameter becomes when the result item goes.
bool bEstUtilise(const CRequete& clRequete, const CParam* pclParametre)
{
    // Accepts null, because a condition need not have an item on both sides. The match is on the
    // address, so a copy of the parameter would not be found.
    const auto bUtilise = [&](const CRubrique* pclRubrique)
    {
        CTTableauPtr<CParam> tabParametres;
        if (pclRubrique)
            pclRubrique->CollecteParametres(tabParametres);
        return tabParametres.contains(pclParametre);
    };
    const auto bTeste = [&](const CCondSel* pclCondition)
    { return bUtilise(pclCondition->pclGetRubrique()) || bUtilise(pclCondition->pclGetRubriqueDroite()); };

    return clRequete.nCompteUtilisationsParametre(pclParametre) > 0 ||
           std::ranges::any_of(clRequete.tabGetRubriquesGroupe(), bUtilise) ||
           std::ranges::any_of(tabFeuillesEtReserves(clRequete), bTeste);
}

// The common end of both removal commands. A null parameter, one that is not in the query and one
// still in use are left alone without a refusal, so callers can run the command without testing
// first.
void SupprimeSiInutile(CRequete& clRequete, CParam* pclParametre, bool bGardeNom)
{
    if (!pclParametre || clRequete.nGetIndiceParametre(pclParametre) < 0 || bEstUtilise(clRequete, pclParametre))
        return;

    // A name left here marks the place for CFAjouteParametreSiInexistant. With names P1, P2, P3,
    // removing P2 and keeping its name lets P2 come back at index 1; without the name it would be
    // added as new.
    if (!bGardeNom)
        clRequete.SupprimeNomParametre(clRequete.nChercheNomParametre(pclParametre->sGetNom()));
    clRequete.SupprimeParametre(pclParametre);
}

}  // namespace

CFoncParametre::CFoncParametre(const stFicheFonc& stFiche, CParam* pclParametre)
    : CFoncUtilRequete(stFiche), m_pclParametre(pclParametre)
{
}

CIssue CFoncParametre::clApplique()
{
    // The command may be run when its parameter has already left the query, so presence is checked
    // here and not in each clModifie. The refusal allows for a null parameter and then shows an
    // empty name.
    if (clRequete().nGetIndiceParametre(m_pclParametre) < 0)
        return CIssue::Refus(eTexte::RefusParametreAbsent, m_pclParametre ? m_pclParametre->sGetNom() : CTString());
    return clModifie(*m_pclParametre);
}

CIssue CFoncParametre::clLitArguments(ICommandePilotage& clCommande)
{
    // The count is checked before the name is looked up, so a short line is refused for its length
    // and not for an unknown parameter.
    if (CIssue clNombre = clNombreArguments(clCommande, 2, 2); !clNombre.bReussie())
        return clNombre;

    m_pclParametre = TRef(clRequete().pclChercheParametre(clCommande.texte(0)));
    if (!m_pclParametre)
        return CIssue::Refus(eTexte::RefusParametreNonTrouve, clCommande.texte(0));
    return CIssue::Faite();
}

CFModifieValeurParametre::CFModifieValeurParametre(CParam* pclParametre, TextView sValeur)
    : CFoncParametre(VALEUR, pclParametre), m_sValeur(sValeur)
{
}

CIssue CFModifieValeurParametre::clModifie(CParam& clParametre)
{
    CompleteLibelle(clParametre.sGetNom());
    clParametre.SetValeur(m_sValeur);
    return CIssue::Faite();
}

CIssue CFModifieValeurParametre::clLitArguments(ICommandePilotage& clCommande)
{
    // Read before the count is known. If the argument is missing, the base refuses the command and
    // this value is never applied.
    m_sValeur = clCommande.texte(1);
    return CFoncParametre::clLitArguments(clCommande);
}

CFModifieActiveParametre::CFModifieActiveParametre(CParam* pclParametre, bool bActif)
    : CFoncParametre(ACTIF, pclParametre), m_bActif(bActif)
{
}

CIssue CFModifieActiveParametre::clModifie(CParam& clParametre)
{
    CompleteLibelle(clParametre.sGetNom());
    clParametre.SetActif(m_bActif);
    return CIssue::Faite();
}

CIssue CFModifieActiveParametre::clLitArguments(ICommandePilotage& clCommande)
{
    // Any number above zero activates the parameter; zero and negative numbers deactivate it.
    m_bActif = clCommande.entier(1) > 0;
    return CFoncParametre::clLitArguments(clCommande);
}

CFModifieCommentaireParametre::CFModifieCommentaireParametre(CParam* pclParametre, TextView sCommentaire)
    : CFoncParametre(COMMENTAIRE, pclParametre), m_sCommentaire(sCommentaire)
{
}

CIssue CFModifieCommentaireParametre::clModifie(CParam& clParametre)
{
    clParametre.SetCommentaire(m_sCommentaire);
    return CIssue::Faite();
}

CFModifieIndiceParametre::CFModifieIndiceParametre(CParam* pclParametre, int nIndice)
    : CFoncParametre(INDICE, pclParametre), m_nIndice(nIndice)
{
}

CIssue CFModifieIndiceParametre::clModifie(CParam& clParametre)
{
    CompleteLibelle(clParametre.sGetNom());
    // A parameter that is already in place still makes a successful step, but nothing is moved or
    // rebuilt.
    if (clRequete().nGetIndiceParametre(&clParametre) == m_nIndice)
        return CIssue::Faite();
    clRequete().DeplaceParametre(&clParametre, m_nIndice);
    // The index of a name serves as the place of its parameter, so the names have to follow the
    // new order.
    clRequete().ReconstruitNomsParametres();
    return CIssue::Faite();
}

CIssue CFModifieIndiceParametre::clLitArguments(ICommandePilotage& clCommande)
{
    m_nIndice = clCommande.entier(1);
    return CFoncParametre::clLitArguments(clCommande);
}

CFModifieNomParametre::CFModifieNomParametre(CParam* pclParametre, TextView sNom, std::uint32_t nOptions)
    : CFoncParametre(NOM, pclParametre), m_sNom(sNom)
{
    stGetRenommages().nOptions = nOptions;
}

CIssue CFModifieNomParametre::clModifie(CParam& clParametre)
{
    CompleteLibelle(clParametre.sGetNom(), m_sNom);
    // Names that the language holds for the same are still a step, with nothing renamed.
    if (nCompareChaine(clParametre.sGetNom(), m_sNom) == 0)
        return CIssue::Faite();
    if (m_sNom.empty())
        return CIssue::Refus(eTexte::RefusNomParametreVide);
    if (!bNomIdentificateurValide(m_sNom))
        return CIssue::Refus(eTexte::RefusNomInvalide, m_sNom);

    CParam* pclExistant = clRequete().pclChercheParametre(m_sNom);
    // The search can return the parameter being renamed, when the new name still designates it.
    // That is a plain rename and not a merge.
    if (pclExistant && pclExistant != &clParametre)
    {
        // Noted while the parameter still carries its old name and before it is detached.
        stGetRenommages().tabFusions.emplace_back(clParametre.sGetNom(), m_sNom);
        Fusionne(clParametre, *pclExistant);
        return CIssue::Faite();
    }

    // The new name may have been kept for a parameter that has left.
    clRequete().SupprimeNomParametre(clRequete().nChercheNomParametre(m_sNom));
    // The name's entry is looked up by the old name, so this must run before SetNom. Renaming the
    // entry, instead of removing and adding it, keeps the parameter's place.
    clRequete().RenommeNomParametre(clParametre.sGetNom(), m_sNom);
    clParametre.SetNom(m_sNom);
    return CIssue::Faite();
}

// Moves the conditions from one parameter to the other, then lets go of the first. The order
// matters: a parameter that conditions still point to is in use.
void CFModifieNomParametre::Fusionne(CParam& clParametre, CParam& clExistant)
{
    for (CCondSel* pclFeuille : clRequete().tabToutesFeuilles())
    {
        // The two values are tested separately because one parameter can fill either or both:
        // merging A into B turns "between A and B" into "between B and B".
        if (pclFeuille->pclGetValeur() == &clParametre)
            pclFeuille->SetValeur(TRef(&clExistant));
        if (pclFeuille->pclGetValeur2() == &clParametre)
            pclFeuille->SetValeur2(TRef(&clExistant));
    }
    DetacheValeur(&clParametre);
}

CIssue CFModifieNomParametre::clLitArguments(ICommandePilotage& clCommande)
{
    m_sNom = clCommande.texte(1);
    // A script line carries no options, so a rename from a script gets those of a rename made in
    // the editor.
    stGetRenommages().nOptions = OPTIONS_RENOMMAGE_EDITION;
    return CFoncParametre::clLitArguments(clCommande);
}

CFAjouteParametreSiInexistant::CFAjouteParametreSiInexistant(CParam* pclParametre)
    : CFoncUtilRequete(AJOUTE), m_pclParametre(pclParametre)
{
}

CIssue CFAjouteParametreSiInexistant::clApplique()
{
    // The normalised form is used for the search, the label and both lists, so that two spellings
    // of one name do not make two parameters.
    const CTString sNom = sNormaliseNomParametre(m_pclParametre->sGetNom());
    CompleteLibelle(sNom);
    // The query keeps its own parameter of that name. The one given to the command is not added,
    // and the step still succeeds.
    if (clRequete().pclChercheParametre(sNom))
        return CIssue::Faite();

    // A name that was kept gives the parameter its former place.
    const int nPlace = clRequete().nChercheNomParametre(sNom);
    m_pclParametre->SetNom(sNom);
    clRequete().AjouteParametre(m_pclParametre, nPlace);
    // A negative place means that the name was not kept. When it was, its entry is still in the
    // list and adding it again would make it appear twice.
    if (nPlace < 0)
        clRequete().AjouteNomParametre(sNom);
    return CIssue::Faite();
}

CFSupprimeParametreSiInutile::CFSupprimeParametreSiInutile(CParam* pclParametre, bool bGardeNom)
    : CFoncUtilRequete(SUPPRIME), m_pclParametre(pclParametre), m_bGardeNom(bGardeNom)
{
}

CIssue CFSupprimeParametreSiInutile::clApplique()
{
    // The label is completed whether or not the parameter goes, and the step succeeds in both
    // cases.
    CompleteLibelle(m_pclParametre->sGetNom());
    SupprimeSiInutile(clRequete(), m_pclParametre, m_bGardeNom);
    return CIssue::Faite();
}

// Only the name is copied, so the value need not outlive the construction of the command.
CFoncSupprimeParametreSiInutile::CFoncSupprimeParametreSiInutile(const CParam& clValeur, bool bGardeNom)
    : CFoncUtilRequete(SUPPRIME_NOMME), m_sNom(clValeur.sGetNom()), m_bGardeNom(bGardeNom)
{
}

CIssue CFoncSupprimeParametreSiInutile::clApplique()
{
    CompleteLibelle(m_sNom);
    // The query's own parameter is fetched by name because the tests for use compare addresses.
    // When none has the name, the search gives null and nothing happens.
    SupprimeSiInutile(clRequete(), clRequete().pclChercheParametre(m_sNom), m_bGardeNom);
    return CIssue::Faite();
}

CFAjouteRubParametre::CFAjouteRubParametre(CRubParametre* pclRubrique)
    : CFoncUtilRequete(AJOUTE_RUBRIQUE), m_pclRubrique(pclRubrique)
{
}

CIssue CFAjouteRubParametre::clApplique()
{
    pclAttacheRubrique(m_pclRubrique);
    clRequete().AjouteRubParametre(m_pclRubrique);
    return CIssue::Faite();
}

CFSupprimeRubParametre::CFSupprimeRubParametre(CRubParametre* pclRubrique)
    : CFoncUtilRequete(SUPPRIME_RUBRIQUE), m_pclRubrique(pclRubrique)
{
}

CIssue CFSupprimeRubParametre::clApplique()
{
    // One search answers both questions: whether the item is in the query, and which index to
    // remove.
    const int nIndice = clRequete().nGetIndiceRubParametre(m_pclRubrique);
    if (nIndice < 0)
        return CIssue::Refus(eTexte::RefusRubParametreAbsente, m_pclRubrique->GetNomAffiche());

    clRequete().SupprimeRubParametre(nIndice);
    // Done once the item has left the list, so that it no longer counts as a user of its own
    // parameters.
    DetacheParametres(m_pclRubrique);
    return CIssue::Faite();
}

CFModifieValParamRubParametre::CFModifieValParamRubParametre(CRubParametre* pclRubrique, CParam* pclParametre)
    : CFoncUtilRequete(MODIFIE_RUBRIQUE), m_pclRubrique(pclRubrique), m_pclParametre(pclParametre)
{
}

CIssue CFModifieValParamRubParametre::clApplique()
{
    if (clRequete().nGetIndiceRubParametre(m_pclRubrique) < 0)
        return CIssue::Refus(eTexte::RefusRubParametreAbsente, m_pclRubrique->GetNomAffiche());
    if (!m_pclParametre)
        return CIssue::Refus(eTexte::RefusNomParametreVide);

    // Held here because the item drops the old parameter on the next line, while the steps after
    // it still need it.
    const TRef<CParam> pclAncien = TRef(m_pclRubrique->pclGetParametre());
    m_pclRubrique->SetParametre(m_pclParametre);
    // The item gives up the old parameter before the query swaps it, then takes the object that
    // the swap returns, which can be the old one and not the one asked for. The cast relies on a
    // parameter coming back when a parameter goes in.
    m_pclRubrique->SetParametre(TRef(static_cast<CParam*>(pclRemplaceValeur(pclAncien, m_pclParametre))));

    // Under the same name it is the same parameter, whose comment is being edited.
    if (m_pclRubrique->pclGetParametre() == pclAncien)
        pclAncien->SetCommentaire(m_pclParametre->GetCommentaire());
    return CIssue::Faite();
}
