// The texts of a query, out to the host's translation tool and back.

#include "contract/traduction.h"

#include "commands/conditions/modification_condition.h"
#include "commands/requete/parametres.h"
#include "commands/requete/requete_entiere.h"
#include "commands/rubriques/calculs.h"
#include "commands/rubriques/resultats.h"
#include "contract/hote/environnement.h"
#include "editor/document/template_requete.h"
#include "editor/interface/document_emprunte.h"
#include "editor/interface/editeur_interface.h"
#include "lib/hote.h"
#include "model/rubriques/rub_calcule.h"

namespace
{

// Off when there is no host environment, or when the option is absent or 0. Export and import then
// both return true without opening the query, so the host sees no failure.
bool bTraductionActivee()
{
    const IEnvironnementHote* piEnvironnement = piGetEnvironnementHote();
    return piEnvironnement && piEnvironnement->option(u"XTRADOC").value_or(0) != 0;
}

// The order of this list links export and import: a key holds a position in it. The cast relies on
// the collection being limited to calculated items.
TListe<CRubCalculeEx> tabCalculsDe(const CRequete& clRequete)
{
    TListe<CRubCalculeEx> tabCalculs;
    for (CRubrique* pclRubrique : clRequete.CollecteRubriquesType(eGenreRubrique::Calcule))
        tabCalculs.push_back(TRef(static_cast<CRubCalculeEx*>(pclRubrique)));
    return tabCalculs;
}

// Two forms of key are written. Result items, parameters and the query itself go under their own
// name; calculations and conditions go under the query's name, a point and a position.
void ExporteTextes(const CRequete& clRequete, IServiceTraduction& iService)
{
    const CTString& sRequete = clRequete.GetNom();
    const auto Ecrit = [&](eGenreTexte eGenre, const Text& sCle, const Text& sTexte) {
        iService.ecrit({eGenre, sCle, sTexte, clRequete.pszGetNomPhysique()});
    };
    const auto EcritNumerotes = [&](eGenreTexte eGenre, const auto& tabObjets, auto sTexteDe)
    {
        // Positions start from 0 for each kind of text: a query "Ventes" with two calculations
        // gives "Ventes.0" and "Ventes.1", both for their expressions and for their names. Only
        // the kind of text tells these apart.
        for (int nIndice = 0; nIndice < std::ssize(tabObjets); ++nIndice)
            Ecrit(eGenre, os::formatMessage(u"%1!s!.%2!d!", sRequete, nIndice),
                  std::invoke(sTexteDe, *tabObjets[nIndice]));
    };

    for (const CRubAlias* pclResultat : clRequete.tabGetRubriquesResultat())
        Ecrit(eGenreTexte::NomResultat, pclResultat->sGetNom(), pclResultat->sGetNom());
    for (const CParam* pclParametre : clRequete.tabGetParametres())
        Ecrit(eGenreTexte::NomParametre, pclParametre->sGetNom(), pclParametre->sGetNom());
    if (!clRequete.bEstIntegre())
        Ecrit(eGenreTexte::NomRequete, sRequete, sRequete);

    const TListe<CRubCalculeEx> tabCalculs = tabCalculsDe(clRequete);
    EcritNumerotes(eGenreTexte::ExpressionCalcul, tabCalculs, &CRubCalculeEx::sGetExpression);

    // Nobody sees the rest of an embedded query.
    if (clRequete.bEstIntegre())
        return Ecrit(eGenreTexte::NePasTraduire, sRequete, u"NE_PAS_TRADUIRE");

    // From here on the query is not an embedded one. The calculations are gone through a second
    // time, for their names, with the same positions as their expressions.
    Ecrit(eGenreTexte::LibelleRequete, sRequete, clRequete.GetLibelle());
    EcritNumerotes(eGenreTexte::NomCalcul, tabCalculs, &CRubCalculeEx::sGetNom);
    EcritNumerotes(eGenreTexte::CommentaireWhere, clRequete.tabGetFeuilles(eTypeCondition::Where),
                   &CCondSel::GetCommentaire);
    EcritNumerotes(eGenreTexte::CommentaireHaving, clRequete.tabGetFeuilles(eTypeCondition::Having),
                   &CCondSel::GetCommentaire);
}

// Applies each translation as a command of the document.
class CImportTraduction
{
public:
    // The calculations are listed once, before the first command runs, so that position 1 means
    // the same calculation for its expression and for its name, whatever the commands do in
    // between.
    explicit CImportTraduction(CDocRequete& clDocument)
        : m_clDocument(clDocument), m_clRequete(clDocument.clGetRequete()), m_tabCalculs(tabCalculsDe(m_clRequete))
    {
    }

    void Importe(IServiceTraduction& iService)
    {
        while (const std::optional<stTraductionElement> stTraduction = iService.litSuivante())
        {
            // The service may also give texts of other classes of element: they are passed over,
            // and reading goes on.
            if (stTraduction->sCle.empty() || stTraduction->nClasse != stTraductionElement::nClasseRequete)
                continue;
            // The export writes this mark last for an embedded query, so reading stops there. For
            // another query the mark reaches Applique, which ignores it.
            if (stTraduction->eGenre == eGenreTexte::NePasTraduire && m_clRequete.bEstIntegre())
                break;
            Applique(*stTraduction);
        }
        Renomme();
    }

private:
    // The number that follows the first point, up to the next one; -1 when nothing follows it. A query's name holds
    // no point, so it is the number that the export wrote.
    static int nIndiceDe(const CTString& sCle)
    {
        CTString sNumero;
        // Words are counted from 0: "Ventes.1" gives the word "1", then the number 1, while
        // "Ventes" has no second word.
        if (!sCle.bGetMot(1, u".", sNumero) || sNumero.empty())
            return -1;
        return os::leadingInteger(sNumero);
    }

    // Nothing for an object that the query does not have.
    template <class Commande, class Objet>
    void ExecuteSur(Objet* pclObjet, TextView sTexte)
    {
        // A null object drops this translation alone; Importe goes on with the next one.
        if (pclObjet)
            m_clDocument.nExecute<Commande>(pclObjet, sTexte);
    }

    void Applique(const stTraductionElement& stTraduction)
    {
        const Text& sTexte = stTraduction.sTexte;
        // Worked out for each kind of text, but read only by those whose key ends in a position.
        const int nIndice = nIndiceDe(CTString(stTraduction.sCle));
        switch (stTraduction.eGenre)
        {
        case eGenreTexte::NomResultat:
            m_clDocument.nExecute<CFRenommeRubriqueResultat>(stTraduction.sCle, sTexte);
            return;
        case eGenreTexte::NomParametre:
            return ExecuteSur<CFModifieNomParametre>(m_clRequete.pclChercheParametre(stTraduction.sCle), sTexte);
        case eGenreTexte::NomRequete:
            // Only noted here: Renomme applies it once reading is over. If several names come, the
            // last one wins.
            m_sNouveauNom = sTexte;
            return;
        case eGenreTexte::LibelleRequete:
            m_clDocument.nExecute<CFoncChangeLibelleRequete>(sTexte);
            return;
        case eGenreTexte::NomCalcul:
            return ExecuteSur<CFModifieLibelleCalculEx>(m_tabCalculs.pclGet(nIndice), sTexte);
        case eGenreTexte::ExpressionCalcul:
            return ExecuteSur<CFFixeSQLRubCalcul_MSG>(m_tabCalculs.pclGet(nIndice), sTexte);
        case eGenreTexte::CommentaireWhere:
            // Conditions, unlike calculations, are sought in the query at each translation, by
            // their position among the leaves of their own clause.
            return ExecuteSur<CFModifieCommentaireCondition>(m_clRequete.pclGetFeuille(nIndice, eTypeCondition::Where),
                                                             sTexte);
        case eGenreTexte::CommentaireHaving:
            return ExecuteSur<CFModifieCommentaireCondition>(m_clRequete.pclGetFeuille(nIndice, eTypeCondition::Having),
                                                             sTexte);
        case eGenreTexte::NePasTraduire:
            return;
        }
    }

    // Last, since the keys bear the old name. The new one becomes that of a file, so it must be no path.
    void Renomme()
    {
        if (m_sNouveauNom.empty() || m_clRequete.bEstIntegre())
            return;
        const CTString sNom = sNettoieNom(m_sNouveauNom, eNettoyage::NomFichier);
        // A name that is unchanged or already taken leaves the query under its old one; the other
        // translations stay applied.
        if (!bMemeNom(sNom, m_clRequete.GetNom()) && !bNomDeRequetePris(sNom))
            m_clDocument.nExecute<CFoncRenommeRequete>(sNom);
    }

    CDocRequete& m_clDocument;
    // Must stay declared before m_tabCalculs, which the constructor fills from it: members are
    // initialized in the order of their declaration.
    CRequete& m_clRequete;
    TListe<CRubCalculeEx> m_tabCalculs;
    Text m_sNouveauNom;
};

}  // namespace

bool CEditeurRequeteInterface::ExporteTraduction(TextView sNom, TextView sChemin, IServiceTraduction& iService)
{
    if (!bTraductionActivee())
        return true;

    const CDocumentEmprunte clDocument(sNom, nullptr, sChemin);
    if (!clDocument)
        return false;
    ExporteTextes(clDocument->clGetRequete(), iService);
    return true;
}

bool CEditeurRequeteInterface::ImporteTraduction(TextView sNom, TextView sChemin, IServiceTraduction& iService)
{
    if (!bTraductionActivee())
        return true;

    CDocumentEmprunte clDocument(sNom, nullptr, sChemin);
    // A read-only document is refused before any command runs, so nothing is translated halfway.
    if (!clDocument || clDocument->bEtatLectureSeule())
        return false;

    CImportTraduction(*clDocument).Importe(iService);
    // An embedded query that was already open is also saved through its document, but only once
    // the modification is validated. If either step fails, the import reports false.
    const bool bIntegreeOuverte = clDocument.bEtaitOuvert() && clDocument->clGetRequete().bEstIntegre();
    return clDocument.bValideModification() && (!bIntegreeOuverte || clDocument->DoFileSave());
}
