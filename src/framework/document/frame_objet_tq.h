#pragma once

#include "contract/objet.h"
#include "lib/chaine.h"
#include "platform/docview/frame.h"

class CDocumentObjetTQ;

// The tab of an element: its title tells the state of the document, and its activation times the editing.
class CFrameObjetTQ : public docview::Frame, public IEdFrameObjet
{
public:
    CDocumentObjetTQ& clGetDocument() const;

    int AddRef() override { return ++m_nReferencesFace; }
    int Release() override { return --m_nReferencesFace; }
    TRef<IEdDocumentObjet> piGetDocument() override;

    void OnUpdateFrameTitle() override;
    Text commandTip(docview::CommandId nCommande) override;

    CTString GetTitreFenetre() const;

protected:
    void OnMDIActivate(bool bActive, docview::Frame* pclAutre) override;

private:
    CTString sGetBulleTitre() const;

    int m_nReferencesFace = 0;
};
