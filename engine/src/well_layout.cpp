#include "checked_math.h"
#include "pitwell/engine.h"

#include <cmath>

namespace pitwell {
namespace {

using checked::Divide;
using checked::Finite;

}  // namespace

WellLayout ComputeWellLayout(const DesignInputs& in, double Q, double sp)
{
    const double l = in.FilterLength;
    WellLayout layout;
    layout.CapacityDivisorRow = RowOf(kCapacityDivisors, in.Permeability);
    layout.CapacityDivisor = kCapacityDivisors[layout.CapacityDivisorRow].Value;
    layout.WellCapacity = Finite(((kWellCapacityFactor * l) * in.WellDiameter) / layout.CapacityDivisor,
                                 Quantity::WellCapacity);
    // The count is truncated toward zero, not rounded up: 5.04 gives 5 wells.
    layout.UntruncatedCount = Finite(
        Divide(Q, layout.WellCapacity, Quantity::WellCount, FailureReason::WellCapacityZero) * kInflowMargin,
        Quantity::WellCount);
    layout.WellCount = std::trunc(layout.UntruncatedCount);
    // The depth takes the corrected drawdown s', so it never depends on the well type.
    layout.WellDepth =
        Finite(((((kWellDepthTop + in.WaterTableDepth) + sp) + l) + in.SettlingLength) + kWellDepthBottom,
               Quantity::WellDepth);
    const double perimeter = Finite((2 * in.PitLength) + (2 * in.PitWidth), Quantity::WellSpacing);
    // A pit that needs less than one well fails here, with a count of 0.
    layout.WellSpacing =
        Divide(perimeter, layout.WellCount, Quantity::WellSpacing, FailureReason::WellCountZero);
    return layout;
}

}  // namespace pitwell
