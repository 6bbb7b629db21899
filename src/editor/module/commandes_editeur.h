#pragma once

// The commands that need no document.
namespace eCommandeEditeur
{
inline constexpr int VueEnsemble = 33533;
inline constexpr int OptionsBarreOutils = 33658;  // the same as Options
inline constexpr int OptimiserProjet = 34113;
inline constexpr int ConfigurerConseils = 34308;
inline constexpr int NouvelleRequete = 34767;
inline constexpr int ImporterRequetes = 34768;
inline constexpr int Options = 34921;
inline constexpr int NouvelleRequeteStockee = 35277;
}  // namespace eCommandeEditeur
