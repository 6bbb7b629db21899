/*
 * Reads the name and label typed for a query, and applies them through commands. The typed name is
 * cleaned and checked for emptiness and duplicates before any command runs. Values that did not
 * change are accepted without a command.
 */
#include "dialogs/base/nom_logique.h"

#include "commands/facades/requete_access_base.h"
#include "commands/requete/requete_entiere.h"
#include "framework/dialog/champs.h"
#include "lib/messages.h"
#include "model/requete.h"
#include "textes/assistants.h"
#include "textes/description_requete.h"

namespace
{

constexpr TextView CHAMP = u"SAI_NOMLOGIQUE";
constexpr int LONGUEUR_MAX = 255;

CTString sLitNom()
{
    const CTString sSaisi = pszLitChampTexte(CHAMP);
    // An entry made only of blanks counts as empty and skips the cleaning.
    return os::trimmed(sSaisi).empty() ? CTString() : sNettoieNom(sSaisi, eNettoyage::NomFichier, LONGUEUR_MAX);
}

}  // namespace

std::optional<CTString> sVerifieNomLogique(const CRequete& clRequete)
{
    // A name that came from elsewhere is not to change merely because the window was validated.
    if (pszLitChampTexte(CHAMP) == clRequete.GetNom())
        return clRequete.GetNom();

    const CTString sNom = sLitNom();
    if (!sNom.empty() && !bNomPrisParUnAutre(clRequete, sNom))
        return sNom;

    MessageBoxRes(sNom.empty() ? eTexte::NomRequeteManquant : eTexte::NomRequeteExistant, sNom);
    DonneFocus(CHAMP);
    return std::nullopt;
}

void NettoieSaisieNomLogique()
{
    EcritChampTexte(CHAMP, sLitNom());
}

bool bAppliqueNomEtLibelle(CRequeteAccessBase& clAcces)
{
    const CRequete& clRequete = clAcces.clGetRequete();
    const std::optional<CTString> sNom = sVerifieNomLogique(clRequete);
    // The rename runs only for a different name; if the name or the rename is refused, the label
    // is not tried.
    if (!sNom || (*sNom != clRequete.GetNom() && !clAcces.bExecute<CFoncRenommeRequete>(*sNom)))
        return false;

    const CTString sLibelle = pszLitChampTexte(u"SAI_LIBELLE");
    return sLibelle == clRequete.GetLibelle() || clAcces.bExecute<CFoncChangeLibelleRequete>(sLibelle);
}
