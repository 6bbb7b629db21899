#pragma once

// What the module shows the host of an open element: the element itself, its document and its frame.

#include "contract/interface.h"
#include "contract/projet/element.h"
#include "contract/ref.h"
#include "platform/os/text.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace gui
{
class Painter;
struct Point;
struct Size;
}  // namespace gui

class CTQBuffer;

// An element as the project explorer sees it. It keeps the element open.
class IObjetForExplorateur : public IInterfaceAddRefRelease
{
public:
    int nGetVersionInterface() const override { return 3; }

    virtual stIdentElement stGetIdentification() const = 0;

    // The user drags members of the element, named "Element.Member", out of the explorer. False when nothing is
    // dragged.
    virtual bool bGlisseRubriques(const std::vector<Text>& /*tabNoms*/) { return false; }
};

// What the host works through while it moves or renames an element.
class IContextePourDeplacementObjet : public IInterfaceAddRefRelease
{
public:
    int nGetVersionInterface() const override { return 2; }

    // Adds the elements of the project that this one reads from.
    virtual bool bListeDependances(std::vector<stIdentElement>& /*tabDependances*/) { return false; }

    // Closes the element's document, before the move. False when it stays open.
    virtual bool bFermeRequete() { return false; }
    virtual bool bDeplaceEtSauve(TextView /*sChemin*/) { return false; }
    virtual bool bDeplace(TextView sChemin) = 0;

    // The first text is the path of the element; the second is the host's own.
    virtual void SetPremierTexte(TextView sTexte) = 0;
    virtual void SetSecondTexte(TextView sTexte) = 0;
};

// The lists of other files that an element may depend on. The value is also the kind of the part that stores the list.
enum class eGenreDependances : std::uint8_t
{
    Elements = 9,
    Fichiers = 12,
};

class IEdObjet : public IInterfaceAddRefRelease
{
public:
    static constexpr std::uint64_t SANS_IDENTIFIANT = ~std::uint64_t{0};

    int nGetVersionInterface() const override { return 16; }

    virtual std::uint32_t nGetTypeFichier() const = 0;

    // Null for a kind of element that the explorer does not show.
    virtual TRef<IObjetForExplorateur> pclCreeObjetExplorateur() { return nullptr; }

    virtual std::uint64_t nGetIdElement() const { return SANS_IDENTIFIANT; }

    // Null for an element outside any project.
    virtual IProjet* piGetProjet() const = 0;

    // Gives the paths to the caller or, without ptabChemins, stores the list as part nPartie of the element.
    // False when the element has no such list.
    virtual bool GetDependances(int nPartie, eGenreDependances eGenre, std::vector<Text>* ptabChemins) = 0;

    virtual const Text& pszGetNomLogique() const = 0;

    // Lets go of the file for a while, keeping its content in memory, and takes it back.
    virtual bool bFermeFichier() = 0;
    virtual bool bReouvreFichier() = 0;
};

// Something that stores data of its own in an element, in the element's listed part.
class IElementListe
{
public:
    virtual ~IElementListe() = default;

    virtual bool bEcritDansElement(IEdObjet& iObjet, CTQBuffer& clBuffer) = 0;
    virtual bool bLitDepuisElement(IEdObjet& iObjet, CTQBuffer& clBuffer) = 0;
};

// What stands between the user and a change to a document, for the host to display.
enum class eEtatSourceDocument
{
    Libre = 0,
    NonExtrait = 1,
    ReserveParUnAutre = 2,
    DroitsRefuses = 3,
    InconnuDuProjet = 4,
    AutreFichierDansLeProjet = 5,
};

// Its count does not own the document: it lives until it is closed.
class IEdDocumentObjet : public IInterfaceAddRefRelease
{
public:
    int nGetVersionInterface() const override { return 2; }

    // Null for a document that holds no element.
    virtual TRef<IEdObjet> piGetObjet() = 0;
    virtual std::uint32_t nGetTypeElement() const = 0;
    virtual eEtatSourceDocument nGetEtatSource() const = 0;
};

// Its count does not own the frame either.
class IEdFrameObjet : public IInterfaceAddRefRelease
{
public:
    virtual TRef<IEdDocumentObjet> piGetDocument() = 0;

    // Both answer false for a frame that shows no diagram.
    virtual bool bGetTailleDiagramme(gui::Size& /*stTaille*/) { return false; }
    virtual bool bDessineDiagramme(gui::Painter& /*clPeintre*/, const gui::Point& /*stOrigine*/) { return false; }
};
