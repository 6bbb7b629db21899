#pragma once

#include "framework/element/objet_tq.h"
#include "lib/erreur.h"
#include "platform/gui/message_box.h"

#include <mutex>

// Which element to open, and how. A name alone only finds an element that is already open.
struct stDemandeOuverture
{
    CTString sNomLogique = {};
    CTString sChemin = {};
    stAccesElement stAcces = {};
    IProjet* piProjet = nullptr;

    // The element takes sNomLogique when its file bears another name; otherwise that is a failure.
    bool bRenommageAutorise = false;

    // The content of the file, when it is not to be read from the disk.
    std::optional<std::span<const std::uint8_t>> tabMemoire = {};

    // The element also gets a hold, to be given back with ReleaseEditeur.
    bool bMaintien = false;
};

// The open elements of one kind: one object for each name and version, shared by all who ask for it.
// It does not own them; an element leaves it when it closes.
class CManipObjetTQ
{
public:
    CManipObjetTQ() = default;
    CManipObjetTQ(const CManipObjetTQ&) = delete;
    CManipObjetTQ& operator=(const CManipObjetTQ&) = delete;
    virtual ~CManipObjetTQ();

    virtual std::uint32_t nGetTypeObjet() const = 0;

    // Why the last operation failed.
    CXError& clGetErreur() { return m_clErreur; }

    // Null on failure.
    TRef<CObjetTQ> pclOuvreObjet(const stDemandeOuverture& stDemande);
    TRef<CObjetTQ> pclNouvelObjet(TextView sNomLogique, IProjet* piProjet = nullptr);

    // Borrowed; null when no such element is open.
    CObjetTQ* pclChercheObjet(TextView sNomLogique, int nVersion = 0) const;
    CObjetTQ* pclChercheObjetPhysique(TextView sChemin, int nVersion = 0) const;

    // By name when there is one, else by path. Tries to make the element writable when that is wanted.
    CObjetTQ* pclChercheObjetOuvert(TextView sNomLogique, TextView sChemin, bool bLectureEcriture, int nVersion);

    std::vector<TRef<CObjetTQ>> tabGetObjets() const;

    // An element whose name is taken by the element of another file is renamed after its own file.
    bool bEnregistreObjet(CObjetTQ& clObjet);

    bool bSauveObjet(CObjetTQ& clObjet, TextView sChemin = {});

    // Yes, No or Cancel.
    gui::Answer nDemandeSauvegarde(const CObjetTQ& clObjet) const;

    // Starts or ends a period of editing, for the project's editing-time log.
    void MarqueEdition(CObjetTQ& clObjet, bool bDebut);

    // Guards every registry and the counts of every element: an element may outlive its registry.
    static std::recursive_mutex& clGetVerrou();

protected:
    virtual TRef<CObjetTQ> pclCreeObjet(IProjet* piProjet) = 0;

    // The save question. Its inserts are the logical name and the path.
    virtual IdTexte nGetMessageSauvegarde() const = 0;

private:
    friend class CObjetTQ;

    TRef<CObjetTQ> pclChargeObjet(const stDemandeOuverture& stDemande);
    bool bVerifieSource(const stDemandeOuverture& stDemande);
    bool bVerifieNom(CObjetTQ& clObjet, const stDemandeOuverture& stDemande);
    CTString sNomLibre(const CObjetTQ& clObjet) const;
    void RetireObjet(CObjetTQ& clObjet);
    void ReprendErreur(CObjetTQ& clObjet, IdTexte eMessage, TextView sChemin);
    void EcritDureeEdition(const CObjetTQ& clObjet, std::uint32_t dwDebut, std::uint32_t dwDureeMin) const;

    std::vector<CObjetTQ*> m_tabObjets;
    CXError m_clErreur;
};
