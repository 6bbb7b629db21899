/*
 * Builds the face of a query and answers for its items, parameters and statement by asking the
 * model query. Result items and sorts go through clGetResultat(), which a union can redirect to
 * its first part, whereas groups, parameters and source files come from the query itself. Items
 * are wrapped when asked for, so two calls for one item give two faces over the same model object.
 */
#include "editor/interface/face_requete.h"

#include "contract/composants_sql.h"
#include "editor/interface/face_parametre.h"
#include "editor/interface/face_rubrique.h"
#include "lib/ressources.h"
#include "model/chargement.h"
#include "model/services.h"
#include "textes/interface_editeur.h"

TRef<IRequete> piCreeIRequete(CRequete* pclRequete)
{
    // A query without an analysis gets no face, which lets the faces dereference their analysis
    // without testing it.
    const TRef<IGlobalAnalyse> piAnalyse = pclRequete ? piGetAnalyseRequete(pclRequete) : nullptr;
    if (!piAnalyse)
        return nullptr;
    if (pclRequete->eGetType() == eTypeRequete::Union)
        return clCree<CRequeteInterfaceUnion>(*pclRequete, *piAnalyse);
    return clCree<CRequeteInterface>(*pclRequete, *piAnalyse);
}

TRef<IRequete> piChargeIRequete(IProjet* piProjet, TextView sNom, TextView sChemin, bool bLectureEcriture)
{
    // A load that gives null needs no test here, since piCreeIRequete answers null for it.
    return piCreeIRequete(pclChargeRequete(piProjet, sNom, sChemin, {.bLectureEcriture = bLectureEcriture}));
}

CRequete& CRequeteInterfaceUnion::clGetResultat() const
{
    // The union answers for itself when it is not graphical or when its first source has no name.
    CRequete& clUnion = clGetRequete();
    const CTString sPartie = clUnion.pszGetNomFicSrc(0, false);
    if (!clUnion.bEstGraphique() || sPartie.empty())
        return clUnion;

    // The part is loaded once and kept until the union names another first source. A load that
    // fails leaves null, so the next call tries again and the union answers in the meantime. Take
    // the reference afresh for each use: a later call may replace the part.
    if (!m_pclPremierePartie || !bMemeNom(m_pclPremierePartie->GetNom(), sPartie))
        m_pclPremierePartie = pclChargeRequete(piGetProjetRequete(&clUnion), sPartie, {}, {.bSansVerification = true});
    return m_pclPremierePartie ? *m_pclPremierePartie : clUnion;
}

bool CRequeteInterface::bEstUtilisableRapo() const
{
    // Being embedded stands in for the visibility option, but neither replaces the compatibility
    // test.
    const bool bOfferte = m_pclRequete->stGetOptions().bVisibleRapo || m_pclRequete->bEstIntegre();
    return bOfferte && m_pclRequete->bEstCompatibleRapo(m_piAnalyse);
}

std::vector<const stLiaison*> CRequeteInterface::tabLiaisonsId(IdAnalyse nIdFichier) const
{
    std::vector<const stLiaison*> tabLiaisons;
    for (int nIndice = 0; nIndice < m_piAnalyse->nGetNbLiaisons(); ++nIndice)
    {
        // Both ends are tested in one condition, so a link that joins a file to itself is listed
        // once.
        const stLiaison* pstLiaison = m_piAnalyse->pclGetLiaison(nIndice);
        if (pstLiaison->stPremiere.nIdFichier == nIdFichier || pstLiaison->stSeconde.nIdFichier == nIdFichier)
            tabLiaisons.push_back(pstLiaison);
    }
    return tabLiaisons;
}

// Items

TRef<IRubriqueRequete> CRequeteInterface::piCreeFace(CRubrique* pclRubrique) const
{
    // The face gets the query that owns the item. For a graphical union that is the first part,
    // where the item's index and sort are then looked up.
    return pclRubrique ? clCree<CRubResInterface>(*m_piAnalyse, clGetResultat(), *pclRubrique) : nullptr;
}

TRef<IRubriqueGenerique> CRequeteInterface::piGetRubrique(TextView sNom)
{
    return piCreeFace(clGetResultat().pclChercheRubriqueResultat(sNom));
}

TRef<IRubriqueRequete> CRequeteInterface::piGetRubriqueRequete(int nIndice)
{
    return piCreeFace(clGetResultat().pclGetRubriqueResultat(nIndice));
}

TRef<IRubriqueRequete> CRequeteInterface::piChercheRubriqueAnalyse(TextView sRubrique, TextView sFichier)
{
    // The comparison is with the column's own name, not its result name: a column NOM shown as
    // CLIENT is found by NOM. An empty sFichier accepts any file, and the first match in result
    // order wins. The file name compared is the one that pszGetNomFichierSource gives for bAlias
    // true.
    for (CRubAlias* pclResultat : clGetResultat().tabGetRubriquesResultat())
    {
        const auto* pclColonne = dynamic_cast<const CRubAnalyse*>(pclResultat->pclGetRubrique());
        if (pclColonne && bMemeNom(pclColonne->sGetNom(), sRubrique) &&
            (sFichier.empty() || bMemeNom(pclColonne->pszGetNomFichier(false), sFichier)))
            return piCreeFace(pclResultat);
    }
    return nullptr;
}

std::optional<Text> CRequeteInterface::bGetNomAfficheRubrique(TextView sNom) const
{
    // The empty optional keeps an unknown item apart from one whose display name is empty.
    CRubAlias* pclResultat = clGetResultat().pclChercheRubriqueResultat(sNom);
    if (!pclResultat)
        return std::nullopt;
    return pclGetExpression(pclResultat)->GetNomAffiche();
}

TRef<IRubriqueRequete> CRequeteInterface::piGetRubriqueTri(int nIndice)
{
    const CRubTri* pclTri = clGetResultat().pclGetRubriqueTri(nIndice);
    return pclTri ? piCreeFace(pclTri->pclGetRubrique()) : nullptr;
}

TRef<IRubriqueRequete> CRequeteInterface::piGetRubriqueGroupe(int nIndice)
{
    // Groups are read from the query itself, even for a union. An entry that does not lead to a
    // result item gives null.
    const CRubGroupe* pclGroupe = m_pclRequete->pclGetRubriqueGroupe(nIndice);
    auto* pclResultat = pclGroupe ? dynamic_cast<CRubAlias*>(pclGroupe->pclGetRubrique()) : nullptr;
    if (!pclResultat)
        return nullptr;
    // The origin is looked up at once here, while the other lookups leave it for later: a group on
    // a column that the analysis lacks gives null. Calculations and aggregates pass, as
    // bResoutRubriqueAnalyse tests columns alone.
    const auto pclFace = clCree<CRubResInterface>(*m_piAnalyse, *m_pclRequete, *pclResultat);
    return pclFace->bResoutRubriqueAnalyse() ? pclFace : nullptr;
}

// Parameters

Text CRequeteInterface::pszGetNomParametre(int nIndice) const
{
    const CParam* pclParametre = m_pclRequete->pclGetParametre(nIndice);
    return pclParametre ? pclParametre->sGetNom() : CTString();
}

Text CRequeteInterface::pszGetValeurParametre(int nIndice) const
{
    // An index without a parameter gives the same empty text as a parameter without a value.
    const CParam* pclParametre = m_pclRequete->pclGetParametre(nIndice);
    return pclParametre ? pclParametre->sGetValeur() : CTString();
}

void CRequeteInterface::SetValeurParametre(int nIndice, TextView sValeur)
{
    // An index without a parameter is ignored, and the caller is not told.
    if (CParam* pclParametre = m_pclRequete->pclGetParametre(nIndice))
        pclParametre->SetValeur(sValeur);
}

bool CRequeteInterface::bGetEtatParametre(int nIndice) const
{
    const CParam* pclParametre = m_pclRequete->pclGetParametre(nIndice);
    return pclParametre && pclParametre->bEstActif();
}

void CRequeteInterface::SetEtatParametre(int nIndice, bool bActif)
{
    if (CParam* pclParametre = m_pclRequete->pclGetParametre(nIndice))
        pclParametre->SetActif(bActif);
}

TRef<IRequeteParametre> CRequeteInterface::piGetParametre(int nIndice)
{
    CParam* pclParametre = m_pclRequete->pclGetParametre(nIndice);
    return pclParametre ? clCree<CRequeteParametreInterface>(*m_piAnalyse, *m_pclRequete, *pclParametre) : nullptr;
}

TRef<IRequeteParametre> CRequeteInterface::piGetParametreNom(TextView sNom)
{
    // An unknown name reaches nGetIndiceParametre as a null parameter, so this relies on that call
    // accepting null and giving an index that no parameter has.
    return piGetParametre(m_pclRequete->nGetIndiceParametre(m_pclRequete->pclChercheParametre(sNom)));
}

// The statement

Text CRequeteInterface::pszGetAliasFichier(int nIndice, bool bAlias) const
{
    return m_pclRequete->pszGetNomFicSrc(nIndice, bAlias);
}

bool CRequeteInterface::bVerifieOperation(eOperationRequete eOperation, Text* psRaison) const
{
    // Autre is allowed in any mode. The reason is written on refusal alone, so psRaison keeps its
    // former content when the answer is true.
    if (bEstModeGraphique() || eOperation == eOperationRequete::Autre)
        return true;
    if (psRaison)
        *psRaison = sChargeChaine(eOperation == eOperationRequete::AjouterTri ? eTexte::AjoutTriHorsEditeur
                                                                              : eTexte::AjoutRubriqueHorsEditeur);
    return false;
}

Text CRequeteInterface::GetSQL(ePresentationSQL ePresentation) const
{
    // The single-line form also numbers the parameters and drops the comments; the other
    // presentations leave these three options off.
    const bool bUneLigne = ePresentation == ePresentationSQL::UneLigne;
    return m_pclRequete->GenereSQL({.bFormeLecture = ePresentation == ePresentationSQL::FormeLecture,
                                    .bSansTri = ePresentation == ePresentationSQL::SansTri,
                                    .bParametresNumerotes = bUneLigne,
                                    .bSansCommentaire = bUneLigne,
                                    .bUneLigne = bUneLigne});
}

std::optional<Text> CRequeteInterface::pszGetSQLValeurs(std::span<const std::optional<Text>> tabValeurs) const
{
    const ISqlSauve* piConstructeur = piGetConstructeurSQL();
    // One generation gives both the text and the list of queries it could not find; a single
    // missing query is enough to give no text.
    const stTexteSQL stTexte = m_pclRequete->stGenereSQL();
    if (!piConstructeur || !stTexte.tabRequetesManquantes.empty())
        return std::nullopt;

    std::vector<stValeurParametre> tabParametres;
    for (const CParam* pclParametre : m_pclRequete->tabGetParametres())
    {
        // Values are matched by position, not by name, and the size before the insertion is the
        // index of the current parameter. With parameters A, B and C and two values, A and B get
        // theirs and C gets an empty optional. Values beyond the last parameter are ignored.
        const std::size_t nIndice = tabParametres.size();
        tabParametres.push_back(
            {pclParametre->sGetNom(), nIndice < tabValeurs.size() ? tabValeurs[nIndice] : std::nullopt});
    }
    return piConstructeur->texteAvecValeurs(stTexte.sSQL, *m_piAnalyse, tabParametres).sSQL;
}
