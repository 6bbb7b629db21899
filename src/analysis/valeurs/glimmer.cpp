/*
 * Offers the values of a query's item as named lists on the project's database. Opening takes the
 * lock and the database context; adding a list traces the item down to one file and one
 * expression, then declares the list on that context; reading goes by the index returned. A small
 * file becomes a sorted SQL query, a larger one an alias browsed in the file itself. The lists
 * belong to one item at a time, so asking for another item ends the indexes given before. Without
 * a successful opening, adding a list returns -1 and leaves the error text empty.
 */
#include "analysis/valeurs/glimmer.h"

#include "lib/ressources.h"
#include "model/noms/identificateurs.h"
#include "model/rubriques/rub_analyse.h"
#include "model/sql/contexte_generation.h"
#include "textes/listes_valeurs.h"

struct CReqGlimmer::stSource
{
    // "SELECT DISTINCT Client.Code FROM Client ORDER BY 1". The model writes each name, so that any name is safe.
    CTString sSQL(IFichierGenerique& iFichier, eMode eContenu) const
    {
        CContexteGenerationSQL clContexte;
        CTStringArray tabColonnes{sExpression};
        // In Liste mode the file's other columns follow. The item itself is skipped, as it already
        // stands first.
        for (int nAutre = 0; eContenu == eMode::Liste && nAutre < iFichier.nGetNbRubrique(); ++nAutre)
            if (const CTString sAutre = iFichier.piGetRubriqueIndice(nAutre)->pszGetNom(); !bMemeNom(sAutre, sRubrique))
                tabColonnes.push_back(pclCreeRubAnalyse(pclFichier, sAutre)->GetSQL(clContexte));
        // ORDER BY 1 sorts on the first column, so the item's expression must stay at the head of
        // tabColonnes.
        return os::format(u"SELECT %s%s FROM %s ORDER BY 1", eContenu == eMode::Distinct ? u"DISTINCT " : u"",
                          tabColonnes.sJoint(u", "), pclFichier->GetSQL());
    }

    TRef<CFicSrc> pclFichier;
    CTString sRubrique;  // empty for a calculated item
    CTString sExpression;
};

CReqGlimmer::~CReqGlimmer()
{
    // Runs before any member is destroyed, so the lists are freed while the lock is still held.
    // The lock is declared first among the members and so goes last.
    LibereContextes();
}

bool CReqGlimmer::bOuvreContexteBase(IGlobalAnalyse* piAnalyse)
{
    // Once open, a later call keeps the first context, whatever analysis it is given.
    if (m_piBase || !piAnalyse)
        return m_piBase != nullptr;

    // The lock comes before the request for the context, and is given back if there is none, so a
    // failed opening holds nothing and can be tried again.
    m_clVerrou.emplace();
    m_piAnalyse = TRef(piAnalyse);
    m_piDescription = piAnalyse->piGetDescriptionAnalyse(false);
    m_piBase = m_piDescription ? m_piDescription->contexteBase() : nullptr;
    if (!m_piBase)
        m_clVerrou.reset();
    return m_piBase != nullptr;
}

int CReqGlimmer::nAjouteContexte(CRequete& clRequete, CRubrique& clRubrique, eMode eContenu)
{
    m_sErreur.clear();
    // The item is compared by its address: another object drops the lists even if it stands for
    // the same column.
    if (m_pclRubrique != &clRubrique)
        LibereContextes();
    m_pclRubrique = TRef(&clRubrique);
    if (!m_piBase)
        return -1;

    // One fixed name for each mode, so an item has two lists at most and the name is enough to
    // find one again. Asking for Distinct, Liste, then Distinct gives 0, 1, 0 when the
    // declarations succeed.
    _stCtxReqGlimmer stContexte{eContenu == eMode::Distinct ? u"@@@Req@@@InitGlimmerDistinct@@@"
                                                            : u"@@@Req@@@InitGlimmerListe@@@"};
    const int nConnu = m_tabContextes.nChercheSi([&](const auto& stAutre) { return stAutre.sNom == stContexte.sNom; });
    if (nConnu >= 0)
        return nConnu;

    const std::optional<stSource> stOrigine = stChercheSource(clRequete, clRubrique);
    if (!stOrigine || !bDeclare(stContexte, *stOrigine, eContenu))
        return -1;
    // Kept only once declared: a failure leaves no entry, and the next request tries again.
    m_tabContextes.push_back(stContexte);
    return std::ssize(m_tabContextes) - 1;
}

std::optional<CReqGlimmer::stSource> CReqGlimmer::stChercheSource(CRequete& clRequete, CRubrique& clRubrique)
{
    const eGenreRubrique eGenre = clRubrique.nGetType();
    const bool bEnveloppe =
        eGenre == eGenreRubrique::Resultat || eGenre == eGenreRubrique::Tri || eGenre == eGenreRubrique::Groupe;
    // Results, sorts and groups wrap another item, so the search goes down until it meets one that
    // is not a wrapper. An empty wrapper falls through to the refusal below.
    if (bEnveloppe && clRubrique.pclGetRubrique())
        return stChercheSource(clRequete, *clRubrique.pclGetRubrique());

    const CTTableauPtr<CRubAnalyse> tabLues = clRubrique.tabRubriquesAnalyse();
    if ((eGenre != eGenreRubrique::Analyse && eGenre != eGenreRubrique::Calcule) || tabLues.empty() ||
        !tabLues.front()->pclGetFichier() || tabLues.front()->bNomVide())
    {
        bEchoue(sChargeChaine(eTexte::ValeursIllisibles));
        return std::nullopt;
    }

    // The SELECT has a single file in its FROM, so everything that a calculated item reads must
    // come from the file of the first item read.
    CFicSrc* pclFichier = tabLues.front()->pclGetFichier();
    if (tabLues.nChercheSi([&](const CRubAnalyse* pclLue)
                           { return !pclFichier->bMemeFichier(pclLue->pclGetFichier()); }) >= 0)
    {
        bEchoue(sChargeChaine(eTexte::ValeursPlusieursFichiers));
        return std::nullopt;
    }

    CContexteGenerationSQL clContexte(clRequete, {.bUneLigne = true});
    // The empty item name marks a calculation; bDeclare relies on it to refuse a large file.
    if (eGenre == eGenreRubrique::Calcule)
        return stSource{TRef(pclFichier), {}, clRubrique.GetSQL(clContexte)};
    const CTString sRubrique = sGetAvantCrochet(tabLues.front()->sGetNom());
    return stSource{TRef(pclFichier), sRubrique, pclCreeRubAnalyse(pclFichier, sRubrique)->GetSQL(clContexte)};
}

bool CReqGlimmer::bDeclare(_stCtxReqGlimmer& stContexte, const stSource& stOrigine, eMode eContenu)
{
    const CTString& sFichier = stOrigine.pclFichier->sGetNom();
    const TRef<IFichierGenerique> piFichier = m_piAnalyse->piGetFichierParNom(sFichier);
    if (!piFichier)
        return bEchoue(clFormateMessageRes(eTexte::ValeursFichierInconnu, sFichier));
    // A value here means failure even when its text is empty; a general message then takes its
    // place.
    if (const std::optional<CTString> sErreur = m_piDescription->erreurFichier(sFichier))
        return bEchoue(sErreur->empty() ? clFormateMessageRes(eTexte::ValeursFichierFerme, sFichier)
                                        : CTString(*sErreur));

    // The bound passed is one above the threshold, to tell 10000 records, still small, from 10001.
    stContexte.bPetitFichier = m_piBase->nombreEnregistrements(sFichier, nMAX_PETIT_FICHIER + 1) <= nMAX_PETIT_FICHIER;
    // An alias browses the file by one of its items, and a calculation has none to give.
    if (!stContexte.bPetitFichier && stOrigine.sRubrique.empty())
        return bEchoue(sChargeChaine(eTexte::ValeursTropNombreuses));

    const TRef<IRubriqueGenerique> piRubrique = piFichier->piGetRubrique(stOrigine.sRubrique);
    stContexte.bCle = piRubrique && piRubrique->eGetGenreCle() != eGenreCle::Aucune;
    const bool bDeclaree =
        stContexte.bPetitFichier
            ? m_piBase->declareRequete(stContexte.sNom, stOrigine.sSQL(*piFichier, eContenu))
            : m_piBase->declareAlias(stContexte.sNom, sFichier, stOrigine.sRubrique, eContenu == eMode::Distinct);
    return bDeclaree || bEchoue(sChargeChaine(eTexte::ValeursIllisibles));
}

// Returns false so that a caller can record the error and fail in one expression.
bool CReqGlimmer::bEchoue(CTString sErreur)
{
    m_sErreur = std::move(sErreur);
    return false;
}

void CReqGlimmer::LibereContextes()
{
    // A list can exist only after a successful opening, so m_piBase is not null inside this loop.
    for (const _stCtxReqGlimmer& stContexte : m_tabContextes)
        m_piBase->libere(stContexte.sNom);
    m_tabContextes.clear();
}

const CReqGlimmer::_stCtxReqGlimmer* CReqGlimmer::pclGetContexte(int nContexte) const
{
    return m_tabContextes.bIndiceValide(nContexte) ? &m_tabContextes[nContexte] : nullptr;
}

void CReqGlimmer::PositionneContexte(int nContexte, TextView sValeur)
{
    const _stCtxReqGlimmer& stContexte = m_tabContextes.at(nContexte);
    // Does nothing for a small file, for an item that is not a key, or for an empty value; the
    // reading position then stays where it was.
    if (!stContexte.bPetitFichier && stContexte.bCle && !sValeur.empty())
        m_piBase->positionne(stContexte.sNom, sValeur);
}

stPageDonnees CReqGlimmer::stLit(int nContexte, eSensLecture eSens, int nNombre)
{
    return m_piBase->lit(m_tabContextes.at(nContexte).sNom, eSens, nNombre);
}
