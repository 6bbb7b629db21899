#pragma once

// host/project is the host without its windows: the project folder, the settings, and the services that the module
// asks for. Application holds them all; Module binds the module to it.

#include "contract/hote/application.h"
#include "contract/hote/composants.h"
#include "host/project/analysis_service.h"
#include "host/project/chrome.h"
#include "host/project/code_service.h"
#include "host/project/documentation.h"
#include "host/project/environment.h"
#include "host/project/event_bus.h"
#include "host/project/piloting/message_log.h"
#include "host/project/piloting/script_recorder.h"
#include "host/project/project_service.h"
#include "host/project/transfer.h"

namespace host
{

// The host's own windows. Without them it makes do with message boxes.
class Presenter
{
public:
    virtual ~Presenter() = default;

    virtual eChoixRecuperation chooseRecovery(TextView name, const stVersionProposee& recovered,
                                              const stVersionProposee& saved) = 0;
    virtual std::unique_ptr<IJauge> createGauge(TextView title, int maximum) = 0;
    // False when there is no help to show.
    virtual bool showHelp(TextView key) = 0;
};

class ComponentFactory final : public IFabriqueComposants
{
public:
    std::unique_ptr<ISqlAnalyse> creeAnalyseurSQL() override;
    std::unique_ptr<ISqlSauve> creeConstructeurSQL() override;
    std::unique_ptr<IOptimSQL> creeOptimiseur() override;
};

class Application : public IApplicationHote
{
public:
    struct Options
    {
        Text settingsFile = {};  // empty: the settings last as long as the object
        eProduit product = eProduit::Bureau;
    };

    explicit Application(const Options& options);

    IniFile& settings() { return m_settings; }
    ProjectService& projects() { return m_projects; }
    CodeService& code() { return m_code; }
    Documentation& documentation() { return m_documentation; }
    EventBus& events() { return m_events; }
    Chrome& chrome() { return m_chrome; }
    MessageLog& messageLog() { return m_messageLog; }
    ScriptRecorder& recorder() { return m_recorder; }

    // Borrowed; null for none.
    void setPresenter(Presenter* presenter) { m_presenter = presenter; }
    void setAutomation(IAutomate* automation) { m_automation = automation; }

    // Has each modified query keep its unsaved state in its file, for the day the program does not end well. Answers
    // the titles of those that could not.
    std::vector<Text> saveRecoveryVersions();
    // From now on the documents that close keep their recovery versions: the program ends without its user.
    void endUnattended() { m_endingUnattended = true; }

    eProduit produit() const override { return m_product; }
    Text nomProduit() const override { return u"TQReq"; }
    Text titre() const override { return nomProduit(); }
    Text nomUtilisateur() const override;
    int langue() const override { return m_language; }
    void setLangue(int language) override { m_language = language; }
    gui::Color couleur(eCouleurHote which) const override;

    bool controleSourcesActif() const override { return true; }
    bool copiesDeSecours() const override;
    bool nomsRelatifsAuProjet() const override { return true; }

    void afficheErreur(TextView message, TextView detail = {}) override;
    void afficheMessage(TextView title, TextView text) override;
    eChoixRecuperation choisitRecuperation(TextView path, TextView name, const stVersionProposee& recovered,
                                           const stVersionProposee& saved) override;
    std::unique_ptr<IJauge> creeJauge(TextView title, int maximum) override;
    bool afficheAide(TextView key) override { return m_presenter && m_presenter->showHelp(key); }

    IAutomate* automate() override { return m_automation; }
    bool finSansUtilisateur() const override { return m_endingUnattended; }
    IJournalPilotage& journalPilotage() override { return m_recorder; }
    IJournalMessages& journalMessages() override { return m_messageLog; }
    IEnvironnementHote& environnement() override { return m_environment; }
    ICadreHote& cadre() override { return m_chrome; }

    IServiceProjet* serviceProjet() override { return &m_projects; }
    IServiceAnalyse* serviceAnalyse() override { return m_product == eProduit::Rapports ? nullptr : &m_analysis; }
    IServiceCode* serviceCode() override { return &m_code; }
    IServiceEvenements* serviceEvenements() override { return &m_events; }
    IFabriqueComposants* fabriqueComposants() override { return &m_components; }
    IServiceTransfert* serviceTransfert() override { return &m_transfer; }
    IServiceDocumentation* serviceDocumentation() override { return &m_documentation; }
    IServiceRuban* serviceRuban() override { return &m_chrome; }
    IServiceEtats* serviceEtats() override { return nullptr; }
    IServiceDroits* serviceDroits() override { return nullptr; }
    IServiceComparaison* serviceComparaison() override { return nullptr; }

private:
    eProduit m_product;
    int m_language = 0;
    IniFile m_settings;
    Environment m_environment;
    EventBus m_events;
    ProjectService m_projects{m_settings, m_events};
    AnalysisService m_analysis{m_projects};
    CodeService m_code{m_projects};
    Documentation m_documentation{m_projects, m_code};
    ComponentFactory m_components;
    TransferService m_transfer;
    Chrome m_chrome;
    MessageLog m_messageLog;
    ScriptRecorder m_recorder;
    Presenter* m_presenter = nullptr;
    IAutomate* m_automation = nullptr;
    bool m_endingUnattended = false;
};

// The folder of the running program, where the module and all that goes with it lie.
Text programFolder();

// "31/12/2024 à 23:59:07".
Text describeTime(std::uint32_t secondsSince1970);

}  // namespace host
