/*
 * Writes the documentation of one query to an ISortieDossier, as tables, text and a picture of its
 * diagram. bOuvre must succeed first: it borrows the document if the query is open, or else opens
 * one from the path, and keeps it in m_clDocument. The writing methods use that document without
 * testing it, while the methods that ask whether there is a picture, further information or notes
 * accept its absence. The helpers above the class turn the query into cells and tables, which the
 * methods then send out in order. Ferme closes the document only if bOuvre opened it.
 */
#include "editor/dossier/dossier_requete.h"

#include "editor/diagram/postit_requete.h"
#include "editor/diagram/vue_requete.h"
#include "editor/document/template_requete.h"
#include "lib/ressources.h"
#include "model/chargement.h"
#include "model/global_analyse.h"
#include "model/services.h"
#include "textes/dossier.h"

namespace
{

stCelluleDossier stTexte(IdTexte eId)
{
    return {sChargeChaine(eId)};
}

// The text is left empty, so the cell shows a tick or nothing at all.
stCelluleDossier stCoche(bool bCochee)
{
    return {.ePictogramme = bCochee ? ePictogrammeDossier::Coche : ePictogrammeDossier::Aucun};
}

stCelluleDossier stOuiNon(bool bOui)
{
    return stTexte(bOui ? eTexte::DossierOui : eTexte::DossierNon);
}

// A path is not to be broken at its blanks.
stCelluleDossier stChemin(CTString sChemin)
{
    // The result is for reading only: it looks like the path but holds U+00A0 in place of its
    // spaces, so it would not open the file.
    sChemin.Remplace(u" ", u"\u00A0");
    return {sChemin};
}

stColonneDossier stColonneDesNoms(IdTexte eTitre, int nLargeur)
{
    return {sChargeChaine(eTitre), nLargeur, true};
}

// Columns of ticks are narrow, 4 to 10 wide in the tables below, so they carry a legend as well as
// a title.
stColonneDossier stColonneACocher(IdTexte eTitre, int nLargeur, IdTexte eLegende)
{
    return {sChargeChaine(eTitre), nLargeur, false, sChargeChaine(eLegende)};
}

stCelluleDossier stTypeRequete(eTypeRequete eType)
{
    switch (eType)
    {
    case eTypeRequete::Select:
        return stTexte(eTexte::DossierTypeSelection);
    case eTypeRequete::Insert:
        return stTexte(eTexte::DossierTypeInsertion);
    case eTypeRequete::Update:
        return stTexte(eTexte::DossierTypeModification);
    case eTypeRequete::Delete:
        return stTexte(eTexte::DossierTypeSuppression);
    case eTypeRequete::Union:
        return stTexte(eTexte::DossierTypeUnion);
    // A type without a label gives an empty cell, and its row is still written.
    default:
        return {};
    }
}

// Null gives an empty text, which is what a result item with nothing under it needs.
stCelluleDossier stDescription(const CRubrique* pclRubrique, const stLibellesAnalyse& stLibelles)
{
    return {pclRubrique ? pclRubrique->GetDescription(stLibelles.piAnalyse, 1, stLibelles.nLangue) : CTString()};
}

// A union's item has nothing under it: it comes from the item in the same place of each part.
stCelluleDossier stOrigineUnion(const CRequete& clUnion, int nIndice, const stLibellesAnalyse& stLibelles)
{
    CTStringArray tabOrigines;
    for (const CFicSrc* pclPartie : clUnion.tabGetFichiersSource())
    {
        // The parts are loaded anew for each item of the union: 5 items and 3 parts make 15 calls.
        // pclRequete has to stay in scope while pclRubrique, which belongs to it, is read.
        const TRef<CRequete> pclRequete =
            pclChargeRequete(piGetProjetRequete(&clUnion), pclPartie->sGetNom(), {}, {.bSansVerification = true});
        const CRubAlias* pclRubrique = pclRequete ? pclRequete->pclGetRubriqueResultat(nIndice) : nullptr;
        // A part that does not load, or has no described item at that place, is passed over; the
        // others still give their line. For the third item of the union, nIndice is 2, and so item
        // 2 of each part is read.
        if (pclRubrique && pclRubrique->pclGetRubrique())
            tabOrigines.push_back(pclPartie->sGetNom() + u" : " +
                                  Text(os::trimmed(pclRubrique->pclGetRubrique()->GetDescription(
                                      stLibelles.piAnalyse, 1, stLibelles.nLangue))));
    }
    return {tabOrigines.sJoint(u"\r\n")};
}

stCelluleDossier stTypeRubrique(CRubAlias& clRubrique, CDocRequete& clDocument)
{
    // Either step can come back empty: the item may have no known type, or the type may have no
    // entry to name it. Both give an empty cell.
    const auto stValeurs = clRubrique.bGetInfoType(clDocument.piGetAnalyse(), &clDocument.clGetRequete());
    const auto clType = stValeurs ? bGetInfoTypeRubrique(stValeurs->eType) : std::nullopt;
    return clType ? stTexte(clType->eNom) : stCelluleDossier{};
}

stCelluleDossier stTri(const CRubAlias& clRubrique, const CRequete& clRequete)
{
    // The sort list is searched by the item's name. A negative index means that the query does not
    // sort on it; otherwise index 0 shows as 1, the first sort key, beside an arrow for its
    // direction.
    const int nIndice = clRequete.nChercheRubriqueTri(clRubrique.sGetNom());
    if (nIndice < 0)
        return {};
    const bool bCroissant = clRequete.pclGetRubriqueTri(nIndice)->eGetSens() == eSensTri::Croissant;
    return {os::toText(nIndice + 1), bCroissant ? ePictogrammeDossier::Croissant : ePictogrammeDossier::Decroissant};
}

// One row for each result item. The cells of a row must keep the order of the seven columns
// declared here, since nothing but their position links them.
stTableDossier stTableResultats(CDocRequete& clDocument)
{
    const CRequete& clRequete = clDocument.clGetRequete();
    const stLibellesAnalyse stLibelles = stGetLibellesAnalyse(&clRequete);
    stTableDossier stTable{{stColonneDesNoms(eTexte::DossierRubriquesResultat, 30),
                            {sChargeChaine(eTexte::DossierOrigine), 50},
                            {sChargeChaine(eTexte::DossierType), 30},
                            stColonneACocher(eTexte::DossierSimple, 4, eTexte::DossierLegendeSimple),
                            stColonneACocher(eTexte::DossierCalculee, 4, eTexte::DossierLegendeCalculee),
                            stColonneACocher(eTexte::DossierAgregat, 4, eTexte::DossierLegendeAgregat),
                            {sChargeChaine(eTexte::DossierTri), 6}}};
    const bool bUnion = clRequete.eGetType() == eTypeRequete::Union;
    for (int nIndice = 0; CRubAlias * pclRubrique : clRequete.tabGetRubriquesResultat())
    {
        // An item read from typed SQL may have nothing under it, and then no nature to tell.
        const std::optional<eNatureRubrique> eNature =
            pclRubrique->pclGetRubrique() ? std::optional(pclRubrique->nGetNature()) : std::nullopt;
        // nIndice advances only in the union branch, the only one that reads it, so it must rise
        // once for each item. When eNature is empty it equals none of the three natures, and the
        // three boxes stay without a tick.
        stTable.tabLignes.push_back({{pclRubrique->sGetNom()},
                                     bUnion ? stOrigineUnion(clRequete, nIndice++, stLibelles)
                                            : stDescription(pclRubrique->pclGetRubrique(), stLibelles),
                                     stTypeRubrique(*pclRubrique, clDocument),
                                     stCoche(eNature == eNatureRubrique::Simple),
                                     stCoche(eNature == eNatureRubrique::Calcul),
                                     stCoche(eNature == eNatureRubrique::Agregat),
                                     stTri(*pclRubrique, clRequete)});
    }
    return stTable;
}

// Without parameters the table has no row, and EcritInfoResultat then leaves it out.
stTableDossier stTableParametres(const CRequete& clRequete)
{
    stTableDossier stTable{{stColonneDesNoms(eTexte::DossierParametres, 30),
                            stColonneACocher(eTexte::DossierTest, 10, eTexte::DossierLegendeTest),
                            {sChargeChaine(eTexte::DossierValeurTest), 67}}};
    for (const CParam* pclParametre : clRequete.tabGetParametres())
        stTable.tabLignes.push_back(
            {{pclParametre->sGetNom()}, stCoche(pclParametre->bEstActif()), {pclParametre->sGetValeur()}});
    return stTable;
}

stTableDossier stTableParametresAvances(const CRequete& clRequete)
{
    const stOptionsRequete& stOptions = clRequete.stGetOptions();
    stTableDossier stTable{{stColonneDesNoms(eTexte::DossierParametresAvances, 30), {.nLargeur = 77}}};
    // The option is turned round: the row tells whether duplicates are kept, so bDistinct gives
    // "no".
    stTable.tabLignes.push_back({stTexte(eTexte::DossierDoublons), stOuiNon(!stOptions.bDistinct)});
    stTable.tabLignes.push_back({stTexte(eTexte::DossierModeAffichage), {clRequete.GetLibelleLimite()}});
    // The answer is drawn from the connection: naming one means "yes", and the row below then
    // gives its name. The table therefore has three or four rows and is never empty.
    stTable.tabLignes.push_back({stTexte(eTexte::DossierSansCorrection), stOuiNon(!stOptions.sConnexion.empty())});
    if (!stOptions.sConnexion.empty())
        stTable.tabLignes.push_back({stTexte(eTexte::DossierConnexion), {stOptions.sConnexion}});
    return stTable;
}

// Adds the names in the order met, without removing repeats. A list is searched item by item
// through the same function, so a list of p1, a constant and p2 adds p1 and p2. Null is accepted,
// because dynamic_cast turns it into null: a condition without a second value adds nothing.
void CollecteNomsParametres(CTStringArray& tabNoms, const CValSel* pclValeur)
{
    if (const auto* pclParametre = dynamic_cast<const CParam*>(pclValeur))
        tabNoms.push_back(pclParametre->sGetNom());
    if (const auto* pclListe = dynamic_cast<const CListeValParamIN*>(pclValeur))
    {
        for (const CValSel* pclElement : pclListe->tabGetValeurs())
            CollecteNomsParametres(tabNoms, pclElement);
    }
}

stTableDossier stTableConditions(CRequete& clRequete, eTypeCondition eType, IdTexte eTitre)
{
    stTableDossier stTable{{stColonneDesNoms(eTitre, 80), {sChargeChaine(eTexte::DossierParametreUtilise), 20}}};
    // One row for each elementary condition of the kind asked for. A condition with p1 as its
    // first value and p2 as its second has both names in its last cell, one to a line.
    for (const CCondSel* pclCondition : clRequete.tabGetFeuilles(eType))
    {
        CTStringArray tabParametres;
        CollecteNomsParametres(tabParametres, pclCondition->pclGetValeur());
        CollecteNomsParametres(tabParametres, pclCondition->pclGetValeur2());
        stTable.tabLignes.push_back(
            {{pclCondition->GetDescription(&clRequete, {.bSansCommentaire = true})}, {tabParametres.sJoint(u"\r\n")}});
    }
    return stTable;
}

stTableDossier stTableGroupes(const CRequete& clRequete)
{
    const stLibellesAnalyse stLibelles = stGetLibellesAnalyse(&clRequete);
    stTableDossier stTable{{stColonneDesNoms(eTexte::DossierRubriquesGroupe, 30),
                            stColonneACocher(eTexte::DossierRes, 5, eTexte::DossierLegendeRes),
                            {.nLargeur = 77}}};
    for (const CRubGroupe* pclGroupe : clRequete.tabGetRubriquesGroupe())
    {
        const CRubrique* pclGroupee = pclGroupe->pclGetRubrique();
        // The tick marks a group item that refers to an item of the result; one with nothing under
        // it stays without a tick. The description is asked of the group item itself, not of what
        // it refers to.
        stTable.tabLignes.push_back({{pclGroupe->GetNomAffiche(stLibelles.piAnalyse, stLibelles.nLangue)},
                                     stCoche(pclGroupee && pclGroupee->nGetType() == eGenreRubrique::Resultat),
                                     stDescription(pclGroupe, stLibelles)});
    }
    return stTable;
}

// For tables that may have no row: their headings alone would tell the reader nothing.
void EcritSiRemplie(ISortieDossier& clSortie, const stTableDossier& stTable)
{
    if (!stTable.tabLignes.empty())
        clSortie.ecritTable(stTable);
}

}  // namespace

bool CDossierRequeteEx::bOuvre(TextView sNom, TextView sChemin)
{
    // Comes before m_bEmprunte changes, because Ferme reads it to decide what becomes of the
    // previous document. It also leaves m_clDocument empty if this opening fails.
    Ferme();
    CDocRequete* pclDocument = clGetTemplateRequete().pclChercheRequete(sNom);
    m_bEmprunte = pclDocument != nullptr;
    // A query that is not open is opened for reading, at version 0, with the frame and view that
    // the picture needs. Without a path there is nothing to open, and the answer is false.
    if (!pclDocument && !sChemin.empty())
        pclDocument = clGetTemplateRequete().pclOuvreDocumentElement(sChemin, 0, true, false);
    if (!pclDocument)
        return false;

    m_clDocument = pclDocument;
    pclDocument->NotifieProjet();  // the host documents the code from its own copy
    return true;
}

void CDossierRequeteEx::Ferme()
{
    // A borrowed document was open before the documentation began and must remain so.
    if (m_clDocument && !m_bEmprunte)
        m_clDocument->OnCloseDocument();
    // Forgetting the document makes a second Ferme harmless, which bOuvre counts on when nothing
    // was open.
    m_clDocument = {};
}

bool CDossierRequeteEx::bAImage() const
{
    // This is the condition for calling EcritImage, which takes the first view without testing it:
    // a document, a view and a generated diagram are needed.
    return m_clDocument && m_clDocument->hasViews() && m_clDocument->clGetRequete().bDiagrammeGenere();
}

void CDossierRequeteEx::EcritImage(ISortieDossier& clSortie) const
{
    const gui::VectorPicture clImage =
        static_cast<const CViewRequete*>(m_clDocument->firstView())->clGetImageVectorielle();
    // An empty drawing has no width or height, and nothing is written for it.
    if (clImage.size().width > 0 && clImage.size().height > 0)
        clSortie.ecritImage(clImage);
}

void CDossierRequeteEx::EcritInfoGene(ISortieDossier& clSortie) const
{
    const CRequete& clRequete = m_clDocument->clGetRequete();
    // Both tables take a copy of these columns. They have no titles, since the first column holds
    // the labels: 30 for it and 70 for the values.
    const std::vector<stColonneDossier> tabColonnes{{.nLargeur = 30, .bEnValeur = true}, {.nLargeur = 70}};

    stTableDossier stTitre{tabColonnes};
    stTitre.tabLignes.push_back({{clRequete.GetNom()}, {clRequete.GetLibelle()}});
    clSortie.ecritTable(stTitre);

    stTableDossier stDetail{tabColonnes};
    stDetail.tabLignes.push_back({stTexte(eTexte::DossierNomLogique), {clRequete.GetNom()}});
    stDetail.tabLignes.push_back({stTexte(eTexte::DossierNomPhysique), stChemin(clRequete.pszGetCheminSauvegarde())});
    stDetail.tabLignes.push_back({stTexte(eTexte::DossierLibelle), {clRequete.GetLibelle()}});
    stDetail.tabLignes.push_back({stTexte(eTexte::DossierTypeRequete), stTypeRequete(clRequete.eGetType())});
    stDetail.tabLignes.push_back({stTexte(eTexte::DossierAnalyse), stChemin(clRequete.GetChemin())});
    clSortie.ecritTable(stDetail);
}

void CDossierRequeteEx::EcritInfoResultat(ISortieDossier& clSortie) const
{
    // Written even if the query has no result item, as a deletion may not; the table then consists
    // of its headings. Only the parameters are left out when there are none.
    clSortie.ecritTable(stTableResultats(*m_clDocument.get()));
    EcritSiRemplie(clSortie, stTableParametres(m_clDocument->clGetRequete()));
    clSortie.ecritTable(stTableParametresAvances(m_clDocument->clGetRequete()));
}

bool CDossierRequeteEx::bAInfoCompl() const
{
    if (!m_clDocument)
        return false;
    const CRequete& clRequete = m_clDocument->clGetRequete();
    // True as soon as one condition or one group item exists. EcritInfoCompl may therefore still
    // find one or two of its three tables empty, and tests each of them.
    return !clRequete.tabToutesFeuilles().empty() || clRequete.nGetNbRubriquesGroupe() > 0;
}

void CDossierRequeteEx::EcritInfoCompl(ISortieDossier& clSortie) const
{
    CRequete& clRequete = m_clDocument->clGetRequete();
    EcritSiRemplie(clSortie, stTableConditions(clRequete, eTypeCondition::Where, eTexte::DossierConditions));
    // The line breaks do not depend on the tables around them: they are written even when the
    // conditions before them were left out.
    clSortie.ecritTexte(u"\r\n");
    EcritSiRemplie(clSortie, stTableConditions(clRequete, eTypeCondition::Having, eTexte::DossierConditionsGroupes));
    clSortie.ecritTexte(u"\r\n\r\n");
    EcritSiRemplie(clSortie, stTableGroupes(clRequete));
}

bool CDossierRequeteEx::bANotes() const
{
    // Notes are read from the query, not from the view, so they can be documented when there is no
    // picture.
    return m_clDocument && !CPostItEditeurRequete::tabGetPostIts(m_clDocument->clGetRequete()).empty();
}

void CDossierRequeteEx::EcritNotes(ISortieDossier& clSortie) const
{
    // The list is asked for again rather than kept from bANotes, so it shows the notes as they are
    // now. Only their text goes out, without position or look.
    for (const TRef<CPostIt>& pclNote : CPostItEditeurRequete::tabGetPostIts(m_clDocument->clGetRequete()))
        clSortie.ecritTexte(pclNote->GetCaption());
}
