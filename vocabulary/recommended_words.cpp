#include "recommended_words.h"

#include "number_format.h"
#include "sentence.h"
#include "vocabulary.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace pitwell::vocabulary {
namespace {

// "井位外移距离 e"
Sentence& Setting(Sentence& sentence, CheckSetting setting)
{
    const CheckSettingName& name = CheckSettingNameOf(setting);
    return sentence.Words(QString::fromUtf8(name.caption) + u' ').Symbol(name.symbol);
}

// A value stated to the hundredth where that is the value (a flow solved
// on the 0.01 m³/d grid, a drawdown typed in centimetres), else with six
// significant digits: a conclusion never states a flow or a drawdown
// rounded away from the one computed.
QString Hundredths(double value, QStringView unit)
{
    return MeasureText(value, HundredthsWhereExact(value), unit, UnitSpace::NonBreaking);
}

}  // namespace

QString RecommendedCaption()
{
    return QStringLiteral("推荐方案");
}

QString CustomLayoutCaption()
{
    return QStringLiteral("自定义布井");
}

QString TypedFlowCaption()
{
    return QStringLiteral("单井设计流量");
}

QString TypedFlowProblemSentence()
{
    return QStringLiteral("单井设计流量应为正数（m³/d）。");
}

QString ArrangementSettingCaption()
{
    return QStringLiteral("布井方式");
}

QString ArrangementSettingHint()
{
    return QStringLiteral(
        "四角优先：四角各一口，其余按边长分配到各边；沿周边等距：自左上角起顺时针等距布置。");
}

QString ArrangementCaption(Arrangement arrangement)
{
    switch (arrangement) {
    case Arrangement::CornersFirst: return QStringLiteral("四角优先");
    case Arrangement::Even: break;
    }
    return QStringLiteral("沿周边等距");
}

QString SettingProblemSentence(const SettingProblem& problem, TextForm form)
{
    Sentence line(form);
    Setting(line, problem.Setting);
    switch (problem.Fault) {
    case SettingFault::NotFinite: return line.Words(QStringLiteral(" 不是有限的数值。")).Text();
    case SettingFault::Negative: return line.Words(QStringLiteral(" 不能为负数。")).Text();
    case SettingFault::BeyondRange:
        return line.Words(QStringLiteral(" 过大："))
            .Symbol("D")
            .Words(QStringLiteral(" + "))
            .Symbol("Δ")
            .Words(QStringLiteral(" 超出数值范围。"))
            .Text();
    case SettingFault::NoDrawdownNeeded: break;
    }
    return line.Words(QStringLiteral(" 过小："))
        .Symbol("D")
        .Words(QStringLiteral(" + "))
        .Symbol("Δ")
        .Words(QStringLiteral(" 不大于地下水位埋深 "))
        .Symbol("h_w")
        .Words(QStringLiteral("，降水后的水位不低于现状水位，无需降水。"))
        .Text();
}

QString VariantsAgainstRaisedDrawdown(const DesignCheck& check, const RequiredDrawdown& required,
                                      TextForm form)
{
    if (!required.ExceedsTyped)
        return {};
    Sentence line(form);
    line.Words(QStringLiteral("按基坑开挖深度所需的降深 ")).Symbol("s_d");
    line.Words(QStringLiteral(" = ") + MeasureText(required.Value, kConclusionLength, u"m"));
    line.Words(QStringLiteral(" 计："));
    QStringList verdicts;
    for (const VariantCheck& variant : check.Variants) {
        if (!variant.Computed || !variant.Least) {
            verdicts << VariantCaption(variant.Variant) + QStringLiteral("最小降深未计算");
            continue;
        }
        const double least = variant.Least->Drawdown;
        const bool reaches = least >= required.Value;
        const QString text = UnequalTexts(least, required.Value, kConclusionLength).first;
        verdicts << QStringLiteral("%1最小降深 %2 m，%3")
                        .arg(VariantCaption(variant.Variant), text,
                             reaches ? QStringLiteral("满足") : QStringLiteral("不满足"));
    }
    line.Words(verdicts.join(QStringLiteral("；")) +
               QStringLiteral("（上表中这三种方案的降深按输入的水位降深 "));
    line.Symbol("s").Words(QStringLiteral(" = ") + MeasureText(required.Typed, kConclusionLength, u"m") +
                           QStringLiteral(" 验算）。"));
    return line.Text();
}

QString RaisedDrawdownNote(const RequiredDrawdown& required, double waterTableDepth,
                           const CheckSettings& settings, TextForm form)
{
    if (!required.FromExcavation || !settings.ExcavationDepth)
        return {};
    Sentence line(form);
    line.Words(QStringLiteral("按基坑开挖深度，要求降深 "))
        .Symbol("s_d")
        .Words(QStringLiteral(" = "))
        .Symbol("D")
        .Words(QStringLiteral(" + "))
        .Symbol("Δ")
        .Words(QStringLiteral(" − "))
        .Symbol("h_w")
        .Words(QStringLiteral(" = %1 + %2 − %3")
                   .arg(NumberText(*settings.ExcavationDepth, kAllDigits),
                        NumberText(settings.LevelBelowBottom, kAllDigits),
                        NumberText(waterTableDepth, kAllDigits)))
        .Equals(*required.FromExcavation)
        .Words(QStringLiteral("，大于输入的水位降深 "))
        .Symbol("s")
        .Equals(required.Typed)
        .Words(QStringLiteral("：输入的水位降深不足以使水位降至坑底以下；推荐方案按 "))
        .Symbol("s_d")
        .Words(QStringLiteral(" 求解，其余方案仍按 "))
        .Symbol("s")
        .Words(QStringLiteral(" 验算。"));
    return line.Text();
}

QString NoDesignSentence(const RecommendedDesign& design, TextForm form)
{
    Sentence line(form);
    const LayoutBasis& basis = design.Basis;
    switch (design.Reason.value_or(NoDesign::Cancelled)) {
    case NoDesign::InvalidSettings:
        return line.Words(QStringLiteral("设计验算参数有误，未求解推荐方案。")).Text();
    case NoDesign::Unreachable: {
        const double half = std::min(basis.PitLength, basis.PitWidth) / 2;
        return line.Words(QStringLiteral("影响半径 "))
            .Symbol("R")
            .Equals(basis.Physics.InfluenceRadius)
            .Words(QStringLiteral(" 不大于基坑短边之半与井位外移距离之和（%1），基坑中心距每口井都不小于 ")
                       .arg(MeasureText(half + design.Settings.WellOffset, kStepPrecision, u"m")))
            .Symbol("R")
            .Words(QStringLiteral("，沿基坑周边布井无法降低基坑中心的水位，无推荐方案。"))
            .Text();
    }
    case NoDesign::DrawdownTooDeep:
        return line.Words(QStringLiteral("潜水含水层的要求降深 "))
            .Symbol("s_d")
            .Equals(basis.Required.Value)
            .Words(QStringLiteral(" 不小于含水层厚度 "))
            .Symbol("H")
            .Equals(basis.Physics.Thickness)
            .Words(QStringLiteral("，无法达到，无推荐方案。"))
            .Text();
    case NoDesign::TooManyWells:
        return line
            .Words(QStringLiteral("井数增至 %1 口仍无满足要求的布置，无推荐方案。")
                       .arg(NumberText(static_cast<double>(kMaxRecommendedWells), kAllDigits)))
            .Text();
    case NoDesign::Cancelled: break;
    }
    return line.Words(QStringLiteral("推荐方案的求解已取消。")).Text();
}

QString FlowLimitWords(FlowLimit limit, TextForm form)
{
    Sentence line(form);
    if (limit == FlowLimit::Capacity)
        return line.Words(PaperTerm(Quantity::WellCapacity) + u' ').Symbol("q").Text();
    return line.Words(QStringLiteral("单井出水能力 ")).Symbol("q_0").Text();
}

QString RecommendedConclusion(const RecommendedDesign& design)
{
    if (design.Reason)
        return NoDesignSentence(design, TextForm::Markup);
    const LayoutCheck& layout = design.Layout;
    const QString verdict = layout.Overall == Verdict::Satisfied
                                ? QStringLiteral("满足要求")
                                : QStringLiteral("验算%1").arg(VerdictWords(layout.Overall));
    return QStringLiteral(
               "推荐采用 %1 口降水井（另设备用井 %2 口），每井设计流量 %3，基坑内最小降深不小于 %4，%5。")
        .arg(NumberText(static_cast<double>(design.WellCount), kAllDigits),
             NumberText(static_cast<double>(design.StandbyCount), kAllDigits),
             Hundredths(layout.DesignFlow, u"m³/d"), Hundredths(design.Basis.Required.Value, u"m"), verdict);
}

QString IncompleteAsCompleteNote(WellType type, TextForm form)
{
    if (type != WellType::ConfinedIncomplete)
        return {};
    return Sentence(form)
        .Words(QStringLiteral("降深叠加按完整井公式计算，承压非完整井的推荐方案与承压完整井相同。"))
        .Text();
}

VariantRow RecommendedRowOf(const RecommendedDesign& design)
{
    VariantRow row;
    row.caption = RecommendedCaption();
    if (design.Reason) {
        row.noDesign = NoDesignSentence(design, TextForm::Markup);
        return row;
    }
    const LayoutCheck& layout = design.Layout;
    row.totalInflow = design.Basis.TotalInflow;
    row.totalFlow = layout.TotalFlow;
    row.wellCount = static_cast<double>(design.WellCount);
    row.flowPerWell = layout.DesignFlow;
    if (layout.Least)
        row.leastDrawdown = layout.Least->Drawdown;
    row.capacity = layout.Capacity;
    row.yield = layout.Yield;
    row.drawdown = layout.Drawdown;
    row.overall = layout.Overall;
    return row;
}

namespace {

// At most this many wells are named in a note; the rest are counted.
constexpr std::size_t kNamedWells = 20;

QString WellName(std::size_t index)
{
    return QStringLiteral("J%1").arg(index + 1);
}

}  // namespace

QString CloseWellsNote(const LayoutCheck& layout, TextForm form)
{
    if (layout.CloseWellCount == 0)
        return {};
    QStringList pairs;
    for (std::size_t i = 0; i < layout.CloseWells.size() && i < kNamedWells; ++i)
        pairs << QStringLiteral("%1 与 %2")
                     .arg(WellName(layout.CloseWells[i].first), WellName(layout.CloseWells[i].second));
    QString named = pairs.join(QStringLiteral("、"));
    if (layout.CloseWellCount > static_cast<std::size_t>(pairs.size()))
        named += QStringLiteral("等 %1 对井").arg(layout.CloseWellCount);
    Sentence line(form);
    line.Words(named + QStringLiteral(" 的间距小于两倍井半径 2"))
        .Symbol("r_w")
        .Equals(2 * layout.Field.WellRadius)
        .Words(QStringLiteral("，两井过近，宜拉开或合并。"));
    return line.Text();
}

QString WellsOutOfReachNote(const LayoutCheck& layout, TextForm form)
{
    const std::vector<std::size_t>& wells = layout.WellsOutOfReach;
    if (wells.empty())
        return {};
    QStringList names;
    for (std::size_t i = 0; i < wells.size() && i < kNamedWells; ++i)
        names << WellName(wells[i]);
    QString named = names.join(QStringLiteral("、"));
    if (wells.size() > kNamedWells)
        named += QStringLiteral("等 %1 口井").arg(wells.size());
    Sentence line(form);
    line.Words(named + QStringLiteral(" 距基坑内各点均不小于影响半径 "))
        .Symbol("R")
        .Equals(layout.Field.InfluenceRadius)
        .Words(QStringLiteral("，对基坑内的降深不起作用。"));
    return line.Text();
}

QStringList WellColumnHeadings()
{
    return {QStringLiteral("井号"), QStringLiteral("%1 (m)").arg(SymbolMarkup("x")),
            QStringLiteral("%1 (m)").arg(SymbolMarkup("y")),
            QStringLiteral("井内降深 %1 (m)").arg(SymbolMarkup("s_w")),
            QStringLiteral("井内水位埋深 %1 + %2 (m)").arg(SymbolMarkup("h_w"), SymbolMarkup("s_w"))};
}

}  // namespace pitwell::vocabulary
