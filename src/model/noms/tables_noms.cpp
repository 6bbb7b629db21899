/*
 * Keeps tables of names already taken, makes new names that do not clash with them, and carries
 * kinds of join across a rebuild of the join tree. Name makers for result items go from the wished
 * name to one drawn from the item, and end in sNumerote when a number is needed. They are const
 * and leave the table as it was, so a caller making several names in turn must enter each one
 * before asking for the next. The join table is filled by Memorise before the tree is rebuilt,
 * then read by Restaure.
 */
#include "model/noms/tables_noms.h"

#include "lib/hote.h"
#include "lib/ressources.h"
#include "model/global_analyse.h"
#include "model/libelles.h"
#include "model/noms/identificateurs.h"
#include "model/requete.h"
#include "model/rubriques/rub_agregat.h"
#include "textes/modele_libelles.h"

namespace
{
// The end-user reports product names a column after its caption.
CTString sNomPourUtilisateur(const CRubAnalyse& clRubrique, IGlobalAnalyse* piAnalyse)
{
    if (bEstProduitRapports())
    {
        if (const auto piRubrique =
                piChercheRubrique(piAnalyse, clRubrique.pszGetNomFichier(true), clRubrique.sGetNom()))
            return piRubrique->sGetNomLangue(pclGetApplicationHote()->langue());
    }
    return sGetAvantCrochet(clRubrique.sGetNom());
}

// The order counts: (A, B) and (B, A) give different keys, which lets the table record which file
// was on the left.
CTString sCleCouple(TextView sFichierA, TextView sFichierB)
{
    return os::format(u"%s$%s", sFichierA, sFichierB);
}

// Calls Visite(node, left file, right file) for each ON leaf that joins exactly two items.
// The files come in the order of the node's operands, whichever way round the condition is written.
template <class Visiteur>
void VisiteCouples(const CListeJointure& clJointures, Visiteur Visite)
{
    for (CNoeudJointureOperation* pclNoeud : clJointures.tabOperations())
    {
        for (const CCondJointure* pclCondition : pclNoeud->tabGetCondJointures())
        {
            CTTableauPtr<CRubAnalyse> tabRubriques = pclCondition->tabRubriquesAnalyse();
            if (tabRubriques.size() != 2)
                continue;
            // The swap follows the operands, so that the kind of join is read with the right file
            // on the left.
            if (pclNoeud->bEstInversee(*pclCondition))
                std::swap(tabRubriques[0], tabRubriques[1]);
            Visite(*pclNoeud, tabRubriques[0]->pszGetNomFichier(false), tabRubriques[1]->pszGetNomFichier(false));
        }
    }
}
}  // namespace

bool CHashNomLogique::bAjoute(TextView sNom)
{
    // The first spelling stays: adding "PRIX" after "Prix" answers false and changes nothing.
    if (contains(sNom))
        return false;
    m_clNoms.Ajoute(sNom, {});
    return true;
}

void CHashNomLogique::Copie(const CHashNomLogique& clAutre, bool bGardeActuels)
{
    // The names are listed before Vide, so copying a table onto itself does not lose them.
    const CTStringArray tabNoms = clAutre.tabGetNoms();
    if (!bGardeActuels)
        Vide();
    for (const CTString& sNom : tabNoms)
        bAjoute(sNom);
}

const CTString* CHashNomLogique::pCherche(TextView sNom) const
{
    const auto* pstEntree = m_clNoms.pstCherche(sNom);
    return pstEntree ? &pstEntree->cle : nullptr;
}

CTStringArray CHashNomLogique::tabGetNoms() const
{
    CTStringArray tabNoms;
    for (const auto& stEntree : m_clNoms.tabGetEntrees())
        tabNoms.push_back(stEntree.cle);
    return tabNoms;
}

CTString CHashNomLogique::sNumerote(TextView sBase) const
{
    // Takes the lowest free number: with "Formule1" and "Formule3" present, the base "Formule"
    // gives "Formule2". A number is added even when the bare base is free.
    for (int nNumero = 1;; ++nNumero)
    {
        CTString sNom = CTString(sBase) + os::toText(nNumero);
        if (!contains(sNom))
            return sNom;
    }
}

CHashNomRubrique::CHashNomRubrique(const CRequete& clRequete)
{
    // Result items may share a name; the table then holds it once, so its count can be lower than
    // theirs.
    for (const CRubAlias* pclResultat : clRequete.tabGetRubriquesResultat())
        bAjoute(pclResultat->sGetNom());
}

bool CHashNomRubrique::bNomDisponible(TextView sNom) const
{
    return bNomValide(sNom) && !contains(sNom);
}

bool CHashNomRubrique::bIdentificateurDisponible(TextView sNom) const
{
    return bNomIdentificateurValide(sNom) && !contains(sNom);
}

std::optional<CTString> CHashNomRubrique::GenereNomUnique(const CRubrique& clRubrique, TextView sSouhaite,
                                                          IGlobalAnalyse* piAnalyse) const
{
    // A result item gets sSouhaite back without any test, so the answer may be empty or already
    // taken.
    if (bIdentificateurDisponible(sSouhaite) || clRubrique.nGetType() == eGenreRubrique::Resultat)
        return sSouhaite;
    if (clRubrique.nGetType() == eGenreRubrique::Agregat)
        return sNomAgregat(static_cast<const CRubAgregat&>(clRubrique), piAnalyse);
    return sNomAvecPrefixe({}, clRubrique, piAnalyse).value_or(sSouhaite);
}

CTString CHashNomRubrique::GenereNomFormuleSiBesoin(TextView sSouhaite) const
{
    return bIdentificateurDisponible(sSouhaite) ? CTString(sSouhaite) : sNumerote(sChargeChaine(eTexte::RacineFormule));
}

// Every name that the item suggests is checked against the table as it is made, and is an identifier: the parts that
// are not are normalised, and the roots and numbers added are.
CTString CHashNomRubrique::GenereNomOuFormule(const CRubrique& clRubrique, IGlobalAnalyse* piAnalyse) const
{
    std::optional<CTString> sSuggere;
    // A result item is left out here and takes the numbered formula root, although sNomAvecPrefixe
    // could number its displayed name.
    if (clRubrique.nGetType() == eGenreRubrique::Agregat)
        sSuggere = sNomAgregat(static_cast<const CRubAgregat&>(clRubrique), piAnalyse);
    else if (clRubrique.nGetType() != eGenreRubrique::Resultat)
        sSuggere = sNomAvecPrefixe({}, clRubrique, piAnalyse);
    return sSuggere ? *std::move(sSuggere) : sNumerote(sChargeChaine(eTexte::RacineFormule));
}

std::optional<CTString> CHashNomRubrique::sNomAgregat(const CRubAgregat& clAgregat, IGlobalAnalyse* piAnalyse) const
{
    // Tested before the item, because a count is named without one.
    if (clAgregat.eGetAgregat() == eAgregat::Nombre)
        return sNumerote(sChargeChaine(eTexte::RacineComptage));
    if (!clAgregat.pclGetRubrique())
        return std::nullopt;
    return sNomAvecPrefixe(clLibelleAgregat(clAgregat.eGetAgregat()) + u'_', *clAgregat.pclGetRubrique(), piAnalyse);
}

std::optional<CTString> CHashNomRubrique::sNomAvecPrefixe(TextView sPrefixe, const CRubrique& clRubrique,
                                                          IGlobalAnalyse* piAnalyse) const
{
    // Normalising comes before numbering, so that the name checked against the table is the very
    // one returned.
    const auto sNumeroteRacine = [&](const CTString& sRacine)
    { return sNumerote(NormaliseNomIdentificateur(CTString(sPrefixe) + sRacine)); };

    switch (clRubrique.nGetType())
    {
    case eGenreRubrique::Analyse:
        return sNomRubriqueAnalyse(sPrefixe, static_cast<const CRubAnalyse&>(clRubrique), piAnalyse);
    case eGenreRubrique::Calcule:
        return sNumeroteRacine(sChargeChaine(eTexte::RacineFormule));
    case eGenreRubrique::FullText:
        return sNumeroteRacine(sChargeChaine(eTexte::RacineFullText));
    // Reached only for an aggregate over a result item, since both public callers turn result
    // items away first.
    case eGenreRubrique::Resultat:
        return sNumeroteRacine(clRubrique.GetNomAffiche());
    // An aggregate over another aggregate ends here: GenereNomUnique then answers nothing, and
    // GenereNomOuFormule falls back on the formula root.
    default:
        return std::nullopt;
    }
}

CTString CHashNomRubrique::sNomRubriqueAnalyse(TextView sPrefixe, const CRubAnalyse& clRubrique,
                                               IGlobalAnalyse* piAnalyse) const
{
    // The candidates in order, each made only when those before it are taken.
    CTString sCandidat = sNomPourUtilisateur(clRubrique, piAnalyse);
    // The prefix goes in before the validity test, which must judge the whole name.
    if (!sPrefixe.empty())
        sCandidat.insert(0, sPrefixe);
    if (!bNomIdentificateurValide(sCandidat))
        sCandidat = NettoieNomIdentificateur(sCandidat);
    if (!contains(sCandidat))
        return sCandidat;

    // Later candidates start again from the item's own name, even when the first one was its
    // caption.
    const CTString sRacine = CTString(sPrefixe) + sGetAvantCrochet(clRubrique.sGetNom());
    // Only a positive array index makes a candidate: with "Tel" taken and index 2, "Tel_2" is
    // tried before the file's suffix.
    if (const int nIndice = clRubrique.nGetIndiceTableau(); nIndice > 0)
    {
        sCandidat = NormaliseNomIdentificateur(sRacine + u'_' + os::toText(nIndice));
        if (!contains(sCandidat))
            return sCandidat;
    }
    sCandidat = NormaliseNomIdentificateur(sRacine + sSuffixeFichier(clRubrique.pszGetNomFichier(false)));
    return contains(sCandidat) ? sNumerote(sCandidat) : sCandidat;
}

CHashTableParam::CHashTableParam(const CRequete& clRequete)
{
    for (const CParam* pclParametre : clRequete.tabGetParametres())
        bAjoute(pclParametre->sGetNom());
}

CTStringArray CHashTableParam::GenereNomsUniques(int nNombre, TextView sBase) const
{
    const CTString sRacine = sChargeChaine(eTexte::RacineParametre) + CTString(sBase);

    CTStringArray tabNoms;
    // Number 0 stands for the bare root and is tried only with a base. For three names on "Nom"
    // with "ParamNom1" taken, the result is "ParamNom", "ParamNom2", "ParamNom3". The rising
    // number keeps the new names distinct from one another, and a count of zero or less gives an
    // empty list.
    for (int nNumero = sBase.empty() ? 1 : 0; std::ssize(tabNoms) < nNombre; ++nNumero)
    {
        CTString sCandidat = nNumero == 0 ? sRacine : CTString(sRacine + os::toText(nNumero));
        if (!contains(sCandidat))
            tabNoms.push_back(std::move(sCandidat));
    }
    return tabNoms;
}

void CHashOuterJoin::AjouteCouple(TextView sFichierA, TextView sFichierB, eTypeJointure eType)
{
    // A pair has one entry at most. Were the reverse one left, bChercheType(B, A) would find it
    // first and answer the old kind.
    RetireCouple(sFichierB, sFichierA);
    m_clTypes[sCleCouple(sFichierA, sFichierB)] = eType;
}

void CHashOuterJoin::RetireCouple(TextView sFichierA, TextView sFichierB)
{
    m_clTypes.erase(sCleCouple(sFichierA, sFichierB));
}

std::optional<eTypeJointure> CHashOuterJoin::bChercheType(TextView sFichierA, TextView sFichierB) const
{
    if (const auto it = m_clTypes.find(sCleCouple(sFichierA, sFichierB)); it != m_clTypes.end())
        return it->second;
    // The pair was recorded the other way round, so its kind is turned to suit A on the left.
    if (const auto it = m_clTypes.find(sCleCouple(sFichierB, sFichierA)); it != m_clTypes.end())
        return nTypeJointureInverse(it->second);
    return std::nullopt;
}

void CHashOuterJoin::Memorise(const CListeJointure& clJointures)
{
    // Kinds from an earlier tree must not survive. When several conditions join the same two
    // files, the last one visited decides.
    m_clTypes.clear();
    VisiteCouples(clJointures, [&](CNoeudJointureOperation& clNoeud, TextView sGauche, TextView sDroite)
                  { AjouteCouple(sGauche, sDroite, clNoeud.eGetTypeJointure()); });
}

void CHashOuterJoin::Restaure(const CListeJointure& clJointures) const
{
    // A pair that was not remembered becomes an inner join, whatever the node held. A node with
    // several two-item leaves is set once for each, so the last decides; a node with none keeps
    // its kind.
    VisiteCouples(clJointures, [&](CNoeudJointureOperation& clNoeud, TextView sGauche, TextView sDroite)
                  { clNoeud.SetTypeJointure(bChercheType(sGauche, sDroite).value_or(eTypeJointure::Interne)); });
}
