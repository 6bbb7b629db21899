/*
 * Offers the connections in a combo box that starts on the query's own. Validation stores a
 * different choice through a command on the document; if the command is not carried out, the
 * window ends as cancelled.
 */
#include "dialogs/parametres/choix_connexion.h"

#include "commands/document_requete.h"
#include "commands/requete/requete_entiere.h"
#include "framework/dialog/champs.h"
#include "framework/document/document_objet_tq.h"
#include "model/requete.h"

namespace
{

constexpr TextView sCONNEXIONS = u"CBX_QBSANSCORRECTION";

}  // namespace

CTQWQBReqSansCorrection::CTQWQBReqSansCorrection(IDocumentRequete& iDocument, gui::WindowHandle hParent)
    : CTQDialogRequete(u"QBReqSansCorrec", iDocument, hParent), m_iDocument(iDocument),
      m_clConnexions(iDocument, sCONNEXIONS)
{
    AutoriseValidationEnLecture();
}

void CTQWQBReqSansCorrection::vInit()
{
    m_clConnexions.RemplitConnexions(m_iDocument.clGetRequete().stGetOptions().sConnexion);
    CTQDialogRequete::vInit();
}

void CTQWQBReqSansCorrection::RET()
{
    const CTString sConnexion = pszLitChampTexte(sCONNEXIONS);
    // With nothing to store, the window still validates. That covers a query that cannot be
    // modified, whose choice is then not written to it.
    const bool bRienAChanger = !bEstModifiable() || sConnexion == m_iDocument.clGetRequete().stGetOptions().sConnexion;
    if (bRienAChanger ||
        m_iDocument.clGetDocument().nExecute<CFQBRequeteSansCorrection>(sConnexion) == eExecution::Faite)
        CTQDialogRequete::RET();
    else
        ESC();
}
