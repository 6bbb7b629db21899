/*
 * Adds one setting, the visibility of the query, to the shared ones, and applies whatever has
 * changed at OK. The same test, bVisibiliteAuChoix, decides whether the choice is displayed and
 * whether it is read back, so a hidden box can never produce a command.
 */
#include "dialogs/wizards/requete_incompatible_edit.h"

#include "commands/requete/requete_entiere.h"
#include "framework/document/document_objet_tq.h"
#include "lib/hote.h"
#include "model/requete.h"

namespace
{

constexpr TextView sVISIBLE = u"INT_VISIBLETQRAPO";

}  // namespace

CTQRequeteIncompatibleEdit::CTQRequeteIncompatibleEdit(IDocumentRequete& iDocument, gui::WindowHandle hParent)
    : CTQProprietesRequete(u"RequeteIncompatibleEdit", iDocument, hParent)
{
}

bool CTQRequeteIncompatibleEdit::bVisibiliteAuChoix() const
{
    const eTypeRequete eType = clGetRequete().eGetType();
    return !bEstProduitRapports() && clGetRequete().eGetModeEdition() == eModeEdition::SQLAnalyse &&
           (eType == eTypeRequete::Select || eType == eTypeRequete::Union);
}

void CTQRequeteIncompatibleEdit::vInit()
{
    AfficheChamp(u"GR_TQRAPO", bVisibiliteAuChoix());
    // In the reports product the box is ticked whatever the option says. This changes nothing in
    // the query, because RET ignores the box there.
    EcritChampEntier(sVISIBLE, bEstProduitRapports() || clGetRequete().stGetOptions().bVisibleRapo);
    CTQProprietesRequete::vInit();
}

void CTQRequeteIncompatibleEdit::RET()
{
    std::optional<std::vector<PFoncUtil>> tabCommandes = tabCommandesProprietes();
    if (!tabCommandes)
        return;
    if (bVisibiliteAuChoix() && bLitChampCoche(sVISIBLE) != clGetRequete().stGetOptions().bVisibleRapo)
        tabCommandes->push_back(std::make_unique<CFVisibleTQRapo>(bLitChampCoche(sVISIBLE)));

    const eExecution eResultat = nExecute(std::move(*tabCommandes));
    if (eResultat == eExecution::Faite)
        CTQProprietesRequete::RET();
    else if (eResultat != eExecution::RefuseeApresExtraction || m_iDocument.clGetDocument().isClosed())
        ESC();
}
