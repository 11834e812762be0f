// What the error report says, for each failing step the engine can report.
#include "error_messages.h"
#include "worked_example.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <vector>

namespace pitwell::vocabulary {
namespace {

using E = ErrorKind;
using W = WellType;

using test_support::kWorkedExample;

// Starts from a copy of the worked example and overwrites the one member that the pointer selects,
// so every other input keeps its worked value. With(&D::PitLength, 0), for instance, differs from
// the example in its length alone, which lets a case demand that the advice leave the width out.
DesignInputs With(double DesignInputs::*field, double value)
{
    DesignInputs inputs = kWorkedExample;
    inputs.*field = value;
    return inputs;
}

// One failing design together with what its report must and must not say. ZeroLengthOnly, for
// example, wants “基坑长度”为0 in the text and 基坑宽度 nowhere in it.
struct AdviceCase {
    const char* name;
    W type;
    DesignInputs inputs;  // they make the design fail
    // UTF-8 fragments, each of which has to appear somewhere in the message; their order in the
    // list does not matter.
    std::vector<const char*> mentions;
    // Fragments that would blame an input wrongly. An empty list checks nothing.
    std::vector<const char*> mustNotMention;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the raw bytes of the struct.
void PrintTo(const AdviceCase& c, std::ostream* out)
{
    *out << c.name;
}

class AdviceTest : public testing::TestWithParam<AdviceCase> {};

// The report of a design that really fails.
QString ReportOf(W type, const DesignInputs& inputs)
{
    // Only CalculationError is turned into a report. An exception of another type leaves this
    // function and fails the test in GoogleTest itself.
    try {
        const DesignResults results = RunDesign(inputs, type);
        // ADD_FAILURE is used because the fatal macros need a function returning void. It also
        // catches a design that unexpectedly succeeds when a case lists only forbidden fragments,
        // since the empty string returned below contains none of them.
        ADD_FAILURE() << "the design gave " << results.WellCount << " wells";
    } catch (const CalculationError& error) {
        // The message gets the same type and inputs that made the run fail, so the advice can be
        // held against their actual values.
        return CalculationErrorMessage(error, type, inputs);
    }
    return {};
}

// The advice follows the reason the failing step gives and blames only
// inputs that have the value that makes that step fail.
TEST_P(AdviceTest, BlamesWhatReallyFailed)
{
    const AdviceCase& c = GetParam();
    const QString message = ReportOf(c.type, c.inputs);
    // EXPECT rather than ASSERT, so one run lists every missing fragment and still goes on to the
    // forbidden ones.
    for (const char* mention : c.mentions)
        EXPECT_TRUE(message.contains(QString::fromUtf8(mention)))
            << message.toStdString() << "\nlacks " << mention;
    for (const char* wrong : c.mustNotMention)
        EXPECT_FALSE(message.contains(QString::fromUtf8(wrong)))
            << message.toStdString() << "\nhas " << wrong;
}

using D = DesignInputs;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Advice, AdviceTest,
    testing::Values(
        AdviceCase{"NegativeInput", W::UnconfinedComplete, With(&D::FilterLength, -1),
                   {"“滤管长度”为负数", "参数无效"}, {}},
        AdviceCase{"InputTooLarge", W::ConfinedComplete, With(&D::PitWidth, ParseNumber("1e999")),
                   {"“基坑宽度”的数值过大", "数值溢出"}, {}},
        AdviceCase{"DrawdownAndFilterZero", W::UnconfinedIncomplete, D{60, 40, 10, 0, 0, 0.4, 4, 2, 20},
                   {"“水位降深”与“滤管长度”都为0"}, {}},
        AdviceCase{"ZeroLengthOnly", W::ConfinedComplete, With(&D::PitLength, 0),
                   {"r0 为0", "“基坑长度”为0"}, {"基坑宽度"}},
        AdviceCase{"PitAreaUnderflows", W::ConfinedComplete, D{1e-200, 1e-200, 10, 6, 6, 0.4, 4, 2, 20},
                   {"乘积太小"}, {"为0。请填写"}},
        AdviceCase{"ZeroPermeabilityOnly", W::ConfinedComplete, With(&D::Permeability, 0),
                   {"对数项 F 为0", "“渗透系数”为0"}, {"水位降深", "含水层厚度"}},
        AdviceCase{"ZeroDrawdownAndThickness", W::UnconfinedComplete, D{60, 40, 10, 0, 6, 0.4, 4, 2, 0},
                   {"“水位降深”或“含水层厚度”为0"}, {"渗透系数"}},
        // The unconfined incomplete well does not use M: a zero M is no cause.
        AdviceCase{"ThicknessIsNoCauseForUnconfinedIncomplete", W::UnconfinedIncomplete,
                   D{60, 40, 0, 6, 6, 0.4, 4, 2, 0}, {"“渗透系数”为0"}, {"含水层厚度"}},
        AdviceCase{"HugePitMakesTheLogTermZero", W::ConfinedComplete, With(&D::PitLength, 1e36),
                   {"r0 + R 与 r0 在计算精度内相同", "是否过大"}, {"为0。请填写"}},
        // r0 = 100 makes s' = 2 + 10 exactly H0 = 1.5 x (2 + 6).
        AdviceCase{"CorrectedDrawdownEqualsDepth", W::UnconfinedIncomplete, D{314, 100, 10, 2, 6, 0.4, 4, 2, 20},
                   {"恰好等于抽水影响深度 H0"}, {}},
        AdviceCase{"ZeroThicknessConfinedIncomplete", W::ConfinedIncomplete, With(&D::AquiferThickness, 0),
                   {"“含水层厚度”为0", "有压不完整井"}, {}},
        AdviceCase{"CorrectedDrawdownAboveDepth", W::UnconfinedIncomplete, D{60, 40, 10, 1, 1, 0.4, 4, 2, 20},
                   {"大于抽水影响深度 H0"}, {}},
        AdviceCase{"FilterLongerThanTwiceTheDepth", W::UnconfinedIncomplete,
                   D{230, 230, 10, 6, 6, 0.4, 4, 2, 20}, {"2(H0 − s′)"}, {}},
        AdviceCase{"FilterLongerThanTwiceTheThickness", W::ConfinedIncomplete, With(&D::FilterLength, 50),
                   {"“滤管长度”大于“含水层厚度”的2倍"}, {}},
        AdviceCase{"NegativeInflow", W::UnconfinedComplete, With(&D::AquiferThickness, 2),
                   {"基坑总涌水量为负数"}, {}},
        AdviceCase{"ZeroDiameterOnly", W::ConfinedIncomplete, With(&D::WellDiameter, 0),
                   {"单井涌水量为0", "“井径”为0"}, {"滤管长度"}},
        AdviceCase{"CapacityUnderflows", W::ConfinedComplete, D{60, 40, 10, 6, 1e-200, 1e-200, 4, 2, 20},
                   {"计算总井数时除数为零"}, {"为0。请填写"}},
        AdviceCase{"LessThanOneWell", W::ConfinedComplete, D{10, 10, 1, 1, 6, 0.4, 0, 0, 20},
                   {"总井数为0", "不足一口"}, {}},
        AdviceCase{"OverflowInAStep", W::ConfinedComplete, D{1e200, 1e200, 10, 6, 6, 0.4, 4, 2, 20},
                   {"基坑等效半径 r0", "超出了计算范围"}, {}}),
    [](const testing::TestParamInfo<AdviceCase>& info) { return info.param.name; });
// clang-format on

void ExpectAFullMessage(const QString& message)
{
    // A full message is exactly two paragraphs with one blank line between them; a missing or an
    // additional paragraph fails the count.
    const QStringList parts = message.split(QStringLiteral("\n\n"));
    // Fatal, because parts[1] is read below. It leaves only this helper, so the caller has to ask
    // HasFailure() to stop as well.
    ASSERT_EQ(parts.size(), 2) << message.toStdString();
    EXPECT_GT(parts[0].size(), 10) << message.toStdString();
    EXPECT_TRUE(parts[1].startsWith(QStringLiteral("（"))) << message.toStdString();
    // A bracket followed directly by a colon would mean that the text before the colon came out
    // empty.
    EXPECT_FALSE(parts[1].contains(QStringLiteral("（：")));
}

// Whatever the engine could report, for every well type, the report says
// what failed, how, and something more than that.
TEST(ErrorReport, EveryKindQuantityReasonAndTypeGetsAFullMessage)
{
    // The reasons are built by counting from 0 through kLastFailureReason, which relies on the
    // enum having no gaps and on that constant naming its highest value. A reason added beyond it
    // would go untested.
    std::vector<FailureReason> reasons;
    for (int r = 0; r <= static_cast<int>(kLastFailureReason); ++r)
        reasons.push_back(static_cast<FailureReason>(r));
    // Crosses everything, including combinations no real design need produce: each quantity and
    // reason pair gets 3 kinds x 4 types x 2 sets of inputs = 24 messages.
    for (const QuantityInfo& quantity : kQuantities) {
        for (E kind : {E::DivisionByZero, E::InvalidArgument, E::Overflow}) {
            for (W type : {W::UnconfinedIncomplete, W::UnconfinedComplete, W::ConfinedIncomplete,
                           W::ConfinedComplete}) {
                // The worked example and default-constructed inputs, so the message has to be
                // complete whichever values it is given to look at.
                for (const DesignInputs& inputs : {kWorkedExample, DesignInputs{}}) {
                    for (FailureReason reason : reasons) {
                        const CalculationError error(kind, quantity.quantity, reason);
                        ExpectAFullMessage(CalculationErrorMessage(error, type, inputs));
                        // Stops at the first bad message, non-fatal failures included, instead of
                        // repeating much the same failure for many combinations.
                        if (HasFailure())
                            return;
                    }
                }
            }
        }
    }
}

TEST(ErrorReport, UnexpectedFailureSaysTheProgramGoesOn)
{
    EXPECT_EQ(UnexpectedErrorTitle(), QStringLiteral("程序错误"));
    // Takes the detail the way a caught exception would supply it, from what() read as UTF-8.
    const QString withDetail =
        UnexpectedErrorMessage(QString::fromUtf8(std::runtime_error("bad_alloc").what()));
    EXPECT_TRUE(withDetail.contains(QStringLiteral("程序可以继续使用")));
    EXPECT_TRUE(withDetail.endsWith(QStringLiteral("（bad_alloc）")));
    // With no detail the brackets must go too, rather than stand empty at the end.
    EXPECT_FALSE(UnexpectedErrorMessage(QString()).contains(QStringLiteral("（")));
}

}  // namespace
}  // namespace pitwell::vocabulary
