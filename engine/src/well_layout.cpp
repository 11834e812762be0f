#include "checked_math.h"
#include "pitwell/engine.h"

#include <array>
#include <cmath>

namespace pitwell {
namespace {

using checked::Divide;
using checked::Finite;

// Divisor of the single-well capacity by permeability; each upper bound
// belongs to its own row.
double CapacityDivisor(double k)
{
    if (k <= 5)
        return 130;
    if (k <= 15)
        return 100;
    if (k <= 30)
        return 70;
    return 50;
}

void RejectBadInput(double value, Quantity quantity)
{
    if (std::isnan(value) || value < 0)
        throw CalculationError(ErrorKind::InvalidArgument, quantity);
    if (std::isinf(value))
        throw CalculationError(ErrorKind::Overflow, quantity);
}

// Negative lengths, permeabilities and depths describe no pit; they would
// otherwise run through to negative well counts and spacings.
void RejectBadInputs(const DesignInputs& in)
{
    const std::array<double, 9> values = {
        in.PitLength,    in.PitWidth,       in.Permeability,    in.Drawdown,         in.FilterLength,
        in.WellDiameter, in.SettlingLength, in.WaterTableDepth, in.AquiferThickness,
    };
    for (std::size_t i = 0; i < values.size(); ++i)
        RejectBadInput(values[i], static_cast<Quantity>(i));
}

}  // namespace

WellLayout ComputeWellLayout(const DesignInputs& in, double Q, double sp)
{
    const double l = in.FilterLength;
    WellLayout layout;
    layout.WellCapacity =
        Finite(((24000 * l) * in.WellDiameter) / CapacityDivisor(in.Permeability), Quantity::WellCapacity);
    // The count is truncated toward zero, not rounded up: 5.04 gives 5 wells.
    const double wells = Divide(Q, layout.WellCapacity, Quantity::WellCount) * 1.1;
    layout.WellCount = std::trunc(Finite(wells, Quantity::WellCount));
    // The depth takes the corrected drawdown s', so it never depends on the well type.
    layout.WellDepth =
        Finite(((((0.2 + in.WaterTableDepth) + sp) + l) + in.SettlingLength) + 5, Quantity::WellDepth);
    const double perimeter = Finite((2 * in.PitLength) + (2 * in.PitWidth), Quantity::WellSpacing);
    // A pit that needs less than one well fails here, with a count of 0.
    layout.WellSpacing = Divide(perimeter, layout.WellCount, Quantity::WellSpacing);
    return layout;
}

DesignResults RunDesign(const DesignInputs& inputs, WellType type)
{
    RejectBadInputs(inputs);
    const PitInflow inflow = ComputePitInflow(inputs, type);
    const WellLayout layout =
        ComputeWellLayout(inputs, inflow.TotalInflow, inflow.Geometry.CorrectedDrawdown);
    return {inflow.TotalInflow, layout.WellCapacity, layout.WellCount, layout.WellDepth, layout.WellSpacing};
}

}  // namespace pitwell
