// The worked example every layer's tests start from: a 60 m by 40 m pit,
// k = 10 m/d, s = 6 m, l = 6 m, d = 0.4 m, l_s = 4 m, h_w = 2 m, in a 20 m
// aquifer (tests/data/design_steps.py works its steps out apart from the
// engine).
#pragma once

#include "pitwell/engine.h"

#include <array>

namespace pitwell::test_support {

inline constexpr DesignInputs kWorkedExample{60, 40, 10, 6, 6, 0.4, 4, 2, 20};

// The same inputs as typed into the nine boxes, in the order of the inputs.
inline constexpr std::array<const char*, kInputCount> kWorkedExampleTexts = {"60",  "40", "10", "6", "6",
                                                                             "0.4", "4",  "2",  "20"};

}  // namespace pitwell::test_support
