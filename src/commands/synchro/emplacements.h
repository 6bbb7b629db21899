#pragma once

// The places of a query that a change touches. Each offers one action, or to do nothing, and makes the command for it.

#include "commands/document_requete.h"
#include "commands/synchro/syn_modification.h"
#include "framework/document/document_objet_tq.h"
#include "model/requete.h"

class CRubFullText;

enum class eEmplacement
{
    Resultat = 0,
    ConditionSelection = 1,
    Groupe = 2,
    ConditionGroupe = 3,
    Fichier = 5,
    Jointure = 6,
    Affectation = 7,
};

// Where something is: in which query, in what kind of place, and how the user is told.
struct stEmplacement
{
    IDocumentRequete& iDocument;
    eEmplacement eGenre;
    CTString sTexte;
};

class CSynRequete : public CSynModification
{
public:
    // Null once the document is closed.
    IDocumentRequete* pclGetDocument() const;

    // Null when the user chose to do nothing, and when the place is no longer in the query.
    PFoncUtil pclGetFonc() const;

protected:
    CSynRequete(const stEmplacement& stOu, stActionSyn stAction, TextView sNouveauNom = {});

    virtual PFoncUtil pclCreeFonc(IDocumentRequete& iDocument) const = 0;

private:
    docview::Watch<CDocumentObjetTQ> m_clDocument;
};

// A result item or a group.
class CSynRubSuppression : public CSynRequete
{
public:
    CSynRubSuppression(const stEmplacement& stOu, CRubrique* pclRubrique);

private:
    PFoncUtil pclCreeFonc(IDocumentRequete& iDocument) const override;

    TRef<CRubrique> m_pclRubrique;
};

// The new name is "File.Item", of which only the item counts: a file is renamed in a place of its own.
class CSynRubRenommage : public CSynRequete
{
public:
    CSynRubRenommage(const stEmplacement& stOu, CRubAnalyse* pclRubrique, TextView sNouveauNom);

private:
    PFoncUtil pclCreeFonc(IDocumentRequete& iDocument) const override;

    TRef<CRubAnalyse> m_pclRubrique;
    CTString m_sAncienNom;
};

class CSynIndexFullTextModification : public CSynRequete
{
public:
    CSynIndexFullTextModification(const stEmplacement& stOu, CRubFullText* pclRecherche);

private:
    PFoncUtil pclCreeFonc(IDocumentRequete& iDocument) const override;

    TRef<CRubrique> m_pclRecherche;
};

class CSynRubInsertSuppression : public CSynRequete
{
public:
    CSynRubInsertSuppression(const stEmplacement& stOu, CInsertRubrique* pclAffectation);

private:
    PFoncUtil pclCreeFonc(IDocumentRequete& iDocument) const override;

    TRef<CInsertRubrique> m_pclAffectation;
};

// A leaf or a reserve.
class CSynCondSuppression : public CSynRequete
{
public:
    CSynCondSuppression(const stEmplacement& stOu, CCondSel* pclCondition);

private:
    PFoncUtil pclCreeFonc(IDocumentRequete& iDocument) const override;

    TRef<CCondSel> m_pclCondition;
};

// The query that the condition compares with was renamed.
class CSynCondValRenommage : public CSynRequete
{
public:
    CSynCondValRenommage(const stEmplacement& stOu, CCondSel* pclCondition, CSousRequete* pclValeur,
                         TextView sNouveauNom);

private:
    PFoncUtil pclCreeFonc(IDocumentRequete& iDocument) const override;

    TRef<CCondSel> m_pclCondition;
    TRef<CSousRequete> m_pclValeur;
};

class CSynJointureSuppression : public CSynRequete
{
public:
    CSynJointureSuppression(const stEmplacement& stOu, CCondJointure* pclCondition);

private:
    PFoncUtil pclCreeFonc(IDocumentRequete& iDocument) const override;

    TRef<CCondJointure> m_pclCondition;
};

class CSynFicSuppression : public CSynRequete
{
public:
    CSynFicSuppression(const stEmplacement& stOu, CFicSrc* pclFichier);

private:
    PFoncUtil pclCreeFonc(IDocumentRequete& iDocument) const override;

    TRef<CFicSrc> m_pclFichier;
};

class CSynFicRenommageEx : public CSynRequete
{
public:
    CSynFicRenommageEx(const stEmplacement& stOu, CFicSrc* pclFichier, TextView sNouveauNom);

private:
    PFoncUtil pclCreeFonc(IDocumentRequete& iDocument) const override;

    TRef<CFicSrc> m_pclFichier;
};
