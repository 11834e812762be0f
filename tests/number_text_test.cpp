/*
 * Checks how numbers are read from typed text and written back as text. Tables of cases drive
 * ParseNumber, which gives 0 where no number starts, and FormatNumber, which writes up to 15
 * significant digits; LeadingNumber is tested separately because it tells a missing number from a
 * zero. Further tests cover values beyond a double's range, very long texts and a locale with a
 * decimal comma. The last one joins both directions: text written by FormatNumber must come back
 * unchanged after ParseNumber has read it.
 */
#include "pitwell/engine.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace pitwell {
namespace {

struct ParseCase {
    // Also becomes the test's name in GoogleTest, so it must be unique in the table and made of
    // letters and digits only.
    const char* name;
    // A std::string, since some cases are built by concatenation, such as 400 zeros in a row.
    std::string text;
    double expected;
};

// GoogleTest finds this by argument lookup and prints the short name instead of dumping the
// struct's contents.
void PrintTo(const ParseCase& c, std::ostream* out)
{
    *out << c.name;
}

class ParseNumberTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberTest, ReadsTheNumberAtTheStart)
{
    const ParseCase& c = GetParam();
    // Exact equality, with no tolerance: "0.4" must give the same double as the literal 0.4. The
    // text is quoted in the message so that leading blanks can be seen.
    EXPECT_EQ(ParseNumber(c.text), c.expected) << '"' << c.text << '"';
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseNumberTest,
    testing::Values(
        ParseCase{"Empty", "", 0}, ParseCase{"LettersOnly", "abc", 0},
        ParseCase{"TrailingUnit", "12.5m", 12.5}, ParseCase{"CommaEndsTheNumber", "1,5", 1},
        ParseCase{"CommaIsNoDecimalSeparator", "0,4", 0},
        ParseCase{"TrailingZero", "0.40", 0.4}, ParseCase{"LeadingBlanks", "  7", 7},
        ParseCase{"LeadingTab", "\t7", 7}, ParseCase{"Exponent", "3e1", 30},
        ParseCase{"UpperExponent", "3E-1", 0.3}, ParseCase{"DanglingExponent", "1e", 1},
        ParseCase{"DanglingExponentSign", "1e+", 1}, ParseCase{"NoExponentLetterD", "1d2", 1},
        ParseCase{"NoHexPrefix", "&H10", 0}, ParseCase{"NoHexDigits", "0x10", 0},
        ParseCase{"BlankInsideEndsTheNumber", "1 2", 1},
        ParseCase{"LeadingPoint", ".5", 0.5}, ParseCase{"TrailingPoint", "5.", 5},
        ParseCase{"PointAlone", ".", 0}, ParseCase{"Plus", "+5", 5},
        ParseCase{"Minus", "-1.5", -1.5}, ParseCase{"TwoSigns", "+-5", 0},
        ParseCase{"MinusZeroIsZero", "-0", 0}, ParseCase{"NoInfWord", "inf", 0},
        ParseCase{"NoNanWord", "nan", 0},
        ParseCase{"Underflow", "1e-400", 0},
        ParseCase{"LongUnderflow", "0." + std::string(400, '0') + "1", 0},
        ParseCase{"HugeExponentBelow", "1e-99999999999999999999999", 0},
        ParseCase{"LargestExponentBelow", "0.002e-9223372036854775807", 0},
        ParseCase{"ManyDigitsInRange", std::string(400, '0') + "1." + std::string(400, '0'), 1},
        // Full-width forms typed by Chinese input methods.
        ParseCase{"FullWidthDigits", "６０", 60}, ParseCase{"FullWidthStop", "０．４", 0.4},
        ParseCase{"FullWidthMinus", "－１", -1}, ParseCase{"FullWidthPlus", "＋２", 2},
        ParseCase{"FullWidthExponent", "3ｅ1", 30}, ParseCase{"FullWidthUpperExponent", "3Ｅ1", 30},
        ParseCase{"FullWidthComma", "１，５", 1}, ParseCase{"IdeographicBlank", "\u3000８", 8},
        ParseCase{"MixedWidths", "1２.５m", 12.5}, ParseCase{"IdeographicStopEnds", "0。4", 0},
        ParseCase{"MalformedUtf8Ends", std::string("4\xC3") + "5", 4},
        // Pasted text often starts with characters that show as nothing or
        // as a blank; they are skipped before the number, and end it inside.
        ParseCase{"LeadingNoBreakSpace", "\u00A0" "2", 2}, ParseCase{"LeadingZeroWidthSpace", "\u200B" "2", 2},
        ParseCase{"LeadingByteOrderMark", "\uFEFF" "60", 60}, ParseCase{"LeadingLeftToRightMark", "\u200E" "6", 6},
        ParseCase{"LeadingRightToLeftMark", "\u200F" "6", 6}, ParseCase{"LeadingEmbedding", "\u202A" "6", 6},
        ParseCase{"LeadingOverride", "\u202E" "6", 6}, ParseCase{"LeadingIsolate", "\u2066" "6", 6},
        ParseCase{"LeadingPopIsolate", "\u2069" "6", 6},
        ParseCase{"SeveralLeadingInvisibles", "\uFEFF\u200B \u00A0\u3000" "0.4", 0.4},
        ParseCase{"NoBreakSpaceEndsTheNumber", "1\u00A0" "2", 1},
        ParseCase{"ZeroWidthSpaceEndsTheNumber", "1\u200B" "2", 1},
        ParseCase{"NotAnInvisible", "\u2028" "2", 0}),
    [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });
// clang-format on

// A text that starts with no number is told from one that starts with 0:
// a coordinate may be 0, and a text without a number then changes nothing.
TEST(LeadingNumber, NothingWhereNoNumberStarts)
{
    // Signs, points, exponents and words without a digit in the right place are no number.
    // ParseNumber turns "abc" or "+-5" into 0, so only the empty optional shows the difference.
    for (const char* text : {"", "  ", "abc", "inf", "nan", ".", "+", "-", "+-5", ".e5", "&H10"})
        EXPECT_EQ(LeadingNumber(text), std::nullopt) << '"' << text << '"';
    const char* const separatorThenDigit = "\u2028"
                                           "2";
    // U+2028 is not among the invisible characters that are skipped, so the digit behind it is
    // never reached.
    EXPECT_EQ(LeadingNumber(separatorThenDigit), std::nullopt);
    // Here a number does start and its value is zero: "0,4" ends at the comma, "0x10" at the x,
    // and "1e-400" is too small for a double.
    for (const char* text : {"0", "-0", "0,4", "0x10", "1e-400", "０"})
        EXPECT_EQ(LeadingNumber(text), 0.0) << '"' << text << '"';
    EXPECT_EQ(LeadingNumber("12.5 m"), 12.5);
    // Overflow is still a number: the result is a signed infinity, not an empty optional.
    EXPECT_EQ(LeadingNumber("-1e999"), -std::numeric_limits<double>::infinity());
}

TEST(ParseNumberRange, BeyondADoubleReadsAsInfinity)
{
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(ParseNumber("1e999"), inf);
    EXPECT_EQ(ParseNumber("-1e999"), -inf);
    // A 1 with 400 zeros is 1e400, beyond the largest double of about 1.8e308, without any
    // exponent being written.
    EXPECT_EQ(ParseNumber("1" + std::string(400, '0')), inf);
    // This exponent does not fit a 64-bit integer; the outcome must still be infinity and not that
    // of a wrapped value.
    EXPECT_EQ(ParseNumber("1e99999999999999999999999"), inf);
    // The largest exponent a 64-bit integer holds, after leading zeros.
    EXPECT_EQ(ParseNumber("2e0009223372036854775807"), inf);
    // The exponent itself still fits 64 bits, but 20 is 2e1, and adding that one goes past the
    // limit.
    EXPECT_EQ(ParseNumber("20e9223372036854775807"), inf);
    // 0.01e311 is 1e309, just out of range: the position of the point counts along with the
    // exponent.
    EXPECT_EQ(ParseNumber("0.01e311"), inf);
}

// Each text is about a million characters (1 << 20). No time is asserted, so a slow reader shows
// only in how long the test takes.
TEST(ParseNumberRange, HugeTextEndsQuickly)
{
    EXPECT_EQ(ParseNumber("7" + std::string(1 << 20, 'x')), 7);
    EXPECT_EQ(ParseNumber(std::string(1 << 20, '9')), std::numeric_limits<double>::infinity());
}

// A value and its exact text. The table marks the borders of the plain form: 0.0001 and
// 999999999999999 are written out, while 1.5e-05 and 1e+15 take an exponent.
struct FormatCase {
    const char* name;
    double value;
    const char* expected;
};

void PrintTo(const FormatCase& c, std::ostream* out)
{
    *out << c.name;
}

class FormatNumberTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberTest, WritesThePlainForm)
{
    // The text must match to the last character: 200 / 3 ends in a rounded 7 as its fifteenth
    // digit, and negative zero loses its sign.
    EXPECT_EQ(FormatNumber(GetParam().value), GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Values, FormatNumberTest,
    testing::Values(FormatCase{"WholeCount", 14, "14"}, FormatCase{"AllDecimals", 12.345678, "12.345678"},
                    FormatCase{"FifteenDigits", 200.0 / 3, "66.6666666666667"},
                    FormatCase{"Negative", -200.0 / 23, "-8.69565217391304"},
                    FormatCase{"Zero", 0, "0"}, FormatCase{"NegativeZero", -0.0, "0"},
                    FormatCase{"LargestPlain", 999999999999999, "999999999999999"},
                    FormatCase{"ExponentFrom1e15", 1e15, "1e+15"},
                    FormatCase{"LargeRounded", 123456789012345678.0, "1.23456789012346e+17"},
                    FormatCase{"SmallestPlain", 1e-4, "0.0001"},
                    FormatCase{"ExponentBelow1e4", 1.5e-5, "1.5e-05"}),
    [](const testing::TestParamInfo<FormatCase>& info) { return info.param.name; });
// clang-format on

// Under a locale whose decimal separator is a comma, a reader built on
// strtod or a writer built on printf would read "0.4" as 0 and write
// "0,4"; these functions must not.
TEST(NumberTextLocale, CommaLocaleChangesNothing)
{
#ifdef _WIN32
    // Windows and POSIX systems name the same locale differently.
    const char* const name = "German_Germany.1252";
#else
    const char* const name = "de_DE.UTF-8";
#endif
    // setlocale returns null if the locale is not installed. The test then fails instead of
    // passing without having tested anything.
    ASSERT_NE(std::setlocale(LC_ALL, name), nullptr) << "the test needs the locale " << name;
    // Confirms that the comma is really in force, as the results below would prove nothing under a
    // decimal point.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    // Results are only collected while the locale is changed and are compared after it is
    // restored.
    const double parsed = ParseNumber("0.4");
    const double comma = ParseNumber("0,4");
    const std::string written = FormatNumber(2637.27220871127);
    // The locale belongs to the whole process, so it is put back before the checks, and the tests
    // that follow do not inherit the comma.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(parsed, 0.4);
    EXPECT_EQ(comma, 0);
    EXPECT_EQ(written, "2637.27220871127");
}

TEST(NumberTextRoundTrip, FifteenDigitsReadBackToTheSameText)
{
    // The list reaches close to both ends of a double's range: 1.7976931348623e308 lies just below
    // the maximum, where rounding up while writing would read back as infinity.
    for (double v : {2637.27220871127, 25.9646540655045, 1e-300, 1.7976931348623e308, 0.1}) {
        const std::string text = FormatNumber(v);
        // Texts are compared, not doubles. A double can need 17 digits to be restored exactly, but
        // a decimal of 15 digits survives the way through a double and back.
        EXPECT_EQ(FormatNumber(ParseNumber(text)), text);
    }
}

}  // namespace
}  // namespace pitwell
