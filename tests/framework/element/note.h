#pragma once

// The simplest of elements, for the tests of the framework: one text, in part 3.

#include "framework/element/manip_objet_tq.h"
#include "lib/buffer/buffer.h"
#include "support/common/files.h"
#include "textes/document.h"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

class CNote : public CObjetTQ
{
public:
    static constexpr int PARTIE_TEXTE = 3;
    static constexpr int PARTIE_EMPLACEMENT = 6;

    using CObjetTQ::CObjetTQ;

    std::uint32_t nGetTypeFichier() const override { return 5; }
    int nGetNombreParties() const override { return 7; }

    void EcritTexte(int nPartie, std::string_view sOctets, eTypePartie eType = eTypePartie::SelonNumero)
    {
        EcritPartie(nPartie, clCree<CTQBuffer>(os::asBytes(sOctets)), eType);
    }

    std::string sLitTexte(int nPartie, std::uint16_t wIdentifiant = 0)
    {
        CTQBuffer clBuffer;
        return bLitPartie(nPartie, clBuffer, wIdentifiant) ? std::string(os::asChars(clBuffer.tabGetDonnees())) : "?";
    }

    std::string m_sTexte;

protected:
    std::optional<int> nGetPartieType5() const override { return PARTIE_EMPLACEMENT; }

    bool bChargeModele() override
    {
        m_sTexte = sLitTexte(PARTIE_TEXTE);
        return true;
    }

    bool bAvantSauvegarde() override
    {
        EcritTexte(PARTIE_TEXTE, m_sTexte);
        return true;
    }
};

class CManipNotes : public CManipObjetTQ
{
public:
    std::uint32_t nGetTypeObjet() const override { return 5; }

    TRef<CNote> pclOuvre(const stDemandeOuverture& stDemande)
    {
        return TRef(static_cast<CNote*>(pclOuvreObjet(stDemande).get()));
    }

    TRef<CNote> pclOuvre(TextView sChemin, bool bLectureEcriture, int nVersion = 0)
    {
        return pclOuvre({.sChemin = sChemin, .stAcces = {bLectureEcriture, nVersion}});
    }

    // A saved element, still open for writing.
    TRef<CNote> pclEnregistre(TextView sNom, TextView sChemin, const std::string& sTexte)
    {
        TRef<CNote> pclNote = TRef(static_cast<CNote*>(pclNouvelObjet(sNom).get()));
        pclNote->m_sTexte = sTexte;
        EXPECT_TRUE(pclNote->bSauve(sChemin));
        return pclNote;
    }

protected:
    TRef<CObjetTQ> pclCreeObjet(IProjet* piProjet) override { return clCree<CNote>(this, piProjet); }
    IdTexte nGetMessageSauvegarde() const override { return eTexte::RemplacerFichier; }
};

// The text that another program would find in the file; "?" when it cannot open it.
inline std::string sTexteSurDisque(TextView sChemin, int nVersion = 0)
{
    const TRef<CNote> pclNote = CManipNotes().pclOuvre(sChemin, false, nVersion);
    return pclNote ? pclNote->m_sTexte : "?";
}

// A disk that is full once any file reaches that size.
class CDisquePlein
{
public:
    explicit CDisquePlein(std::size_t nOctets) : m_pfnSignal(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &m_stLimite);
        const rlimit stNouvelle = {nOctets, m_stLimite.rlim_max};
        setrlimit(RLIMIT_FSIZE, &stNouvelle);
    }

    ~CDisquePlein()
    {
        setrlimit(RLIMIT_FSIZE, &m_stLimite);
        std::signal(SIGXFSZ, m_pfnSignal);
    }

private:
    rlimit m_stLimite = {};
    void (*m_pfnSignal)(int);
};

// Runs the write in a child process that is killed as soon as a file reaches that size, as by a power cut at that byte.
// Nothing when it was killed; else whether the write succeeded.
template <class Ecrit>
std::optional<bool> bArreteAuOctet(std::size_t nOctets, Ecrit fnEcrit)
{
    const pid_t nProcessus = fork();
    if (nProcessus == 0)
    {
        const CDisquePlein clDisque(nOctets);
        std::signal(SIGXFSZ, [](int) { raise(SIGKILL); });
        _exit(fnEcrit() ? 0 : 1);
    }
    int nEtat = 0;
    waitpid(nProcessus, &nEtat, 0);
    if (WIFSIGNALED(nEtat))
        return std::nullopt;
    return WIFEXITED(nEtat) && WEXITSTATUS(nEtat) == 0;
}
