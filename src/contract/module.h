#pragma once

// What the module offers the host: six exported entry points, and the editor object that one of them makes.
// The host calls nGetVersionCmd, Execution (Attache), bInitRVConvFromVM, bInitRVCalcFromVM and InitCmd, then the
// three initialisations of the editor object. To unload, it closes the documents, destroys the object and calls
// Execution (Libere).

#include "contract/synchronisation.h"
#include "platform/os/file.h"
#include "platform/os/library.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class IApplicationHote;
class IAuditStatique;
class ICode2TQx;
class IEditeurRequeteEtendu;
class IPiloteEditeur;
class IPuitsReferences;

namespace docview
{
class CommandTarget;
}

inline constexpr int nVERSION_COMMANDES = 42;

// The editor object.
class IEdModuleTarget
{
public:
    virtual ~IEdModuleTarget() = default;

    // In this order; after a failure the host only destroys the object.
    virtual bool bInitHote(IApplicationHote& hote) = 0;
    virtual bool bInitProduit() = 0;
    virtual bool bConnecteServices() = 0;

    // Takes the commands that no view and no document has taken.
    virtual docview::CommandTarget& clCibleCommandes() = 0;
    virtual IEditeurRequeteEtendu& clInterface() = 0;
    virtual ICode2TQx& clOperationsElement() = 0;
    // The module counts as piloted for as long as the pilot lives.
    virtual std::unique_ptr<IPiloteEditeur> pclCreePilote() = 0;

    // Declares the queries that an open query uses, and notes its text: a save that changes it will reach its users.
    virtual void DeclareReferences(TextView sNom, IPuitsReferences& puits) = 0;

    // The roots of a synchronisation, for the three steps of clInterface(): see synchronisation.h.
    virtual TRef<IInfoSynModification> piDecritChangements(IProjet& projet,
                                                           std::span<const stChangementAnalyse> tabChangements) = 0;
    // The renaming of a query saved under its new name, for the users that did not follow it then.
    virtual TRef<IInfoSynModification> piDecritRenommageRequete(IProjet& projet, TextView sAncienNom,
                                                                TextView sNouveauNom) = 0;

    // Adds the module's entries to the audit, which must not outlive the module.
    virtual void AjouteAuditStatique(IAuditStatique& audit) = 0;

    // Runs the active query in the test program for its rows, with its test values, and waits for the end. Nothing is
    // asked, and no modification is agreed to. The program's answer (contract/programme_test.h) is put in tabReponse,
    // empty when it ended without a word. Answers why the program could not be started.
    virtual std::optional<Text> sTesteRequeteActive(Bytes& tabReponse) = 0;
};

using TableauModules = std::vector<std::unique_ptr<IEdModuleTarget>>;

enum class eCommandeComposante
{
    ChargeTexte = 3,
    Inconnue = 4
};

struct stDemandeTexte
{
    std::uint32_t nIdTexte = 0;
    char16_t* pszDestination = nullptr;
    int nCapacite = 0;  // in characters, with the terminator
    int nLongueur = 0;  // answered; 0 when there is no such text
};

enum class eCodeExecution
{
    Attache = 3985,  // the argument is the address of a stAttacheRuntime
    Libere = 4875,
    ServiceChaines = 4878,  // the argument is the address of an IServiceChaines
    Notification = 4879,
    DemandeVersionnee = 4963,
    Demande = 5238
};

struct stAttacheRuntime
{
    os::LibraryHandle hRuntime = nullptr;  // see runtime.h
};

extern "C"
{
    int nGetVersionCmd();
    // Appends the editor object.
    void InitCmd(TableauModules& tabModules);
    int CommandeComposante(eCommandeComposante eCode, stDemandeTexte* pstDemande);
    // 0 on failure, and for an unknown code.
    std::intptr_t Execution(eCodeExecution eCode, std::intptr_t nArgument);
    bool bInitRVConvFromVM(os::LibraryHandle hRuntime, int nVersion, int nVersionRequise);
    bool bInitRVCalcFromVM(os::LibraryHandle hRuntime, int nVersion, int nVersionRequise);
}
