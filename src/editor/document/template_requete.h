#pragma once

#include "contract/editeur_requete.h"
#include "editor/document/doc_requete.h"
#include "framework/document/doc_tq_template.h"

#include <functional>

class IGroupeTransfert;

// What a new query is for, which decides the pages of the creation wizard.
enum class eGenreCreation
{
    Independante,
    Integree,  // it belongs to an element of another editor
    Stockee,
};

// Opens and creates query documents. Each operation answers null on failure, which it has reported, or when the user
// gives up; a document that it answers belongs to the template.
class CDocTQTemplateRequete : public CDocTQTemplate
{
public:
    CDocTQTemplateRequete();
    ~CDocTQTemplateRequete() override;

    // Open documents

    CDocRequete* pclChercheRequete(TextView sNom) const;
    std::vector<CDocRequete*> tabGetRequetes() const;

    void InitialUpdateFrame(docview::Frame& clCadre, bool bVisible) override;
    void SetDefaultTitle(docview::Document& clDocument) override;
    void CloseAllDocuments() override;

    // Opening

    // An empty path runs the creation wizard.
    CDocRequete* pclOuvreFichierObjet(TextView sChemin, int nVersion, bool bVisible, bool bLectureEcriture) override;
    // A new document on an element that is open in the registry, with or without a file.
    CDocRequete* pclOuvreDocumentNom(TextView sNom, bool bVisible, bool bLectureEcriture);
    // The open document of that name, else a new one on the project's element.
    CDocRequete* pclGetDocumentNom(TextView sNom, bool bActive, bool bLectureEcriture);
    // A new document that has a view, hence a diagram, but shows only when bVisible is set.
    CDocRequete* pclOuvreDocumentElement(TextView sChemin, int nVersion, bool bVisible, bool bLectureEcriture);
    // The open document of an element, else a new one.
    CDocRequete* pclOuvreDepuisArbre(const CRequete& clRequete, bool bActive);

    // Saves the query of that file and closes it. After a failure, a document that was open stays so.
    bool bEnregistreEtFerme(TextView sChemin);

    // Creation by the user. An empty title stands for the default one.

    CDocRequete* pclNouvelleRequete(eGenreCreation eGenre = eGenreCreation::Independante, TextView sTitre = {},
                                    bool bVisible = true);
    CDocRequete* pclNouvelleRequeteIntegree(IProjet* piProjet, TextView sTitre, bool bVisible = false);
    eResultatCreation eGetResultatCreation() const { return m_eResultatCreation; }

    // Both are false once that document is closed.
    bool bFermeDernierDocument();
    bool bRouvreDerniereCreation();

    // Creation without a window

    // A new, shown document, whose empty query bRemplit fills. Null when the name is taken or bRemplit says no.
    CDocRequete* pclCreeRequete(TextView sTitre, const std::function<bool(CDocRequete&)>& bRemplit);
    bool bCreeRequeteSimple(TextView sTitre, TextView sRubrique, TextView sNomResultat);
    bool bCreeRequeteCalcul(TextView sTitre, TextView sExpression, TextView sNomResultat);
    bool bCreeRequeteModif(eTypeRequete eType, TextView sTitre, TextView sFichier);

    // An independent copy of the parts last written into a query, by default named "Export_" and its name.
    CDocRequete* pclExporteRequete(CRequete& clSource, bool bOuvre, TextView sNom = {});
    // A new element, with no document yet, read from an entry of a dropped group.
    TRef<CRequete> pclCreeRequeteDepuisGroupe(const IGroupeTransfert& iGroupe, int nEntree);

private:
    CDocRequete& clCreeDocumentRequete(bool bAvecCadre);
    CDocRequete* pclOuvre(TextView sNom, TextView sChemin, const stAccesElement& stAcces, bool bAvecCadre,
                          bool bVisible);
    CTString sNomDeCopie(TextView sSouhaite) const;

    // A creation fills the empty query of a document that is not shown yet, between these two.
    CDocRequete* pclCreeAvecAssistant(TextView sTitre, bool bIntegree, bool bVisible);
    CDocRequete* pclDebuteCreation(TextView sTitre, bool bAnalyse, eModeOuverture eMode);
    CDocRequete* pclTermineCreation(CDocRequete& clDocument, bool bVisible);

    docview::Watch<CDocRequete> m_clDernierDocument;
    eResultatCreation m_eResultatCreation = eResultatCreation::Terminee;
};

// The module's template, from the editor's binding to its destruction.
CDocTQTemplateRequete& clGetTemplateRequete();

// By an open query, an element of the current project, or a data file, which a query of that name would hide.
bool bNomDeRequetePris(TextView sNom);

// Gives an empty query the parts last written into another, and reads its model from them.
bool bCopiePartiesRequete(CRequete& clCopie, CRequete& clSource);
