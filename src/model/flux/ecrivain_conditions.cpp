// Values, conditions, their trees, and the joins.

#include "model/flux/ecrivain.h"

// Identity comes first, then the name: a condition that holds its own copy of parameter P1 is
// written with the index of the listed P1.
void CEcrivainRequete::EcritIndiceParametre(const CParam& clParametre)
{
    const int nIndice = nIndiceDe(&clParametre);
    const auto itHomonyme = m_clIndicesParametres.find(clParametre.sGetNom());
    // Required even when the object itself is listed, so the table of names must be filled before
    // any condition that uses a parameter by index is written.
    Exige(itHomonyme != m_clIndicesParametres.end());
    EcritCode(nIndice >= 0 ? nIndice : itHomonyme->second);
}

void CEcrivainRequete::EcritValeur(const CValSel& clValeur)
{
    const CEcritureBloc clBloc = clOuvre(eBloc::Valeur);
    // The fields have a block of their own inside this one, and the comment follows it whatever
    // the kind of value.
    EcritChampsValeur(clValeur);
    m_clBuffer << clValeur.GetCommentaire();
}

void CEcrivainRequete::EcritChampsValeur(const CValSel& clValeur)
{
    // The kind is not written here: EcritValeurEtGenre puts it ahead of the value. A NULL value
    // matches no branch below and leaves the block empty.
    const CEcritureBloc clBloc = clOuvre(bEstValeurSimple(clValeur.nGetType()) ? eBloc::Valeur : eBloc::Objet);
    if (const auto* pclConstante = dynamic_cast<const CValeur*>(&clValeur))
    {
        m_clBuffer << pclConstante->sGetValeur();
        m_clBuffer.EcritInt(static_cast<int>(pclConstante->eGetForme()));
    }
    else if (const auto* pclParametre = dynamic_cast<const CParam*>(&clValeur))
    {
        m_clBuffer << pclParametre->sGetNom() << pclParametre->sGetValeur();
        m_clBuffer.EcritBool(pclParametre->bEstActif());
        m_clBuffer.EcritDWord(pclParametre->dwGetOption());
    }
    else if (const auto* pclSousRequete = dynamic_cast<const CSousRequete*>(&clValeur))
    {
        m_clBuffer << pclSousRequete->sGetNomRequete();
    }
    else if (const auto* pclTextes = dynamic_cast<const CListeIN*>(&clValeur))
    {
        m_clBuffer.EcritInt(std::ssize(pclTextes->tabGetTextes()));
        for (const CTString& sTexte : pclTextes->tabGetTextes())
            m_clBuffer << sTexte;
    }
    else if (const auto* pclListe = dynamic_cast<const CListeValParamIN*>(&clValeur))
    {
        m_clBuffer.EcritInt(pclListe->nGetNbValeurs());
        for (const CValSel* pclElement : pclListe->tabGetValeurs())
        {
            // False: a parameter inside a list is written in full, even in a condition that names
            // its direct parameters by index. For P1 alone the condition holds an index; for IN
            // (1, P1) the list holds P1's name, test value, state and option.
            Exige(bEstValeurSimple(pclElement->nGetType()));
            EcritValeurEtGenre(*pclElement, false);
        }
    }
}

void CEcrivainRequete::EcritValeurEtGenre(const CValSel& clValeur, bool bParametreParIndice)
{
    EcritCode(clValeur.nGetType());
    // The cast relies on the kind alone, so a class that answers Parametre must derive from
    // CParam.
    if (bParametreParIndice && clValeur.nGetType() == eGenreValeur::Parametre)
        EcritIndiceParametre(static_cast<const CParam&>(clValeur));
    else
        EcritValeur(clValeur);
}

// What the record of a listed condition and that of the reserve start with.
void CEcrivainRequete::EcritComparaison(const CCondSel& clCondition, bool bParametresParIndice)
{
    EcritReference(clCondition.pclGetRubrique());
    m_clBuffer.EcritInt(clCondition.nGetNumero());
    m_clBuffer.EcritDWord(0);
    Exige(static_cast<int>(clCondition.eGetComparaison()) < nNbOperateurs);
    EcritCode(clCondition.eGetComparaison());

    const CValSel* pclSeconde = clCondition.pclGetValeur2();
    Exige(!pclSeconde || bEstValeurSimple(pclSeconde->nGetType()));
    // A flag precedes each value, and the first false one ends the record's values. No value gives
    // false; one gives true, value, false; two give true, value, true, value. The return leaves
    // the method, so a field added after this loop would be missing whenever a value is absent.
    for (const CValSel* pclValeur : {static_cast<const CValSel*>(clCondition.pclGetValeur()), pclSeconde})
    {
        m_clBuffer.EcritBool(pclValeur != nullptr);
        if (!pclValeur)
            return;
        EcritValeurEtGenre(*pclValeur, bParametresParIndice);
    }
}

void CEcrivainRequete::EcritDetailGroupe(const CCondSel& clCondition)
{
    if (const auto* pclGroupe = dynamic_cast<const CCondSelGroupe*>(&clCondition))
    {
        const CEcritureBloc clBloc = clOuvre(eBloc::DetailGroupe);
        EcritCode(pclGroupe->eGetAgregat());
        m_clBuffer.EcritBool(pclGroupe->stGetAgregat().bDistinct);
        m_clBuffer.EcritBool(pclGroupe->stGetAgregat().bCountEtoile);
    }
    else if (clCondition.nGetTypeCondition() == eTypeCondition::Jointure)
    {
        // A join condition has no detail but still takes an empty block, whereas one that is
        // neither a group nor a join condition writes nothing. The record's layout thus depends on
        // a type that it does not state.
        const CEcritureBloc clBlocVide = clOuvre(eBloc::Objet);
    }
}

void CEcrivainRequete::EcritCondition(const CCondSel& clCondition)
{
    const CEcritureBloc clBloc = clOuvre(eBloc::Condition);
    EcritComparaison(clCondition, true);
    EcritDetailGroupe(clCondition);
    m_clBuffer << clCondition.GetCommentaire();
    EcritReference(clCondition.pclGetRubriqueDroite());
}

void CEcrivainRequete::EcritReserve(CCondSel& clCondition)
{
    const CEcritureBloc clBloc = clOuvre(eBloc::Condition);
    // Unlike a listed condition, the reserve carries its parameters in full, and no comment.
    EcritComparaison(clCondition, false);
    // -1 when the reserve is not one of the listed conditions. EcritInt is needed for it, as
    // EcritCode refuses negative numbers.
    m_clBuffer.EcritInt(nIndiceDe(&clCondition));
    m_clBuffer.EcritDWord(clCondition.dwRenouvelleIdentifiant());
    EcritDetailGroupe(clCondition);
    EcritReference(clCondition.pclGetRubriqueDroite());
}

// Depth first, each group giving its number of children before them. For A AND (B OR C), with
// leaves listed as 0, 1, 2: AND, then a block with AND, 2, identifier, leaf 0, OR, and a block
// with OR, 2, identifier, leaf 1, leaf 2. A missing node is a single code.
void CEcrivainRequete::EcritNoeudCondition(CNoeudCondition* pclNoeud, const IAccesConditionFeuille& clFeuilles)
{
    if (!pclNoeud)
    {
        EcritCode(nSansNoeudCondition);
        return;
    }

    EcritCode(pclNoeud->nGetOperateur());
    if (const auto* pclFeuille = dynamic_cast<const CCondSel*>(pclNoeud))
    {
        // The tree may hold a twin of the listed condition.
        const eTypeCondition eType = pclFeuille->nGetTypeCondition();
        // The index map serves all the lists, so a position found there may belong to another one.
        // It counts only if this list holds the very same object at that place; otherwise the list
        // is searched for an equivalent leaf, and having none is an error.
        const bool bListee = clFeuilles.pclGetFeuille(nIndiceDe(pclFeuille), eType) == pclFeuille;
        const int nIndice = bListee ? nIndiceDe(pclFeuille) : clFeuilles.nChercheFeuille(pclFeuille, eType);
        Exige(nIndice >= 0);
        m_clBuffer.EcritInt(nIndice);
        m_clBuffer.EcritDWord(pclNoeud->dwRenouvelleIdentifiant());
        return;
    }

    const CEcritureBloc clBloc = clOuvre(eBloc::Objet);
    // The operator stands twice, ahead of the block as for a leaf and again inside it; dropping
    // either would shift the fields that follow.
    EcritCode(pclNoeud->nGetOperateur());
    EcritCode(pclNoeud->tabGetFils().size());
    m_clBuffer.EcritDWord(pclNoeud->dwRenouvelleIdentifiant());
    for (CNoeudCondition* pclFils : pclNoeud->tabGetFils())
        EcritNoeudCondition(pclFils, clFeuilles);
}

void CEcrivainRequete::EcritArbre(const CConditionBase& clArbre, const IAccesConditionFeuille& clFeuilles)
{
    const CEcritureBloc clBloc = clOuvre(eBloc::Objet);
    EcritNoeudCondition(clArbre.pclGetRacine(), clFeuilles);

    auto* pclReserve = dynamic_cast<CCondSel*>(clArbre.pclGetReserve());
    if (!pclReserve)
    {
        EcritCode(nSansNoeudCondition);
        return;
    }
    // The record does not give the type of the reserve, so it must be the tree's own.
    Exige(pclReserve->nGetTypeCondition() == clArbre.eGetType());
    EcritCode(eOperateurNoeud::Feuille);
    EcritReserve(*pclReserve);
}

void CEcrivainRequete::EcritClause(const stFormatBloc& stFormat, eTypeCondition eType)
{
    const TListe<CCondSel>& tabFeuilles = m_clRequete.tabGetFeuilles(eType);
    // For the same reason, a leaf of another type is refused before the block is opened.
    Exige(!tabFeuilles.pclChercheSi([&](const CCondSel* pclFeuille)
                                    { return pclFeuille->nGetTypeCondition() != eType; }));

    const CEcritureBloc clBloc = clOuvre(stFormat);
    // The leaves must come before the tree, which names them by the indices registered here.
    EcritElements(tabFeuilles, &CEcrivainRequete::EcritCondition);
    EcritArbre(*m_clRequete.pclGetConditionBase(eType), m_clRequete);
}

void CEcrivainRequete::EcritNoeudJointure(CNoeudJointureBase* pclNoeud)
{
    if (!pclNoeud)
    {
        EcritCode(nSansNoeudJointure);
        return;
    }

    EcritCode(pclNoeud->nGetType());
    const CEcritureBloc clBloc = clOuvre(eBloc::Objet);
    m_clBuffer.EcritDWord(pclNoeud->dwRenouvelleIdentifiant());

    const CNoeudJointureOperation* pclOperation = pclNoeud->pclGetOperation();
    if (!pclOperation)
    {
        // Looked up by alias, or by name without one, and not by identity: CLIENT as C1 and CLIENT
        // as C2 are two different sources.
        const int nFichier = m_clRequete.nChercheFichierSource(pclNoeud->pclGetFichierGauche()->sGetAliasOuNom());
        Exige(nFichier >= 0);
        m_clBuffer.EcritInt(nFichier);
        return;
    }

    EcritCode(pclOperation->eGetTypeJointure());
    EcritNoeudJointure(pclOperation->pclGetGauche());
    EcritNoeudJointure(pclOperation->pclGetDroite());
    // The operation's own list, then its tree, whose leaves are looked up in the operation and not
    // in the query. Both children have been written by then, with their own lists counted from 0.
    EcritListe(eBloc::FeuillesJointure, pclOperation->tabGetCondJointures(), &CEcrivainRequete::EcritCondition);
    EcritArbre(pclOperation->clGetConditions(), *pclOperation);
}

void CEcrivainRequete::EcritJointures()
{
    const CListeJointure& clJointures = m_clRequete.clGetJointures();
    const CEcritureBloc clBloc = clOuvre(eBloc::Jointures);
    const CEcritureBloc clBlocListe = clOuvre(eBloc::ListeJointure);
    {
        // The inner braces end the root's block before the two lists, which stand beside it and
        // not within it.
        const CEcritureBloc clBlocRacine = clOuvre(eBloc::RacineJointure);
        EcritNoeudJointure(clJointures.pclGetRacine());
    }
    EcritListe(eBloc::JointuresAjoutees, clJointures.tabGetCondJointures(), &CEcrivainRequete::EcritCondition);
    EcritListe(eBloc::LiensSupprimes, clJointures.tabGetLiensSupprimes(), &CEcrivainRequete::EcritCondition);
}
