#pragma once

#include "editor/test/gestionnaire.h"

class CDocRequete;
class CTQDialog;

// The test command of one document: the choice of what a modification does, the parameter windows, then the launch.
// The test program itself confirms a change to the data.
class CCommandeTest
{
public:
    explicit CCommandeTest(CDocRequete& clDocument) : m_clDocument(clDocument) {}

    void Teste();
    // See IEdModuleTarget::sTesteRequeteActive.
    std::optional<CTString> sTesteSansQuestion(Bytes& tabReponse);
    void ArreteTest() { m_clGestionnaire.ArreteTest(); }
    bool bTestEnCours() { return m_clGestionnaire.bTestEnCours(); }

private:
    bool bPrepareTest();
    void TesteSelonType();
    void TesteModificationGraphique(TextView sFichier);
    void LanceTest(bool bExecuter);
    void LanceTestSansCorrection(bool bExecuter);

    bool bValide(CTQDialog& clFenetre);
    void Lance(const CTQTstReqManager::stLancement& stOptions);

    CDocRequete& m_clDocument;
    CTQTstReqManager m_clGestionnaire;
};
