#pragma once

#include <cstdint>

// How the windows that choose an item show the analysis. The value is stored in the settings.
enum class eModeAffichageAnalyse
{
    Aucun = 0,
    Arbre = 1,
    ArbreDossiers = 2,
    Table = 3,
};

// The editor's options. They lie this low because the model obeys two of them.
class CConfigEditeurRequete
{
public:
    static constexpr int NB_GENERATIONS_PAR_DEFAUT = 40;

    // From and to the host's settings. An option that the host has not kept takes its default.
    void Charge();
    void Sauve() const;

    // The code pane reports no warning.
    bool bSansAvertissement() const { return m_bSansAvertissement; }
    void SetSansAvertissement(bool bSans) { m_bSansAvertissement = bSans; }

    // How many saves a query's change log remembers; 0 for all of them.
    int nGetNbGeneration() const { return m_nNbGeneration; }
    void SetNbGeneration(int nNombre) { m_nNbGeneration = nNombre < 0 ? NB_GENERATIONS_PAR_DEFAUT : nNombre; }

    // An AND/OR expression stays as the user typed it while it still means what the tree means.
    bool bGardeEtOu() const { return m_bGardeEtOu; }
    void SetGardeEtOu(bool bGarde) { m_bGardeEtOu = bGarde; }

    // The stored option, and the copy that the help bubbles obey and that a window may switch on its own.
    bool bSansAideTrans() const { return m_bSansAideTrans; }
    void SetSansAideTrans(bool bSans) { m_bSansAideTrans = bSans; }
    bool bSansAideTransCourante() const { return m_bSansAideTransCourante; }
    void SetSansAideTransCourante(bool bSans) { m_bSansAideTransCourante = bSans; }
    void MemoriseAideTrans() { m_bSansAideTransCourante = m_bSansAideTrans; }

    bool bAfficheLibelle() const { return m_dwModeChoixRubrique & AFFICHE_LIBELLE; }
    void SetAfficheLibelle(bool bAffiche) { SetBitModeChoix(AFFICHE_LIBELLE, bAffiche); }

    bool bMemoriseModeAffichage() const { return m_dwModeChoixRubrique & MEMORISE_MODE; }
    void SetMemoriseModeAffichage(bool bMemorise) { SetBitModeChoix(MEMORISE_MODE, bMemorise); }

    // Two options of the host's own, which no window changes. Every query's changes are handed over, and not only
    // those of the graphical SELECT and UNION queries that others can read from.
    bool bSuitToutesLesRequetes() const { return m_bSuitToutesLesRequetes; }
    // Every renaming of a query goes into its change log, whatever its kind.
    bool bJournaliseTousLesRenommages() const { return m_bJournaliseTousLesRenommages; }

    eModeAffichageAnalyse eGetModeAffichage() const;
    // Ignored unless the mode is to be remembered.
    void SetModeAffichage(eModeAffichageAnalyse eMode);

private:
    static constexpr std::uint32_t MASQUE_MODE = 0x3;
    static constexpr std::uint32_t AFFICHE_LIBELLE = 0x100;
    static constexpr std::uint32_t MEMORISE_MODE = 0x10000;
    static constexpr auto MODE_PAR_DEFAUT = static_cast<std::uint32_t>(eModeAffichageAnalyse::ArbreDossiers);

    void SetBitModeChoix(std::uint32_t dwBit, bool bActif);

    bool m_bSansAvertissement = false;
    int m_nNbGeneration = NB_GENERATIONS_PAR_DEFAUT;
    bool m_bSansAideTrans = false;
    bool m_bSansAideTransCourante = false;
    bool m_bGardeEtOu = true;
    bool m_bSuitToutesLesRequetes = false;
    bool m_bJournaliseTousLesRenommages = false;
    std::uint32_t m_dwModeChoixRubrique = MEMORISE_MODE | AFFICHE_LIBELLE | MODE_PAR_DEFAUT;
};

// The module's options: the defaults until the editor has loaded them.
CConfigEditeurRequete& clGetConfigEditeur();
