// The recommended design: the settings of the check, the evaluation of a
// list of wells with the flow solved from the check, and the search for
// the least count of wells on the ring.
#include "pitwell/recommended_design.h"

#include "drawdown_sum.h"
#include "well_ring.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace pitwell {

std::string_view ArrangementName(Arrangement arrangement)
{
    switch (arrangement) {
    case Arrangement::CornersFirst: return "corners-first";
    case Arrangement::Even: return "even";
    }
    return "corners-first";
}

std::optional<Arrangement> ArrangementFromName(std::string_view name)
{
    for (const Arrangement a : {Arrangement::CornersFirst, Arrangement::Even}) {
        if (name == ArrangementName(a))
            return a;
    }
    return std::nullopt;
}

std::string_view CheckSettingName(CheckSetting setting)
{
    switch (setting) {
    case CheckSetting::WellOffset: return "wellOffset";
    case CheckSetting::ExcavationDepth: return "excavationDepth";
    case CheckSetting::LevelBelowBottom: return "levelBelowBottom";
    }
    return "wellOffset";
}

std::string_view FlowLimitName(FlowLimit limit)
{
    return limit == FlowLimit::Yield ? "q0" : "q";
}

std::string_view NoDesignName(NoDesign reason)
{
    switch (reason) {
    case NoDesign::InvalidSettings: return "invalid-settings";
    case NoDesign::Unreachable: return "unreachable";
    case NoDesign::DrawdownTooDeep: return "drawdown-too-deep";
    case NoDesign::TooManyWells: return "too-many-wells";
    case NoDesign::Cancelled: return "cancelled";
    }
    return "unreachable";
}

std::vector<SettingProblem> ValidateCheckSettings(const CheckSettings& settings, double waterTableDepth)
{
    std::vector<SettingProblem> problems;
    const double e = settings.WellOffset;
    if (!std::isfinite(e))
        problems.push_back({CheckSetting::WellOffset, SettingFault::NotFinite});
    else if (e < 0)
        problems.push_back({CheckSetting::WellOffset, SettingFault::Negative});

    const double delta = settings.LevelBelowBottom;
    std::optional<SettingFault> deltaFault;
    if (!std::isfinite(delta))
        deltaFault = SettingFault::NotFinite;
    else if (delta < 0)
        deltaFault = SettingFault::Negative;

    if (settings.ExcavationDepth) {
        const double D = *settings.ExcavationDepth;
        if (!std::isfinite(D))
            problems.push_back({CheckSetting::ExcavationDepth, SettingFault::NotFinite});
        else if (!deltaFault && std::isfinite(waterTableDepth)) {
            const double lowered = (D + delta) - waterTableDepth;
            if (!std::isfinite(lowered))
                problems.push_back({CheckSetting::ExcavationDepth, SettingFault::BeyondRange});
            else if (!(lowered > 0))
                problems.push_back({CheckSetting::ExcavationDepth, SettingFault::NoDrawdownNeeded});
        }
    }
    if (deltaFault)
        problems.push_back({CheckSetting::LevelBelowBottom, *deltaFault});
    return problems;
}

RequiredDrawdown RequiredDrawdownOf(const DesignInputs& inputs, const CheckSettings& settings)
{
    RequiredDrawdown required;
    required.Typed = inputs.Drawdown;
    required.Value = inputs.Drawdown;
    if (settings.ExcavationDepth) {
        const double fromExcavation =
            (*settings.ExcavationDepth + settings.LevelBelowBottom) - inputs.WaterTableDepth;
        required.FromExcavation = fromExcavation;
        required.ExceedsTyped = fromExcavation > inputs.Drawdown;
        required.Value = std::max(inputs.Drawdown, fromExcavation);
    }
    return required;
}

std::size_t StandbyWells(std::size_t count)
{
    // In whole numbers: 0.1 x 30 is a hair above 3 in doubles.
    return std::max<std::size_t>(1, (count + 9) / 10);
}

LayoutBasis MakeLayoutBasis(const DesignSteps& steps, const CheckSettings& settings)
{
    const DesignInputs& in = steps.Inputs;
    LayoutBasis basis;
    basis.PitLength = in.PitLength;
    basis.PitWidth = in.PitWidth;
    basis.Required = RequiredDrawdownOf(in, settings);
    basis.Physics = DesignWellField(steps, 0, 0);
    basis.TotalInflow = steps.Inflow.TotalInflow;
    basis.RequiredTotalFlow = 1.1 * basis.TotalInflow;
    basis.WellCapacity = steps.Layout.WellCapacity;
    const double yield = WellYield(in.WellDiameter / 2, in.FilterLength, in.Permeability);
    if (std::isfinite(yield))
        basis.Yield = yield;
    basis.LimitFlow = basis.WellCapacity;
    if (basis.Yield && *basis.Yield < basis.WellCapacity) {
        basis.LimitFlow = *basis.Yield;
        basis.LimitBy = FlowLimit::Yield;
    }
    basis.WaterTableDepth = in.WaterTableDepth;
    basis.WellDepth = steps.Layout.WellDepth;
    basis.FilterTopDepth = (basis.WellDepth - in.SettlingLength) - in.FilterLength;

    const double pi = std::numbers::pi;
    const double k = basis.Physics.Permeability;
    const double H = basis.Physics.Thickness;
    const double sd = basis.Required.Value;
    if (basis.Physics.Type == Aquifer::Confined)
        basis.FlowTimesSum = (((2 * pi) * k) * H) * sd;
    else if (sd < H)
        basis.FlowTimesSum = ((pi * k) * sd) * ((2 * H) - sd);
    else
        basis.FlowTimesSum = std::numeric_limits<double>::infinity();
    return basis;
}

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The wells with a coefficient of exactly 1 (2 pi / ((2 pi x 1) x 1)): the
// drawdown the check computes for them is Σ itself.
WellField UnitField(const WellField& field)
{
    WellField unit = field;
    unit.FlowPerWell = 2 * std::numbers::pi;
    unit.Permeability = 1;
    unit.Type = Aquifer::Confined;
    unit.Thickness = 1;
    return unit;
}

// The next flow on the 0.01 m³/d grid at or above `flow` (infinity stays).
double RoundedUp(double flow)
{
    return std::ceil(flow * 100) / 100;
}

double NextAbove(double flow)
{
    return (std::floor(flow * 100) + 1) / 100;
}

// The drawdown part at the flow the field now pumps: each well's own level
// and the least drawdown, as the check computes them.
void EvaluateAtFlow(const LayoutBasis& basis, LayoutCheck& check)
{
    check.Wells.clear();
    check.Wells.reserve(check.Field.Wells.size());
    bool levelsHold = true;
    for (const PlanPoint& at : check.Field.Wells) {
        const DrawdownPoint own = DrawdownAt(check.Field, at);
        LayoutWell well;
        well.At = at;
        well.Drawdown = own.Drawdown;
        well.Drained = own.Drained;
        well.LevelDepth = basis.WaterTableDepth + own.Drawdown;
        well.LevelHolds = well.LevelDepth <= basis.FilterTopDepth;
        levelsHold = levelsHold && well.LevelHolds;
        check.Wells.push_back(well);
    }
    check.Levels = levelsHold ? Verdict::Satisfied : Verdict::NotSatisfied;
    const DrawdownPoint least = LeastDrawdown(check.Field, basis.PitLength, basis.PitWidth);
    if (!std::isfinite(least.Drawdown)) {
        check.Least.reset();
        check.Points.reset();
        check.Drawdown = Verdict::NotComputed;
        return;
    }
    check.Least = least;
    check.Points = DrawdownAtPitPoints(check.Field, basis.PitLength, basis.PitWidth);
    check.Drawdown = least.Drawdown >= basis.Required.Value ? Verdict::Satisfied : Verdict::NotSatisfied;
}

// Pairs of wells closer than 2 r_w: a sweep along x in the order of the
// wells' x, so that only neighbours within 2 r_w along x are compared.
void FindCloseWells(const std::vector<PlanPoint>& wells, double wellRadius, LayoutCheck& check)
{
    const double limit = 2 * wellRadius;
    std::vector<std::size_t> byX(wells.size());
    for (std::size_t i = 0; i < byX.size(); ++i)
        byX[i] = i;
    std::sort(byX.begin(), byX.end(), [&wells](std::size_t a, std::size_t b) {
        return wells[a].X < wells[b].X || (wells[a].X == wells[b].X && a < b);
    });
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t i = 0; i < byX.size(); ++i) {
        const PlanPoint& a = wells[byX[i]];
        for (std::size_t j = i + 1; j < byX.size() && wells[byX[j]].X - a.X < limit; ++j) {
            const PlanPoint& b = wells[byX[j]];
            if (std::hypot(b.X - a.X, b.Y - a.Y) >= limit)
                continue;
            ++check.CloseWellCount;
            pairs.emplace_back(std::min(byX[i], byX[j]), std::max(byX[i], byX[j]));
        }
        // Keeping every pair of ten thousand wells in one spot would take
        // gigabytes: past a bound, only the first ones by their wells' order
        // are kept.
        if (pairs.size() > 4 * kMaxNamedWellPairs) {
            std::sort(pairs.begin(), pairs.end());
            pairs.resize(kMaxNamedWellPairs);
        }
    }
    std::sort(pairs.begin(), pairs.end());
    if (pairs.size() > kMaxNamedWellPairs)
        pairs.resize(kMaxNamedWellPairs);
    check.CloseWells = std::move(pairs);
}

// Wells whose nearest point of the pit is R or farther away.
void FindWellsOutOfReach(const LayoutBasis& basis, const std::vector<PlanPoint>& wells, LayoutCheck& check)
{
    const double reach = basis.Physics.InfluenceRadius;
    for (std::size_t i = 0; i < wells.size(); ++i) {
        const PlanPoint& at = wells[i];
        const double dx = std::max({0.0, -at.X, at.X - basis.PitLength});
        const double dy = std::max({0.0, -at.Y, at.Y - basis.PitWidth});
        if (std::hypot(dx, dy) >= reach)
            check.WellsOutOfReach.push_back(i);
    }
}

// A solved flow is raised a step of 0.01 at a time, at most this often,
// should the least drawdown still read a hair below s_d (q_req may be a
// whole number of hundredths, and the least's last bits differ from Σ*'s).
constexpr int kFlowRaises = 3;

LayoutCheck Evaluate(const LayoutBasis& basis, std::vector<PlanPoint> wells, TypedFlow typed,
                     const DrawdownPoint& unitLeast)
{
    LayoutCheck check;
    check.Typed = typed;
    check.Field = basis.Physics;
    check.Field.Wells = std::move(wells);
    FindCloseWells(check.Field.Wells, check.Field.WellRadius, check);
    FindWellsOutOfReach(basis, check.Field.Wells, check);
    const auto n = static_cast<double>(check.Field.Wells.size());
    check.LeastSum = unitLeast.Drawdown;
    check.LeastSumAt = {unitLeast.X, unitLeast.Y};
    check.RequiredFlow = check.LeastSum > 0 ? basis.FlowTimesSum / check.LeastSum : kInfinity;
    check.RoundedRequiredFlow = RoundedUp(check.RequiredFlow);
    check.InflowShare = basis.RequiredTotalFlow / n;
    check.DesignFlow = typed ? *typed : std::max(check.RoundedRequiredFlow, check.InflowShare);
    check.TotalFlow = n * check.DesignFlow;
    if (!std::isfinite(check.DesignFlow) || !std::isfinite(check.TotalFlow)) {
        // No flow lowers every point of the pit, or the flow leaves the
        // range of a double: no finite well delivers it.
        check.Flow = Verdict::NotSatisfied;
        check.Capacity = Verdict::NotSatisfied;
        check.Yield = Verdict::NotSatisfied;
        check.Overall = Verdict::NotSatisfied;
        return check;
    }
    check.Field.FlowPerWell = check.DesignFlow;
    EvaluateAtFlow(basis, check);
    for (int raise = 0; !typed && check.Drawdown == Verdict::NotSatisfied && raise < kFlowRaises; ++raise) {
        check.DesignFlow = NextAbove(check.DesignFlow);
        check.TotalFlow = n * check.DesignFlow;
        check.Field.FlowPerWell = check.DesignFlow;
        EvaluateAtFlow(basis, check);
    }
    check.Flow = check.DesignFlow <= basis.LimitFlow ? Verdict::Satisfied : Verdict::NotSatisfied;
    check.Capacity = check.DesignFlow <= basis.WellCapacity ? Verdict::Satisfied : Verdict::NotSatisfied;
    check.Yield =
        !basis.Yield || check.DesignFlow <= *basis.Yield ? Verdict::Satisfied : Verdict::NotSatisfied;
    // q_d >= 1.1 Q / n is n q_d >= 1.1 Q; compared as a share, so that a
    // flow equal to the share cannot fail on the rounding of n x share.
    check.Total = check.DesignFlow >= check.InflowShare ? Verdict::Satisfied : Verdict::NotSatisfied;
    check.Overall = CombineVerdicts({check.Flow, check.Total, check.Levels, check.Drawdown});
    return check;
}

}  // namespace

LayoutCheck CheckLayout(const LayoutBasis& basis, std::vector<PlanPoint> wells, TypedFlow typed)
{
    const auto n = static_cast<double>(wells.size());
    if (wells.empty() || !(n <= kMaxSearchedWells)) {
        LayoutCheck check;
        check.Typed = typed;
        check.Field = basis.Physics;
        check.Field.Wells = std::move(wells);
        return check;
    }
    WellField unit = UnitField(basis.Physics);
    unit.Wells = wells;
    const DrawdownPoint unitLeast = LeastDrawdown(unit, basis.PitLength, basis.PitWidth);
    return Evaluate(basis, std::move(wells), typed, unitLeast);
}

namespace {

// A count is passed over only when a cheap bound proves it fails. The
// margins keep rounding (of the fast sum, about 1e-14, and of the
// divisions) from proving anything.
constexpr double kProofMargin = 1e-9;

// The points at which Σ is tried before a count's least is searched: the
// pit's nine named points and where the last few counts had their least.
class SumProbes {
public:
    SumProbes(double length, double width)
    {
        for (std::size_t i = 0; i < kPitPointCount; ++i)
            points_.push_back(PitPointLocation(static_cast<PitPoint>(i), length, width));
    }

    // The least Σ at the probes: Σ* is no larger.
    double Least(const detail::FastField& unit) const
    {
        double least = kInfinity;
        for (const PlanPoint& p : points_)
            least = std::min(least, detail::FastDrawdown(unit, p.X, p.Y));
        return least;
    }

    void Remember(PlanPoint least)
    {
        if (recent_.size() == kRecent)
            recent_.erase(recent_.begin());
        recent_.push_back(least);
        points_.resize(kPitPointCount);
        points_.insert(points_.end(), recent_.begin(), recent_.end());
    }

private:
    static constexpr std::size_t kRecent = 4;
    std::vector<PlanPoint> points_;
    std::vector<PlanPoint> recent_;
};

// The wells whose level is tried before a count's least is searched, at a
// flow no larger than the count's q_d: eight spread around the ring, and
// the one nearest where the highest level stood at the last count tried.
class LevelProbes {
public:
    // True when some probed well's level lies below the filter's top even
    // at `flow`, no more than q_d: the count fails.
    bool ProveFail(const LayoutBasis& basis, const WellField& field)
    {
        const std::vector<PlanPoint>& wells = field.Wells;
        detail::MakeFastField(field, fast_);
        const detail::FastField& fast = fast_;
        const double top = Top(basis);
        const auto fails = [&](std::size_t i) {
            return basis.WaterTableDepth + detail::FastDrawdown(fast, wells[i].X, wells[i].Y) > top;
        };
        // The last count's highest first: where a count fails, the next
        // usually fails too.
        if (highest_ && fails(Nearest(wells, *highest_)))
            return true;
        const std::size_t n = wells.size();
        for (std::size_t k = 0; k < kSpread; ++k) {
            const std::size_t i = (k * n) / kSpread;
            if (fails(i)) {
                highest_ = wells[i];
                return true;
            }
        }
        return false;
    }

    // Every well's level by the fast sum at q_d: false only when some well
    // lies below the filter's top by more than rounding could account
    // for. The exact verdict is CheckLayout's.
    bool MayHold(const LayoutBasis& basis, const WellField& field)
    {
        detail::MakeFastField(field, fast_);
        const detail::FastField& fast = fast_;
        double highest = -kInfinity;
        for (const PlanPoint& w : field.Wells) {
            const double depth = basis.WaterTableDepth + detail::FastDrawdown(fast, w.X, w.Y);
            if (depth > highest) {
                highest = depth;
                highest_ = w;
            }
        }
        return !(highest > Top(basis));
    }

private:
    static constexpr std::size_t kSpread = 8;

    static double Top(const LayoutBasis& basis)
    {
        return basis.FilterTopDepth + (kProofMargin * std::max(std::abs(basis.FilterTopDepth), 1.0));
    }

    static std::size_t Nearest(const std::vector<PlanPoint>& wells, PlanPoint p)
    {
        std::size_t nearest = 0;
        double best = kInfinity;
        for (std::size_t i = 0; i < wells.size(); ++i) {
            const double dx = wells[i].X - p.X;
            const double dy = wells[i].Y - p.Y;
            if ((dx * dx) + (dy * dy) < best) {
                best = (dx * dx) + (dy * dy);
                nearest = i;
            }
        }
        return nearest;
    }

    std::optional<PlanPoint> highest_;
    detail::FastField fast_;  // storage kept from count to count
};

}  // namespace

RecommendedDesign SolveRecommendedDesign(const DesignSteps& steps, const CheckSettings& settings,
                                         const SolveProgress& progress)
{
    RecommendedDesign result;
    result.Settings = settings;
    if (!ValidateCheckSettings(settings, steps.Inputs.WaterTableDepth).empty()) {
        result.Reason = NoDesign::InvalidSettings;
        return result;
    }
    result.Basis = MakeLayoutBasis(steps, settings);
    const LayoutBasis& basis = result.Basis;
    const double L = basis.PitLength;
    const double B = basis.PitWidth;
    const double e = settings.WellOffset;

    // Every point of the ring lies at least min(L, B) / 2 + e from the
    // pit's centre.
    if (!(basis.Physics.InfluenceRadius > (std::min(L, B) / 2) + e)) {
        result.Reason = NoDesign::Unreachable;
        return result;
    }
    if (basis.Physics.Type == Aquifer::Unconfined && !(basis.Required.Value < basis.Physics.Thickness)) {
        result.Reason = NoDesign::DrawdownTooDeep;
        return result;
    }
    const double first = std::max(1.0, std::ceil(basis.RequiredTotalFlow / basis.LimitFlow));
    if (!(first <= static_cast<double>(kMaxRecommendedWells))) {
        result.Reason = NoDesign::TooManyWells;
        return result;
    }
    result.FirstCount = static_cast<std::size_t>(first);

    // The least Σ a count needs for its wells to deliver s_d within q_lim;
    // beyond the range of a double no count has it.
    const double needed = basis.FlowTimesSum / basis.LimitFlow;
    if (!std::isfinite(needed)) {
        result.Reason = NoDesign::TooManyWells;
        return result;
    }
    SumProbes sums(L, B);
    LevelProbes levels;
    WellField unit = UnitField(basis.Physics);
    WellField field = basis.Physics;
    detail::FastField unitFast;
    for (std::size_t n = result.FirstCount; n <= kMaxRecommendedWells; ++n) {
        if (progress && !progress(n)) {
            result.Reason = NoDesign::Cancelled;
            return result;
        }
        detail::FillRingPositions(L, B, e, settings.Layout, n, unit.Wells);
        const double share = basis.RequiredTotalFlow / static_cast<double>(n);
        // Σ* <= Σ at any probe, so q_req >= FlowTimesSum / (that Σ): too
        // much for one well, or already enough to lift some well's water
        // below its filter.
        detail::MakeFastField(unit, unitFast);
        const double probed = sums.Least(unitFast);
        if (probed < needed * (1 - kProofMargin)) {
            ++result.Skipped;
            continue;
        }
        field.Wells = unit.Wells;
        field.FlowPerWell = std::max(share, basis.FlowTimesSum / probed) * (1 - kProofMargin);
        if (levels.ProveFail(basis, field)) {
            ++result.Skipped;
            continue;
        }
        ++result.Searched;
        const DrawdownPoint unitLeast = LeastDrawdown(unit, L, B);
        sums.Remember({unitLeast.X, unitLeast.Y});
        const double required = unitLeast.Drawdown > 0 ? basis.FlowTimesSum / unitLeast.Drawdown : kInfinity;
        const double flow = std::max(RoundedUp(required), share);
        if (!(flow <= basis.LimitFlow))
            continue;
        field.FlowPerWell = flow;
        if (!levels.MayHold(basis, field))
            continue;
        LayoutCheck layout = Evaluate(basis, unit.Wells, std::nullopt, unitLeast);
        if (layout.Overall != Verdict::Satisfied)
            continue;
        result.WellCount = n;
        result.StandbyCount = StandbyWells(n);
        result.Layout = std::move(layout);
        return result;
    }
    result.Reason = NoDesign::TooManyWells;
    return result;
}

}  // namespace pitwell
