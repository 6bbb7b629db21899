#pragma once

// The windows in which a calculated item is written.

#include "dialogs/analysis/liste_analyse.h"
#include "dialogs/base/dialogue_requete.h"
#include "model/rubriques/rub_calcule.h"

class CRequeteAccess;
class IEditeurCode;

// What the user has written, once the window is validated.
struct stFormule
{
    CTString sNom;
    CTString sLibelle;
    CTString sExpression;
};

// Checks a new calculated item, which it is for the caller to add.
class CTQExpressionEditEx : public CTQDialogRequete
{
public:
    // Without a facade, the name is not checked against those of the query.
    CTQExpressionEditEx(CRequeteAccess* pclAcces, IGlobalAnalyse* piAnalyse, CRequete& clRequete, bool bModifiable,
                        gui::WindowHandle hParent);
    ~CTQExpressionEditEx() override;

    void Ferme() override;

    // May be filled before the window opens.
    stFormule m_stFormule;

protected:
    void vInit() override;
    void RET() override;

    // Each tells the user what is wrong.
    virtual bool bVerifieNom(TextView sNom) const;
    virtual bool bAccepte(const stFormule& stSaisie, CRubCalculeEx& clCalcul);

    CRequeteAccess* m_pclAcces;

private:
    void OuvreEditeur();
    void ProposeFamilles() const;
    void RemplitTableFonctions() const;
    void InsereSelection();
    void Insere(TextView sTexte);
    void MontreErreur(TextView sExpression);
    TRef<CRubCalculeEx> pclCompile(TextView sExpression);

    IGlobalAnalyse* m_piAnalyse;
    CRequete& m_clRequete;
    CTQListeAnalyseEx m_clListe;
    std::unique_ptr<IEditeurCode> m_pclEditeur;
};

// The same window on the calculated item that the facade has selected, which it changes itself.
class CTQExpressionModifEx : public CTQExpressionEditEx
{
public:
    CTQExpressionModifEx(CRequeteAccess& clAcces, bool bModifiable, gui::WindowHandle hParent);

private:
    bool bVerifieNom(TextView sNom) const override;
    bool bAccepte(const stFormule& stSaisie, CRubCalculeEx& clCalcul) override;
};

// Proposes a formula that keeps the first characters of the item that the facade has selected. The caller puts it in
// that item's place, so the item's own name counts as free.
class CTQSmallExpressionEdit : public CTQDialogRequete
{
public:
    enum class eMode
    {
        Departement = 0,
        Annee = 1,
        Mois = 2,
    };

    CTQSmallExpressionEdit(CRequeteAccess& clAcces, eMode eFormule, bool bModifiable, gui::WindowHandle hParent);

    stFormule m_stFormule;

private:
    void vInit() override;
    void RET() override;

    CRequeteAccess& m_clAcces;
    eMode m_eMode;
};
