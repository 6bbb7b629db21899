#pragma once

// Team work. Source control and shared projects are two separate ways of taking turns on a file.

#include "contract/projet/element.h"

enum class eEtatSource
{
    Inconnu,
    AAjouter,
    Archive,  // known, and not checked out by this user
    Extrait   // by this user
};

enum class eDroitModification
{
    Refuse,
    Accorde,
    // The file was checked out during the question: the document may have been reloaded, or closed.
    ExtraitEntreTemps
};

class IGestionSources
{
public:
    virtual ~IGestionSources() = default;

    virtual eEtatSource etat(TextView sChemin) const = 0;
    virtual bool estReserveParUnAutre(TextView sChemin) const = 0;
    // Whether it is in charge of that file, which then needs no location record and opens for writing.
    virtual bool gere(TextView sChemin) const = 0;
    // What a window's title says of the file.
    virtual Text texteEtat(TextView sChemin) const = 0;

    // May ask the user, and handle events meanwhile.
    virtual eDroitModification demandeModification(TextView sChemin) = 0;
    virtual void ajoute(TextView sChemin) = 0;
};

struct stResultatPartage
{
    bool bReussi = false;
    Text sChemin = {};  // the file to work on from now on
    Text sErreur = {};  // empty when the user gave up
};

// A user checks an element out into a working copy of his own, and later checks it in.
class IPartageProjet
{
public:
    virtual ~IPartageProjet() = default;

    // Whether an element that is open for viewing may be checked out.
    virtual bool extractionPermise() const = 0;
    virtual stResultatPartage extrait(TextView sNom) = 0;
    virtual stResultatPartage reintegre(TextView sNom) = 0;

    // The folder whose elements can be shared, without a final separator; empty when there is none.
    virtual Text repertoirePartage() const = 0;
    virtual stResultatPartage partage(TextView sNom) = 0;
};

class IServiceDroits
{
public:
    virtual ~IServiceDroits() = default;

    virtual bool peutModifier(const stIdentElement& stElement) const = 0;
};

class IServiceComparaison
{
public:
    virtual ~IServiceComparaison() = default;

    // Lets the user choose the other element.
    virtual void compare(const stIdentElement& stElement) = 0;
};
