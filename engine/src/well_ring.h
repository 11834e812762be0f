// The ring's positions into a list kept from count to count: the search
// for the least count tries thousands of rings of thousands of wells.
#pragma once

#include "pitwell/recommended_design.h"

#include <cstddef>
#include <vector>

namespace pitwell::detail {

// RingPositions, written over `points`, reusing its storage.
void FillRingPositions(double length, double width, double offset, Arrangement arrangement, std::size_t count,
                       std::vector<PlanPoint>& points);

}  // namespace pitwell::detail
