#pragma once

// editor/dossier is the printed documentation of a query: CDossierRequeteEx (this header) writes it, and
// sections.h offers it to the host, section by section.

#include "contract/hote/documentation.h"
#include "editor/document/doc_requete.h"

// Open, then any number of tests and writes, then close.
class CDossierRequeteEx
{
public:
    CDossierRequeteEx() = default;
    CDossierRequeteEx(const CDossierRequeteEx&) = delete;
    CDossierRequeteEx& operator=(const CDossierRequeteEx&) = delete;
    ~CDossierRequeteEx() { Ferme(); }

    // The open document of that name, else one of its own on that file, which Ferme closes again.
    bool bOuvre(TextView sNom, TextView sChemin);
    void Ferme();

    bool bAImage() const;
    void EcritImage(ISortieDossier& clSortie) const;

    bool bAInfoGene() const { return static_cast<bool>(m_clDocument); }
    void EcritInfoGene(ISortieDossier& clSortie) const;

    bool bAInfoResultat() const { return bAInfoGene(); }
    void EcritInfoResultat(ISortieDossier& clSortie) const;

    bool bAInfoCompl() const;
    void EcritInfoCompl(ISortieDossier& clSortie) const;

    bool bANotes() const;
    void EcritNotes(ISortieDossier& clSortie) const;

private:
    docview::Watch<CDocRequete> m_clDocument;
    bool m_bEmprunte = false;
};
