#pragma once

// The commands on a query as a whole: its name, its label, its options, and the replacement of its model.

#include "commands/fonc_util_requete.h"
#include "model/modele_requete.h"

// Changes a text of the query's element, which snapshots do not cover.
class CFoncTexteElement : public CFoncUtil
{
public:
    CIssue clDo(CDocUndoRedo& clDocument) override;
    bool bUndo(CDocUndoRedo& clDocument) override;
    bool bRedo(CDocUndoRedo& clDocument) override;
    CIssue clInitDepuisPilotage(ICommandePilotage& clCommande, CDocUndoRedo& clDocument) override;
    std::uint32_t nGetTaille() const override;
    // Giving the text it has already is no step to undo.
    bool bAModifie() const override { return m_sAncien != m_sNouveau; }

protected:
    explicit CFoncTexteElement(TextView sNouveau) : m_sNouveau(sNouveau) {}

    virtual CTString sLit(IDocumentRequete& iDocument) const = 0;
    // A refusal makes no change.
    virtual CIssue clEcrit(IDocumentRequete& iDocument, TextView sTexte) = 0;

    CTString m_sAncien;
    CTString m_sNouveau;

private:
    CIssue clPasseA(CDocUndoRedo& clDocument, TextView sTexte);
};

// By an element of the query's project, an open query, or a data file, which a query of that name would hide.
bool bNomPrisParUnAutre(const CRequete& clRequete, TextView sNom);

// Fails for a name that is taken, or is no file name.
class CFoncRenommeRequete : public CFoncTexteElement
{
public:
    explicit CFoncRenommeRequete(TextView sNouveauNom = {}) : CFoncTexteElement(sNouveauNom) {}

    CTString GetLibelleUndo() const override;
    TextView pszGetNom() const override;

private:
    CTString sLit(IDocumentRequete& iDocument) const override;
    CIssue clEcrit(IDocumentRequete& iDocument, TextView sTexte) override;
};

class CFoncChangeLibelleRequete : public CFoncTexteElement
{
public:
    explicit CFoncChangeLibelleRequete(TextView sLibelle) : CFoncTexteElement(sLibelle) {}

    CTString GetLibelleUndo() const override;
    TextView pszGetNom() const override;

private:
    CTString sLit(IDocumentRequete& iDocument) const override;
    CIssue clEcrit(IDocumentRequete& iDocument, TextView sTexte) override;
};

class CFoncParamAvanceRequete : public CFoncUtilRequete
{
public:
    CFoncParamAvanceRequete(bool bDistinct, const stLimite& stLignes, bool bParcoursDynamique);

private:
    CIssue clApplique() override;

    bool m_bDistinct;
    stLimite m_stLignes;
    bool m_bParcoursDynamique;
};

// Sets one option of the query.
template <class T>
class TFModifieOption : public CFoncUtilRequete
{
protected:
    TFModifieOption(const stFicheFonc& stFiche, T stOptionsRequete::*pOption, T valeur)
        : CFoncUtilRequete(stFiche), m_pOption(pOption), m_valeur(std::move(valeur))
    {
    }

private:
    CIssue clApplique() override;

    T stOptionsRequete::*m_pOption;
    T m_valeur;
};

extern template class TFModifieOption<bool>;
extern template class TFModifieOption<CTString>;

struct CFoncUtiliseOracle : TFModifieOption<bool>
{
    explicit CFoncUtiliseOracle(bool bNotationExterne);
};

struct CFQBRequeteSansCorrectionQB : TFModifieOption<bool>
{
    explicit CFQBRequeteSansCorrectionQB(bool bSansCorrection);
};

struct CFQBRequeteSansCorrection : TFModifieOption<CTString>
{
    explicit CFQBRequeteSansCorrection(TextView sConnexion);
};

struct CFVisibleTQRapo : TFModifieOption<bool>
{
    explicit CFVisibleTQRapo(bool bVisible);
};

struct CFSauvegardeUnicode : TFModifieOption<bool>
{
    explicit CFSauvegardeUnicode(bool bUnicode);
};

// The query takes over the statement of a scratch query, objects included, and keeps its own kind and settings.
class CFoncModifieRequete : public CFoncUtilRequete
{
public:
    explicit CFoncModifieRequete(const CRequete& clNouvelle);
    ~CFoncModifieRequete() override;

private:
    CIssue clApplique() override;

    std::unique_ptr<CInstantane> m_pclNouvelle;
};

// What the reverse analysis of an SQL text offers its command.
class IReconstructionRequete
{
public:
    // The analysis is done, and none of its findings is blocking.
    virtual bool bEstApplicable() const = 0;
    // Rebuilds the model. It may fail at any point: the command then puts the former model back.
    virtual bool bAppliqueSurRequete(CRequete& clRequete) = 0;

protected:
    virtual ~IReconstructionRequete() = default;
};

class CFoncRetroAnalyseRequete : public CFoncUtilRequete
{
public:
    // The analysis only has to live until the command has run.
    explicit CFoncRetroAnalyseRequete(IReconstructionRequete& iReconstruction);

private:
    CIssue clApplique() override;

    IReconstructionRequete& m_iReconstruction;
};

// Why a typed text cannot be taken in: the query's file and SQLite would cut it at a NUL. Nothing for any other.
std::optional<CTString> sRefusTexteSQL(TextView sSQL);

// Gives the query a typed text. It succeeds even when the text is not recognised: the query's edit mode tells.
// It fails, with the reason, on a text that sRefusTexteSQL refuses.
class CFoncChangeModeRequete : public CFoncUtilRequete
{
public:
    explicit CFoncChangeModeRequete(TextView sSQL);

private:
    CIssue clApplique() override;

    CTString m_sSQL;
};
