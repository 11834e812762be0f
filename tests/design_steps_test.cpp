// The steps of a design, as a calculation sheet shows them: they must give
// exactly the results the window shows, digit for digit.
#include "pitwell/engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace pitwell {
namespace {

struct StepsCase {
    const char* name;
    double permeability;
    WellType type;
};

void PrintTo(const StepsCase& c, std::ostream* out)
{
    *out << c.name;
}

class DesignStepsTest : public testing::TestWithParam<StepsCase> {};

// The sheet writes each formula with the numbers of the steps put in; the
// same formulas in the same order over those numbers give the results bit
// for bit, and the results are the ones RunDesign gives.
TEST_P(DesignStepsTest, ResultsFollowFromTheStepsBitForBit)
{
    const StepsCase& c = GetParam();
    const DesignInputs in{60, 40, c.permeability, 6, 6, 0.4, 4, 2, 20};
    const DesignSteps steps = ComputeDesignSteps(in, c.type);
    const DesignResults direct = RunDesign(in, c.type);
    EXPECT_EQ(ResultsOf(steps).TotalInflow, direct.TotalInflow);
    EXPECT_EQ(ResultsOf(steps).WellCapacity, direct.WellCapacity);
    EXPECT_EQ(ResultsOf(steps).WellCount, direct.WellCount);
    EXPECT_EQ(ResultsOf(steps).WellDepth, direct.WellDepth);
    EXPECT_EQ(ResultsOf(steps).WellSpacing, direct.WellSpacing);

    const PitGeometry& g = steps.Inflow.Geometry;
    const double k = in.Permeability;
    const double s = in.Drawdown;
    const double l = in.FilterLength;
    const double M = in.AquiferThickness;
    const double sp = g.CorrectedDrawdown;
    const bool ui = c.type == WellType::UnconfinedIncomplete;
    if (ui) {
        EXPECT_EQ(steps.Inflow.DepthRatio, s / (s + l));
        EXPECT_EQ(g.EffectiveDepth, steps.Inflow.DepthFactor * (s + l));
        EXPECT_EQ(steps.Inflow.PartialDepth, g.EffectiveDepth - sp);
    }
    EXPECT_EQ(g.EquivalentRadius, std::sqrt((in.PitLength * in.PitWidth) / 3.14));
    EXPECT_EQ(g.InfluenceRadius, (2 * s) * std::sqrt(k * (ui ? g.EffectiveDepth : M)));
    EXPECT_EQ(g.ReachRadius, g.EquivalentRadius + g.InfluenceRadius);
    EXPECT_EQ(sp, s + 0.1 * g.EquivalentRadius);
    const double outer = g.EquivalentRadius < g.InfluenceRadius ? g.InfluenceRadius : g.ReachRadius;
    EXPECT_EQ(g.LogTerm, std::log(outer) - std::log(g.EquivalentRadius));

    const double p1 = steps.Inflow.FilterRatio;
    const double p2 = steps.Inflow.PenetrationFactor;
    const double F = g.LogTerm;
    double Q = 0;
    switch (c.type) {
    case WellType::UnconfinedIncomplete: {
        const double h = steps.Inflow.PartialDepth;
        EXPECT_EQ(p1, std::sqrt(l / h));
        EXPECT_EQ(p2, std::sqrt(std::sqrt(((2 * h) - l) / h)));
        Q = (((((1.366 * k) * ((2 * g.EffectiveDepth) - sp)) * sp) / F) * p1) * p2;
        break;
    }
    case WellType::UnconfinedComplete: Q = (((1.366 * k) * ((2 * M) - sp)) * sp) / F; break;
    case WellType::ConfinedIncomplete:
        EXPECT_EQ(p1, std::sqrt(l / M));
        EXPECT_EQ(p2, std::sqrt(std::sqrt(((2 * M) - l) / M)));
        Q = (((((2.73 * k) * M) * sp) / F) * p1) * p2;
        break;
    case WellType::ConfinedComplete: Q = (((2.73 * k) * M) * sp) / F; break;
    }
    EXPECT_EQ(ResultsOf(steps).TotalInflow, Q);

    const WellLayout& w = steps.Layout;
    EXPECT_EQ(w.WellCapacity, ((24000 * l) * in.WellDiameter) / w.CapacityDivisor);
    EXPECT_EQ(w.UntruncatedCount, (Q / w.WellCapacity) * 1.1);
    EXPECT_EQ(w.WellCount, std::trunc(w.UntruncatedCount));
    EXPECT_EQ(w.WellDepth, ((((0.2 + in.WaterTableDepth) + sp) + l) + in.SettlingLength) + 5);
    EXPECT_EQ(w.WellSpacing, ((2 * in.PitLength) + (2 * in.PitWidth)) / w.WellCount);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    EveryWellType, DesignStepsTest,
    testing::Values(StepsCase{"UnconfinedIncomplete", 10, WellType::UnconfinedIncomplete},
                    StepsCase{"UnconfinedComplete", 10, WellType::UnconfinedComplete},
                    StepsCase{"ConfinedIncomplete", 10, WellType::ConfinedIncomplete},
                    StepsCase{"ConfinedComplete", 10, WellType::ConfinedComplete},
                    StepsCase{"UnconfinedIncompleteLowK", 3, WellType::UnconfinedIncomplete},
                    StepsCase{"ConfinedCompleteHighK", 40, WellType::ConfinedComplete}),
    [](const testing::TestParamInfo<StepsCase>& info) { return info.param.name; });
// clang-format on

// With the common logarithm F shrinks by ln 10, so the inflow grows by it;
// it is computed with log10 itself, not by scaling.
TEST(DesignStepsBase10, UsesTheCommonLogarithm)
{
    const DesignInputs in{60, 40, 10, 6, 6, 0.4, 4, 2, 20};
    const DesignSteps natural = ComputeDesignSteps(in, WellType::ConfinedComplete);
    const DesignSteps common = ComputeDesignSteps(in, WellType::ConfinedComplete, Logarithm::Base10);
    const PitGeometry& g = common.Inflow.Geometry;
    EXPECT_EQ(g.LogTerm, std::log10(g.InfluenceRadius) - std::log10(g.EquivalentRadius));
    EXPECT_EQ(ResultsOf(common).TotalInflow, (((2.73 * 10) * 20) * g.CorrectedDrawdown) / g.LogTerm);
    EXPECT_NEAR(ResultsOf(common).TotalInflow / ResultsOf(natural).TotalInflow, std::log(10.0), 1e-12);
    EXPECT_EQ(FormatNumber(ResultsOf(common).WellCount), "11");  // 5.03646 x ln 10, truncated
}

struct PlanCase {
    const char* name;
    double length;
    double width;
    double count;
};

void PrintTo(const PlanCase& c, std::ostream* out)
{
    *out << c.name;
}

class WellPositionsTest : public testing::TestWithParam<PlanCase> {};

double DistanceToPerimeter(const PlanPoint& p, double L, double B)
{
    return std::min({std::abs(p.Y), std::abs(p.Y - B), std::abs(p.X), std::abs(p.X - L)});
}

// Position along the perimeter, clockwise from the top-left corner.
double AlongPerimeter(const PlanPoint& p, double L, double B)
{
    if (p.Y == 0 && p.X < L)
        return p.X;
    if (p.X == L && p.Y < B)
        return L + p.Y;
    if (p.Y == B && p.X > 0)
        return L + B + (L - p.X);
    return L + B + L + (B - p.Y);
}

// n points, the first on the corner, all on the perimeter, each a step of
// a = (2L + 2B) / n along it from the one before.
TEST_P(WellPositionsTest, EvenlySpacedOnThePerimeter)
{
    const PlanCase& c = GetParam();
    const std::vector<PlanPoint> points = WellPositions(c.length, c.width, c.count);
    ASSERT_EQ(points.size(), static_cast<std::size_t>(c.count));
    EXPECT_EQ(points.front().X, 0);
    EXPECT_EQ(points.front().Y, 0);
    const double a = ((2 * c.length) + (2 * c.width)) / c.count;
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_LE(DistanceToPerimeter(points[i], c.length, c.width), 1e-9 * c.length) << i;
        EXPECT_NEAR(AlongPerimeter(points[i], c.length, c.width), a * static_cast<double>(i), 1e-9 * a) << i;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Plans, WellPositionsTest,
    testing::Values(PlanCase{"WorkedExampleFiveWells", 60, 40, 5}, PlanCase{"ThreeWells", 60, 40, 3},
                    PlanCase{"OneWell", 60, 40, 1}, PlanCase{"FourOnASquare", 10, 10, 4},
                    PlanCase{"LongNarrowPit", 500, 8, 37}, PlanCase{"ManyWells", 60, 40, 2000}),
    [](const testing::TestParamInfo<PlanCase>& info) { return info.param.name; });
// clang-format on

TEST(WellPositions, WorkedExampleStandsOnCornersAndMidpoints)
{
    const std::vector<PlanPoint> points = WellPositions(60, 40, 5);
    const PlanPoint expected[] = {{0, 0}, {40, 0}, {60, 20}, {40, 40}, {0, 40}};
    ASSERT_EQ(points.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(points[i].X, expected[i].X) << i;
        EXPECT_DOUBLE_EQ(points[i].Y, expected[i].Y) << i;
    }
}

TEST(WellPositions, NothingToDrawForNoWellsOrTooManyOrNoPit)
{
    EXPECT_TRUE(WellPositions(60, 40, 0).empty());
    EXPECT_TRUE(WellPositions(60, 40, kMaxPlottedWells + 1).empty());
    EXPECT_TRUE(WellPositions(60, 40, 1e300).empty());
    EXPECT_TRUE(WellPositions(0, 40, 5).empty());
    EXPECT_TRUE(WellPositions(INFINITY, 40, 5).empty());
}

TEST(FormatSignificant, SixDigitsInThePlainForm)
{
    EXPECT_EQ(FormatSignificant(27.6465406550455, 6), "27.6465");
    EXPECT_EQ(FormatSignificant(1.82446603850217, 6), "1.82447");
    EXPECT_EQ(FormatSignificant(576, 6), "576");
    EXPECT_EQ(FormatSignificant(5.0364640, 6), "5.03646");
    EXPECT_EQ(FormatSignificant(2637272.2, 6), "2.63727e+06");
    EXPECT_EQ(FormatSignificant(-0.0, 6), "0");
}

}  // namespace
}  // namespace pitwell
