#pragma once

#include "framework/document/environnement.h"

// Remembers which queries of a project were open, and how each was zoomed and scrolled.
class CEnvDocReq : public CEnvDoc
{
public:
    explicit CEnvDocReq(IProjet& iProjet);

protected:
    void SauveVue(docview::View& clVue, CFileEnv& clFichier, TextView sCle) override;
    void RestaureVue(docview::View& clVue, CFileEnv& clFichier, TextView sCle) override;
};
