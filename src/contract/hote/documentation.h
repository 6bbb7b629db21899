#pragma once

// The printed documentation. The module gives the host a tree of sections; the host walks it for each element, and
// each section writes into the host's output.

#include "platform/os/text.h"

#include <functional>
#include <span>
#include <vector>

class IProjet;

namespace gui
{
class VectorPicture;
}

struct stColonneDossier
{
    Text sTitre = {};
    int nLargeur = 0;        // as a share of the sum of all
    bool bEnValeur = false;  // it names the rows
    Text sLegende = {};      // a column that has one holds ticks, and is explained under the table
};

enum class ePictogrammeDossier
{
    Aucun,
    Coche,
    Croissant,
    Decroissant
};

struct stCelluleDossier
{
    Text sTexte = {};
    ePictogrammeDossier ePictogramme = ePictogrammeDossier::Aucun;
};

// It has a header when one of its columns has a title.
struct stTableDossier
{
    std::vector<stColonneDossier> tabColonnes;
    std::vector<std::vector<stCelluleDossier>> tabLignes = {};
};

// Texts are plain.
class ISortieDossier
{
public:
    virtual ~ISortieDossier() = default;

    // A chapter starts a page.
    virtual void debuteChapitre(TextView sTitre) = 0;
    virtual void ecritTitre(TextView sTitre) = 0;
    virtual void ecritTexte(TextView sTexte) = 0;
    virtual void ecritCode(TextView sCode) = 0;
    virtual void ecritTable(const stTableDossier& stTable) = 0;
    virtual void ecritImage(const gui::VectorPicture& clImage) = 0;
};

// A choice that a section leaves to the user.
struct stOptionDossier
{
    Text sLibelle;
    Text sCle;
    bool bActive = false;
};

// The root has one child, which stands for each element in turn; the children of that one are the sections.
class IDossierDesc
{
public:
    virtual ~IDossierDesc() = default;

    virtual Text sGetNom() const = 0;
    virtual Text sGetTitre() const = 0;
    virtual std::vector<IDossierDesc*> tabGetFils() const = 0;

    // Whether the user wants it printed.
    virtual bool bEstCoche() const = 0;
    virtual void SetCoche(bool bCoche) = 0;
    virtual std::span<stOptionDossier> tabGetOptions() = 0;

    // The elements that it can stand for.
    virtual std::vector<Text> tabListeElements(IProjet& projet) const = 0;

    // False when there is nothing to write. Otherwise Ecrit follows, then the same for its children, then Termine.
    virtual bool bPrepare(IProjet& projet, TextView sElement) = 0;
    virtual void Ecrit(ISortieDossier& sortie) = 0;
    virtual void Termine() = 0;
};

// What the host documents by itself, for an element of any kind.
enum class ePartieDossier
{
    Code = 1,
    ReglesMetier = 7
};

class IServiceDocumentation
{
public:
    virtual ~IServiceDocumentation() = default;

    // Borrowed until the module gives null.
    virtual void enregistreRacine(IDossierDesc* piRacine) = 0;

    // Both let the user choose between paper and a PDF file. The first also offers the whole project.
    virtual void imprimeElement(TextView sNom) = 0;
    virtual void imprime(TextView sTitre, const std::function<void(ISortieDossier&)>& Ecrit) = 0;

    virtual bool aPartie(ePartieDossier ePartie, TextView sNom) const = 0;
    virtual void ecritPartie(ePartieDossier ePartie, TextView sNom, bool bDetails, ISortieDossier& sortie) = 0;
};
