/*
 * Writes a query into a buffer as nested blocks, each opened with its format's version and the
 * lowest reader version. Lists go first and register their elements, so that later records can
 * name a shared object by its position instead of repeating it. The order of the calls is
 * therefore part of the format: a reference written before its list finds no index. A value that
 * fails a check stops the writing.
 */
#pragma once

#include "lib/buffer/bloc.h"
#include "model/flux/format.h"
#include "model/requete.h"

class CRubCalculeEx;
class CRubFullText;

// Writes one query, once. Throws CFluxInvalide rather than write what the reader would refuse.
class CEcrivainRequete
{
public:
    // Both are held by reference and must outlive the writer. The query is not const because
    // writing its trees calls dwRenouvelleIdentifiant on their nodes.
    CEcrivainRequete(CRequete& clRequete, CTQBuffer& clBuffer) : m_clRequete(clRequete), m_clBuffer(clBuffer) {}

    void EcritRequete();

private:
    CEcritureBloc clOuvre(const stFormatBloc& stFormat)
    {
        return {m_clBuffer, stFormat.dwVersion, stFormat.dwLecteurMin};
    }

    template <class Code>
    void EcritCode(Code eCode)
    {
        // The cast also catches negative codes: -1 becomes a huge unsigned number and is refused
        // like anything above 65535.
        Exige(static_cast<unsigned>(eCode) <= UINT16_MAX);
        m_clBuffer.EcritWord(static_cast<std::uint16_t>(eCode));
    }

    // The count, then each element. From then on, records may name the elements by their index.
    template <class T, class Ecrivain>
    void EcritElements(const TListe<T>& tabElements, Ecrivain EcritElement)
    {
        m_clBuffer.EcritInt(std::ssize(tabElements));
        for (const TRef<T>& pclElement : tabElements)
            (this->*EcritElement)(*pclElement);
        // Done after the whole list, so an element's own record cannot name an element of the same
        // list. emplace keeps the first index: an object already registered by an earlier list
        // keeps the position it had there.
        for (int nIndice = 0; nIndice < std::ssize(tabElements); ++nIndice)
            m_clIndices.emplace(tabElements[nIndice].get(), nIndice);
    }

    template <class T, class Ecrivain>
    void EcritListe(const stFormatBloc& stFormat, const TListe<T>& tabElements, Ecrivain EcritElement)
    {
        const CEcritureBloc clBloc = clOuvre(stFormat);
        EcritElements(tabElements, EcritElement);
    }

    // -1 unless its list has been written.
    int nIndiceDe(const CObjetModele* pclObjet) const;

    // ecrivain_requete.cpp
    void EcritEntete();
    void EcritCorps();
    void EcritGraphique();
    void EcritSQLAnalyse();
    void EcritSelect();
    void EcritUnion();
    void EcritModification(const stFormatBloc& stFormat);
    void EcritOptions();
    void NumeroteParametres();
    void EcritParametres();
    void EcritFichier(const CFicSrc& clFichier);
    void EcritAffectation(const CInsertRubrique& clAffectation);
    void EcritJournal();

    // ecrivain_rubriques.cpp
    void EcritReference(CRubrique* pclRubrique);
    void EcritReferenceRequise(CRubrique* pclRubrique);
    void EcritOperandes(const CRubrique& clRubrique);
    void EcritRubrique(const CRubrique& clRubrique);
    void EcritChampsRubrique(const CRubrique& clRubrique);
    void EcritChampsOperateur(const CRubrique& clRubrique);
    void EcritResultat(const CRubAlias& clResultat);
    void EcritRubAnalyse(const CRubAnalyse& clRubrique);
    void EcritCalcul(const CRubCalculeEx& clCalcul);
    void EcritFullText(const CRubFullText& clRecherche);

    // ecrivain_conditions.cpp
    void EcritIndiceParametre(const CParam& clParametre);
    void EcritValeur(const CValSel& clValeur);
    void EcritChampsValeur(const CValSel& clValeur);
    void EcritValeurEtGenre(const CValSel& clValeur, bool bParametreParIndice);
    void EcritComparaison(const CCondSel& clCondition, bool bParametresParIndice);
    void EcritDetailGroupe(const CCondSel& clCondition);
    void EcritCondition(const CCondSel& clCondition);
    void EcritReserve(CCondSel& clCondition);
    void EcritNoeudCondition(CNoeudCondition* pclNoeud, const IAccesConditionFeuille& clFeuilles);
    void EcritArbre(const CConditionBase& clArbre, const IAccesConditionFeuille& clFeuilles);
    void EcritClause(const stFormatBloc& stFormat, eTypeCondition eType);
    void EcritNoeudJointure(CNoeudJointureBase* pclNoeud);
    void EcritJointures();

    CRequete& m_clRequete;
    CTQBuffer& m_clBuffer;
    // Keyed by address, so the objects must stay alive until the end of the writing. All the lists
    // share this map, and an index does not tell which list it belongs to.
    std::unordered_map<const CObjetModele*, int> m_clIndices;
    // By name, for a parameter used through another object than the listed one.
    CTTableNoms<int> m_clIndicesParametres;
    TListe<CParam> m_tabParametres;  // as written
};
