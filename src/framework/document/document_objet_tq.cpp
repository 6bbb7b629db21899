// An element document and its place in the project.

#include "framework/document/document_objet_tq.h"

#include "contract/projet/evenements.h"
#include "contract/projet/projet.h"
#include "contract/projet/service_code.h"
#include "contract/projet/service_projet.h"
#include "framework/document/doc_tq_template.h"
#include "lib/hote.h"
#include "lib/messages.h"
#include "platform/docview/application.h"
#include "platform/os/file.h"
#include "platform/os/path.h"
#include "textes/document.h"

// Keeps the name and place of an element in agreement between the element itself, its project
// entry, the host and the document's title. The project consulted is the element's own when it has
// one, otherwise the current one, and there may be none at all. A rename reaches the project and
// the host at once but stays provisional until the next save: m_sNomAvantRenommage holds the name
// to put back if the work is dropped. The free functions that come first prepare the paths and
// file names.
Text sCheminDepuisProjet(const IProjet* piProjet, TextView sChemin)
{
    // Only a relative, non-empty path is joined to the project's folder: with the folder "/p",
    // "a.sql" gives "/p/a.sql". An empty path must not turn into the folder itself.
    const bool bDansDossierProjet = piProjet && !sChemin.empty() && !os::isAbsolute(sChemin);
    return os::absolutePath(bDansDossierProjet ? os::joinPath(piProjet->repertoire(), sChemin) : Text(sChemin));
}

namespace
{

// Once cleaned, a name is cleaned again when it is given to an element: " ." leaves " ", which leaves "_". The second
// cleaning changes nothing more.
CTString sNomStable(TextView sNom)
{
    return sNettoieNom(sNettoieNom(sNom, eNettoyage::NomFichier), eNettoyage::NomFichier);
}

}  // namespace

Text sNettoieNomDeFichier(TextView sChemin)
{
    // Without a slash, rfind answers npos and adding 1 wraps it to 0, so the whole text is the
    // name.
    const std::size_t nDebutNom = sChemin.rfind(u'/') + 1;
    const Text sExtension = os::extensionOf(sChemin.substr(nDebutNom));
    // For "a/b.sql": 7 characters, less 2 of folder and 4 of extension, leave the single letter
    // "b".
    const TextView sRadical = sChemin.substr(nDebutNom, sChemin.size() - nDebutNom - sExtension.size());

    Text sPropre = Text(sChemin.substr(0, nDebutNom)) + sNomStable(sRadical);
    // The extension is cleaned without its dot, which is put back only if something follows it.
    // The min keeps the start at 0 when there is no extension, where 1 would be out of range.
    if (const TextView sApresPoint = TextView(sExtension).substr(std::min<std::size_t>(1, sExtension.size()));
        !sApresPoint.empty())
        sPropre += u"." + sNomStable(sApresPoint);
    return sPropre;
}

Text sFichierDuMemeNom(TextView sChemin)
{
    // An exact match wins, so the folder is listed only when the path as written finds nothing.
    if (os::isTaken(sChemin))
        return Text(sChemin);
    const Text sDossier = os::directoryOf(sChemin);
    const Text sLu = os::composed(os::visibleForm(os::fileNameOf(sChemin)));
    // A bare file name has an empty folder: "." is listed in its place, but the path returned is
    // joined to the empty folder, not to ".".
    for (const Text& sNom : os::listDirectory(sDossier.empty() ? Text(u".") : sDossier))
    {
        // Both sides go through the same two conversions, otherwise equal-looking names could
        // still differ. The first match in the listing is taken.
        if (os::composed(os::visibleForm(sNom)) == sLu)
            return os::joinPath(sDossier, sNom);
    }
    return Text(sChemin);
}

CDocumentObjetTQ::CDocumentObjetTQ()
{
    DeclareCommandesFichier();
    DeclareCommandesEquipe();
    DeclareCommandesLangues();
}

CDocTQTemplate* CDocumentObjetTQ::pclGetTemplate() const
{
    return dynamic_cast<CDocTQTemplate*>(documentTemplate());
}

std::uint32_t CDocumentObjetTQ::nGetTypeElement() const
{
    const CDocTQTemplate* pclTemplate = pclGetTemplate();
    return pclTemplate ? pclTemplate->nGetTypeElement() : 0;
}

CTString CDocumentObjetTQ::pszGetNomRequete() const
{
    return pclGetObjetTQ() ? clObjet().pszGetNomLogique() : CTString(title());
}

bool CDocumentObjetTQ::bElementExiste() const
{
    return pclGetObjetTQ() && !clObjet().bEstNouveau();
}

bool CDocumentObjetTQ::bElementExisteEnMode(eModeOuverture eMode) const
{
    return bElementExiste() && clObjet().eGetMode() == eMode;
}

bool CDocumentObjetTQ::bEstAncienneVersion() const
{
    // Version 0 is the working version; any other number is an earlier one.
    return pclGetObjetTQ() && clObjet().nGetVersion() != 0;
}

void CDocumentObjetTQ::SetPathName(TextView sChemin, bool bAjouteAuxRecents)
{
    // An element that exists already decides its own path, and the one given is ignored unless the
    // element is bEstIntegre.
    const bool bCheminDonne = !bElementExiste() || clObjet().bEstIntegre();
    storePathName(bCheminDonne ? CTString(sChemin) : clObjet().pszGetCheminSauvegarde());
    if (bAjouteAuxRecents && !pathName().empty() && pclGetObjetTQ() && clObjet().bAFichierPropre())
        docview::Application::instance().addRecentFile(pathName());
    SetTitle(pszGetNomRequete());
}

// Modified means unlike the file: an element that was never written stays modified whatever is undone.
void CDocumentObjetTQ::SetModifiedFlag(bool bModifie)
{
    if (!bModifie && pclGetObjetTQ() && clObjet().bEstNouveau() && clObjet().bAFichierPropre())
        bModifie = true;
    // The element is told before the base class takes the flag, because IsModified() still gives
    // the old state here and shows whether anything changes.
    if (bModifie != IsModified() && pclGetObjetTQ())
        clObjet().SetModifie(bModifie);
    CDocUndoRedo::SetModifiedFlag(bModifie);
}

// The host

// The host knows an element by its name alone, and that name is the working version's.
IServiceCode* CDocumentObjetTQ::piGetCodeHote() const
{
    return pclGetObjetTQ() && !bEstAncienneVersion() ? piGetServiceCode() : nullptr;
}

bool CDocumentObjetTQ::bModifieCoteHote() const
{
    const IServiceCode* piCode = piGetCodeHote();
    return piCode && piCode->estModifie(clObjet().pszGetNomLogique());
}

void CDocumentObjetTQ::AppelleServiceElement(eEvenement eGenre, TextView sMembre, TextView sNouveauNom,
                                             std::uint32_t nOptions) const
{
    IServiceEvenements* piEvenements = piGetServiceEvenements();
    // bDansProjet() is false without an element, so clObjet() is reached only when there is one.
    if (piEvenements && !bEstAncienneVersion() && bDansProjet())
        piEvenements->notifie({eGenre, clObjet().stGetIdentElement(), Text(sMembre), Text(sNouveauNom), nOptions});
}

void CDocumentObjetTQ::NotifieSousLeNom(eEvenement eGenre, TextView sNom) const
{
    IServiceEvenements* piEvenements = piGetServiceEvenements();
    if (!piEvenements)
        return;

    // Listeners know the element by sNom, not by the name it bears now. For a rename from A to B,
    // the element must bear B already: the event then carries A as its name and B as the new one.
    stEvenement stNouvelle{eGenre, clObjet().stGetIdentElement()};
    stNouvelle.stElement.sNom = sNom;
    if (eGenre == eEvenement::ElementRenomme)
        stNouvelle.sNouveauNom = clObjet().pszGetNomLogique();
    piEvenements->notifie(stNouvelle);
}

void CDocumentObjetTQ::NotifieElementProjet() const
{
    if (IServiceCode* piCode = piGetCodeHote(); piCode && bDansProjet())
        piCode->elementDuProjet(clObjet().stGetIdentElement());
}

// The project

IProjet* CDocumentObjetTQ::piGetProjet() const
{
    return pclGetObjetTQ() ? clObjet().piGetProjet() : nullptr;
}

IProjet* CDocumentObjetTQ::piGetProjetObjet() const
{
    return piGetProjet() ? piGetProjet() : piGetProjetCourant();
}

IServiceProjet* CDocumentObjetTQ::piGetServiceSource() const
{
    // Only the project attached to the element is asked for a service of its own; the current
    // project is not consulted.
    IServiceProjet* piPropre = piGetProjet() ? piGetProjet()->serviceSousProjets() : nullptr;
    return piPropre ? piPropre : piGetServiceProjet();
}

bool CDocumentObjetTQ::bProjetOuvert() const
{
    return piGetProjetObjet() && piGetProjetObjet()->estOuvert();
}

bool CDocumentObjetTQ::bDansProjet() const
{
    if (!pclGetObjetTQ() || !clObjet().bAFichierPropre())
        return false;
    const IProjet* piProjet = piGetProjetObjet();
    // Name and path are asked together: a project that has this name under another file does not
    // hold this element.
    return !piProjet || piProjet->contientA(clObjet().pszGetNomLogique(), clObjet().pszGetCheminSauvegarde());
}

IProjet* CDocumentObjetTQ::piGetProjetDetenteur() const
{
    // bDansProjet() is also true when there is no project, so null here means either case.
    return bDansProjet() ? piGetProjetObjet() : nullptr;
}

std::optional<CTString> CDocumentObjetTQ::sAutreNomDuFichier(TextView sChemin) const
{
    const IProjet* piProjet = piGetProjetObjet();
    if (!piProjet || sChemin.empty() || !clObjet().bAFichierPropre())
        return std::nullopt;

    // A namesake that is not this element is another element too.
    const Text sNom = piProjet->nomDe(sChemin);
    if (sNom.empty() || (bMemeNom(sNom, clObjet().pszGetNomLogique()) && bDansProjet()))
        return std::nullopt;
    return sNom;
}

bool CDocumentObjetTQ::bAjouteAuProjet()
{
    if (bDansProjet())
        return true;

    const CTString& sNom = clObjet().pszGetNomLogique();
    const CTString sChemin = clObjet().pszGetNomPhysique();
    // The name is tested before the file, so if both are taken only the first message appears.
    if (piGetProjetObjet() && piGetProjetObjet()->contient(sNom))
        MessageBoxRes(eTexte::AjoutProjetNomPris, sNom);
    else if (sAutreNomDuFichier(sChemin))
        MessageBoxRes(eTexte::AjoutProjetFichierPris, sNom, sChemin);
    else
    {
        bDeclareDansProjet();
        return true;
    }
    return false;
}

bool CDocumentObjetTQ::bDeclareDansProjet()
{
    // Having nothing to write counts as success.
    bool bEcrit = true;
    if (IProjet* piProjet = piGetProjetObjet(); piProjet && piProjet->estOuvert() && clObjet().bAFichierPropre())
    {
        const stIdentElement stElement = clObjet().stGetIdentElement();
        bEcrit = piProjet->ajoute(stElement.sNom, clObjet().pszGetCheminSauvegarde(), stElement.eType);
        clObjet().SetProjet(piProjet);
    }
    if (!bDansProjet())
        return bEcrit;

    // The project now has the element under its present name, so there is no earlier name left to
    // restore.
    m_sNomAvantRenommage.clear();
    DeclareAuProjet(false);
    NotifieElementProjet();
    clObjet().NotifieHote();
    return bEcrit;
}

void CDocumentObjetTQ::RenommeObjet(TextView sNom)
{
    const CTString sAncienNom = clObjet().pszGetNomLogique();
    const CTString sNouveauNom = sNom;
    // The holder must be found before DonneNom: afterwards the element bears a name that the
    // project does not have yet, and bDansProjet() would answer false.
    IProjet* piProjet = piGetProjetDetenteur();
    DonneNom(sNouveauNom);

    if (piProjet && sNouveauNom != sAncienNom)
    {
        piProjet->debutModifications();
        piProjet->renomme(sAncienNom, sNouveauNom);
        // Only the first rename since the last save counts. After A to B to C, the name kept is A,
        // which the file still bears.
        if (m_sNomAvantRenommage.empty())
            m_sNomAvantRenommage = sAncienNom;
        NotifieSousLeNom(eEvenement::ElementRenomme, sAncienNom);
        piProjet->finModifications();
    }
    SetTitle(sNouveauNom);
}

void CDocumentObjetTQ::DonneNom(TextView sNom, bool bGardeIdentifiant)
{
    const CTString sAncienNom = clObjet().pszGetNomLogique();
    // The host is told while the element still has its old name, and only if the name really
    // changes.
    if (IServiceCode* piCode = piGetCodeHote(); piCode && sAncienNom != sNom)
        piCode->elementRenomme(sAncienNom, sNom);
    clObjet().SetNomLogique(sNom, bGardeIdentifiant);
}

// The file still bears the name it was last saved under, and so must the project.
void CDocumentObjetTQ::RetablitNomDansProjet(IProjet& iProjet, TextView sNomActuel)
{
    // The exchange empties the field as it hands the name over, so a second call does nothing.
    if (!m_sNomAvantRenommage.empty())
        iProjet.renomme(sNomActuel, std::exchange(m_sNomAvantRenommage, {}));
}
