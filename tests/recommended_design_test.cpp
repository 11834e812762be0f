// The recommended design: the settings of the check, the wells on the ring,
// the least search to a billionth, and the solve for the least count.
// Expected numbers come from the rules worked by hand or from
// tests/data/ring_reference.py (brute force, one count after another),
// never from the engine itself.
#include "pitwell/recommended_design.h"
#include "worked_example.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace pitwell {
namespace {

constexpr const DesignInputs& kExample = test_support::kWorkedExample;
// R of the worked example's confined and unconfined complete wells: 2 s sqrt(k M).
constexpr double kExampleRadius = 169.7056274847714;

::testing::AssertionResult Near(double actual, double expected, double relative)
{
    if (std::abs(actual - expected) <= relative * std::abs(expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << testing::PrintToString(actual) << " differs from " << testing::PrintToString(expected)
           << " by more than a relative " << relative;
}

struct Point {
    double x;
    double y;
};

void ExpectWells(const std::vector<PlanPoint>& actual, const std::vector<Point>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("J" + std::to_string(i + 1));
        EXPECT_NEAR(actual[i].X, expected[i].x, 1e-12);
        EXPECT_NEAR(actual[i].Y, expected[i].y, 1e-12);
    }
}

// ---------------------------------------------------------------------------
// Ring positions
// ---------------------------------------------------------------------------

// A 60 x 40 pit, corners first, the ring on the pit's edge: below four
// wells they are spread evenly, then the corners come first and the rest
// go to the longer sides, the top before the bottom.
TEST(RingPositions, CornersFirstOnThePitsEdgeForOneToNineWells)
{
    const std::vector<std::vector<Point>> expected = {
        {{0, 0}},
        {{0, 0}, {60, 40}},
        {{0, 0}, {60, 20.0 / 3}, {80.0 / 3, 40}},
        {{0, 0}, {60, 0}, {60, 40}, {0, 40}},
        {{0, 0}, {30, 0}, {60, 0}, {60, 40}, {0, 40}},
        {{0, 0}, {30, 0}, {60, 0}, {60, 40}, {30, 40}, {0, 40}},
        {{0, 0}, {30, 0}, {60, 0}, {60, 20}, {60, 40}, {30, 40}, {0, 40}},
        {{0, 0}, {30, 0}, {60, 0}, {60, 20}, {60, 40}, {30, 40}, {0, 40}, {0, 20}},
        {{0, 0}, {20, 0}, {40, 0}, {60, 0}, {60, 20}, {60, 40}, {30, 40}, {0, 40}, {0, 20}},
    };
    for (std::size_t n = 1; n <= expected.size(); ++n) {
        SCOPED_TRACE(testing::Message() << n << " wells");
        ExpectWells(RingPositions(60, 40, 0, Arrangement::CornersFirst, n), expected[n - 1]);
    }
}

// The ring e outside the pit: its corners at (-e, -e) and (L + e, B + e),
// its sides L + 2e and B + 2e long.
TEST(RingPositions, OffsetRingCornersFirstAndEven)
{
    // 62 x 42: the top side's two wells at thirds of 62 from (-1, -1).
    ExpectWells(RingPositions(60, 40, 1, Arrangement::CornersFirst, 9), {{-1, -1},
                                                                         {-1 + (62.0 / 3), -1},
                                                                         {-1 + (124.0 / 3), -1},
                                                                         {61, -1},
                                                                         {61, 20},
                                                                         {61, 41},
                                                                         {30, 41},
                                                                         {-1, 41},
                                                                         {-1, 20}});
    // 64 x 44, P = 216: a well every 43.2 m from (-2, -2).
    ExpectWells(RingPositions(60, 40, 2, Arrangement::Even, 5),
                {{-2, -2}, {41.2, -2}, {62, 20.4}, {40.4, 42}, {-2, 41.2}});
}

// Evenly spaced on the pit's edge is the rule the design's own wells follow.
TEST(RingPositions, EvenOnThePitsEdgeIsTheDesignsOwnRule)
{
    for (const std::size_t n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 37, 1000}) {
        SCOPED_TRACE(testing::Message() << n << " wells");
        const std::vector<PlanPoint> ring = RingPositions(60, 40, 0, Arrangement::Even, n);
        const std::vector<PlanPoint> design = WellPositions(60, 40, static_cast<double>(n));
        ASSERT_EQ(ring.size(), design.size());
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_EQ(ring[i].X, design[i].X);
            EXPECT_EQ(ring[i].Y, design[i].Y);
        }
    }
}

// The wells of each side (top, right, bottom, left) besides the corners.
std::array<int, 4> SideCounts(const std::vector<PlanPoint>& wells, double L, double B, double e)
{
    std::array<int, 4> counts{};
    for (const PlanPoint& w : wells) {
        const bool cornerX = w.X == -e || w.X == L + e;
        const bool cornerY = w.Y == -e || w.Y == B + e;
        if (cornerX && cornerY)
            continue;
        if (w.Y == -e)
            ++counts[0];
        else if (w.X == L + e)
            ++counts[1];
        else if (w.Y == B + e)
            ++counts[2];
        else
            ++counts[3];
    }
    return counts;
}

// A 100 x 10 pit: the long sides take the wells, by the largest remainder;
// equal remainders go to the earlier side (top before bottom, right before
// left). Five metres out the short sides grow to 20 of 260 and win some.
TEST(RingPositions, LargestRemainderSplitAndItsTies)
{
    const struct {
        double e;
        std::size_t n;
        std::array<int, 4> counts;  // ring_reference.py, exact fractions
    } cases[] = {
        {0, 4, {0, 0, 0, 0}},  {0, 5, {1, 0, 0, 0}},  {0, 9, {3, 0, 2, 0}}, {0, 11, {3, 1, 3, 0}},
        {0, 12, {4, 0, 4, 0}}, {0, 15, {5, 1, 5, 0}}, {5, 9, {2, 1, 2, 0}}, {5, 12, {3, 1, 3, 1}},
        {5, 14, {4, 1, 4, 1}}, {5, 15, {5, 1, 4, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "e = " << c.e << ", " << c.n << " wells");
        const std::vector<PlanPoint> wells = RingPositions(100, 10, c.e, Arrangement::CornersFirst, c.n);
        ASSERT_EQ(wells.size(), c.n);
        EXPECT_EQ(SideCounts(wells, 100, 10, c.e), c.counts);
    }
    // A side's wells at j / (k + 1) of it, from its first corner clockwise:
    // J10 ... J13, the bottom's four, at fifths of 110 from (105, 15)
    // leftwards, after J9 at that corner.
    const std::vector<PlanPoint> wells = RingPositions(100, 10, 5, Arrangement::CornersFirst, 15);
    ExpectWells({wells.begin() + 8, wells.begin() + 14},
                {{105, 15}, {83, 15}, {61, 15}, {39, 15}, {17, 15}, {-5, 15}});
}

TEST(RingPositions, NothingForNoWellsOrNoPitAndNeverMinusZero)
{
    EXPECT_TRUE(RingPositions(60, 40, 0, Arrangement::CornersFirst, 0).empty());
    EXPECT_TRUE(RingPositions(0, 40, 0, Arrangement::CornersFirst, 5).empty());
    EXPECT_TRUE(RingPositions(60, 40, -1, Arrangement::CornersFirst, 5).empty());
    EXPECT_TRUE(RingPositions(60, 40, std::nan(""), Arrangement::Even, 5).empty());
    // A report would write -0 for the corner of a ring on the pit's edge.
    for (const Arrangement a : {Arrangement::CornersFirst, Arrangement::Even}) {
        const PlanPoint first = RingPositions(60, 40, 0, a, 9).front();
        EXPECT_FALSE(std::signbit(first.X));
        EXPECT_FALSE(std::signbit(first.Y));
    }
}

// ---------------------------------------------------------------------------
// Settings
// ---------------------------------------------------------------------------

TEST(CheckSettings, DefaultsAndNames)
{
    const CheckSettings defaults;
    EXPECT_EQ(defaults.WellOffset, 0);
    EXPECT_EQ(defaults.Layout, Arrangement::CornersFirst);
    EXPECT_FALSE(defaults.ExcavationDepth.has_value());
    EXPECT_EQ(defaults.LevelBelowBottom, 0.5);
    EXPECT_EQ(ArrangementFromName("corners-first"), Arrangement::CornersFirst);
    EXPECT_EQ(ArrangementFromName("even"), Arrangement::Even);
    for (const char* other : {"", "Even", "corners first", "even "})
        EXPECT_FALSE(ArrangementFromName(other).has_value()) << other;
}

// Each refused value with its code; h_w = 2. D + Δ - h_w <= 0 is laid to
// D, and only judged when Δ itself is acceptable.
TEST(CheckSettings, RefusedValuesEachWithItsCode)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double nan = std::nan("");
    using enum CheckSetting;
    using enum SettingFault;
    const struct {
        const char* name;
        CheckSettings settings;
        std::vector<SettingProblem> expected;
    } cases[] = {
        {"defaults", {}, {}},
        {"offset and depth accepted", {1.5, Arrangement::Even, 8.0, 0.5}, {}},
        {"offset not a number", {nan, Arrangement::CornersFirst, {}, 0.5}, {{WellOffset, NotFinite}}},
        {"offset infinite", {inf, Arrangement::CornersFirst, {}, 0.5}, {{WellOffset, NotFinite}}},
        {"offset below 0", {-0.01, Arrangement::CornersFirst, {}, 0.5}, {{WellOffset, Negative}}},
        {"level below 0", {0, Arrangement::CornersFirst, {}, -0.5}, {{LevelBelowBottom, Negative}}},
        {"level of 0 accepted", {0, Arrangement::CornersFirst, 3.0, 0}, {}},
        {"depth infinite", {0, Arrangement::CornersFirst, inf, 0.5}, {{ExcavationDepth, NotFinite}}},
        // 1.5 + 0.5 - 2 = 0: the lowered level is the water table itself.
        {"no drawdown needed",
         {0, Arrangement::CornersFirst, 1.5, 0.5},
         {{ExcavationDepth, NoDrawdownNeeded}}},
        {"just below the water table", {0, Arrangement::CornersFirst, 1.5, 0.5000001}, {}},
        {"depth and level both wrong",
         {0, Arrangement::CornersFirst, 1.0, nan},
         {{LevelBelowBottom, NotFinite}}},
        {"all three",
         {-1, Arrangement::CornersFirst, 1.0, 0.5},
         {{WellOffset, Negative}, {ExcavationDepth, NoDrawdownNeeded}}},
        // Each finite, their sum not.
        {"depth and level beyond a double together",
         {0, Arrangement::CornersFirst, 1e308, 1e308},
         {{ExcavationDepth, BeyondRange}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValidateCheckSettings(c.settings, 2), c.expected) << c.name;
    // A water table depth that is not finite fails the design itself; the
    // settings are not blamed for it.
    EXPECT_TRUE(ValidateCheckSettings({0, Arrangement::CornersFirst, 5.0, 0.5}, inf).empty());
}

// s_d = max(s, (D + Δ) - h_w) with s = 6 and h_w = 2; the note only where
// the pit needs more than was typed.
TEST(CheckSettings, RequiredDrawdownFromTheExcavation)
{
    const struct {
        std::optional<double> depth;
        double level;
        double expected;
        bool exceeds;
    } cases[] = {
        {{}, 0.5, 6, false},   {5.0, 0.5, 6, false},  // 3.5 < 6
        {7.5, 0.5, 6, false},                         // exactly 6
        {8.0, 0.5, 6.5, true},                        // the pit needs half a metre more
        {13.5, 0.5, 12, true}, {8.0, 1.0, 7, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "D = " << c.depth.value_or(-1) << ", level " << c.level);
        const RequiredDrawdown required =
            RequiredDrawdownOf(kExample, {0, Arrangement::CornersFirst, c.depth, c.level});
        EXPECT_EQ(required.Typed, 6);
        EXPECT_EQ(required.Value, c.expected);
        EXPECT_EQ(required.ExceedsTyped, c.exceeds);
        EXPECT_EQ(required.FromExcavation.has_value(), c.depth.has_value());
    }
}

TEST(StandbyWells, OneInTenRoundedUpAtLeastOne)
{
    const std::pair<std::size_t, std::size_t> cases[] = {{1, 1},  {8, 1},     {9, 1},     {10, 1},
                                                         {11, 2}, {18, 2},    {30, 3},    {31, 4},
                                                         {70, 7}, {999, 100}, {1000, 100}};
    for (const auto& [count, standby] : cases)
        EXPECT_EQ(StandbyWells(count), standby) << count;
}

// ---------------------------------------------------------------------------
// The least search to a billionth
// ---------------------------------------------------------------------------

WellField UnitField(std::vector<PlanPoint> wells, double radius)
{
    WellField field;
    field.Wells = std::move(wells);
    field.WellRadius = 0.2;
    field.FlowPerWell = 2 * 3.141592653589793;  // with k = M = 1 each well's coefficient is 1: s is Σ
    field.Permeability = 1;
    field.Type = Aquifer::Confined;
    field.Thickness = 1;
    field.InfluenceRadius = radius;
    return field;
}

struct LeastCase {
    const char* name;
    std::vector<PlanPoint> wells;
    double L, B, R;
    double expected;  // by hand, or ring_reference.py
};

void PrintTo(const LeastCase& c, std::ostream* out)
{
    *out << c.name;
}

class LeastToPrecisionTest : public testing::TestWithParam<LeastCase> {};

// Rings on the pit's edge, a hair off it and metres off it, a well inside
// the pit, and long pits most of which lie beyond R of any one well (the
// area is searched there; the least may sit where creases cross).
TEST_P(LeastToPrecisionTest, WithinABillionthOfTheTrueLeast)
{
    const LeastCase& c = GetParam();
    const WellField field = UnitField(c.wells, c.R);
    const DrawdownPoint least = LeastDrawdown(field, c.L, c.B);
    EXPECT_TRUE(Near(least.Drawdown, c.expected, 1e-9));
    EXPECT_GE(least.X, 0);
    EXPECT_LE(least.X, c.L);
    EXPECT_GE(least.Y, 0);
    EXPECT_LE(least.Y, c.B);
    EXPECT_EQ(least.Drawdown, DrawdownAt(field, {least.X, least.Y}).Drawdown);
}

// Four wells at the corners of a 10 m square, R = 100, the least at the
// middle of a side: on the square's edge 2 ln(R / 5) + 2 ln(R / (5 sqrt 5));
// a metre out 2 ln(R / sqrt(6² + 1)) + 2 ln(R / sqrt(6² + 11²)).
const double kSquareOnEdge = (2 * std::log(100 / 5.0)) + (2 * std::log(100 / (5 * std::sqrt(5.0))));
const double kSquareOffset = (2 * std::log(100 / std::sqrt(37.0))) + (2 * std::log(100 / std::sqrt(157.0)));

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rings, LeastToPrecisionTest,
    testing::Values(
        LeastCase{"SquareOnItsEdge", RingPositions(10, 10, 0, Arrangement::CornersFirst, 4), 10, 10, 100, kSquareOnEdge},
        LeastCase{"SquareAMetreOut", RingPositions(10, 10, 1, Arrangement::CornersFirst, 4), 10, 10, 100, kSquareOffset},
        LeastCase{"WorkedExampleNine", RingPositions(60, 40, 0, Arrangement::CornersFirst, 9), 60, 40, kExampleRadius, 14.389425580258829},
        LeastCase{"WorkedExampleNineAMetreOut", RingPositions(60, 40, 1, Arrangement::CornersFirst, 9), 60, 40, kExampleRadius, 14.142272994059011},
        LeastCase{"TwoHundredAMetreOut", RingPositions(60, 40, 1, Arrangement::CornersFirst, 200), 60, 40, kExampleRadius, 329.9198407586217},
        LeastCase{"EvenTwoMetresOut", RingPositions(60, 40, 2, Arrangement::Even, 37), 60, 40, kExampleRadius, 59.93548987730957},
        LeastCase{"EvenACentimetreOut", RingPositions(60, 40, 0.01, Arrangement::Even, 400), 60, 40, kExampleRadius, 661.5389519972118},
        LeastCase{"ThousandHalfAMetreOut", RingPositions(60, 40, 0.5, Arrangement::CornersFirst, 1000), 60, 40, kExampleRadius, 1656.0919974800918},
        LeastCase{"LongPitOffset", RingPositions(200, 20, 1.5, Arrangement::CornersFirst, 23), 200, 20, 400, 39.80248193871651},
        LeastCase{"CornersAndTheCentre", {{0, 0}, {60, 0}, {60, 40}, {0, 40}, {30, 20}}, 60, 40, kExampleRadius, 7.983615096437928},
        LeastCase{"BeyondRTwentyTwo", RingPositions(300, 20, 0, Arrangement::CornersFirst, 22), 300, 20, 120, 11.195746576936772},
        LeastCase{"BeyondRTwentyThree", RingPositions(300, 20, 0, Arrangement::CornersFirst, 23), 300, 20, 120, 9.55903094540148},
        // The least where two wells' circles of radius R cross, inside the pit.
        LeastCase{"CreasesOfSixtyOne", RingPositions(300, 20, 0.5, Arrangement::CornersFirst, 61), 300, 20, 25, 3.844423918187423},
        LeastCase{"CreasesOfEvenHundredTwentyOne", RingPositions(600, 30, 0.7, Arrangement::Even, 121), 600, 30, 35, 5.240666197334069},
        LeastCase{"CreasesOfHundredFortyNine", RingPositions(442, 32, 0.4, Arrangement::CornersFirst, 149), 442, 32, 46, 14.33475756294295},
        LeastCase{"CreasesOfHundredFiftyFive", RingPositions(386, 41, 1.9, Arrangement::CornersFirst, 155), 386, 41, 38, 6.749250506844364}),
    [](const testing::TestParamInfo<LeastCase>& info) { return info.param.name; });
// clang-format on

// ---------------------------------------------------------------------------
// The recommended design of the worked example
// ---------------------------------------------------------------------------

struct SolveCase {
    const char* name;
    WellType type;
    double offset;
    // ring_reference.py
    std::size_t count;
    double flow;               // q_d
    double total;              // n q_d
    double required;           // q_req before rounding
    double leastSum;           // Σ*
    double leastX;             // or 60 - leastX, its mirror image
    double deepest;            // the deepest water level of a well, m
    std::size_t countByYield;  // with q0 alone as the limit
};

void PrintTo(const SolveCase& c, std::ostream* out)
{
    *out << c.name;
}

// The least drawdown of wells pumping q_d where Σ is Σ*, by the formulas:
// q_d Σ* / (2 pi k M), or H - sqrt(H² - q_d Σ* / (pi k)); H = M = 20 here
// but for the unconfined incomplete well, H0 = 1.7 (6 + 6).
double DrawdownOfFlow(WellType type, double flow, double sum)
{
    const double pi = 3.141592653589793;
    if (type == WellType::ConfinedComplete || type == WellType::ConfinedIncomplete)
        return flow * sum / (2 * pi * 10 * 20);
    const double H = type == WellType::UnconfinedIncomplete ? 20.4 : 20;
    return H - std::sqrt(H * H - flow * sum / (pi * 10));
}

class WorkedExampleSolveTest : public testing::TestWithParam<SolveCase> {};

TEST_P(WorkedExampleSolveTest, LeastCountFlowAndLeastPoint)
{
    const SolveCase& c = GetParam();
    const DesignSteps steps = ComputeDesignSteps(kExample, c.type);
    CheckSettings settings;
    settings.WellOffset = c.offset;
    const RecommendedDesign design = SolveRecommendedDesign(steps, settings);
    ASSERT_FALSE(design.Reason.has_value()) << NoDesignName(*design.Reason);
    EXPECT_EQ(design.WellCount, c.count);
    EXPECT_EQ(design.StandbyCount, 1U);
    EXPECT_EQ(design.Basis.Required.Value, 6);
    EXPECT_EQ(design.Basis.LimitBy, FlowLimit::Capacity);
    EXPECT_EQ(design.Basis.LimitFlow, 576);
    EXPECT_TRUE(Near(design.Basis.FilterTopDepth, 15.964654065504547, 1e-14));

    const LayoutCheck& layout = design.Layout;
    EXPECT_EQ(layout.DesignFlow, c.flow);
    EXPECT_TRUE(Near(layout.TotalFlow, c.total, 1e-14));
    EXPECT_TRUE(Near(layout.RequiredFlow, c.required, 1e-9));
    EXPECT_TRUE(Near(layout.LeastSum, c.leastSum, 1e-9));
    // Mirror images of one another: either is the least.
    const double x = layout.LeastSumAt.X;
    EXPECT_TRUE(std::abs(x - c.leastX) < 1e-4 || std::abs(x - (60 - c.leastX)) < 1e-4) << x;
    EXPECT_TRUE(layout.LeastSumAt.Y == 0 || layout.LeastSumAt.Y == 40) << layout.LeastSumAt.Y;

    // The check's own comparison at q_d holds, and its least is the one the
    // formulas give for Σ*.
    ASSERT_TRUE(layout.Least.has_value());
    EXPECT_GE(layout.Least->Drawdown, 6);
    EXPECT_TRUE(Near(layout.Least->Drawdown, DrawdownOfFlow(c.type, c.flow, c.leastSum), 1e-9));
    EXPECT_EQ(layout.Drawdown, Verdict::Satisfied);
    EXPECT_EQ(layout.Flow, Verdict::Satisfied);
    EXPECT_EQ(layout.Total, Verdict::Satisfied);
    EXPECT_EQ(layout.Levels, Verdict::Satisfied);
    EXPECT_EQ(layout.Overall, Verdict::Satisfied);

    ASSERT_EQ(layout.Wells.size(), c.count);
    ASSERT_EQ(layout.Field.Wells.size(), c.count);
    EXPECT_EQ(layout.Field.FlowPerWell, c.flow);
    double deepest = 0;
    for (const LayoutWell& well : layout.Wells) {
        EXPECT_TRUE(Near(well.LevelDepth, 2 + well.Drawdown, 1e-15));
        EXPECT_TRUE(well.LevelHolds);
        deepest = std::max(deepest, well.LevelDepth);
    }
    EXPECT_TRUE(Near(deepest, c.deepest, 1e-12));

    // With q0 alone as the limit (q made larger than it), fewer wells.
    DesignSteps larger = steps;
    larger.Layout.WellCapacity = 1e6;
    const RecommendedDesign byYield = SolveRecommendedDesign(larger, settings);
    EXPECT_EQ(byYield.Basis.LimitBy, FlowLimit::Yield);
    EXPECT_EQ(byYield.WellCount, c.countByYield);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    WorkedExample, WorkedExampleSolveTest,
    testing::Values(
        SolveCase{"ConfinedComplete", WellType::ConfinedComplete, 0, 9, 523.99, 4715.91, 523.9835549071224, 14.389425580258829, 10.83415127, 10.105146834270922, 6},
        SolveCase{"ConfinedCompleteAMetreOut", WellType::ConfinedComplete, 1, 9, 533.15, 4798.35, 533.1407738899459, 14.142272994059011, 10.21034515, 10.115480769044819, 6},
        SolveCase{"UnconfinedComplete", WellType::UnconfinedComplete, 0, 8, 490.1, 3920.8, 490.09597607260395, 13.076722369117668, 11.61815974, 10.522720037323527, 5},
        SolveCase{"UnconfinedIncomplete", WellType::UnconfinedIncomplete, 0, 8, 498.61, 3988.88, 498.6073979986685, 13.155932878302387, 11.61815981, 10.484776015846183, 5},
        // The check takes the confined incomplete well as the complete one.
        SolveCase{"ConfinedIncomplete", WellType::ConfinedIncomplete, 0, 9, 523.99, 4715.91, 523.9835549071224, 14.389425580258829, 10.83415127, 10.105146834270922, 6}),
    [](const testing::TestParamInfo<SolveCase>& info) { return info.param.name; });
// clang-format on

// q_req for 8 wells is 576.58, 0.1 % above q = 576: a search good to 0.1 %
// could pass 8 wells or fail 9. A well of 0.4005 m (q = 576.72) passes 8.
TEST(RecommendedDesign, CloseCaseDecidedByTheWellsCapacity)
{
    DesignInputs wider = kExample;
    wider.WellDiameter = 0.4005;
    const RecommendedDesign design =
        SolveRecommendedDesign(ComputeDesignSteps(wider, WellType::ConfinedComplete), {});
    ASSERT_FALSE(design.Reason.has_value());
    EXPECT_EQ(design.WellCount, 8U);
    EXPECT_TRUE(Near(design.Basis.LimitFlow, 576.72, 1e-15));
    EXPECT_EQ(design.Layout.DesignFlow, 576.59);
    EXPECT_TRUE(Near(design.Layout.LeastSum, 13.076722369117668, 1e-9));
}

// D = 13.5 m: s_d = 13.5 + 0.5 - 2 = 12 m, twice the typed s. From 16 wells
// on each can deliver its flow, but the water in some well then stands
// below its filter's top (15.96 m): the level rule takes the count to 18.
TEST(RecommendedDesign, WellLevelRuleForcesMoreWells)
{
    const DesignSteps steps = ComputeDesignSteps(kExample, WellType::ConfinedComplete);
    CheckSettings settings;
    settings.ExcavationDepth = 13.5;
    const RecommendedDesign design = SolveRecommendedDesign(steps, settings);
    ASSERT_FALSE(design.Reason.has_value());
    EXPECT_EQ(design.Basis.Required.Value, 12);
    EXPECT_TRUE(design.Basis.Required.ExceedsTyped);
    EXPECT_EQ(design.WellCount, 18U);
    EXPECT_EQ(design.StandbyCount, 2U);
    EXPECT_EQ(design.Layout.DesignFlow, 500.53);
    EXPECT_TRUE(Near(design.Layout.RequiredFlow, 500.52088437764, 1e-9));
    EXPECT_TRUE(Near(design.Layout.LeastSum, 30.12790316628128, 1e-9));
    EXPECT_GE(design.Layout.Least->Drawdown, 12);

    for (const std::size_t n : {16, 17}) {
        SCOPED_TRACE(testing::Message() << n << " wells");
        const LayoutCheck ring =
            CheckLayout(design.Basis, RingPositions(60, 40, 0, Arrangement::CornersFirst, n));
        EXPECT_EQ(ring.Flow, Verdict::Satisfied);
        EXPECT_EQ(ring.Levels, Verdict::NotSatisfied);
        EXPECT_EQ(ring.Overall, Verdict::NotSatisfied);
        EXPECT_TRUE(std::any_of(ring.Wells.begin(), ring.Wells.end(), [&](const LayoutWell& w) {
            return !w.LevelHolds && w.LevelDepth > design.Basis.FilterTopDepth;
        }));
    }
}

// Each reason for no design, and the first of them when several hold.
TEST(RecommendedDesign, NoDesignCodes)
{
    const DesignSteps confined = ComputeDesignSteps(kExample, WellType::ConfinedComplete);
    const DesignSteps unconfined = ComputeDesignSteps(kExample, WellType::UnconfinedComplete);
    // R = 6.32 m in a 100 x 100 pit: its centre lies 50 m from any ring.
    const DesignSteps smallRadius =
        ComputeDesignSteps({100, 100, 1, 1, 6, 0.4, 4, 2, 10}, WellType::ConfinedComplete);
    // q = 1440 d: a well so thin that the inflow alone needs 9,991 of them.
    DesignInputs thin = kExample;
    thin.WellDiameter = ((1.1 * confined.Inflow.TotalInflow) / 9990.5) / 1440;
    DesignInputs thinner = kExample;
    thinner.WellDiameter = 1e-4;

    CheckSettings farOut;
    farOut.WellOffset = 150;  // R = 169.7 <= 40 / 2 + 150
    CheckSettings deep;
    deep.ExcavationDepth = 21.5;  // s_d = 20 = H
    CheckSettings farAndDeep = deep;
    farAndDeep.WellOffset = 150;
    CheckSettings refused;
    refused.WellOffset = -1;

    const struct {
        const char* name;
        DesignSteps steps;
        CheckSettings settings;
        NoDesign expected;
        std::size_t firstCount;
    } cases[] = {
        {"a refused setting", confined, refused, NoDesign::InvalidSettings, 0},
        {"R within the pit's half-width", smallRadius, {}, NoDesign::Unreachable, 0},
        {"R within the half-width and the offset", confined, farOut, NoDesign::Unreachable, 0},
        {"s_d = H", unconfined, deep, NoDesign::DrawdownTooDeep, 0},
        {"unreachable comes first", unconfined, farAndDeep, NoDesign::Unreachable, 0},
        {"more than 10,000 for the inflow alone",
         ComputeDesignSteps(thinner, WellType::ConfinedComplete),
         {},
         NoDesign::TooManyWells,
         0},
        {"none of the last ten counts",
         ComputeDesignSteps(thin, WellType::ConfinedComplete),
         {},
         NoDesign::TooManyWells,
         9991},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::size_t> tried;
        const RecommendedDesign design = SolveRecommendedDesign(c.steps, c.settings, [&](std::size_t n) {
            tried.push_back(n);
            return true;
        });
        ASSERT_TRUE(design.Reason.has_value());
        EXPECT_EQ(*design.Reason, c.expected);
        EXPECT_EQ(design.WellCount, 0U);
        EXPECT_TRUE(design.Layout.Wells.empty());
        EXPECT_EQ(design.FirstCount, c.firstCount);
        if (c.firstCount > 0) {
            ASSERT_FALSE(tried.empty());
            EXPECT_EQ(tried.front(), c.firstCount);
            EXPECT_EQ(tried.back(), kMaxRecommendedWells);
        }
    }
    EXPECT_EQ(NoDesignName(NoDesign::Unreachable), "unreachable");
    EXPECT_EQ(NoDesignName(NoDesign::DrawdownTooDeep), "drawdown-too-deep");
    EXPECT_EQ(NoDesignName(NoDesign::TooManyWells), "too-many-wells");
}

// The hook sees every count tried, in order, and stops the solve.
TEST(RecommendedDesign, ProgressSeesEachCountAndCanCancel)
{
    const DesignSteps steps = ComputeDesignSteps(kExample, WellType::ConfinedComplete);
    std::vector<std::size_t> tried;
    const RecommendedDesign done = SolveRecommendedDesign(steps, {}, [&](std::size_t n) {
        tried.push_back(n);
        return true;
    });
    EXPECT_EQ(done.WellCount, 9U);
    EXPECT_EQ(tried, (std::vector<std::size_t>{6, 7, 8, 9}));
    EXPECT_EQ(done.Searched + done.Skipped, 4U);

    tried.clear();
    const RecommendedDesign cancelled = SolveRecommendedDesign(steps, {}, [&](std::size_t n) {
        tried.push_back(n);
        return n < 7;
    });
    ASSERT_TRUE(cancelled.Reason.has_value());
    EXPECT_EQ(*cancelled.Reason, NoDesign::Cancelled);
    EXPECT_EQ(tried, (std::vector<std::size_t>{6, 7}));
    EXPECT_EQ(cancelled.WellCount, 0U);
}

// Designs at the edge of the range of a double: a result, quickly.
TEST(RecommendedDesign, NeverThrowsForDesignsBeyondAnyPit)
{
    const DesignInputs huge{1.2e154, 1.2e154, 2.8e77, 6.3e76, 6, 0.4, 4, 2, 2.8e77};
    RecommendedDesign design;
    EXPECT_NO_THROW(design =
                        SolveRecommendedDesign(ComputeDesignSteps(huge, WellType::ConfinedComplete), {}));
    ASSERT_TRUE(design.Reason.has_value());
    EXPECT_EQ(*design.Reason, NoDesign::TooManyWells);
}

// ---------------------------------------------------------------------------
// A layout of wells placed by hand
// ---------------------------------------------------------------------------

// Four wells at the worked example's corners and one at its centre. Σ* =
// 7.9836 (ring_reference.py), at the middle of a short side; 2 pi k M s =
// 2 pi x 10 x 20 x 6.
TEST(CheckLayout, WellInsideThePitSolvedOrTyped)
{
    const DesignSteps steps = ComputeDesignSteps(kExample, WellType::ConfinedComplete);
    const LayoutBasis basis = MakeLayoutBasis(steps, {});
    const std::vector<PlanPoint> wells = {{0, 0}, {60, 0}, {60, 40}, {0, 40}, {30, 20}};
    const double leastSum = 7.983615096437928;
    const double required = (2 * 3.141592653589793 * 10 * 20 * 6) / leastSum;

    const LayoutCheck solved = CheckLayout(basis, wells);
    EXPECT_TRUE(Near(solved.LeastSum, leastSum, 1e-9));
    EXPECT_TRUE(solved.LeastSumAt.X == 0 || solved.LeastSumAt.X == 60) << solved.LeastSumAt.X;
    EXPECT_NEAR(solved.LeastSumAt.Y, 20, 1e-4);
    EXPECT_TRUE(Near(solved.RequiredFlow, required, 1e-9));
    EXPECT_EQ(solved.DesignFlow, std::ceil(required * 100) / 100);
    EXPECT_FALSE(solved.Typed.has_value());
    EXPECT_EQ(solved.Flow, Verdict::NotSatisfied);      // 944.30 > 576
    EXPECT_EQ(solved.Capacity, Verdict::NotSatisfied);  // the same comparison, against q alone
    EXPECT_EQ(solved.Total, Verdict::Satisfied);
    EXPECT_EQ(solved.Drawdown, Verdict::Satisfied);
    EXPECT_EQ(solved.Overall, Verdict::NotSatisfied);

    // 400 m³/d each: within q, 2000 < 1.1 Q = 2901, and 400 x 7.98 /
    // (2 pi x 200) = 2.54 m < 6 at the least point.
    const LayoutCheck typed = CheckLayout(basis, wells, 400.0);
    EXPECT_EQ(typed.DesignFlow, 400);
    EXPECT_EQ(typed.TotalFlow, 2000);
    EXPECT_EQ(typed.Typed, 400.0);
    EXPECT_EQ(typed.Flow, Verdict::Satisfied);
    EXPECT_EQ(typed.Capacity, Verdict::Satisfied);
    EXPECT_EQ(typed.Yield, Verdict::Satisfied);
    EXPECT_EQ(typed.Total, Verdict::NotSatisfied);
    EXPECT_EQ(typed.Levels, Verdict::Satisfied);
    EXPECT_EQ(typed.Drawdown, Verdict::NotSatisfied);
    ASSERT_TRUE(typed.Least.has_value());
    EXPECT_TRUE(Near(typed.Least->Drawdown, 400 * leastSum / (2 * 3.141592653589793 * 200), 1e-9));
    // The centre well: its own term at r_w and four at 36.06 m, R = 169.7.
    const double centre =
        std::log(kExampleRadius / 0.2) + 4 * std::log(kExampleRadius / std::hypot(30.0, 20.0));
    EXPECT_TRUE(Near(typed.Wells[4].Drawdown, 400 * centre / (2 * 3.141592653589793 * 200), 1e-12));
    EXPECT_TRUE(Near(typed.Wells[4].LevelDepth, 2 + typed.Wells[4].Drawdown, 1e-15));
}

TEST(CheckLayout, NoWellsNothingComputed)
{
    const LayoutBasis basis = MakeLayoutBasis(ComputeDesignSteps(kExample, WellType::ConfinedComplete), {});
    const LayoutCheck none = CheckLayout(basis, {});
    EXPECT_TRUE(none.Wells.empty());
    EXPECT_FALSE(none.Least.has_value());
    EXPECT_EQ(none.Overall, Verdict::NotComputed);
}

// Σ* is not monotone in the count: in a 300 x 20 m pit with R = 120 m,
// 22 wells have a larger least than 23 (ring_reference.py). The solve
// tries the counts one by one.
TEST(RecommendedDesign, LeastSumFallsWithOneMoreWell)
{
    const WellField twentyTwo = UnitField(RingPositions(300, 20, 0, Arrangement::CornersFirst, 22), 120);
    const WellField twentyThree = UnitField(RingPositions(300, 20, 0, Arrangement::CornersFirst, 23), 120);
    EXPECT_GT(LeastDrawdown(twentyTwo, 300, 20).Drawdown, LeastDrawdown(twentyThree, 300, 20).Drawdown);
}

// R = 169.7 m for the worked example and r_w = 0.2 m. Each case places a
// few wells and names the ones a designer should look at again.
TEST(CheckLayout, NamesWellsTooCloseOrOutOfReach)
{
    const DesignSteps steps = ComputeDesignSteps(kExample, WellType::ConfinedComplete);
    const LayoutBasis basis = MakeLayoutBasis(steps, {});
    ASSERT_NEAR(basis.Physics.InfluenceRadius, 169.7056, 1e-3);
    struct Case {
        const char* name;
        std::vector<PlanPoint> wells;
        std::vector<std::pair<std::size_t, std::size_t>> close;
        std::vector<std::size_t> outOfReach;
    };
    const Case cases[] = {
        {"apart", {{0, 0}, {60, 0}, {60, 40}, {0, 40}}, {}, {}},
        // 0.39 m apart is closer than 2 r_w = 0.4; 0.4 is not.
        {"close pair", {{0, 0}, {60, 0}, {0.39, 0}, {0, 40}, {0.4, 40}}, {{0, 2}}, {}},
        {"stacked", {{10, 10}, {10, 10}, {10, 10}}, {{0, 1}, {0, 2}, {1, 2}}, {}},
        // 169.7056 m beyond the right edge, level with the pit: just out of
        // reach; 169.7 m is within it; beyond a corner the distance is to
        // the corner.
        {"reach", {{60 + 169.7057, 20}, {60 + 169.7, 0}, {-120, -120}, {-119, -119}}, {}, {0, 2}},
    };
    for (const Case& c : cases) {
        const LayoutCheck layout = CheckLayout(basis, c.wells);
        EXPECT_EQ(layout.CloseWells, c.close) << c.name;
        EXPECT_EQ(layout.CloseWellCount, c.close.size()) << c.name;
        EXPECT_EQ(layout.WellsOutOfReach, c.outOfReach) << c.name;
    }
}

// Ten thousand wells on one spot make fifty million pairs: counted, and
// only the first ones by their wells' place kept.
TEST(CheckLayout, ManyClosePairsAreCountedNotAllKept)
{
    const DesignSteps steps = ComputeDesignSteps(kExample, WellType::ConfinedComplete);
    const LayoutBasis basis = MakeLayoutBasis(steps, {});
    const std::vector<PlanPoint> wells(300, PlanPoint{30, 20});
    const LayoutCheck layout = CheckLayout(basis, wells);
    EXPECT_EQ(layout.CloseWellCount, 300u * 299u / 2);
    ASSERT_EQ(layout.CloseWells.size(), kMaxNamedWellPairs);
    EXPECT_EQ(layout.CloseWells.front(), std::make_pair(std::size_t{0}, std::size_t{1}));
    EXPECT_EQ(layout.CloseWells.back(), std::make_pair(std::size_t{0}, kMaxNamedWellPairs));
}

// The nine named points of a layout, at the flow it pumps. Four corner
// wells pumping 500 m³/d: the centre is 36.0555 m from each, and the
// drawdown there is 4 x 500 / (2 pi x 10 x 20) x ln(169.7056 / 36.0555).
TEST(CheckLayout, NamedPointsAtTheDesignFlow)
{
    const DesignSteps steps = ComputeDesignSteps(kExample, WellType::ConfinedComplete);
    const LayoutBasis basis = MakeLayoutBasis(steps, {});
    const LayoutCheck layout = CheckLayout(basis, {{0, 0}, {60, 0}, {60, 40}, {0, 40}}, 500.0);
    ASSERT_TRUE(layout.Points.has_value());
    EXPECT_NEAR((*layout.Points)[static_cast<std::size_t>(PitPoint::Centre)].Drawdown,
                4 * 500 / (2 * 3.141592653589793 * 200) * std::log(169.7056 / 36.0555), 1e-4);
}

}  // namespace
}  // namespace pitwell
