#pragma once

// The boxes of a query's diagram. This header has what they all share: their type codes, their record in the archive
// and the way they enter a plan.

#include "canvas/plan_doc.h"

#include <functional>

// Stored diagrams rely on these codes, and three of them serve two classes: tell boxes apart by their class.
namespace eTypeObjet
{
inline constexpr TypeObjet FichierSource{1};
inline constexpr TypeObjet Resultat{10};
inline constexpr TypeObjet Jointure{12};
inline constexpr TypeObjet ConditionWhere{13};
inline constexpr TypeObjet Lien{13};
inline constexpr TypeObjet Tri{14};
inline constexpr TypeObjet Groupe{15};
inline constexpr TypeObjet ConditionHaving{16};
inline constexpr TypeObjet OuWhere{17};
inline constexpr TypeObjet Ancre{18};
inline constexpr TypeObjet OuHaving{19};
inline constexpr TypeObjet ListeValeurs{21};
inline constexpr TypeObjet CodeSQL{22};
inline constexpr TypeObjet Union{23};
inline constexpr TypeObjet Suppression{23};
inline constexpr TypeObjet Instruction{24};
}  // namespace eTypeObjet

// The word that began the record of a class before records were framed.
enum class eMotAncien : std::uint16_t
{
    V600 = 0x0600,
    V601 = 0x0601,
    V602 = 0x0602
};

inline constexpr std::uint32_t dwVersionSansBloc = 0;
inline constexpr std::uint32_t dwVersionEnregistrement = 902;

// Stores or loads the record that follows a box's base record: a word, then a framed block around the fields.
// The function exchanges the fields, and is told their version.
void EchangeEnregistrement(CArchive& ar, eMotAncien eAncien,
                           const std::function<void(std::uint32_t dwVersion)>& EchangeChamps = {});

// A new box of that class in the plan, which owns it.
template <class TBoite, class... Arguments>
TBoite& clInsereObjetPlan(clGPlanDoc& clPlan, const gui::Rect& rPosition, Arguments&&... arguments)
{
    const TRef<TBoite> pclBoite = clCree<TBoite>(std::forward<Arguments>(arguments)...);
    clPlan.bAddObject(*pclBoite, TBoite::eStyle, rPosition);
    return *pclBoite;
}
