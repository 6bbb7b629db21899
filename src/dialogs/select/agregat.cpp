/*
 * Sets an aggregate on the selected item of a query, or changes whether that item is grouped. The
 * windows read the selection from a shared CRequeteAccess and make their change through it at
 * validation, closing when bAccepte returns true. The aggregate window also describes the result
 * in a sentence of RTF, rebuilt from the query and the distinct box each time that box is clicked.
 */
#include "dialogs/select/agregat.h"

#include "commands/facades/requete_access.h"
#include "dialogs/select/refus.h"
#include "lib/chaine_rtf.h"
#include "lib/messages.h"
#include "model/noms/identificateurs.h"
#include "model/requete.h"
#include "model/rubriques/rub_agregat.h"
#include "textes/description_requete.h"
#include "textes/langage_naturel.h"
#include "textes/modele_libelles.h"

namespace
{

// The brace opened at the start is closed by the ".}" that ends AffichePhrase.
constexpr TextView ENTETE_PHRASE =
    u"{\\rtf1\\ansi\\deff0{\\fonttbl {\\f0\\froman Arial;}}"
    u"{\\colortbl ; \\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green255\\blue20;}"
    u"\\uc1\\pard\\lang1036\\f0 \\cf1\\fs20 ";

// The phrase already holds RTF and is added raw; the title is written as it is into an ordinary
// field.
struct stTextesAgregat
{
    IdTexte ePhrase;
    IdTexte eTitre;
};

// By function, from eAgregat::Somme.
constexpr stTextesAgregat TEXTES[] = {
    {eTexte::EnClairSommeRTF, eTexte::TitreSomme},     {eTexte::EnClairMoyenneRTF, eTexte::TitreMoyenne},
    {eTexte::EnClairMinimumRTF, eTexte::TitreMinimum}, {eTexte::EnClairMaximumRTF, eTexte::TitreMaximum},
    {eTexte::EnClairNombreRTF, eTexte::TitreComptage},
};

// The options of SEL_GROUPE.
constexpr int GROUPEE = 1;
constexpr int NON_GROUPEE = 2;

const stTextesAgregat& stTextesDe(eAgregat eFonction)
{
    // Somme gives index 0, the next function 1, and so on: TEXTES must keep the order of eAgregat.
    // A function before Somme or past the last entry would read outside the table.
    return TEXTES[static_cast<int>(eFonction) - static_cast<int>(eAgregat::Somme)];
}

// " par Pays", " par (Pays, Ville et Rue) identiques"
CTString sPhraseGroupes(CTStringArray tabNoms)
{
    // The list must not be empty, which the caller checks. The last name is set apart for the
    // "and": Pays, Ville, Rue gives Rue on one side and "Pays, Ville" on the other. The parameter
    // is a copy, so taking a name off it leaves the caller's list whole.
    const CTString sDernier = tabNoms.back();
    tabNoms.pop_back();
    if (tabNoms.empty())
        return sChargeChaine(eTexte::EnClairPar) + u' ' + sDernier;

    return os::format(u"%s (%s%s %s)%s", sChargeChaine(eTexte::EnClairPar), tabNoms.sJoint(u", "),
                      sChargeChaine(eTexte::MotEtEnumeration), sDernier, sChargeChaine(eTexte::EnClairIdentiques));
}

}  // namespace

std::optional<stComptageJoint> stGetComptageJoint(const CRequete& clRequete, const stSelectionRequete& stSelection)
{
    // An empty selection, or an item that is not an aggregate, gives a null pointer and so no
    // value.
    const auto* pclAgregat =
        stSelection.pclResultat ? dynamic_cast<const CRubAgregat*>(stSelection.pclResultat->pclGetRubrique()) : nullptr;
    return pclAgregat ? stGetComptageJoint(clRequete, *pclAgregat) : std::nullopt;
}

CTQReqSelectAgregat::CTQReqSelectAgregat(CRequeteAccess& clAcces, eAgregat eFonction, bool bModifiable,
                                         gui::WindowHandle hParent)
    : CTQDialogRequete(u"ReqSelectComptage", bModifiable, hParent), m_clAcces(clAcces), m_eFonction(eFonction)
{
    Associe(u"OnCocheDistinct", &CTQReqSelectAgregat::AffichePhrase);
}

void CTQReqSelectAgregat::vInit()
{
    const stSelectionRequete& stSelection = m_clAcces.stGetSelection();
    // Counting the rows of a file or COUNT(*) involves no column, so there are no distinct values
    // to choose.
    const bool bCompteDesLignes = stSelection.bFichierEntier || stSelection.sSQL == u"COUNT(*)";

    EcritChampTexte(u"RADTITRE", sChargeChaine(stTextesDe(m_eFonction).eTitre));
    EcritChampEntier(u"INT_DISTINCT", stSelection.bDistinct);
    AfficheChamp(u"INT_DISTINCT", m_eFonction == eAgregat::Nombre && !bCompteDesLignes);
    // With no other item to group by, the aggregate yields a single row.
    AfficheChamp(u"LIB_UNE_LIGNE", tabNomsGroupes().empty());
    const std::optional<stComptageJoint> stJoint = stGetComptageJoint(m_clAcces.clGetRequete(), stSelection);
    AfficheChamp(u"LIB_LIGNES_JOINTES", stJoint.has_value());
    if (stJoint)
        EcritChampTexte(u"LIB_LIGNES_JOINTES", sConseilComptageJoint(*stJoint));
    // The sentence reads the distinct box, so that field must be filled before.
    AffichePhrase();
    CTQDialogRequete::vInit();
}

void CTQReqSelectAgregat::AffichePhrase()
{
    CTStringRTF clPhrase(true);
    // RTF codes go in through AjouteBrut, and names or other plain text through AjouteLitteral. A
    // new piece of the sentence must keep to that split.
    clPhrase.AjouteBrut(ENTETE_PHRASE);
    clPhrase.AjouteBrut(sChargeChaine(stTextesDe(m_eFonction).ePhrase));
    DecritRubrique(clPhrase);

    const CTStringArray tabGroupes = tabNomsGroupes();
    if (!tabGroupes.empty())
    {
        clPhrase.AjouteBrut(u"\\par  ");
        clPhrase.AjouteLitteral(sPhraseGroupes(tabGroupes));
    }

    CRequete& clRequete = m_clAcces.clGetRequete();
    const CTString sConditions = clRequete.pclGetConditionBase(eTypeCondition::Where)->GetDescription(&clRequete);
    if (!sConditions.empty())
    {
        clPhrase.AjouteBrut(u"\\par\\i ");
        // The conditions are joined by an "and" when they follow the groups, and start directly
        // after the item otherwise.
        clPhrase.AjouteLitteral(sChargeChaine(tabGroupes.empty() ? eTexte::EnClairTelsQue : eTexte::EnClairEtTelsQue));
        clPhrase.AjouteLitteral(u' ' + Text(os::trimmed(sConditions)));
    }
    clPhrase.AjouteBrut(u".}");
    EcritChampTexte(u"LIB_TYPEACTION", clPhrase.sGetTexte());
}

// " Montant de Commande non 'Null' et différents"
void CTQReqSelectAgregat::DecritRubrique(CTStringRTF& clPhrase) const
{
    const stSelectionRequete& stSelection = m_clAcces.stGetSelection();
    const stNomRubrique stNom = SepareNomRubrique(stSelection.sFichierRubrique);
    // An item is described as a column of a file only when both parts of its name are present. A
    // calculated one is never split, and appears under its own name if it is displayed.
    const bool bColonne = !stSelection.bCalculee && !stNom.sFichier.empty() && !stNom.sRubrique.empty();

    clPhrase.AjouteBrut(u" \\b ");
    if (bColonne)
        clPhrase.AjouteLitteral(stNom.sRubrique);
    else
        clPhrase.AjouteLitteral(stSelection.bCalculee && stSelection.bAffichee() ? stSelection.sNom
                                                                                 : stSelection.sFichierRubrique);
    clPhrase.AjouteBrut(u"\\b0 ");
    if (bColonne)
        clPhrase.AjouteLitteral(sChargeChaine(eTexte::DeFichier) + u' ' + stNom.sFichier);

    // The words about null and distinct values belong to the count alone.
    if (m_eFonction != eAgregat::Nombre)
        return;
    clPhrase.AjouteLitteral(u' ' + sChargeChaine(eTexte::AgregatNonNull));
    // Read from the box, not from the selection, so that the sentence follows the click before
    // anything is validated.
    if (bLitChampCoche(u"INT_DISTINCT"))
        clPhrase.AjouteLitteral(sChargeChaine(eTexte::MotEtEnumeration) + u' ' +
                                sChargeChaine(eTexte::AgregatDifferents));
}

CTStringArray CTQReqSelectAgregat::tabNomsGroupes() const
{
    CTStringArray tabNoms;
    for (int nLigne = 0; nLigne < m_clAcces.nGetNbLignes(); ++nLigne)
    {
        const stSelectionRequete stLigne = m_clAcces.stDecritLigne(nLigne);
        // The current line is the one being aggregated, so it is no group, nor are lines already
        // aggregated. A displayed line counts even if it is not grouped yet, since it has to be
        // beside an aggregate. With Montant current, Pays displayed and a sum on another line, the
        // list is just Pays.
        if (nLigne == m_clAcces.nGetLigneCourante() || stLigne.bAgregee() ||
            !(stLigne.bGroupee() || stLigne.bAffichee()))
            continue;

        const CTString sNom = CRequeteAccess::sGetNomListe(stLigne);
        // A calculated item keeps its full name, while a column loses that of its file.
        tabNoms.push_back(stLigne.bCalculee ? sNom : SepareNomRubrique(sNom).sRubrique);
    }
    return tabNoms;
}

void CTQReqSelectAgregat::RET()
{
    // The change is made inside bAccepte. When that returns false, the window stays open with the
    // user's choice.
    if (bAccepte(m_clAcces, [this] { return m_clAcces.bAgregat(m_eFonction, bLitChampCoche(u"INT_DISTINCT")); }))
        CTQDialogRequete::RET();
}

// The selection must already bear an aggregate: its function is what picks the title and the
// phrase in TEXTES.
CTQReqModifAgregat::CTQReqModifAgregat(CRequeteAccess& clAcces, bool bModifiable, gui::WindowHandle hParent)
    : CTQReqSelectAgregat(clAcces, clAcces.stGetSelection().eFonction, bModifiable, hParent)
{
}

CTQReqModifGroupe::CTQReqModifGroupe(CRequeteAccess& clAcces, bool bModifiable, gui::WindowHandle hParent)
    : CTQDialogRequete(u"ReqModifGroupe", bModifiable, hParent), m_clAcces(clAcces)
{
}

void CTQReqModifGroupe::vInit()
{
    EcritChampEntier(u"SEL_GROUPE", m_clAcces.stGetSelection().bGroupee() ? GROUPEE : NON_GROUPEE);
    // An aggregated item cannot also be a group, so the choice is greyed.
    ActiveChamp(u"SEL_GROUPE", !m_clAcces.stGetSelection().bAgregee());
    CTQDialogRequete::vInit();
}

void CTQReqModifGroupe::RET()
{
    // Read before any change, so that the choice is compared with the state the window opened on.
    const bool bGroupee = m_clAcces.stGetSelection().bGroupee();
    const bool bAGrouper = nLitChampEntier(u"SEL_GROUPE") == GROUPEE;
    bool bDegroupee = true;
    // The user may rather keep the group: that is no refusal.
    const auto fnApplique = [&]
    {
        // Option 1 on an ungrouped item adds the group, and option 2 on a grouped one removes it.
        // The two other cases change nothing and validate.
        if (bAGrouper && !bGroupee)
            return m_clAcces.bAjouteRubriqueGroupe();
        if (!bAGrouper && bGroupee)
            bDegroupee = bDegroupe();
        return true;
    };
    if (!bAccepte(m_clAcces, fnApplique))
        return;
    // The user would rather keep the item.
    if (!bDegroupee)
        return EcritChampEntier(u"SEL_GROUPE", GROUPEE);
    CTQDialogRequete::RET();
}

// Beside an aggregate, an item cannot stay without being grouped.
bool CTQReqModifGroupe::bDegroupe()
{
    // Without an aggregate, the grouping alone is removed. With one, the whole item has to go, so
    // the user is asked first, and any answer but Yes leaves the query untouched.
    if (!m_clAcces.bContientAgregat())
        return m_clAcces.bSupprimeRubriqueGroupe();
    return nMessageBoxRes(gui::Buttons::YesNo, eTexte::SupprimerPourDegrouper) == gui::Answer::Yes &&
           m_clAcces.bSupprimeRubrique();
}
