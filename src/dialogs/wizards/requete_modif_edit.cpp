/*
 * Edits a modification query through a working model: vInit loads the query into m_clModele, the
 * table and the condition editor change that model, and RET builds a whole new query from it. The
 * new query then replaces the old one through a command, grouped with those of the shared
 * settings. m_eOnglet holds the tab in force, while the tab field holds the one just asked for;
 * MajOnglets brings the two back together.
 */
#include "dialogs/wizards/requete_modif_edit.h"

#include "commands/requete/requete_entiere.h"
#include "framework/document/document_objet_tq.h"
#include "lib/messages.h"
#include "model/requete.h"
#include "textes/commandes_document.h"
#include "textes/etapes.h"

namespace
{

constexpr TextView sONGLETS = u"ONGLET_REQUETE";

}  // namespace

CTQRequeteModifEdit::CTQRequeteModifEdit(IDocumentRequete& iDocument, gui::WindowHandle hParent,
                                         eOngletModification eInitial)
    : CTQProprietesRequete(u"RequeteModifEdit", iDocument, hParent), m_clTable(*this, m_clModele, bEstModifiable()),
      m_clEnchainement(*this, m_clModele), m_eOnglet(eInitial)
{
    Associe(u"OnChangeOnglet", &CTQRequeteModifEdit::OnChangeOnglet);
    // A double click may add or remove a condition and so cross the threshold of two, which
    // changes whether the conditions tab can be used.
    Associe(u"DoubleClicTableRequeteModif",
            [this]
            {
                m_clTable.DoubleClic();
                MajOnglets();
            });
}

void CTQRequeteModifEdit::vInit()
{
    // From a list that failed to load, OK would build an empty query.
    IGlobalAnalyse* piAnalyse = m_iDocument.piGetAnalyse();
    if (!piAnalyse || !m_clModele.bChargeRequete(clGetRequete(), *piAnalyse))
    {
        MessageBoxRes(eTexte::RequeteIncoherente);
        return ESC();
    }

    m_clTable.Remplit(clGetRequete().eGetType());
    MajOnglets();
    CTQProprietesRequete::vInit();
}

// Call it after anything that may change the number of conditions. For example, a window opened on
// Conditions (3) with a single condition falls back to Rubriques (2), and tab 3 is disabled.
void CTQRequeteModifEdit::MajOnglets()
{
    if (m_clEnchainement.bEstUtile())
        m_clEnchainement.Remplit();
    else if (m_eOnglet == eOngletModification::Conditions)
        m_eOnglet = eOngletModification::Rubriques;
    ActiveChampInd(sONGLETS, static_cast<int>(eOngletModification::Conditions), m_clEnchainement.bEstUtile());
    EcritChampEntier(sONGLETS, static_cast<int>(m_eOnglet));
}

void CTQRequeteModifEdit::OnChangeOnglet()
{
    const auto eDemande = static_cast<eOngletModification>(nLitChampEntier(sONGLETS));
    if (eDemande == m_eOnglet)
        return;
    // The field already shows the new tab at this point, so a refusal has to write the old one
    // back.
    if (!bQuitteOnglet())
        return EcritChampEntier(sONGLETS, static_cast<int>(m_eOnglet));
    m_eOnglet = eDemande;
    MajOnglets();
}

// The expression is checked from any tab: a script may write it without showing its own.
bool CTQRequeteModifEdit::bQuitteOnglet()
{
    // Below two conditions the editor was not filled by MajOnglets, so it is not consulted and
    // leaving is allowed.
    return !m_clEnchainement.bEstUtile() || m_clEnchainement.bQuitte();
}

// The name is only a placeholder, as renaming has its own command. The path and the type come from
// the present query. The order of the parameters is restored last, once Applique has filled the
// new query.
TRef<CRequete> CTQRequeteModifEdit::pclConstruitRequete() const
{
    TRef<CRequete> pclNouvelle = clCree<CRequete>(nullptr, clGetRequete().piGetProjet());
    pclNouvelle->Init(u"__$$NoName$$__");
    pclNouvelle->SetChemin(clGetRequete().GetChemin());
    m_clModele.Applique(*pclNouvelle, clGetRequete().eGetType());
    CAssistRequeteManip::ConserveOrdreParametres(clGetRequete(), *pclNouvelle);
    return pclNouvelle;
}

void CTQRequeteModifEdit::RET()
{
    if (!bQuitteOnglet() || !m_clTable.bVerifieAffectations())
        return;
    std::optional<std::vector<PFoncUtil>> tabCommandes = tabCommandesProprietes();
    if (!tabCommandes)
        return;
    // Added even when nothing has changed, and after the settings' commands. The new query is
    // built here, before any command runs, so it is drawn from the query as it still stands.
    tabCommandes->push_back(std::make_unique<CFoncModifieRequete>(*pclConstruitRequete()));

    CDocumentObjetTQ& clDocument = m_iDocument.clGetDocument();
    eExecution eResultat = clDocument.clGetContremaitre().nDebutGroupeId(eTexte::ModificationRequete);
    // Only a group that was opened is closed, and it is closed even when one of its commands is
    // refused.
    if (eResultat == eExecution::Faite)
    {
        eResultat = nExecute(std::move(*tabCommandes));
        clDocument.clGetContremaitre().bFinGroupe();
    }

    // Checking the query out may have reloaded its document.
    if (clDocument.isClosed())
        ESC();
    else if (eResultat == eExecution::Faite)
        CTQProprietesRequete::RET();
}
