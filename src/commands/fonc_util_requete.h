#pragma once

#include "commands/document_requete.h"
#include "commands/noms_publics.h"
#include "framework/undo/groupes.h"
#include "lib/ressources.h"
#include "model/codes.h"
#include "model/objet_modele.h"

#include <optional>

class CCondSel;
class CFicSrc;
class CInstantane;
class CParam;
class CRubAlias;
class CRubAnalyse;
class CRubrique;
class CValSel;

// What tells one class of commands from another, beside what it does.
struct stFicheFonc
{
    TextView sNom;
    IdTexte eLibelle;
    std::uint32_t nTaille;
};

// A command on the model of a query. A derived class only says how to make its change; the rest is done here:
//  - undo and redo restore a snapshot, which brings back the very objects that other steps hold;
//  - a change that fails half way is rolled back;
//  - the host and the change log are told of the result items and parameters that came, went or were renamed.
//
// Running a command does not refresh the document: whoever ran it does. Undoing and redoing it do.
//
// Many commands come in two forms. Those named CF... are what the windows use: they also drop the files and parameters
// that lose their last use. Those named CFonc... serve the diagram and the scripts, and leave that to the next purge.
class CFoncUtilRequete : public CFoncUtil
{
public:
    ~CFoncUtilRequete() override;

    CIssue clDo(CDocUndoRedo& clDocument) final;
    bool bUndo(CDocUndoRedo&) final { return bEchangeEtat(); }
    bool bRedo(CDocUndoRedo&) final { return bEchangeEtat(); }
    bool bAModifie() const final { return m_pclAutreEtat != nullptr; }
    CIssue clInitDepuisPilotage(ICommandePilotage& clCommande, CDocUndoRedo& clDocument) final;

    CTString GetLibelleUndo() const final;
    TextView pszGetNom() const final { return m_stFiche.sNom; }
    std::uint32_t nGetTaille() const final { return m_stFiche.nTaille; }
    std::uint64_t nGetTailleCumulee() const final { return m_stFiche.nTaille + m_nTailleSousFoncs; }

protected:
    // The sheet is a constant.
    explicit CFoncUtilRequete(const stFicheFonc& stFiche);

    // Makes the change. It runs once: redo does not call it again. A refusal leaves the query as it was.
    virtual CIssue clApplique() = 0;
    // Reads a script's line. A command that reads none can't be run from a script.
    virtual CIssue clLitArguments(ICommandePilotage& clCommande);
    // Whether a script may run it on a query typed in SQL. Such a query is what its text says: a change to its model
    // would show neither in its text nor in its rows. Its parameters' test values, state and order do count.
    virtual bool bVautPourTexteSQL() const { return false; }

    // Valid during the two calls above.
    IDocumentRequete& clDocument() const { return *m_piDocument; }
    CRequete& clRequete() const { return m_piDocument->clGetRequete(); }
    IGlobalAnalyse* piAnalyse() const { return m_piDocument->piGetAnalyse(); }

    // Makes another command's change as a step of this one, without which this change is not made: when the step is
    // refused, so is this command, for the step's reason. A step should fail, if at all, before its first change.
    void ExecuteEtape(CFoncUtilRequete&& clSousFonc);

    // The inserts of the label.
    template <class... Inserts>
    void CompleteLibelle(const Inserts&... inserts)
    {
        m_sLibelle = clFormateMessageRes(m_stFiche.eLibelle, inserts...);
    }
    void SetLibelle(IdTexte eLibelle) { m_sLibelle = sChargeChaine(eLibelle); }

    // The command succeeds, and is no undo step.
    void SignaleSansEffet() { m_bSansEffet = true; }

    // How the host is told of the renames that the command makes, when it is done, undone and redone.
    stRenommages& stGetRenommages() { return m_stRenommages; }

    // Steps that most commands take

    // Has the query hold all that the item needs: analysis items, their files, parameters. Answers the item to use
    // from now on, which for an analysis item is the query's own. Null gives null.
    CRubrique* pclAttacheRubrique(CRubrique* pclRubrique);
    // The same for a value and its parameters. A sub-query needs CFSynchroRequeteSELECT once it is in place.
    CValSel* pclAttacheValeur(CValSel* pclValeur);

    // The parameters of an item or a value that has left the query go, unless something else uses them.
    // With bGardeNoms their names stay, and keep their numbers for when they come back.
    void DetacheParametres(CRubrique* pclRubrique, bool bGardeNoms = false);
    void DetacheValeur(CValSel* pclValeur, bool bGardeNoms = false);

    // Exchanges the parameters of a value that has just left its place for those of the value that is to take it, and
    // answers that value. A new parameter inherits the test value, and the number, of what it replaces.
    CValSel* pclRemplaceValeur(CValSel* pclAncienne, CValSel* pclNouvelle);

private:
    // clApplique, refused when one of its steps was.
    CIssue clAppliqueEtapes();
    // On false, the step's refusal is in m_clRefusSousFonc.
    [[nodiscard]] bool bExecuteSousFonc(CFoncUtilRequete&& clSousFonc);
    bool bEchangeEtat();
    void VerifieCoherence() const;
    // The snapshot taken last is lightened once the document has been refreshed after it: when the next command runs
    // or the next step is undone or redone, provided no command is running then. A snapshot just taken of that query,
    // or of what it holds again, spares the walk that finds its objects.
    void AttendAllegement();
    static void AllegeEnAttente(const CRequete* pclRequete = nullptr, const CInstantane* pclPresent = nullptr);

    const stFicheFonc& m_stFiche;
    IDocumentRequete* m_piDocument = nullptr;
    std::unique_ptr<CInstantane> m_pclAutreEtat;  // before the change while it is done, after it while it is undone
    // The query as the reading of a script's arguments found it and left it again, which the command then starts from,
    // unless another change has come between: a command, an undo or a redo, or a change that took objects out of the
    // query's lists or put others in.
    std::unique_ptr<CInstantane> m_pclAvantLecture;
    std::uint64_t m_nChangementLecture = 0;
    CTString m_sLibelle;
    stRenommages m_stRenommages;
    CIssue m_clRefusSousFonc = CIssue::Faite();
    std::optional<CIssue> m_clRefusEtape;  // the first step that was refused
    std::uint64_t m_nTailleSousFoncs = 0;
    bool m_bSansEffet = false;
};

// Several commands as one labelled step: all of them, or none.
class CFoncReqGroupement : public CPileFoncUtil
{
public:
    explicit CFoncReqGroupement(IdTexte eLibelle) : CPileFoncUtil(sChargeChaine(eLibelle)) {}

    TextView pszGetNom() const override;
    std::uint32_t nGetTaille() const override;
};
