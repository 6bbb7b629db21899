#pragma once

#include "lib/buffer/bloc.h"
#include "model/flux/format.h"
#include "model/requete.h"

// Reads one query, once, from a stream of any version. Throws CFluxInvalide on whatever makes no query.
//
// The streams without blocks hold the oldest form of each record. For them LitBloc reads no frame and gives version 0,
// so one function reads a record in all its forms.
class CLecteurRequete
{
public:
    CLecteurRequete(CRequete& clRequete, CTQBuffer& clBuffer) : m_clRequete(clRequete), m_clBuffer(clBuffer) {}

    void LitRequete();

    bool bVersionInconnue() const { return m_nVersion < nPremiereVersionLisible; }

private:
    // Far beyond any real query, and well within the stack.
    static constexpr int nProfondeurMax = 400;

    // A join of two items, as streams held them before the join tree.
    struct CJointure
    {
        TRef<CRubAnalyse> pclGauche;
        TRef<CRubAnalyse> pclDroite;
        eTypeJointure eType = eTypeJointure::Interne;

        TRef<CCondJointure> pclCreeCondition() const
        {
            return pclCreeCondJointure(pclGauche, eOperateur::Egal, pclDroite);
        }
    };

    bool bSansBlocs() const { return m_nVersion < nPremiereVersionEnBlocs; }

    // Calls LitChamps(version of the block), then skips the fields that a newer writer added.
    template <class Lecture>
    void LitBloc(const stFormatBloc& stFormat, Lecture LitChamps)
    {
        Exige(++m_nProfondeur <= nProfondeurMax);
        if (bSansBlocs())
        {
            LitChamps(0U);
        }
        else
        {
            CLectureBloc clBloc(m_clBuffer, stFormat.dwVersion, stFormat.dwPlusAncienneLue);
            Exige(clBloc.bEstLisible());
            LitChamps(clBloc.dwGetVersion());
            Exige(clBloc.bTermine());
        }
        Exige(!m_clBuffer.bEstEnEchec());
        --m_nProfondeur;
    }

    // The same, but a block older than the oldest form read is passed over whole: the query is read without it.
    template <class Lecture>
    void LitBlocOuAncienSaute(const stFormatBloc& stFormat, Lecture LitChamps)
    {
        if (bSansBlocs())
            return LitBloc(stFormat, LitChamps);

        Exige(++m_nProfondeur <= nProfondeurMax);
        CLectureBloc clBloc(m_clBuffer, stFormat.dwVersion, 0);
        Exige(clBloc.bEstLisible());
        if (clBloc.dwGetVersion() >= stFormat.dwPlusAncienneLue)
            LitChamps(clBloc.dwGetVersion());
        Exige(clBloc.bTermine());
        --m_nProfondeur;
    }

    // The same for a record whose loss costs nothing else: when its fields cannot be read, the reader goes on after
    // its frame and answers false. Only the frame itself, or a stream without frames, must be sound.
    template <class Lecture>
    bool bLitBlocOuSaute(const stFormatBloc& stFormat, Lecture LitChamps)
    {
        if (bSansBlocs())
        {
            LitBloc(stFormat, LitChamps);
            return true;
        }

        const int nProfondeur = m_nProfondeur;
        Exige(nProfondeur < nProfondeurMax);
        CLectureBloc clBloc(m_clBuffer, stFormat.dwVersion, stFormat.dwPlusAncienneLue);
        Exige(clBloc.bEstLisible());
        try
        {
            ++m_nProfondeur;
            LitChamps(clBloc.dwGetVersion());
            Exige(clBloc.bTermine());
        }
        catch (const CFluxInvalide&)
        {
            m_clBuffer.EffaceEchec();
            PositionneBloc(m_clBuffer, clBloc.nGetFin());
            m_nProfondeur = nProfondeur;
            return false;
        }
        m_nProfondeur = nProfondeur;
        return true;
    }

    // A count, then as many calls.
    template <class Lecture>
    void LitElements(Lecture LitElement)
    {
        const std::uint32_t dwNombre = m_clBuffer.dwLitDWord();
        Exige(!m_clBuffer.bEstEnEchec() && m_clBuffer.bNombrePlausible(dwNombre));
        for (std::uint32_t dwLus = 0; dwLus < dwNombre; ++dwLus)
        {
            LitElement();
            Exige(!m_clBuffer.bEstEnEchec());
        }
    }

    template <class Lecture>
    void LitListe(const stFormatBloc& stFormat, Lecture LitElement)
    {
        LitBloc(stFormat, [&](std::uint32_t) { LitElements(LitElement); });
    }

    // The items read meanwhile bring nothing into the query: they belong to something that is set aside.
    template <class Lecture>
    void LitAPart(Lecture Lit)
    {
        const bool bAvant = std::exchange(m_bAPart, true);
        Lit();
        m_bAPart = bAvant;
    }

    template <class Code>
    Code eLitCode(Code eDernier)
    {
        const int nCode = m_clBuffer.wLitWord();
        Exige(!m_clBuffer.bEstEnEchec() && nCode <= static_cast<int>(eDernier));
        return static_cast<Code>(nCode);
    }

    void SauteMots(int nNombre);

    // lecteur_requete.cpp
    void LitEntete(std::uint32_t dwVersion);
    void LitCorps();
    void LitGraphique();
    void LitSQLAnalyse(std::uint32_t dwVersion);
    void LitSelect(std::uint32_t dwVersion);
    void LitUnion();
    void LitModification();
    void LitOptions(std::uint32_t dwVersion);
    void LitFichiers();
    void LitRubriquesAnalyse();
    void LitParametres();
    // The parameters that the items named before the list was read take their places.
    void PlaceParametresAttendus();
    void LitRubParametres();
    void LitResultats();
    void LitGroupes();
    void LitTris();
    void LitAffectation();
    void LitJournal();
    void LitEntreeJournal();
    void MarqueFichiersSansRubrique();

    // lecteur_ancien.cpp
    void LitVersions17a21();
    void LitVersions22et23();
    void LitAncienGraphique();
    void LitFinVersion23();
    void LitAncienSelect();
    void LitAnciennesJointures();
    void LitAnciensChoixJointures();
    CJointure clLitAncienneJointure();
    TRef<CRubAnalyse> pclRubriqueAncienne(std::uint32_t dwVersion);

    // lecteur_rubriques.cpp
    template <class Lecture>
    void LitRubrique(const stFormatBloc& stFormat, Lecture LitChamps)
    {
        LitBloc(eBloc::Objet, [&](std::uint32_t) { LitBloc(stFormat, LitChamps); });
    }
    TRef<CRubrique> pclLitRubrique();
    TRef<CRubrique> pclLitRubriqueRequise();
    TListe<CRubrique> tabLitOperandes();
    TRef<CRubrique> pclLitIndiceResultat();
    TRef<CRubAnalyse> pclLitRubAnalyse();
    TRef<CRubAnalyse> pclAdopte(CRubAnalyse& clRubrique);
    TRef<CRubParametre> pclLitRubParametre();
    TRef<CRubrique> pclLitAgregat();
    TRef<CRubrique> pclLitCalcul();
    TRef<CRubrique> pclLitAncienCalcul();
    TRef<CRubrique> pclLitFullText();
    TRef<CRubrique> pclLitChampsOperateur(eGenreRubrique eGenre);

    // lecteur_conditions.cpp
    CParam* pclLitIndiceParametre();
    TRef<CValSel> pclLitValeur(eGenreValeur eGenre);
    TRef<CValSel> pclLitChampsValeur(eGenreValeur eGenre, std::uint32_t dwVersion);
    TRef<CValSel> pclLitListeValeurs();
    TRef<CValSel> pclLitValeurEtGenre(eGenreValeur eDernier, bool bParametreParIndice);
    void LitComparaison(CCondSel& clCondition, bool bParametresParIndice);
    void LitDetailGroupe(CCondSel& clCondition);
    void LitCondition(CCondSel& clCondition);
    TRef<CCondJointure> pclLitCondJointure();
    TRef<CCondSel> pclLitReserve(eTypeCondition eType);
    TRef<CNoeudCondition> pclLitNoeudCondition(int nGenre, const IAccesConditionFeuille& clFeuilles,
                                               eTypeCondition eType);
    void LitArbre(CConditionBase& clArbre, const IAccesConditionFeuille& clFeuilles);
    void LitClause(const stFormatBloc& stFormat, eTypeCondition eType);
    TRef<CNoeudJointureBase> pclLitNoeudJointure();
    TRef<CNoeudJointureOperation> pclLitOperation();
    void LitListeJointure();

    CRequete& m_clRequete;
    CTQBuffer& m_clBuffer;
    int m_nVersion = nVersionFlux;
    int m_nProfondeur = 0;
    bool m_bAPart = false;
    bool m_bDansResultats = false;

    // By stored index. An item stored twice stands here twice, and once in the query.
    TListe<CRubAnalyse> m_tabRubriquesAnalyse;

    // A union and a typed query store their parameters after their result items: until the list is read, a stand-in
    // takes the place of each parameter that an item names, by its stored index.
    struct stParametreAttendu
    {
        int nIndice;
        TRef<CParam> pclRemplacant;
    };
    std::vector<stParametreAttendu> m_tabParametresAttendus;
    bool m_bParametresLus = false;
};
