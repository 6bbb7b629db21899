#pragma once

#include "lib/flux/flux.h"

// A stream over a file. See os::File for the sharing rules. Each operation first clears the stream's error.
class CDiskFile : public IXStream
{
public:
    bool bOuvre(TextView sChemin, os::Access eAcces, os::Access ePartage, os::Creation eCreation,
                bool* pbCree = nullptr) override;
    bool bRouvre(os::Access eAcces, os::Access ePartage, os::Creation eCreation) override;
    void Ferme() override;
    bool bEstOuvert() const override { return m_clFichier.isOpen(); }
    os::Access eGetAcces() const override { return m_eAcces; }
    CTString sGetNom() const override { return m_sNomComplet; }

    bool bLit(void* pDestination, std::size_t nTaille, std::size_t* pnLus = nullptr) override;
    bool bEcrit(const void* pSource, std::size_t nTaille, std::size_t* pnEcrits = nullptr) override;
    bool bSeek(std::int64_t nDecalage, eOrigine eDepuis = eOrigine::Debut) override;
    std::int64_t nGetPosition() const override { return m_nPosition; }
    std::int64_t nGetTaille() override;

    bool bVideCaches() override;
    bool bSetFin(std::int64_t nDecalage, eOrigine eDepuis = eOrigine::Debut) override;
    bool bAgrandit(std::int64_t nOctets) override;
    bool bPrealloue(std::int64_t nTaille) override;
    bool bVerrouille(std::int64_t nPosition, std::int64_t nLongueur) override;
    bool bDeverrouille(std::int64_t nPosition, std::int64_t nLongueur) override;
    bool bVerrouilleEx(bool bPose, bool bExclusif) override;
    void SetNomMessage(TextView sNom) override { m_sNomMessage = sNom; }

    // A save that cannot be half done: open a new file beside the target, fill it, then put it in the target's place.
    // The stream stays open, with its sharing claim, under the target's name.
    bool bOuvreACote(TextView sCible, os::Access ePartage);
    bool bRemplace(TextView sCible);
    // The same onto a name that nothing bears; the file that the new one takes over from goes in the same step.
    bool bPlaceSousNouveauNom(TextView sCible, TextView sAncien);

    // See os::File::changedElsewhere.
    bool bModifieAilleurs() const { return m_clFichier.changedElsewhere(); }
    void AccepteModificationsAilleurs() { m_clFichier.acceptChangesElsewhere(); }

private:
    template <class... Inserts>
    bool bConclut(os::Error clResultat, IdTexte eMessage, const Inserts&... inserts);
    template <class... Inserts>
    void SignaleEchec(os::Error clCause, IdTexte eMessage, const Inserts&... inserts);

    os::File m_clFichier;
    CTString m_sNomComplet;
    CTString m_sNomMessage;
    os::Access m_eAcces = os::Access::None;
    std::int64_t m_nPosition = 0;
};
