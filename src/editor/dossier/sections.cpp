/*
 * Builds the tree through which a host prints the queries of a project: a root, below it one node
 * that stands for the queries in turn, and below that one leaf per row of a table. The query node
 * opens a query in the writer that the root owns, and the leaves test and write through that same
 * writer. So the query node's bPrepare must come before theirs, and its Termine after the last of
 * them. Leaves without operations of their own pass the query's name to the documentation service
 * instead.
 */
#include "editor/dossier/sections.h"

#include "contract/projet/projet.h"
#include "lib/ressources.h"
#include "textes/dossier.h"

namespace
{

// A section that the module writes has its two operations; the host writes the others.
struct stSection
{
    TextView sNom;
    IdTexte eTitre;
    // Null marks a section of the host; pfnTest and pfnEcrit must be set together, since only the
    // first is tested.
    bool (CDossierRequeteEx::*pfnTest)() const = nullptr;
    void (CDossierRequeteEx::*pfnEcrit)(ISortieDossier&) const = nullptr;
    // Read for the host's sections alone, so the other rows leave it at its zero value.
    ePartieDossier ePartie = {};
};

// In the order of the printed pages.
constexpr stSection tabSECTIONS[] = {
    {u"Image", eTexte::DossierImage, &CDossierRequeteEx::bAImage, &CDossierRequeteEx::EcritImage},
    {u"InfoGene", eTexte::DossierInfoGene, &CDossierRequeteEx::bAInfoGene, &CDossierRequeteEx::EcritInfoGene},
    {u"InfoResultat", eTexte::DossierInfoResultat, &CDossierRequeteEx::bAInfoResultat,
     &CDossierRequeteEx::EcritInfoResultat},
    {u"InfoCompl", eTexte::DossierInfoCompl, &CDossierRequeteEx::bAInfoCompl, &CDossierRequeteEx::EcritInfoCompl},
    {u"Code", eTexte::DossierCode, nullptr, nullptr, ePartieDossier::Code},
    {u"Notes", eTexte::DossierNotes, &CDossierRequeteEx::bANotes, &CDossierRequeteEx::EcritNotes},
    {u"RegleMetier", eTexte::DossierReglesMetier, nullptr, nullptr, ePartieDossier::ReglesMetier},
};

// A section that the module writes.
class CDossierDescReqSection final : public CDossierDescBase
{
public:
    CDossierDescReqSection(const stSection& stSection, const CDossierRequeteEx& clRedacteur)
        : CDossierDescBase(stSection.sNom, sChargeChaine(stSection.eTitre)), m_stSection(stSection),
          m_clRedacteur(clRedacteur)
    {
    }

    // Relies on the query node having opened the query; the name given here is not used.
    bool bPrepare(IProjet&, TextView) override { return (m_clRedacteur.*m_stSection.pfnTest)(); }
    void Ecrit(ISortieDossier& clSortie) override { (m_clRedacteur.*m_stSection.pfnEcrit)(clSortie); }

private:
    // A reference is enough because the rows of tabSECTIONS have static storage.
    const stSection& m_stSection;
    const CDossierRequeteEx& m_clRedacteur;
};

// A section that the host writes.
class CDossierDescObjetReqObjet final : public CDossierDescBase
{
public:
    CDossierDescObjetReqObjet(const stSection& stSection, IServiceDocumentation& clService)
        : CDossierDescBase(stSection.sNom, sChargeChaine(stSection.eTitre)), m_ePartie(stSection.ePartie),
          m_clService(clService)
    {
        if (m_ePartie == ePartieDossier::ReglesMetier)
            m_tabOptions.push_back({sChargeChaine(eTexte::DossierImpressionDetaillee), u"RegleDetails", true});
    }

    bool bPrepare(IProjet&, TextView sElement) override
    {
        // Kept because Ecrit is not given the name.
        m_sElement = sElement;
        return !sElement.empty() && m_clService.aPartie(m_ePartie, sElement);
    }

    void Ecrit(ISortieDossier& clSortie) override
    {
        // Sections without options, such as Code, ask for no details; the first option is
        // RegleDetails where there is one.
        const bool bDetails = !m_tabOptions.empty() && m_tabOptions.front().bActive;
        m_clService.ecritPartie(m_ePartie, m_sElement, bDetails, clSortie);
    }

private:
    ePartieDossier m_ePartie;
    IServiceDocumentation& m_clService;
    Text m_sElement;
};

// Each query in turn.
class CDossierDescReqElement final : public CDossierDescBase
{
public:
    CDossierDescReqElement(CDossierRequeteEx& clRedacteur, IServiceDocumentation& clService)
        : m_clRedacteur(clRedacteur)
    {
        for (const stSection& stSection : tabSECTIONS)
        {
            // The choice made here guarantees that CDossierDescReqSection does not call through a
            // null pointer.
            if (stSection.pfnTest)
                m_tabFils.push_back(std::make_unique<CDossierDescReqSection>(stSection, clRedacteur));
            else
                m_tabFils.push_back(std::make_unique<CDossierDescObjetReqObjet>(stSection, clService));
        }
    }

    std::vector<Text> tabListeElements(IProjet& clProjet) const override
    {
        std::vector<Text> tabNoms = clProjet.elements(eTypeElement::Requete);
        std::erase_if(tabNoms, [&clProjet](const Text& sNom) { return clProjet.estExclu(sNom); });
        return tabNoms;
    }

    bool bPrepare(IProjet& clProjet, TextView sElement) override
    {
        // Opens the writer that the leaves refer to, so one query at a time can be documented.
        return m_clRedacteur.bOuvre(sElement, clProjet.cheminDe(sElement));
    }

    void Termine() override { m_clRedacteur.Ferme(); }

private:
    CDossierRequeteEx& m_clRedacteur;
};

}  // namespace

std::vector<IDossierDesc*> CDossierDescBase::tabGetFils() const
{
    std::vector<IDossierDesc*> tabFils;
    // The pointers stay owned by this node and are valid as long as it keeps its children.
    for (const auto& piFils : m_tabFils)
        tabFils.push_back(piFils.get());
    return tabFils;
}

CDossierDescRequete::CDossierDescRequete(IServiceDocumentation& clService)
    : CDossierDescBase(u"Requetes", sChargeChaine(eTexte::DossierRequetes)), m_clService(clService)
{
    m_tabFils.push_back(std::make_unique<CDossierDescReqElement>(m_clRedacteur, clService));
    // Comes last, so that the service receives a root whose children are already in place.
    clService.enregistreRacine(this);
}

CDossierDescRequete::~CDossierDescRequete()
{
    // Withdrawn before the members are destroyed, so that the service is not left with a dangling
    // root.
    m_clService.enregistreRacine(nullptr);
}
