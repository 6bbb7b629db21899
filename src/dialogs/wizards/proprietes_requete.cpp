/*
 * Fills the fields that the query windows share from the query, and at validation compares them
 * with it to build one command per difference. The query itself is not touched until nExecute
 * hands those commands to the document. A derived window calls vInit from its own, then
 * tabCommandesProprietes and nExecute from its RET, and may add its own commands to the list in
 * between.
 */
#include "dialogs/wizards/proprietes_requete.h"

#include "commands/requete/requete_entiere.h"
#include "dialogs/base/nom_logique.h"
#include "framework/document/document_objet_tq.h"
#include "model/requete.h"

namespace
{

constexpr TextView sLIBELLE = u"SAI_LIBELLEREQUETE";
constexpr TextView sSANS_CORRECTION = u"INT_SANSCORRECTION";
constexpr TextView sCONNEXION = u"CBX_CNX";

constexpr TextView sENCODAGE = u"SEL_Unicode";
constexpr int nANSI = 1;
constexpr int nUNICODE = 2;

}  // namespace

CTQProprietesRequete::CTQProprietesRequete(TextView sFenetre, IDocumentRequete& iDocument, gui::WindowHandle hParent)
    : CTQDialogRequete(sFenetre, iDocument, hParent), m_iDocument(iDocument),
      m_clConnexion(iDocument, sCONNEXION, sSANS_CORRECTION)
{
    Associe(u"OnAfficheCode", &CTQProprietesRequete::OnAfficheCode);
    Associe(u"OnSortieNomLogiqueRequete", &NettoieSaisieNomLogique);
    Associe(u"OnSelectLigneCnx", [this] { m_clConnexion.AfficheDescription(); });
    Associe(u"OnModificationIntSansCorrection", [this] { m_clConnexion.MajEtatDepuisCase(); });
}

CRequete& CTQProprietesRequete::clGetRequete() const
{
    return m_iDocument.clGetRequete();
}

void CTQProprietesRequete::vInit()
{
    const stOptionsRequete& stOptions = clGetRequete().stGetOptions();
    EcritChampTexte(u"SAI_NOMLOGIQUE", clGetRequete().GetNom());
    EcritChampTexte(sLIBELLE, clGetRequete().GetLibelle());
    EcritChampEntier(sSANS_CORRECTION, !stOptions.sConnexion.empty());
    // On false the stored name is written as plain text, so that the comparison made at OK can
    // still find it unchanged.
    if (!m_clConnexion.RemplitConnexions(stOptions.sConnexion))
        EcritChampTexte(sCONNEXION, stOptions.sConnexion);
    // Comes after the box is written, since the state is taken from it.
    m_clConnexion.MajEtatDepuisCase();
    EcritChampEntier(sENCODAGE, stOptions.bUnicode ? nUNICODE : nANSI);
    CTQDialogRequete::vInit();
}

// An empty list is not a refusal: it means that nothing differs, and nExecute answers Faite for
// it.
std::optional<std::vector<PFoncUtil>> CTQProprietesRequete::tabCommandesProprietes() const
{
    const CRequete& clRequete = clGetRequete();
    const std::optional<CTString> sNom = sVerifieNomLogique(clRequete);
    if (!sNom)
        return std::nullopt;

    std::vector<PFoncUtil> tabCommandes;
    if (*sNom != clRequete.GetNom())
        tabCommandes.push_back(std::make_unique<CFoncRenommeRequete>(*sNom));
    if (const CTString sLibelle = pszLitChampTexte(sLIBELLE); sLibelle != clRequete.GetLibelle())
        tabCommandes.push_back(std::make_unique<CFoncChangeLibelleRequete>(sLibelle));

    // The box decides, not the list. With a connection "A" stored and the box now clear, the empty
    // string differs from "A" and a command that empties the connection is added.
    const CTString sConnexion = bLitChampCoche(sSANS_CORRECTION) ? pszLitChampTexte(sCONNEXION) : CTString();
    if (sConnexion != clRequete.stGetOptions().sConnexion)
        tabCommandes.push_back(std::make_unique<CFQBRequeteSansCorrection>(sConnexion));
    // Any value other than nUNICODE counts as ANSI, including no choice at all.
    if (const bool bUnicode = nLitChampEntier(sENCODAGE) == nUNICODE; bUnicode != clRequete.stGetOptions().bUnicode)
        tabCommandes.push_back(std::make_unique<CFSauvegardeUnicode>(bUnicode));
    return tabCommandes;
}

// Each command is moved out as it runs, so the list serves once. When one is refused, those before
// it stay done: grouping them into a single step is up to the caller.
eExecution CTQProprietesRequete::nExecute(std::vector<PFoncUtil> tabCommandes) const
{
    for (PFoncUtil& pclCommande : tabCommandes)
    {
        const eExecution eResultat = m_iDocument.clGetDocument().nExecuteFonc(std::move(pclCommande));
        if (eResultat != eExecution::Faite)
            return eResultat;
    }
    return eExecution::Faite;
}

void CTQProprietesRequete::OnAfficheCode()
{
    if (!bEstModifiable())
        return ESC();
    // RET is virtual, so this runs the derived window's checks and commands, which may leave the
    // window open. The flag therefore depends on the result, read afterwards.
    RET();
    m_bCodeDemande = nGetResultat() == nVALIDE;
}
