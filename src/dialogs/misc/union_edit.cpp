/*
 * Builds and edits a union made of the project's other queries. Additions, removals and moves go
 * through m_clAcces, which counts parts from 0 where the tables count rows from 1, and a refusal
 * ends the action with the facade's last outcome shown to the user. RemplitTables redraws the
 * parts, the result columns and the sort button from the query, so the query stays the reference
 * and not the tables. bVerifieRequete then holds the checks that concern the union as a whole.
 */
#include "dialogs/misc/union_edit.h"

#include "contract/projet/projet.h"
#include "dialogs/base/presentation.h"
#include "dialogs/select/refus.h"
#include "lib/chaine_rtf.h"
#include "lib/messages.h"
#include "model/chargement.h"
#include "model/requete.h"
#include "textes/dialogues.h"
#include "textes/fenetres_diverses.h"

namespace
{

constexpr TextView sDISPONIBLES = u"TABLE_LISTEREQSRC";
constexpr TextView sPARTIES = u"TABLE_REQUETE";
constexpr TextView sRESULTAT = u"TABLE_RUB_RES";

// In rising order.
std::vector<int> tabLignesSelectionnees(TextView sTable)
{
    std::vector<int> tabLignes;
    // The number of rows found so far gives the next rank to ask for. With two rows selected,
    // ranks 1 and 2 return them and rank 3 returns no row, which ends the loop.
    for (int nLigne; (nLigne = nGetLigneSelectionTable(sTable, static_cast<int>(tabLignes.size()) + 1)) > 0;)
        tabLignes.push_back(nLigne);
    // OnSupprime walks this list backwards and relies on the order.
    std::ranges::sort(tabLignes);
    return tabLignes;
}

// A constant, a name in brackets, a parameter, a comment, a word, or else one character.
TextView sPremierElement(TextView sSQL)
{
    constexpr std::pair<TextView, TextView> tabDelimiteurs[] = {
        {u"'", u"'"}, {u"[", u"]"}, {u"{", u"}"}, {u"--", u"\n"}};
    for (const auto& [sDebut, sFin] : tabDelimiteurs)
    {
        if (!sSQL.starts_with(sDebut))
            continue;
        // The search starts after the opening mark, or a quote would be taken for its own end. An
        // element left open runs to the end of the text. A doubled quote needs no special case:
        // 'it''s' comes out as two constants, 'it' and 's'.
        const std::size_t nFin = sSQL.find(sFin, sDebut.size());
        return nFin == TextView::npos ? sSQL : sSQL.substr(0, nFin + sFin.size());
    }
    const auto itFinMot = std::ranges::find_if_not(sSQL, os::isIdentifierPart);
    // At least one character is taken, since sGetSQLRiche would loop forever on an empty element.
    // "COUNT(" gives "COUNT", then "(".
    return sSQL.substr(0, std::max<std::size_t>(itFinMot - sSQL.begin(), 1));
}

}  // namespace

CTQReqUnionEdit::CTQReqUnionEdit(IDocumentRequete& iDocument, gui::WindowHandle hParent)
    : CTQDescriptionRequete(u"ReqUNION", iDocument, hParent, sRESULTAT,
                            {{{eTexte::AideUnionRequetes, sDISPONIBLES},
                              {eTexte::AideUnionResultat, sRESULTAT},
                              {eTexte::AideUnionDoublons, u"BTN_DOUBLONS"}}}),
      m_clAcces(iDocument)
{
    AssocieAction(u"OnAjoute", [this] { OnAjoute(); });
    AssocieAction(u"OnSupprime", [this] { OnSupprime(); });
    AssocieModification(u"OnTopUp", [this] { DeplacePartie(1, false); });
    // From the first row this asks for row 0, and OnDown from the last row asks for one past the
    // end. DeplacePartie ignores both.
    AssocieModification(u"OnUp", [this] { DeplacePartie(nGetLigneSelectionTable(sPARTIES) - 1); });
    AssocieModification(u"OnDown", [this] { DeplacePartie(nGetLigneSelectionTable(sPARTIES) + 1); });
    AssocieModification(u"OnTopDown", [this] { DeplacePartie(nGetNbLignesTable(sPARTIES)); });
}

void CTQReqUnionEdit::vInit()
{
    RemplitRequetesDisponibles();
    DonneFocus(sDISPONIBLES);
    CTQDescriptionRequete::vInit();
}

void CTQReqUnionEdit::RemplitRequetesDisponibles() const
{
    IProjet* piProjet = piGetProjetRequete(&clRequete());
    for (const Text& sNom : piProjet ? piProjet->elements(eTypeElement::Requete) : std::vector<Text>())
    {
        // A part that reads the union, even through other queries, could never be run.
        if (m_clAcces.bUtiliseRequeteEditee(sNom))
            continue;
        const TRef<CRequete> pclAutre = pclChargeRequete(piProjet, sNom, {}, {.bSansVerification = true});
        // A query is offered only if it loads, is not edited as SQL code and has at least one
        // result column.
        if (pclAutre && pclAutre->eGetModeEdition() != eModeEdition::CodeSQL && pclAutre->nGetNbRubriquesResultat() > 0)
            nAjouteLigneTable(sDISPONIBLES, {pclAutre->GetNom()});
    }
    AjusteLargeurColonne(sDISPONIBLES, u"TBL_REQ");
    TrieTable(sDISPONIBLES, {u"TBL_REQ"});
}

void CTQReqUnionEdit::RemplitTables()
{
    SupprimeToutTable(sPARTIES);
    for (const CFicSrc* pclPartie : clRequete().tabGetFichiersSource())
        nAjouteLigneTable(sPARTIES, {pclPartie->sGetNom()});
    // An order can only be changed between two parts or more.
    ActiveChamp(u"GRP_ORDRE_TRI_AFF", clRequete().nGetNbFichiersSource() > 1);
    RemplitResultat();

    CTString sTrier = sChargeChaine(eTexte::BoutonTrier);
    // With two sort columns the button's label ends in " (2)"; with none it stays bare.
    if (clRequete().nGetNbRubriquesTri() > 0)
        sTrier.AjouteFormat(u" (%d)", clRequete().nGetNbRubriquesTri());
    EcritLibelle(u"BTN_TRIER", sTrier);
}

void CTQReqUnionEdit::RemplitResultat()
{
    SupprimeToutTable(sRESULTAT);
    // The facade's rows are loaded again first, as the loop below reads them by index.
    m_clAcces.Charge();
    for (int nLigne = 0; nLigne < m_clAcces.nGetNbLignes(); ++nLigne)
    {
        const stSelectionRequete stLigne = m_clAcces.stDecritLigne(nLigne);
        if (stLigne.bParametre)
            continue;
        // The rank is counted from 1 for display, and is used only when the row has a sort.
        const int nRang = clRequete().nGetIndiceRubriqueTri(stLigne.pclTri) + 1;
        const CTString sTri = stLigne.pclTri ? FormateCelluleTri(stLigne.eGetSens(), nRang) : CTString();
        nAjouteLigneTable(sRESULTAT, {u"", stLigne.sNom, sTri, stLigne.sLibelle, nLigne});
    }
}

// Each UNION that joins two parts stands in bold on a line of its own; one inside a name or a constant does not.
CTString CTQReqUnionEdit::sGetSQLRiche()
{
    constexpr TextView sUNION_ALL = u"UNION ALL";
    const CTString sTout = clRequete().GenereSQL();
    CTStringRTF clTexte(true);
    for (TextView sSQL = sTout; !sSQL.empty();)
    {
        // Names, constants and comments come out whole, so a UNION inside them is never equal to
        // the bare word tested next.
        CTString sElement = sPremierElement(sSQL);
        const bool bUnion = sElement == u"UNION";
        if (bUnion && sSQL.starts_with(sUNION_ALL))
            sElement = sUNION_ALL;
        // The length is taken after the element has grown to "UNION ALL", so that ALL is not
        // written a second time.
        sSQL.remove_prefix(sElement.size());

        if (bUnion)
            clTexte.AjouteBrut(u" \\par\\b " + sElement + u" \\b0\\par ");
        else if (sElement.starts_with(u"--"))
        {
            // The element carries the line's end with it. Trimming drops that, and the paragraph
            // mark puts the break back, without which the SQL after the comment would seem to
            // belong to it.
            clTexte.AjouteLitteral(os::trimmed(sElement));
            clTexte.AjouteBrut(u"\\par ");
        }
        else if (!os::isSpace(sElement.front()))
            clTexte.AjouteLitteral(sElement);
        else if (!clTexte.sGetTexte().ends_with(u' '))
            clTexte.AjouteBrut(u" ");
    }
    return clTexte.sGetTexte();
}

void CTQReqUnionEdit::OnAjoute()
{
    // The first refusal stops the loop; the queries added before it stay in the union.
    for (const int nLigne : tabLignesSelectionnees(sDISPONIBLES))
    {
        const CTString sNom = pszLitChampTexteInd(u"TBL_REQ", nLigne);
        if (!m_clAcces.bAjouteRequeteUNION(sNom))
            return SignaleRefus(m_clAcces.clGetDerniereIssue());
    }
}

// From the last, so that each row still shows its part.
void CTQReqUnionEdit::OnSupprime()
{
    // With rows 2 and 4 selected, part 3 goes first, then part 1. The other way round, removing
    // part 1 would move the second target to index 2.
    const std::vector<int> tabLignes = tabLignesSelectionnees(sPARTIES);
    for (auto itLigne = tabLignes.rbegin(); itLigne != tabLignes.rend(); ++itLigne)
        if (!m_clAcces.bSupprimeRequeteUNION(*itLigne - 1))
            return SignaleRefus(m_clAcces.clGetDerniereIssue());
}

// A part sent to the top is let go: the user picks the next one to move.
void CTQReqUnionEdit::DeplacePartie(int nNouvelleLigne, bool bSuit)
{
    const int nLigne = nGetLigneSelectionTable(sPARTIES);
    // No selection gives a row below 1, which ends here along with targets outside the table and
    // moves to the same place.
    if (nLigne < 1 || nNouvelleLigne < 1 || nNouvelleLigne > nGetNbLignesTable(sPARTIES) || nNouvelleLigne == nLigne)
        return;
    if (!m_clAcces.bModifieOrdreRequeteUNION(nLigne - 1, nNouvelleLigne - 1))
        return SignaleRefus(m_clAcces.clGetDerniereIssue());
    RafraichitTableRequete();
    // The row is selected after the refresh, when the table shows the new order.
    if (bSuit)
        SelectionneLigneTable(sPARTIES, nNouvelleLigne);
}

bool CTQReqUnionEdit::bVerifieRequete()
{
    if (clRequete().nGetNbFichiersSource() < 2)
    {
        MessageBoxRes(eTexte::UnionTropCourte);
        return false;
    }

    // Empty until the first part has been loaded. Each later part is compared with the one before
    // it, so parts with 3, 3 and 2 columns fail at the third.
    std::optional<int> nNbRubriques;
    for (const CFicSrc* pclFichier : clRequete().tabGetFichiersSource())
    {
        const TRef<CRequete> pclPartie = pclChargeRequete(piGetProjetRequete(&clRequete()), pclFichier->sGetNom());
        if (!pclPartie)
            return false;
        if (nNbRubriques && nNbRubriques != pclPartie->nGetNbRubriquesResultat())
        {
            MessageBoxRes(eTexte::UnionDisparate);
            return false;
        }
        nNbRubriques = pclPartie->nGetNbRubriquesResultat();
    }
    return true;
}
