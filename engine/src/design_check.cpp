// The check of a design: three variants, each with its capacity, yield and
// drawdown verdicts, and the notes on where the big-well method is weak.
#include "pitwell/design_check.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

namespace pitwell {

std::string_view CheckVariantName(CheckVariant variant)
{
    switch (variant) {
    case CheckVariant::Design: return "design";
    case CheckVariant::RoundedUp: return "rounded-up";
    case CheckVariant::Base10: return "base-10";
    }
    return "design";
}

std::string_view CheckVariantCaption(CheckVariant variant)
{
    switch (variant) {
    case CheckVariant::Design: return "本设计";
    case CheckVariant::RoundedUp: return "井数向上取整";
    case CheckVariant::Base10: return "常用对数";
    }
    return "本设计";
}

std::string_view VerdictCaption(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Satisfied: return "满足";
    case Verdict::NotSatisfied: return "不满足";
    case Verdict::NotComputed: return "未计算";
    }
    return "未计算";
}

Verdict CombineVerdicts(std::initializer_list<Verdict> verdicts)
{
    const auto any = [&](Verdict v) {
        return std::find(verdicts.begin(), verdicts.end(), v) != verdicts.end();
    };
    if (any(Verdict::NotSatisfied))
        return Verdict::NotSatisfied;
    if (any(Verdict::NotComputed))
        return Verdict::NotComputed;
    return Verdict::Satisfied;
}

namespace {

struct PitPointInfo {
    std::string_view Name;
    std::string_view Caption;
    double ShareOfL;  // x = ShareOfL x L
    double ShareOfB;  // y = ShareOfB x B
};

// clang-format off
constexpr std::array<PitPointInfo, kPitPointCount> kPitPoints = {{
    {"centre",              "基坑中心", 0.5, 0.5},
    {"corner-top-left",     "左上角",   0,   0},
    {"corner-top-right",    "右上角",   1,   0},
    {"corner-bottom-right", "右下角",   1,   1},
    {"corner-bottom-left",  "左下角",   0,   1},
    {"side-top",            "上边中点", 0.5, 0},
    {"side-right",          "右边中点", 1,   0.5},
    {"side-bottom",         "下边中点", 0.5, 1},
    {"side-left",           "左边中点", 0,   0.5},
}};
// clang-format on

const PitPointInfo& Info(PitPoint point)
{
    return kPitPoints[static_cast<std::size_t>(point)];
}

}  // namespace

std::string_view PitPointName(PitPoint point)
{
    return Info(point).Name;
}

std::string_view PitPointCaption(PitPoint point)
{
    return Info(point).Caption;
}

PlanPoint PitPointLocation(PitPoint point, double length, double width)
{
    return {Info(point).ShareOfL * length, Info(point).ShareOfB * width};
}

double WellYield(double filterRadius, double filterLength, double permeability)
{
    return (((120 * std::numbers::pi) * filterRadius) * filterLength) * std::cbrt(permeability);
}

WellField DesignWellField(const DesignSteps& steps, double wellCount, double flowPerWell)
{
    const DesignInputs& in = steps.Inputs;
    WellField field;
    field.Wells = WellPositions(in.PitLength, in.PitWidth, wellCount, kMaxCheckedWells);
    field.WellRadius = in.WellDiameter / 2;
    field.FlowPerWell = flowPerWell;
    field.Permeability = in.Permeability;
    switch (steps.Type) {
    case WellType::UnconfinedIncomplete:
        // The depth the inflow itself used for this well.
        field.Type = Aquifer::Unconfined;
        field.Thickness = steps.Inflow.Geometry.EffectiveDepth;
        break;
    case WellType::UnconfinedComplete:
        field.Type = Aquifer::Unconfined;
        field.Thickness = in.AquiferThickness;
        break;
    case WellType::ConfinedIncomplete:
    case WellType::ConfinedComplete:
        field.Type = Aquifer::Confined;
        field.Thickness = in.AquiferThickness;
        break;
    }
    field.InfluenceRadius = steps.Inflow.Geometry.InfluenceRadius;
    return field;
}

namespace {

std::string Number(double value)
{
    return FormatSignificant(value, 6);
}

std::string TooManyWells(double count, double limit, const char* leftOut)
{
    return "井数 " + FormatNumber(count) + " 口，超过 " + FormatNumber(limit) + " 口，" + leftOut;
}

// What a variant is: its inflow, the capacity of one well, the count before
// it was made whole, the count, and the spacing.
struct VariantDesign {
    CheckVariant Variant = CheckVariant::Design;
    double TotalInflow = 0;
    double WellCapacity = 0;
    double UntruncatedCount = 0;
    double WellCount = 0;
    double WellSpacing = 0;
};

double Spacing(const DesignInputs& in, double count)
{
    return ((2 * in.PitLength) + (2 * in.PitWidth)) / count;
}

VariantDesign RoundedUpDesign(CheckVariant variant, const DesignSteps& steps)
{
    const double count = std::ceil(steps.Layout.UntruncatedCount);
    return {variant, steps.Inflow.TotalInflow,    steps.Layout.WellCapacity, steps.Layout.UntruncatedCount,
            count,   Spacing(steps.Inputs, count)};
}

bool Finite(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

bool Finite(const PitPointDrawdowns& points)
{
    return std::all_of(points.begin(), points.end(),
                       [](const DrawdownPoint& p) { return std::isfinite(p.Drawdown); });
}

// The least point, the drawdown verdict and the shortfall.
void CheckLeast(const DesignSteps& steps, VariantCheck& check)
{
    const DrawdownPoint least = LeastDrawdown(check.Field, steps.Inputs.PitLength, steps.Inputs.PitWidth);
    if (!std::isfinite(least.Drawdown)) {
        check.Omitted = "最小降深超出数值范围，降深未作验算。";
        return;
    }
    check.Least = least;
    const double required = steps.Inputs.Drawdown;
    check.Drawdown = least.Drawdown >= required ? Verdict::Satisfied : Verdict::NotSatisfied;
    check.Shortfall = check.Drawdown == Verdict::Satisfied ? 0.0 : required - least.Drawdown;
}

// The drawdown part of a variant: the nine points, the least point, the
// verdict and the shortfall, or the reason they were left out.
void CheckDrawdown(const DesignSteps& steps, VariantCheck& check)
{
    const DesignInputs& in = steps.Inputs;
    if (!(check.WellCount <= kMaxCheckedWells)) {
        check.Omitted =
            TooManyWells(check.WellCount, kMaxCheckedWells, "未计算各点降深和最小降深，降深未作验算。");
        return;
    }
    check.Field = DesignWellField(steps, check.WellCount, check.FlowPerWell);
    const PitPointDrawdowns points = DrawdownAtPitPoints(check.Field, in.PitLength, in.PitWidth);
    if (!Finite(points)) {
        check.Omitted = "各点降深超出数值范围，降深未作验算。";
        return;
    }
    check.Points = points;
    if (check.WellCount <= kMaxSearchedWells)
        CheckLeast(steps, check);
    else
        check.Omitted = TooManyWells(check.WellCount, kMaxSearchedWells, "未搜索最小降深，降深未作验算。");
    const auto drained = [](const DrawdownPoint& p) { return p.Drained; };
    check.Drained =
        std::any_of(points.begin(), points.end(), drained) || (check.Least && check.Least->Drained);
}

VariantCheck NotComputed(CheckVariant variant, std::string why)
{
    VariantCheck check;
    check.Variant = variant;
    check.Omitted = std::move(why);
    return check;
}

VariantCheck CheckVariantDesign(const DesignSteps& steps, const VariantDesign& design,
                                std::optional<double> yield)
{
    VariantCheck check;
    check.Variant = design.Variant;
    check.Computed = true;
    check.TotalInflow = design.TotalInflow;
    check.WellCapacity = design.WellCapacity;
    check.UntruncatedCount = design.UntruncatedCount;
    check.WellCount = design.WellCount;
    check.WellSpacing = design.WellSpacing;
    check.FlowPerWell = (1.1 * design.TotalInflow) / design.WellCount;
    check.SuppliedFlow = design.WellCount * design.WellCapacity;
    check.RequiredFlow = 1.1 * design.TotalInflow;
    if (!Finite({check.TotalInflow, check.WellCapacity, check.UntruncatedCount, check.WellCount,
                 check.WellSpacing, check.FlowPerWell, check.SuppliedFlow, check.RequiredFlow}))
        return NotComputed(design.Variant, "该方案的流量超出数值范围，未作验算。");
    check.Capacity = design.WellCount >= design.UntruncatedCount ? Verdict::Satisfied : Verdict::NotSatisfied;
    if (yield)
        check.Yield = check.FlowPerWell <= *yield ? Verdict::Satisfied : Verdict::NotSatisfied;
    CheckDrawdown(steps, check);
    check.Overall = CombineVerdicts({check.Capacity, check.Yield, check.Drawdown});
    return check;
}

std::string_view ErrorKindCaption(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::DivisionByZero: return "除数为零";
    case ErrorKind::InvalidArgument: return "参数无效";
    case ErrorKind::Overflow: return "数值溢出";
    }
    return "计算失败";
}

VariantCheck CheckBase10(const DesignSteps& steps, std::optional<double> yield)
{
    try {
        const DesignSteps common = ComputeDesignSteps(steps.Inputs, steps.Type, Logarithm::Base10);
        return CheckVariantDesign(steps, RoundedUpDesign(CheckVariant::Base10, common), yield);
    } catch (const CalculationError& error) {
        return NotComputed(CheckVariant::Base10, "按常用对数计算的设计未能完成（" +
                                                     std::string(ErrorKindCaption(error.Kind())) +
                                                     "），该方案未作验算。");
    }
}

}  // namespace

std::string_view NoteCodeName(NoteCode code)
{
    switch (code) {
    case NoteCode::LongPit: return "long-pit";
    case NoteCode::RadiusWithinPit: return "radius-within-pit";
    case NoteCode::RadiusNearPit: return "radius-near-pit";
    case NoteCode::InfluenceBelowAquifer: return "influence-below-aquifer";
    case NoteCode::FilterSpansAquifer: return "filter-spans-aquifer";
    case NoteCode::WellBelowAquifer: return "well-below-aquifer";
    }
    return "long-pit";
}

namespace {

CheckNote LongPitNote(double L, double B)
{
    const bool longer = L >= B;
    const double ratio = longer ? L / B : B / L;
    const std::string_view symbol = longer ? "L/B" : "B/L";
    const std::string value = std::isfinite(ratio) ? " = " + Number(ratio) : "";
    return {NoteCode::LongPit,
            std::string(longer ? "基坑长宽比 L/B" : "基坑宽长比 B/L") + value +
                "，大于 10，大井法假定基坑平面近于圆形或方形，狭长基坑宜分段计算涌水量。",
            std::isfinite(ratio) ? std::vector<NoteValue>{{"L", L}, {"B", B}, {symbol, ratio}}
                                 : std::vector<NoteValue>{{"L", L}, {"B", B}}};
}

CheckNote RadiusWithinPitNote(double R, double r0)
{
    return {NoteCode::RadiusWithinPit,
            "影响半径 R = " + Number(R) + " m 不大于基坑等效半径 r0 = " + Number(r0) +
                " m，涌水量改用 ln R0 − ln r0 计算，大井法在此条件下不可靠。",
            {{"R", R}, {"r0", r0}}};
}

CheckNote RadiusNearPitNote(double R, double r0, double limit)
{
    return {NoteCode::RadiusNearPit,
            "影响半径 R = " + Number(R) + " m 仅略大于基坑等效半径 r0 = " + Number(r0) +
                " m（不超过 1.1r0 = " + Number(limit) +
                " m），R 越过 r0 时涌水量的对数项发生跳变，计算结果对渗透系数和降深极为敏感。",
            {{"R", R}, {"r0", r0}, {"1.1r0", limit}}};
}

CheckNote InfluenceBelowAquiferNote(double H0, double M)
{
    return {NoteCode::InfluenceBelowAquifer,
            "抽水影响深度 H0 = " + Number(H0) + " m 大于含水层厚度 M = " + Number(M) +
                " m，抽水影响深度已达含水层底板以下，宜按潜水完整井（无压完整井）计算。",
            {{"H0", H0}, {"M", M}}};
}

CheckNote FilterSpansAquiferNote(double l, double M)
{
    return {NoteCode::FilterSpansAquifer,
            "过滤器长度 l = " + Number(l) + " m 不小于含水层厚度 M = " + Number(M) +
                " m，过滤器（滤管）已贯穿整个含水层，宜按承压完整井（有压完整井）计算。",
            {{"l", l}, {"M", M}}};
}

CheckNote WellBelowAquiferNote(double Hw, double base)
{
    return {NoteCode::WellBelowAquifer,
            "单井井深 H_w = " + Number(Hw) + " m 大于地下水位埋深与含水层厚度之和 h_w + M = " + Number(base) +
                " m，井底已深入含水层底板以下，宜核对井深与地层资料。",
            {{"H_w", Hw}, {"h_w+M", base}}};
}

}  // namespace

std::vector<CheckNote> ApplicabilityNotes(const DesignSteps& steps)
{
    const DesignInputs& in = steps.Inputs;
    const PitGeometry& g = steps.Inflow.Geometry;
    const double L = in.PitLength;
    const double B = in.PitWidth;
    const double M = in.AquiferThickness;
    const double R = g.InfluenceRadius;
    const double r0 = g.EquivalentRadius;
    std::vector<CheckNote> notes;
    if (L / B > 10 || B / L > 10)
        notes.push_back(LongPitNote(L, B));
    // The same comparison the inflow made when it chose its log term.
    const double nearLimit = 1.1 * r0;
    if (!(r0 < R))
        notes.push_back(RadiusWithinPitNote(R, r0));
    else if (R <= nearLimit)
        notes.push_back(RadiusNearPitNote(R, r0, nearLimit));
    if (steps.Type == WellType::UnconfinedIncomplete && g.EffectiveDepth > M)
        notes.push_back(InfluenceBelowAquiferNote(g.EffectiveDepth, M));
    if (steps.Type == WellType::ConfinedIncomplete && in.FilterLength >= M)
        notes.push_back(FilterSpansAquiferNote(in.FilterLength, M));
    // For a confined aquifer h_w is the piezometric level, not the
    // aquifer's top, so this says nothing there.
    const double base = in.WaterTableDepth + M;
    if (steps.Type == WellType::UnconfinedIncomplete && steps.Layout.WellDepth > base)
        notes.push_back(WellBelowAquiferNote(steps.Layout.WellDepth, base));
    return notes;
}

namespace {

// The design variant's map, drawn wherever its least point was found.
void AddMap(DesignCheck& check, const DesignInputs& in)
{
    const VariantCheck& designed = check.Variants[0];
    if (!(designed.WellCount <= kMaxSearchedWells)) {
        check.MapOmitted = TooManyWells(designed.WellCount, kMaxSearchedWells, "未绘制降深等值线图。");
        return;
    }
    if (!designed.Least) {
        check.MapOmitted = "降深未能计算，未绘制降深等值线图。";
        return;
    }
    DrawdownMap map = ComputeDrawdownMap(designed.Field, in.PitLength, in.PitWidth, in.Drawdown);
    const bool finite = std::all_of(map.Grid.Values.begin(), map.Grid.Values.end(),
                                    [](double v) { return std::isfinite(v); });
    if (!finite || map.Grid.Values.empty()) {
        check.MapOmitted = "降深超出数值范围，未绘制降深等值线图。";
        return;
    }
    check.Map = std::move(map);
}

}  // namespace

DesignCheck CheckDesign(const DesignSteps& steps, const CheckOptions& options)
{
    const DesignInputs& in = steps.Inputs;
    DesignCheck check;
    check.Type = steps.Type;
    check.PitLength = in.PitLength;
    check.PitWidth = in.PitWidth;
    check.RequiredDrawdown = in.Drawdown;
    check.InfluenceRadius = steps.Inflow.Geometry.InfluenceRadius;
    check.EquivalentRadius = steps.Inflow.Geometry.EquivalentRadius;
    check.WellRadius = in.WellDiameter / 2;
    check.FilterRadius = check.WellRadius;
    const double yield = WellYield(check.FilterRadius, in.FilterLength, in.Permeability);
    if (std::isfinite(yield))
        check.Yield = yield;

    const VariantDesign design{CheckVariant::Design,      steps.Inflow.TotalInflow,
                               steps.Layout.WellCapacity, steps.Layout.UntruncatedCount,
                               steps.Layout.WellCount,    steps.Layout.WellSpacing};
    check.Variants[0] = CheckVariantDesign(steps, design, check.Yield);
    check.Variants[1] =
        CheckVariantDesign(steps, RoundedUpDesign(CheckVariant::RoundedUp, steps), check.Yield);
    check.Variants[2] = CheckBase10(steps, check.Yield);
    check.Notes = ApplicabilityNotes(steps);

    if (options.WithMap)
        AddMap(check, in);
    return check;
}

}  // namespace pitwell
