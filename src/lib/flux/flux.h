#pragma once

// lib/flux holds the byte streams, on disk and in memory, and the file and path functions.
// A failed operation answers false and explains itself in a CXError.

#include "lib/erreur.h"
#include "platform/os/file.h"

#include <optional>

enum class eOrigine
{
    Debut = 0,
    Courant = 1,
    Fin = 2,
};

enum class eFinLigne
{
    Toutes,  // CR, LF or CR LF
    CRLF,    // a lone CR or LF stays in the line
};

template <class Chaine>
struct stLigneLue
{
    Chaine sTexte;
    bool bTronquee = false;  // the next read goes on with the rest of the line
};

class IXStream : public CTQUnknown
{
public:
    // Stands for "up to the end" in a count of bytes.
    static constexpr std::int64_t nJusquALaFin = -1;

    virtual bool bOuvre(TextView sChemin, os::Access eAcces, os::Access ePartage, os::Creation eCreation,
                        bool* pbCree = nullptr) = 0;
    virtual bool bRouvre(os::Access eAcces, os::Access ePartage, os::Creation eCreation) = 0;
    virtual void Ferme() = 0;
    virtual bool bEstOuvert() const = 0;
    virtual os::Access eGetAcces() const = 0;
    virtual CTString sGetNom() const = 0;

    // Without the count output, anything less than nTaille bytes is a failure.
    virtual bool bLit(void* pDestination, std::size_t nTaille, std::size_t* pnLus = nullptr) = 0;
    virtual bool bEcrit(const void* pSource, std::size_t nTaille, std::size_t* pnEcrits = nullptr) = 0;
    bool bLitA(std::int64_t nPosition, void* pDestination, std::size_t nTaille, std::size_t* pnLus = nullptr);
    bool bEcritA(std::int64_t nPosition, const void* pSource, std::size_t nTaille, std::size_t* pnEcrits = nullptr);

    virtual bool bSeek(std::int64_t nDecalage, eOrigine eDepuis = eOrigine::Debut) = 0;
    virtual std::int64_t nGetPosition() const = 0;
    virtual std::int64_t nGetTaille() = 0;  // -1 on failure
    std::int64_t nSeekFin();                // the new position, -1 on failure

    // What has no meaning for a stream succeeds without doing anything.
    virtual bool bVideCaches() { return true; }
    virtual bool bSetFin(std::int64_t /*nDecalage*/, eOrigine /*eDepuis*/ = eOrigine::Debut) { return true; }
    virtual bool bAgrandit(std::int64_t /*nOctets*/) { return true; }
    virtual bool bPrealloue(std::int64_t /*nTaille*/) { return true; }  // never shortens
    virtual bool bVerrouille(std::int64_t /*nPosition*/, std::int64_t /*nLongueur*/) { return true; }
    virtual bool bDeverrouille(std::int64_t /*nPosition*/, std::int64_t /*nLongueur*/) { return true; }
    virtual bool bVerrouilleEx(bool /*bPose*/, bool /*bExclusif*/) { return true; }  // the whole file
    virtual void SetNomMessage(TextView /*sNom*/) {}                                 // empty: back to the full name

    // From the current position. Fails when fewer bytes than the count can be read.
    bool bCopieVers(IXStream& clDestination, std::int64_t nOctets = nJusquALaFin);

    // As UTF-16LE or code page 1252, without terminator. See os::format.
    template <class... Arguments>
    bool EcritFormatW(TextView sFormat, const Arguments&... arguments)
    {
        const Bytes tabOctets = os::toUtf16Bytes(os::format(sFormat, arguments...));
        return bEcrit(tabOctets.data(), tabOctets.size());
    }
    template <class... Arguments>
    bool EcritFormatA(TextView sFormat, const Arguments&... arguments)
    {
        const std::string sOctets = os::toCodePage(os::format(sFormat, arguments...), os::codePage1252);
        return bEcrit(sOctets.data(), sOctets.size());
    }

    // The next line without its terminator, cut at nLongueurMax characters. Nothing at the end of the data, nor when
    // they cannot be read or stop within a character.
    std::optional<stLigneLue<std::string>> LitLigneA(std::size_t nLongueurMax, eFinLigne eFin = eFinLigne::Toutes);
    std::optional<stLigneLue<Text>> LitLigneW(std::size_t nLongueurMax, eFinLigne eFin = eFinLigne::Toutes);

    // Why the last operation failed.
    CXError& clGetErreur() { return m_clErreur; }

private:
    bool bSignaleLectureCourte(std::size_t nVoulus, std::size_t nLus);

    CXError m_clErreur;
};
