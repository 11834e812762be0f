// The words on a layout that fails: what to change, never an action its
// numbers show cannot help, and where 1.1 Q / n sets the flow, the count
// of wells it takes.
#include "recommended_words.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace pitwell::vocabulary {
namespace {

constexpr double kLimit = 576;  // q_lim

struct RemedyCase {
    const char* name;
    Verdict flow;      // q_d <= q_lim
    Verdict total;     // n q_d >= 1.1 Q
    Verdict levels;    // every well's water at or above its filter's top
    Verdict drawdown;  // least >= s_d
    std::optional<double> typed;
    double required;  // q_req
    double share;     // 1.1 Q / n
    const char* remedy;
};

void PrintTo(const RemedyCase& c, std::ostream* out)
{
    *out << c.name;
}

class RemedyTest : public testing::TestWithParam<RemedyCase> {};

TEST_P(RemedyTest, NamesOnlyWhatCanHelp)
{
    const RemedyCase& c = GetParam();
    LayoutCheck layout;
    layout.Flow = c.flow;
    layout.Total = c.total;
    layout.Levels = c.levels;
    layout.Drawdown = c.drawdown;
    layout.Typed = c.typed;
    layout.RequiredFlow = c.required;
    layout.RoundedRequiredFlow = c.required;
    layout.InflowShare = c.share;
    LayoutBasis basis;
    basis.LimitFlow = kLimit;
    EXPECT_EQ(LayoutRemedy(layout, basis), QString::fromUtf8(c.remedy));
}

constexpr Verdict Y = Verdict::Satisfied;
constexpr Verdict N = Verdict::NotSatisfied;

INSTANTIATE_TEST_SUITE_P(
    Layouts, RemedyTest,
    testing::Values(
        RemedyCase{"AllHold", Y, Y, Y, Y, std::nullopt, 500, 300, ""},
        // Solved: q_req beyond q_lim wants more wells or other places;
        // 1.1 Q / n beyond it wants more wells alone.
        RemedyCase{"SolvedBeyondLimit", N, Y, Y, Y, std::nullopt, 1304.3, 614.6, "应增加井数或调整井位"},
        RemedyCase{"ShareSetsTheFlow", N, Y, Y, Y, std::nullopt, 477.06, 636.39, "应增加井数"},
        RemedyCase{"LevelsBelowFilters", Y, Y, N, Y, std::nullopt, 500, 300, "应增加井数或加深降水井"},
        // Typed: a larger flow only where what it must reach is within q_lim.
        RemedyCase{"TypedTooLarge", N, Y, Y, Y, 700.0, 500, 300, "应增加井数、调整井位或减小单井设计流量"},
        RemedyCase{"TypedTooSmall", Y, N, Y, N, 300.0, 500, 400, "应增加井数、调整井位或加大单井设计流量"},
        RemedyCase{"TypedTooSmallNeedingMoreThanALimit", Y, N, Y, N, 500.0, 1304.3, 614.6,
                   "应增加井数或调整井位"}),
    [](const testing::TestParamInfo<RemedyCase>& info) { return std::string(info.param.name); });

// 40 wells solved where 1.1 Q / n = 636.39 m³/d beyond q_lim sets the
// flow: it takes ⌈25456 / 576⌉ = 45 wells, and only more wells help.
TEST(LayoutWords, ShareSettingTheFlowCountsTheWellsItTakes)
{
    LayoutCheck layout;
    layout.Field.Wells.assign(40, PlanPoint{});
    layout.Flow = Verdict::NotSatisfied;
    layout.Total = Verdict::Satisfied;
    layout.Levels = Verdict::Satisfied;
    layout.Drawdown = Verdict::Satisfied;
    layout.Overall = Verdict::NotSatisfied;
    layout.RequiredFlow = 477.051;
    layout.RoundedRequiredFlow = 477.06;
    layout.InflowShare = 25456.0 / 40;
    layout.DesignFlow = layout.InflowShare;
    layout.TotalFlow = 25456;
    LayoutBasis basis;
    basis.LimitFlow = kLimit;
    basis.RequiredTotalFlow = 25456;
    const QString conclusion = CustomLayoutConclusion(layout, basis);
    EXPECT_TRUE(conclusion.contains(QStringLiteral("控制，井数应不少于"))) << conclusion.toStdString();
    EXPECT_TRUE(conclusion.endsWith(QStringLiteral("⌉ = 45 口）；应增加井数。"))) << conclusion.toStdString();
    EXPECT_TRUE(conclusion.contains(QStringLiteral("自定义布井 40 口降水井（另设备用井 4 口）")))
        << conclusion.toStdString();
}

}  // namespace
}  // namespace pitwell::vocabulary
