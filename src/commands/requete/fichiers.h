#pragma once

// The commands on the FROM list.

#include "commands/fonc_util_requete.h"
#include "model/fichier_source.h"

// Fails when the query has the file already, which is its way of saying that there is nothing to do.
class CFoncAjouteFichierSourceSiInexistant : public CFoncUtilRequete
{
public:
    CFoncAjouteFichierSourceSiInexistant(TextView sNom, TextView sAlias);

private:
    CIssue clApplique() override;

    TRef<CFicSrc> m_pclFichier;
};

// The joins on the file go with it.
class CFoncSupprimeFichierSource : public CFoncUtilRequete
{
public:
    explicit CFoncSupprimeFichierSource(CFicSrc* pclFichier);

private:
    CIssue clApplique() override;

    TRef<CFicSrc> m_pclFichier;
};

// Only a SELECT loses files: the others are the parts of a union, or the target of the statement.
class CFSupprimeFichierSourceSiInutile : public CFoncUtilRequete
{
public:
    CFSupprimeFichierSourceSiInutile();

private:
    CIssue clApplique() override;
};

// Follows the renaming of the data file, or of the query, behind a source file.
class CFoncRenommeFichierAnalyse : public CFoncUtilRequete
{
public:
    CFoncRenommeFichierAnalyse(CFicSrc* pclFichier, TextView sNouveauNom);

private:
    CIssue clApplique() override;

    TRef<CFicSrc> m_pclFichier;
    CTString m_sNouveauNom;
};
