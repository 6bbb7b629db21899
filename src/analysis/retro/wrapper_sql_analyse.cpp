/*
 * Calls the SQL analyser service, keeps its last result and translates its vocabulary into the
 * model's. bAnalyse has to come first, since the instruction and its type are read from the tree
 * that it leaves; the other functions are conversions that depend on their argument alone.
 */
#include "analysis/retro/wrapper_sql_analyse.h"

#include "model/services.h"

bool CWrapperSQLAnalyse::bAnalyse(TextView sSQL)
{
    const ISqlAnalyse* piAnalyseur = piGetAnalyseurSQL();
    // Without the service or the analysis an empty result replaces the former one, and the call
    // fails like one on a text that is not recognised.
    m_stResultat = piAnalyseur && m_piAnalyse ? piAnalyseur->analyse(sSQL, *m_piAnalyse) : stAnalyseSQL();
    return m_stResultat.pclArbre != nullptr;
}

const stInstructionSQL* CWrapperSQLAnalyse::pstGetInstruction() const
{
    // Points into the kept result, which the next bAnalyse replaces.
    return m_stResultat.pclArbre ? &m_stResultat.pclArbre->stInstruction : nullptr;
}

eInstructionSQL CWrapperSQLAnalyse::nGetTypeRequete() const
{
    const stInstructionSQL* pstInstruction = pstGetInstruction();
    if (!pstInstruction)
        return eInstructionSQL::Aucune;
    // The first part of a union has a kind of its own, so only the presence of other parts tells a
    // union.
    return pstInstruction->tabAutresParties.empty() ? pstInstruction->eGenre : eInstructionSQL::Union;
}

eOperateur CWrapperSQLAnalyse::nGetOperateurComparaison(const stNoeudSQL& stNoeud)
{
    struct stCorrespondance
    {
        eNoeudSQL eGenre;
        eOperateur eDirect;
        eOperateur eNie;
    };
    using enum eOperateur;
    // A negation becomes the opposite operator: NOT (a > 5) gives a <= 5.
    constexpr stCorrespondance tabCorrespondances[] = {
        {eNoeudSQL::Egal, Egal, Different},
        {eNoeudSQL::Different, Different, Egal},
        {eNoeudSQL::Superieur, Superieur, InferieurOuEgal},
        {eNoeudSQL::SuperieurOuEgal, SuperieurOuEgal, Inferieur},
        {eNoeudSQL::Inferieur, Inferieur, SuperieurOuEgal},
        {eNoeudSQL::InferieurOuEgal, InferieurOuEgal, Superieur},
        {eNoeudSQL::Entre, Entre, PasEntre},
        {eNoeudSQL::Dans, DansListe, PasDansListe},
        {eNoeudSQL::EstNul, EstNull, PasNull},
    };
    for (const stCorrespondance& stLigne : tabCorrespondances)
        if (stLigne.eGenre == stNoeud.eGenre)
            return stNoeud.bNon ? stLigne.eNie : stLigne.eDirect;
    // A kind that the table lacks ends here whatever bNon says, so a new comparison needs its line
    // above.
    return Egal;
}

eOperateur CWrapperSQLAnalyse::nGetOperateurLike(const stNoeudSQL& stNoeud)
{
    using enum eOperateur;
    // The first flag found set decides, so the order of the tests counts if a pattern has several.
    if (stNoeud.stMotif.bCommencePar)
        return stNoeud.bNon ? NeCommencePasPar : CommencePar;
    if (stNoeud.stMotif.bFinitPar)
        return stNoeud.bNon ? NeFinitPasPar : FinitPar;
    if (stNoeud.stMotif.bContient)
        return stNoeud.bNon ? NeContientPas : Contient;
    return stNoeud.bNon ? NeCorrespondPas : Correspond;
}

eAgregat CWrapperSQLAnalyse::nGetAgregat(eNoeudSQL eGenre)
{
    switch (eGenre)
    {
    case eNoeudSQL::Moyenne:
        return eAgregat::Moyenne;
    case eNoeudSQL::Somme:
        return eAgregat::Somme;
    case eNoeudSQL::Minimum:
        return eAgregat::Minimum;
    case eNoeudSQL::Maximum:
        return eAgregat::Maximum;
    case eNoeudSQL::Compte:
        return eAgregat::Nombre;
    default:
        return eAgregat::Aucun;
    }
}

eModeLimite CWrapperSQLAnalyse::nGetTypeLimite(eLimiteSQL eGenre)
{
    switch (eGenre)
    {
    case eLimiteSQL::Top:
        return eModeLimite::Top;
    case eLimiteSQL::Bottom:
        return eModeLimite::Bottom;
    case eLimiteSQL::Limit:
        return eModeLimite::Limit;
    default:
        // ConstruitLimite stops at this mode, without reading the count or the offset.
        return eModeLimite::Tous;
    }
}

eTypeJointure CWrapperSQLAnalyse::eGetTypeJointure(eJointureSQL eGenre)
{
    return static_cast<eTypeJointure>(eGenre);  // the analyser uses the model's numbers
}

CTString CWrapperSQLAnalyse::GetNomRubrique(const stColonneSQL& stColonne)
{
    // Index 3 of Tel gives Tel[3]; with 0 the name stays bare.
    return stColonne.nIndice > 0 ? os::format(u"%s[%d]", stColonne.sRubrique, stColonne.nIndice) : stColonne.sRubrique;
}
