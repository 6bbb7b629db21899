/*
 * Changes what belongs to the query as a whole: its name, label, options, content or SQL text. The
 * commands on a text remember the old one when first run, then do, undo and redo all go through
 * clPasseA, with each derived class supplying how to read and write its text. The others derive
 * from CFoncUtilRequete and only say how to apply themselves. A name or an SQL text is checked
 * before the query is touched, so a refusal leaves the query as it was.
 */
#include "commands/requete/requete_entiere.h"

#include "commands/arguments_pilotage.h"
#include "contract/hote/pilotage.h"
#include "contract/projet/projet.h"
#include "framework/document/document_objet_tq.h"
#include "framework/element/compagnon.h"
#include "lib/erreur.h"
#include "lib/ressources.h"
#include "model/chargement.h"
#include "model/config_editeur.h"
#include "model/global_analyse.h"
#include "model/instantane.h"
#include "model/requete.h"
#include "textes/document_requete.h"
#include "textes/etapes.h"
#include "textes/facades.h"
#include "textes/refus.h"

namespace
{

constexpr std::uint32_t TAILLE_TEXTE = 24;

constexpr stFicheFonc PARAM_AVANCE = {u"ParamAvanceRequete", eTexte::ModificationParametresAvances, 56};
constexpr stFicheFonc NOTATION = {u"FoncUtiliseOracle", eTexte::ModificationParametresAvances, 24};
constexpr stFicheFonc SANS_CORRECTION = {u"QBRequeteSansCorrectionQB", eTexte::ModificationSansCorrection, 24};
constexpr stFicheFonc CONNEXION = {u"QBRequeteSansCorrection", eTexte::ModificationSansCorrection, 24};
constexpr stFicheFonc VISIBLE = {u"FVisibleTQRapo", eTexte::ModificationParametresAvances, 24};
constexpr stFicheFonc UNICODE = {u"FSauvegardeUnicode", eTexte::ModificationParametresAvances, 24};
constexpr stFicheFonc MODIFIE = {u"ModifieRequete", eTexte::ModificationRequete, 24};
constexpr stFicheFonc RETRO_ANALYSE = {u"RetroAnalyse", eTexte::EtapeRetroAnalyse, 24};
constexpr stFicheFonc CHANGE_MODE = {u"ChangeModeRequete", eTexte::EtapeCode, 120};

// The name becomes that of a file, which must stay in the project's folder.
bool bNomDeFichierPossible(TextView sNom)
{
    // Refuses path separators, control characters and DEL, so "a/b" fails. The names "." and ".."
    // are tested apart, as they designate folders.
    const auto bInterdit = [](char16_t c) { return c == u'/' || c == u'\\' || c < u' ' || c == u'\x7F'; };
    return !sNom.empty() && sNom != u"." && sNom != u".." && std::ranges::none_of(sNom, bInterdit) &&
           !bEstNomDeCompagnon(sNettoieNom(sNom, eNettoyage::NomFichier));
}

// Other queries can only use a SELECT or a union, but a host may ask for every renaming.
bool bJournaliseRenommage(const CRequete& clRequete)
{
    return clRequete.eGetType() == eTypeRequete::Select || clRequete.eGetType() == eTypeRequete::Union ||
           clGetConfigEditeur().bJournaliseTousLesRenommages();
}

}  // namespace

// A name is taken if the project, the loaded queries or the analysis has it. Without an open
// project nothing can be taken, and neither can the query's own name, so a change that bMemeNom
// ignores is allowed.
bool bNomPrisParUnAutre(const CRequete& clRequete, TextView sNom)
{
    IProjet* piProjet = piGetProjetRequete(&clRequete);
    if (!piProjet || !piProjet->estOuvert() || bMemeNom(sNom, clRequete.GetNom()))
        return false;

    return piProjet->contient(sNom) || clGetManipRequete().pclChercheObjet(sNom) ||
           (piProjet->analyse() && piProjet->analyse()->bExisteFichier(sNom));
}

CIssue CFoncTexteElement::clDo(CDocUndoRedo& clDocument)
{
    // The old text is read when the step runs and not when the command is built, so undo returns
    // to what the query had just before.
    m_sAncien = sLit(iGetDocumentRequete(clDocument));
    return clPasseA(clDocument, m_sNouveau);
}

// Undo and redo go through the same checks as the first run. If another query has taken the old
// name in the meantime, the rename is refused again and this returns false.
bool CFoncTexteElement::bUndo(CDocUndoRedo& clDocument)
{
    return clPasseA(clDocument, m_sAncien).bReussie();
}

bool CFoncTexteElement::bRedo(CDocUndoRedo& clDocument)
{
    return clPasseA(clDocument, m_sNouveau).bReussie();
}

CIssue CFoncTexteElement::clPasseA(CDocUndoRedo& clDocument, TextView sTexte)
{
    IDocumentRequete& iDocument = iGetDocumentRequete(clDocument);
    // Writing is skipped when the text is already there, so going back to the current text cannot
    // be refused.
    return sLit(iDocument) == sTexte ? CIssue::Faite() : clEcrit(iDocument, sTexte);
}

CIssue CFoncTexteElement::clInitDepuisPilotage(ICommandePilotage& clCommande, CDocUndoRedo&)
{
    m_sNouveau = clCommande.texte(0);
    CIssue clIssue = clNombreArguments(clCommande, 1, 1);
    // The reason goes both into the command, for the host that sent it, and into the returned
    // issue.
    if (!clIssue.bReussie())
        clCommande.setErreur(clIssue.sGetRaison());
    return clIssue;
}

std::uint32_t CFoncTexteElement::nGetTaille() const
{
    // The same figure is given whatever the length of the two texts.
    return TAILLE_TEXTE;
}

CTString CFoncRenommeRequete::GetLibelleUndo() const
{
    return clFormateMessageRes(eTexte::EtapeRenommeRequete, m_sAncien, m_sNouveau);
}

TextView CFoncRenommeRequete::pszGetNom() const
{
    return u"RenommeRequete";
}

CTString CFoncRenommeRequete::sLit(IDocumentRequete& iDocument) const
{
    return iDocument.clGetRequete().GetNom();
}

CIssue CFoncRenommeRequete::clEcrit(IDocumentRequete& iDocument, TextView sTexte)
{
    // As for a new query, what cannot be seen is not kept: two names that look the same are one.
    const CTString sNom = os::composed(os::visibleForm(sTexte));
    const CTString sQuitte = sLit(iDocument);
    // Compared again after the cleaning above: a text that differs from the name only by what the
    // cleaning removes passes the test in clPasseA and is caught here.
    if (sNom == sQuitte)
        return CIssue::Faite();

    CDocumentObjetTQ& clDocument = iDocument.clGetDocument();
    const bool bPossible = bNomDeFichierPossible(sNom);
    // An impossible name is not searched for in the project. bPossible then tells which of the two
    // reasons to give.
    if (!bPossible || bNomPrisParUnAutre(iDocument.clGetRequete(), sNom))
    {
        const IdTexte eRaison = bPossible ? eTexte::NomRequeteDejaPris : eTexte::NomRequeteImpossible;
        clDocument.clGetErreur().Leve(eRaison, sNom);
        return CIssue::Refus(eRaison, sNom);
    }

    clDocument.RenommeObjet(sNom);
    // The journal gets sQuitte, saved earlier, because the query already answers with its new name
    // at this point.
    if (bJournaliseRenommage(iDocument.clGetRequete()))
        iDocument.clGetRequete().clGetJournal().AjouteRenommageRequete(sQuitte, sNom);
    return CIssue::Faite();
}

CTString CFoncChangeLibelleRequete::GetLibelleUndo() const
{
    return sChargeChaine(eTexte::EtapeLibelle);
}

TextView CFoncChangeLibelleRequete::pszGetNom() const
{
    return u"ChangeLibelleRequete";
}

CTString CFoncChangeLibelleRequete::sLit(IDocumentRequete& iDocument) const
{
    return iDocument.clGetRequete().GetLibelle();
}

CIssue CFoncChangeLibelleRequete::clEcrit(IDocumentRequete& iDocument, TextView sTexte)
{
    // Unlike a name, a label goes through no check, so an empty one is accepted.
    iDocument.clGetRequete().SetLibelle(sTexte);
    return CIssue::Faite();
}

CFoncParamAvanceRequete::CFoncParamAvanceRequete(bool bDistinct, const stLimite& stLignes, bool bParcoursDynamique)
    : CFoncUtilRequete(PARAM_AVANCE), m_bDistinct(bDistinct), m_stLignes(stLignes),
      m_bParcoursDynamique(bParcoursDynamique)
{
}

CIssue CFoncParamAvanceRequete::clApplique()
{
    // The three settings change in one step and so are undone together; the other options are left
    // as they are.
    stOptionsRequete& stOptions = clRequete().stGetOptions();
    stOptions.bDistinct = m_bDistinct;
    stOptions.stLignes = m_stLignes;
    stOptions.bParcoursDynamique = m_bParcoursDynamique;
    return CIssue::Faite();
}

template <class T>
CIssue TFModifieOption<T>::clApplique()
{
    // The pointer to member chooses the field, so a command on a single option only has to name
    // that field and its new value.
    clRequete().stGetOptions().*m_pOption = m_valeur;
    return CIssue::Faite();
}

// The template's body is in this source file, so each option type in use is instantiated here. A
// command on an option of another type needs its own line.
template class TFModifieOption<bool>;
template class TFModifieOption<CTString>;

CFoncUtiliseOracle::CFoncUtiliseOracle(bool bNotationExterne)
    : TFModifieOption(NOTATION, &stOptionsRequete::bNotationExterne, bNotationExterne)
{
}

CFQBRequeteSansCorrectionQB::CFQBRequeteSansCorrectionQB(bool bSansCorrection)
    : TFModifieOption(SANS_CORRECTION, &stOptionsRequete::bSansCorrection, bSansCorrection)
{
}

CFQBRequeteSansCorrection::CFQBRequeteSansCorrection(TextView sConnexion)
    : TFModifieOption(CONNEXION, &stOptionsRequete::sConnexion, sConnexion)
{
}

CFVisibleTQRapo::CFVisibleTQRapo(bool bVisible) : TFModifieOption(VISIBLE, &stOptionsRequete::bVisibleRapo, bVisible) {}

CFSauvegardeUnicode::CFSauvegardeUnicode(bool bUnicode)
    : TFModifieOption(UNICODE, &stOptionsRequete::bUnicode, bUnicode)
{
}

// The snapshot is taken at once, so later changes to clNouvelle do not affect the step.
CFoncModifieRequete::CFoncModifieRequete(const CRequete& clNouvelle)
    : CFoncUtilRequete(MODIFIE), m_pclNouvelle(std::make_unique<CInstantane>(clNouvelle))
{
}

// Defined where CInstantane is complete, since the unique_ptr member needs its full definition to
// delete it.
CFoncModifieRequete::~CFoncModifieRequete() = default;

CIssue CFoncModifieRequete::clApplique()
{
    const eTypeRequete eType = clRequete().eGetType();
    // A copy and not a reference, because restoring the snapshot overwrites the options in place.
    const stOptionsRequete stOptions = clRequete().stGetOptions();

    // The snapshot is used once and freed at the end of this statement. The member is null
    // afterwards, so clApplique must not run a second time on the same command.
    std::exchange(m_pclNouvelle, nullptr)->Restaure(clRequete());
    clRequete().SetType(eType);
    clRequete().stGetOptions() = stOptions;
    // A query that writes no rows has no use for the values that the other gave to columns.
    if (eType == eTypeRequete::Select || eType == eTypeRequete::Union)
    {
        // The loop runs over a separate list, as each removal shortens the one that the query
        // holds.
        for (const TRef<CInsertRubrique>& pclAffectation : TListe<CInsertRubrique>(clRequete().tabGetInsertRubriques()))
            clRequete().SupprimeInsertRubrique(pclAffectation);
    }
    return CIssue::Faite();
}

// The reconstruction is kept by reference, so it must still exist when the step is applied.
CFoncRetroAnalyseRequete::CFoncRetroAnalyseRequete(IReconstructionRequete& iReconstruction)
    : CFoncUtilRequete(RETRO_ANALYSE), m_iReconstruction(iReconstruction)
{
}

CIssue CFoncRetroAnalyseRequete::clApplique()
{
    // A reconstruction that declares itself blocked is not attempted, and is refused with another
    // reason than one that was tried and failed.
    if (!m_iReconstruction.bEstApplicable())
        return CIssue::Refus(eTexte::RefusRetroAnalyseBloquee);
    if (!m_iReconstruction.bAppliqueSurRequete(clRequete()))
        return CIssue::Refus(eTexte::RefusRetroAnalyseEchouee);
    return CIssue::Faite();
}

// An empty result means that the text is acceptable. The message counts positions from 1: a NUL
// found at index 2 is reported as character 3.
std::optional<CTString> sRefusTexteSQL(TextView sSQL)
{
    const std::size_t nNul = sSQL.find(u'\0');
    return nNul == TextView::npos ? std::nullopt
                                  : std::optional(clFormateMessageRes(eTexte::TexteSQLAvecNul, nNul + 1));
}

CFoncChangeModeRequete::CFoncChangeModeRequete(TextView sSQL) : CFoncUtilRequete(CHANGE_MODE), m_sSQL(sSQL) {}

// The query keeps a text that it cannot read, so that too is a change to undo.
CIssue CFoncChangeModeRequete::clApplique()
{
    // The text is tested before bSetCodeSQL sees it, and the explanation goes into the document's
    // error as well as into the refusal.
    if (const std::optional<CTString> sRefus = sRefusTexteSQL(m_sSQL))
    {
        CXError& clErreur = clDocument().clGetDocument().clGetErreur();
        clErreur.InsereMessage(*sRefus);
        clErreur.SetNiveau(eNiveauErreur::Erreur);
        return CIssue::RefusExplique(*sRefus, eTexte::RefusSansRaison);
    }
    clRequete().bSetCodeSQL(m_sSQL, piAnalyse());
    return CIssue::Faite();
}
