#pragma once

#include "framework/document/document_objet_tq.h"

// One save of a document: where it goes, under which name, and what the project and the host are told.
//
// The project hears of the save only once the file is written. Until then all that is changed is the element's name
// and the name of its file, and a failure puts both back.
class CSauvegardeDocument
{
public:
    // An empty path asks the user for one. A path that is not a saved element's own file is taken as if typed in that
    // window. Without bRemplace the document becomes a copy, outside the project.
    CSauvegardeDocument(CDocumentObjetTQ& clDocument, TextView sChemin, bool bRemplace);

    bool bExecute();

private:
    // The target, in sauvegarde_cible.cpp
    bool bChoisitCible();
    bool bRenommeFichier();
    bool bPrevientProjet(IProjet& iProjet) const;
    CTString sCheminParDefaut() const;
    bool bDemandeNomFichier(TextView sPropose);
    CTString sCheminSansConflit(TextView sPropose) const;
    bool bAccepteRemplacement() const;
    bool bAccepteModificationsAilleurs() const;
    bool bVerifieEcriture() const;
    std::optional<gui::Message> stObstacle() const;
    std::optional<CTString> sEmplacementImpossible() const;
    bool bChangeProjetSelonDossier();

    // To the user, or to the script, which then fails.
    static void SignaleRefus(const CTString& sRefus);

    void VerifieDroits();
    void ChoisitNom();
    void ChoisitNomDansProjet();
    void SauveCopieSecours();
    bool bEcrit();
    void Annule();
    void QuitteAncienneIdentite();
    bool bMetAJourProjet();  // false when the project's file could not take the save
    void AjouteAuxSources();

    bool bVersSonFichier() const;

    CDocumentObjetTQ& m_clDocument;
    CObjetTQ& m_clObjet;
    CTString m_sCible;
    const bool m_bEnregistrerSous;
    const bool m_bCopie;
    const bool m_bSousUnNom;

    // Before the save
    const CTString m_sAncienNom;
    const CTString m_sAncienFichier;
    IProjet* const m_piAncienProjet;
    IProjet* const m_piAncienDetenteur;  // null when no project held the element
    const bool m_bEtaitModifie;

    CTString m_sNomChoisi;                // in the host's own window
    bool m_bAjoutDemande = true;          // likewise
    bool m_bRemplacementAccorde = false;  // the file dialog asked before it gave an existing file
    mutable bool m_bCibleLibre = false;   // no file was there when the target was chosen
    bool m_bSansDroits = false;           // the file is written, and that is all
    bool m_bResteDansProjet;
    bool m_bRejointProjet = false;
    bool m_bProjetRefuse = false;  // the project could not be written before the file's rename
};
