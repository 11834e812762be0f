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
    inflow.DepthRatio = Divide(s, sum, Quantity::DepthRatio);
    inflow.DepthFactorRow = RowOf(kDepthFactors, inflow.DepthRatio);
    inflow.DepthFactor = kDepthFactors[inflow.DepthFactorRow].Value;
    inflow.Geometry.EffectiveDepth = Finite(inflow.DepthFactor * (s + l), Quantity::EffectiveDepth);
}

// Radius of the circle of the pit's area; pi is taken as 3.14 on purpose.
double EquivalentRadius(double L, double B)
{
    const double area = Finite(L * B, Quantity::EquivalentRadius);
    return Sqrt(area / 3.14, Quantity::EquivalentRadius);
}

double InfluenceRadius(double s, double k, double T)
{
    const double kT = Finite(k * T, Quantity::InfluenceRadius);
    const double root = Sqrt(kT, Quantity::InfluenceRadius);
    return Finite((2 * s) * root, Quantity::InfluenceRadius);
}

// ln(r0) is taken first. When the influence radius does not exceed r0 the
// reach radius r0 + R takes its place, so F stays positive.
double LogOf(double value, Logarithm base)
{
    const double natural = Log(value, Quantity::LogTerm);
    return base == Logarithm::Natural ? natural : std::log10(value);
}

LogTermRadius OuterRadiusOf(const PitGeometry& g)
{
    return g.EquivalentRadius < g.InfluenceRadius ? LogTermRadius::InfluenceRadius
                                                  : LogTermRadius::ReachRadius;
}

double LogTerm(const PitGeometry& g, LogTermRadius outerRadius, Logarithm base)
{
    const double logR0 = LogOf(g.EquivalentRadius, base);
    const double outer = outerRadius == LogTermRadius::InfluenceRadius ? LogOf(g.InfluenceRadius, base)
                                                                       : LogOf(g.ReachRadius, base);
    return Finite(outer - logR0, Quantity::LogTerm);
}

struct PenetrationFactors {
    double p1 = 0;  // sqrt(l / depth)
    double p2 = 0;  // fourth root of (2 depth - l) / depth
};

// depth is h = H0 - s' for unconfined wells, M for confined ones.
PenetrationFactors PartialPenetration(double l, double depth)
{
    PenetrationFactors factors;
    factors.p1 = Sqrt(Divide(l, depth, Quantity::FilterRatio), Quantity::FilterRatio);
    const double rest = Finite((2 * depth) - l, Quantity::PenetrationFactor);
    const double ratio = Divide(rest, depth, Quantity::PenetrationFactor);
    factors.p2 = Sqrt(Sqrt(ratio, Quantity::PenetrationFactor), Quantity::PenetrationFactor);
    return factors;
}

// Each flow formula divides a product by F, then multiplies by the
// penetration factors, in exactly that order.
double DivideByLogTerm(double product, double F)
{
    return Divide(Finite(product, Quantity::TotalInflow), F, Quantity::TotalInflow);
}

double UnconfinedIncompleteInflow(const DesignInputs& in, PitInflow& inflow)
{
    const PitGeometry& g = inflow.Geometry;
    const double H0 = g.EffectiveDepth;
    const double sp = g.CorrectedDrawdown;
    inflow.PartialDepth = Finite(H0 - sp, Quantity::FilterRatio);
    const PenetrationFactors p = PartialPenetration(in.FilterLength, inflow.PartialDepth);
    inflow.FilterRatio = p.p1;
    inflow.PenetrationFactor = p.p2;
    const double base = DivideByLogTerm(((1.366 * in.Permeability) * ((2 * H0) - sp)) * sp, g.LogTerm);
    return Finite((base * p.p1) * p.p2, Quantity::TotalInflow);
}

double UnconfinedCompleteInflow(const DesignInputs& in, const PitInflow& inflow)
{
    const PitGeometry& g = inflow.Geometry;
    const double M = in.AquiferThickness;
    const double sp = g.CorrectedDrawdown;
    return DivideByLogTerm(((1.366 * in.Permeability) * ((2 * M) - sp)) * sp, g.LogTerm);
}

double ConfinedIncompleteInflow(const DesignInputs& in, PitInflow& inflow)
{
    const PitGeometry& g = inflow.Geometry;
    const double M = in.AquiferThickness;
    const PenetrationFactors p = PartialPenetration(in.FilterLength, M);
    inflow.FilterRatio = p.p1;
    inflow.PenetrationFactor = p.p2;
    const double base = DivideByLogTerm(((2.73 * in.Permeability) * M) * g.CorrectedDrawdown, g.LogTerm);
    return Finite((base * p.p1) * p.p2, Quantity::TotalInflow);
}

double ConfinedCompleteInflow(const DesignInputs& in, const PitInflow& inflow)
{
    const PitGeometry& g = inflow.Geometry;
    const double M = in.AquiferThickness;
    return DivideByLogTerm(((2.73 * in.Permeability) * M) * g.CorrectedDrawdown, g.LogTerm);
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
    g.CorrectedDrawdown = Finite(s + 0.1 * g.EquivalentRadius, Quantity::CorrectedDrawdown);
    inflow.LogTermOuter = OuterRadiusOf(g);
    g.LogTerm = LogTerm(g, inflow.LogTermOuter, log);

    inflow.TotalInflow = InflowByType(in, type, inflow);
    // A corrected drawdown beyond twice the aquifer thickness turns the
    // unconfined complete well's inflow negative: that is no design.
    if (inflow.TotalInflow < 0)
        throw CalculationError(ErrorKind::InvalidArgument, Quantity::TotalInflow);
    return inflow;
}

}  // namespace pitwell
