#pragma once

#include "contract/projet/element.h"
#include "platform/gui/message_box.h"

#include <optional>
#include <span>
#include <vector>

class IEdObjet;

// What the host may ask about a query that it knows by name.
enum class eDemandeElement
{
    Tester = 0,
    Ouvrir = 1,  // the name may go on with ".Item"
    Decrire = 2,
    RouvrirFichier = 5,
    EditerCodeSQL = 6,  // all in the first stage: a graphical query becomes a typed one, if the user agrees
    PasserEnLecture = 7,
    PasserEnEcriture = 8,
    MettreAJour = 9,
    VerifierFichier = 11,  // first stage only: whether nobody has saved the file since it was read
    Extraire = 12,
    Reintegrer = 13,
    ActualiserCodeSQL = 15,  // the first stage tells whether the query is typed in SQL
    NoterAbandon = 21
};

struct stDroitsElement
{
    bool bLectureSeule = true;
    std::uint16_t wDroits = 0;
};

// The queries that are open, by logical name. On a name that is not open, an operation fails or answers nothing.
class ICode2TQx
{
public:
    virtual int nGetVersion() const = 0;

    // Each open that succeeds is matched by one release. The alternate path, if any, is the file that is really read.
    virtual bool bOuvreElement(TextView sNom, TextView sChemin, bool bEcriture, TextView sCheminAlternatif = {}) = 0;
    virtual void LibereElement(TextView sNom) = 0;

    // The part of the element that is the host's.
    virtual std::optional<std::vector<std::uint8_t>> tabLitPartieHote(TextView sNom) = 0;
    virtual bool bEcritPartieHote(TextView sNom, std::span<const std::uint8_t> tabOctets) = 0;

    // With the changes of its document, if it has one.
    virtual bool bSauveElement(TextView sNom) = 0;
    virtual bool bADocument(TextView sNom) const = 0;
    // Of the active document, which a name cannot tell from the earlier versions of the same query.
    virtual Text sGetSQLActif() const = 0;
    virtual bool bVersionAnterieureActive() const = 0;
    // Yes, No or Cancel; No for an element that is not open.
    virtual gui::Answer nDemandeSauvegarde(TextView sNom) = 0;
    virtual bool bDeclareAuProjet(TextView sNom) = 0;
    virtual bool bSauveDocument(TextView sNom, bool bDemande) = 0;
    // Why the last open, save or request failed.
    virtual Text sGetErreur() const = 0;

    // A request comes in two stages: whether it can be made, then making it.
    virtual bool bPrepareDemande(eDemandeElement eDemande, TextView sNom) = 0;
    virtual bool bExecuteDemande(eDemandeElement eDemande, TextView sNom) = 0;

    // Offers to open the query's editor first.
    virtual bool bPasseEnEcriture(TextView sNom, bool bRechargementAutorise) = 0;
    virtual std::optional<stDroitsElement> stGetDroits(TextView sNom) const = 0;
    virtual bool bLibereEcriture(TextView sNom) = 0;

    // Borrowed.
    virtual IEdObjet* piGetObjet(TextView sNom) const = 0;
    virtual IProjet* piGetProjetElement(TextView sNom) const = 0;

    // The project in which elements are opened; null for the current one. The first answers the former.
    virtual IProjet* piSetProjet(IProjet* piProjet) = 0;
    virtual IProjet* piGetProjet() const = 0;

protected:
    ~ICode2TQx() = default;
};
