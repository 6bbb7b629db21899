// The query as an element: its life, its settings and its dealings with the project.

#include "model/requete.h"

#include "contract/blocs_recycles.h"
#include "contract/projet/projet.h"
#include "contract/projet/service_code.h"
#include "lib/hote.h"
#include "lib/identifiant.h"
#include "lib/ressources.h"
#include "model/chargement.h"
#include "model/services.h"
#include "platform/os/path.h"
#include "textes/modele_libelles.h"

#include <span>

// Works as a pair with the operator delete below: memory taken through pvPrendObjet goes back
// through RendObjet, with its size.
void* CRequete::operator new(std::size_t nTaille)
{
    return pvPrendObjet<CRequete>(nTaille);
}

void CRequete::operator delete(void* pvRequete, std::size_t nTaille) noexcept
{
    RendObjet<CRequete>(pvRequete, nTaille);
}

CRequete::CRequete(CManipObjetTQ* pclManip, IProjet* piProjet)
    : CObjetTQ(pclManip, piProjet), m_nIdElement(qwNouvelIdentifiant())
{
    // Without a project the query is not Unicode.
    stGetOptions().bUnicode = piProjet && piProjet->estUnicode();
    stGetOptions().bVisibleRapo = bEstProduitRapports();
}

CRequete::~CRequete() = default;

// A query typed as plain code is excluded whatever its type, while one whose text was analysed
// passes. LitStructureSQL relies on this to decide whether there are items to read.
bool CRequete::bEstSelectGraphique() const
{
    return eGetModeEdition() != eModeEdition::CodeSQL &&
           (eGetType() == eTypeRequete::Select || eGetType() == eTypeRequete::Union);
}

bool CRequete::bEstRequeteGroupee() const
{
    const auto bAgregat = [](const CRubAlias* pclResultat)
    { return pclResultat->nGetNature() == eNatureRubrique::Agregat; };
    // One of the three is enough. A single aggregate in the results makes the query grouped, even
    // with no group item.
    return nGetNbRubriquesGroupe() > 0 || nGetNbFeuille(eTypeCondition::Having) > 0 ||
           tabGetRubriquesResultat().pclChercheSi(bAgregat);
}

CTString CRequete::GetLibelleLimite() const
{
    const stLimite& stLignes = stGetOptions().stLignes;
    switch (stLignes.eMode)
    {
    case eModeLimite::Tous:
        return sChargeChaine(eTexte::LimiteTous);
    case eModeLimite::Top:
        return clFormateMessageRes(eTexte::LimitePremiers, stLignes.nNombre);
    case eModeLimite::Bottom:
        return clFormateMessageRes(eTexte::LimiteDerniers, stLignes.nNombre);
    case eModeLimite::Limit:
        return clFormateMessageRes(eTexte::LimitePlage, stLignes.nNombre, stLignes.nDecalage);
    }
    return {};
}

// The folder is what precedes the file name and keeps its final separator: a/b/c gives a/b/ and c.
void CRequete::SetChemin(TextView sChemin)
{
    const CTString sFichier = os::fileNameOf(sChemin);
    SetEmplacement(sChemin.substr(0, sChemin.size() - sFichier.size()), sFichier);
}

void CRequete::SetEmplacement(TextView sDossier, TextView sFichier)
{
    m_sDossierAnalyse = sDossier;
    m_sFichierAnalyse = sFichier;
}

void CRequete::SetParametresAvances(const ParametresAvances& tabParametres)
{
    // The record means something only when both of these fields, offset and size, are set.
    static constexpr std::pair<std::size_t, std::size_t> tabChampsRequis[] = {{2, 4}, {26, 2}};

    bool bComplet = true;
    for (const auto& [nPosition, nTaille] : tabChampsRequis)
    {
        // A field counts as set as soon as one of its bytes is not zero. Here that means one byte
        // among 2 to 5 and one among 26 and 27.
        const auto tabChamp = std::span(tabParametres).subspan(nPosition, nTaille);
        bComplet &= std::any_of(tabChamp.begin(), tabChamp.end(), [](std::uint8_t nOctet) { return nOctet != 0; });
    }

    if (bComplet)
    {
        m_tabParametresAvances = tabParametres;
        return;
    }
    // An incomplete record is not copied. The two fields are cleared in the record already held,
    // whose other bytes stay as they were.
    for (const auto& [nPosition, nTaille] : tabChampsRequis)
        std::fill_n(m_tabParametresAvances.begin() + nPosition, nTaille, 0);
}

void CRequete::Vide()
{
    // The new model is complete before it replaces the old one, so the type, mode, options and
    // text can still be read from the latter. Files, items, conditions and parameters are not
    // carried over.
    m_stModele = stModeleRequete{eGetType(), eGetModeEdition(), stGetOptions(), sGetCodeSQL()};
    stGetOptions().bParcoursDynamique = false;
    stGetOptions().bSansCorrection = false;
}

void CRequete::VideModele()
{
    Vide();
    // Vide leaves the journal alone, so a caller that wants to keep it calls Vide directly, as
    // LitStructureSQL does.
    m_clJournal.PurgeTout();
}

std::uint32_t CRequete::nGetTypeFichier() const
{
    return static_cast<std::uint32_t>(eTypeElement::Requete);
}

void CRequete::NouvelIdentifiant()
{
    // The project keeps its own record of the identifier, which is not touched here;
    // MetAJourIdProjet brings it into line.
    m_nIdElement = qwNouvelIdentifiant();
}

void CRequete::SetNomLogique(TextView sNom, bool bGardeIdentifiant)
{
    // Taken before the base class renames the element, otherwise there would be nothing left to
    // compare with or to report.
    const CTString sAncienNom = GetNom();
    CObjetTQ::SetNomLogique(sNom, bGardeIdentifiant);
    // A rename to the same name is not reported, and nothing is sent when there is no code
    // service.
    if (IServiceCode* piCode = piGetServiceCode(); piCode && sAncienNom != GetNom())
        piCode->elementRenomme(sAncienNom, GetNom());
}

TRef<IObjetForExplorateur> CRequete::pclCreeObjetExplorateur()
{
    return TService<IAnnexesElement>::iGet().piCreeObjetExplorateur(*this);
}

IElementListe* CRequete::pclGetElementListe(int nIndice)
{
    // The sticky notes are the one list of a query, at index 0; other indices give null.
    return nIndice == 0 ? TService<IAnnexesElement>::iGet().piGetPostIts() : nullptr;
}

bool CRequete::bChargeModele()
{
    // The model is loaded once, but the sticky notes are asked for again at each call.
    if (!m_bModeleCharge && !bChargeElement())
        return false;

    // Unreadable sticky notes are no reason to refuse the query.
    bChargePartieListe();
    return true;
}

void CRequete::DeclareAuProjet()
{
    // Acts when the project has 0 as the identifier for this name. A different identifier already
    // recorded is left alone here, whereas MetAJourIdProjet replaces it.
    if (const IProjet* piProjet = piGetProjet(); piProjet && piProjet->identifiantDe(GetNom()) == 0)
        MetAJourIdProjet();
}

void CRequete::MetAJourIdProjet()
{
    IProjet* piProjet = piGetProjetRequete(this);
    // Writes when the project knows the name and holds another identifier, so a repeated call
    // leaves the project unchanged.
    if (piProjet && piProjet->contient(GetNom()) && piProjet->identifiantDe(GetNom()) != m_nIdElement)
        piProjet->setIdentifiantDe(GetNom(), m_nIdElement);
}

void CRequete::NotifieModificationHote() const
{
    if (IServiceCode* piCode = piGetServiceCode())
        piCode->elementDuProjet(stGetIdentElement());
}
