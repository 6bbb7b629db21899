/*
 * Runs a window's commands in a private history and keeps the current row number. Each command
 * records its outcome and then has the derived class refresh the selection. Rows are not read
 * again here: that is left to Charge.
 */
#include "commands/facades/requete_access_base.h"

#include "framework/document/document_objet_tq.h"
#include "lib/hote.h"
#include "lib/ressources.h"
#include "textes/etapes.h"

namespace
{

// Opens an RTF group that sGetDescription closes with the final brace. \cf2 picks the second
// colour of the table, the green.
constexpr TextView ENTETE_AIDE = u"{\\rtf1\\ansi\\deff0{\\fonttbl {\\f0\\froman Arial;}}"
                                 u"{\\colortbl ; \\red0\\green0\\blue0;\\red0\\green150\\blue0;}"
                                 u"\\uc1\\pard\\lang1036\\f0 \\cf2\\fs16 ";

}  // namespace

CRequeteAccessBase::CRequeteAccessBase(IDocumentRequete& iDocument, int nLangue)
    : m_iDocument(iDocument), m_clContremaitre(iDocument.clGetDocument(), CContremaitre::ePortee::Privee),
      m_nLangue(nLangue)
{
}

int CRequeteAccessBase::nGetLangueAffichage()
{
    return bEstProduitRapports() ? pclGetApplicationHote()->langue() : 0;
}

bool CRequeteAccessBase::bExecuteFonc(PFoncUtil pclFonc)
{
    // The outcome is stored before the selection is refreshed, and the refresh takes place even
    // after a refusal.
    m_clDerniereIssue = m_clContremaitre.clExecuteFonc(std::move(pclFonc));
    m_bIssueConnue = true;
    ActualiseSelection();
    return m_clDerniereIssue.bReussie();
}

bool CRequeteAccessBase::bAnnuleTout()
{
    // The setter answers the previous state, which is put back afterwards even when the undo
    // fails.
    const bool bAuto = m_iDocument.bSetMiseAJourAuto(false);
    const bool bAnnule = m_clContremaitre.bUndoTout();
    m_iDocument.bSetMiseAJourAuto(bAuto);
    ActualiseSelection();
    return bAnnule;
}

eExecution CRequeteAccessBase::ValideModifications()
{
    return m_iDocument.FusionneUndo(m_clContremaitre, true, eTexte::ModificationRequete);
}

CTString CRequeteAccessBase::sGetDescription() const
{
    if (const std::optional<IdTexte> eAide = eGetAide())
        return CTString(ENTETE_AIDE) + sChargeChaine(*eAide) + u'}';
    return m_iDocument.sDecritRequete(m_nLangue);
}

bool CRequeteAccessBase::bSelectionne(int nLigne)
{
    // Deselecting first means that a bad index leaves no row selected.
    AnnuleSelection();
    if (nLigne < 0 || nLigne >= nGetNbLignes())
        return false;

    m_nLigneCourante = nLigne;
    SelectionneLigne(nLigne);
    return true;
}

void CRequeteAccessBase::AnnuleSelection()
{
    m_nLigneCourante = -1;
    Deselectionne();
}
