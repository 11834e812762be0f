/*
 * Builds the check's wording from small pieces. Formatting helpers turn numbers and symbols into
 * text, Steps for the lines that show their working, Length and Flow for the conclusion. Clause
 * functions return fragments without a full stop, and the exported functions join them, end them
 * and escape plain text that goes into markup. The verdicts come ready from the check; the code
 * here picks words to match and never decides them anew. No state is kept between calls, so the
 * functions may be called in any order.
 */
#include "check_words.h"

#include "error_messages.h"
#include "number_format.h"
#include "sentence.h"
#include "vocabulary.h"

#include <array>
#include <string_view>

namespace pitwell::vocabulary {
namespace {

using Q = Quantity;

const VariantCheck& Design(const DesignCheck& check)
{
    return check.Of(CheckVariant::Design);
}

// In the order of CheckVariant and of PitPoint: a variant or a point more
// is a row more here, which the assertions below ask for.
// clang-format off
constexpr std::array<const char*, kCheckVariantCount> kVariantCaptions = {
    "本设计",        // Design
    "井数向上取整",  // RoundedUp
    "常用对数",      // Base10
};

// The centre comes first, then the corners clockwise from the top left, then the middles of the
// sides clockwise from the top.
constexpr std::array<const char*, kPitPointCount> kPitPointCaptions = {
    "基坑中心", "左上角", "右上角", "右下角", "左下角", "上边中点", "右边中点", "下边中点", "左边中点",
};
// clang-format on

template <std::size_t N> constexpr bool EveryRowFilled(const std::array<const char*, N>& rows)
{
    // An array given fewer captions than its size fills the rest with null pointers and still
    // compiles. This loop finds them, so the assertions below stop the build before a null caption
    // can be looked up.
    for (const char* row : rows) {
        if (row == nullptr)
            return false;
    }
    return true;
}
static_assert(EveryRowFilled(kVariantCaptions), "a caption for every variant");
static_assert(EveryRowFilled(kPitPointCaptions), "a caption for every point");

// The check's own quantities, which the design's results do not name.
constexpr std::string_view kFlowPerWell = "q_d";  // 单井设计流量
constexpr std::string_view kYield = "q_0";        // 单井出水能力
constexpr std::string_view kFilterRadius = "r_s";

// The precision of the lines that show their working; the conclusion rounds more coarsely through
// Length and Flow.
QString Steps(double value)
{
    return NumberText(value, kStepPrecision);
}

// For limits, factors and well counts in running text, which must read exactly as the check uses
// them.
QString AllDigits(double value)
{
    return NumberText(value, kAllDigits);
}

// The margin of the count on the inflow, "1.1".
QString Margin()
{
    return AllDigits(kInflowMargin);
}

// Quantities shared with the design's results take their symbol by enumerator. The overload below
// takes the notation itself, for q_d, q_0, r_s and the coordinates x and y.
QString Sym(Quantity quantity)
{
    return SymbolMarkup(quantity);
}

QString Sym(std::string_view notation)
{
    return SymbolMarkup(notation);
}

// The meaning of a note's values depends on its code, and each case reads them by position, so a
// change in their order where a note is made must be followed here. The switch has no default, so
// a compiler that warns of unhandled enumerators will point at a new code; until it has a case,
// its sentence has no words.
QString Note(const CheckNote& note, TextForm form)
{
    // A value that the note does not carry reads as 0 instead of running past the end of the list.
    const auto value = [&](std::size_t i) { return i < note.Values.size() ? note.Values[i] : 0.0; };
    Sentence s(form);
    switch (note.Code) {
    case NoteCode::LongPit: {
        // The first value stands for the length and the second for the width. The longer side is
        // named first, so a pit of 30 by 120 is told as width to length; equal sides count as
        // length to width.
        const bool longer = value(0) >= value(1);
        s.Words(longer ? QStringLiteral("基坑长宽比 ") : QStringLiteral("基坑宽长比 "))
            .Symbol(longer ? Q::PitLength : Q::PitWidth)
            .Words(QStringLiteral("/"))
            .Symbol(longer ? Q::PitWidth : Q::PitLength);
        // The ratio itself is printed only if the note brings it as a third value; it is not
        // worked out here.
        if (note.Values.size() > 2)
            s.Value(value(2), "");
        s.Words(QStringLiteral("，大于 %1，大井法假定基坑平面近于圆形或方形，狭长基坑宜分段计算涌水量。")
                    .arg(AllDigits(kLongPitRatio)));
        break;
    }
    case NoteCode::RadiusWithinPit:
        s.Stated(Q::InfluenceRadius, value(0))
            .Words(QStringLiteral(" 不大于"))
            .Stated(Q::EquivalentRadius, value(1))
            .Words(QStringLiteral("，涌水量改用 ln "))
            .Symbol(Q::ReachRadius)
            .Words(QStringLiteral(" − ln "))
            .Symbol(Q::EquivalentRadius)
            .Words(QStringLiteral(" 计算，大井法在此条件下不可靠。"));
        break;
    case NoteCode::RadiusNearPit:
        // The third value is the bound in metres, printed after the factor and symbol it belongs
        // to.
        s.Stated(Q::InfluenceRadius, value(0))
            .Words(QStringLiteral(" 仅略大于"))
            .Stated(Q::EquivalentRadius, value(1))
            .Words(QStringLiteral("（不超过 ") + AllDigits(kNearPitRadiusFactor))
            .Symbol(Q::EquivalentRadius)
            .Value(value(2), "m")
            .Words(QStringLiteral("），"))
            .Symbol(Q::InfluenceRadius)
            .Words(QStringLiteral(" 越过 "))
            .Symbol(Q::EquivalentRadius)
            .Words(QStringLiteral(" 时涌水量的%1发生跳变，计算结果对%2和降深极为敏感。")
                       .arg(PaperTerm(Q::LogTerm), PaperTerm(Q::Permeability)));
        break;
    case NoteCode::InfluenceBelowAquifer:
        s.Stated(Q::EffectiveDepth, value(0))
            .Words(QStringLiteral(" 大于"))
            .Stated(Q::AquiferThickness, value(1))
            .Words(QStringLiteral("，%1已达含水层底板以下，宜按%2计算。")
                       .arg(PaperTerm(Q::EffectiveDepth), PaperTerm(WellType::UnconfinedComplete)));
        break;
    case NoteCode::FilterSpansAquifer:
        s.Stated(Q::FilterLength, value(0))
            .Words(QStringLiteral(" 不小于"))
            .Stated(Q::AquiferThickness, value(1))
            .Words(QStringLiteral("，过滤器（滤管）已贯穿整个含水层，宜按%1计算。")
                       .arg(PaperTerm(WellType::ConfinedComplete)));
        break;
    case NoteCode::WellBelowAquifer:
        // The second value is already the sum of water table depth and aquifer thickness, so it
        // follows both symbols as one number.
        s.Stated(Q::WellDepth, value(0))
            .Words(QStringLiteral(" 大于%1与%2之和 ")
                       .arg(PaperTerm(Q::WaterTableDepth), PaperTerm(Q::AquiferThickness)))
            .Symbol(Q::WaterTableDepth)
            .Words(QStringLiteral(" + "))
            .Symbol(Q::AquiferThickness)
            .Value(value(1), "m")
            .Words(QStringLiteral("，井底已深入含水层底板以下，宜核对井深与地层资料。"));
        break;
    }
    return s.Text();
}

// What was left out and why, without its full stop: set inside brackets
// as it is, or ended as a sentence.
QString OmissionClause(const Omission& omission)
{
    // Made ahead of the switch for the three reasons that blame the number of wells; the other
    // reasons do not use it.
    const QString tooMany = QStringLiteral("井数 %1 口，超过 %2 口，")
                                .arg(AllDigits(omission.WellCount), AllDigits(omission.Limit));
    switch (omission.Reason) {
    case OmissionReason::TooManyWellsForPoints:
        return tooMany + QStringLiteral("未计算各点降深和最小降深，降深未作验算");
    case OmissionReason::PointsOutOfRange: return QStringLiteral("各点降深超出数值范围，降深未作验算");
    case OmissionReason::TooManyWellsForLeast:
        return tooMany + QStringLiteral("未搜索最小降深，降深未作验算");
    case OmissionReason::LeastOutOfRange: return QStringLiteral("最小降深超出数值范围，降深未作验算");
    case OmissionReason::FlowsOutOfRange: return QStringLiteral("该方案的流量超出数值范围，未作验算");
    // The one reason that reads the omission's error, to say what kind of failure stopped the base
    // 10 design.
    case OmissionReason::Base10Failed:
        return QStringLiteral("按常用对数计算的设计未能完成（%1），该方案未作验算")
            .arg(ErrorKindCaption(omission.Error));
    case OmissionReason::TooManyWellsForMap: return tooMany + QStringLiteral("未绘制降深等值线图");
    case OmissionReason::MapWithoutDrawdown: return QStringLiteral("降深未能计算，未绘制降深等值线图");
    case OmissionReason::MapOutOfRange: return QStringLiteral("降深超出数值范围，未绘制降深等值线图");
    }
    return {};
}

// " (why)" after the words that something was not computed, when the
// check says why.
QString Why(const VariantCheck& variant)
{
    // The clause is plain text but goes into a line of markup, hence the escaping.
    return variant.Omitted ? QStringLiteral("（%1）").arg(MarkupEscaped(OmissionClause(*variant.Omitted)))
                           : QString();
}

// What was left out, in a line of its own kind.
QString NotComputedLine(const QString& what, const VariantCheck& design, VerdictMarkup markup)
{
    // All three texts go in with one arg call. Chained calls would search the text already put in,
    // and a percent sign with a digit there would be taken for a place marker.
    return QStringLiteral("%1：%2%3。").arg(what, markup(Verdict::NotComputed), Why(design));
}

// Knows only two outcomes: a verdict that was not computed would read as a failure. Callers must
// deal with NotComputed before they ask.
QString Holds(Verdict verdict)
{
    return verdict == Verdict::Satisfied ? QStringLiteral("满足要求") : QStringLiteral("不满足要求");
}

// Two numbers in a comparison: when the words say they differ, they are
// printed so that they do.
std::pair<QString, QString> Compared(double a, double b, bool strict, Precision precision)
{
    // At two decimals, 4.996 and 5 would both print as 5.00, which contradicts a "less than"
    // between them. Where the words say "not less" or "not more", equal texts contradict nothing
    // and plain rounding will do. Callers therefore pass strict exactly when the verdict is not
    // Satisfied.
    return strict ? UnequalTexts(a, b, precision)
                  : std::pair{NumberText(a, precision), NumberText(b, precision)};
}

QString Length(double value)
{
    return NumberText(value, kConclusionLength);
}

QString Flow(double value)
{
    return NumberText(value, kConclusionFlow);
}

// Returns markup, as the reason from Why is escaped and the clauses joined to this one carry
// symbols.
QString DrawdownClause(const DesignCheck& check)
{
    const VariantCheck& design = Design(check);
    // Both are needed: the least drawdown is dereferenced below, and Holds has no words for a
    // missing verdict.
    if (!design.Least || design.Drawdown == Verdict::NotComputed)
        return QStringLiteral("按本设计布井，基坑内最小降深未计算") + Why(design);
    const bool enough = design.Drawdown == Verdict::Satisfied;
    const auto [least, required] =
        Compared(design.Least->Drawdown, check.RequiredDrawdown, !enough, kConclusionLength);
    return QStringLiteral("按本设计布井，基坑内最小降深 %1 m，%2要求降深 %3 m，%4")
        .arg(least, enough ? QStringLiteral("不小于") : QStringLiteral("小于"), required,
             Holds(design.Drawdown));
}

// Sets n·q against 1.1Q. The sign's words, the strictness of the rounding and the closing words
// all follow from the one verdict, so they cannot disagree.
QString CapacityClause(const VariantCheck& design)
{
    if (design.Capacity == Verdict::NotComputed)
        return QStringLiteral("井数未作验算");
    const bool enough = design.Capacity == Verdict::Satisfied;
    const auto [supplied, required] =
        Compared(design.SuppliedFlow, design.RequiredFlow, !enough, kConclusionFlow);
    return QStringLiteral("井数 %1·%2 = %3 m³/d，%4 %5%6 = %7 m³/d，%8")
        .arg(Sym(Q::WellCount), Sym(Q::WellCapacity), supplied,
             enough ? QStringLiteral("不小于") : QStringLiteral("小于"), Margin(), Sym(Q::TotalInflow),
             required, Holds(design.Capacity));
}

QString YieldClause(const DesignCheck& check)
{
    const VariantCheck& design = Design(check);
    // The yield is kept once for the whole check while the flow per well belongs to the variant,
    // so either may be missing. The test also guards the dereference below.
    if (design.Yield == Verdict::NotComputed || !check.Yield)
        return QStringLiteral("单井出水能力未作验算");
    const bool within = design.Yield == Verdict::Satisfied;
    const auto [flow, yield] = Compared(design.FlowPerWell, *check.Yield, !within, kConclusionFlow);
    return QStringLiteral("单井设计流量 %1 = %2 m³/d，%3单井出水能力 %4 = %5 m³/d，%6")
        .arg(Sym(kFlowPerWell), flow, within ? QStringLiteral("不大于") : QStringLiteral("大于"), Sym(kYield),
             yield, Holds(design.Yield));
}

// How another variant fares: its count, its least drawdown and its overall
// verdict.
QString VariantClause(const VariantCheck& variant)
{
    // Stays empty for the design variant, which has clauses of its own; ConclusionSentence does
    // not pass it here.
    QString what;
    switch (variant.Variant) {
    case CheckVariant::Design: break;
    case CheckVariant::RoundedUp:
        if (!variant.Computed)
            return QStringLiteral("井数向上取整未能计算");
        what = QStringLiteral("井数向上取整为 %1 口时").arg(AllDigits(variant.WellCount));
        break;
    case CheckVariant::Base10:
        if (!variant.Computed)
            return QStringLiteral("按常用对数计算未能得出设计");
        what = QStringLiteral("按常用对数计算涌水量（%1 = %2 m³/d）、井数取 %3 口时")
                   .arg(Sym(Q::TotalInflow), Flow(variant.TotalInflow), AllDigits(variant.WellCount));
        break;
    }
    // From here the variant has a design, but its least drawdown may still have been left out.
    if (!variant.Least)
        return what + QStringLiteral("，最小降深未计算");
    // The overall verdict can be open although the least drawdown is known; the number is then
    // still given, and the words say that the check is unfinished.
    const QString verdict = variant.Overall == Verdict::NotComputed
                                ? QStringLiteral("验算未完成")
                                : QStringLiteral("验算") + Holds(variant.Overall);
    return what + QStringLiteral("，最小降深 %1 m，%2").arg(Length(variant.Least->Drawdown), verdict);
}

}  // namespace

QString VariantCaption(CheckVariant variant)
{
    // The enumerator is the index and is not checked, so only the enum's own values may be passed.
    // PitPointCaption works alike.
    return QString::fromUtf8(kVariantCaptions[static_cast<std::size_t>(variant)]);
}

QString VerdictWords(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Satisfied: return QStringLiteral("满足");
    case Verdict::NotSatisfied: return QStringLiteral("不满足");
    case Verdict::NotComputed: break;
    }
    return QStringLiteral("未计算");
}

QString PitPointCaption(PitPoint point)
{
    return QString::fromUtf8(kPitPointCaptions[static_cast<std::size_t>(point)]);
}

QString OmissionSentence(const Omission& omission)
{
    return OmissionClause(omission) + QStringLiteral("。");
}

QString NoteSentence(const CheckNote& note, TextForm form)
{
    return Note(note, form);
}

QStringList NoteItems(const DesignCheck& check, bool withDesign)
{
    // Every item ends as a full sentence, so a list can show them one below the other.
    QStringList items;
    for (const CheckNote& note : check.Notes)
        items << NoteSentence(note, TextForm::Markup);
    for (const VariantCheck& variant : check.Variants) {
        // Without withDesign the caller tells the design's omission itself, as DrawdownLine does
        // through NotComputedLine; listing it here too would say it twice.
        const bool told = variant.Variant == CheckVariant::Design && !withDesign;
        // The omission's words do not name the variant, so its caption goes in front; two variants
        // left out for the same reason would otherwise read the same.
        if (!told && variant.Omitted)
            items << QStringLiteral("%1：%2").arg(VariantCaption(variant.Variant),
                                                  MarkupEscaped(OmissionSentence(*variant.Omitted)));
    }
    if (check.MapOmitted)
        items << MarkupEscaped(OmissionSentence(*check.MapOmitted));
    return items;
}

QString FailedParts(const VariantCheck& variant)
{
    // Pairs each verdict member with its name, so the order of the rows is the order in the text.
    // A further part of the check needs a row here to be named as failing.
    const struct {
        Verdict VariantCheck::*verdict;
        const char* name;
    } parts[] = {{&VariantCheck::Capacity, "井数"},
                 {&VariantCheck::Yield, "出水能力"},
                 {&VariantCheck::Drawdown, "降深"}};
    QStringList failing;
    for (const auto& part : parts) {
        // A part not computed is not listed. An empty result therefore means that nothing was
        // found to fail, not that everything was checked.
        if (variant.*part.verdict == Verdict::NotSatisfied)
            failing << QString::fromUtf8(part.name);
    }
    return failing.join(QStringLiteral("、"));
}

namespace {

// The capacity column is one criterion for every row: with q_d = 1.1Q/n,
// q_d <= q is n·q >= 1.1Q.
QString CapacityCriterionExplained()
{
    // For example, Q = 1000 and n = 10 give q_d = 110; with q = 120, 110 ≤ 120 says the same as
    // 1200 ≥ 1100. The words speak of the first three variants, so another variant needs them
    // changed by hand. They leave out the recommended design, whose pumped total need not be 1.1Q.
    const QString flowPerWell = Sym(kFlowPerWell);
    return QStringLiteral("前三种方案的 %1 = %2%3/%4，故 %1 ≤ %5 即 %4·%5 ≥ %2%3，总抽水量即 %2%3。")
        .arg(flowPerWell, Margin(), Sym(Q::TotalInflow), Sym(Q::WellCount), Sym(Q::WellCapacity));
}

}  // namespace

QString VariantsExplained()
{
    QStringList clauses;
    for (const CheckVariant variant : kCheckVariants) {
        QString how;
        switch (variant) {
        // Goes on with the next variant of the loop, so the design adds no clause and no empty one
        // is joined below.
        case CheckVariant::Design: continue;
        case CheckVariant::RoundedUp:
            how = QStringLiteral("涌水量同本设计，%1 取 %2%3/%4 向上取整")
                      .arg(Sym(Q::WellCount), Margin(), Sym(Q::TotalInflow), Sym(Q::WellCapacity));
            break;
        case CheckVariant::Base10:
            // The factors are printed from the constants, so the text follows a change in them.
            // The two string pieces form one literal, and the place markers run on across both.
            how = QStringLiteral("以 lg 代替 ln、其余公式不变计算涌水量（规范与教科书中与系数 %1、%2 "
                                 "配用的为常用对数 lg），%3 向上取整")
                      .arg(AllDigits(kUnconfinedInflowFactor), AllDigits(kConfinedInflowFactor),
                           Sym(Q::WellCount));
            break;
        }
        clauses << VariantCaption(variant) + QStringLiteral("：") + how;
    }
    return clauses.join(QStringLiteral("；")) + QStringLiteral("。") + CapacityCriterionExplained();
}

QString NotesHeading()
{
    return QStringLiteral("<b>提示</b>（仅供判断适用条件，不影响计算成果）");
}

QStringList VariantColumnHeadings()
{
    // The number of headings must equal kVariantColumns in the header, and their order must match
    // the members of VariantRow; a new column changes all three.
    const QString flowPerWell = Sym(kFlowPerWell);
    return {QStringLiteral("方案"),
            QStringLiteral("涌水量 %1 (m³/d)").arg(Sym(Q::TotalInflow)),
            QStringLiteral("总抽水量 %1·%2 (m³/d)").arg(Sym(Q::WellCount), flowPerWell),
            QStringLiteral("井数 %1").arg(Sym(Q::WellCount)),
            QStringLiteral("单井设计流量 %1 (m³/d)").arg(flowPerWell),
            QStringLiteral("最小降深 (m)"),
            QStringLiteral("单井出水量 %1 ≤ %2").arg(flowPerWell, Sym(Q::WellCapacity)),
            QStringLiteral("出水能力 %1 ≤ %2").arg(flowPerWell, Sym(kYield)),
            QStringLiteral("降深 ≥ 要求降深"),
            QStringLiteral("结论")};
}

VariantRow VariantRowOf(const VariantCheck& variant)
{
    // The noDesign text stays empty here: a checked variant that fails still shows its verdicts
    // and the reason in omitted.
    VariantRow row;
    row.caption = VariantCaption(variant.Variant);
    // The numbers of a variant that was not computed stay absent, so that a table cannot show them
    // as zeros. The verdicts below are copied in either case, as they have a value of their own
    // for that.
    if (variant.Computed) {
        row.totalInflow = variant.TotalInflow;
        // The required flow serves as the total pumped, since n·q_d with q_d = 1.1Q/n is 1.1Q
        // whatever the count: for Q = 1000 and 10 wells, 10 × 110 = 1100.
        row.totalFlow = variant.RequiredFlow;
        row.wellCount = variant.WellCount;
        row.flowPerWell = variant.FlowPerWell;
        if (variant.Least)
            row.leastDrawdown = variant.Least->Drawdown;
    }
    row.capacity = variant.Capacity;
    row.yield = variant.Yield;
    row.drawdown = variant.Drawdown;
    row.overall = variant.Overall;
    if (variant.Omitted)
        row.omitted = OmissionSentence(*variant.Omitted);
    return row;
}

QStringList PointColumnHeadings()
{
    return {QStringLiteral("位置"), QStringLiteral("%1 (m)").arg(Sym("x")),
            QStringLiteral("%1 (m)").arg(Sym("y")), QStringLiteral("降深 %1 (m)").arg(Sym(Q::Drawdown))};
}

QString LeastPointCaption()
{
    return QStringLiteral("最小降深点");
}

QString PointDrawdown(const DrawdownPoint& point)
{
    return Steps(point.Drawdown) + (point.Drained ? QStringLiteral("（疏干）") : QString());
}

QString VariantsTableCaption(bool withCustom)
{
    // One more variant is one more row, and the caption counts it.
    static constexpr std::array<const char*, 9> kCounts = {"一", "二", "三", "四", "五",
                                                           "六", "七", "八", "九"};
    // The count is the index plus one, so three variants read kCounts[2], "三". The assertion stops
    // the build when the variants outgrow the numerals, before the lookup could pass the end.
    static_assert(kCheckVariantCount <= kCounts.size());
    // The recommended design is the table's last row, beside the variants,
    // or the last but one, before the wells placed by hand.
    const QString variants = QString::fromUtf8(kCounts[kCheckVariantCount - 1]);
    if (withCustom)
        return QStringLiteral("%1种方案、推荐方案及自定义布井的验算").arg(variants);
    return QStringLiteral("%1种方案及推荐方案的验算").arg(variants);
}

QString PointsTableCaption(const QString& design)
{
    return QStringLiteral("各点降深（%1，x 沿基坑长度、y 沿宽度，自左上角起）")
        .arg(design.isEmpty() ? QStringLiteral("本设计") : design);
}

QString DrawdownMapCaption()
{
    return QStringLiteral("降深等值线图（本设计）");
}

QString CapacityLine(const DesignCheck& check, VerdictMarkup markup)
{
    const VariantCheck& design = Design(check);
    // Without a design there are no flows to set against each other, so the line gives only the
    // verdict and the reason.
    if (!design.Computed)
        return NotComputedLine(QStringLiteral("井数"), design, markup);
    const bool enough = design.Capacity == Verdict::Satisfied;
    const auto [supplied, required] =
        Compared(design.SuppliedFlow, design.RequiredFlow, !enough, kStepPrecision);
    const QString n = Sym(Q::WellCount);
    const QString q = Sym(Q::WellCapacity);
    const QString Q0 = Sym(Q::TotalInflow);
    // The line is markup, so "less than" is written as an entity; a bare sign could be read as the
    // start of a tag.
    QString line = QStringLiteral("井数：%1·%2 = %3 × %4 = %5 m³/d %6 %7%8 = %9 m³/d，")
                       .arg(n, q, Steps(design.WellCount), Steps(design.WellCapacity), supplied,
                            enough ? QStringLiteral("≥") : QStringLiteral("&lt;"), Margin(), Q0, required) +
                   markup(design.Capacity);
    // Shows how many wells the formula asks for before a whole number is taken. With Q = 1000, q =
    // 120 and the margin 1.1 it gives about 9.17; a design of 9 wells supplies 1080 against 1100
    // and gets this remark, while 10 wells supply 1200 and do not.
    if (!enough)
        line += QStringLiteral("（按涌水量需 (%1/%2)×%3 = %4 口井）")
                    .arg(Q0, q, Margin(), Steps(design.UntruncatedCount));
    return line + QStringLiteral("。");
}

QString YieldLine(const DesignCheck& check, const DesignSteps& steps, VerdictMarkup markup)
{
    const VariantCheck& design = Design(check);
    // The yield does not depend on the well count, so its formula is written even when the design
    // gave no flow to compare. Only the second half of the line needs both numbers.
    const bool compared = check.Yield && design.Computed;
    const bool within = design.Yield == Verdict::Satisfied;
    // q0 is written once, as the comparison with q_d needs it.
    const auto [flow, capacity] = compared
                                      ? Compared(design.FlowPerWell, *check.Yield, !within, kStepPrecision)
                                      : std::pair{QString(), check.Yield ? Steps(*check.Yield) : QString()};
    const QString factor = AllDigits(kWellYieldFactor) + QStringLiteral("π");
    const QString rs = Sym(kFilterRadius);
    const QString yield = Sym(kYield);
    // The symbols come first and the same formula with its numbers after them. The factor appears
    // in both and is passed once. If the yield is out of range, the inputs are still shown and
    // words replace the result.
    const QString line =
        QStringLiteral("单井出水能力：%1 = %2·%3·%4·%5<sup>1/3</sup> = %2 × %6 × %7 × %8<sup>1/3</sup> = %9")
            .arg(yield, factor, rs, Sym(Q::FilterLength), Sym(Q::Permeability), Steps(check.FilterRadius),
                 Steps(steps.Inputs.FilterLength), Steps(steps.Inputs.Permeability),
                 check.Yield ? capacity + QStringLiteral(" m³/d") : QStringLiteral("超出数值范围，未计算")) +
        QStringLiteral("（参见 JGJ 120-2012 第 7.3.16 条；未单独给出滤管半径，取 %1 = %2/2 = %3 m）")
            .arg(rs, Sym(Q::WellDiameter), Steps(check.FilterRadius));
    // Ends the line with the verdict alone, as no flow per well can be set beside the yield.
    if (!compared)
        return line + QStringLiteral("，%1。").arg(markup(design.Yield));
    // The flow and the yield come from the same Compared call, so a failing comparison never shows
    // two equal numbers, although they stand in different halves of the line.
    return line +
           QStringLiteral("；单井设计流量 %1 = %2%3/%4 = %2 × %5 / %6 = %7 m³/d（参见 JGJ 120-2012 第 7.3.15 "
                          "条）%8 %9，")
               .arg(Sym(kFlowPerWell), Margin(), Sym(Q::TotalInflow), Sym(Q::WellCount),
                    Steps(design.TotalInflow), Steps(design.WellCount), flow,
                    within ? QStringLiteral("≤") : QStringLiteral("&gt;"), yield) +
           markup(design.Yield) + QStringLiteral("。");
}

QString DrawdownLine(const DesignCheck& check, VerdictMarkup markup)
{
    const VariantCheck& design = Design(check);
    // The reason for the gap is told here, which is why NoteItems can leave it out for the dialog.
    if (!design.Least)
        return NotComputedLine(QStringLiteral("降深"), design, markup);
    const bool enough = design.Drawdown == Verdict::Satisfied;
    const auto [least, required] =
        Compared(design.Least->Drawdown, check.RequiredDrawdown, !enough, kStepPrecision);
    QString line = QStringLiteral("降深：基坑内最小降深 %1 m（%2 = %3 m，%4 = %5 m）%6 要求降深 %7 m")
                       .arg(least, Sym("x"), Steps(design.Least->X), Sym("y"), Steps(design.Least->Y),
                            enough ? QStringLiteral("≥") : QStringLiteral("&lt;"), required);
    // The difference comes from the check, not from the two printed numbers, so it may differ from
    // theirs in the last digit.
    if (!enough && design.Shortfall)
        line += QStringLiteral("，相差 %1 m").arg(Steps(*design.Shortfall));
    line += QStringLiteral("，") + markup(design.Drawdown) + QStringLiteral("。");
    // Whether any point is drained may be unknown; that counts as no, and the remark is left out.
    if (design.Drained.value_or(false))
        line += QStringLiteral("部分点含水层被疏干，该处降深取含水层的全部深度。");
    return line;
}

QString ConclusionSentence(const DesignCheck& check)
{
    // The design's three clauses come first, then the other variants in the order the check holds
    // them. None of the clauses ends with a full stop, so the semicolons and the one stop at the
    // end make a single sentence.
    QStringList clauses = {DrawdownClause(check), CapacityClause(Design(check)), YieldClause(check)};
    for (const VariantCheck& variant : check.Variants) {
        if (variant.Variant != CheckVariant::Design)
            clauses << VariantClause(variant);
    }
    return clauses.join(QStringLiteral("；")) + QStringLiteral("。");
}

}  // namespace pitwell::vocabulary
