/*
 * Runs the windows in which a calculated item's name, caption and expression are written, checked
 * and handed back. Opening a window fills its fields. RET reads them once, checks the name,
 * compiles the expression, and stores the result in m_stFormule only when every check has passed.
 * CTQExpressionModifEx reuses that path and replaces the name check and the final acceptance,
 * while CTQSmallExpressionEdit has a shorter one over the same helper functions. The SQL language
 * object is shared: OuvreEditeur puts it in expression mode and Ferme must take it out again.
 */
#include "dialogs/analysis/expression_edit.h"

#include "analysis/langage/langage_sql.h"
#include "commands/facades/requete_access.h"
#include "commands/rubriques/calculs.h"
#include "contract/composants_sql.h"
#include "contract/projet/service_code.h"
#include "dialogs/misc/alias_fichier.h"
#include "lib/hote.h"
#include "lib/messages.h"
#include "model/global_analyse.h"
#include "model/noms/tables_noms.h"
#include "model/requete.h"
#include "model/services.h"
#include "textes/dialogues.h"
#include "textes/dialogues_analyse.h"

namespace
{

constexpr TextView sNOM = u"Nom";
constexpr TextView sLIBELLE = u"Libelle";
constexpr TextView sEXPRESSION = u"Expression";
constexpr TextView sSUPPORT = u"LIB_SupportExpression";
constexpr TextView sFAMILLE = u"SEL_TYPE_FONCTION";

// The window's own text control: for a host that has no code editor, and for a script, which can write into it.
class CEditeurSimple final : public IEditeurCode
{
public:
    Text texte() const override { return pszLitChampTexte(sEXPRESSION); }
    void setTexte(TextView sTexte) override
    {
        EcritChampTexte(sEXPRESSION, sTexte);
        // The caret goes after the last character, so that what is inserted next follows the text.
        PlaceCurseur(static_cast<int>(sTexte.size()));
    }
    // Only the selected part is written, which leaves the rest of the expression as it is.
    void insere(TextView sTexte) override { EcritProprieteTexte(sEXPRESSION, eProprieteRV::TexteSelectionne, sTexte); }
    // The length and the message are dropped: after placing the error, pclCompile goes on to
    // pclCompileOuExplique, which shows the message of the model.
    void signaleErreur(int nDebut, int, TextView) override { PlaceCurseur(nDebut); }
    void setLectureSeule(bool bLectureSeule) override
    {
        SetEtatChamp(sEXPRESSION, bLectureSeule ? eEtatChamp::Inactif : eEtatChamp::Actif);
    }
    void donneFocus() override { DonneFocus(sEXPRESSION); }

private:
    static void PlaceCurseur(int nPosition) { EcritProprieteEntier(sEXPRESSION, eProprieteRV::Curseur, nPosition); }
};

// Tells the user, and answers false.
template <class... Inserts>
bool bRefuse(IdTexte eMotif, const Inserts&... inserts)
{
    // The constant false lets a caller refuse and explain in a single return or condition.
    MessageBoxRes(eMotif, inserts...);
    return false;
}

bool bVerifieNomFormule(TextView sNom, const CRequeteAccess* pclAcces, TextView sNomActuel)
{
    // The tests run from the cheapest to the facade's. Without a facade any name that is not empty
    // passes. An empty sNomActuel exempts no name; otherwise the item's present name is accepted
    // without asking bNomLibre.
    const bool bLibre = !pclAcces || (!sNomActuel.empty() && sNom == sNomActuel) || pclAcces->bNomLibre(sNom);
    if (!sNom.empty() && bLibre)
        return true;
    // An empty name is reported as missing, whatever bLibre says.
    MessageBoxRes(sNom.empty() ? eTexte::NomFormuleManquant : eTexte::NomResultatRefuse);
    DonneFocus(sNOM);
    return false;
}

// Null, and the user is told why, when it does not compile.
TRef<CRubCalculeEx> pclCompileOuExplique(CRequete& clRequete, TextView sExpression)
{
    // An expression of blanks only is stopped before the compiler, so that it gets a message of
    // its own.
    if (os::trimmed(sExpression).empty())
    {
        MessageBoxRes(eTexte::ExpressionFormuleManquante);
        return nullptr;
    }
    CTString sErreur;
    TRef<CRubCalculeEx> pclCalcul = pclCompileFormule(clRequete, sExpression, {}, &sErreur);
    if (!pclCalcul)
        MessageBoxRes(eTexte::ExpressionFormuleIncorrecte, sErreur);
    return pclCalcul;
}

}  // namespace

CTQExpressionEditEx::CTQExpressionEditEx(CRequeteAccess* pclAcces, IGlobalAnalyse* piAnalyse, CRequete& clRequete,
                                         bool bModifiable, gui::WindowHandle hParent)
    : CTQDialogRequete(u"EditeurExpression", bModifiable, hParent), m_pclAcces(pclAcces), m_piAnalyse(piAnalyse),
      m_clRequete(clRequete), m_clListe(*this, piAnalyse)
{
    m_clListe.SetRequeteExclue(clRequete.GetNom());
    // These handlers use m_pclEditeur, which is null until vInit has run OuvreEditeur.
    Associe(u"Ouverture", [this] { m_pclEditeur->donneFocus(); });
    AssocieModification(u"InsereTexte", [this] { Insere(pszLitChampTexte(u"STEXTEAINSERER")); });
    AssocieModification(u"LAOnDblClic", &CTQExpressionEditEx::InsereSelection);
    Associe(u"RemplitTableFonctions", [this] { RemplitTableFonctions(); });
}

// Defined here because the header only declares IEditeurCode, and the unique_ptr needs the whole
// type to destroy it.
CTQExpressionEditEx::~CTQExpressionEditEx() = default;

void CTQExpressionEditEx::vInit()
{
    // A name put in m_stFormule before the window opens is kept. Otherwise the facade makes one
    // from the names already taken, or a fixed text serves when there is no facade.
    if (m_stFormule.sNom.empty())
        m_stFormule.sNom = m_pclAcces ? m_pclAcces->clGetNomsPris().GenereNomFormuleSiBesoin({})
                                      : sChargeChaine(eTexte::PremiereFormule);
    EcritChampTexte(sNOM, m_stFormule.sNom);
    EcritChampTexte(sLIBELLE, m_stFormule.sLibelle);
    CTQDialogRequete::vInit();

    OuvreEditeur();
    // The order counts: ProposeFamilles sets the choice that RemplitTableFonctions reads back from
    // the field.
    ProposeFamilles();
    RemplitTableFonctions();
    // The list is filled before a file is selected in it, since Selectionne looks for a line or a
    // node of the current view. A query without a source leaves nothing selected.
    m_clListe.bAffiche();
    if (const CFicSrc* pclPremier = m_clRequete.pclGetFichierSource(0))
        m_clListe.Selectionne(pclPremier->sGetNom());
}

void CTQExpressionEditEx::OuvreEditeur()
{
    if (CReqLangageSQLEx* pclLangage = CReqLangageSQLEx::pclGetInstance())
    {
        pclLangage->SetAnalyse(m_piAnalyse);
        pclLangage->SetModeExpression(true);
    }
    // A run without a user gets the plain control even when the host has an editor. m_pclEditeur
    // also stays null when the host gives none, and the lines below then fall back on
    // CEditeurSimple.
    if (IServiceCode* piCode = piGetServiceCode(); piCode && !bSansUtilisateur())
        m_pclEditeur = piCode->creeEditeur(hGetHWndFenetre(sSUPPORT), m_clRequete.GetNom());
    // One of the two controls shows, never both. This is settled before the fallback, while a null
    // pointer still means that the host has no editor.
    AfficheChamp(sSUPPORT, m_pclEditeur != nullptr);
    AfficheChamp(sEXPRESSION, m_pclEditeur == nullptr);
    if (!m_pclEditeur)
        m_pclEditeur = std::make_unique<CEditeurSimple>();
    // From here on there is an editor of one kind or the other, so both receive the text and the
    // read-only state in the same way.
    m_pclEditeur->setTexte(m_stFormule.sExpression);
    m_pclEditeur->setLectureSeule(!bEstModifiable());
}

// The host's editor goes before the control that holds it.
void CTQExpressionEditEx::Ferme()
{
    m_pclEditeur.reset();
    // The mode belongs to the shared language object, not to this window, and would otherwise stay
    // on after it closes.
    if (CReqLangageSQLEx* pclLangage = CReqLangageSQLEx::pclGetInstance())
        pclLangage->SetModeExpression(false);
    CTQDialogRequete::Ferme();
}

// The host has no language of its own whose functions SQL could call, and the items need an analysis that has some.
void CTQExpressionEditEx::ProposeFamilles() const
{
    const CReqLangageSQLEx* pclLangage = CReqLangageSQLEx::pclGetInstance();
    EcritChampEntier(sFAMILLE, 1);
    ActiveChampInd(sFAMILLE, 2, false);
    // OuvreEditeur has already given the analysis to the language object, which is why this runs
    // after it.
    ActiveChampInd(sFAMILLE, 3, pclLangage && pclLangage->bANoms());
}

void CTQExpressionEditEx::RemplitTableFonctions() const
{
    constexpr TextView sTABLE = u"TABLE_FONCTIONS";
    using eFamille = CReqLangageSQLEx::eFamilleNoms;
    // In the order of the choices in the window, which count from 1: choice 3 reads index 2, the
    // items.
    constexpr std::array<eFamille, 3> tabFamilles{eFamille::MotsSQL, eFamille::Langage, eFamille::Rubriques};

    // Emptied before the tests below, so that an invalid choice or a missing language leaves an
    // empty table and not the former family.
    SupprimeToutTable(sTABLE);
    CReqLangageSQLEx* pclLangage = CReqLangageSQLEx::pclGetInstance();
    const int nChoix = nLitChampEntier(sFAMILLE);
    if (!pclLangage || nChoix < 1 || nChoix > std::ssize(tabFamilles))
        return;
    // Set again because the object is shared and may have been given another analysis since the
    // window opened.
    pclLangage->SetAnalyse(m_piAnalyse);
    pclLangage->RemplitTable(tabFamilles[nChoix - 1], sTABLE);
    TrieTable(sTABLE);
}

void CTQExpressionEditEx::Insere(TextView sTexte)
{
    m_pclEditeur->insere(sTexte);
    // The user can type on at once after a pick made elsewhere in the window.
    m_pclEditeur->donneFocus();
}

void CTQExpressionEditEx::InsereSelection()
{
    // With true, an array item makes the list ask for its index. Nothing comes back when nothing
    // is selected or the user cancels.
    const auto stChoisi = m_clListe.bGetSelection(true);
    // A file alone has no text to insert.
    if (!stChoisi || stChoisi->sRubrique.empty())
        return;
    const std::optional<CTString> sAlias = sChoisitAliasExistant(m_clRequete, stChoisi->sFichier, hGetHWnd());
    if (!sAlias)
        return;

    CContexteGenerationSQL clContexte(m_clRequete);
    // The text comes from an item built for the purpose, so it is written by the same GetSQL as
    // the items of the query. With index 3, the item name passed on ends in [3].
    Insere(pclCreeRubAnalyseNom(stChoisi->sFichier, *sAlias, stChoisi->sGetRubriqueIndicee())->GetSQL(clContexte));
}

void CTQExpressionEditEx::RET()
{
    // Read once, so that what is checked is exactly what is stored.
    const stFormule stSaisie{pszLitChampTexte(sNOM), pszLitChampTexte(sLIBELLE), m_pclEditeur->texte()};
    if (!bVerifieNom(stSaisie.sNom))
        return;
    const TRef<CRubCalculeEx> pclCalcul = pclCompile(stSaisie.sExpression);
    // bAccepte comes last because CTQExpressionModifEx changes the query in it: by then the name
    // and the expression have passed.
    if (!pclCalcul || !bAccepte(stSaisie, *pclCalcul))
        return m_pclEditeur->donneFocus();

    // Not before bAccepte, which may compare the input with the former m_stFormule.
    m_stFormule = stSaisie;
    CTQDialogRequete::RET();
}

bool CTQExpressionEditEx::bVerifieNom(TextView sNom) const
{
    // No present name is given, since a new item has none to keep.
    return bVerifieNomFormule(sNom, m_pclAcces, {});
}

TRef<CRubCalculeEx> CTQExpressionEditEx::pclCompile(TextView sExpression)
{
    // Before the compilation, so that the caret is already on the error when the message box
    // appears.
    MontreErreur(sExpression);
    const TRef<CRubCalculeEx> pclCalcul = pclCompileOuExplique(m_clRequete, sExpression);
    if (!pclCalcul)
        return nullptr;

    const std::optional<stInfoTypeRubrique> stType = pclCalcul->bGetInfoType(m_piAnalyse, &m_clRequete);
    // An expression can compile and still have no known type. bRefuse is reached only then; it
    // tells the user and its false selects the null result.
    return (stType && stType->eType != eQBTYPES::Inconnu) || bRefuse(eTexte::TypesFormuleIncompatibles) ? pclCalcul
                                                                                                        : nullptr;
}

// The model only gives the text of an error: the analyser has its place.
void CTQExpressionEditEx::MontreErreur(TextView sExpression)
{
    const ISqlAnalyse* piAnalyseur = piGetAnalyseurSQL();
    // Without an analyser or an analysis the place is unknown, and the user only gets the message
    // of the compilation.
    if (!piAnalyseur || !m_piAnalyse)
        return;
    const stAnalyseExpression stResultat =
        piAnalyseur->analyseExpression(sExpression, *m_piAnalyse, m_clRequete.CollecteContexteExpression(m_piAnalyse));
    // nFin is the last character of the error, hence the 1: from 4 to 6 the length is 3.
    if (const auto& [sMessage, stPlace] = stResultat.stErreur; !stResultat.pclExpression)
        m_pclEditeur->signaleErreur(stPlace.nDebut, stPlace.nFin - stPlace.nDebut + 1, sMessage);
}

bool CTQExpressionEditEx::bAccepte(const stFormule&, CRubCalculeEx& clCalcul)
{
    // Each item must come from a source of the query or, when there is an analysis, from one of
    // its files. A formula without items passes.
    for (const CRubAnalyse* pclRubrique : clCalcul.tabRubriquesAnalyse())
    {
        const CTString sFichier = pclRubrique->pszGetNomFichier(false);
        if (!m_clRequete.bExisteFichierSource(sFichier) && !(m_piAnalyse && m_piAnalyse->bExisteFichier(sFichier)))
            return bRefuse(eTexte::FichierFormuleInconnu, sFichier);
    }
    return true;
}

CTQExpressionModifEx::CTQExpressionModifEx(CRequeteAccess& clAcces, bool bModifiable, gui::WindowHandle hParent)
    : CTQExpressionEditEx(&clAcces, clAcces.pclGetAnalyse(), clAcces.clGetRequete(), bModifiable, hParent)
{
    const stSelectionRequete& stSelection = clAcces.stGetSelection();
    const CRubCalculeEx* pclCalcul = clAcces.pclGetRubCalcule();
    // These values are both what the window first shows and what bVerifieNom and bAccepte compare
    // the input with. The caption comes from the calculated item when the facade has one.
    m_stFormule = {stSelection.sNom, pclCalcul ? pclCalcul->sGetNom() : stSelection.sLibelle, stSelection.sSQL};
}

bool CTQExpressionModifEx::bVerifieNom(TextView sNom) const
{
    // The item may keep its own name, which the query already holds.
    return bVerifieNomFormule(sNom, m_pclAcces, m_stFormule.sNom);
}

bool CTQExpressionModifEx::bAccepte(const stFormule& stSaisie, CRubCalculeEx& clCalcul)
{
    // Nothing stands for a text left as it was. The views point into stSaisie, which outlives the
    // call.
    const auto sSiChange = [&](CTString stFormule::*psTexte)
    { return stSaisie.*psTexte != m_stFormule.*psTexte ? std::optional<TextView>(stSaisie.*psTexte) : std::nullopt; };
    const std::optional<TextView> sNom = sSiChange(&stFormule::sNom);
    const std::optional<TextView> sLibelle = sSiChange(&stFormule::sLibelle);
    const CRubCalculeEx* pclDefinition = sSiChange(&stFormule::sExpression) ? &clCalcul : nullptr;
    // With no change the input is accepted without touching the query. If only the caption
    // changed, the facade receives neither a name nor a definition.
    return (!sNom && !sLibelle && !pclDefinition) || m_pclAcces->bModifieFormule(sNom, pclDefinition, sLibelle);
}

CTQSmallExpressionEdit::CTQSmallExpressionEdit(CRequeteAccess& clAcces, eMode eFormule, bool bModifiable,
                                               gui::WindowHandle hParent)
    : CTQDialogRequete(u"DepartementEditeur", bModifiable, hParent), m_clAcces(clAcces), m_eMode(eFormule)
{
}

void CTQSmallExpressionEdit::vInit()
{
    constexpr int nCHIFFRES_DEPARTEMENT = 2;
    constexpr int nCHIFFRES_MOIS = 2;
    const stSelectionRequete& stSelection = m_clAcces.stGetSelection();
    // A department keeps two characters and the window's own texts; the other modes replace both.
    int nGardes = nCHIFFRES_DEPARTEMENT;
    IdTexte eNom = eTexte::NomFormuleDepartement;
    if (m_eMode != eMode::Departement)
    {
        const bool bMois = m_eMode == eMode::Mois;
        // A Date6 has a two-digit year. For a month, 20240315 keeps 4 + 2 = 6 characters, 202403,
        // and 240315 keeps 2 + 2 = 4, 2403.
        const int nChiffresAnnee = stSelection.eType == eQBTYPES::Date6 ? 2 : 4;
        nGardes = nChiffresAnnee + (bMois ? nCHIFFRES_MOIS : 0);
        eNom = bMois ? eTexte::NomFormuleMois : eTexte::NomFormuleAnnee;
        EcritChampTexte(u"LIBINFO", sChargeChaine(bMois ? eTexte::InfoFormuleMois : eTexte::InfoFormuleAnnee));
        EcritChampTexte(u"RADTITRE", sChargeChaine(bMois ? eTexte::TitreFormuleMois : eTexte::TitreFormuleAnnee));
    }
    EcritChampTexte(sNOM, sChargeChaine(eNom));
    // This is only a proposal: RET reads the field again, with whatever the user has made of it.
    EcritChampTexte(sEXPRESSION, os::format(u"LEFT(%s,%d)", stSelection.sSQL, nGardes));
    CTQDialogRequete::vInit();
}

void CTQSmallExpressionEdit::RET()
{
    const stFormule stSaisie{pszLitChampTexte(sNOM), pszLitChampTexte(sLIBELLE), pszLitChampTexte(sEXPRESSION)};
    if (!bVerifieNomFormule(stSaisie.sNom, &m_clAcces, m_clAcces.stGetSelection().sNom))
        return;
    // The compiled item is not kept: here the compilation only serves as a check.
    if (!pclCompileOuExplique(m_clAcces.clGetRequete(), stSaisie.sExpression))
        return DonneFocus(sEXPRESSION);

    m_stFormule = stSaisie;
    CTQDialogRequete::RET();
}
