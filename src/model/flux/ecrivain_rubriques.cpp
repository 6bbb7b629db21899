/*
 * Stores the items of a query and the references between them. EcritReference chooses between a
 * short form, the index of a listed item, and a full one, which goes through EcritRubrique to the
 * fields of the item's genre. Those fields may hold further references, so an expression is
 * written depth first by mutual recursion, and a listed item ends its branch with an index. Items
 * that have no stored form, or lack a part they need, end the whole write with CFluxInvalide.
 */
#include "model/flux/ecrivain.h"
#include "model/rubriques/operateurs.h"
#include "model/rubriques/rub_agregat.h"
#include "model/rubriques/rub_calcule.h"
#include "model/rubriques/rub_full_text.h"

namespace
{
// The block that holds the fields of an item.
stFormatBloc stFormatDe(const CRubrique& clRubrique)
{
    switch (clRubrique.nGetType())
    {
    case eGenreRubrique::Analyse:
        return eBloc::RubAnalyse;
    case eGenreRubrique::Agregat:
        return eBloc::RubAgregat;
    case eGenreRubrique::FullText:
        return eBloc::RubFullText;
    case eGenreRubrique::Calcule:
        // The choice decides who can read the item. RubCalcule is written as 1203 and stays open
        // to readers from 1200 on, whereas the form with parameters demands 1400, so only queries
        // that use them shut older readers out. The test must stay the same as the one at the end
        // of EcritCalcul.
        return static_cast<const CRubCalculeEx&>(clRubrique).tabGetParametres().empty()
                   ? eBloc::RubCalcule
                   : eBloc::RubCalculeAvecParametres;
    default:
        return eBloc::Objet;
    }
}
}  // namespace

// A null item is valid here and is stored as the code Aucune alone. Where an item is
// indispensable, call EcritReferenceRequise.
void CEcrivainRequete::EcritReference(CRubrique* pclRubrique)
{
    if (!pclRubrique)
    {
        EcritCode(eReferenceRubrique::Aucune);
        return;
    }

    const eGenreRubrique eGenre = pclRubrique->nGetType();
    if (const int nIndice = nIndiceDe(pclRubrique); nIndice >= 0)
    {
        // Sort and group items have no form by index, so one found in the table stops the write.
        Exige(eGenre != eGenreRubrique::Tri && eGenre != eGenreRubrique::Groupe);
        EcritCode(eGenre);
        m_clBuffer.EcritInt(nIndice);
        return;
    }

    switch (eGenre)
    {
    case eGenreRubrique::Resultat:
        // A result item is known by its place in the SELECT list alone: one that has left it cannot be named.
        Exige(false);
        return;
    case eGenreRubrique::Tri:
    case eGenreRubrique::Groupe:
        // These only exist in their lists: what they stand for takes their place.
        EcritReferenceRequise(pclRubrique->pclGetRubrique());
        return;
    case eGenreRubrique::Analyse:
        // The plain genre code already announces an index, so a full record needs a code of its
        // own: 10 for an analysis item, 18 for a parameter item. Without it the reader would take
        // the start of the record for an index.
        EcritCode(eReferenceRubrique::AnalyseEnEntier);
        break;
    case eGenreRubrique::Parametre:
        EcritCode(eReferenceRubrique::ParametreEnEntier);
        break;
    default:
        // These genres are named in one way only, so their own code is enough.
        EcritCode(eGenre);
    }
    // The record does not repeat its genre. The code written just before is what tells the reader
    // which block and fields to expect.
    EcritRubrique(*pclRubrique);
}

void CEcrivainRequete::EcritReferenceRequise(CRubrique* pclRubrique)
{
    Exige(pclRubrique != nullptr);
    EcritReference(pclRubrique);
}

void CEcrivainRequete::EcritOperandes(const CRubrique& clRubrique)
{
    // The count lets the reader know where the operands end. One null operand makes the whole
    // query impossible to store.
    m_clBuffer.EcritInt(std::ssize(clRubrique.tabGetOperandes()));
    for (CRubrique* pclOperande : clRubrique.tabGetOperandes())
        EcritReferenceRequise(pclOperande);
}

void CEcrivainRequete::EcritRubrique(const CRubrique& clRubrique)
{
    // Two frames surround each item, as LitRubrique expects: a common one, then that of the genre.
    // Locals are destroyed in reverse order, so the inner one ends first.
    const CEcritureBloc clCadre = clOuvre(eBloc::Objet);
    const CEcritureBloc clBloc = clOuvre(stFormatDe(clRubrique));
    EcritChampsRubrique(clRubrique);
}

void CEcrivainRequete::EcritChampsRubrique(const CRubrique& clRubrique)
{
    // The genre code alone justifies each static_cast below, so a class must return the code of
    // its own type.
    switch (clRubrique.nGetType())
    {
    case eGenreRubrique::Resultat:
        return EcritResultat(static_cast<const CRubAlias&>(clRubrique));
    case eGenreRubrique::Tri:
        EcritCode(static_cast<const CRubTri&>(clRubrique).eGetSens());
        return EcritReferenceRequise(clRubrique.pclGetRubrique());
    case eGenreRubrique::Groupe:
        return EcritReferenceRequise(clRubrique.pclGetRubrique());
    case eGenreRubrique::Analyse:
        return EcritRubAnalyse(static_cast<const CRubAnalyse&>(clRubrique));
    case eGenreRubrique::Agregat:
    {
        const auto& clAgregat = static_cast<const CRubAgregat&>(clRubrique);
        EcritCode(clAgregat.eGetAgregat());
        // An aggregate may have no item, in which case Aucune is stored.
        EcritReference(clAgregat.pclGetRubriqueAgregee());
        m_clBuffer.EcritBool(clAgregat.bEstDistinct());
        return m_clBuffer.EcritBool(clAgregat.bEstCountEtoile());
    }
    case eGenreRubrique::Calcule:
        return EcritCalcul(static_cast<const CRubCalculeEx&>(clRubrique));
    case eGenreRubrique::Parametre:
        // The item must have a parameter, since the pointer is dereferenced here; its index comes
        // from NumeroteParametres.
        return EcritIndiceParametre(*static_cast<const CRubParametre&>(clRubrique).pclGetParametre());
    case eGenreRubrique::FullText:
        return EcritFullText(static_cast<const CRubFullText&>(clRubrique));
    default:
        return EcritChampsOperateur(clRubrique);
    }
}

void CEcrivainRequete::EcritChampsOperateur(const CRubrique& clRubrique)
{
    switch (clRubrique.nGetType())
    {
    case eGenreRubrique::OpBin:
        EcritCode(static_cast<const CRubOpBin&>(clRubrique).eGetOperation());
        // No count is stored, unlike in EcritOperandes: the genre itself implies two operands.
        for (CRubrique* pclOperande : clRubrique.tabGetOperandes())
            EcritReferenceRequise(pclOperande);
        return;
    case eGenreRubrique::OpUn:
        EcritCode(static_cast<const CRubOpUn&>(clRubrique).nGetCode());
        return EcritReferenceRequise(clRubrique.pclGetRubrique());
    case eGenreRubrique::NConst:
        return m_clBuffer.EcritDouble(static_cast<const CRubNConst&>(clRubrique).dGetValeur());
    case eGenreRubrique::StrConst:
        return m_clBuffer.EcritChaine(static_cast<const CRubStrConst&>(clRubrique).sGetValeur());
    case eGenreRubrique::OpStr:
    {
        const stAppelChaine& stAppel = static_cast<const CRubOpStr&>(clRubrique).stGetAppel();
        EcritCode(stAppel.nFonction);
        m_clBuffer << stAppel.sCaracteres;
        m_clBuffer.EcritInt(stAppel.nPremier);
        m_clBuffer.EcritInt(stAppel.nSecond);
        return EcritReference(clRubrique.pclGetRubrique());
    }
    default:
        // Last stop for every genre not handled above: a new one needs its own case, or any query
        // that contains it can no longer be saved.
        Exige(clRubrique.nGetType() == eGenreRubrique::OpNumerique);
        EcritCode(static_cast<const CRubOpNumerique&>(clRubrique).nGetFonction());
        return EcritOperandes(clRubrique);
    }
}

void CEcrivainRequete::EcritResultat(const CRubAlias& clResultat)
{
    m_clBuffer << clResultat.sGetNom();
    EcritCode(clResultat.nGetTypeRubrique());
    EcritReference(clResultat.pclGetRubrique());
}

void CEcrivainRequete::EcritRubAnalyse(const CRubAnalyse& clRubrique)
{
    // An item without a source file stores an empty alias, so the record holds four texts in every
    // case.
    const CFicSrc* pclFichier = clRubrique.pclGetFichier();
    m_clBuffer << clRubrique.pszGetNomComplet() << clRubrique.pszGetNomFichier(true)
               << (pclFichier ? pclFichier->sGetAlias() : CTString()) << clRubrique.sGetNom();
}

void CEcrivainRequete::EcritCalcul(const CRubCalculeEx& clCalcul)
{
    m_clBuffer << clCalcul.sGetNom() << clCalcul.sGetExpression();
    EcritCode(clCalcul.GetDefinition().eType);
    EcritOperandes(clCalcul);

    const stDetailResultat& stDetail = clCalcul.stGetDetailResultat();
    m_clBuffer.EcritDWord(stDetail.dwAttribut);
    m_clBuffer.EcritInt(stDetail.nChiffres);
    m_clBuffer.EcritInt(stDetail.nDecimales);

    // Without parameters not even a zero count is written, because the RubCalcule block chosen by
    // stFormatDe has no such field.
    if (clCalcul.tabGetParametres().empty())
        return;
    m_clBuffer.EcritInt(std::ssize(clCalcul.tabGetParametres()));
    for (const CParam* pclParametre : clCalcul.tabGetParametres())
        EcritValeurEtGenre(*pclParametre, true);
}

void CEcrivainRequete::EcritFullText(const CRubFullText& clRecherche)
{
    const CValSel* pclValeur = clRecherche.pclGetValeurRecherche();
    // The search value must exist and be of a simple genre; this is checked before any field is
    // written.
    Exige(pclValeur && bEstValeurSimple(pclValeur->nGetType()));

    EcritOperandes(clRecherche);
    EcritValeurEtGenre(*pclValeur, true);
    EcritReferenceRequise(clRecherche.pclGetRubrique());
    m_clBuffer.EcritBool(clRecherche.bTousLesMots());
}
