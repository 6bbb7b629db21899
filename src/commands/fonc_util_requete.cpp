#include "commands/fonc_util_requete.h"

#include "commands/noms_publics.h"
#include "commands/requete/parametres.h"
#include "commands/rubriques/rubriques_analyse.h"
#include "contract/hote/pilotage.h"
#include "framework/undo/doc_undo_redo.h"
#include "lib/conversion.h"
#include "model/instantane.h"
#include "model/requete.h"
#include "textes/annulation.h"
#include "textes/refus.h"

#include <stdexcept>
#include <typeinfo>

namespace
{

constexpr std::uint32_t TAILLE_GROUPEMENT = 44;

// Marks the document whose query a command is changing.
class CEnCours
{
public:
    explicit CEnCours(const IDocumentRequete* piDocument)
        : m_bImbrique(s_piDocument == piDocument), m_piPrecedent(std::exchange(s_piDocument, piDocument))
    {
        ++s_nEnCours;
    }
    CEnCours(const CEnCours&) = delete;
    CEnCours& operator=(const CEnCours&) = delete;
    ~CEnCours()
    {
        s_piDocument = m_piPrecedent;
        --s_nEnCours;
    }

    // Another command is changing it already.
    bool bImbrique() const { return m_bImbrique; }
    // No other command is changing any query.
    static bool bSeul() { return s_nEnCours == 1; }
    static bool bAucun() { return s_nEnCours == 0; }

private:
    static inline const IDocumentRequete* s_piDocument = nullptr;
    static inline int s_nEnCours = 0;
    bool m_bImbrique;
    const IDocumentRequete* m_piPrecedent;
};

// The step whose snapshot is still whole.
CFoncUtilRequete* s_pclEnAttente = nullptr;

// Counts the commands run, undone and redone, on any query.
std::uint64_t s_nChangements = 0;

// A command that runs alone, and not as a part of an undo or a redo, whose history would not keep it.
bool bHorsRejeu(CDocUndoRedo& clDocument)
{
    return CEnCours::bSeul() && !clDocument.clGetContremaitre().bRejoueEnCours() &&
           !clDocument.clGetContremaitreCourant().bRejoueEnCours();
}

CTTableauPtr<CParam> tabParametresDe(const CRubrique* pclRubrique)
{
    CTTableauPtr<CParam> tabParametres;
    if (pclRubrique)
        pclRubrique->CollecteParametres(tabParametres);
    return tabParametres;
}

// Place by place, a parameter that is new to the query takes over from the one it replaces.
void TransmetValeursDeTest(const CRequete& clRequete, const CListeValParamIN& clAncienne,
                           const CListeValParamIN& clNouvelle)
{
    for (int i = 0; i < clNouvelle.nGetNbValeurs(); ++i)
    {
        const auto* pclAncien = dynamic_cast<const CParam*>(clAncienne.pclGetValeur(i));
        auto* pclNouveau = dynamic_cast<CParam*>(clNouvelle.pclGetValeur(i));
        if (pclAncien && pclNouveau && !clRequete.pclChercheParametre(pclNouveau->sGetNom()))
        {
            pclNouveau->SetValeur(pclAncien->sGetValeur());
            pclNouveau->SetOption(pclAncien->dwGetOption());
        }
    }
}

void TransmetValeurDeTest(const CValSel* pclAncienne, CParam& clNouveau)
{
    if (const auto* pclParametre = dynamic_cast<const CParam*>(pclAncienne))
        clNouveau.SetValeur(pclParametre->sGetValeur());
    else if (const auto* pclConstante = dynamic_cast<const CValeur*>(pclAncienne))
        clNouveau.SetValeur(pclConstante->eGetForme() == eFormeDate::Aucune ? pclConstante->sGetValeur() : CTString());
}

}  // namespace

IDocumentRequete& iGetDocumentRequete(CDocUndoRedo& clDocument)
{
    return dynamic_cast<IDocumentRequete&>(clDocument);
}

CFoncUtilRequete::CFoncUtilRequete(const stFicheFonc& stFiche) : m_stFiche(stFiche) {}

CFoncUtilRequete::~CFoncUtilRequete()
{
    if (s_pclEnAttente == this)
        s_pclEnAttente = nullptr;
}

// A step keeps only the fields that its command, and the refresh after it, changed: a history of many steps on a large
// query would otherwise hold a copy of the whole query per step.
//
// The states dropped are those of the objects that the query holds with the same fields when the next command runs, or
// the next undo or redo. That is what undoing the steps after this one brings back, since each brings back the objects
// that the query held when it ran: every object whose state went is then as this step needs it. A command that runs
// inside another one, or in the refresh after an undo, would see the query half changed, and an object in the middle
// of that change might pass for unchanged: it waits.
//
// Two fields are written outside any command: the identifier of a node, renewed each time the stream writes it, and
// the cell of a condition, laid out afresh before each drawing. Changed after a step was lightened, by a save or a
// drawing, they stay as they are when that step is undone: both are written again before anything reads them.
//
// A closed document lets its query go at once but its history only when it is deleted: that step keeps its whole state.
void CFoncUtilRequete::AllegeEnAttente(const CRequete* pclRequete, const CInstantane* pclPresent)
{
    CFoncUtilRequete* pclFonc = std::exchange(s_pclEnAttente, nullptr);
    const auto* pclDocument = pclFonc ? pclConvertit<const CDocUndoRedo>(pclFonc->m_piDocument) : nullptr;
    if (!pclFonc || !pclFonc->m_pclAutreEtat || !pclDocument || pclDocument->isClosed())
        return;
    if (pclPresent && &pclFonc->clRequete() == pclRequete)
        pclFonc->m_pclAutreEtat->Allege(*pclPresent);
    else
        pclFonc->m_pclAutreEtat->Allege(pclFonc->clRequete());
}

void CFoncUtilRequete::AttendAllegement()
{
    AllegeEnAttente();
    s_pclEnAttente = this;
}

CIssue CFoncUtilRequete::clDo(CDocUndoRedo& clDocument)
{
    m_piDocument = &iGetDocumentRequete(clDocument);
    const CEnCours clEnCours(m_piDocument);
    const bool bHorsRejeuEtSeule = bHorsRejeu(clDocument);
    std::unique_ptr<CInstantane> pclAvant = std::move(m_pclAvantLecture);
    if (!pclAvant || m_nChangementLecture != s_nChangements || !pclAvant->bMemesObjets(clRequete()))
        pclAvant = std::make_unique<CInstantane>(clRequete());
    if (bHorsRejeuEtSeule)
        AllegeEnAttente(&clRequete(), pclAvant.get());
    ++s_nChangements;
    const CNomsPublics clNomsAvant(clRequete());

    if (CIssue clIssue = clAppliqueEtapes(); !clIssue.bReussie())
    {
        std::move(*pclAvant).Restaure(clRequete());
        return clIssue;
    }

    // A command that another one has set off is undone, and announced, with that one.
    if (!m_bSansEffet && !clEnCours.bImbrique())
    {
        m_pclAutreEtat = std::move(pclAvant);
        if (bHorsRejeuEtSeule)
            s_pclEnAttente = this;
        clNomsAvant.AnnonceChangements(*m_piDocument, m_stRenommages);
        VerifieCoherence();
    }
    return CIssue::Faite();
}

CIssue CFoncUtilRequete::clAppliqueEtapes()
{
    m_clRefusEtape.reset();
    CIssue clIssue = clApplique();
    if (clIssue.bReussie() && m_clRefusEtape)
        return std::move(*m_clRefusEtape);
    return clIssue;
}

CIssue CFoncUtilRequete::clLitArguments(ICommandePilotage& /*clCommande*/)
{
    return CIssue::Refus(eTexte::RefusNonPilotable, pszGetNom());
}

// A debug build stops at the first command that leaves the query's lists in disagreement, rather than at the crash
// or the wrong SQL that would follow much later. The program people use keeps its assertions but not this check:
// it would turn a fault that a save can still recover from into a crash.
void CFoncUtilRequete::VerifieCoherence() const
{
#ifdef TQ_VERIFIE_COHERENCE
    const std::vector<std::string> tabFautes = clRequete().tabIncoherences();
    if (!tabFautes.empty())
        throw std::logic_error(std::string(typeid(*this).name()) + " leaves the query inconsistent: " + tabFautes[0]);
#endif
}

// The state that is left is taken now rather than when the command ran: redo then also brings back what a purge or a
// join check has made of it since.
bool CFoncUtilRequete::bEchangeEtat()
{
    if (CEnCours::bAucun())
        AttendAllegement();
    ++s_nChangements;
    const CNomsPublics clNomsAvant(clRequete());
    m_pclAutreEtat->Echange(clRequete());
    clNomsAvant.AnnonceChangements(*m_piDocument, m_stRenommages);
    VerifieCoherence();
    return true;
}

// Compiling an expression adds files to the query, which must wait until the command runs. The snapshot that undoes
// the reading is the one that the command would take next: it is kept for it, unless another command, undo or redo
// runs first, as one may while source control is asked for the file, or the query's lists change meanwhile.
CIssue CFoncUtilRequete::clInitDepuisPilotage(ICommandePilotage& clCommande, CDocUndoRedo& clDocument)
{
    m_piDocument = &iGetDocumentRequete(clDocument);
    m_pclAvantLecture.reset();
    CIssue clIssue = CIssue::Refus(eTexte::RefusRequeteSQL);
    if (clRequete().bEstGraphique() || bVautPourTexteSQL())
    {
        auto pclAvant = std::make_unique<CInstantane>(clRequete());
        clIssue = clLitArguments(clCommande);
        pclAvant->Restaure(clRequete());
        if (clIssue.bReussie())
        {
            m_pclAvantLecture = std::move(pclAvant);
            m_nChangementLecture = s_nChangements;
        }
    }
    if (!clIssue.bReussie())
        clCommande.setErreur(clIssue.sGetRaison());
    return clIssue;
}

CTString CFoncUtilRequete::GetLibelleUndo() const
{
    return m_sLibelle.empty() ? sChargeChaine(m_stFiche.eLibelle) : m_sLibelle;
}

bool CFoncUtilRequete::bExecuteSousFonc(CFoncUtilRequete&& clSousFonc)
{
    clSousFonc.m_piDocument = m_piDocument;
    if (CIssue clIssue = clSousFonc.clAppliqueEtapes(); !clIssue.bReussie())
    {
        m_clRefusSousFonc = std::move(clIssue);
        return false;
    }
    m_nTailleSousFoncs += clSousFonc.nGetTailleCumulee();
    m_stRenommages.nOptions |= clSousFonc.m_stRenommages.nOptions;
    std::ranges::move(clSousFonc.m_stRenommages.tabFusions, std::back_inserter(m_stRenommages.tabFusions));
    return true;
}

void CFoncUtilRequete::ExecuteEtape(CFoncUtilRequete&& clSousFonc)
{
    if (!bExecuteSousFonc(std::move(clSousFonc)) && !m_clRefusEtape)
        m_clRefusEtape = m_clRefusSousFonc;
}

CRubrique* CFoncUtilRequete::pclAttacheRubrique(CRubrique* pclRubrique)
{
    if (!pclRubrique)
        return nullptr;

    ExecuteEtape(CFAjouteRubriqueAnalyseSiInexistant(pclRubrique));
    if (const auto* pclColonne = dynamic_cast<const CRubAnalyse*>(pclRubrique))
        pclRubrique = clRequete().pclChercheRubriqueAnalyse(pclColonne->pszGetNomComplet());

    // A file that was only there to join others is now wanted for itself.
    for (const CRubAnalyse* pclColonne : pclRubrique->tabRubriquesAnalyse())
        pclColonne->pclGetFichier()->SetAutomatique(false);

    const CTTableauPtr<CParam> tabParametres = tabParametresDe(pclRubrique);
    for (const TRef<CParam>& pclParametre : TListe<CParam>(tabParametres.begin(), tabParametres.end()))
        pclRubrique->RemplaceParametrePartout(pclParametre, static_cast<CParam*>(pclAttacheValeur(pclParametre)));
    return pclRubrique;
}

CValSel* CFoncUtilRequete::pclAttacheValeur(CValSel* pclValeur)
{
    if (auto* pclParametre = dynamic_cast<CParam*>(pclValeur))
    {
        ExecuteEtape(CFAjouteParametreSiInexistant(pclParametre));
        return clRequete().pclChercheParametre(pclParametre->sGetNom());
    }
    if (auto* pclListe = dynamic_cast<CListeValParamIN*>(pclValeur))
    {
        for (int i = 0; i < pclListe->nGetNbValeurs(); ++i)
        {
            const TRef<CValSel> pclElement = TRef(pclAttacheValeur(pclListe->pclGetValeur(i)));
            pclListe->pclSetValeur(pclElement, i);
        }
    }
    return pclValeur;
}

void CFoncUtilRequete::DetacheParametres(CRubrique* pclRubrique, bool bGardeNoms)
{
    for (CParam* pclParametre : tabParametresDe(pclRubrique))
        DetacheValeur(pclParametre, bGardeNoms);
}

void CFoncUtilRequete::DetacheValeur(CValSel* pclValeur, bool bGardeNoms)
{
    if (auto* pclParametre = dynamic_cast<CParam*>(pclValeur))
        ExecuteEtape(CFSupprimeParametreSiInutile(pclParametre, bGardeNoms));
    else if (const auto* pclListe = dynamic_cast<const CListeValParamIN*>(pclValeur))
    {
        for (CValSel* pclElement : pclListe->tabGetValeurs())
            DetacheValeur(pclElement, bGardeNoms);
    }
}

CValSel* CFoncUtilRequete::pclRemplaceValeur(CValSel* pclAncienne, CValSel* pclNouvelle)
{
    const auto* pclAncienneListe = dynamic_cast<const CListeValParamIN*>(pclAncienne);
    const auto* pclNouvelleListe = dynamic_cast<const CListeValParamIN*>(pclNouvelle);
    if (pclAncienneListe && pclNouvelleListe)
        TransmetValeursDeTest(clRequete(), *pclAncienneListe, *pclNouvelleListe);

    auto* pclNouveau = dynamic_cast<CParam*>(pclNouvelle);
    const bool bInedit = pclNouveau && !clRequete().pclChercheParametre(pclNouveau->sGetNom());
    if (bInedit)
        TransmetValeurDeTest(pclAncienne, *pclNouveau);

    // The new value is not in place yet: the parameters that it shares with the old one must not pass for unused.
    pclNouvelle = pclAttacheValeur(pclNouvelle);
    const int nPlace = clRequete().nGetIndiceParametre(pclAncienne);
    for (const TRef<CParam>& pclParametre : TListe<CParam>(clRequete().tabGetParametres()))
    {
        const bool bRepris = pclNouvelle && pclNouvelle->bContientValeur(pclParametre);
        if (pclAncienne && pclAncienne->bContientValeur(pclParametre) && !bRepris)
            DetacheValeur(pclParametre);
    }

    if (bInedit && nPlace >= 0 && clRequete().nGetIndiceParametre(pclAncienne) < 0)
        ExecuteEtape(CFModifieIndiceParametre(pclNouveau, nPlace));
    return pclNouvelle;
}

TextView CFoncReqGroupement::pszGetNom() const
{
    return u"ReqGroupement";
}

std::uint32_t CFoncReqGroupement::nGetTaille() const
{
    return TAILLE_GROUPEMENT;
}
