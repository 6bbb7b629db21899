/*
 * Builds the title and tooltip of an element's tab from the state of its document, and reports the
 * tab's activation to the element manager. OnUpdateFrameTitle computes both texts afresh and sets
 * them together, so a change of state shows only once it runs again.
 */
#include "framework/document/frame_objet_tq.h"

#include "framework/document/document_objet_tq.h"
#include "framework/element/manip_objet_tq.h"
#include "lib/ressources.h"
#include "textes/document.h"

namespace
{

constexpr int LONGUEUR_CHEMIN_BULLE = 40;

CTString sCheminCourt(TextView sChemin)
{
    // The cut is made at the start of the path, so that the file name at its end stays visible.
    return CoupeAvecPoints(sChemin, LONGUEUR_CHEMIN_BULLE, eCoupure::Debut);
}

CTString sNomSelonMode(const Text& sTitre, eModeOuverture eMode)
{
    if (eMode == eModeOuverture::Integre)
        return u"{{" + sTitre + u"}}";
    return eMode == eModeOuverture::Redirige ? u"¶ " + sTitre : sTitre;
}

CTString sMentionAcces(const CDocumentObjetTQ& clDocument)
{
    // A text from source control replaces the read-only and "+" mentions altogether.
    if (std::optional<CTString> sEtatSource = clDocument.sGetTexteGestionSource())
        return *sEtatSource;

    CTString sMention;
    if (clDocument.bEtatLectureSeule())
    {
        sMention = u" (" + sChargeChaine(eTexte::TitreLectureSeule);
        if (const stEtatVerrou& stVerrou = clDocument.stGetEtatVerrou(); stVerrou.bTenu())
            sMention += u" - " + (stVerrou.sDetenteur.empty() ? CTString(u"???") : stVerrou.sDetenteur);
        sMention += u")";
    }
    if (!clDocument.bEstModifiable())
        sMention += u" +";
    return sMention;
}

}  // namespace

CDocumentObjetTQ& CFrameObjetTQ::clGetDocument() const
{
    // The cast is not checked: this frame must be attached only to a CDocumentObjetTQ.
    return static_cast<CDocumentObjetTQ&>(document());
}

TRef<IEdDocumentObjet> CFrameObjetTQ::piGetDocument()
{
    return TRef(&clGetDocument());
}

void CFrameObjetTQ::OnUpdateFrameTitle()
{
    setTitle(GetTitreFenetre(), sGetBulleTitre());
}

CTString CFrameObjetTQ::GetTitreFenetre() const
{
    const CDocumentObjetTQ& clDocument = clGetDocument();
    const CObjetTQ* pclObjet = clDocument.pclGetObjetTQ();
    if (!pclObjet)
        return clDocument.title();

    // The marks follow a fixed order: a redirected, modified "Req" at version 3 in window 2 gives
    // "¶ Req (v 3) :2 *", then the access mention.
    CTString sTitre = sNomSelonMode(clDocument.title(), pclObjet->eGetMode());
    if (pclObjet->nGetVersion() != 0)
        sTitre.AjouteFormat(u" (v %d)", pclObjet->nGetVersion());
    if (windowNumber() > 0)
        sTitre.AjouteFormat(u" :%d", windowNumber());
    if (clDocument.bModifieIciOuChezHote())
        sTitre += u" *";
    return sTitre + sMentionAcces(clDocument);
}

CTString CFrameObjetTQ::sGetBulleTitre() const
{
    const CObjetTQ* pclObjet = clGetDocument().pclGetObjetTQ();
    if (!pclObjet)
        return {};

    CTString sBulle = sCheminCourt(pclObjet->pszGetCheminSauvegarde());
    // A redirected element has two paths, the one it is saved under and the file in use. Each is
    // shortened on its own.
    if (pclObjet->eGetMode() == eModeOuverture::Redirige)
        sBulle += u" > " + sCheminCourt(pclObjet->pszGetNomPhysique());
    return sBulle;
}

Text CFrameObjetTQ::commandTip(docview::CommandId nCommande)
{
    CTString sBulle = Frame::commandTip(nCommande);
    // Without a tip from the base class, the command number serves as the text identifier, and one
    // part of that text, split at line feeds, is taken.
    if (sBulle.empty())
        sChargeChaine(static_cast<IdTexte>(nCommande)).bGetMot(1, u"\n", sBulle);
    return sBulle;
}

void CFrameObjetTQ::OnMDIActivate(bool bActive, docview::Frame* pclAutre)
{
    if (CObjetTQ* pclObjet = clGetDocument().pclGetObjetTQ())
        clGetDocument().clGetManipObjet().MarqueEdition(*pclObjet, bActive);
    Frame::OnMDIActivate(bActive, pclAutre);
}
