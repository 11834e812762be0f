/*
 * Runs a design from inputs to results and places wells along the pit's edge. Bad inputs are
 * refused first, then the inflow is computed, then the layout from it, and the results are picked
 * out of those steps. A failure leaves as a CalculationError, so no half-filled steps are
 * returned.
 */
#include "pitwell/engine.h"

#include <cmath>

namespace pitwell {
namespace {

void RejectBadInput(double value, Quantity quantity)
{
    // NaN needs its own test, since NaN < 0 is false. Minus infinity is refused here as negative,
    // so the next test sees plus infinity alone; zero passes both.
    if (std::isnan(value) || value < 0)
        throw CalculationError(ErrorKind::InvalidArgument, quantity, FailureReason::NegativeInput);
    if (std::isinf(value))
        throw CalculationError(ErrorKind::Overflow, quantity, FailureReason::InfiniteInput);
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

DesignSteps ComputeDesignSteps(const DesignInputs& inputs, WellType type, Logarithm log)
{
    RejectBadInputs(inputs);
    DesignSteps steps;
    steps.Inputs = inputs;
    steps.Type = type;
    steps.Log = log;
    steps.Inflow = ComputePitInflow(inputs, type, log);
    // The layout takes the total inflow and the corrected drawdown, so the inflow must be complete
    // before this call.
    steps.Layout =
        ComputeWellLayout(inputs, steps.Inflow.TotalInflow, steps.Inflow.Geometry.CorrectedDrawdown);
    return steps;
}

DesignResults ResultsOf(const DesignSteps& steps)
{
    const WellLayout& layout = steps.Layout;
    return {steps.Inflow.TotalInflow, layout.WellCapacity, layout.WellCount, layout.WellDepth,
            layout.WellSpacing};
}

DesignResults RunDesign(const DesignInputs& inputs, WellType type)
{
    return ResultsOf(ComputeDesignSteps(inputs, type));
}

std::vector<PlanPoint> WellPositions(double length, double width, double count)
{
    return WellPositions(length, width, count, kMaxPlottedWells);
}

std::vector<PlanPoint> WellPositions(double length, double width, double count, double maxCount)
{
    std::vector<PlanPoint> points;
    const bool drawable = std::isfinite(length) && std::isfinite(width) && length > 0 && width > 0;
    // Written as a negation so that a NaN count is refused too.
    if (!drawable || !(count >= 1 && count <= maxCount))
        return points;
    // A fraction is dropped: 7.9 gives 7 wells.
    const auto n = static_cast<std::size_t>(count);
    const double perimeter = (2 * length) + (2 * width);
    points.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Distance along the perimeter, clockwise from the top-left corner.
        double d = perimeter * static_cast<double>(i) / static_cast<double>(n);
        // For a 20 by 10 pit and 4 wells, d is 0, 15, 30 and 45, giving (0, 0), (15, 0), (20, 10)
        // and (5, 10). Each <= leaves a well on a corner to the side that ends there.
        if (d <= length) {
            points.push_back({d, 0});
            continue;
        }
        d -= length;
        if (d <= width) {
            points.push_back({length, d});
            continue;
        }
        d -= width;
        if (d <= length) {
            points.push_back({length - d, width});
            continue;
        }
        d -= length;
        points.push_back({0, width - d});
    }
    return points;
}

}  // namespace pitwell
