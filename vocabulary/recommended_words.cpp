/*
 * Puts the outcome of the well-layout solver and its checks into sentences, notes and table rows.
 * Functions that take a TextForm build a Sentence from words, symbols and values, so one wording
 * serves both markup and plain text. For the recommended design, NoDesignSentence takes the place
 * of the result whenever a reason is set. For wells placed by hand, CustomLayoutConclusion first
 * settles the cases without a usable flow, then gathers the failing parts and closes with the
 * advice of LayoutRemedy. No state is kept between calls, but a layout must be passed with its own
 * basis, since the flows of one are compared with the limits of the other.
 */
#include "recommended_words.h"

#include "number_format.h"
#include "sentence.h"
#include "vocabulary.h"

#include <algorithm>
#include <array>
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
    // Even leaves the switch to share the last return, so the function has a caption to give for a
    // value outside the enum as well.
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
    // NoDrawdownNeeded ends up here. With D = 3, Δ = 0.5 and h_w = 4 the target level is 3.5 m
    // down, above the present water table at 4 m, so there is nothing to lower.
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
    // A second set of verdicts is needed only where the required drawdown is larger than the typed
    // one; otherwise the text is empty.
    if (!required.ExceedsTyped)
        return {};
    Sentence line(form);
    line.Words(QStringLiteral("按基坑开挖深度所需的降深 ")).Symbol("s_d");
    line.Words(QStringLiteral(" = ") + MeasureText(required.Value, kConclusionLength, u"m"));
    line.Words(QStringLiteral(" 计："));
    QStringList verdicts;
    for (const VariantCheck& variant : check.Variants) {
        // Both tests must come before Least is dereferenced below. A variant that fails them is
        // still named, so that its absence is not mistaken for a pass.
        if (!variant.Computed || !variant.Least) {
            verdicts << VariantCaption(variant.Variant) + QStringLiteral("最小降深未计算");
            continue;
        }
        const double least = variant.Least->Drawdown;
        // The verdict compares the unrounded values and the text follows it. A least drawdown of
        // 2.996 against 3 would read 3.00 at two decimals and seem to suffice; UnequalTexts goes
        // on to 2.996.
        const bool reaches = least >= required.Value;
        const QString text = UnequalTexts(least, required.Value, kConclusionLength).first;
        verdicts << QStringLiteral("%1最小降深 %2 m，%3")
                        .arg(VariantCaption(variant.Variant), text,
                             reaches ? QStringLiteral("满足") : QStringLiteral("不满足"));
    }
    // The bracket explains why these verdicts may contradict the table. With s = 3, s_d = 4 and a
    // least drawdown of 3.5, a variant passes there and fails here.
    line.Words(verdicts.join(QStringLiteral("；")) +
               QStringLiteral("（上表中这三种方案的降深按输入的水位降深 "));
    line.Symbol("s").Words(QStringLiteral(" = ") + MeasureText(required.Typed, kConclusionLength, u"m") +
                           QStringLiteral(" 验算）。"));
    return line.Text();
}

QString RaisedDrawdownNote(const RequiredDrawdown& required, double waterTableDepth,
                           const CheckSettings& settings, TextForm form, bool withCustom)
{
    // Both optionals are dereferenced below, so either one missing ends the note. The sentence
    // says that s_d is larger than s without testing it: call this only where that holds.
    if (!required.FromExcavation || !settings.ExcavationDepth)
        return {};
    Sentence line(form);
    // The three terms are written with all their digits so that the reader can redo the sum: a
    // depth of 5 with 0.5 below the bottom and a water table at 2 gives 5 + 0.5 − 2 = 3.5.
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
        .Words(QStringLiteral(" 求解，"));
    // The placed wells are judged by s_d like the recommended design. They have to be named before
    // the closing words, which assign all remaining variants to s.
    if (withCustom)
        line.Words(CustomLayoutCaption() + QStringLiteral("按 "))
            .Symbol("s_d")
            .Words(QStringLiteral(" 验算，"));
    line.Words(QStringLiteral("其余方案仍按 ")).Symbol("s").Words(QStringLiteral(" 验算。"));
    return line.Text();
}

namespace {

// "潜水含水层的要求降深 s_d = … 不小于含水层厚度 H = …": no flow reaches it.
Sentence& DrawdownBeyondThickness(Sentence& line, const LayoutBasis& basis)
{
    // The sentence is returned open, without a full stop, because its two callers end it
    // differently: NoDesignSentence with the lack of a design, NoFlowSentence with the lack of a
    // flow that would do.
    return line.Words(QStringLiteral("潜水含水层的要求降深 "))
        .Symbol("s_d")
        .Equals(basis.Required.Value)
        .Words(QStringLiteral(" 不小于含水层厚度 "))
        .Symbol("H")
        .Equals(basis.Physics.Thickness);
}

}  // namespace

QString NoDesignSentence(const RecommendedDesign& design, TextForm form)
{
    Sentence line(form);
    const LayoutBasis& basis = design.Basis;
    // A design without a reason would read as cancelled. RecommendedConclusion and
    // RecommendedRowOf therefore test Reason before they call this.
    switch (design.Reason.value_or(NoDesign::Cancelled)) {
    case NoDesign::InvalidSettings:
        return line.Words(QStringLiteral("设计验算参数有误，未求解推荐方案。")).Text();
    case NoDesign::Unreachable: {
        // Half the short side plus the offset is the nearest a well on the ring comes to the pit's
        // centre. For a pit of 40 by 20 m and an offset of 1 m that is 20 / 2 + 1 = 11 m, so with
        // R = 11 m or less no well influences the centre.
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
        return DrawdownBeyondThickness(line, basis).Words(QStringLiteral("，无法达到，无推荐方案。")).Text();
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
    // The result is a phrase without a full stop, since CustomLayoutConclusion sets it between its
    // own words "由" and "控制".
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
    // Whatever is not Satisfied is worded by VerdictWords, so a check that could not be completed
    // is not reported as meeting the requirements.
    const QString verdict = layout.Overall == Verdict::Satisfied
                                ? QStringLiteral("满足要求")
                                : QStringLiteral("验算%1").arg(VerdictWords(layout.Overall));
    return QStringLiteral(
               "推荐采用 %1 口降水井（另设备用井 %2 口），每井设计流量 %3，基坑内最小降深不小于 %4，%5。")
        .arg(NumberText(static_cast<double>(design.WellCount), kAllDigits),
             NumberText(static_cast<double>(design.StandbyCount), kAllDigits),
             Hundredths(layout.DesignFlow, u"m³/d"), Hundredths(design.Basis.Required.Value, u"m"), verdict);
}

QString IncompleteAsCompleteNote(WellType type, TextForm form, bool custom)
{
    if (type != WellType::ConfinedIncomplete)
        return {};
    if (custom)
        return Sentence(form)
            .Words(QStringLiteral("降深叠加按完整井公式计算，承压非完整井的%1按承压完整井验算。")
                       .arg(CustomLayoutCaption()))
            .Text();
    return Sentence(form)
        .Words(QStringLiteral("降深叠加按完整井公式计算，承压非完整井的推荐方案与承压完整井相同。"))
        .Text();
}

namespace {

// A layout's row of the variants table: the recommended ring's or the
// wells placed by hand. Its flows where some finite flow was found.
VariantRow LayoutRow(const QString& caption, const LayoutCheck& layout, const LayoutBasis& basis)
{
    VariantRow row;
    row.caption = caption;
    row.totalInflow = basis.TotalInflow;
    // The flow cells stay unset for an infinite or NaN total, and the comparison with 0 also turns
    // away a NaN design flow. The table then has no figure to show rather than a meaningless one.
    if (std::isfinite(layout.TotalFlow) && layout.DesignFlow > 0) {
        row.totalFlow = layout.TotalFlow;
        row.flowPerWell = layout.DesignFlow;
    }
    row.wellCount = static_cast<double>(layout.Field.Wells.size());
    // Least is optional and may be missing while the verdicts copied below are still valid, so
    // only this one cell depends on it.
    if (layout.Least)
        row.leastDrawdown = layout.Least->Drawdown;
    row.capacity = layout.Capacity;
    row.yield = layout.Yield;
    row.drawdown = layout.Drawdown;
    row.overall = layout.Overall;
    return row;
}

// At most this many wells are named in a note; the rest are counted.
constexpr std::size_t kNamedWells = 20;

// The parts of a layout's check, in the order its conclusion names them.
struct LayoutPart {
    Verdict verdict;
    const char* name;
};
std::array<LayoutPart, 4> LayoutParts(const LayoutCheck& layout)
{
    // LayoutFailedParts and the "未计算" remarks of CustomLayoutConclusion list the parts in this
    // order. The names are narrow literals, which the callers convert with QString::fromUtf8.
    return {{{layout.Flow, "单井流量"},
             {layout.Total, "总抽水量"},
             {layout.Levels, "井内水位"},
             {layout.Drawdown, "基坑内最小降深"}}};
}

// Whether 1.1 Q / n, not q_req, sets the solved flow: other positions
// would not lower it.
bool ShareSetsTheFlow(const LayoutCheck& layout)
{
    // A tie counts as set by q_req. With a share of 55 and a rounded q_req of 50 the flow is 55,
    // and a better position that brings q_req down to 45 leaves it at 55.
    return layout.InflowShare > layout.RoundedRequiredFlow;
}

// The wells whose water stands below their filter's top, by their place.
std::vector<std::size_t> WellsBelowFilters(const LayoutCheck& layout)
{
    // The places are zero-based, as in layout.Wells; WellName adds the one, so place 0 is written
    // J1.
    std::vector<std::size_t> low;
    for (std::size_t i = 0; i < layout.Wells.size(); ++i) {
        if (!layout.Wells[i].LevelHolds)
            low.push_back(i);
    }
    return low;
}

// Where a solved flow per well is 1.1 Q / n because q_req is less: no
// position helps, only more wells, at least ⌈1.1 Q / q_lim⌉. Empty
// otherwise.
QString ShareGovernsWords(const LayoutCheck& layout, const LayoutBasis& basis, TextForm form)
{
    // A typed flow was not solved, so nothing can be said to have set it. The negated comparison
    // rejects a NaN limit along with zero, which keeps the division below meaningful.
    if (layout.Typed || !ShareSetsTheFlow(layout) || !(basis.LimitFlow > 0))
        return {};
    const QString margin = NumberText(kInflowMargin, kAllDigits);
    // The required total already includes the margin, so it is not multiplied again. A total of
    // 1150 with a limit of 100 gives 11.5, hence at least 12 wells.
    const double wells = std::ceil(basis.RequiredTotalFlow / basis.LimitFlow);
    return Sentence(form)
        .Words(QStringLiteral("（单井设计流量由 %1").arg(margin))
        .Symbol("Q")
        .Words(QStringLiteral("/"))
        .Symbol("n")
        .Words(QStringLiteral(" 控制，井数应不少于 ⌈%1").arg(margin))
        .Symbol("Q")
        .Words(QStringLiteral("/"))
        .Symbol("q_lim")
        .Words(QStringLiteral("⌉ = %1 口）").arg(NumberText(wells, kAllDigits)))
        .Text();
}

QString WellName(std::size_t index)
{
    return QStringLiteral("J%1").arg(index + 1);
}

// "J1、J3", or "J1、J2 … J20 等 25 口井".
QString WellNames(const std::vector<std::size_t>& wells)
{
    QStringList names;
    for (std::size_t i = 0; i < wells.size() && i < kNamedWells; ++i)
        names << WellName(wells[i]);
    QString named = names.join(QStringLiteral("、"));
    // Exactly twenty wells are all named and get no tail. From 21 on, the count given is that of
    // the whole list, the named wells included.
    if (wells.size() > kNamedWells)
        named += QStringLiteral("等 %1 口井").arg(wells.size());
    return named;
}

}  // namespace

VariantRow RecommendedRowOf(const RecommendedDesign& design)
{
    // Without a design only the caption and the explanation are set. Layout is left unread, and
    // the figures of the row keep their initial state.
    if (design.Reason) {
        VariantRow row;
        row.caption = RecommendedCaption();
        row.noDesign = NoDesignSentence(design, TextForm::Markup);
        return row;
    }
    return LayoutRow(RecommendedCaption(), design.Layout, design.Basis);
}

VariantRow CustomRowOf(const LayoutCheck& layout, const LayoutBasis& basis)
{
    return LayoutRow(CustomLayoutCaption(), layout, basis);
}

QString NoFlowSentence(const LayoutCheck& layout, const LayoutBasis& basis, TextForm form)
{
    // An empty text means that all three flows are finite. A caller that has already found the
    // design or total flow not finite can count on getting a sentence.
    if (std::isfinite(layout.RequiredFlow) && std::isfinite(layout.DesignFlow) &&
        std::isfinite(layout.TotalFlow))
        return {};
    Sentence line(form);
    // The basis is tested before the layout: when the drawdown is out of reach for the aquifer, no
    // arrangement of wells matters, and blaming their positions would mislead. The negated
    // comparison also catches NaN.
    if (!(basis.FlowTimesSum > 0) || !std::isfinite(basis.FlowTimesSum))
        return DrawdownBeyondThickness(line, basis).Words(QStringLiteral("，任何单井流量都达不到。")).Text();
    // A sum that is not positive means that some point of the pit lies outside the influence of
    // every well; the sentence gives its coordinates so that a well can be moved towards it. What
    // remains after this test is a flow too large to represent.
    if (!(layout.LeastSum > 0))
        return line.Words(QStringLiteral("基坑内 "))
            .Symbol("x")
            .Equals(layout.LeastSumAt.X)
            .Words(QStringLiteral("，"))
            .Symbol("y")
            .Equals(layout.LeastSumAt.Y)
            .Words(QStringLiteral(" 处距各井均不小于影响半径 "))
            .Symbol("R")
            .Equals(basis.Physics.InfluenceRadius)
            .Words(QStringLiteral("，不受任何井的影响，任何单井流量都不能使该处的降深达到要求降深 "))
            .Symbol("s_d")
            .Words(QStringLiteral("。"))
            .Text();
    return line.Words(QStringLiteral("所需单井流量超出数值范围，任何井都不能提供。")).Text();
}

QString PlacedWellNumbers(std::size_t count)
{
    // Five wells give "J1 ~ J5" and one gives "J1". A count of 0 would also give "J1", so ask only
    // when there is a well.
    return count > 1 ? QStringLiteral("%1 ~ %2").arg(WellName(0), WellName(count - 1)) : WellName(0);
}

QString PlacedWellsUncheckedSentence(bool settingsRefused, const QString& typedFlow, TextForm form)
{
    Sentence line(form);
    // Refused settings are reported first, even if the typed flow is unusable too, because no
    // check can start without them.
    if (settingsRefused)
        return line.Words(QStringLiteral("设计验算参数有误，未验算%1。").arg(CustomLayoutCaption())).Text();
    // The typed text is quoted as entered. All four texts go into one arg call, which substitutes
    // in a single pass; with chained calls a percent sign and digit in the typed text would be
    // taken for a place marker.
    return line
        .Words(QStringLiteral("%1“%2”不能采用，未验算%3：%4")
                   .arg(TypedFlowCaption(), typedFlow, CustomLayoutCaption(), TypedFlowProblemSentence()))
        .Text();
}

// Works through early returns that rely on one another: too many wells, no finite flow, all
// satisfied, and only then the list of parts. Moving a later step forward would read figures that
// the earlier cases do not have. The opening words with the well count, and from the third case on
// the design flow, are shared by the endings.
QString CustomLayoutConclusion(const LayoutCheck& layout, const LayoutBasis& basis)
{
    const TextForm form = TextForm::Markup;
    const std::size_t count = layout.Field.Wells.size();
    QString wells = QStringLiteral("%1 %2 口降水井")
                        .arg(CustomLayoutCaption(), NumberText(static_cast<double>(count), kAllDigits));
    const QString failed = QStringLiteral("<b>%1</b>").arg(QStringLiteral("不满足要求"));
    // The standby count is asked for only within the limit. Above it the wells were not checked,
    // and the next test ends the text before any result is read.
    if (static_cast<double>(count) <= kMaxSearchedWells)
        wells += QStringLiteral("（另设备用井 %1 口）")
                     .arg(NumberText(static_cast<double>(StandbyWells(count)), kAllDigits));
    if (!(static_cast<double>(count) <= kMaxSearchedWells))
        return QStringLiteral("%1，超过 %2 口，未验算。")
            .arg(wells, NumberText(kMaxSearchedWells, kAllDigits));
    // One of these two flows being not finite ensures that NoFlowSentence returns a text. Its last
    // character, the full stop, is cut off so that the verdict can follow in the same sentence.
    if (!std::isfinite(layout.DesignFlow) || !std::isfinite(layout.TotalFlow))
        return QStringLiteral("%1：%2%3。")
            .arg(wells, NoFlowSentence(layout, basis, form).chopped(1), QStringLiteral("，") + failed);
    // A typed flow reads as typed, a solved one to the hundredth.
    const QString designFlow =
        layout.Typed ? MeasureText(layout.DesignFlow, kAllDigits, u"m³/d", UnitSpace::NonBreaking)
                     : Hundredths(layout.DesignFlow, u"m³/d");
    const QString flow = QStringLiteral("%1，每井设计流量 %2（%3）")
                             .arg(wells, designFlow,
                                  layout.Typed ? QStringLiteral("设计人输入")
                                               : QStringLiteral("按基坑内最小降深达到要求降深求得"));
    // Least is dereferenced without a test, so an overall Satisfied must go together with a
    // computed least drawdown. Keep that true wherever the verdict is set.
    if (layout.Overall == Verdict::Satisfied)
        return QStringLiteral("%1，基坑内最小降深 %2，不小于要求降深 %3，满足要求。")
            .arg(flow, MeasureText(layout.Least->Drawdown, kConclusionLength, u"m", UnitSpace::NonBreaking),
                 Hundredths(basis.Required.Value, u"m"));

    // Each part that fails, with its numbers; a part not computed said so.
    QStringList parts;
    // MeasureText would round each number on its own. Here the digits are settled for the pair
    // first and the unit is added afterwards, at a space where the line does not break.
    const auto unequal = [](double a, double b, Precision precision, QStringView unit) {
        const auto [left, right] = UnequalTexts(a, b, precision);
        const QString gap = QChar(QChar::Nbsp) + unit.toString();
        return std::pair{left + gap, right + gap};
    };
    if (layout.Flow == Verdict::NotSatisfied) {
        // q_d is stated above; q_lim with the digits that tell it from q_d.
        const QString limit = unequal(layout.DesignFlow, basis.LimitFlow, kStepPrecision, u"m³/d").second;
        // The limit's origin follows as a separate phrase. ShareGovernsWords adds the smallest
        // useful number of wells, or nothing when the share does not set the flow.
        parts << Sentence(form)
                         .Words(QStringLiteral("单井设计流量 "))
                         .Symbol("q_d")
                         .Words(QStringLiteral(" 大于单井流量上限 "))
                         .Symbol("q_lim")
                         .Words(QStringLiteral(" = %1，").arg(limit))
                         .Symbol("q_lim")
                         .Words(QStringLiteral(" 由"))
                         .Text() +
                     FlowLimitWords(basis.LimitBy, form) + QStringLiteral(" 控制") +
                     ShareGovernsWords(layout, basis, form);
    }
    if (layout.Total == Verdict::NotSatisfied) {
        // Flows are written without decimals, so 1099.6 against 1100 would read "1100 小于 1100".
        // The pair becomes 1099.6 and 1100.0 instead.
        const auto [total, required] =
            unequal(layout.TotalFlow, basis.RequiredTotalFlow, kConclusionFlow, u"m³/d");
        parts << Sentence(form)
                     .Words(QStringLiteral("总抽水量 "))
                     .Symbol("n")
                     .Words(QStringLiteral("·"))
                     .Symbol("q_d")
                     .Words(QStringLiteral(" = %1 小于 %2").arg(total, NumberText(kInflowMargin, kAllDigits)))
                     .Symbol("Q")
                     .Words(QStringLiteral(" = %1").arg(required))
                     .Text();
    }
    if (layout.Levels == Verdict::NotSatisfied) {
        parts << Sentence(form)
                     .Words(QStringLiteral("%1 的井内水位埋深大于滤管顶埋深 %2，水位低于滤管顶")
                                .arg(WellNames(WellsBelowFilters(layout)),
                                     MeasureText(basis.FilterTopDepth, kStepPrecision, u"m")))
                     .Text();
    }
    // The verdict alone does not prove that a least value exists, so it is tested before use.
    if (layout.Drawdown == Verdict::NotSatisfied && layout.Least) {
        const auto [least, required] =
            unequal(layout.Least->Drawdown, basis.Required.Value, kConclusionLength, u"m");
        parts << Sentence(form)
                     .Words(QStringLiteral("基坑内最小降深 %1 小于要求降深 ").arg(least))
                     .Symbol("s_d")
                     .Words(QStringLiteral(" = %1").arg(required))
                     .Text();
    }
    // Say q_d is 80, q_lim 100 and q_req 120: the flow passes its own check, the drawdown fails,
    // and even the largest permitted flow falls short. LayoutRemedy makes the same comparison of
    // q_req with q_lim before it offers a larger flow for the drawdown.
    if (layout.Typed && layout.Drawdown == Verdict::NotSatisfied && layout.Flow == Verdict::Satisfied &&
        layout.RequiredFlow > basis.LimitFlow) {
        // Raising the typed flow cannot help: say what can.
        const auto [required, limit] = unequal(layout.RequiredFlow, basis.LimitFlow, kStepPrecision, u"m³/d");
        parts << Sentence(form)
                     .Words(QStringLiteral("所需单井流量 "))
                     .Symbol("q_req")
                     .Words(QStringLiteral(" = %1 大于单井流量上限 ").arg(required))
                     .Symbol("q_lim")
                     .Words(QStringLiteral(" = %1，加大单井设计流量亦不能满足").arg(limit))
                     .Text();
    }
    // Runs after the failures so that they are read first, and before the endings below because
    // both of them print these remarks.
    for (const LayoutPart& part : LayoutParts(layout)) {
        if (part.verdict == Verdict::NotComputed)
            parts << QStringLiteral("%1未计算").arg(QString::fromUtf8(part.name));
    }
    // Nothing has failed for certain here, only something could not be computed, so the text gives
    // no verdict and no advice.
    if (layout.Overall != Verdict::NotSatisfied)
        return QStringLiteral("%1，验算未能完成：%2。").arg(flow, parts.join(QStringLiteral("；")));
    return QStringLiteral("%1，验算%2：%3；%4。")
        .arg(flow, failed, parts.join(QStringLiteral("；")), LayoutRemedy(layout, basis));
}

QString LayoutRemedy(const LayoutCheck& layout, const LayoutBasis& basis)
{
    // The words below are indexed by this enum, so the two must keep one order, which is also the
    // order of the advice. kActions is the count and has to stay last.
    enum Action { MoreWells, MoveWells, MoreFlow, LessFlow, DeeperWells, kActions };
    static constexpr std::array<const char*, kActions> kWords = {"增加井数", "调整井位", "加大单井设计流量",
                                                                 "减小单井设计流量", "加深降水井"};
    std::array<bool, kActions> take{};
    const bool typed = layout.Typed.has_value();
    // A larger flow helps only where what it must reach is within q_lim.
    if (layout.Flow == Verdict::NotSatisfied) {
        take[MoreWells] = true;
        // Moving wells can lower q_req but not 1.1 Q / n, so for a solved flow set by the share it
        // is left out. For a typed flow it is offered in either case.
        take[MoveWells] = typed || !ShareSetsTheFlow(layout);
        take[LessFlow] = typed;
    }
    if (layout.Total == Verdict::NotSatisfied) {
        take[MoreWells] = true;
        // The share is what each well must give to reach the total. At 90 against a limit of 100 a
        // larger typed flow can do it; at 120 only more wells can.
        take[MoreFlow] = typed && layout.InflowShare <= basis.LimitFlow;
    }
    if (layout.Levels == Verdict::NotSatisfied) {
        take[MoreWells] = true;
        take[DeeperWells] = true;
    }
    if (layout.Drawdown == Verdict::NotSatisfied) {
        take[MoreWells] = true;
        take[MoveWells] = true;
        // The earlier offer is kept with the or: a plain assignment would withdraw a larger flow
        // already advised for the total whenever q_req is beyond the limit.
        take[MoreFlow] = take[MoreFlow] || (typed && layout.RequiredFlow <= basis.LimitFlow);
    }
    QStringList actions;
    for (int i = 0; i < kActions; ++i) {
        if (take[static_cast<std::size_t>(i)])
            actions << QString::fromUtf8(kWords[static_cast<std::size_t>(i)]);
    }
    if (actions.isEmpty())
        return {};
    // The last action is taken off to follow "或", and the others are joined by "、":
    // "应增加井数、调整井位或加深降水井". A single action stands alone. takeLast needs an entry, which the test
    // above ensures.
    const QString last = actions.takeLast();
    return QStringLiteral("应") +
           (actions.isEmpty() ? last : actions.join(QStringLiteral("、")) + QStringLiteral("或") + last);
}

QString LayoutFailedParts(const LayoutCheck& layout)
{
    // Parts that were not computed are left out, so an empty text does not by itself mean that the
    // layout passed.
    QStringList failing;
    for (const LayoutPart& part : LayoutParts(layout)) {
        if (part.verdict == Verdict::NotSatisfied)
            failing << QString::fromUtf8(part.name);
    }
    return failing.join(QStringLiteral("、"));
}

QString LayoutRulesNote(const LayoutCheck* recommended, const LayoutCheck* custom, const LayoutBasis& basis,
                        TextForm form)
{
    const std::pair<QString, const LayoutCheck*> layouts[] = {{RecommendedCaption(), recommended},
                                                              {CustomLayoutCaption(), custom}};
    QStringList checked;
    QStringList failing;
    for (const auto& [caption, layout] : layouts) {
        // Either pointer may be null, which simply leaves that layout out. So does a layout for
        // which neither of the two rules was computed, as it has nothing to report here.
        if (!layout || (layout->Total == Verdict::NotComputed && layout->Levels == Verdict::NotComputed))
            continue;
        checked << caption;
        QStringList parts;
        if (layout->Total == Verdict::NotSatisfied) {
            // Near the limit this pair may carry more digits than the rule stated at the end of
            // the note, which keeps the usual rounding to whole cubic metres.
            const auto [total, required] =
                UnequalTexts(layout->TotalFlow, basis.RequiredTotalFlow, kConclusionFlow);
            parts << Sentence(form)
                         .Words(QStringLiteral("总抽水量 "))
                         .Symbol("n")
                         .Words(QStringLiteral("·"))
                         .Symbol("q_d")
                         .Words(QStringLiteral(" = %1 m³/d 小于 %2 m³/d").arg(total, required))
                         .Text();
        }
        if (layout->Levels == Verdict::NotSatisfied) {
            parts << QStringLiteral("%1 的井内水位低于滤管顶").arg(WellNames(WellsBelowFilters(*layout)));
        }
        if (!parts.isEmpty())
            failing << QStringLiteral("%1：%2").arg(caption, parts.join(QStringLiteral("，")));
    }
    if (checked.isEmpty())
        return {};
    // These words do not pass through Sentence, so the two forms are told apart by hand; otherwise
    // the bold tags would show up in plain text.
    const QString found = failing.isEmpty()
                              ? QStringLiteral("均满足。")
                              : failing.join(QStringLiteral("；")) +
                                    (form == TextForm::Markup ? QStringLiteral("，<b>不满足</b>。")
                                                              : QStringLiteral("，不满足。"));
    const QString required = NumberText(basis.RequiredTotalFlow, kConclusionFlow);
    return QStringLiteral("%1的结论另计入表中未列的两项：").arg(checked.join(QStringLiteral("、"))) +
           Sentence(form)
               .Words(QStringLiteral("总抽水量 "))
               .Symbol("n")
               .Words(QStringLiteral("·"))
               .Symbol("q_d")
               .Words(QStringLiteral(" 不小于 %1").arg(NumberText(kInflowMargin, kAllDigits)))
               .Symbol("Q")
               .Words(QStringLiteral(" = %1 m³/d；各井井内水位埋深 ").arg(required))
               .Symbol("h_w")
               .Words(QStringLiteral(" + "))
               .Symbol("s_w")
               .Words(QStringLiteral(" 不大于滤管顶埋深 %1（水位不低于滤管顶）。")
                          .arg(MeasureText(basis.FilterTopDepth, kStepPrecision, u"m")))
               .Text() +
           found;
}

QString CloseWellsNote(const LayoutCheck& layout, TextForm form)
{
    if (layout.CloseWellCount == 0)
        return {};
    QStringList pairs;
    for (std::size_t i = 0; i < layout.CloseWells.size() && i < kNamedWells; ++i)
        pairs << QStringLiteral("%1 与 %2")
                     .arg(WellName(layout.CloseWells[i].first), WellName(layout.CloseWells[i].second));
    QString named = pairs.join(QStringLiteral("、"));
    // The total is compared with the pairs really written, because the cap of twenty or a
    // CloseWells list shorter than the count may have left some out. With 30 close pairs and 20
    // written, the tail says 30.
    if (layout.CloseWellCount > static_cast<std::size_t>(pairs.size()))
        named += QStringLiteral("等 %1 对井").arg(layout.CloseWellCount);
    Sentence line(form);
    // The factor 2 stands in the words before the symbol, so the value given to Equals is doubled
    // to match: 0.6 for a well radius of 0.3.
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
    Sentence line(form);
    // Such a well counts in n·q_d all the same, so it can help the total flow to pass while it
    // adds nothing to the drawdown in the pit. The note exists to make that visible.
    line.Words(WellNames(wells) + QStringLiteral(" 距基坑内各点均不小于影响半径 "))
        .Symbol("R")
        .Equals(layout.Field.InfluenceRadius)
        .Words(QStringLiteral("，对基坑内的降深不起作用，其抽水量仍计入总抽水量 "))
        .Symbol("n")
        .Words(QStringLiteral("·"))
        .Symbol("q_d")
        .Words(QStringLiteral("。"));
    return line.Text();
}

QStringList WellColumnHeadings()
{
    // Rows have to supply their cells in this order. The symbols come as markup, so the headings
    // need a view that renders it.
    return {QStringLiteral("井号"), QStringLiteral("%1 (m)").arg(SymbolMarkup("x")),
            QStringLiteral("%1 (m)").arg(SymbolMarkup("y")),
            QStringLiteral("井内降深 %1 (m)").arg(SymbolMarkup("s_w")),
            QStringLiteral("井内水位埋深 %1 + %2 (m)").arg(SymbolMarkup("h_w"), SymbolMarkup("s_w"))};
}

}  // namespace pitwell::vocabulary
