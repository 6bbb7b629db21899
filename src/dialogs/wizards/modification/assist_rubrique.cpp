/*
 * Copies an item of the file out of its query and words its conditions and its value for display.
 * The constructor takes the names and the type once, and the text methods then work from those
 * copies. The table, its bubbles and the condition wizard share these texts, so a change of
 * wording shows in all three.
 */
#include "dialogs/wizards/modification/assist_rubrique.h"

#include "commands/facades/requete_access_base.h"
#include "lib/ressources.h"
#include "model/libelles.h"
#include "model/rubriques/rub_analyse.h"
#include "textes/assistants.h"
#include "textes/diagramme.h"
#include "textes/modele_libelles.h"

namespace
{

CTString sTexteOperande(const CValSel& clValeur)
{
    return clValeur.nGetType() == eGenreValeur::Parametre ? CTString(u"{" + clValeur.GetTexte() + u"}")
                                                          : clValeur.GetTexte();
}

}  // namespace

// The item is duplicated, so edits here do not reach the query it came from. The empty constant
// lets later code read the value's kind without testing for null.
CAssistRubrique::CAssistRubrique(CRubrique& clSource, IGlobalAnalyse* piAnalyse)
    : pclRubrique(clSource.pclDuplique()), pclValeur(clCree<CValeur>(u""))
{
    const int nLangue = CRequeteAccessBase::nGetLangueAffichage();
    // A column has a full name, a display name and a label of its own. For any other item, one
    // description stands for all three.
    if (const auto* pclColonne = dynamic_cast<const CRubAnalyse*>(&clSource))
    {
        sNomComplet = pclColonne->pszGetNomComplet();
        sNomAffiche = pclColonne->GetNomAffiche(piAnalyse, nLangue);
        sLibelle = pclColonne->GetLibelle(piAnalyse);
    }
    else
        sNomComplet = sNomAffiche = sLibelle = clSource.GetDescription(piAnalyse, 1, nLangue);
    // When no type is found, eType stays Inconnu.
    if (const std::optional<stInfoTypeRubrique> stType = clSource.bGetInfoType(piAnalyse))
        eType = stType->eType;
}

CTString CAssistRubrique::GetTexteCondition(const CCondSel& clCondition) const
{
    CTString sTexte = sNomComplet + u" " + clLibelleOperateur(clCondition.eGetComparaison());
    if (bEstOperateurNull(clCondition.eGetComparaison()))
        return sTexte;

    // An item on the right side takes precedence over a value. With neither, the text ends after
    // the operator.
    if (const CRubrique* pclDroite = clCondition.pclGetRubriqueDroite())
        sTexte += u" " + pclDroite->GetNomAffiche();
    else if (const CValSel* pclPremiere = clCondition.pclGetValeur())
        sTexte += u" " + sTexteOperande(*pclPremiere);
    if (const CValSel* pclSeconde = clCondition.pclGetValeur2())
        sTexte += u" " + sChargeChaine(eTexte::MotEtBorne) + u" " + sTexteOperande(*pclSeconde);
    return sTexte;
}

CTString CAssistRubrique::sGetDescription() const
{
    CTStringArray tabLignes;
    for (const CCondSel* pclCondition : tabConditions)
        tabLignes.push_back(GetTexteCondition(*pclCondition));
    return tabLignes.sJoint(u"\r\n");
}

CTString CAssistRubrique::GetTexteValeur() const
{
    // The flag decides, not the value: an unticked item may still hold one.
    if (!bAffectee)
        return {};
    if (pclValeur->nGetType() == eGenreValeur::Null)
        return os::format(u"(%s)", sChargeChaine(eTexte::AffectationNulle));

    const bool bParametre = pclValeur->nGetType() == eGenreValeur::Parametre;
    return os::format(u"(%s): %s",
                      sChargeChaine(bParametre ? eTexte::GenreValeurParametre : eTexte::GenreValeurConstante),
                      pclValeur->GetTexte());
}
