// Numbers as the reader sees them: rounded to a precision, with a true
// minus sign and the unit, never a number that is not zero shown as 0, and
// two numbers the words call unequal printed so that they differ.
#include "number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace pitwell::vocabulary {
namespace {

struct NumberCase {
    double value;
    Precision precision;
    const char* text;
};

void PrintTo(const NumberCase& c, std::ostream* out)
{
    *out << c.value << " -> " << c.text;
}

class NumberTextTest : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextTest, WritesTheNumberAsTheReaderSeesIt)
{
    EXPECT_EQ(NumberText(GetParam().value, GetParam().precision), QString::fromUtf8(GetParam().text));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberTextTest,
    testing::Values(
        // Six significant digits, as the steps: trailing zeros dropped.
        NumberCase{2637.2722087112716, kStepPrecision, "2637.27"},
        NumberCase{40, kStepPrecision, "40"},
        NumberCase{-15, kStepPrecision, "−15"},
        NumberCase{12345678, kStepPrecision, "1.23457e+07"},
        NumberCase{0.00001234, kStepPrecision, "1.234e−05"},
        NumberCase{-0.0, kStepPrecision, "0"},
        // All digits, as the engine read an input.
        NumberCase{0.4029, kAllDigits, "0.4029"},
        NumberCase{100000, kAllDigits, "100000"},
        NumberCase{1e15, kAllDigits, "1e+15"},
        // Decimals, as the conclusion: always that many.
        NumberCase{25.964654065504547, kConclusionLength, "25.96"},
        NumberCase{40, kConclusionLength, "40.00"},
        NumberCase{-15, kConclusionLength, "−15.00"},
        NumberCase{0, kConclusionLength, "0.00"},
        NumberCase{-0.0, kConclusionLength, "0.00"},
        NumberCase{2637.2722087112716, kConclusionFlow, "2637"},
        NumberCase{4.102002859206264, kReadoutDrawdown, "4.102"},
        // Not zero, so never 0: two significant digits instead.
        NumberCase{0.28944, kConclusionFlow, "0.29"},
        NumberCase{0.3024079463757322, kConclusionFlow, "0.3"},
        NumberCase{0.000144, kConclusionFlow, "0.00014"},
        NumberCase{-0.004, kConclusionLength, "−0.004"},
        NumberCase{1e-20, kConclusionLength, "1e−20"},
        NumberCase{std::numeric_limits<double>::denorm_min(), kConclusionFlow, "4.9e−324"},
        // Half a cubic metre rounds to 0 (to even), so it keeps its digits.
        NumberCase{0.5, kConclusionFlow, "0.5"},
        NumberCase{0.51, kConclusionFlow, "1"}),
    [](const testing::TestParamInfo<NumberCase>& info) { return std::to_string(info.index); });
// clang-format on

TEST(MeasureText, NumberThenItsUnit)
{
    EXPECT_EQ(MeasureText(2.0796531, kConclusionLength, u"m"), QStringLiteral("2.08 m"));
    EXPECT_EQ(MeasureText(-580.2, kStepPrecision, u"m³/d"), QStringLiteral("−580.2 m³/d"));
    EXPECT_EQ(MeasureText(5, kAllDigits, u"口", UnitSpace::NonBreaking), QStringLiteral("5\u00A0口"));
}

struct UnequalCase {
    double a, b;
    Precision precision;
    const char* first;
    const char* second;
};

void PrintTo(const UnequalCase& c, std::ostream* out)
{
    *out << c.a << " and " << c.b;
}

class UnequalTextsTest : public testing::TestWithParam<UnequalCase> {};

// Two numbers that differ are printed with as many more digits as it takes
// to tell them apart, both to the same number of digits; equal ones, and
// ones that already differ, keep the precision given.
TEST_P(UnequalTextsTest, PrintedSoThatTheyDiffer)
{
    const UnequalCase& c = GetParam();
    const auto [first, second] = UnequalTexts(c.a, c.b, c.precision);
    EXPECT_EQ(first, QString::fromUtf8(c.first));
    EXPECT_EQ(second, QString::fromUtf8(c.second));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Pairs, UnequalTextsTest,
    testing::Values(
        // n·q against 1.1Q with d = 0.4029 (tests/data/check_reference.py).
        UnequalCase{2900.88, 2900.999429582399, kConclusionFlow, "2900.9", "2901.0"},
        // The least drawdown against s = 9.58.
        UnequalCase{9.57787617, 9.58, kConclusionLength, "9.578", "9.580"},
        UnequalCase{3.4655183155904776, 6, kConclusionLength, "3.47", "6.00"},
        UnequalCase{6, 6, kConclusionLength, "6.00", "6.00"},
        UnequalCase{0.289463124, 0.489758254, kConclusionFlow, "0.29", "0.49"},
        UnequalCase{0.0041, 0.00412, kConclusionLength, "0.00410", "0.00412"},
        UnequalCase{5.9999999, 6, kStepPrecision, "5.9999999", "6"},
        UnequalCase{1, std::nextafter(1.0, 2.0), kConclusionLength, "1.0000000000000000", "1.0000000000000002"}),
    [](const testing::TestParamInfo<UnequalCase>& info) { return std::to_string(info.index); });
// clang-format on

}  // namespace
}  // namespace pitwell::vocabulary
