/*
 * Turns each place of a query touched by a change into a node that can produce the command to
 * follow it. The node is built while the query is examined, but its command is made later, when
 * pclGetFonc is called, and the query may have been edited or closed in between. CSynRequete
 * therefore deals with the document and the user's choice, and each pclCreeFonc then looks its
 * object up again in the query. A null result means that there is nothing to do, so callers have
 * to test for it.
 */
#include "commands/synchro/emplacements.h"

#include "commands/conditions/jointures.h"
#include "commands/conditions/modification_condition.h"
#include "commands/conditions/reserve.h"
#include "commands/references.h"
#include "commands/requete/affectations.h"
#include "commands/requete/fichiers.h"
#include "commands/requete/unions.h"
#include "commands/rubriques/full_text.h"
#include "commands/rubriques/regroupements.h"
#include "commands/rubriques/resultats.h"
#include "commands/rubriques/rubriques_analyse.h"
#include "model/noms/identificateurs.h"
#include "textes/synchronisation.h"

namespace
{

constexpr stActionSyn SUPPRIMER_RUBRIQUE = {eActionSyn::Supprimer, eTexte::SynSupprimerRubrique};
constexpr stActionSyn RENOMMER_RUBRIQUE = {eActionSyn::Renommer, eTexte::SynRenommerRubrique};

// Gives the wording for a kind of place. Affectation leaves the switch and takes the final return,
// so a new kind without a case of its own would be shown as an insertion.
IdTexte eLibelleDe(eEmplacement eGenre)
{
    switch (eGenre)
    {
    case eEmplacement::Resultat:
        return eTexte::SynRubriqueResultat;
    case eEmplacement::ConditionSelection:
        return eTexte::SynConditionSelection;
    case eEmplacement::Groupe:
        return eTexte::SynRubriqueGroupe;
    case eEmplacement::ConditionGroupe:
        return eTexte::SynConditionGroupe;
    case eEmplacement::Fichier:
        return eTexte::SynFichier;
    case eEmplacement::Jointure:
        return eTexte::SynJointure;
    case eEmplacement::Affectation:
        break;
    }
    return eTexte::SynRubriqueInsertion;
}

}  // namespace

// The given action comes first and doing nothing second; these are the only two choices of a
// place. The document is watched, not owned, so a pending node does not keep a closed document
// open.
CSynRequete::CSynRequete(const stEmplacement& stOu, stActionSyn stAction, TextView sNouveauNom)
    : CSynModification({eLibelleDe(stOu.eGenre), stOu.sTexte, sNouveauNom, stOu.iDocument.clGetDocument().pathName()},
                       {stAction, {eActionSyn::Aucune, eTexte::SynNeRienFaire}}),
      m_clDocument(&stOu.iDocument.clGetDocument())
{
}

IDocumentRequete* CSynRequete::pclGetDocument() const
{
    return m_clDocument ? &iGetDocumentRequete(*m_clDocument.get()) : nullptr;
}

// pclCreeFonc is called only with an open document and a real action, so the overrides need to
// check neither.
PFoncUtil CSynRequete::pclGetFonc() const
{
    IDocumentRequete* piDocument = pclGetDocument();
    return piDocument && nGetActionChoisie() != eActionSyn::Aucune ? pclCreeFonc(*piDocument) : nullptr;
}

CSynRubSuppression::CSynRubSuppression(const stEmplacement& stOu, CRubrique* pclRubrique)
    : CSynRequete(stOu, SUPPRIMER_RUBRIQUE), m_pclRubrique(pclRubrique)
{
}

PFoncUtil CSynRubSuppression::pclCreeFonc(IDocumentRequete& iDocument) const
{
    // The item may have been removed since the examination, by hand or by the command of another
    // node.
    if (!iDocument.clGetRequete().bPossedeRubrique(m_pclRubrique))
        return nullptr;
    if (auto* pclResultat = dynamic_cast<CRubAlias*>(m_pclRubrique.get()))
        return std::make_unique<CFoncSupprimeRubriqueResultat>(pclResultat);
    // The examination builds this node for result items and groups only, so what is not a result
    // is a group.
    return std::make_unique<CFSupprimeRubriqueGroupe>(dynamic_cast<CRubGroupe*>(m_pclRubrique.get()));
}

// The name is noted now so that pclCreeFonc can tell later whether the item has been renamed in
// the meantime.
CSynRubRenommage::CSynRubRenommage(const stEmplacement& stOu, CRubAnalyse* pclRubrique, TextView sNouveauNom)
    : CSynRequete(stOu, RENOMMER_RUBRIQUE, sNouveauNom), m_pclRubrique(pclRubrique),
      m_sAncienNom(pclRubrique->sGetNom())
{
}

// All the places of an item share it: the first to follow the renaming does it for the others.
PFoncUtil CSynRubRenommage::pclCreeFonc(IDocumentRequete& iDocument) const
{
    const bool bFichierPresent = iDocument.clGetRequete().bExisteFichierSource(m_pclRubrique->pszGetNomFichier(false));
    if (m_pclRubrique->sGetNom() != m_sAncienNom || !bFichierPresent)
        return nullptr;
    // The null file leaves the item in its source file. From "Client.Commune" only "Commune" is
    // passed on.
    return std::make_unique<CFRenommeRubriqueAnalyse>(m_pclRubrique, nullptr,
                                                      SepareNomRubrique(sGetNouveauNom()).sRubrique);
}

CSynIndexFullTextModification::CSynIndexFullTextModification(const stEmplacement& stOu, CRubFullText* pclRecherche)
    : CSynRequete(stOu, {eActionSyn::Renommer, eTexte::SynModifierIndex}), m_pclRecherche(pclRecherche)
{
}

PFoncUtil CSynIndexFullTextModification::pclCreeFonc(IDocumentRequete& iDocument) const
{
    // The constructor takes nothing but a CRubFullText, which is what allows a static_cast from a
    // field typed as CRubrique.
    auto* pclRecherche = static_cast<CRubFullText*>(m_pclRecherche.get());
    auto* pclIndex = dynamic_cast<CRubAnalyse*>(pclRecherche->pclGetRubrique());
    if (!pclIndex || !iDocument.clGetRequete().bUtiliseRubrique(pclRecherche))
        return nullptr;

    // The columns of the index are read from the analysis at this moment, not when the node was
    // built. An empty list means that there is no such index to follow, and no command is made.
    const TListe<CRubrique> tabRubriques = tabRubriquesIndexFullText(iDocument.piGetAnalyse(), *pclIndex);
    return tabRubriques.empty() ? nullptr
                                : std::make_unique<CFModifieIndexRubFullText>(pclRecherche, pclIndex, tabRubriques);
}

CSynRubInsertSuppression::CSynRubInsertSuppression(const stEmplacement& stOu, CInsertRubrique* pclAffectation)
    : CSynRequete(stOu, SUPPRIMER_RUBRIQUE), m_pclAffectation(pclAffectation)
{
}

PFoncUtil CSynRubInsertSuppression::pclCreeFonc(IDocumentRequete& iDocument) const
{
    // A negative index means that the assignment is no longer in the query.
    if (iDocument.clGetRequete().nGetIndiceInsertRubrique(m_pclAffectation) < 0)
        return nullptr;
    return std::make_unique<CFoncSupprimeInsert>(m_pclAffectation);
}

CSynCondSuppression::CSynCondSuppression(const stEmplacement& stOu, CCondSel* pclCondition)
    : CSynRequete(stOu, {eActionSyn::Supprimer, eTexte::SynSupprimerCondition}), m_pclCondition(pclCondition)
{
}

PFoncUtil CSynCondSuppression::pclCreeFonc(IDocumentRequete& iDocument) const
{
    const eTypeCondition eType = m_pclCondition->nGetTypeCondition();
    // A reserve is recognised by being the one held for its type, and has its own command, which
    // needs only the type. Any other condition must still be a leaf of the query to be removed.
    if (pclGetReserve(iDocument.clGetRequete(), eType) == m_pclCondition)
        return std::make_unique<CFoncSupprimerConditionReserve>(eType);
    if (iDocument.clGetRequete().bEstFeuille(m_pclCondition))
        return std::make_unique<CFoncSupprimeCondition>(m_pclCondition);
    return nullptr;
}

CSynCondValRenommage::CSynCondValRenommage(const stEmplacement& stOu, CCondSel* pclCondition, CSousRequete* pclValeur,
                                           TextView sNouveauNom)
    : CSynRequete(stOu, RENOMMER_RUBRIQUE, sNouveauNom), m_pclCondition(pclCondition), m_pclValeur(pclValeur)
{
}

PFoncUtil CSynCondValRenommage::pclCreeFonc(IDocumentRequete& iDocument) const
{
    // Two things may have changed since: the condition may have left the query, or it may now
    // compare with another value. In both cases the renaming no longer concerns it.
    if (!iDocument.clGetRequete().bEstFeuille(m_pclCondition) || !m_pclCondition->bUtiliseValeur(m_pclValeur))
        return nullptr;
    return std::make_unique<CFoncModifieValReqCondition>(m_pclCondition, m_pclValeur, sGetNouveauNom());
}

CSynJointureSuppression::CSynJointureSuppression(const stEmplacement& stOu, CCondJointure* pclCondition)
    : CSynRequete(stOu, {eActionSyn::SupprimerJointure, eTexte::SynSupprimerJointure}), m_pclCondition(pclCondition)
{
}

PFoncUtil CSynJointureSuppression::pclCreeFonc(IDocumentRequete& iDocument) const
{
    const stPlaceCondJointure stPlace =
        iDocument.clGetRequete().clGetJointures().stChercheNoeudCondJointure(m_pclCondition);
    // The command needs the node that holds the condition as well as the condition, so the search
    // serves both as the test of presence and to supply that node.
    return stPlace.pclNoeud ? std::make_unique<CFSupprimeConditionJointure>(m_pclCondition, stPlace.pclNoeud) : nullptr;
}

CSynFicSuppression::CSynFicSuppression(const stEmplacement& stOu, CFicSrc* pclFichier)
    : CSynRequete(stOu, {eActionSyn::Supprimer, eTexte::SynSupprimerFichier}), m_pclFichier(pclFichier)
{
}

PFoncUtil CSynFicSuppression::pclCreeFonc(IDocumentRequete& iDocument) const
{
    // The search goes by alias when there is one, since that is the name the file bears within the
    // query.
    const int nIndice = iDocument.clGetRequete().nChercheFichierSource(m_pclFichier->sGetAliasOuNom());
    if (nIndice < 0)
        return nullptr;
    // In a union the sources are the queries it joins, and they are removed by their index rather
    // than by their object.
    if (iDocument.clGetRequete().eGetType() == eTypeRequete::Union)
        return std::make_unique<CFSupprimeRequeteUNION>(nIndice);
    return std::make_unique<CFoncSupprimeFichierSource>(m_pclFichier);
}

CSynFicRenommageEx::CSynFicRenommageEx(const stEmplacement& stOu, CFicSrc* pclFichier, TextView sNouveauNom)
    : CSynRequete(stOu, {eActionSyn::Renommer, eTexte::SynRenommerFichier}, sNouveauNom), m_pclFichier(pclFichier)
{
}

PFoncUtil CSynFicRenommageEx::pclCreeFonc(IDocumentRequete& iDocument) const
{
    // The presence test uses the name within the query, alias included, whereas the new name is
    // the one given by the change.
    if (!iDocument.clGetRequete().bExisteFichierSource(m_pclFichier->sGetAliasOuNom()))
        return nullptr;
    return std::make_unique<CFoncRenommeFichierAnalyse>(m_pclFichier, sGetNouveauNom());
}
