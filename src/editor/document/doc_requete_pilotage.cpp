// The script commands that act on the active query.

#include "editor/document/doc_requete.h"

#include "commandes/editeur.h"
#include "contract/hote/pilotage.h"
#include "contract/projet/projet.h"
#include "editor/document/commandes_requete.h"
#include "framework/document/document_objet_tq.h"
#include "lib/flux/fichiers.h"
#include "lib/ressources.h"
#include "platform/docview/application.h"
#include "platform/os/path.h"
#include "textes/document_requete.h"
#include "textes/modele_messages.h"
#include "textes/retro_analyse.h"

namespace
{

constexpr TextView EXTENSION_REQUETE = u".tqr";

// The file of a query that has none yet: its name, in its project's folder, whatever characters that name holds.
CTString sCheminParDefaut(const CDocRequete& clDocument)
{
    const IProjet* piProjet = clDocument.piGetProjetDocument();
    const CTString sFichier =
        sNettoieNom(sMappeChaine(clDocument.title(), os::Ignore::Accents), eNettoyage::NomFichier);
    return os::joinPath(piProjet ? piProjet->repertoire() : os::currentDirectory(), sFichier + Text(EXTENSION_REQUETE));
}

// A file that a script names as the save window takes the one typed there: a name without an extension gets the
// query's; one with an extension is that file, which is then replaced, or refused, as the window would.
Text sFichierDeRequete(TextView sChemin)
{
    return os::extensionOf(sChemin).empty() ? Text(sChemin) + Text(EXTENSION_REQUETE) : Text(sChemin);
}

// A folder is no file name: the query's extension put after it would make a file beside the folder, or a hidden one
// inside it.
bool bDesigneUnDossier(const IProjet* piProjet, TextView sChemin)
{
    const TextView sDernier = sChemin.substr(sChemin.find_last_of(u"/\\") + 1);
    return sDernier.empty() || sDernier == u"." || sDernier == u".." ||
           os::isDirectory(sCheminDepuisProjet(piProjet, sChemin));
}

}  // namespace

CTablePilotage CDocRequete::clTablePilotage(CDocRequete* pclDocument)
{
    const auto fnOperation = [pclDocument](bool (CDocRequete::*pfnOperation)(ICommandePilotage&))
    { return std::bind_front(pfnOperation, pclDocument); };
    const auto fnCommande = [](docview::CommandId nCommande)
    { return [=](ICommandePilotage&) { return docview::Application::instance().runCommand(nCommande); }; };

    return {{u"SauveRequete", fnOperation(&CDocRequete::bPiloteSauveRequete)},
            {u"FermeRequete", fnOperation(&CDocRequete::bPiloteFermeRequete)},
            {u"GoRequete", fnCommande(eCommandeRequete::Tester)},
            {u"RetroAnalyse", fnOperation(&CDocRequete::bPiloteRetroAnalyse)},
            {u"OptimiseRequete", fnCommande(eCommandeRequete::Optimiser)},
            {u"OptimiseRequeteProjet", fnCommande(eCommandeEditeur::OptimiserProjet)},
            {u"DescriptionRequete", fnCommande(eCommandeRequete::Description)}};
}

CTablePilotage CDocRequete::clGetTablePilotage(int nTable)
{
    return nTable == 0 ? clTablePilotage(this) : CDocumentObjetTQ::clGetTablePilotage(nTable - 1);
}

std::vector<Text> CDocRequete::tabGetAvertissements() const
{
    if (!m_pclRequete || !m_pclRequete->bEstGraphique() || !m_pclRequete->bAUnProduitCartesien())
        return {};
    return {sChargeChaine(eTexte::AvertissementLiaisonCartesienne)};
}

std::vector<TextView> CDocRequete::tabNomsPilotage()
{
    std::vector<TextView> tabNoms;
    for (const CTablePilotage& clTable :
         {clTablePilotage(nullptr), CDocumentObjetTQ::clTablePilotage(nullptr), CDocUndoRedo::clTablePilotage(nullptr)})
    {
        for (const stLignePilotage& stLigne : clTable)
            tabNoms.push_back(stLigne.sNom);
    }
    return tabNoms;
}

bool CDocRequete::bPiloteSauveRequete(ICommandePilotage& clCommande)
{
    if (const CTString sDonne = clCommande.texte(0); !sDonne.empty())
    {
        if (bDesigneUnDossier(piGetProjetDocument(), sDonne))
        {
            clCommande.setErreur(clFormateMessageRes(eTexte::CheminDeDossier, sDonne));
            return false;
        }
        return bSauvePourPilote(clCommande, sFichierDeRequete(sNettoieNomDeFichier(sDonne)), os::stemOf(sDonne));
    }
    if (!m_pclRequete->bEstNouveau())
        return bSauvePourPilote(clCommande, m_pclRequete->pszGetNomPhysique());

    const CTString sChemin = sCheminParDefaut(*this);
    if (bCheminExiste(sChemin))
    {
        clCommande.setErreur(clFormateMessageRes(eTexte::FichierDeRequetePris, sChemin));
        return false;
    }
    return bSauvePourPilote(clCommande, sChemin);
}

// The save is done even when a query that uses this one could not follow it: the script is told which, and why.
// A query named after the file it is given answers the name it took, when that is not the one the file was given.
bool CDocRequete::bSauvePourPilote(ICommandePilotage& clCommande, TextView sChemin,
                                   const std::optional<Text>& sNomDonne)
{
    CXError clUtilisateurs;
    if (!bSauveEtPropage(sChemin, true, clUtilisateurs))
        return false;

    CTStringArray tabReponse;
    if (const CTString sPris = m_pclRequete->GetNom(); sNomDonne && sPris != *sNomDonne)
        tabReponse.push_back(sPris);
    if (const CTString sUtilisateurs = clUtilisateurs.sGetMessage(); !sUtilisateurs.empty())
        tabReponse.push_back(sUtilisateurs);
    clCommande.setReponse(tabReponse.sJoint(u"\n"));
    return true;
}

// What a script has not saved is dropped: it is never asked whether to save it, as its answer would be Yes.
bool CDocRequete::bPiloteFermeRequete(ICommandePilotage&)
{
    const std::optional<gui::Answer> eReponse = bModifieIciOuChezHote() ? std::optional(gui::Answer::No) : std::nullopt;
    if (bFermeObjet(eReponse) && !isClosed())
        OnCloseDocument();
    return isClosed();
}

// A text whose syntax was not recognised is refused in the words of the menu command.
bool CDocRequete::bPiloteRetroAnalyse(ICommandePilotage& clCommande)
{
    const eModeEdition eMode = m_pclRequete->eGetModeEdition();
    if (eMode != eModeEdition::SQLAnalyse)
    {
        clCommande.setErreur(sChargeChaine(eMode == eModeEdition::CodeSQL ? eTexte::RetroSyntaxeNonReconnue
                                                                          : eTexte::RetroAnalyseHorsCodeSQL));
        return false;
    }
    // A text that the diagram cannot hold stays typed in SQL: the analysis was made all the same, and says why.
    clCommande.setReponse(m_pclCommandes->OnRetroAnalyse().sJoint(u"\n"));
    return true;
}
