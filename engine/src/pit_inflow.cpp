#include "checked_math.h"
#include "pitwell/engine.h"

namespace pitwell {
namespace {

using checked::Divide;
using checked::Finite;
using checked::Log;
using checked::Sqrt;

// H0 = f x (s + l), with the ratio and the row of the factor it was chosen by.
void EffectiveDepth(double s, double l, PitInflow& inflow)
{
    const double sum = Finite(s + l, Quantity::DepthRatio);
    inflow.DepthRatio = Divide(s, sum, Quantity::DepthRatio, FailureReason::DrawdownAndFilterZero);
    inflow.DepthFactorRow = RowOf(kDepthFactors, inflow.DepthRatio);
    inflow.DepthFactor = kDepthFactors[inflow.DepthFactorRow].Value;
    inflow.Geometry.EffectiveDepth = Finite(inflow.DepthFactor * (s + l), Quantity::EffectiveDepth);
}

// Radius of the circle of the pit's area; pi is the method's 3.14 on purpose.
double EquivalentRadius(double L, double B)
{
    const double area = Finite(L * B, Quantity::EquivalentRadius);
    return Sqrt(area / kMethodPi, Quantity::EquivalentRadius, FailureReason::NegativeSquareRoot);
}

double InfluenceRadius(double s, double k, double T)
{
    const double kT = Finite(k * T, Quantity::InfluenceRadius);
    const double root = Sqrt(kT, Quantity::InfluenceRadius, FailureReason::NegativeSquareRoot);
    return Finite((2 * s) * root, Quantity::InfluenceRadius);
}

double LogOf(double value, Logarithm base, FailureReason whenNotPositive)
{
    const double natural = Log(value, Quantity::LogTerm, whenNotPositive);
    return base == Logarithm::Natural ? natural : std::log10(value);
}

LogTermRadius OuterRadiusOf(const PitGeometry& g)
{
    return g.EquivalentRadius < g.InfluenceRadius ? LogTermRadius::InfluenceRadius
                                                  : LogTermRadius::ReachRadius;
}

// ln(r0) is taken first. When the influence radius does not exceed r0 the
// reach radius r0 + R takes its place, so F stays positive.
double LogTerm(const PitGeometry& g, LogTermRadius outerRadius, Logarithm base)
{
    const double logR0 = LogOf(g.EquivalentRadius, base, FailureReason::EquivalentRadiusZero);
    const double outerValue =
        outerRadius == LogTermRadius::InfluenceRadius ? g.InfluenceRadius : g.ReachRadius;
    const double outer = LogOf(outerValue, base, FailureReason::NonPositiveLogarithm);
    return Finite(outer - logR0, Quantity::LogTerm);
}

// Why F is 0 when a flow formula divides by it.
FailureReason LogTermZeroReason(const PitInflow& inflow)
{
    if (inflow.Geometry.InfluenceRadius == 0)
        return FailureReason::InfluenceRadiusZero;
    return inflow.LogTermOuter == LogTermRadius::ReachRadius
               ? FailureReason::ReachRadiusEqualsEquivalentRadius
               : FailureReason::InfluenceRadiusEqualsEquivalentRadius;
}

struct PenetrationFactors {
    double p1 = 0;  // sqrt(l / depth)
    double p2 = 0;  // fourth root of (2 depth - l) / depth
};

// What a depth that fails the penetration factors means for the well type.
struct DepthFailures {
    FailureReason zero;
    FailureReason negative;
    FailureReason belowHalfTheFilter;
};

// h = H0 - s' is what is left of the unconfined aquifer's depth.
constexpr DepthFailures kPartialDepthFailures{FailureReason::CorrectedDrawdownEqualsEffectiveDepth,
                                              FailureReason::CorrectedDrawdownExceedsEffectiveDepth,
                                              FailureReason::FilterBeyondTwicePartialDepth};
constexpr DepthFailures kAquiferThicknessFailures{FailureReason::AquiferThicknessZero,
                                                  FailureReason::NegativeSquareRoot,
                                                  FailureReason::FilterBeyondTwiceAquiferThickness};

// depth is h = H0 - s' for unconfined wells, M for confined ones.
PenetrationFactors PartialPenetration(double l, double depth, const DepthFailures& fails)
{
    PenetrationFactors factors;
    factors.p1 =
        Sqrt(Divide(l, depth, Quantity::FilterRatio, fails.zero), Quantity::FilterRatio, fails.negative);
    const double rest = Finite((2 * depth) - l, Quantity::PenetrationFactor);
    const double ratio = Divide(rest, depth, Quantity::PenetrationFactor, fails.zero);
    const double root = Sqrt(ratio, Quantity::PenetrationFactor, fails.belowHalfTheFilter);
    factors.p2 = Sqrt(root, Quantity::PenetrationFactor, fails.belowHalfTheFilter);
    return factors;
}

// Each flow formula divides a product by F, then multiplies by the
// penetration factors, in exactly that order.
double DivideByLogTerm(double product, const PitInflow& inflow)
{
    return Divide(Finite(product, Quantity::TotalInflow), inflow.Geometry.LogTerm, Quantity::TotalInflow,
                  LogTermZeroReason(inflow));
}

double UnconfinedIncompleteInflow(const DesignInputs& in, PitInflow& inflow)
{
    const PitGeometry& g = inflow.Geometry;
    const double H0 = g.EffectiveDepth;
    const double sp = g.CorrectedDrawdown;
    inflow.PartialDepth = Finite(H0 - sp, Quantity::FilterRatio);
    const PenetrationFactors p =
        PartialPenetration(in.FilterLength, inflow.PartialDepth, kPartialDepthFailures);
    inflow.FilterRatio = p.p1;
    inflow.PenetrationFactor = p.p2;
    const double base =
        DivideByLogTerm(((kUnconfinedInflowFactor * in.Permeability) * ((2 * H0) - sp)) * sp, inflow);
    return Finite((base * p.p1) * p.p2, Quantity::TotalInflow);
}

double UnconfinedCompleteInflow(const DesignInputs& in, const PitInflow& inflow)
{
    const PitGeometry& g = inflow.Geometry;
    const double M = in.AquiferThickness;
    const double sp = g.CorrectedDrawdown;
    return DivideByLogTerm(((kUnconfinedInflowFactor * in.Permeability) * ((2 * M) - sp)) * sp, inflow);
}

double ConfinedIncompleteInflow(const DesignInputs& in, PitInflow& inflow)
{
    const PitGeometry& g = inflow.Geometry;
    const double M = in.AquiferThickness;
    const PenetrationFactors p = PartialPenetration(in.FilterLength, M, kAquiferThicknessFailures);
    inflow.FilterRatio = p.p1;
    inflow.PenetrationFactor = p.p2;
    const double base =
        DivideByLogTerm(((kConfinedInflowFactor * in.Permeability) * M) * g.CorrectedDrawdown, inflow);
    return Finite((base * p.p1) * p.p2, Quantity::TotalInflow);
}

double ConfinedCompleteInflow(const DesignInputs& in, const PitInflow& inflow)
{
    const PitGeometry& g = inflow.Geometry;
    const double M = in.AquiferThickness;
    return DivideByLogTerm(((kConfinedInflowFactor * in.Permeability) * M) * g.CorrectedDrawdown, inflow);
}

double InflowByType(const DesignInputs& in, WellType type, PitInflow& inflow)
{
    switch (type) {
    case WellType::UnconfinedIncomplete: return UnconfinedIncompleteInflow(in, inflow);
    case WellType::UnconfinedComplete: return UnconfinedCompleteInflow(in, inflow);
    case WellType::ConfinedIncomplete: return ConfinedIncompleteInflow(in, inflow);
    case WellType::ConfinedComplete: break;
    }
    return ConfinedCompleteInflow(in, inflow);
}

}  // namespace

PitInflow ComputePitInflow(const DesignInputs& in, WellType type, Logarithm log)
{
    const double s = in.Drawdown;
    PitInflow inflow;
    PitGeometry& g = inflow.Geometry;
    if (type == WellType::UnconfinedIncomplete)
        EffectiveDepth(s, in.FilterLength, inflow);
    g.EquivalentRadius = EquivalentRadius(in.PitLength, in.PitWidth);
    const double T = type == WellType::UnconfinedIncomplete ? g.EffectiveDepth : in.AquiferThickness;
    // The influence radius takes the drawdown as entered, not the corrected one.
    g.InfluenceRadius = InfluenceRadius(s, in.Permeability, T);
    g.ReachRadius = Finite(g.EquivalentRadius + g.InfluenceRadius, Quantity::ReachRadius);
    g.CorrectedDrawdown = Finite(s + kHydraulicGradient * g.EquivalentRadius, Quantity::CorrectedDrawdown);
    inflow.LogTermOuter = OuterRadiusOf(g);
    g.LogTerm = LogTerm(g, inflow.LogTermOuter, log);

    inflow.TotalInflow = InflowByType(in, type, inflow);
    // A corrected drawdown beyond twice the aquifer thickness turns the
    // unconfined complete well's inflow negative: that is no design.
    if (inflow.TotalInflow < 0)
        throw CalculationError(ErrorKind::InvalidArgument, Quantity::TotalInflow,
                               FailureReason::NegativeInflow);
    return inflow;
}

}  // namespace pitwell
