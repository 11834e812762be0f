#include "pitwell/engine.h"

#include <cmath>

namespace pitwell {
namespace {

void RejectBadInput(double value, Quantity quantity)
{
    if (std::isnan(value) || value < 0)
        throw CalculationError(ErrorKind::InvalidArgument, quantity);
    if (std::isinf(value))
        throw CalculationError(ErrorKind::Overflow, quantity);
}

// Negative lengths, permeabilities and depths describe no pit; they would
// otherwise run through to negative well counts and spacings. The first
// bad input in the order the window reads them is the one reported.
void RejectBadInputs(const DesignInputs& inputs)
{
    for (const QuantityInfo& input : InputQuantities())
        RejectBadInput(inputs.*input.input, input.quantity);
}

}  // namespace

DesignResults RunDesign(const DesignInputs& inputs, WellType type)
{
    RejectBadInputs(inputs);
    const PitInflow inflow = ComputePitInflow(inputs, type);
    const WellLayout layout =
        ComputeWellLayout(inputs, inflow.TotalInflow, inflow.Geometry.CorrectedDrawdown);
    return {inflow.TotalInflow, layout.WellCapacity, layout.WellCount, layout.WellDepth, layout.WellSpacing};
}

}  // namespace pitwell
