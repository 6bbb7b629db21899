// Where the stream of a query goes to and comes from: a buffer, the parts of its element, a group of the host.

#include "contract/composants_sql.h"
#include "contract/hote/transfert.h"
#include "lib/erreur.h"
#include "model/flux/ecrivain.h"
#include "model/flux/lecteur.h"
#include "model/services.h"
#include "textes/modele_messages.h"

namespace
{
// Only CFluxInvalide becomes false. Any other exception passes through to the caller.
template <class Operation>
bool bSansFluxInvalide(Operation Execute)
{
    try
    {
        Execute();
        return true;
    }
    catch (const CFluxInvalide&)
    {
        return false;
    }
}
}  // namespace

bool CRequete::bEcritDansBuffer(CTQBuffer& clBuffer)
{
    const bool bEcrite = bSansFluxInvalide([&] { CEcrivainRequete(*this, clBuffer).EcritRequete(); });
    if (bEcrite && !clBuffer.bEstEnEchec())
        return true;
    // Two failures are told apart: the writer gave up on the query, or it finished but the buffer
    // reports a failure, which is put down to a nul in a text.
    clGetErreur().Leve(bEcrite ? eTexte::RequeteTexteAvecNul : eTexte::RequeteNonEnregistrable, GetNom());
    return false;
}

bool CRequete::bChargeDepuisBuffer(CTQBuffer& clBuffer)
{
    // Built outside the lambda because it is questioned after a failure: a version below 17 is
    // reported as unknown, anything else as damage.
    CLecteurRequete clLecteur(*this, clBuffer);
    m_bModeleCharge = bSansFluxInvalide([&] { clLecteur.LitRequete(); });
    if (!m_bModeleCharge)
        clGetErreur().Leve(clLecteur.bVersionInconnue() ? eTexte::RequeteVersionInconnue : eTexte::RequeteEndommagee,
                           pszGetNomPhysique());
    return m_bModeleCharge;
}

// Without a SQL builder this returns false and raises no error itself, unlike bEcritDansBuffer.
bool CRequete::bEcritFormeSQL(CTQBuffer& clBuffer)
{
    const ISqlSauve* piConstructeur = piGetConstructeurSQL();
    if (!piConstructeur)
        return false;

    std::vector<Text> tabNoms;
    for (const CParam* pclParametre : tabGetParametres())
        tabNoms.push_back(pclParametre->sGetNom());

    const stOptionsRequete& stOptions = stGetOptions();
    clBuffer.Ecrit(piConstructeur->formeEnregistree(
        GenereSQL(), tabNoms, {stOptions.bParcoursDynamique, stOptions.bSansCorrection, stOptions.bUnicode}));
    return true;
}

bool CRequete::bChargeElement()
{
    // The compression must be the one bSauveModeleElement uses to write this part.
    const TRef<CTQBuffer> pclBuffer = clCree<CTQBuffer>(eCompression::LZW);
    if (!bLitPartie(nPartieModele, *pclBuffer))
    {
        clGetErreur().Leve(eTexte::RequeteEndommagee, pszGetNomPhysique());
        return false;
    }
    // The model is emptied only once the part has been obtained, so a part that cannot be read
    // leaves the current model as it was.
    VideModele();
    return bChargeDepuisBuffer(*pclBuffer);
}

bool CRequete::bSauveElement()
{
    const bool bModeleSauve = bSauveModeleElement();
    // The call stands first so that the SQL form is written even when the model could not be;
    // joined the other way, && would skip it.
    return bSauveSQLElement() && bModeleSauve;
}

bool CRequete::bSauveModeleElement()
{
    const TRef<CTQBuffer> pclBuffer = clCree<CTQBuffer>(eCompression::LZW);
    if (!bEcritDansBuffer(*pclBuffer))
        return false;
    // Reached only after a complete write, so a query that cannot be stored does not replace the
    // part already there.
    EcritPartie(nPartieModele, pclBuffer);
    return true;
}

bool CRequete::bSauveSQLElement()
{
    const TRef<CTQBuffer> pclBuffer = clCree<CTQBufferMark>();
    if (!bEcritFormeSQL(*pclBuffer))
        return false;
    EcritPartie(nPartieFormeSQL, pclBuffer);
    return true;
}

std::optional<int> CRequete::nCopieDansDonnees(IGroupeTransfert& iGroupe)
{
    CTQBuffer clModele;
    CTQBuffer clFormeSQL;
    // Both forms are prepared before the entry is added, so a failure leaves no half-filled entry
    // in the group.
    if (!bEcritDansBuffer(clModele) || !bEcritFormeSQL(clFormeSQL))
        return std::nullopt;

    const std::optional<int> nEntree = iGroupe.ajouteEntree(eGenreEntree::Requete, GetNom());
    if (nEntree)
    {
        iGroupe.ecritPartie(*nEntree, ePartieEntree::Modele, clModele.tabGetDonnees());
        iGroupe.ecritPartie(*nEntree, ePartieEntree::FormeSQL, clFormeSQL.tabGetDonnees());
    }
    return nEntree;
}

// The model part alone rebuilds the query; the SQL form stored beside it is not read.
bool CRequete::bChargeDepuisDonnees(const IGroupeTransfert& iGroupe, int nEntree)
{
    CTQBuffer clModele(iGroupe.partie(nEntree, ePartieEntree::Modele));
    return bChargeDepuisBuffer(clModele);
}
