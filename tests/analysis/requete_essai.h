#pragma once

#include "analysis/retro/retro_analyse_sql.h"
#include "model/global_analyse.h"
#include "model/requete.h"
#include "model/services.h"
#include "support/editor/test_editor.h"

#include <gmock/gmock.h>

// The graphical query that this text stands for, in the editor's project but without a document.
inline TRef<CRequete> pclRequeteDe(test::Editor& editor, TextView sSQL)
{
    const TRef<CRequete> pclRequete = clCree<CRequete>(nullptr, &editor.project());
    const TRef<IGlobalAnalyse> piAnalyse = piGetAnalyseRequete(nullptr);
    CRetroAnalyseSQL clRetro(*pclRequete, piAnalyse);
    if (!clRetro.bVerifie(sSQL) || !clRetro.bAppliqueSurRequete(*pclRequete))
        throw std::runtime_error("not rebuilt: " + os::toUtf8(sSQL));
    return pclRequete;
}
