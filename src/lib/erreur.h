#pragma once

#include "contract/interface.h"
#include "lib/chaine.h"
#include "lib/unknown.h"

#include <cstdint>
#include <span>
#include <variant>

enum class eNiveauErreur
{
    Aucune = 1,
    Avertissement = 2,
    Erreur = 3,
};

// The errors that the module defines, all of them warnings. An identifier is the module number x 10000 + n.
enum class eErreurDefinie : std::uint32_t
{
    Aucune = 0,
    ChargementRequeteIntegree = 3630001,  // insert: the element
    SyntaxeNonReconnue = 3630002,         // the query, its SQL text
    MiseAJourUnions = 3630003,            // the query
    FichierBloque = 3630004,              // the file, the user
    FichierExtrait = 3630005,             // the file, the user
    FichierProtege = 3630006,             // the file
};

// The code of a detail of an error. Codes go from 1 to 38; the module gives a meaning to these only.
enum class eInfoErreur
{
    Fichier = 1,
    FichierDestination = 2,
};

struct _stERRORDEF
{
    eErreurDefinie eIdentifiant;
    IdTexte eMessage;
    std::uint32_t dwAttribut;
    eNiveauErreur eNiveau;
};

struct _stERRORMODULE
{
    std::span<const _stERRORDEF> tabDefinitions;
    std::uint32_t dwNumero;
    TextView sFichier;
    TextView sVersion;
};

const _stERRORMODULE& stGetModuleErreur();

struct _stERRORINFO
{
    using Valeur =
        std::variant<CTString, std::uint32_t, std::uint64_t, TRef<CTQUnknown>, void*, TRef<IInterfaceAddRefRelease>>;

    eInfoErreur eCode;
    Valeur valeur;
};

// What a failed operation leaves behind: a message for the user, debug lines and details.
// Adding to an error does not change its level: whoever raises it sets the level.
class CXError : public CTQUnknown
{
public:
    explicit CXError(const _stERRORMODULE& stModule = stGetModuleErreur()) : m_pstModule(&stModule) {}

    template <class... Inserts>
    explicit CXError(eErreurDefinie eIdentifiant, const Inserts&... inserts) : CXError()
    {
        SetErreurDefinie(eIdentifiant, inserts...);
    }

    // An error stays bound to the module it was made for.
    CXError(const CXError&) = default;
    CXError& operator=(const CXError& clSource);
    void Copie(const CXError& clSource) { *this = clSource; }
    void Transfere(CXError& clSource);  // leaves the source empty
    void Reinit();

    eNiveauErreur eGetNiveau() const { return m_stContenu.eNiveau; }
    bool bEstLevee() const { return eGetNiveau() != eNiveauErreur::Aucune; }
    void SetNiveau(eNiveauErreur eNiveau);  // going back to Aucune empties the error

    // Puts the text in front of the message and sets the level to Erreur.
    template <class... Inserts>
    void Leve(IdTexte eId, const Inserts&... inserts)
    {
        InsereMessageRessource(eId, inserts...);
        SetNiveau(eNiveauErreur::Erreur);
    }

    // Empties the error, then takes the message, attribute and level of the definition.
    template <class... Inserts>
    void SetErreurDefinie(eErreurDefinie eIdentifiant, const Inserts&... inserts)
    {
        SetErreurDefinieV(eIdentifiant, {os::FormatArgument(inserts)...});
    }
    eErreurDefinie eGetIdentifiant() const { return m_stContenu.eIdentifiant; }
    std::uint32_t dwGetAttribut() const { return m_stContenu.dwAttribut; }
    void SetAttribut(std::uint32_t dwAttribut) { m_stContenu.dwAttribut = dwAttribut; }
    const _stERRORMODULE& stGetModule() const { return *m_pstModule; }

    // The message: lines joined by CR LF. "Ajoute" adds a line at the end, "Insere" in front.
    const CTString& sGetMessage() const { return m_stContenu.sMessage; }
    const CTTableau<IdTexte>& tabGetIdMessages() const { return m_stContenu.tabIdMessages; }
    void AjouteMessage(TextView sTexte);
    void InsereMessage(TextView sTexte);
    template <class... Inserts>
    void AjouteMessageRessource(IdTexte eId, const Inserts&... inserts)
    {
        AjouteMessageRessourceV(eId, {os::FormatArgument(inserts)...});
    }
    template <class... Inserts>
    void InsereMessageRessource(IdTexte eId, const Inserts&... inserts)
    {
        InsereMessageRessourceV(eId, {os::FormatArgument(inserts)...});
    }
    void AjouteMessageRessourceV(IdTexte eId, os::FormatArguments inserts);
    void InsereMessageRessourceV(IdTexte eId, os::FormatArguments inserts);

    // Debug lines, never shown to the user: "##(Class)-text##".
    const CTString& sGetTrace() const { return m_stContenu.sTrace; }
    void AjouteLigneTrace(TextView sLigne);
    template <class... Arguments>
    void AjouteTrace(TextView sFormat, const Arguments&... arguments)
    {
        AjouteLigneTrace(os::format(sFormat, arguments...));
    }

    // An errno value, 0 for none, and its French text.
    void SetErreurSysteme(int nCode);
    int nGetErreurSysteme() const { return m_stContenu.nErreurSysteme; }
    const CTString& sGetTexteSysteme() const { return m_stContenu.sTexteSysteme; }

    // One value for each code. A null value, or one that is not of the code's kind, is ignored.
    void SetInfo(eInfoErreur eCode, TextView sTexte) { SetInfoValeur(eCode, CTString(sTexte)); }
    void SetInfoValeur(eInfoErreur eCode, _stERRORINFO::Valeur valeur);
    const _stERRORINFO* pstChercheInfo(eInfoErreur eCode) const;
    CTString sGetInfo(eInfoErreur eCode) const;  // empty unless the detail is a text

    // Errors of lower layers. The message of the first one joins this error's message, unless bSansMessage.
    void AjouteErreurImbriquee(const CXError& clSource, bool bSansMessage);
    void AjouteErreurCopie(const CXError& clSource) { AjouteErreurImbriquee(clSource, false); }
    const std::vector<CXError>& tabGetErreursImbriquees() const { return m_stContenu.tabImbriquees; }

private:
    struct stContenu
    {
        eNiveauErreur eNiveau = eNiveauErreur::Aucune;
        eErreurDefinie eIdentifiant = eErreurDefinie::Aucune;
        std::uint32_t dwAttribut = 0;
        CTString sMessage;
        CTTableau<IdTexte> tabIdMessages;
        CTString sTrace;
        int nErreurSysteme = 0;
        CTString sTexteSysteme;
        CTTableau<_stERRORINFO> tabInfos;
        std::vector<CXError> tabImbriquees;
    };

    void SetErreurDefinieV(eErreurDefinie eIdentifiant, os::FormatArguments inserts);
    CTString sFormateRessource(IdTexte eId, os::FormatArguments inserts);

    const _stERRORMODULE* m_pstModule;
    stContenu m_stContenu;
};
