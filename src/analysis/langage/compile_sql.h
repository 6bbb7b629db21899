#pragma once

#include "contract/langage.h"

class CRequete;
class IDocumentRequete;

// Checks the SQL text of an open query.
class CCompileSql
{
public:
    // The document is the one that shows this very query; it may be null.
    CCompileSql(CRequete& clRequete, IDocumentRequete* piDocument) : m_clRequete(clRequete), m_piDocument(piDocument) {}

    // The syntax error, then the warnings. A graphical query is checked on its own SQL; a typed one on the source,
    // which becomes its text if its document may be modified.
    std::vector<stMessageCompilation> Compile(TextView sSource);

private:
    std::vector<stMessageCompilation> tabVerifie(TextView sSQL) const;
    void PrendSource(TextView sSource);

    CRequete& m_clRequete;
    IDocumentRequete* m_piDocument;
};
