// The roots of a synchronisation: the changes that queries have to follow.

#include "commands/synchro/synchronisation.h"

#include "commands/document_requete.h"
#include "commands/synchro/syn_modification.h"
#include "contract/projet/projet.h"
#include "framework/document/document_objet_tq.h"
#include "textes/etapes.h"
#include "textes/synchronisation.h"

namespace
{

constexpr stActionSyn NE_RIEN_FAIRE = {eActionSyn::Aucune, eTexte::SynNeRienFaire};

// Lists what the user may choose for a change. Each list ends with doing nothing, and a change
// that may be either a removal or a renaming offers the renaming first.
std::vector<stActionSyn> tabActionsPour(const stChangementAnalyse& stChangement)
{
    // A dot tells a column from a file: "Client.Ville" is worded as an item, "Client" as a file.
    // Only the wording depends on it; the action codes are the same for both.
    const bool bRubrique = stChangement.sNom.find(u'.') != CTString::npos;
    const stActionSyn stSupprimer = {eActionSyn::Supprimer,
                                     bRubrique ? eTexte::SynSupprimerRubrique : eTexte::SynSupprimerFichier};
    const stActionSyn stRenommer = {eActionSyn::RenommerRubrique,
                                    bRubrique ? eTexte::SynRenommerRubrique : eTexte::SynRenommerFichier};

    using enum stChangementAnalyse::eGenre;
    switch (stChangement.eNature)
    {
    case Suppression:
        return {stSupprimer, NE_RIEN_FAIRE};
    case Renommage:
        return {stRenommer, NE_RIEN_FAIRE};
    case SuppressionOuRenommage:
        return {stRenommer, stSupprimer, NE_RIEN_FAIRE};
    case IndexFullText:
        break;
    }
    // Reached by full-text index changes alone, the one case that leaves the switch.
    return {{eActionSyn::ModifierIndex, eTexte::SynModifierIndex}, NE_RIEN_FAIRE};
}

class CSynchroAnalyse : public CSynModification
{
public:
    explicit CSynchroAnalyse(const stChangementAnalyse& stChangement)
        : CSynModification({eTexte::SynModificationAnalyse, stChangement.sNom, stChangement.sNouveauNom},
                           tabActionsPour(stChangement))
    {
    }

    // The examination of conditions compares this type with Requete, so a data file that has the
    // same name as a compared query is not taken for it.
    eElementSyn nGetTypeElement() const override { return eElementSyn::Analyse; }
};

// A change that a query was saved with. It is made already, so it has one action.
class CSynchroRequete : public CSynModification
{
public:
    CSynchroRequete(stDescription stNoeud, stActionSyn stAction) : CSynModification(std::move(stNoeud), {stAction}) {}

    // Starts from a removal and adjusts the node and the action for the other kinds of change,
    // which is why the case of a removed item has nothing to do.
    static TRef<CSynModification> pclCreeSynModification(const CModifEltRequete& clModification, TextView sAncienNom,
                                                         TextView sNouveauNom, TextView sChemin)
    {
        // The item is qualified by the former name of its query, the one that other queries may
        // still be using.
        stDescription stNoeud = {
            eTexte::ModificationRequete, sConcatenePoint(sAncienNom, clModification.sNom), {}, sChemin};
        stActionSyn stAction = {eActionSyn::Supprimer, eTexte::SynSupprimerRubrique};
        switch (clModification.eGenre)
        {
        case eModification::RequeteRenommee:
            // The whole node is replaced, since a renamed query is designated by its bare name.
            // The record carries both query names itself, so sAncienNom and sNouveauNom play no
            // part here.
            stNoeud = {eTexte::SynRenommerRequete, clModification.sNom, clModification.sNouveauNom, sChemin};
            stAction = {eActionSyn::RenommerRequete, eTexte::SynRenommerRequete};
            break;
        case eModification::RubriqueRenommee:
            // Each side takes its own query name: if Ancienne became Nouvelle and its item Ville
            // became Commune, the node goes from "Ancienne.Ville" to "Nouvelle.Commune".
            stNoeud.sNouveauNom = sConcatenePoint(sNouveauNom, clModification.sNouveauNom);
            stAction = {eActionSyn::RenommerRubrique, eTexte::SynRenommerRubrique};
            break;
        case eModification::RubriqueCreee:
            stAction = {eActionSyn::Creer, eTexte::SynCreerRubrique};
            break;
        case eModification::RubriqueSupprimee:
            break;
        }
        return clCree<CSynchroRequete>(stNoeud, stAction);
    }
};

}  // namespace

TRef<IInfoSynModification> piCreeModificationsAnalyse(IProjet* piProjet,
                                                      std::span<const stChangementAnalyse> tabChangements)
{
    // One root is added for each change, in the order received; with no change the result is an
    // information object whose list is empty.
    const auto pclInfo = clCree<CInfoSynModification>(piProjet);
    for (const stChangementAnalyse& stChangement : tabChangements)
        pclInfo->clGetListe().Ajoute(clCree<CSynchroAnalyse>(stChangement));
    return pclInfo;
}

TRef<IInfoSynModification> piCreeModificationsRequete(IDocumentRequete& iDocument,
                                                      std::span<const CModifEltRequete> tabModifications,
                                                      TextView sAncienNom, TextView sNouveauNom)
{
    // The project and the path shown on each node both come from the document that was modified.
    const CDocumentObjetTQ& clDocument = iDocument.clGetDocument();
    const auto pclInfo = clCree<CInfoSynModification>(clDocument.piGetProjet());
    for (const CModifEltRequete& clModification : tabModifications)
    {
        pclInfo->clGetListe().Ajoute(
            CSynchroRequete::pclCreeSynModification(clModification, sAncienNom, sNouveauNom, clDocument.pathName()));
    }
    return pclInfo;
}

TRef<IInfoSynModification> piCreeRenommageRequete(IProjet& iProjet, TextView sAncienNom, TextView sNouveauNom)
{
    const auto pclInfo = clCree<CInfoSynModification>(&iProjet);
    // There is no document here, so the record of the renaming is made on the spot and goes
    // through the same factory as the saved changes.
    const CModifEltRequete clRenommage = {eModification::RequeteRenommee, CTString(sAncienNom), CTString(sNouveauNom)};
    // The path is asked of the project under the new name, not the old one.
    pclInfo->clGetListe().Ajoute(
        CSynchroRequete::pclCreeSynModification(clRenommage, sAncienNom, sNouveauNom, iProjet.cheminDe(sNouveauNom)));
    return pclInfo;
}
