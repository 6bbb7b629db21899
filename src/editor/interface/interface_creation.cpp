// The queries that other modules create: those embedded in their own elements, and those made from a text.

#include "editor/interface/editeur_interface.h"

#include "commands/requete/requete_entiere.h"
#include "contract/hote/transfert.h"
#include "contract/projet/projet.h"
#include "contract/projet/service_code.h"
#include "editor/document/options_ouverture.h"
#include "editor/document/template_requete.h"
#include "editor/interface/face_requete.h"
#include "lib/flux/fichiers.h"
#include "lib/hote.h"
#include "lib/ressources.h"
#include "model/chargement.h"
#include "model/services.h"
#include "textes/document_requete.h"
#include "textes/interface_editeur.h"

namespace
{

constexpr TextView SUFFIXE_FRANCAIS = u"$Requête";
constexpr TextView SUFFIXE_ANGLAIS = u"$Query";

// True when the suffix occurs after at least one character, whatever its case and accents, and not
// just at the end. "Clients$requete" bears the French suffix, found at 7; "$Query" alone is found
// at 0 and does not count as bearing one.
bool bPorteSuffixe(TextView sNom, TextView sSuffixe)
{
    constexpr auto eIgnore = os::Ignore::CaseAndAccents;
    return sMappeChaine(sNom, eIgnore).nCherche(sMappeChaine(sSuffixe, eIgnore)) > 0;
}

TRef<CRequete> pclRequeteDuProjet(IProjet* piProjet)
{
    // The current project stands in for a null one. There may be none either, and the query then
    // gets no path.
    if (!piProjet)
        piProjet = piGetProjetCourant();
    const TRef<CRequete> pclRequete = clCree<CRequete>(&clGetManipRequete(), piProjet);
    if (piProjet)
        pclRequete->SetChemin(piProjet->cheminAnalyse());
    return pclRequete;
}

bool bEnregistre(CRequete& clRequete)
{
    // The host is told after the manager has accepted the query, so a refused one is not
    // announced.
    if (!clGetManipRequete().bEnregistreObjet(clRequete))
        return false;
    clRequete.NotifieModificationHote();
    return true;
}

TRef<IRequete> piVerifieEtPresente(CRequete& clRequete)
{
    // The analysis is checked before the face is made. The result is still null when the query has
    // no analysis, so callers must test it.
    clRequete.VerifieAnalyse(nullptr, true);
    return piCreeIRequete(&clRequete);
}

// The record that the group keeps beside the query; without one, a record that clears the query's.
ParametresAvances tabParametresAvancesDe(const IGroupeTransfert& iGroupe, int nEntree)
{
    // A part of another length is treated as absent: copying it could overrun the record or leave
    // it half filled.
    ParametresAvances tabParametres{0xFF, 0xFF};
    const std::span<const std::uint8_t> tabPartie = iGroupe.partie(nEntree, ePartieEntree::ParametresAvances);
    if (tabPartie.size() == tabParametres.size())
        std::copy(tabPartie.begin(), tabPartie.end(), tabParametres.begin());
    return tabParametres;
}

// The host was told of the query when it was made: it must not keep the text of one that was not saved.
void OublieRequete(const CRequete& clRequete)
{
    if (IServiceCode* piCode = piGetServiceCode())
        piCode->libere(clRequete.GetNom());
}

void SignaleErreurChargementIntegre(TextView sNom)
{
    pclGetApplicationHote()->afficheErreur(CXError(eErreurDefinie::ChargementRequeteIntegree, sNom).sGetMessage());
}

// Null, with the reason, when the name or the file is taken.
TRef<CRequete> pclDebuteRequeteSQL(const stRequeteSQL& stRequete, Text& sRaison)
{
    // The text and the file are checked before any query exists, so these two refusals leave
    // nothing to undo.
    if (std::optional<CTString> sRefus = sRefusTexteSQL(stRequete.sSQL))
    {
        sRaison = std::move(*sRefus);
        return nullptr;
    }
    if (bCheminExiste(stRequete.sChemin))
    {
        sRaison = clFormateMessageRes(eTexte::FichierDeRequetePris, stRequete.sChemin);
        return nullptr;
    }
    const TRef<CRequete> pclRequete = pclRequeteDuProjet(stRequete.piProjet);
    // The name is tested before Init and the registration, and all three failures give the same
    // message. Once registered, the query is known to the host, so a caller that gives up after
    // this must call OublieRequete.
    if (bNomDeRequetePris(stRequete.sNom) || !pclRequete->Init(stRequete.sNom) || !bEnregistre(*pclRequete))
    {
        sRaison = clFormateMessageRes(eTexte::NomDeRequetePris, stRequete.sNom);
        return nullptr;
    }
    // The edition mode is to be read after this: callers use it to learn whether the text was
    // recognised.
    pclRequete->bSetCodeSQL(stRequete.sSQL, piGetAnalyseRequete(pclRequete));
    return pclRequete;
}

void OrdonneParametresRequete(CRequete& clRequete, std::span<const Text> tabNoms)
{
    // The shorter list bounds the loop. With parameters A, B, C and names C, A, the first pass
    // moves C to 0, giving C, A, B, and the second finds A already at 1. A name without a
    // parameter uses up its index and moves nothing.
    for (int nIndice = 0; nIndice < std::min<int>(tabNoms.size(), clRequete.nGetNbParametres()); ++nIndice)
    {
        if (const CParam* pclParametre = clRequete.pclChercheParametre(tabNoms[nIndice]))
            clRequete.DeplaceParametre(pclParametre, nIndice);
    }
    // Comes after the moves, so that the names are rebuilt from the final order.
    clRequete.ReconstruitNomsParametres();
}

// The query read from the text is brought in line with its analysis, as one that the user built, and the host gets
// the text that the query now generates.
bool bSauveRequeteSQL(CRequete& clRequete, const stRequeteSQL& stRequete)
{
    // Comes first because the text generated below must reflect the final parameter order.
    OrdonneParametresRequete(clRequete, stRequete.tabOrdreParametres);
    const TRef<IGlobalAnalyse> piAnalyse = piGetAnalyseRequete(&clRequete);
    clRequete.bVerifieFichiers(piAnalyse, {.bGardeJointures = true});

    IServiceCode* piCode = piGetServiceCode();
    // The host gets the text before the save. This is why a failure further down has to take it
    // back.
    if (piCode)
        piCode->setCode(clRequete.GetNom(), clRequete.GenereSQL());
    clRequete.LitIdFichiersAnalyse(piAnalyse);
    // Both saves must succeed: the element first, then the file at the path asked for. The host
    // hears of the element between the two, before the file is known to be written.
    if (clRequete.bSauveElement())
    {
        if (piCode)
            piCode->elementEnregistre(clRequete.GetNom());
        if (clGetManipRequete().bSauveObjet(clRequete, stRequete.sChemin))
            return true;
    }
    // Reached when either save fails.
    OublieRequete(clRequete);
    return false;
}

}  // namespace

CTString ComposeNomRequeteIntegree(TextView sNom, const CRequete* pclModele)
{
    // A name that already bears either suffix is kept, so composing twice does not add a second
    // one.
    if (bPorteSuffixe(sNom, SUFFIXE_FRANCAIS) || bPorteSuffixe(sNom, SUFFIXE_ANGLAIS))
        return sNom;

    bool bAnglais = nGetSousLangueRessource() != 0;
    // The model's suffix decides when it has one, and the resource language decides otherwise.
    // With a model "Clients$Query", "Ventes" becomes "Ventes$Query" even under French resources.
    if (pclModele)
        bAnglais = bPorteSuffixe(pclModele->GetNom(), SUFFIXE_ANGLAIS) ||
                   (bAnglais && !bPorteSuffixe(pclModele->GetNom(), SUFFIXE_FRANCAIS));
    return Text(sNom).append(bAnglais ? SUFFIXE_ANGLAIS : SUFFIXE_FRANCAIS);
}

// By the user

void CEditeurRequeteInterface::NouvelleRequete(IProjet* piProjet)
{
    // Named so that it lives until the end of the method; an unnamed temporary would be gone
    // before the query is created.
    const COptionsOuverture clOptions({.piProjet = piProjet});
    m_clTemplate.pclNouvelleRequete();
}

eResultatCreation CEditeurRequeteInterface::nEditeNouvelleRequete()
{
    if (m_clTemplate.bRouvreDerniereCreation())
        return eResultatCreation::Terminee;
    // Anything other than a completed creation or a step back is reported as cancelled.
    const bool bPrecedent = m_clTemplate.eGetResultatCreation() == eResultatCreation::Precedent;
    return bPrecedent ? eResultatCreation::Precedent : eResultatCreation::Annulee;
}

bool CEditeurRequeteInterface::bFermeNouvelleRequete()
{
    return m_clTemplate.bFermeDernierDocument();
}

// Embedded

void CEditeurRequeteInterface::SetNomRequeteIntegree(IRequete& iRequete, TextView sNom)
{
    CRequete& clRequete = iRequete.clGetRequete();
    // The query serves as its own model, so renaming keeps the language of its present suffix.
    clRequete.SetNomLogique(ComposeNomRequeteIntegree(sNom, &clRequete));
}

TRef<IRequete> CEditeurRequeteInterface::piCreeRequeteIntegree(IProjet* piProjet, IXStream* piFlux, TextView sNom)
{
    const TRef<CRequete> pclRequete = pclRequeteDuProjet(piProjet);
    // The steps stop at the first failure: name, registration, then writing to the stream. Without
    // a stream the last step counts as done.
    const bool bCreee = pclRequete->Init(ComposeNomRequeteIntegree(sNom), eModeOuverture::Integre) &&
                        bEnregistre(*pclRequete) && (!piFlux || pclRequete->bSauveDansFichier(piFlux, {}));
    return bCreee ? piVerifieEtPresente(*pclRequete) : nullptr;
}

TRef<IRequete> CEditeurRequeteInterface::piChargeRequeteIntegree(IProjet* piProjet, IXStream& iFlux, TextView sNom)
{
    const TRef<CRequete> pclRequete = pclRequeteDuProjet(piProjet);
    const CTString sNomIntegre = ComposeNomRequeteIntegree(sNom);
    TRef<IRequete> piRequete;
    // Opening may already have loaded the model; the element is loaded just when it has not.
    if (pclRequete->bOuvreFlux(eModeOuverture::Integre, iFlux, sNomIntegre, {.bLectureEcriture = true}) &&
        (pclRequete->bModeleCharge() || pclRequete->bChargeElement()))
    {
        bEnregistre(*pclRequete);  // a second copy of an open element works all the same
        piRequete = piVerifieEtPresente(*pclRequete);
    }
    // Covers a query that could not be read as well as one that has no analysis. The message shows
    // the name as the caller gave it, without the suffix.
    if (!piRequete)
        SignaleErreurChargementIntegre(sNom);
    return piRequete;
}

TRef<IRequete> CEditeurRequeteInterface::piChargeRequeteDepuisDonnees(IProjet* piProjet, TextView sNom,
                                                                      const IGroupeTransfert& iGroupe, int nEntree,
                                                                      IXStream* piFlux)
{
    // An empty embedded query is created and registered first, then filled from the group.
    const TRef<IRequete> piVide = piCreeRequeteIntegree(piProjet, piFlux, sNom);
    const bool bLue = piVide && piVide->clGetRequete().bChargeDepuisDonnees(iGroupe, nEntree);
    // The first face is dropped and a new one made, because the analysis must be checked against
    // the loaded content and the class of the face depends on the query's type: a union needs
    // CRequeteInterfaceUnion, which could not be known while the query was empty.
    return bLue ? piVerifieEtPresente(piVide->clGetRequete()) : nullptr;
}

TRef<IRequete> CEditeurRequeteInterface::piDupliqueRequeteIntegree(IProjet* piProjet, IRequete& iSource,
                                                                   IXStream* piFlux, TextView sNom)
{
    const TRef<IRequete> piVide = piCreeRequeteIntegree(piProjet, piFlux, sNom);
    // The source's parts are copied into a new query, which keeps the name composed for it. The
    // face is then remade, as after a load from data.
    const bool bCopiee = piVide && bCopiePartiesRequete(piVide->clGetRequete(), iSource.clGetRequete());
    return bCopiee ? piVerifieEtPresente(piVide->clGetRequete()) : nullptr;
}

TRef<IRequete> CEditeurRequeteInterface::piCreeRequeteAssistant(IProjet* piProjet, IXStream& iFlux, TextView sNom,
                                                                eResultatCreation& eResultat)
{
    CDocRequete* pclDocument = m_clTemplate.pclNouvelleRequeteIntegree(piProjet, ComposeNomRequeteIntegree(sNom));
    eResultat = m_clTemplate.eGetResultatCreation();
    // Without a document, eResultat already tells how the assistant ended.
    if (!pclDocument)
        return nullptr;

    // This reference keeps the query usable after its document is closed.
    const TRef<CRequete> pclRequete = TRef(&pclDocument->clGetRequete());
    const bool bEcrite = pclDocument->bPrepareSauvegarde() && pclRequete->bSauveDansFichier(&iFlux, {});
    // Closed whether or not the write succeeded, and after it, since the document prepares the
    // query for saving.
    pclDocument->FermeSansSauver();
    const TRef<IRequete> piRequete = bEcrite ? piCreeIRequete(pclRequete) : nullptr;
    // Replaces the assistant's result: the user may have finished, yet the write failed or the
    // query has no analysis.
    if (!piRequete)
        eResultat = eResultatCreation::Echec;
    return piRequete;
}

// In groups

bool CEditeurRequeteInterface::bOuvreRequetesIntegrees(const IGroupeTransfert& iGroupe)
{
    // A group without any query is a failure, not an empty success.
    std::optional<int> nEntree = iGroupe.chercheEntree(eGenreEntree::Requete);
    if (!nEntree)
        return false;
    // Each search resumes just after the entry found; resuming at the entry itself would find it
    // again.
    for (; nEntree; nEntree = iGroupe.chercheEntree(eGenreEntree::Requete, *nEntree + 1))
    {
        const TRef<CRequete> pclRequete = m_clTemplate.pclCreeRequeteDepuisGroupe(iGroupe, *nEntree);
        // The first failure ends the loop, and the queries opened before it stay open.
        if (!pclRequete)
            return false;
        // Set before the query is opened, so that the document starts with the group's record or
        // with the clearing one.
        pclRequete->SetParametresAvances(tabParametresAvancesDe(iGroupe, *nEntree));
        if (!m_clTemplate.pclOuvreDepuisArbre(*pclRequete, true))
            return false;
    }
    return true;
}

std::optional<int> CEditeurRequeteInterface::nCopieRequeteDansElement(IRequete& iRequete, IGroupeTransfert& iGroupe)
{
    return iRequete.clGetRequete().nCopieDansDonnees(iGroupe);
}

bool CEditeurRequeteInterface::bCopieRequeteCheminDansElement(TextView sChemin, IGroupeTransfert& iGroupe)
{
    // The path alone designates the query: no project and no name are given.
    const TRef<CRequete> pclRequete = pclChargeRequete(nullptr, {}, sChemin, {.bSansVerification = true});
    return pclRequete && pclRequete->nCopieDansDonnees(iGroupe);
}

// From a text

bool CEditeurRequeteInterface::bCreeRequeteCodeSQL(const stRequeteSQL& stRequete)
{
    Text sRaison;
    const TRef<CRequete> pclRequete = pclDebuteRequeteSQL(stRequete, sRaison);
    if (!pclRequete)
        return false;
    // Only a text that became an SQLAnalyse query is saved. For any other mode the host is made to
    // forget the query, which pclDebuteRequeteSQL had already announced. stImporteRequeteSQL, by
    // contrast, saves whatever the mode.
    if (pclRequete->eGetModeEdition() == eModeEdition::SQLAnalyse)
        return bSauveRequeteSQL(*pclRequete, stRequete);
    OublieRequete(*pclRequete);
    return false;
}

stResultatImport CEditeurRequeteInterface::stImporteRequeteSQL(const stRequeteSQL& stRequete)
{
    stResultatImport stResultat;
    const TRef<CRequete> pclRequete = pclDebuteRequeteSQL(stRequete, stResultat.sMessage);
    if (!pclRequete)
        return stResultat;
    // The reason comes from the manager's last error, so it must be read before another operation
    // changes it.
    if (!bSauveRequeteSQL(*pclRequete, stRequete))
        return {.sMessage = clGetManipRequete().clGetErreur().sGetMessage()};

    // Set before the mode is examined: a text left as plain SQL code is saved and also gets a
    // message. Callers must therefore test bSauvee, not whether sMessage is empty.
    stResultat.bSauvee = true;
    if (pclRequete->eGetModeEdition() == eModeEdition::CodeSQL)
    {
        // An empty connection name is replaced by a label for the default one, so that the message
        // does not show a blank.
        const Text sConnexion =
            stRequete.sConnexion.empty() ? sChargeChaine(eTexte::ConnexionParDefaut) : stRequete.sConnexion;
        stResultat.sMessage = CXError(eErreurDefinie::SyntaxeNonReconnue, stRequete.sNom, sConnexion).sGetMessage();
    }
    return stResultat;
}

void CEditeurRequeteInterface::OrdonneParametres(IRequete& iRequete, std::span<const Text> tabNoms)
{
    // Changes the order in the query in memory and does not save it.
    OrdonneParametresRequete(iRequete.clGetRequete(), tabNoms);
}
