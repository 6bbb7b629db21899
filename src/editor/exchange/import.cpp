// Bringing the files of existing queries into a project.

#include "contract/projet/projet.h"
#include "dialogs/misc/type_import.h"
#include "editor/document/template_requete.h"
#include "editor/interface/document_emprunte.h"
#include "editor/interface/editeur_interface.h"
#include "framework/element/lecture_fichier.h"
#include "lib/flux/fichiers.h"
#include "lib/hote.h"
#include "lib/messages.h"
#include "textes/document.h"
#include "textes/echanges.h"

namespace
{

constexpr int nLONGUEUR_CHEMIN_AFFICHE = 45;

// The copy of a file, which is undone, and the file that it replaced put back, unless it is kept. The file that it
// replaces is overwritten in one step, and put back in one step: its name never lacks a whole file.
class CCopieProvisoire
{
public:
    CCopieProvisoire() = default;
    CCopieProvisoire(const CCopieProvisoire&) = delete;
    CCopieProvisoire& operator=(const CCopieProvisoire&) = delete;

    ~CCopieProvisoire()
    {
        if (m_bGardee || m_sCible.empty())
            return;
        if (!m_tabRemplace)
            bSupprimeFichierProtege(m_sCible);
        else if (!os::writeFile(m_sCible, *m_tabRemplace) && m_bRemplaceProtege)
            bSetAttributsFichier(m_sCible, {.bLectureSeule = true});
    }

    bool bCopie(const Text& sCible, TextView sSource, CXError& clErreur)
    {
        if (bFichierExiste(sCible) && !bGardeRemplace(sCible, clErreur))
            return false;
        if (!bCopieFichier(sCible, sSource, &clErreur))
        {
            // The replaced file is still in its place.
            if (m_bRemplaceProtege)
                bSetAttributsFichier(sCible, {.bLectureSeule = true});
            m_tabRemplace.reset();
            return false;
        }
        m_sCible = sCible;
        return bSetAttributsFichier(sCible, {}, &clErreur);
    }

    void Garde() { m_bGardee = true; }

private:
    // The replaced file, to be put back as it was; one protected from writing is opened to the copy.
    bool bGardeRemplace(const Text& sCible, CXError& clErreur)
    {
        Bytes tabAncien;
        if (const os::Error clEchec = os::readFile(sCible, tabAncien))
        {
            clErreur.SetErreurSysteme(clEchec.value());
            clErreur.Leve(eTexte::ImportPasUneRequete, sCible);
            return false;
        }
        m_bRemplaceProtege = os::isReadOnly(sCible);
        if (m_bRemplaceProtege && !bSetAttributsFichier(sCible, {}, &clErreur))
            return false;
        m_tabRemplace = std::move(tabAncien);
        return true;
    }

    Text m_sCible;
    std::optional<Bytes> m_tabRemplace;
    bool m_bRemplaceProtege = false;
    bool m_bGardee = false;
};

// Each step that fails has told the user why, and has left the project as it was before that file.
class CImportObjetReqEnsemble
{
public:
    CImportObjetReqEnsemble(IProjet& iProjet, CDocTQTemplateRequete& clTemplate)
        : m_iProjet(iProjet), m_clTemplate(clTemplate)
    {
    }

    // How many were imported before the first failure.
    int nImporte(std::span<const Text> tabChemins)
    {
        const std::optional<bool> bCopie = bDemandeSiCopie(tabChemins);
        if (!bCopie)
            return 0;

        m_iProjet.debutModifications();
        const auto itEchec = std::find_if_not(tabChemins.begin(), tabChemins.end(),
                                              [&](const Text& sChemin) { return bImporteFichier(sChemin, *bCopie); });
        m_iProjet.finModifications();
        return static_cast<int>(itEchec - tabChemins.begin());
    }

private:
    template <class... Inserts>
    static bool bRefuse(IdTexte eMessage, const Inserts&... inserts)
    {
        MessageBoxRes(eMessage, inserts...);
        return false;
    }

    // Nothing when the user gives up.
    std::optional<bool> bDemandeSiCopie(std::span<const Text> tabChemins) const
    {
        const Text sDossier = os::directoryOf(tabChemins.front());
        if (m_iProjet.repertoire().empty() || bMemeRepertoire(sDossier, m_iProjet.repertoire()))
            return false;

        const bool bUnSeul = tabChemins.size() == 1;
        const CTString sOrigine =
            CoupeAvecPoints(bUnSeul ? tabChemins.front() : sDossier, nLONGUEUR_CHEMIN_AFFICHE, eCoupure::Milieu);
        CFTypeImport clFenetre(
            clFormateMessageRes(bUnSeul ? eTexte::ImportationDe : eTexte::ImportationDepuis, sOrigine),
            gui::mainWindow());
        return clFenetre.bOuvre() ? std::optional(clFenetre.bCopie()) : std::nullopt;
    }

    bool bImporteFichier(const Text& sSource, bool bCopie)
    {
        const std::optional<stResumeFichier> stResume = stLitEnteteFichier(sSource, 0, &m_iProjet);
        if (!stResume || stResume->dwTypeFichier != m_clTemplate.nGetTypeElement())
            return bRefuse(eTexte::ImportPasUneRequete, sSource);

        const Text sCible = bCopie ? os::joinPath(m_iProjet.repertoire(), os::fileNameOf(sSource)) : sSource;
        const bool bACopier = !bMemeChemin(sCible, sSource);
        if (bACopier && !bPeutCopier(sCible, sSource, stResume->stEmplacement))
            return false;

        if (const Text sElement = m_iProjet.nomDe(sSource); !sElement.empty())
            return !bACopier || bDeplaceElement(sElement, sCible, sSource);

        const CTString& sNom = stResume->stEntete.sNomLogique;
        if (m_iProjet.contient(sNom) || (bNomDeRequetePris(sNom) && !m_clTemplate.pclChercheDocumentChemin(sCible)))
            return bRefuse(eTexte::ImportNomPris, sSource, sNom);

        CCopieProvisoire clCopie;
        if ((bACopier && !bCopieFichierImporte(clCopie, sCible, sSource)) || !bAjouteElement(sNom, sCible))
            return false;
        clCopie.Garde();
        return true;
    }

    bool bPeutCopier(const Text& sCible, const Text& sSource, const stInfoEmplacement& stEmplacement) const
    {
        if (stEmplacement.bValide)
            return bRefuse(eTexte::ImportFichierExtrait, sSource, stEmplacement.sDetenteur,
                           stEmplacement.sCheminProjet);
        if (!bFichierExiste(sCible))
            return true;
        if (!m_iProjet.nomDe(sCible).empty())
            return bRefuse(eTexte::ImportDejaDansProjet, sCible);

        const gui::Message stQuestion{.text = clFormateMessageRes(eTexte::ImportRemplaceFichier, sCible, sSource),
                                      .buttons = gui::Buttons::OkCancel,
                                      .severity = gui::Severity::Warning,
                                      .preselected = gui::Answer::Cancel};
        return gui::messageBox(stQuestion) == gui::Answer::Ok;
    }

    // The user must learn why, such as a full disk, to know what to do.
    static bool bCopieFichierImporte(CCopieProvisoire& clCopie, const Text& sCible, const Text& sSource)
    {
        CXError clErreur;
        if (clCopie.bCopie(sCible, sSource, clErreur))
            return true;
        if (!clErreur.sGetTexteSysteme().empty())
            clErreur.AjouteMessage(clErreur.sGetTexteSysteme());
        pclGetApplicationHote()->afficheErreur(clErreur.sGetMessage(), clErreur.sGetTrace());
        return false;
    }

    // The project that has taken the element for this run alone, as its file could not be written, lets it go: the
    // copy is undone, and the element must not outlive it.
    bool bRefuseProjetNonEcrit(const Text& sChemin) const
    {
        return bRefuse(eTexte::ProjetNonEcritAvantSauvegarde, m_iProjet.chemin(), sChemin);
    }

    // An element that lay outside the project's folder. What is pending in its document is saved before the copy.
    bool bDeplaceElement(const Text& sNom, const Text& sCible, const Text& sSource)
    {
        if (m_clTemplate.pclChercheRequete(sNom) && !m_clTemplate.bEnregistreEtFerme(sSource))
            return false;

        CCopieProvisoire clCopie;
        if (!bCopieFichierImporte(clCopie, sCible, sSource))
            return false;
        if (m_iProjet.changeChemin(sNom, sCible))
        {
            clCopie.Garde();
            return true;
        }
        if (!m_iProjet.contientA(sNom, sCible))
            return bRefuse(eTexte::ImportDejaDansProjet, sCible);
        m_iProjet.changeChemin(sNom, sSource);
        return bRefuseProjetNonEcrit(sCible);
    }

    // The query is opened once, so that the project learns what it uses.
    bool bAjouteElement(const Text& sNom, const Text& sChemin)
    {
        if (!m_iProjet.ajoute(sNom, sChemin, eTypeElement::Requete))
        {
            if (!m_iProjet.contientA(sNom, sChemin))
                return bRefuse(eTexte::ImportNomPris, sChemin, sNom);
            m_iProjet.retire(sNom);
            return bRefuseProjetNonEcrit(sChemin);
        }

        if (const CDocumentEmprunte clDocument(sNom, &m_iProjet, sChemin); clDocument)
        {
            clDocument->DeclareToutAuProjet();
            return true;
        }
        m_iProjet.retire(sNom);
        return bRefuse(eTexte::ImportPasUneRequete, os::fileNameOf(sChemin));
    }

    IProjet& m_iProjet;
    CDocTQTemplateRequete& m_clTemplate;
};

}  // namespace

int CEditeurRequeteInterface::ImporteObjets(IProjet* piProjet, std::span<const Text> tabChemins)
{
    if (!piProjet)
        piProjet = piGetProjetCourant();
    if (!piProjet || !piProjet->estModifiable() || bEstProduitRapports() || tabChemins.empty())
        return 0;
    return CImportObjetReqEnsemble(*piProjet, m_clTemplate).nImporte(tabChemins);
}
