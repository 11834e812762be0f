// Drawdown by superposition of the wells' Thiem terms, at one point and at
// the thousands of points the searches and the map need.
#include "drawdown_sum.h"
#include "pitwell/design_check.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pitwell {
namespace detail {

double WellCoefficient(const WellField& field)
{
    const double pi = std::numbers::pi;
    if (field.Type == Aquifer::Confined)
        return field.FlowPerWell / (((2 * pi) * field.Permeability) * field.Thickness);
    return field.FlowPerWell / (pi * field.Permeability);
}

SummedDrawdown DrawdownOfSum(Aquifer type, double thickness, double sum)
{
    if (type == Aquifer::Confined)
        return {sum, false};
    const double argument = (thickness * thickness) - sum;
    if (argument <= 0)
        return {thickness, true};
    return {thickness - std::sqrt(argument), false};
}

namespace {

// A lane's partial product keeps at least 0.5 (after renormalising) times
// Block factors of at least r_w² / R²; it must stay well above the least
// normal double, 2.2e-308.
std::size_t ProductBlock(double smallestFactor)
{
    if (!(smallestFactor > 0) || !std::isfinite(smallestFactor))
        return 0;
    const double decades = -std::log10(smallestFactor);
    if (decades <= 1)
        return 256;
    const double block = std::floor(290 / decades);
    return block < 1 ? 0 : static_cast<std::size_t>(std::min(block, 256.0));
}

// The sum of ln(R / max(r, r_w)) over the wells with max(r, r_w) < R, one
// logarithm a well as DrawdownAt takes them: the fallback for radii whose
// squares or products would leave the range of a double.
double LogSumOneByOne(const FastField& f, double x, double y)
{
    double sum = 0;
    for (std::size_t i = 0; i < f.Xs.size(); ++i) {
        const double dx = x - f.Xs[i];
        const double dy = y - f.Ys[i];
        const double r = std::max(std::sqrt((dx * dx) + (dy * dy)), f.WellRadius);
        if (r < f.Radius)
            sum += std::log(f.Radius / r);
    }
    return sum;
}

// The same sum as -1/2 ln of the product of u = max(r², r_w²) / R², each u
// in (0, 1) (1 for a well at R or beyond). Four lanes of products, each
// renormalised by frexp every Block wells so it can neither underflow nor
// lose its exponent; one logarithm at the end.
double LogSum(const FastField& f, double x, double y)
{
    if (f.Block == 0)
        return LogSumOneByOne(f, x, y);
    constexpr std::size_t kLanes = 4;
    double lane[kLanes] = {1, 1, 1, 1};
    long exponent = 0;
    const auto renormalise = [&] {
        for (double& value : lane) {
            int e = 0;
            value = std::frexp(value, &e);
            exponent += e;
        }
    };
    // Read once: the loop below must keep them in registers.
    const double* xs = f.Xs.data();
    const double* ys = f.Ys.data();
    const double rw2 = f.WellRadius2;
    const double R2 = f.Radius2;
    const double inverseR2 = f.InverseRadius2;
    const std::size_t n = f.Xs.size();
    const std::size_t whole = n - (n % kLanes);
    std::size_t i = 0;
    while (i < whole) {
        const std::size_t end = std::min(whole, i + (kLanes * f.Block));
        for (; i < end; i += kLanes) {
            for (std::size_t k = 0; k < kLanes; ++k) {
                const double dx = x - xs[i + k];
                const double dy = y - ys[i + k];
                const double r2 = std::max((dx * dx) + (dy * dy), rw2);
                lane[k] *= r2 < R2 ? r2 * inverseR2 : 1.0;
            }
        }
        renormalise();
    }
    for (; i < n; ++i) {
        const double dx = x - xs[i];
        const double dy = y - ys[i];
        const double r2 = std::max((dx * dx) + (dy * dy), rw2);
        lane[i % kLanes] *= r2 < R2 ? r2 * inverseR2 : 1.0;
    }
    renormalise();
    const double product = ((lane[0] * lane[1]) * lane[2]) * lane[3];
    return -0.5 * (std::log(product) + (static_cast<double>(exponent) * std::numbers::ln2));
}

}  // namespace

FastField MakeFastField(const WellField& field)
{
    FastField f;
    MakeFastField(field, f);
    return f;
}

void MakeFastField(const WellField& field, FastField& f)
{
    f.Xs.clear();
    f.Ys.clear();
    f.Xs.reserve(field.Wells.size());
    f.Ys.reserve(field.Wells.size());
    for (const PlanPoint& well : field.Wells) {
        f.Xs.push_back(well.X);
        f.Ys.push_back(well.Y);
    }
    f.WellRadius = field.WellRadius;
    f.Radius = field.InfluenceRadius;
    f.WellRadius2 = field.WellRadius * field.WellRadius;
    f.Radius2 = field.InfluenceRadius * field.InfluenceRadius;
    f.InverseRadius2 = 1 / f.Radius2;
    const bool squaresInRange =
        std::isnormal(f.WellRadius2) && std::isnormal(f.Radius2) && std::isnormal(f.InverseRadius2);
    f.Block = squaresInRange ? ProductBlock(f.WellRadius2 * f.InverseRadius2) : 0;
    f.Coefficient = WellCoefficient(field);
    f.Type = field.Type;
    f.Thickness = field.Thickness;
}

double FastDrawdown(const FastField& f, double x, double y)
{
    return DrawdownOfSum(f.Type, f.Thickness, f.Coefficient * LogSum(f, x, y)).Drawdown;
}

}  // namespace detail

DrawdownPoint DrawdownAt(const WellField& field, PlanPoint point)
{
    const double coefficient = detail::WellCoefficient(field);
    const double R = field.InfluenceRadius;
    double sum = 0;
    for (const PlanPoint& well : field.Wells) {
        const double dx = point.X - well.X;
        const double dy = point.Y - well.Y;
        // No distance below the well's radius: the water level at the well's
        // face is the lowest the formula describes.
        const double r = std::max(std::sqrt((dx * dx) + (dy * dy)), field.WellRadius);
        if (r >= R)
            continue;
        sum += coefficient * std::log(R / r);
    }
    const detail::SummedDrawdown s = detail::DrawdownOfSum(field.Type, field.Thickness, sum);
    return {point.X, point.Y, s.Drawdown, s.Drained};
}

PitPointDrawdowns DrawdownAtPitPoints(const WellField& field, double length, double width)
{
    PitPointDrawdowns points;
    for (std::size_t i = 0; i < kPitPointCount; ++i)
        points[i] = DrawdownAt(field, PitPointLocation(static_cast<PitPoint>(i), length, width));
    return points;
}

}  // namespace pitwell
