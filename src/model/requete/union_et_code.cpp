// The two kinds of query whose result items come from elsewhere: a union's from its first part,
// a typed query's from its text.

#include "contract/composants_sql.h"
#include "model/chargement.h"
#include "model/global_analyse.h"
#include "model/noms/tables_noms.h"
#include "model/requete.h"
#include "model/services.h"

namespace
{
eTypeRequete eTypeDe(const stInstructionSQL& stInstruction)
{
    switch (stInstruction.eGenre)
    {
    // A SELECT followed by other parts is a union, even though the statement itself is marked as a
    // SELECT.
    case eInstructionSQL::Select:
        return stInstruction.tabAutresParties.empty() ? eTypeRequete::Select : eTypeRequete::Union;
    case eInstructionSQL::Union:
        return eTypeRequete::Union;
    case eInstructionSQL::Update:
        return eTypeRequete::Update;
    case eInstructionSQL::Insert:
        return eTypeRequete::Insert;
    case eInstructionSQL::Delete:
        return eTypeRequete::Delete;
    // This is the type on which bSetCodeSQL turns a text down.
    default:
        return eTypeRequete::Autre;
    }
}

// Only a plain column of one of the query's files has an item: any other is known by its name and its type.
void AjouteColonne(CRequete& clRequete, const stResultatSQL& stResultat)
{
    const stColonneSQL& stColonne = stResultat.stExpression.stColonne;
    CFicSrc* pclFichier = stResultat.eGenre == eColonneResultat::Rubrique
                              ? clRequete.pclChercheFichierSource(stColonne.sQualificatif)
                              : nullptr;
    // LitStructureSQL gives the value 1 to a file that is a subquery. Its columns do not come from
    // the analysis, so they get no item.
    const bool bDeLAnalyse = pclFichier && pclFichier->dwGetValeur() == 0;

    CRubAnalyse* pclRubrique =
        bDeLAnalyse ? clRequete.pclEnregistreRubriqueAnalyse(pclCreeRubAnalyse(pclFichier, stColonne.sRubrique))
                    : nullptr;
    // With no item, the name and the type set below are what the result has to go by.
    const TRef<CRubAlias> pclResultat = pclCreeRubAlias(pclRubrique, stResultat.sNom);
    pclResultat->SetTypeRubrique(stResultat.stExpression.eType);
    clRequete.bAjouteRubriqueResultat(pclResultat);
}

// A sort on any other expression is only in the text.
void AjouteTri(CRequete& clRequete, const stTriSQL& stTri)
{
    // The sort designates a result by its position, so the results must have been added before.
    TRef<CRubrique> pclTriee = TRef(clRequete.pclGetRubriqueResultat(stTri.nPosition));
    if (stTri.stExpression.eGenre == eNoeudSQL::Parametre)
    {
        // The parameter is declared if need be, then wrapped in an item registered with the query,
        // since a sort needs an item to bear on.
        const TRef<CRubParametre> pclParametre =
            clCree<CRubParametre>(clRequete.pclDeclareParametre(stTri.stExpression.sValeur));
        clRequete.AjouteRubParametre(pclParametre);
        pclTriee = pclParametre;
    }
    if (pclTriee)
        clRequete.AjouteRubriqueTri(
            pclCreeRubTri(pclTriee, stTri.bDecroissant ? eSensTri::Decroissant : eSensTri::Croissant));
}
}  // namespace

// The answer tells whether the text was analysed. A text that could not be analysed is still
// accepted, as plain code, although the answer is false.
bool CRequete::bSetCodeSQL(TextView sSQL, IGlobalAnalyse* piAnalyse)
{
    SetTexteSQL(sSQL);
    const ISqlAnalyse* piAnalyseur = piGetAnalyseurSQL();
    const auto pstArbre = piAnalyse && piAnalyseur ? piAnalyseur->analyse(sGetCodeSQL(), *piAnalyse).pclArbre : nullptr;
    // Leaves with the new text already stored, but with the previous model, type and mode.
    if (pstArbre && eTypeDe(pstArbre->stInstruction) == eTypeRequete::Autre)
        return false;

    // The settings are the user's: they outlive the model that a new text replaces.
    const stOptionsRequete stOptions = stGetOptions();
    if (pstArbre)
    {
        LitStructureSQL(*pstArbre);
    }
    else
    {
        // Set before the model is emptied, because Vide carries the current mode over.
        SetModeEdition(eModeEdition::CodeSQL);
        VideModele();
    }
    // Vide also turns two options off, and this puts them back.
    stGetOptions() = stOptions;
    return pstArbre != nullptr;
}

void CRequete::LitStructureSQL(const stArbreSQL& stArbre)
{
    // Vide drops the parameters. They are kept aside and put back so that AdopteParametres can
    // match them by name and preserve their test values.
    const TListe<CParam> tabParametres = tabGetParametres();
    Vide();
    m_stModele.tabParametres = tabParametres;

    CHashNomLogique clNoms;
    for (const Text& sNom : stArbre.tabParametres)
        clNoms.bAjoute(sNom);
    AdopteParametres(clNoms);

    const stInstructionSQL& stInstruction = stArbre.stInstruction;
    SetType(eTypeDe(stInstruction));
    SetModeEdition(eModeEdition::SQLAnalyse);
    // An update, an insertion or a deletion stops here, with its type, its mode and its
    // parameters.
    if (!bEstSelectGraphique())
        return;

    if (eGetType() == eTypeRequete::Select)
    {
        // For a union the FROM tables are not entered as source files. An alias equal to the table
        // name is stored as empty, and the last argument marks a subquery for AjouteColonne.
        for (const IInfoFrom& stTable : stInstruction.tabFrom)
            AjouteFichierSource(pclCreeFicSrc(stTable.sNom,
                                              stTable.sAlias == stTable.sNom ? CTString() : stTable.sAlias, false,
                                              stTable.pclSousRequete ? 1 : 0));
    }
    // The order matters: columns look up the files entered above, and sorts then look up the
    // results by position.
    for (const stResultatSQL& stResultat : stInstruction.tabResultats)
        AjouteColonne(*this, stResultat);
    for (const stTriSQL& stTri : stInstruction.tabTris)
        AjouteTri(*this, stTri);
}

bool CRequete::bSynchroniseUnion(IGlobalAnalyse* piAnalyse)
{
    const CFicSrc* pclPremiere = pclGetFichierSource(0);
    const TRef<CRequete> pclPartie =
        pclPremiere ? pclChargeRequete(piGetProjet(), pclPremiere->sGetNom(), {}, {.bSansVerification = true})
                    : nullptr;
    // A union without a part, with a first part that does not load, or that is its own first part
    // is left unchanged.
    if (!pclPartie || pclPartie == this)
        return false;

    // The first part alone provides the results, whereas the parameters come from all the parts.
    SynchroniseRubriquesUnion(*pclPartie, piAnalyse ? TRef(piAnalyse) : piGetAnalyseRequete(this));
    SynchroniseParametresUnion();
    SetDiagrammeGenere(false);
    return true;
}

void CRequete::SynchroniseRubriquesUnion(CRequete& clPartie, IGlobalAnalyse* piAnalyse)
{
    TListe<CRubAlias> tabResultats;
    for (CRubAlias* pclModele : clPartie.tabGetRubriquesResultat())
    {
        // The item of that name; else the one in that place, taken as renamed, unless the part still has its name.
        TRef<CRubAlias> pclResultat = TRef(pclChercheRubriqueResultat(pclModele->sGetNom()));
        // The place is the number of results already settled. With A, B here and A, C in the part,
        // C is not found by name, B stands in its place and is unknown to the part, so B becomes
        // C.
        if (CRubAlias* pclEnPlace = pclGetRubriqueResultat(std::ssize(tabResultats));
            !pclResultat && pclEnPlace && !clPartie.pclChercheRubriqueResultat(pclEnPlace->sGetNom()))
            pclResultat = TRef(pclEnPlace);
        // An item serves once: when the part has two results of the same name, the second gets a
        // new item.
        if (!pclResultat || tabResultats.nGetIndice(pclResultat) >= 0)
            pclResultat = pclCreeRubAlias(nullptr, {});

        pclResultat->SetNom(pclModele->sGetNom());
        // When the type cannot be determined, the one of a default stInfoTypeRubrique is used.
        pclResultat->SetTypeRubrique(
            pclModele->bGetInfoType(piAnalyse, &clPartie).value_or(stInfoTypeRubrique()).eType);
        tabResultats.push_back(pclResultat);
    }
    // Replaced after the loop, which needs the former list and its name table to recognise the
    // items.
    m_stModele.tabResultats = std::move(tabResultats);
    ReconstruitNomsResultats();

    // The sorts are attached to the new results by name, which requires the table rebuilt just
    // above. A sort that finds no result is then removed.
    for (CRubTri* pclTri : tabGetRubriquesTri())
        pclTri->SetRubrique(TRef(pclChercheRubriqueResultat(pclTri->GetNomAffiche())));
    std::erase_if(m_stModele.tabTris, [](const CRubTri* pclTri) { return !pclTri->pclGetRubrique(); });
}
