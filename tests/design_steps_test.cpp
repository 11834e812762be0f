// The steps of a design, as a calculation sheet shows them: they must give
// exactly the results the window shows, digit for digit.
#include "design_steps_data.h"
#include "pitwell/engine.h"
#include "worked_example.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace pitwell {
namespace {

WellType WellTypeNamed(const std::string& name)
{
    const std::pair<const char*, WellType> types[] = {
        {"UnconfinedIncomplete", WellType::UnconfinedIncomplete},
        {"UnconfinedComplete", WellType::UnconfinedComplete},
        {"ConfinedIncomplete", WellType::ConfinedIncomplete},
        {"ConfinedComplete", WellType::ConfinedComplete},
    };
    for (const auto& [typeName, type] : types) {
        if (name == typeName)
            return type;
    }
    ADD_FAILURE() << "no well type " << name;
    return WellType::ConfinedComplete;
}

double NumberIn(const std::string& text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
    return value;
}

struct ExpectedSteps {
    std::string name;
    WellType type = WellType::ConfinedComplete;
    DesignInputs inputs;
    std::map<std::string, double> values;  // by step
};

// "case <name> <well type> <nine inputs>", then "<step> <value>" lines.
std::vector<ExpectedSteps> ReadExpectedSteps(const std::string& text)
{
    std::vector<ExpectedSteps> cases;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string first;
        std::string next;
        if (!(words >> first) || first.front() == '#')
            continue;
        if (first == "case") {
            ExpectedSteps expected;
            words >> expected.name >> next;
            expected.type = WellTypeNamed(next);
            for (const QuantityInfo& input : InputQuantities()) {
                words >> next;
                expected.inputs.*input.input = NumberIn(next);
            }
            cases.push_back(expected);
        } else if (!cases.empty() && words >> next) {
            cases.back().values[first] = NumberIn(next);
        }
    }
    return cases;
}

// What the engine records of each step, by the names the expected values use.
std::map<std::string, double> Recorded(const DesignSteps& steps)
{
    const PitInflow& f = steps.Inflow;
    const PitGeometry& g = f.Geometry;
    const WellLayout& w = steps.Layout;
    return {{"DepthRatio", f.DepthRatio},
            {"DepthFactor", f.DepthFactor},
            {"EffectiveDepth", g.EffectiveDepth},
            {"PartialDepth", f.PartialDepth},
            {"FilterRatio", f.FilterRatio},
            {"PenetrationFactor", f.PenetrationFactor},
            {"EquivalentRadius", g.EquivalentRadius},
            {"InfluenceRadius", g.InfluenceRadius},
            {"ReachRadius", g.ReachRadius},
            {"CorrectedDrawdown", g.CorrectedDrawdown},
            {"LogTerm", g.LogTerm},
            {"TotalInflow", f.TotalInflow},
            {"CapacityDivisor", w.CapacityDivisor},
            {"WellCapacity", w.WellCapacity},
            {"UntruncatedCount", w.UntruncatedCount},
            {"WellCount", w.WellCount},
            {"WellDepth", w.WellDepth},
            {"WellSpacing", w.WellSpacing}};
}

// Every step of the worked example for each well type (and with a low and
// a high permeability, and a log term on the reach radius) has, to the last
// bit, the value tests/data/design_steps.py works out apart from the engine
// from the method's formulas; the results RunDesign gives are those steps'.
TEST(DesignSteps, EveryStepHasTheValueWorkedOutApart)
{
    const std::vector<ExpectedSteps> cases = ReadExpectedSteps(kDesignStepsData);
    ASSERT_EQ(cases.size(), 11u);
    for (const ExpectedSteps& expected : cases) {
        SCOPED_TRACE(expected.name);
        const std::map<std::string, double> recorded =
            Recorded(ComputeDesignSteps(expected.inputs, expected.type));
        ASSERT_EQ(recorded.size(), expected.values.size());
        for (const auto& [step, value] : expected.values) {
            ASSERT_TRUE(recorded.contains(step)) << step;
            EXPECT_EQ(recorded.at(step), value) << step;
        }
        const DesignResults results = RunDesign(expected.inputs, expected.type);
        EXPECT_EQ(results.TotalInflow, expected.values.at("TotalInflow"));
        EXPECT_EQ(results.WellCapacity, expected.values.at("WellCapacity"));
        EXPECT_EQ(results.WellCount, expected.values.at("WellCount"));
        EXPECT_EQ(results.WellDepth, expected.values.at("WellDepth"));
        EXPECT_EQ(results.WellSpacing, expected.values.at("WellSpacing"));
    }
}

// With the common logarithm F shrinks by ln 10, so the inflow grows by it;
// it is computed with log10 itself, not by scaling.
TEST(DesignStepsBase10, UsesTheCommonLogarithm)
{
    const DesignInputs& in = test_support::kWorkedExample;
    const DesignSteps natural = ComputeDesignSteps(in, WellType::ConfinedComplete);
    const DesignSteps common = ComputeDesignSteps(in, WellType::ConfinedComplete, Logarithm::Base10);
    const PitGeometry& g = common.Inflow.Geometry;
    EXPECT_EQ(g.LogTerm, std::log10(g.InfluenceRadius) - std::log10(g.EquivalentRadius));
    EXPECT_EQ(ResultsOf(common).TotalInflow, (((2.73 * 10) * 20) * g.CorrectedDrawdown) / g.LogTerm);
    // Worked apart from the engine, in Python: the method's formulas with
    // log10 (tests/data/check_reference.py prints Q = 6072.54367 of it).
    EXPECT_DOUBLE_EQ(g.LogTerm, 0.7880554470604197);
    EXPECT_DOUBLE_EQ(ResultsOf(common).TotalInflow, 6072.5436739460565);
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
