#pragma once

// The host's project explorer lists the queries; the module unfolds each of them and answers for what it has added.

#include "contract/projet/element.h"
#include "platform/gui/menu.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// A node of the host's tree. Its meaning is the host's.
enum class HNoeudArbre : std::uintptr_t
{
};

// What stands behind a node that the module has added. Any of these may lead the tree to delete the node: they are
// safe against that, and the host must be too.
class CTVItemData
{
public:
    virtual ~CTVItemData() = default;

    virtual void OnMenuContextuel(gui::Point ptEcran, gui::WindowHandle hArbre) = 0;
    virtual void OnDoubleClic() = 0;
    // The user has started to drag the node. Returns when the drag is over.
    virtual void OnGlisser(gui::WindowHandle hArbre) = 0;
    // 1048 bytes: that size, 0 and the element type, on 32 bits each; then "Query.Item" in UTF-16, ended by a zero.
    virtual std::vector<std::uint8_t> tabGetEnregistrement() const = 0;
};

// The host's tree control.
class IControleArbre
{
public:
    virtual ~IControleArbre() = default;

    // As the last child. The picture is a name (platform/gui/pictures.h).
    virtual HNoeudArbre ajouteNoeud(HNoeudArbre hParent, TextView sTexte, TextView sImage,
                                    std::unique_ptr<CTVItemData> pclDonnees) = 0;
    // With all that is below them.
    virtual void supprimeEnfants(HNoeudArbre hParent) = 0;
    // The children of that query are out of date. Sent after every edit: fill them again only if they show.
    virtual void rafraichitElement(TextView sNom) = 0;
};

// The module's side of the tree of one project.
class IEditeurTreeView
{
public:
    virtual eTypeElement nGetTypeElement() const = 0;
    // Borrowed, until the host gives null.
    virtual void SetControle(IControleArbre* piControle) = 0;

    // Replaces the children of a query's node. Needs a control.
    virtual void RemplitNoeud(TextView sRequete, HNoeudArbre hNoeud) = 0;

    // Show the host's menu: after the module's own entries on a query's node, as it is elsewhere in the tree.
    // The module runs a command of its own; one of the host's is answered, for the host to run.
    virtual std::optional<int> nMenuElement(const gui::Menu& clMenuHote, gui::Point ptEcran,
                                            gui::WindowHandle hArbre) = 0;
    virtual std::optional<int> nMenuArbre(const gui::Menu& clMenuHote, gui::Point ptEcran,
                                          gui::WindowHandle hArbre) = 0;

protected:
    ~IEditeurTreeView() = default;
};
