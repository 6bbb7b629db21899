#pragma once

// The stored list of the files that an element depends on. Paths follow the element when its folder moves.

#include "contract/ref.h"
#include "lib/buffer/bloc.h"

TRef<CTQBufferMark> pclEcritListeDependances(TextView sCheminElement, const std::vector<Text>& tabChemins);

// Nothing when the list is damaged.
std::optional<std::vector<Text>> tabLitListeDependances(TextView sCheminElement, CTQBufferMark& clBuffer);
