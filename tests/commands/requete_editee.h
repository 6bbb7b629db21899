#pragma once

#include "editor/document/doc_requete.h"
#include "model/requete.h"
#include "support/editor/query_rows.h"
#include "support/editor/test_editor.h"

#include <gmock/gmock.h>

using Noms = std::vector<std::string>;

enum class eEtat
{
    Complet,     // all that a command may change
    Enregistre,  // what a stream keeps of it, without the element's name and label
};

// As a text that tells what differs.
std::string sEtatDe(CRequete& clRequete, eEtat eVue = eEtat::Complet);

template <class T>
Noms tabNomsDe(const TListe<T>& tabObjets)
{
    Noms tabNoms;
    for (const T* pclObjet : tabObjets)
        tabNoms.push_back(os::toUtf8(pclObjet->sGetNom()));
    return tabNoms;
}

// The editor, and short ways to its active query.
class RequeteEditee : public testing::Test
{
protected:
    CDocRequete& clDocument() { return editor.active<CDocRequete>(); }
    CRequete& clRequete() { return clDocument().clGetRequete(); }
    std::string sEtat() { return sEtatDe(clRequete()); }
    Noms tabLignes() { return test::rowsOf(editor, clRequete()); }

    test::Editor editor;
};
