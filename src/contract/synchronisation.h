#pragma once

// Synchronisation: the queries of a project follow the changes of its analysis, and of one another.
//
// The changes are the roots of a tree. The module hangs under each one the places of the queries that it touches; the
// host shows the tree and lets the user choose an action for each node; the module then applies the chosen actions.

#include "contract/interface.h"
#include "contract/ref.h"
#include "platform/os/text.h"

#include <cstdint>
#include <span>
#include <vector>

class IProjet;

enum class eActionSyn
{
    Aucune = 0,
    Supprimer = 1,
    SupprimerJointure = 2,
    Renommer = 3,  // a place follows a renaming
    RenommerRubrique = 4,
    Creer = 5,
    RenommerRequete = 6,
    ModifierIndex = 8,
};

// A node has one list of children for each category: what follows from the actions of that category.
enum class eCategorieSyn
{
    Aucune = 0,
    Suppression = 1,
    Renommage = 2,
    IndexFullText = 3,
    Creation = 6,
};

// What a node is about.
enum class eElementSyn : std::uint32_t
{
    Requete = 5,
    Analyse = 0x70004,
};

// A change of the analysis, as the host has found it. A name is "File" or "File.Item".
struct stChangementAnalyse
{
    enum class eGenre
    {
        Suppression,
        Renommage,
        SuppressionOuRenommage,  // something of the same shape came in its place: the user decides
        IndexFullText,           // the index that the name stands for covers other items, or is gone
    };

    eGenre eNature;
    Text sNom;
    Text sNouveauNom = {};
};

class ISynModification : public IInterfaceAddRefRelease
{
public:
    virtual void AjouteFils(eCategorieSyn eCategorie, ISynModification& iFils) = 0;
    // Those of the category of the chosen action.
    virtual std::vector<TRef<ISynModification>> tabGetFils() const = 0;
    virtual eCategorieSyn nGetCategorie() const = 0;
    // One of the possible actions is of that category.
    virtual bool bCategorieActive(eCategorieSyn eCategorie) const = 0;

    virtual std::span<const eActionSyn> tabGetActions() const = 0;
    virtual eActionSyn nGetActionDefaut() const = 0;
    virtual eActionSyn nGetActionChoisie() const = 0;
    virtual void SetActionChoisie(eActionSyn eAction) = 0;
    virtual Text sGetLibelleAction(eActionSyn eAction) const = 0;
    // False for an action that destroys something.
    virtual bool bActionSansPerte(eActionSyn eAction) const = 0;

    virtual eElementSyn nGetTypeElement() const = 0;
    // The kind of change or of place; what it is about; and for a renaming, the new name.
    virtual Text GetLibelleType() const = 0;
    virtual Text GetLibelleObjet() const = 0;
    virtual Text GetLibelleObjet2() const = 0;

    // Appends the files of the queries that this node and its children are in, each once.
    virtual void AjouteNomsModifies(std::vector<Text>& tabChemins) const = 0;
};

class IListeSynModification : public IInterfaceAddRefRelease
{
public:
    virtual int nGetNbElements() const = 0;
    // Null past the end.
    virtual TRef<ISynModification> pclGetElement(int nIndice) const = 0;

    // The nodes about that name, or about its file; unless bSansFils, the nodes below about that very name too.
    virtual std::vector<TRef<ISynModification>> Filtre(TextView sNom, bool bSansFils) const = 0;
    // Some change touches a place.
    virtual bool bAUneModification() const = 0;
    // Nothing but creations, which no query has to follow.
    virtual bool bToutesCreations() const = 0;

    virtual void AjouteNomsModifies(std::vector<Text>& tabChemins) const = 0;
    // Drops the changes that touch a query whose file is not one of those.
    virtual void FiltreNoms(const std::vector<Text>& tabChemins) = 0;
};

// The changes to follow, and the projects whose queries have to.
class IInfoSynModification : public IInterfaceAddRefRelease
{
public:
    virtual TRef<IListeSynModification> piGetListe() const = 0;
    virtual std::span<IProjet* const> tabGetEnsembles() const = 0;
};
