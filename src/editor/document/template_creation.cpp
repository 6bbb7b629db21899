// The new queries that need no window: those of scripts, copies and dropped queries.

#include "editor/document/template_requete.h"

#include "commands/requete/affectations.h"
#include "commands/rubriques/calculs.h"
#include "commands/rubriques/resultats.h"
#include "contract/hote/transfert.h"
#include "contract/projet/projet.h"
#include "contract/projet/service_code.h"
#include "framework/element/compagnon.h"
#include "lib/buffer/buffer.h"
#include "lib/chaine.h"
#include "lib/hote.h"
#include "model/chargement.h"
#include "model/global_analyse.h"
#include "model/noms/identificateurs.h"
#include "platform/os/path.h"
#include "textes/document_requete.h"
#include "textes/etapes.h"
#include "textes/modele_libelles.h"

namespace
{

template <class... Inserts>
bool bRefuse(IdTexte eRaison, const Inserts&... inserts)
{
    pclGetApplicationHote()->afficheErreur(clFormateMessageRes(eRaison, inserts...));
    return false;
}

TextView sMotCle(eTypeRequete eType)
{
    return eType == eTypeRequete::Insert ? u"INSERT" : eType == eTypeRequete::Update ? u"UPDATE" : u"DELETE";
}

bool bAjouteResultat(CDocRequete& clDocument, TextView sNom, CRubrique* pclSource)
{
    return clDocument.nExecute<CFoncAjouteRubriqueResultat>(sNom, pclSource) == eExecution::Faite;
}

// Each item of the file gets a parameter named after its position.
bool bAffecteChaqueRubrique(CDocRequete& clDocument, IFichierGenerique& iFichier, CFicSrc& clCible)
{
    for (int nIndice = 0; nIndice < iFichier.nGetNbRubrique(); ++nIndice)
    {
        const TRef<IRubriqueGenerique> piRubrique = iFichier.piGetRubriqueIndice(nIndice);
        if (piRubrique->bEstMasquee() || (bEstProduitRapports() && !piRubrique->bEstVisibleRapo()))
            continue;

        const CTString sParametre = sChargeChaine(eTexte::RacineParametre) + os::toText(nIndice + 1);
        const auto pclAffectation = clCree<CInsertRubrique>(pclCreeRubAnalyse(&clCible, piRubrique->pszGetNom()),
                                                            pclCreeValSel(sParametre, eGenreValeur::Parametre));
        if (clDocument.nExecute<CFoncAjouteInsert>(pclAffectation) != eExecution::Faite)
            return false;
    }
    return true;
}

}  // namespace

// The parts that make the query; its preview and its notes stay behind.
bool bCopiePartiesRequete(CRequete& clCopie, CRequete& clSource)
{
    for (int nPartie = CRequete::nPartieFormeSQL; nPartie <= CRequete::nPartieDiagramme; ++nPartie)
    {
        const TRef<CTQBuffer> pclPartie = clCree<CTQBuffer>();
        if (clSource.bLitPartie(nPartie, *pclPartie))
            clCopie.EcritPartie(nPartie, pclPartie);
        else if (nPartie == CRequete::nPartieModele)
            return false;
    }

    const bool bChargee = clCopie.bChargeElement();
    clCopie.NouvelIdentifiant();
    // A copy is a new element: no query uses it yet, nor follows what became of the original.
    clCopie.clGetJournal().Reinitialise();
    return bChargee;
}

bool bNomDeRequetePris(TextView sNom)
{
    IProjet* piProjet = piGetProjetCourant();
    IAnalyse* piAnalyse = piProjet ? piProjet->analyse() : nullptr;
    return clGetManipRequete().pclChercheObjet(sNom) || (piProjet && piProjet->contient(sNom)) ||
           (piAnalyse && piAnalyse->bExisteFichier(sNom));
}

namespace
{

// A file system gives the name of a file, its extension included, 255 bytes; that of its companion has one more.
CTString sNomDeFichierPossible(TextView sTitre, TextView sExtension)
{
    constexpr std::size_t nOCTETS_MAX = 254;
    CTString sNom = sNettoieNom(sTitre, eNettoyage::NomFichier);
    while (!sNom.empty() && os::toUtf8(sNom).size() + os::toUtf8(sExtension).size() > nOCTETS_MAX)
    {
        sNom.pop_back();
        if (!sNom.empty() && sNom.back() >= u'\xD800' && sNom.back() <= u'\xDBFF')
            sNom.pop_back();
    }
    return sNom;
}

}  // namespace

CDocRequete* CDocTQTemplateRequete::pclDebuteCreation(TextView sTitre, bool bAnalyse, eModeOuverture eMode)
{
    const CTString sNom = sNomDeFichierPossible(sTitre, kind().extension);
    // A title of which cleaning leaves nothing of its own gives way to the next free name, as an empty one does.
    const bool bSansNom = bNomVideApresNettoyage(sTitre, sNom);
    if (!bSansNom && bNomDeRequetePris(sNom))
    {
        bRefuse(eTexte::NomDeRequetePris, sNom);
        return nullptr;
    }
    if (!bSansNom && eMode != eModeOuverture::Integre && bEstNomDeCompagnon(sNom))
    {
        bRefuse(eTexte::NomDeRequeteReserve, sNom);
        return nullptr;
    }

    CDocRequete& clDocument = clCreeDocumentRequete(true);
    if (bSansNom)
        SetDefaultTitle(clDocument);
    else
        clDocument.SetTitle(eMode == eModeOuverture::Integre ? sTitre : TextView(sNom));

    if (clDocument.bCreeRequete(bAnalyse, eMode))
        return &clDocument;
    clDocument.OnCloseDocument();
    return nullptr;
}

CDocRequete* CDocTQTemplateRequete::pclTermineCreation(CDocRequete& clDocument, bool bVisible)
{
    if (!clDocument.OnNewDocument())
    {
        clDocument.FermeSansSauver();
        return nullptr;
    }

    // It exists nowhere until it is saved: closing it must ask.
    clDocument.SetModifiedFlag();

    AfficheDocument(clDocument, bVisible);
    m_clDernierDocument = &clDocument;
    return &clDocument;
}

CDocRequete* CDocTQTemplateRequete::pclCreeRequete(TextView sTitre, const std::function<bool(CDocRequete&)>& bRemplit)
{
    CDocRequete* pclDocument = pclDebuteCreation(sTitre, true, eModeOuverture::Normal);
    if (!pclDocument)
        return nullptr;
    if (!bRemplit(*pclDocument))
    {
        pclDocument->FermeSansSauver();
        return nullptr;
    }
    pclDocument->clGetRequete().bVerifieFichiers(pclDocument->piGetAnalyse(), {.bGardeJointures = true});
    return pclTermineCreation(*pclDocument, true);
}

bool CDocTQTemplateRequete::bCreeRequeteSimple(TextView sTitre, TextView sRubrique, TextView sNomResultat)
{
    const stNomRubrique stNom = SepareNomRubrique(sRubrique);
    const auto bRemplit = [&](CDocRequete& clDocument)
    {
        IGlobalAnalyse* piAnalyse = clDocument.piGetAnalyse();
        if (!piChercheRubrique(piAnalyse, stNom.sFichier, stNom.sRubrique))
            return bRefuse(eTexte::RubriqueAbsenteAnalyse, sRubrique);
        return bAjouteResultat(
            clDocument, sNomResultat.empty() ? TextView(stNom.sRubrique) : sNomResultat,
            pclCreeRubAnalyseRequete(stNom.sFichier, stNom.sRubrique, clDocument.clGetRequete(), piAnalyse));
    };
    return pclCreeRequete(sTitre, bRemplit) != nullptr;
}

bool CDocTQTemplateRequete::bCreeRequeteCalcul(TextView sTitre, TextView sExpression, TextView sNomResultat)
{
    const auto bRemplit = [&](CDocRequete& clDocument)
    {
        CTString sErreur;
        const TRef<CRubCalculeEx> pclCalcul = pclCompileFormule(clDocument.clGetRequete(), sExpression, {}, &sErreur);
        if (!pclCalcul)
            pclGetApplicationHote()->afficheErreur(sErreur);
        return pclCalcul && bAjouteResultat(clDocument, sNomResultat, pclCalcul);
    };
    return pclCreeRequete(sTitre, bRemplit) != nullptr;
}

bool CDocTQTemplateRequete::bCreeRequeteModif(eTypeRequete eType, TextView sTitre, TextView sFichier)
{
    const auto bRemplit = [&](CDocRequete& clDocument)
    {
        const TRef<IFichierGenerique> piFichier = clDocument.piGetAnalyse()->piGetFichierParNom(sFichier);
        if (!piFichier || piFichier->bEstRequete())
            return bRefuse(eTexte::FichierAbsentAnalyse, sFichier);
        if (!bPeutEtreCible(*piFichier, eType))
            return bRefuse(eTexte::VueNonModifiable, piFichier->pszGetNom(), sMotCle(eType));

        CRequete& clRequete = clDocument.clGetRequete();
        clRequete.SetType(eType);
        CFicSrc& clCible = *clRequete.pclAjouteFichierSource(piFichier->pszGetNom());
        if (eType == eTypeRequete::Delete)
            return true;

        // One step for all of them, named for what it did: the query's own name says nothing of it.
        clDocument.clGetContremaitre().nDebutGroupeId(eTexte::EtapeAjouteAffectations);
        const bool bAffectees = bAffecteChaqueRubrique(clDocument, *piFichier, clCible);
        clDocument.clGetContremaitre().bFinGroupe();
        return bAffectees;
    };
    return pclCreeRequete(sTitre, bRemplit) != nullptr;
}

CTString CDocTQTemplateRequete::sNomDeCopie(TextView sSouhaite) const
{
    // The name of an embedded query holds that of its owner, behind a "$".
    CTString sNom = sSouhaite;
    sNom.Remplace(u"$", u"_");
    // A query that is loaded without being open, or shown, would refuse the new element its name.
    return sPremierNomLibre(sNom, [this](TextView sCandidat)
                            { return pclChercheDocument(sCandidat) || bNomDeRequetePris(sCandidat); });
}

CDocRequete* CDocTQTemplateRequete::pclExporteRequete(CRequete& clSource, bool bOuvre, TextView sNom)
{
    const CTString sNomCopie =
        sNomDeCopie(sNom.empty() ? sChargeChaine(eTexte::PrefixeExport) + u'_' + clSource.GetNom() : Text(sNom));
    const TRef<CRequete> pclCopie = ::pclNouvelleRequete(sNomCopie, piGetProjetRequete(&clSource));
    if (!pclCopie || !bCopiePartiesRequete(*pclCopie, clSource))
        return nullptr;

    CDocRequete* pclDocument = pclOuvreDocumentNom(sNomCopie, true, true);
    if (!pclDocument)
        return nullptr;
    if (bOuvre)
        pclDocument->MiseAJour({.bNettoie = true});
    pclDocument->SetModifiedFlag();
    return pclDocument;
}

TRef<CRequete> CDocTQTemplateRequete::pclCreeRequeteDepuisGroupe(const IGroupeTransfert& iGroupe, int nEntree)
{
    const CTString sNom = sNomDeCopie(os::stemOf(iGroupe.nomEntree(nEntree)));
    const TRef<CRequete> pclRequete = ::pclNouvelleRequete(sNom, piGetProjetCourant());
    if (!pclRequete)
        return nullptr;
    pclRequete->NotifieModificationHote();
    if (pclRequete->bChargeDepuisDonnees(iGroupe, nEntree))
        return pclRequete;
    // The host was told of it: it must not keep anything of a query that does not exist.
    if (IServiceCode* piCode = piGetServiceCode())
        piCode->libere(pclRequete->GetNom());
    return nullptr;
}
