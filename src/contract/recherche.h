#pragma once

// The search through a project. The module lists every name that an element holds; the host keeps those that match.

#include "contract/objet.h"

#include <memory>

enum class eGenreTrouve
{
    RubriqueAnalyse = 0,
    RubriqueResultat = 1,
    Parametre = 2,
};

// A name in an element. It keeps nothing open, and must not outlive the module.
class IElementRecherche
{
public:
    virtual ~IElementRecherche() = default;

    virtual const Text& sGetNom() const = 0;
    virtual eGenreTrouve eGetGenre() const = 0;
    // The same in words.
    virtual Text sGetLibelle() const = 0;
    virtual const stIdentElement& stGetElement() const = 0;

    // Opens the element and, with bAffiche, its description. False when it does not open, or no longer has the name.
    virtual bool OnClic(bool bAffiche) const = 0;
};

class IClientRechercheTexte
{
public:
    // Null for an element that is no query, or cannot be opened.
    virtual TRef<IEdObjet> piGetElement(const stIdentElement& stElement) = 0;
    virtual std::vector<std::unique_ptr<IElementRecherche>> Recherche(IEdObjet& iElement) = 0;

protected:
    ~IClientRechercheTexte() = default;
};
