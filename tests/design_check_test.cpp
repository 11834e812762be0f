// The design check: drawdown by superposition of the designed wells, the
// least drawdown in the pit, the map's isolines, the verdicts of the three
// variants and the notes on applicability. Expected numbers come from the
// formulas worked by hand or by tests/data/check_reference.py, never from
// the engine itself.
#include "pitwell/design_check.h"
#include "worked_example.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <vector>

namespace pitwell {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr const DesignInputs& kExample = test_support::kWorkedExample;

::testing::AssertionResult Near(double actual, double expected, double relative)
{
    if (std::abs(actual - expected) <= relative * std::abs(expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual << " differs from " << expected << " by more than " << relative * 100 << " %";
}

// ---------------------------------------------------------------------------
// The worked example
// ---------------------------------------------------------------------------

// The values the issue gives for the confined complete well, computed
// independently of Pitwell.
TEST(WorkedExampleCheck, ConfinedCompleteAsTheReviewerComputedIt)
{
    const DesignCheck check = CheckDesign(ComputeDesignSteps(kExample, WellType::ConfinedComplete));
    ASSERT_TRUE(check.Yield.has_value());
    EXPECT_TRUE(Near(*check.Yield, 974.643292, 1e-8));
    EXPECT_EQ(check.RequiredDrawdown, 6);
    EXPECT_EQ(check.FilterRadius, 0.2);
    EXPECT_EQ(check.WellRadius, 0.2);

    const VariantCheck& design = check.Of(CheckVariant::Design);
    EXPECT_TRUE(design.Computed);
    EXPECT_EQ(design.WellCount, 5);
    EXPECT_TRUE(Near(design.FlowPerWell, 580.2, 1e-6));
    EXPECT_EQ(design.SuppliedFlow, 2880);
    EXPECT_TRUE(Near(design.RequiredFlow, 2901.0, 1e-4));
    EXPECT_EQ(design.Capacity, Verdict::NotSatisfied);
    EXPECT_EQ(design.Yield, Verdict::Satisfied);
    EXPECT_EQ(design.Drawdown, Verdict::NotSatisfied);
    EXPECT_EQ(design.Overall, Verdict::NotSatisfied);
    ASSERT_TRUE(design.Least.has_value());
    EXPECT_TRUE(Near(design.Least->Drawdown, 3.46551832, 1e-7));
    // At the top-right or, by symmetry, the bottom-right corner.
    EXPECT_EQ(design.Least->X, 60);
    EXPECT_TRUE(design.Least->Y == 0 || design.Least->Y == 40) << design.Least->Y;
    ASSERT_TRUE(design.Shortfall.has_value());
    EXPECT_TRUE(Near(*design.Shortfall, 6 - 3.46551832, 1e-7));
    EXPECT_EQ(design.Drained, false);
    EXPECT_FALSE(design.Omitted.has_value());

    const VariantCheck& roundedUp = check.Of(CheckVariant::RoundedUp);
    EXPECT_EQ(roundedUp.WellCount, 6);
    EXPECT_TRUE(Near(roundedUp.WellSpacing, 200.0 / 6, 1e-15));
    EXPECT_TRUE(Near(roundedUp.Least->Drawdown, 3.71645912, 1e-7));
    EXPECT_EQ(roundedUp.Capacity, Verdict::Satisfied);
    EXPECT_EQ(roundedUp.Drawdown, Verdict::NotSatisfied);

    const VariantCheck& base10 = check.Of(CheckVariant::Base10);
    EXPECT_TRUE(Near(base10.TotalInflow, 6072.54367, 1e-8));
    EXPECT_EQ(base10.WellCount, 12);
    EXPECT_TRUE(Near(base10.Least->Drawdown, 8.49720315, 1e-7));
    EXPECT_EQ(base10.Drawdown, Verdict::Satisfied);
    EXPECT_EQ(base10.Overall, Verdict::Satisfied);
    EXPECT_EQ(*base10.Shortfall, 0);

    EXPECT_TRUE(check.Notes.empty());
    ASSERT_TRUE(check.Map.has_value());
    EXPECT_FALSE(check.MapOmitted.has_value());
}

struct PointCase {
    PitPoint point;
    double x;
    double y;
    double drawdown;  // check_reference.py
};

// The nine points of the confined complete design, wells at (0, 0),
// (40, 0), (60, 20), (40, 40) and (0, 40).
TEST(WorkedExampleCheck, NinePointsOfTheConfinedCompleteDesign)
{
    // clang-format off
    const PointCase cases[] = {
        {PitPoint::Centre,            30, 20, 4.10200286},
        {PitPoint::CornerTopLeft,      0,  0, 5.41100442},
        {PitPoint::CornerTopRight,    60,  0, 3.46551832},
        {PitPoint::CornerBottomRight, 60, 40, 3.46551832},
        {PitPoint::CornerBottomLeft,   0, 40, 5.41100442},
        {PitPoint::SideTop,           30,  0, 4.04007299},
        {PitPoint::SideRight,         60, 20, 5.67952267},
        {PitPoint::SideBottom,        30, 40, 4.04007299},
        {PitPoint::SideLeft,           0, 20, 3.68610215},
    };
    // clang-format on
    const DesignCheck check = CheckDesign(ComputeDesignSteps(kExample, WellType::ConfinedComplete));
    const auto& points = check.Of(CheckVariant::Design).Points;
    ASSERT_TRUE(points.has_value());
    for (const PointCase& c : cases) {
        const DrawdownPoint& p = (*points)[static_cast<std::size_t>(c.point)];
        SCOPED_TRACE(std::string(PitPointName(c.point)));
        EXPECT_EQ(p.X, c.x);
        EXPECT_EQ(p.Y, c.y);
        EXPECT_TRUE(Near(p.Drawdown, c.drawdown, 1e-8));
        EXPECT_FALSE(p.Drained);
    }
}

struct VariantCase {
    const char* name;
    WellType type;
    // check_reference.py: n and the least drawdown of each variant.
    double designCount, designLeast;
    double roundedCount, roundedLeast;
    double base10Count, base10Least;
    // Whether that least drawdown reaches s = 6 m: the one verdict that
    // differs between the well types.
    Verdict base10Drawdown;
};

void PrintTo(const VariantCase& c, std::ostream* out)
{
    *out << c.name;
}

class VariantsTest : public testing::TestWithParam<VariantCase> {};

// The design as computed fails for all four well types of the worked
// example, and rounding the count up does not save it; the base-10 inflow
// holds for three of them, the unconfined incomplete one only just.
TEST_P(VariantsTest, LeastDrawdownAndVerdicts)
{
    const VariantCase& c = GetParam();
    const DesignCheck check = CheckDesign(ComputeDesignSteps(kExample, c.type), {.WithMap = false});
    constexpr Verdict kHolds = Verdict::Satisfied;
    constexpr Verdict kFails = Verdict::NotSatisfied;
    // The truncated count of the design falls short of 1.1 Q / q, the other
    // two do not; every variant's wells yield enough; the whole holds where
    // all three do, so exactly where the drawdown does.
    const struct {
        CheckVariant variant;
        double count;
        double least;
        Verdict capacity, drawdown, overall;
    } rows[] = {
        {CheckVariant::Design, c.designCount, c.designLeast, kFails, kFails, kFails},
        {CheckVariant::RoundedUp, c.roundedCount, c.roundedLeast, kHolds, kFails, kFails},
        {CheckVariant::Base10, c.base10Count, c.base10Least, kHolds, c.base10Drawdown, c.base10Drawdown}};
    for (const auto& row : rows) {
        const VariantCheck& v = check.Of(row.variant);
        SCOPED_TRACE(std::string(CheckVariantName(row.variant)));
        EXPECT_EQ(v.Variant, row.variant);
        EXPECT_EQ(v.WellCount, row.count);
        ASSERT_TRUE(v.Least.has_value());
        EXPECT_TRUE(Near(v.Least->Drawdown, row.least, 1e-7));
        EXPECT_EQ(v.Drawdown, row.drawdown);
        EXPECT_EQ(v.Yield, kHolds);
        EXPECT_EQ(v.Capacity, row.capacity);
        EXPECT_EQ(v.Overall, row.overall);
    }
    EXPECT_EQ(check.Map.has_value(), false);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    WorkedExample, VariantsTest,
    testing::Values(
        VariantCase{"UnconfinedIncomplete", WellType::UnconfinedIncomplete, 3, 2.07965312, 4, 2.39897242, 8, 6.10587513, Verdict::Satisfied},
        VariantCase{"UnconfinedComplete", WellType::UnconfinedComplete, 3, 2.64723321, 4, 3.06561003, 10, 8.80157227, Verdict::Satisfied},
        VariantCase{"ConfinedIncomplete", WellType::ConfinedIncomplete, 3, 1.97844267, 4, 2.26545963, 8, 5.20940858, Verdict::NotSatisfied},
        VariantCase{"ConfinedComplete", WellType::ConfinedComplete, 5, 3.46551832, 6, 3.71645912, 12, 8.49720315, Verdict::Satisfied}),
    [](const testing::TestParamInfo<VariantCase>& info) { return info.param.name; });
// clang-format on

// The capacity verdict compares the count with the untruncated count, so a
// count that is exactly whole holds and a hair below does not.
TEST(CapacityVerdict, ExactWholeCountHolds)
{
    DesignSteps steps = ComputeDesignSteps(kExample, WellType::ConfinedComplete);
    for (const double untruncated : {5.0, std::nextafter(5.0, 6.0)}) {
        steps.Layout.UntruncatedCount = untruncated;
        const DesignCheck check = CheckDesign(steps, {.WithMap = false});
        const bool whole = untruncated == 5;
        EXPECT_EQ(check.Of(CheckVariant::Design).Capacity,
                  whole ? Verdict::Satisfied : Verdict::NotSatisfied);
        EXPECT_EQ(check.Of(CheckVariant::RoundedUp).WellCount, whole ? 5 : 6);
    }
}

// ---------------------------------------------------------------------------
// Drawdown by superposition, fixtures a hand can check
// ---------------------------------------------------------------------------

// Four wells at the corners of a 10 m square; R = 100, r_w = 0.1, k = 5,
// q_d = 100; confined with M = 10 (c = 1 / pi), unconfined with H = 12.
WellField Square(Aquifer type)
{
    WellField field;
    field.Wells = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    field.WellRadius = 0.1;
    field.FlowPerWell = 100;
    field.Permeability = 5;
    field.Type = type;
    field.Thickness = type == Aquifer::Confined ? 10 : 12;
    field.InfluenceRadius = 100;
    return field;
}

struct SquareCase {
    const char* name;
    Aquifer type;
    double centre;  // 4 ln(R / (a / sqrt 2))
    double side;    // 2 ln(R / (a / 2)) + 2 ln(R / (a sqrt 5 / 2)), the least
    double well;    // ln(R / r_w) + 2 ln(R / a) + ln(R / (a sqrt 2))
};

void PrintTo(const SquareCase& c, std::ostream* out)
{
    *out << c.name;
}

class SquareTest : public testing::TestWithParam<SquareCase> {};

TEST_P(SquareTest, CentreSideAndWell)
{
    const SquareCase& c = GetParam();
    const WellField field = Square(c.type);
    EXPECT_TRUE(Near(DrawdownAt(field, {5, 5}).Drawdown, c.centre, 1e-11));
    EXPECT_TRUE(Near(DrawdownAt(field, {5, 0}).Drawdown, c.side, 1e-11));
    // On a well the distance is r_w.
    EXPECT_TRUE(Near(DrawdownAt(field, {10, 10}).Drawdown, c.well, 1e-11));
    // The least lies at the middle of a side; the search finds it.
    const DrawdownPoint least = LeastDrawdown(field, 10, 10);
    EXPECT_TRUE(Near(least.Drawdown, c.side, 1e-9));
    const bool onSideMiddle = (std::abs(least.X - 5) < 1e-4 && (least.Y == 0 || least.Y == 10)) ||
                              (std::abs(least.Y - 5) < 1e-4 && (least.X == 0 || least.X == 10));
    EXPECT_TRUE(onSideMiddle) << least.X << ", " << least.Y;
    const PitPointDrawdowns points = DrawdownAtPitPoints(field, 10, 10);
    EXPECT_EQ(points[static_cast<std::size_t>(PitPoint::Centre)].Drawdown,
              DrawdownAt(field, {5, 5}).Drawdown);
    EXPECT_EQ(points[static_cast<std::size_t>(PitPoint::SideLeft)].Drawdown,
              DrawdownAt(field, {0, 5}).Drawdown);
}

// check_reference.py, square_fixture()
INSTANTIATE_TEST_SUITE_P(FourCornerWells, SquareTest,
                         testing::Values(SquareCase{"Confined", Aquifer::Confined, 3.37301359582,
                                                    3.3019847974, 4.2872957932},
                                         SquareCase{"Unconfined", Aquifer::Unconfined, 3.25130134914,
                                                    3.17048676019, 4.36756368281}),
                         [](const testing::TestParamInfo<SquareCase>& info) { return info.param.name; });

// No distance is taken below the well's radius: on the well, inside its
// radius and at it the drawdown is the same, c ln(R / r_w); beyond, less.
TEST(Superposition, InsideTheWellRadiusTheDistanceIsTheRadius)
{
    WellField one = Square(Aquifer::Confined);
    one.Wells = {{0, 0}};
    const double atFace = (1 / kPi) * std::log(100 / 0.1);
    for (const PlanPoint p : {PlanPoint{0, 0}, PlanPoint{0.05, 0}, PlanPoint{0.06, -0.08}, PlanPoint{0, 0.1}})
        EXPECT_TRUE(Near(DrawdownAt(one, p).Drawdown, atFace, 1e-14)) << p.X << ", " << p.Y;
    EXPECT_TRUE(Near(DrawdownAt(one, {0, 0.2}).Drawdown, (1 / kPi) * std::log(100 / 0.2), 1e-14));
}

// A well at R or beyond adds nothing: with a second well 100 m or more
// away, the drawdown is that of the first alone.
TEST(Superposition, WellAtOrBeyondTheInfluenceRadiusAddsNothing)
{
    WellField one = Square(Aquifer::Confined);
    one.Wells = {{0, 0}};
    const double alone = DrawdownAt(one, {3, 4}).Drawdown;
    EXPECT_TRUE(Near(alone, (1 / kPi) * std::log(100.0 / 5), 1e-14));
    for (const PlanPoint far : {PlanPoint{103, 4}, PlanPoint{3, 104}, PlanPoint{3, -500}}) {
        WellField two = one;
        two.Wells.push_back(far);
        EXPECT_EQ(DrawdownAt(two, {3, 4}).Drawdown, alone);
    }
}

// Unconfined, the root's argument H² - sum falls to 0 or below near the
// wells when they pump hard: the aquifer is drained there and s = H.
TEST(Superposition, DrainedWhereTheRootHasNoPositiveArgument)
{
    WellField field = Square(Aquifer::Unconfined);
    field.Thickness = 3;
    // At a well the sum is (q_d / (pi k)) x 16.12 (see the square above);
    // 9 / 16.12 x pi x 5 = 8.77 m³/d reaches H² = 9.
    field.FlowPerWell = 20;
    const DrawdownPoint atWell = DrawdownAt(field, {0, 0});
    EXPECT_TRUE(atWell.Drained);
    EXPECT_EQ(atWell.Drawdown, 3);
    field.FlowPerWell = 5;
    const DrawdownPoint notDrained = DrawdownAt(field, {0, 0});
    EXPECT_FALSE(notDrained.Drained);
    EXPECT_LT(notDrained.Drawdown, 3);
    EXPECT_GT(notDrained.Drawdown, 0);
}

// One well in a pit: its isolines are circles of radius R exp(-s / c)
// (confined, c = q_d / (2 pi k M)) or R exp(-(H² - (H - s)²) / c')
// (unconfined, c' = q_d / (pi k)).
class OneWellMapTest : public testing::TestWithParam<Aquifer> {};

TEST_P(OneWellMapTest, IsolinesAreCirclesOfTheFormulasRadius)
{
    WellField field;
    field.Wells = {{10, 10}};
    field.WellRadius = 0.1;
    field.FlowPerWell = 2 * kPi * 5 * 10 * 0.6;  // c = 0.6 for the confined aquifer
    field.Permeability = 5;
    field.Type = GetParam();
    field.Thickness = 10;
    field.InfluenceRadius = 100;
    const bool confined = GetParam() == Aquifer::Confined;
    const double c = confined ? 0.6 : field.FlowPerWell / (kPi * 5);
    const double H = 10;
    auto radius = [&](double level) {
        return confined ? 100 * std::exp(-level / c)
                        : 100 * std::exp(-((H * H) - ((H - level) * (H - level))) / c);
    };
    const double required = confined ? 2.0 : 2.5;
    const DrawdownMap map = ComputeDrawdownMap(field, 20, 20, required);

    // The map reaches a quarter of the shorter side beyond the pit.
    EXPECT_EQ(map.Grid.X0, -5);
    EXPECT_EQ(map.Grid.Y0, -5);
    EXPECT_EQ(map.Grid.Columns, kMapCells + 1);
    EXPECT_EQ(map.Grid.Rows, kMapCells + 1);
    EXPECT_GE(map.Isolines.size(), 5U);
    const auto requiredLines =
        std::count_if(map.Isolines.begin(), map.Isolines.end(), [](const Isoline& i) { return i.Required; });
    EXPECT_EQ(requiredLines, 1);
    for (const Isoline& isoline : map.Isolines) {
        SCOPED_TRACE(isoline.Level);
        const double r = radius(isoline.Level);
        EXPECT_EQ(isoline.Required, isoline.Level == required);
        if (r > 15 * std::sqrt(2.0))
            continue;  // the circle lies beyond the map
        ASSERT_FALSE(isoline.Lines.empty());
        for (const Polyline& line : isoline.Lines) {
            // A whole circle inside the map is one closed line.
            if (r < 15 - map.Grid.StepX) {
                EXPECT_TRUE(line.Closed);
                EXPECT_EQ(isoline.Lines.size(), 1U);
            }
            for (const PlanPoint& p : line.Points) {
                const double d = std::hypot(p.X - 10, p.Y - 10);
                // Linear interpolation along a cell's edge; the error shrinks
                // with the cell against the radius.
                EXPECT_NEAR(d, r, 0.01 * r) << "at " << p.X << ", " << p.Y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothAquifers, OneWellMapTest,
                         testing::Values(Aquifer::Confined, Aquifer::Unconfined),
                         [](const testing::TestParamInfo<Aquifer>& info) {
                             return info.param == Aquifer::Confined ? "Confined" : "Unconfined";
                         });

// The map's grid is DrawdownAt at its nodes: the fast sum the searches and
// the map use agrees with the one-logarithm-a-well reference, for few and
// many wells, both aquifers, and radii whose squares would underflow.
TEST(DrawdownMapGrid, EqualsDrawdownAtEveryNode)
{
    struct Case {
        const char* name;
        double count;
        Aquifer type;
        double wellRadius;
        double influence;
    };
    const Case cases[] = {
        {"five confined", 5, Aquifer::Confined, 0.2, 169.7},
        {"five hundred unconfined", 500, Aquifer::Unconfined, 0.2, 169.7},
        {"three thousand, R within the pit", 3001, Aquifer::Confined, 0.006, 30},
        {"a tiny well radius", 7, Aquifer::Confined, 1e-160, 169.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WellField field;
        field.Wells = WellPositions(60, 40, c.count, kMaxCheckedWells);
        field.WellRadius = c.wellRadius;
        field.FlowPerWell = 2900 / c.count;
        field.Permeability = 10;
        field.Type = c.type;
        field.Thickness = 20;
        field.InfluenceRadius = c.influence;
        const DrawdownMap map = ComputeDrawdownMap(field, 60, 40, 6);
        ASSERT_EQ(map.Grid.Values.size(), map.Grid.Columns * map.Grid.Rows);
        for (std::size_t j = 0; j < map.Grid.Rows; j += 7) {
            for (std::size_t i = 0; i < map.Grid.Columns; i += 5) {
                const PlanPoint p{map.Grid.X0 + (map.Grid.StepX * static_cast<double>(i)),
                                  map.Grid.Y0 + (map.Grid.StepY * static_cast<double>(j))};
                ASSERT_NEAR(map.Grid.At(i, j), DrawdownAt(field, p).Drawdown, 1e-12 * (1 + map.Grid.At(i, j)))
                    << "at " << p.X << ", " << p.Y;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// The least drawdown against brute force
// ---------------------------------------------------------------------------

// The perimeter every L / 50000 and the area on a 401 x 401 grid: slow and
// sure.
double BruteForceLeast(const WellField& field, double L, double B, bool area)
{
    double least = std::numeric_limits<double>::infinity();
    const int along = 50000;
    for (int i = 0; i <= along; ++i) {
        const double f = static_cast<double>(i) / along;
        for (const PlanPoint p :
             {PlanPoint{f * L, 0}, PlanPoint{f * L, B}, PlanPoint{0, f * B}, PlanPoint{L, f * B}})
            least = std::min(least, DrawdownAt(field, p).Drawdown);
    }
    if (!area)
        return least;
    const int nodes = 400;
    for (int j = 0; j <= nodes; ++j) {
        for (int i = 0; i <= nodes; ++i) {
            const PlanPoint p{L * i / nodes, B * j / nodes};
            least = std::min(least, DrawdownAt(field, p).Drawdown);
        }
    }
    return least;
}

struct LeastCase {
    const char* name;
    double L;
    double B;
    double count;
    double influence;
    Aquifer type;
    std::vector<PlanPoint> extraWells;
    bool area;  // some point of the pit lies beyond R of a well, or a well inside
};

void PrintTo(const LeastCase& c, std::ostream* out)
{
    *out << c.name;
}

class LeastDrawdownTest : public testing::TestWithParam<LeastCase> {};

TEST_P(LeastDrawdownTest, WithinATenthOfAPercentOfBruteForce)
{
    const LeastCase& c = GetParam();
    WellField field;
    field.Wells = WellPositions(c.L, c.B, c.count, kMaxCheckedWells);
    field.Wells.insert(field.Wells.end(), c.extraWells.begin(), c.extraWells.end());
    field.WellRadius = 0.2;
    field.FlowPerWell = 3000 / static_cast<double>(field.Wells.size());
    field.Permeability = 10;
    field.Type = c.type;
    field.Thickness = 20;
    field.InfluenceRadius = c.influence;

    const DrawdownPoint least = LeastDrawdown(field, c.L, c.B);
    const double brute = BruteForceLeast(field, c.L, c.B, c.area);
    EXPECT_LE(least.Drawdown, brute * 1.001 + 1e-12) << "brute force " << brute;
    // A real point of the pit, its value the reference's.
    EXPECT_GE(least.X, 0);
    EXPECT_LE(least.X, c.L);
    EXPECT_GE(least.Y, 0);
    EXPECT_LE(least.Y, c.B);
    EXPECT_EQ(least.Drawdown, DrawdownAt(field, {least.X, least.Y}).Drawdown);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Fixtures, LeastDrawdownTest,
    testing::Values(
        LeastCase{"OneWellAtACorner", 60, 40, 1, 170, Aquifer::Confined, {}, false},
        LeastCase{"TwoWells", 60, 40, 2, 170, Aquifer::Confined, {}, false},
        LeastCase{"SevenWellsUnconfined", 60, 40, 7, 170, Aquifer::Unconfined, {}, false},
        LeastCase{"LongPit", 200, 20, 23, 400, Aquifer::Confined, {}, false},
        LeastCase{"TwoHundredWells", 60, 40, 200, 170, Aquifer::Confined, {}, false},
        LeastCase{"FarCornersBeyondR", 60, 40, 5, 50, Aquifer::Confined, {}, true},
        LeastCase{"SmallRadiusInALargePit", 100, 80, 9, 45, Aquifer::Unconfined, {}, true},
        LeastCase{"AWellInsideThePit", 60, 40, 6, 170, Aquifer::Confined, {{20, 25}}, true},
        LeastCase{"AWellOutsideThePit", 60, 40, 4, 170, Aquifer::Confined, {{75, -10}}, false}),
    [](const testing::TestParamInfo<LeastCase>& info) { return info.param.name; });
// clang-format on

// One well at the top-left corner: the farthest point, the bottom-right
// corner, has the least drawdown, c ln(R / sqrt(L² + B²)).
TEST(LeastDrawdown, OneWellLeastAtTheFarCorner)
{
    WellField field = Square(Aquifer::Confined);
    field.Wells = {{0, 0}};
    const DrawdownPoint least = LeastDrawdown(field, 60, 40);
    EXPECT_EQ(least.X, 60);
    EXPECT_EQ(least.Y, 40);
    EXPECT_TRUE(Near(least.Drawdown, (1 / kPi) * std::log(100 / std::sqrt(5200.0)), 1e-14));
}

// ---------------------------------------------------------------------------
// Contour levels and marching squares
// ---------------------------------------------------------------------------

struct LevelsCase {
    double low;
    double high;
    double step;
    std::vector<double> levels;
};

TEST(ContourLevels, FinestRoundStepWithFourToTwelveLines)
{
    const LevelsCase cases[] = {
        {2.8, 4.2, 0.2, {2.8, 3, 3.2, 3.4, 3.6, 3.8, 4, 4.2}},
        {0, 1, 0.1, {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1}},
        {0, 1.2, 0.2, {0, 0.2, 0.4, 0.6, 0.8, 1, 1.2}},
        {0.05, 0.95, 0.1, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9}},
        {3.01, 3.99, 0.1, {3.1, 3.2, 3.3, 3.4, 3.5, 3.6, 3.7, 3.8, 3.9}},
        {1, 30, 5, {5, 10, 15, 20, 25, 30}},
        {120, 480, 50, {150, 200, 250, 300, 350, 400, 450}},
        {1.9, 2.9, 0.1, {1.9, 2, 2.1, 2.2, 2.3, 2.4, 2.5, 2.6, 2.7, 2.8, 2.9}},
    };
    for (const LevelsCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << " to " << c.high);
        const ContourLevels levels = ChooseContourLevels(c.low, c.high);
        EXPECT_EQ(levels.Step, c.step);
        // Exactly the doubles nearest the decimal levels, 0.3 not 3 x 0.1.
        EXPECT_EQ(levels.Levels, c.levels);
    }
    for (const auto& [low, high] :
         {std::pair{3.0, 3.0}, std::pair{4.0, 3.0}, std::pair{0.0, std::numeric_limits<double>::infinity()},
          std::pair{0.0, std::numeric_limits<double>::quiet_NaN()}})
        EXPECT_TRUE(ChooseContourLevels(low, high).Levels.empty()) << low << " to " << high;
}

DrawdownGrid GridOf(std::size_t columns, std::size_t rows, std::vector<double> values)
{
    return {0, 0, 1, 1, columns, rows, std::move(values)};
}

// A plane rising along x: the isoline is one straight open line from the
// top row to the bottom.
TEST(TraceIsoline, PlaneGivesOneStraightLine)
{
    std::vector<double> values;
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 5; ++i)
            values.push_back(i);
    }
    const std::vector<Polyline> lines = TraceIsoline(GridOf(5, 4, values), 2.5);
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_FALSE(lines[0].Closed);
    ASSERT_EQ(lines[0].Points.size(), 4U);
    for (const PlanPoint& p : lines[0].Points)
        EXPECT_EQ(p.X, 2.5);
    const auto [top, bottom] = std::minmax(lines[0].Points.front().Y, lines[0].Points.back().Y);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(bottom, 3);
}

// A peak in the middle of a 3 x 3 grid: one closed loop through the four
// edges around it, back to its start.
TEST(TraceIsoline, PeakGivesOneClosedLoop)
{
    const std::vector<Polyline> lines = TraceIsoline(GridOf(3, 3, {0, 0, 0, 0, 4, 0, 0, 0, 0}), 1);
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_TRUE(lines[0].Closed);
    ASSERT_EQ(lines[0].Points.size(), 5U);
    EXPECT_EQ(lines[0].Points.front().X, lines[0].Points.back().X);
    EXPECT_EQ(lines[0].Points.front().Y, lines[0].Points.back().Y);
    for (const PlanPoint& p : lines[0].Points)
        EXPECT_EQ(std::abs(p.X - 1) + std::abs(p.Y - 1), 0.75);
}

// A saddle cell (high corners a and c) is settled by the mean of its
// corners: above the level the high corners join and the low ones are cut
// off, below it the other way round.
TEST(TraceIsoline, SaddleFollowsTheMeanOfTheCorners)
{
    const DrawdownGrid saddle = GridOf(2, 2, {1, 0, 0, 1});  // a = 1, b = 0, d = 0, c = 1
    for (const double level : {0.4, 0.6}) {
        const std::vector<Polyline> lines = TraceIsoline(saddle, level);
        ASSERT_EQ(lines.size(), 2U);
        for (const Polyline& line : lines) {
            ASSERT_EQ(line.Points.size(), 2U);
            // Each line cuts off one corner: the low ones (b at (1, 0), d at
            // (0, 1)) when the mean, 0.5, is above the level.
            const PlanPoint mid{(line.Points[0].X + line.Points[1].X) / 2,
                                (line.Points[0].Y + line.Points[1].Y) / 2};
            const bool cutsLowCorner = (mid.X > 0.5) != (mid.Y > 0.5);
            EXPECT_EQ(cutsLowCorner, level < 0.5) << mid.X << ", " << mid.Y;
        }
    }
}

// ---------------------------------------------------------------------------
// Notes on applicability
// ---------------------------------------------------------------------------

struct NoteCase {
    const char* name;
    WellType type;
    double L, B, R, r0, H0, l, M, Hw;  // h_w = 2 throughout
    std::vector<NoteCode> expected;
};

void PrintTo(const NoteCase& c, std::ostream* out)
{
    *out << c.name;
}

class NotesTest : public testing::TestWithParam<NoteCase> {};

// Each note at its threshold: the comparison is strict where the issue says
// "above" and inclusive where it says "at most" or "at least".
TEST_P(NotesTest, EachAtItsThreshold)
{
    const NoteCase& c = GetParam();
    DesignSteps steps;
    steps.Type = c.type;
    steps.Inputs = {c.L, c.B, 10, 6, c.l, 0.4, 4, 2, c.M};
    steps.Inflow.Geometry.InfluenceRadius = c.R;
    steps.Inflow.Geometry.EquivalentRadius = c.r0;
    steps.Inflow.Geometry.EffectiveDepth = c.H0;
    steps.Layout.WellDepth = c.Hw;
    const std::vector<CheckNote> notes = ApplicabilityNotes(steps);
    std::vector<NoteCode> codes;
    for (const CheckNote& note : notes) {
        codes.push_back(note.Code);
        EXPECT_FALSE(note.Values.empty());
    }
    EXPECT_EQ(codes, c.expected);
}

const double kR0 = 27.6465;
const double kNear = 1.1 * kR0;
const double kAbove = std::numeric_limits<double>::infinity();

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Thresholds, NotesTest,
    testing::Values(
        NoteCase{"NoneForTheWorkedExample",   WellType::UnconfinedIncomplete, 60, 40, 170, kR0, 10, 6, 20, 22, {}},
        NoteCase{"RatioOfTenIsNotLong",       WellType::ConfinedComplete, 400, 40, 170, kR0, 0, 6, 20, 22, {}},
        NoteCase{"RatioAboveTen",             WellType::ConfinedComplete, std::nextafter(400.0, kAbove), 40, 170, kR0, 0, 6, 20, 22, {NoteCode::LongPit}},
        NoteCase{"WidthOverLengthAboveTen",   WellType::ConfinedComplete, 4, 40.5, 170, kR0, 0, 6, 20, 22, {NoteCode::LongPit}},
        NoteCase{"RadiusEqualToR0",           WellType::ConfinedComplete, 60, 40, kR0, kR0, 0, 6, 20, 22, {NoteCode::RadiusWithinPit}},
        NoteCase{"RadiusBelowR0",             WellType::ConfinedComplete, 60, 40, 6.3, kR0, 0, 6, 20, 22, {NoteCode::RadiusWithinPit}},
        NoteCase{"RadiusJustAboveR0",         WellType::ConfinedComplete, 60, 40, std::nextafter(kR0, kAbove), kR0, 0, 6, 20, 22, {NoteCode::RadiusNearPit}},
        NoteCase{"RadiusAtTheNearLimit",      WellType::ConfinedComplete, 60, 40, kNear, kR0, 0, 6, 20, 22, {NoteCode::RadiusNearPit}},
        NoteCase{"RadiusAboveTheNearLimit",   WellType::ConfinedComplete, 60, 40, std::nextafter(kNear, kAbove), kR0, 0, 6, 20, 22, {}},
        NoteCase{"InfluenceDepthEqualToM",    WellType::UnconfinedIncomplete, 60, 40, 170, kR0, 20, 6, 20, 22, {}},
        NoteCase{"InfluenceDepthBeyondM",     WellType::UnconfinedIncomplete, 60, 40, 170, kR0, std::nextafter(20.0, kAbove), 6, 20, 22, {NoteCode::InfluenceBelowAquifer}},
        NoteCase{"InfluenceDepthOtherType",   WellType::UnconfinedComplete, 60, 40, 170, kR0, 25, 6, 20, 22, {}},
        NoteCase{"FilterEqualToM",            WellType::ConfinedIncomplete, 60, 40, 170, kR0, 0, 20, 20, 22, {NoteCode::FilterSpansAquifer}},
        NoteCase{"FilterShorterThanM",        WellType::ConfinedIncomplete, 60, 40, 170, kR0, 0, std::nextafter(20.0, 0.0), 20, 22, {}},
        NoteCase{"FilterSpansOtherType",      WellType::ConfinedComplete, 60, 40, 170, kR0, 0, 25, 20, 22, {}},
        NoteCase{"WellDepthAtTheBase",        WellType::UnconfinedIncomplete, 60, 40, 170, kR0, 10, 6, 20, 22, {}},
        NoteCase{"WellDepthBelowTheBase",     WellType::UnconfinedIncomplete, 60, 40, 170, kR0, 10, 6, 20, std::nextafter(22.0, kAbove), {NoteCode::WellBelowAquifer}},
        // h_w of a confined aquifer is its piezometric level, not its top.
        NoteCase{"WellDepthConfined",         WellType::ConfinedIncomplete, 60, 40, 170, kR0, 0, 6, 20, 30, {}},
        NoteCase{"SeveralAtOnce",             WellType::UnconfinedIncomplete, 800, 40, kNear, kR0, 21, 6, 20, 30,
                 {NoteCode::LongPit, NoteCode::RadiusNearPit, NoteCode::InfluenceBelowAquifer, NoteCode::WellBelowAquifer}}),
    [](const testing::TestParamInfo<NoteCase>& info) { return info.param.name; });
// clang-format on

// The worked example's unconfined incomplete well reaches below its
// aquifer twice: H0 = 20.4 > M = 20 and H_w = 25.96 > 2 + 20; the notes
// carry their numbers, in the order their codes list them.
TEST(Notes, UnconfinedIncompleteWorkedExample)
{
    const DesignCheck check = CheckDesign(ComputeDesignSteps(kExample, WellType::UnconfinedIncomplete));
    ASSERT_EQ(check.Notes.size(), 2U);
    EXPECT_EQ(NoteCodeName(check.Notes[0].Code), "influence-below-aquifer");
    ASSERT_EQ(check.Notes[0].Values.size(), 2U);
    EXPECT_TRUE(Near(check.Notes[0].Values[0], 20.4, 1e-15));  // 1.7 x (6 + 6)
    EXPECT_EQ(check.Notes[0].Values[1], 20);
    EXPECT_EQ(NoteCodeName(check.Notes[1].Code), "well-below-aquifer");
    ASSERT_EQ(check.Notes[1].Values.size(), 2U);
    EXPECT_TRUE(Near(check.Notes[1].Values[0], 25.9646540655045, 1e-14));
    EXPECT_EQ(check.Notes[1].Values[1], 22);
}

struct NoteValuesCase {
    const char* name;
    DesignInputs inputs;
    double R, r0;
    NoteCode code;
    std::vector<double> values;  // worked by hand
};

void PrintTo(const NoteValuesCase& c, std::ostream* out)
{
    *out << c.name;
}

class NoteValuesTest : public testing::TestWithParam<NoteValuesCase> {};

// Each note carries the numbers its sentence states, in its code's order:
// the longer side over the shorter for a long pit, 1.1 r0 for a radius
// near the pit, h_w + M for a well below its aquifer.
TEST_P(NoteValuesTest, CarriesTheNumbersItIsAbout)
{
    const NoteValuesCase& c = GetParam();
    DesignSteps steps;
    steps.Type = WellType::ConfinedComplete;
    steps.Inputs = c.inputs;
    steps.Inflow.Geometry.InfluenceRadius = c.R;
    steps.Inflow.Geometry.EquivalentRadius = c.r0;
    const std::vector<CheckNote> notes = ApplicabilityNotes(steps);
    ASSERT_EQ(notes.size(), 1U);
    EXPECT_EQ(notes[0].Code, c.code);
    ASSERT_EQ(notes[0].Values.size(), c.values.size());
    for (std::size_t i = 0; i < c.values.size(); ++i)
        EXPECT_TRUE(Near(notes[0].Values[i], c.values[i], 1e-15)) << i;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Notes, NoteValuesTest,
    testing::Values(
        NoteValuesCase{"LongerThanWide", {240, 20, 10, 6, 6, 0.4, 4, 2, 20}, 100, 1, NoteCode::LongPit, {240, 20, 12}},
        NoteValuesCase{"WiderThanLong", {20, 250, 10, 6, 6, 0.4, 4, 2, 20}, 100, 1, NoteCode::LongPit, {20, 250, 12.5}},
        // A side of 0: the ratio is infinite and left out.
        NoteValuesCase{"NoWidth", {240, 0, 10, 6, 6, 0.4, 4, 2, 20}, 100, 1, NoteCode::LongPit, {240, 0}},
        NoteValuesCase{"RadiusNearThePit", {60, 40, 10, 6, 6, 0.4, 4, 2, 20}, 10.5, 10, NoteCode::RadiusNearPit, {10.5, 10, 11}}),
    [](const testing::TestParamInfo<NoteValuesCase>& info) { return info.param.name; });
// clang-format on

// The small influence radius of the inflow's own edge case (R = 6.32 in a
// pit of r0 = 56.4): a note, and the least drawdown found in the area,
// where most of the pit lies beyond R of every well.
TEST(Notes, SmallInfluenceRadiusEndToEnd)
{
    const DesignInputs in{100, 100, 1, 1, 6, 0.4, 4, 2, 10};
    const DesignCheck check =
        CheckDesign(ComputeDesignSteps(in, WellType::ConfinedComplete), {.WithMap = false});
    ASSERT_EQ(check.Notes.size(), 1U);
    EXPECT_EQ(check.Notes[0].Code, NoteCode::RadiusWithinPit);
    const VariantCheck& design = check.Of(CheckVariant::Design);
    ASSERT_TRUE(design.Least.has_value());
    EXPECT_EQ(design.Least->Drawdown, 0);
    EXPECT_EQ(design.Drawdown, Verdict::NotSatisfied);
    EXPECT_EQ(*design.Shortfall, 1);
}

// ---------------------------------------------------------------------------
// Bounded work, omissions and failures
// ---------------------------------------------------------------------------

// The worked example with its count replaced: 10,000 wells get the least
// point and the map, 10,001 only the nine points; 100,000 get the nine
// points, 100,001 nothing of the drawdown. Nothing is left blank without
// a reason.
TEST(CheckLimits, LeastAndMapUpToTenThousandPointsUpToOneHundredThousand)
{
    DesignSteps steps = ComputeDesignSteps(kExample, WellType::ConfinedComplete);
    steps.Layout.WellCount = 10000;
    steps.Layout.UntruncatedCount = 10000.5;
    DesignCheck check = CheckDesign(steps);
    const VariantCheck& tenThousand = check.Of(CheckVariant::Design);
    EXPECT_EQ(tenThousand.Field.Wells.size(), 10000U);
    EXPECT_TRUE(tenThousand.Least.has_value());
    EXPECT_NE(tenThousand.Drawdown, Verdict::NotComputed);
    EXPECT_FALSE(tenThousand.Omitted.has_value());
    EXPECT_TRUE(check.Map.has_value());
    const VariantCheck& oneMore = check.Of(CheckVariant::RoundedUp);
    EXPECT_EQ(oneMore.WellCount, 10001);
    EXPECT_TRUE(oneMore.Points.has_value());
    EXPECT_TRUE(oneMore.Drained.has_value());
    EXPECT_FALSE(oneMore.Least.has_value());
    EXPECT_FALSE(oneMore.Shortfall.has_value());
    EXPECT_EQ(oneMore.Drawdown, Verdict::NotComputed);
    EXPECT_EQ(oneMore.Overall, Verdict::NotComputed);  // capacity and yield hold
    ASSERT_TRUE(oneMore.Omitted.has_value());
    EXPECT_EQ(oneMore.Omitted->Reason, OmissionReason::TooManyWellsForLeast);
    EXPECT_EQ(oneMore.Omitted->WellCount, 10001);
    EXPECT_EQ(oneMore.Omitted->Limit, 10000);

    steps.Layout.WellCount = 10001;
    check = CheckDesign(steps);
    EXPECT_FALSE(check.Map.has_value());
    ASSERT_TRUE(check.MapOmitted.has_value());
    EXPECT_EQ(check.MapOmitted->Reason, OmissionReason::TooManyWellsForMap);
    EXPECT_EQ(check.MapOmitted->WellCount, 10001);
    EXPECT_EQ(check.MapOmitted->Limit, 10000);

    steps.Layout.WellCount = 100000;
    steps.Layout.UntruncatedCount = 100000.5;
    check = CheckDesign(steps, {.WithMap = false});
    EXPECT_EQ(check.Of(CheckVariant::Design).Field.Wells.size(), 100000U);
    EXPECT_TRUE(check.Of(CheckVariant::Design).Points.has_value());
    EXPECT_FALSE(check.Of(CheckVariant::Design).Least.has_value());
    const VariantCheck& tooMany = check.Of(CheckVariant::RoundedUp);
    EXPECT_FALSE(tooMany.Points.has_value());
    EXPECT_FALSE(tooMany.Drained.has_value());
    EXPECT_TRUE(tooMany.Field.Wells.empty());
    EXPECT_EQ(tooMany.Drawdown, Verdict::NotComputed);
    ASSERT_TRUE(tooMany.Omitted.has_value());
    EXPECT_EQ(tooMany.Omitted->Reason, OmissionReason::TooManyWellsForPoints);
    EXPECT_EQ(tooMany.Omitted->WellCount, 100001);
    EXPECT_EQ(tooMany.Omitted->Limit, 100000);
    EXPECT_FALSE(check.MapOmitted.has_value());  // not asked for
}

// A design whose natural inflow is just below the largest double: its
// base-10 inflow, ln 10 times larger, overflows. The variant is there,
// not computed, and says why; the other two stand.
TEST(CheckFailures, Base10DesignThatOverflows)
{
    const DesignInputs in{1.2e154, 1.2e154, 2.8e77, 6.3e76, 6, 0.4, 4, 2, 2.8e77};
    const DesignSteps steps = ComputeDesignSteps(in, WellType::ConfinedComplete);
    EXPECT_THROW(ComputeDesignSteps(in, WellType::ConfinedComplete, Logarithm::Base10), CalculationError);
    const DesignCheck check = CheckDesign(steps);
    const VariantCheck& base10 = check.Of(CheckVariant::Base10);
    EXPECT_EQ(base10.Variant, CheckVariant::Base10);
    EXPECT_FALSE(base10.Computed);
    for (const Verdict v : {base10.Capacity, base10.Yield, base10.Drawdown, base10.Overall})
        EXPECT_EQ(v, Verdict::NotComputed);
    ASSERT_TRUE(base10.Omitted.has_value());
    EXPECT_EQ(base10.Omitted->Reason, OmissionReason::Base10Failed);
    EXPECT_EQ(base10.Omitted->Error, ErrorKind::Overflow);
    // 8e304 wells: capacity and yield are judged, the drawdown is not.
    const VariantCheck& design = check.Of(CheckVariant::Design);
    EXPECT_TRUE(design.Computed);
    EXPECT_EQ(design.Yield, Verdict::Satisfied);
    EXPECT_EQ(design.Drawdown, Verdict::NotComputed);
    ASSERT_TRUE(design.Omitted.has_value());
    EXPECT_EQ(design.Omitted->Reason, OmissionReason::TooManyWellsForPoints);
    EXPECT_FALSE(check.Map.has_value());
    ASSERT_TRUE(check.MapOmitted.has_value());
    EXPECT_EQ(check.MapOmitted->Reason, OmissionReason::TooManyWellsForMap);
}

// A filter as long and wide as 1e151 m in ground of k = 1e12 m/d: the design
// holds within the range of a double, the yield q0 does not. It is left
// out, never shown as infinity, and so are the verdicts that need it.
TEST(CheckFailures, YieldBeyondTheRangeOfADouble)
{
    const DesignInputs in{60, 40, 1e12, 1000, 1e151, 1e151, 4, 2, 1e292};
    const DesignCheck check = CheckDesign(ComputeDesignSteps(in, WellType::ConfinedComplete));
    EXPECT_FALSE(check.Yield.has_value());
    for (const VariantCheck& v : check.Variants) {
        SCOPED_TRACE(std::string(CheckVariantName(v.Variant)));
        EXPECT_TRUE(v.Computed);
        EXPECT_EQ(v.Yield, Verdict::NotComputed);
        EXPECT_NE(v.Overall, Verdict::Satisfied);
        EXPECT_TRUE(std::isfinite(v.FlowPerWell));
    }
    EXPECT_TRUE(check.Map.has_value());
}

// A hand-made unconfined design whose wells pump the aquifer dry at the
// corners: the points say so, and so does the variant.
TEST(CheckFailures, DrainedDesignIsReportedNotFailed)
{
    DesignSteps steps = ComputeDesignSteps(kExample, WellType::UnconfinedComplete);
    steps.Inputs.AquiferThickness = 3;
    const DesignCheck check = CheckDesign(steps, {.WithMap = false});
    const VariantCheck& design = check.Of(CheckVariant::Design);
    ASSERT_TRUE(design.Points.has_value());
    const DrawdownPoint& corner = (*design.Points)[static_cast<std::size_t>(PitPoint::CornerTopLeft)];
    EXPECT_TRUE(corner.Drained);
    EXPECT_EQ(corner.Drawdown, 3);
    EXPECT_EQ(design.Drained, true);
    EXPECT_EQ(design.Drawdown, Verdict::NotSatisfied);  // s = 6 is more than the aquifer holds
}

TEST(Verdicts, CombinedAsTheReportsExitCodes)
{
    using enum Verdict;
    const struct {
        std::initializer_list<Verdict> parts;
        Verdict expected;
    } cases[] = {
        {{Satisfied, Satisfied, Satisfied}, Satisfied},
        {{Satisfied, NotSatisfied, Satisfied}, NotSatisfied},
        {{NotComputed, NotSatisfied, Satisfied}, NotSatisfied},
        {{Satisfied, Satisfied, NotComputed}, NotComputed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CombineVerdicts(c.parts), c.expected);
}

}  // namespace
}  // namespace pitwell
