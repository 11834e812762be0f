/*
 * Checks the well design arithmetic against figures worked by hand, from the inflow into the pit
 * to the depth and spacing of the wells. RunDesign is tested as a whole, while ComputePitInflow
 * and ComputeWellLayout are also called alone, so that a wrong digit can be traced to its half of
 * the calculation; the layout takes the inflow and corrected drawdown that the first half
 * produces. Most cases start from one shared worked example with a single input changed. Failures
 * are checked by kind, by the quantity being computed and by reason, and a random sweep then looks
 * for results that are neither a usable design nor a CalculationError.
 */
#include "pitwell/engine.h"
#include "worked_example.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace pitwell {
namespace {

constexpr WellType kUI = WellType::UnconfinedIncomplete;
constexpr WellType kUC = WellType::UnconfinedComplete;
constexpr WellType kCI = WellType::ConfinedIncomplete;
constexpr WellType kCC = WellType::ConfinedComplete;

// The worked example, in another soil where one is given.
DesignInputs WorkedExample(double permeability = test_support::kWorkedExample.Permeability)
{
    // Works on a copy, so a test may change further fields without touching the shared constant.
    DesignInputs inputs = test_support::kWorkedExample;
    inputs.Permeability = permeability;
    return inputs;
}

// The results that vary with soil or well type. Well depth is left out because it depends on
// neither, so the test holds a single text for it.
struct Expected {
    const char* inflow;
    const char* capacity;
    const char* count;
    const char* spacing;
};

// The name becomes the last part of the test's name, so it must be unique in its table and use
// only letters, digits and underscores.
struct DesignCase {
    const char* name;
    double permeability;
    WellType type;
    Expected results;
};

// GoogleTest finds this overload through the namespace of the argument. Without it a failing case
// would be printed as the raw bytes of the struct.
void PrintTo(const DesignCase& c, std::ostream* out)
{
    *out << c.name;
}

class WorkedExampleTest : public testing::TestWithParam<DesignCase> {};

// Compared as the texts the window shows, so every shown digit counts.
TEST_P(WorkedExampleTest, ReproducesEveryShownDigit)
{
    const DesignCase& c = GetParam();
    const DesignResults r = RunDesign(WorkedExample(c.permeability), c.type);
    EXPECT_EQ(FormatNumber(r.TotalInflow), c.results.inflow);
    EXPECT_EQ(FormatNumber(r.WellCapacity), c.results.capacity);
    // The count is the inflow over the capacity, times 1.1, cut to a whole number: at k = 10 the
    // confined complete well gives 2637.27 / 576 x 1.1 = 5.04, so 5 wells.
    EXPECT_EQ(FormatNumber(r.WellCount), c.results.count);
    // The same for all twelve cases: 0.2 + 2 + 8.7647 + 6 + 4 + 5, where only the corrected
    // drawdown 8.7647 is computed, from the pit's sides and the drawdown.
    EXPECT_EQ(FormatNumber(r.WellDepth), "25.9646540655045");
    // The pit's perimeter shared among the wells: 2 x (60 + 40) = 200, so 5 wells stand 40 apart
    // and 3 wells 66.67.
    EXPECT_EQ(FormatNumber(r.WellSpacing), c.results.spacing);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    FourTypesThreePermeabilities, WorkedExampleTest,
    testing::Values(
        DesignCase{"k3_UnconfinedIncomplete", 3, kUI, {"746.041698726537", "443.076923076923", "1", "200"}},
        DesignCase{"k3_UnconfinedComplete", 3, kUC, {"925.216253749912", "443.076923076923", "2", "100"}},
        DesignCase{"k3_ConfinedIncomplete", 3, kCI, {"740.477274713889", "443.076923076923", "1", "200"}},
        DesignCase{"k3_ConfinedComplete", 3, kCC, {"1183.96503472325", "443.076923076923", "2", "100"}},
        DesignCase{"k10_UnconfinedIncomplete", 10, kUI, {"1666.27890993217", "576", "3", "66.6666666666667"}},
        DesignCase{"k10_UnconfinedComplete", 10, kUC, {"2060.91146402221", "576", "3", "66.6666666666667"}},
        DesignCase{"k10_ConfinedIncomplete", 10, kCI, {"1649.40693391479", "576", "3", "66.6666666666667"}},
        DesignCase{"k10_ConfinedComplete", 10, kCC, {"2637.27220871127", "576", "5", "40"}},
        DesignCase{"k40_UnconfinedIncomplete", 40, kUI, {"4830.08153726834", "1152", "4", "50"}},
        DesignCase{"k40_UnconfinedComplete", 40, kUC, {"5965.05082675301", "1152", "5", "40"}},
        DesignCase{"k40_ConfinedIncomplete", 40, kCI, {"4774.00236087705", "1152", "4", "50"}},
        DesignCase{"k40_ConfinedComplete", 40, kCC, {"7633.25501535295", "1152", "7", "28.5714285714286"}}),
    [](const testing::TestParamInfo<DesignCase>& info) { return info.param.name; });
// clang-format on

TEST(PitGeometry, WorkedExampleIntermediates)
{
    const PitGeometry ui = ComputePitInflow(WorkedExample(), kUI).Geometry;
    // The radius of a circle with the pit's area, taking pi as 3.14: the root of 60 x 40 / 3.14.
    // With a more exact pi the later digits of this text, and of the results built on it, would
    // differ.
    EXPECT_EQ(FormatNumber(ui.EquivalentRadius), "27.6465406550455");
    // The drawdown plus a tenth of the equivalent radius: 6 + 2.7647.
    EXPECT_EQ(FormatNumber(ui.CorrectedDrawdown), "8.76465406550455");
    // The ratio s / (s + l) is 6 / 12 = 0.5, which selects the factor 1.7 for the sum 12. The
    // comparison is exact because both sides do the same multiplication.
    EXPECT_EQ(ui.EffectiveDepth, 1.7 * 12);
    // 2 s times the root of k H0, which is 12 x the root of 10 x 20.4. This well type uses the
    // effective depth where the others use the aquifer thickness.
    EXPECT_EQ(FormatNumber(ui.InfluenceRadius), "171.394282285028");
    // The natural logarithm of R / r0, here ln(171.39 / 27.65), since R is the larger of the two.
    EXPECT_EQ(FormatNumber(ui.LogTerm), "1.82446603850217");

    const PitGeometry cc = ComputePitInflow(WorkedExample(), kCC).Geometry;
    EXPECT_EQ(cc.EffectiveDepth, 0);  // only the unconfined incomplete well has one
    // With the thickness 20 in place of H0 the radius is 12 x the root of 10 x 20 = 169.71.
    EXPECT_EQ(FormatNumber(cc.InfluenceRadius), "169.705627484771");
    EXPECT_EQ(FormatNumber(cc.LogTerm), "1.81456472485408");
    // The reach radius is filled in even here, where the logarithm uses R and not the reach
    // radius.
    EXPECT_EQ(cc.ReachRadius, cc.EquivalentRadius + cc.InfluenceRadius);
}

// When R <= r0 the log term takes the reach radius r0 + R, not R.
TEST(PitGeometry, SmallInfluenceRadiusUsesTheReachRadius)
{
    // The fields go by position: length, width, permeability, drawdown, filter length, well
    // diameter, settling length, water table depth, thickness. The large pit and small drawdown
    // give R = 2 x 1 x the root of 10 = 6.32, far below r0 = 56.43.
    const DesignInputs in{100, 100, 1, 1, 6, 0.4, 4, 2, 10};
    const PitGeometry g = ComputePitInflow(in, kCC).Geometry;
    EXPECT_EQ(FormatNumber(g.EquivalentRadius), "56.43326479831");
    EXPECT_EQ(FormatNumber(g.InfluenceRadius), "6.32455532033676");
    EXPECT_EQ(FormatNumber(g.ReachRadius), "62.7578201186468");
    // ln(62.76 / 56.43). Taking R itself would give ln(6.32 / 56.43), which is negative and would
    // turn the inflow negative too.
    EXPECT_EQ(FormatNumber(g.LogTerm), "0.106224407623762");
    EXPECT_GT(g.LogTerm, 0);
    EXPECT_EQ(ComputePitInflow(in, kCC).LogTermOuter, LogTermRadius::ReachRadius);
    // The contrasting case: R = 169.71 exceeds r0 = 27.65, so the result must report the other
    // radius.
    EXPECT_EQ(ComputePitInflow(WorkedExample(), kCC).LogTermOuter, LogTermRadius::InfluenceRadius);
}

// One drawdown and filter length, chosen so that s / (s + l) falls on a bound of the depth-factor
// table or just to one side of it.
struct RatioCase {
    const char* name;
    double drawdown;
    double filter;
    double depth;     // H0 = f(s + l), worked by hand from the row's factor f
    std::size_t row;  // of the depth-factor table, from 0
};

void PrintTo(const RatioCase& c, std::ostream* out)
{
    *out << c.name;
}

class DepthFactorTest : public testing::TestWithParam<RatioCase> {};

// A ratio equal to a bound stays in the lower row: 2 / (2 + 8) = 0.2 still takes 1.3, while 2.5 /
// 10 = 0.25 takes 1.5.
TEST_P(DepthFactorTest, EachBoundBelongsToItsOwnRow)
{
    const RatioCase& c = GetParam();
    DesignInputs in = WorkedExample();
    in.Drawdown = c.drawdown;
    in.FilterLength = c.filter;
    const PitInflow inflow = ComputePitInflow(in, kUI);
    // Allows a few units in the last place, since the expected depth is a typed decimal and the
    // computed one is a rounded product.
    EXPECT_DOUBLE_EQ(inflow.Geometry.EffectiveDepth, c.depth);
    // The depth cannot tell the last two rows apart, as both have the factor 1.85; only the row
    // index shows which one was chosen.
    EXPECT_EQ(inflow.DepthFactorRow, c.row);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    RatioBounds, DepthFactorTest,
    testing::Values(RatioCase{"Below0_2", 1, 9, 13, 0},        // 1.3 x 10
                    RatioCase{"Exactly0_2", 2, 8, 13, 0},      // 1.3 x 10
                    RatioCase{"Above0_2", 2.5, 7.5, 15, 1},    // 1.5 x 10
                    RatioCase{"Exactly0_3", 3, 7, 15, 1},      // 1.5 x 10
                    RatioCase{"Exactly0_5", 6, 6, 20.4, 2},    // 1.7 x 12
                    RatioCase{"Above0_5", 6, 4, 18.5, 3},      // 1.85 x 10
                    RatioCase{"Exactly0_8", 8, 2, 18.5, 3},    // 1.85 x 10
                    RatioCase{"Above0_8", 9, 1, 18.5, 4}),     // 1.85 x 10
    [](const testing::TestParamInfo<RatioCase>& info) { return info.param.name; });
// clang-format on

struct DivisorCase {
    double permeability;
    const char* capacity;  // q = 24000 l d / α = 57600 / α, worked by hand
    std::size_t row;       // of the divisor table, from 0
};

TEST(WellLayout, CapacityDivisorBoundsBelongToTheirRows)
{
    const char* const by130 = "443.076923076923";
    const char* const by100 = "576";
    const char* const by70 = "822.857142857143";
    const char* const by50 = "1152";
    // Each bound is tried at its exact value and just above it: k = 5 still divides by 130, and
    // 5.000001 already divides by 100. A permeability of 0 is accepted here because the layout
    // only looks up its row.
    const DivisorCase cases[] = {{0, by130, 0},        {5, by130, 0}, {5.000001, by100, 1}, {15, by100, 1},
                                 {15.000001, by70, 2}, {30, by70, 2}, {30.000001, by50, 3}, {1e6, by50, 3}};
    for (const DivisorCase& c : cases) {
        DesignInputs in = WorkedExample(c.permeability);
        // Neither the inflow nor the drawdown affects the capacity. The inflow is large so that
        // the count stays above zero, 1e6 / 1152 x 1.1 being about 954 at the largest capacity,
        // and the spacing can be divided by it.
        const WellLayout layout = ComputeWellLayout(in, 1e6, 8);
        EXPECT_EQ(FormatNumber(layout.WellCapacity), c.capacity) << "k = " << c.permeability;
        EXPECT_EQ(layout.CapacityDivisorRow, c.row) << "k = " << c.permeability;
    }
}

TEST(WellLayout, CountIsTruncatedNotRounded)
{
    const DesignInputs in = WorkedExample();  // q = 576
    const double sp = 8.76465406550455;
    // (Q / q) x 1.1 = 5.9 gives 5 wells, not 6.
    EXPECT_EQ(ComputeWellLayout(in, 576 * 5.9 / 1.1, sp).WellCount, 5);
    // An inflow meant to give exactly 1 could round to just below it and be cut to 0 wells, which
    // fails in the spacing. The added 1e-9 keeps the quotient on the upper side.
    EXPECT_EQ(ComputeWellLayout(in, 576 * 1.0 / 1.1 + 1e-9, sp).WellCount, 1);
}

// ((((0.2 + h_w) + s') + l) + l_s) + 5, summed in this order with the
// corrected drawdown s' it is given (the worked examples above check that
// every well type gives it the same s').
TEST(WellLayout, DepthSumsItsPartsInOrder)
{
    const double depth = ComputeWellLayout(WorkedExample(), 2637, 8.5).WellDepth;
    // Compared exactly, because floating-point addition depends on its order: regrouping the sum
    // could change the last bit and, with it, a shown digit.
    EXPECT_EQ(depth, ((((0.2 + 2) + 8.5) + 6) + 4) + 5);
    EXPECT_DOUBLE_EQ(depth, 25.7);  // 0.2 + 2 + 8.5 + 6 + 4 + 5, by hand
}

// The layout arithmetic itself passes a negative filter length on; only the
// whole design refuses it.
TEST(WellLayout, NegativeFilterLengthArithmetic)
{
    DesignInputs in = WorkedExample();
    in.FilterLength = -1;
    const PitInflow inflow = ComputePitInflow(in, kUC);
    const WellLayout layout = ComputeWellLayout(in, inflow.TotalInflow, inflow.Geometry.CorrectedDrawdown);
    // 24000 x (-1) x 0.4 / 100. The inflow of the complete well does not use the filter length, so
    // it keeps its positive value of about 2060.91.
    EXPECT_EQ(layout.WellCapacity, -96);
    // 2060.91 / -96 x 1.1 = -23.61 is cut toward zero; rounding down would give -24.
    EXPECT_EQ(layout.WellCount, -23);
    EXPECT_EQ(FormatNumber(layout.WellSpacing), "-8.69565217391304");
    EXPECT_EQ(FormatNumber(layout.WellDepth), "18.9646540655045");
}

// The quantity is the step at which the calculation stops, which need not be the input that caused
// it: a zero pit length is reported at the logarithm.
struct FailureCase {
    const char* name;
    DesignInputs inputs;
    WellType type;
    ErrorKind kind;
    Quantity where;
};

void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

// Changes one field of the worked example, chosen by a pointer to member, so that a failure can be
// put down to that field alone.
DesignInputs With(double DesignInputs::*field, double value)
{
    DesignInputs in = WorkedExample();
    in.*field = value;
    return in;
}

class DesignFailureTest : public testing::TestWithParam<FailureCase> {};

// The order of the steps decides which failure is seen. With all inputs zero, the unconfined
// incomplete well stops at 0 / 0 in the depth ratio, before the logarithm at which the confined
// complete well stops. A zero drawdown gets further: R = 0 makes the reach radius equal r0, ln 1 =
// 0, and the inflow is divided by it.
TEST_P(DesignFailureTest, NamesTheFirstFailingStepAndItsKind)
{
    const FailureCase& c = GetParam();
    try {
        const DesignResults r = RunDesign(c.inputs, c.type);
        ADD_FAILURE() << "succeeded with " << r.TotalInflow << " and " << r.WellCount << " wells";
    } catch (const CalculationError& e) {
        // Names are compared instead of the enumerators so that a mismatch prints readable words.
        EXPECT_EQ(ErrorKindName(e.Kind()), ErrorKindName(c.kind));
        EXPECT_EQ(QuantityName(e.Where()), QuantityName(c.where));
        // The message has to contain the quantity's name, whatever the rest of its wording.
        EXPECT_NE(std::string(e.what()).find(QuantityName(c.where)), std::string::npos);
    }
}

// An infinite input is reported as an overflow of the input itself, while a finite one that is too
// large is reported at the step whose result overflows.
const double kInf = std::numeric_limits<double>::infinity();
using D = DesignInputs;
using E = ErrorKind;
using Q = Quantity;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Failures, DesignFailureTest,
    testing::Values(
        FailureCase{"ZeroLengthUI", With(&D::PitLength, 0), kUI, E::InvalidArgument, Q::LogTerm},
        FailureCase{"ZeroLengthCC", With(&D::PitLength, 0), kCC, E::InvalidArgument, Q::LogTerm},
        FailureCase{"ZeroWidthUC", With(&D::PitWidth, 0), kUC, E::InvalidArgument, Q::LogTerm},
        FailureCase{"ZeroDrawdownUI", With(&D::Drawdown, 0), kUI, E::DivisionByZero, Q::TotalInflow},
        FailureCase{"ZeroDrawdownCI", With(&D::Drawdown, 0), kCI, E::DivisionByZero, Q::TotalInflow},
        FailureCase{"ZeroPermeabilityUC", With(&D::Permeability, 0), kUC, E::DivisionByZero, Q::TotalInflow},
        FailureCase{"ZeroPermeabilityCC", With(&D::Permeability, 0), kCC, E::DivisionByZero, Q::TotalInflow},
        FailureCase{"ZeroThicknessUC", With(&D::AquiferThickness, 0), kUC, E::DivisionByZero, Q::TotalInflow},
        FailureCase{"ZeroThicknessCC", With(&D::AquiferThickness, 0), kCC, E::DivisionByZero, Q::TotalInflow},
        FailureCase{"ZeroThicknessCI", With(&D::AquiferThickness, 0), kCI, E::DivisionByZero, Q::FilterRatio},
        FailureCase{"DrawdownAndFilterZeroUI", D{60, 40, 10, 0, 0, 0.4, 4, 2, 20}, kUI, E::DivisionByZero,
                    Q::DepthRatio},
        FailureCase{"CorrectedDrawdownAboveDepthUI", D{60, 40, 10, 1, 1, 0.4, 4, 2, 20}, kUI,
                    E::InvalidArgument, Q::FilterRatio},
        FailureCase{"FilterBeyondTwiceThicknessCI", With(&D::FilterLength, 50), kCI, E::InvalidArgument,
                    Q::PenetrationFactor},
        FailureCase{"ZeroFilterCC", With(&D::FilterLength, 0), kCC, E::DivisionByZero, Q::WellCount},
        FailureCase{"ZeroDiameterUI", With(&D::WellDiameter, 0), kUI, E::DivisionByZero, Q::WellCount},
        FailureCase{"LessThanOneWellCC", D{10, 10, 1, 1, 6, 0.4, 0, 0, 20}, kCC, E::DivisionByZero,
                    Q::WellSpacing},
        FailureCase{"AllEmptyCC", D{}, kCC, E::InvalidArgument, Q::LogTerm},
        FailureCase{"AllEmptyUI", D{}, kUI, E::DivisionByZero, Q::DepthRatio},
        FailureCase{"NegativeInflowUC", With(&D::AquiferThickness, 2), kUC, E::InvalidArgument,
                    Q::TotalInflow},
        FailureCase{"HugePitOverflows", D{1e200, 1e200, 10, 6, 6, 0.4, 4, 2, 20}, kCC, E::Overflow,
                    Q::EquivalentRadius},
        FailureCase{"HugeDrawdownOverflows", With(&D::Drawdown, 1e308), kUC, E::Overflow, Q::InfluenceRadius},
        // Negative, infinite and NaN inputs are refused before any arithmetic,
        // the first one in the order the window reads them.
        FailureCase{"NegativeLength", With(&D::PitLength, -60), kCC, E::InvalidArgument, Q::PitLength},
        FailureCase{"NegativePermeability", With(&D::Permeability, -1), kUI, E::InvalidArgument,
                    Q::Permeability},
        FailureCase{"NegativeFilter", With(&D::FilterLength, -1), kUC, E::InvalidArgument, Q::FilterLength},
        FailureCase{"NegativeThickness", With(&D::AquiferThickness, -1), kUI, E::InvalidArgument,
                    Q::AquiferThickness},
        FailureCase{"FirstNegativeIsNamed", D{60, 40, -1, 6, 6, 0.4, -4, 2, 20}, kCC, E::InvalidArgument,
                    Q::Permeability},
        FailureCase{"NegativeBeforeZero", D{0, 40, 10, 6, 6, 0.4, 4, -2, 20}, kCC, E::InvalidArgument,
                    Q::WaterTableDepth},
        FailureCase{"InfiniteWidth", With(&D::PitWidth, kInf), kCC, E::Overflow, Q::PitWidth},
        FailureCase{"InfiniteSettling", With(&D::SettlingLength, kInf), kCC, E::Overflow, Q::SettlingLength},
        FailureCase{"NaNDiameter", With(&D::WellDiameter, std::nan("")), kCC, E::InvalidArgument,
                    Q::WellDiameter}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });
// clang-format on

struct ReasonCase {
    // Shown through the trace in the loop below, since these cases are not separate named tests.
    const char* name;
    DesignInputs inputs;
    WellType type;
    // Finer than the kind and quantity: a zero permeability and a pit 1e36 long both bring the
    // logarithm to ln 1 = 0, the first because R is 0, the second because adding R to so large an
    // r0 changes nothing. A NaN input shares the reason of a negative one.
    FailureReason reason;
};

// The failing step says why it failed, in the terms of what made it fail.
TEST(FailureReasons, TheFailingStepSaysWhy)
{
    using R = FailureReason;
    // clang-format off
    const ReasonCase cases[] = {
        {"NegativeInput", With(&D::FilterLength, -1), kUC, R::NegativeInput},
        {"NaNInput", With(&D::WellDiameter, std::nan("")), kCC, R::NegativeInput},
        {"InfiniteInput", With(&D::PitWidth, kInf), kCC, R::InfiniteInput},
        {"StepOutOfRange", D{1e200, 1e200, 10, 6, 6, 0.4, 4, 2, 20}, kCC, R::OutOfRange},
        {"DrawdownAndFilterZero", D{60, 40, 10, 0, 0, 0.4, 4, 2, 20}, kUI, R::DrawdownAndFilterZero},
        {"PitSideZero", With(&D::PitWidth, 0), kUC, R::EquivalentRadiusZero},
        {"PitAreaUnderflows", D{1e-200, 1e-200, 10, 6, 6, 0.4, 4, 2, 20}, kCC, R::EquivalentRadiusZero},
        {"ZeroPermeability", With(&D::Permeability, 0), kCC, R::InfluenceRadiusZero},
        {"ZeroDrawdown", With(&D::Drawdown, 0), kUI, R::InfluenceRadiusZero},
        {"ZeroThickness", With(&D::AquiferThickness, 0), kUC, R::InfluenceRadiusZero},
        {"HugePit", With(&D::PitLength, 1e36), kCC, R::ReachRadiusEqualsEquivalentRadius},
        // r0 = 100 makes s' = 2 + 10 exactly H0 = 1.5 x (2 + 6).
        {"DepthUsedUp", D{314, 100, 10, 2, 6, 0.4, 4, 2, 20}, kUI,
         R::CorrectedDrawdownEqualsEffectiveDepth},
        {"DepthOverdrawn", D{60, 40, 10, 1, 1, 0.4, 4, 2, 20}, kUI,
         R::CorrectedDrawdownExceedsEffectiveDepth},
        {"ThicknessZeroCI", With(&D::AquiferThickness, 0), kCI, R::AquiferThicknessZero},
        {"FilterBeyondTwiceH", D{230, 230, 10, 6, 6, 0.4, 4, 2, 20}, kUI, R::FilterBeyondTwicePartialDepth},
        {"FilterBeyondTwiceM", With(&D::FilterLength, 50), kCI, R::FilterBeyondTwiceAquiferThickness},
        {"NegativeInflow", With(&D::AquiferThickness, 2), kUC, R::NegativeInflow},
        {"ZeroCapacity", With(&D::WellDiameter, 0), kUI, R::WellCapacityZero},
        {"LessThanOneWell", D{10, 10, 1, 1, 6, 0.4, 0, 0, 20}, kCC, R::WellCountZero},
    };
    // clang-format on
    for (const ReasonCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const DesignResults r = RunDesign(c.inputs, c.type);
            // Not fatal, so a case that wrongly succeeds does not keep the remaining ones from
            // running.
            ADD_FAILURE() << "succeeded with " << r.WellCount << " wells";
        } catch (const CalculationError& e) {
            EXPECT_EQ(e.Reason(), c.reason) << e.what();
        }
    }
}

// The inflow computation alone keeps the arithmetic's own failures for
// negative inputs: the square roots fail.
TEST(PitInflowFailures, NegativeInputsFailInTheirSquareRoots)
{
    // -60 x 40 / 3.14 is negative under the root of the equivalent radius. The whole design would
    // name the pit length instead, as it checks the inputs first.
    try {
        ComputePitInflow(With(&D::PitLength, -60), kCC);
        ADD_FAILURE();
    } catch (const CalculationError& e) {
        EXPECT_EQ(e.Kind(), E::InvalidArgument);
        EXPECT_EQ(e.Where(), Q::EquivalentRadius);
    }
    // Here the pit is sound, so the equivalent radius succeeds and the failure comes one root
    // later, at k times the thickness = -20.
    try {
        ComputePitInflow(With(&D::Permeability, -1), kCC);
        ADD_FAILURE();
    } catch (const CalculationError& e) {
        EXPECT_EQ(e.Kind(), E::InvalidArgument);
        EXPECT_EQ(e.Where(), Q::InfluenceRadius);
    }
}

TEST(PitInflowFailures, ZeroThicknessLeavesUnconfinedIncompleteAlone)
{
    // This type takes H0 from the drawdown and filter length and never needs the thickness. The
    // result is that of the worked example: 1666.28 / 576 x 1.1 = 3.18, so 3 wells.
    EXPECT_EQ(RunDesign(With(&D::AquiferThickness, 0), kUI).WellCount, 3);
}

// Any input either gives a usable design or a CalculationError; nothing
// non-finite, negative or fractional ever reaches the window.
TEST(DesignProperty, RandomInputsGiveAUsableDesignOrAnError)
{
    // A fixed seed, so that a failing input comes up again on the next run with the same standard
    // library.
    std::mt19937_64 random(20261213);
    // Values that plain draws would hardly hit: both zeros, negatives, the smallest and largest
    // positive doubles, and the exact bounds of the divisor and depth-factor tables.
    const double specials[] = {
        0, -0.0, -1, -1e-300, 1e-300, 5e-324, 1e-12, 1e12, 1e150, 1e300, 1.7976931348623157e308,
        5, 15,   30, 0.2,     0.3,    0.5,    0.8};
    std::uniform_int_distribution<int> pick(0, 3);
    std::uniform_int_distribution<std::size_t> special(0, std::size(specials) - 1);
    std::uniform_real_distribution<double> exponent(-8, 8);
    std::uniform_real_distribution<double> plain(0, 100);
    auto draw = [&] {
        // One draw in four is a special value, one in four is spread over sixteen powers of ten,
        // and half are ordinary sizes below 100, which keep enough of the designs solvable.
        switch (pick(random)) {
        case 0: return specials[special(random)];
        case 1: return std::pow(10.0, exponent(random));
        default: return plain(random);
        }
    };
    int designs = 0;
    for (int i = 0; i < 200000; ++i) {
        // Braces evaluate their items from left to right, so the draws reach the fields in a fixed
        // order; arguments in a function call would not promise that.
        const DesignInputs in{draw(), draw(), draw(), draw(), draw(), draw(), draw(), draw(), draw()};
        // Takes the four types in turn, 50000 inputs for each.
        const auto type = static_cast<WellType>(i % 4);
        // Only CalculationError counts as a proper refusal. Any other exception leaves the loop
        // and fails the test.
        try {
            const DesignResults r = RunDesign(in, type);
            ++designs;
            ASSERT_TRUE(std::isfinite(r.TotalInflow) && r.TotalInflow > 0) << r.TotalInflow;
            ASSERT_TRUE(std::isfinite(r.WellCapacity) && r.WellCapacity > 0) << r.WellCapacity;
            ASSERT_TRUE(r.WellCount >= 1 && r.WellCount == std::trunc(r.WellCount)) << r.WellCount;
            // Needed apart from the line above, because infinity is at least 1 and equals its own
            // truncation.
            ASSERT_TRUE(std::isfinite(r.WellCount));
            ASSERT_TRUE(std::isfinite(r.WellDepth) && r.WellDepth > 0) << r.WellDepth;
            ASSERT_TRUE(std::isfinite(r.WellSpacing) && r.WellSpacing > 0) << r.WellSpacing;
        } catch (const CalculationError&) {
        }
    }
    EXPECT_GT(designs, 1000);  // the draw must not fail nearly everything
}

}  // namespace
}  // namespace pitwell
