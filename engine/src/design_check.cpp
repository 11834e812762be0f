// The check of a design: three variants, each with its capacity, yield and
// drawdown verdicts, and the notes on where the big-well method is weak.
#include "pitwell/design_check.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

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

// A failure outweighs a missing verdict, because computing the missing one could not undo it. With
// neither present, or with an empty list, the result is Satisfied.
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
    double ShareOfL;  // x = ShareOfL x L
    double ShareOfB;  // y = ShareOfB x B
};

// clang-format off
constexpr std::array<PitPointInfo, kPitPointCount> kPitPoints = {{
    {"centre",              0.5, 0.5},
    {"corner-top-left",     0,   0},
    {"corner-top-right",    1,   0},
    {"corner-bottom-right", 1,   1},
    {"corner-bottom-left",  0,   1},
    {"side-top",            0.5, 0},
    {"side-right",          1,   0.5},
    {"side-bottom",         0.5, 1},
    {"side-left",           0,   0.5},
}};
// clang-format on

const PitPointInfo& Info(PitPoint point)
{
    // The enumerator's value is the row index, so the rows of kPitPoints must follow the order of
    // PitPoint.
    return kPitPoints[static_cast<std::size_t>(point)];
}

}  // namespace

std::string_view PitPointName(PitPoint point)
{
    return Info(point).Name;
}

PlanPoint PitPointLocation(PitPoint point, double length, double width)
{
    // In a 20 by 10 pit, side-right lies at (1 x 20, 0.5 x 10) = (20, 5).
    return {Info(point).ShareOfL * length, Info(point).ShareOfB * width};
}

double WellYield(double filterRadius, double filterLength, double permeability)
{
    // Radius and length act in proportion, permeability by its cube root: eight times the
    // permeability only doubles the yield.
    return (((kWellYieldFactor * std::numbers::pi) * filterRadius) * filterLength) * std::cbrt(permeability);
}

// Translates a design into the superposition model's terms. WellPositions drops a fraction of the
// count and returns no wells below 1 or above kMaxCheckedWells, so the caller has to turn such
// counts away itself.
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
        // Both confined types get the same aquifer and thickness, so an incomplete filter changes
        // neither.
        field.Type = Aquifer::Confined;
        field.Thickness = in.AquiferThickness;
        break;
    }
    field.InfluenceRadius = steps.Inflow.Geometry.InfluenceRadius;
    return field;
}

namespace {

Omission TooManyWells(OmissionReason reason, double count, double limit)
{
    return {reason, count, limit};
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

// The pit's perimeter shared among the wells: 20 by 10 with 7 wells gives 60 / 7, about 8.57. A
// count of 0 gives a non-finite spacing, which CheckVariantDesign refuses.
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
    // Tested before anything is stored, so a least point that is present is finite. On this path
    // the drawdown verdict and the shortfall are left untouched.
    if (!std::isfinite(least.Drawdown)) {
        check.Omitted = Omission{OmissionReason::LeastOutOfRange};
        return;
    }
    check.Least = least;
    // The drawdown as typed, not the corrected one. It is compared without a tolerance: equality
    // passes, and a least of 4.8 against 5 fails with a shortfall of 0.2.
    const double required = steps.Inputs.Drawdown;
    check.Drawdown = least.Drawdown >= required ? Verdict::Satisfied : Verdict::NotSatisfied;
    check.Shortfall = check.Drawdown == Verdict::Satisfied ? 0.0 : required - least.Drawdown;
}

// The drawdown part of a variant: the nine points, the least point, the
// verdict and the shortfall, or the reason they were left out.
void CheckDrawdown(const DesignSteps& steps, VariantCheck& check)
{
    const DesignInputs& in = steps.Inputs;
    // Past this limit WellPositions would return no wells, and the points would be worked out for
    // an empty field.
    if (!(check.WellCount <= kMaxCheckedWells)) {
        check.Omitted =
            TooManyWells(OmissionReason::TooManyWellsForPoints, check.WellCount, kMaxCheckedWells);
        return;
    }
    // Stored in the check before the search, because CheckLeast and later AddMap read the field
    // from there.
    check.Field = DesignWellField(steps, check.WellCount, check.FlowPerWell);
    const PitPointDrawdowns points = DrawdownAtPitPoints(check.Field, in.PitLength, in.PitWidth);
    if (!Finite(points)) {
        check.Omitted = Omission{OmissionReason::PointsOutOfRange};
        return;
    }
    check.Points = points;
    // The search has a limit of its own. A count that passes the limit for the points but not this
    // one keeps its nine points and gets an omission in place of a least point and a drawdown
    // verdict.
    if (check.WellCount <= kMaxSearchedWells)
        CheckLeast(steps, check);
    else
        check.Omitted =
            TooManyWells(OmissionReason::TooManyWellsForLeast, check.WellCount, kMaxSearchedWells);
    const auto drained = [](const DrawdownPoint& p) { return p.Drained; };
    // The least point may lie away from the nine named ones, so it is asked as well when the
    // search gave one.
    check.Drained =
        std::any_of(points.begin(), points.end(), drained) || (check.Least && check.Least->Drained);
}

// Starts from a fresh check, so that figures already filled in before a failure do not reach the
// report beside the reason for leaving them out.
VariantCheck NotComputed(CheckVariant variant, const Omission& why)
{
    VariantCheck check;
    check.Variant = variant;
    check.Omitted = why;
    return check;
}

// Works out the flows, refuses them if one is not finite, then sets the capacity, yield and
// drawdown verdicts and combines them. The inputs and the aquifer come from steps, while the
// inflow, capacity and count come from design; for base 10 these are two different calculations.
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
    // The inflow with its margin, shared equally: at a margin of 1.1, an inflow of 1000 over 10
    // wells is 110 each.
    check.FlowPerWell = (kInflowMargin * design.TotalInflow) / design.WellCount;
    check.SuppliedFlow = design.WellCount * design.WellCapacity;
    check.RequiredFlow = kInflowMargin * design.TotalInflow;
    // This also stops a count of 0, for which the division above gives infinity or NaN.
    if (!Finite({check.TotalInflow, check.WellCapacity, check.UntruncatedCount, check.WellCount,
                 check.WellSpacing, check.FlowPerWell, check.SuppliedFlow, check.RequiredFlow}))
        return NotComputed(design.Variant, Omission{OmissionReason::FlowsOutOfRange});
    // Counts are compared, not flows: 6 wells where 6.2 are needed fail, while 7 pass.
    check.Capacity = design.WellCount >= design.UntruncatedCount ? Verdict::Satisfied : Verdict::NotSatisfied;
    // Without a yield there is nothing to compare with, and the verdict keeps its initial value.
    if (yield)
        check.Yield = check.FlowPerWell <= *yield ? Verdict::Satisfied : Verdict::NotSatisfied;
    CheckDrawdown(steps, check);
    // Has to follow CheckDrawdown, which sets the last of the three verdicts.
    check.Overall = CombineVerdicts({check.Capacity, check.Yield, check.Drawdown});
    return check;
}

// Repeats the whole calculation with the common logarithm. A CalculationError there becomes an
// omission of this variant alone, so the other two variants survive it.
VariantCheck CheckBase10(const DesignSteps& steps, std::optional<double> yield)
{
    try {
        const DesignSteps common = ComputeDesignSteps(steps.Inputs, steps.Type, Logarithm::Base10);
        // The first argument is steps, not common: the wells' field keeps the influence radius and
        // thickness of the design being checked, and only the flows and the count are those of
        // base 10.
        return CheckVariantDesign(steps, RoundedUpDesign(CheckVariant::Base10, common), yield);
    } catch (const CalculationError& error) {
        Omission failed{OmissionReason::Base10Failed};
        failed.Error = error.Kind();
        return NotComputed(CheckVariant::Base10, failed);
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

// L/B, or B/L when the pit is wider than long; the ratio is left out when
// it is not finite (a side of 0).
CheckNote LongPitNote(double L, double B)
{
    const double ratio = L >= B ? L / B : B / L;
    return {NoteCode::LongPit, std::isfinite(ratio) ? std::vector{L, B, ratio} : std::vector{L, B}};
}

}  // namespace

// The notes come out in a fixed order, each with the numbers it rests on. They take no part in the
// verdicts.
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
    // Both quotients are tested, so a 10 by 40 pit is treated like a 40 by 10 one. One side of 0
    // gives infinity and a note; two give NaN, which compares false, and no note.
    if (L / B > kLongPitRatio || B / L > kLongPitRatio)
        notes.push_back(LongPitNote(L, B));
    // The same comparison the inflow made when it chose its log term.
    const double nearLimit = kNearPitRadiusFactor * r0;
    // The negation sends equality and NaN to the first note. With r0 = 20 and, say, a factor of 2,
    // R = 20 gets the first note, R = 30 the second and R = 50 neither.
    if (!(r0 < R))
        notes.push_back({NoteCode::RadiusWithinPit, {R, r0}});
    else if (R <= nearLimit)
        notes.push_back({NoteCode::RadiusNearPit, {R, r0, nearLimit}});
    // EffectiveDepth is the thickness DesignWellField gives this type, so here the field reaches
    // deeper than the aquifer does.
    if (steps.Type == WellType::UnconfinedIncomplete && g.EffectiveDepth > M)
        notes.push_back({NoteCode::InfluenceBelowAquifer, {g.EffectiveDepth, M}});
    if (steps.Type == WellType::ConfinedIncomplete && in.FilterLength >= M)
        notes.push_back({NoteCode::FilterSpansAquifer, {in.FilterLength, M}});
    // For a confined aquifer h_w is the piezometric level, not the
    // aquifer's top, so this says nothing there.
    const double base = in.WaterTableDepth + M;
    // With water at 2 and an aquifer 15 thick the base lies at 17, so a well 18 deep gets the note
    // and one of 17 does not.
    if (steps.Type == WellType::UnconfinedIncomplete && steps.Layout.WellDepth > base)
        notes.push_back({NoteCode::WellBelowAquifer, {steps.Layout.WellDepth, base}});
    return notes;
}

namespace {

// The design variant's map, drawn wherever its least point was found.
void AddMap(DesignCheck& check, const DesignInputs& in)
{
    const VariantCheck& designed = check.Variants[0];
    // Counts above this limit have no least point either; testing the count first gives the more
    // exact reason.
    if (!(designed.WellCount <= kMaxSearchedWells)) {
        check.MapOmitted =
            TooManyWells(OmissionReason::TooManyWellsForMap, designed.WellCount, kMaxSearchedWells);
        return;
    }
    if (!designed.Least) {
        check.MapOmitted = Omission{OmissionReason::MapWithoutDrawdown};
        return;
    }
    DrawdownMap map = ComputeDrawdownMap(designed.Field, in.PitLength, in.PitWidth, in.Drawdown);
    const bool finite = std::all_of(map.Grid.Values.begin(), map.Grid.Values.end(),
                                    [](double v) { return std::isfinite(v); });
    // The test for finite values passes on an empty grid, so emptiness is asked separately.
    if (!finite || map.Grid.Values.empty()) {
        check.MapOmitted = Omission{OmissionReason::MapOutOfRange};
        return;
    }
    check.Map = std::move(map);
}

}  // namespace

// Gathers the shared figures, checks the three variants against the same yield, then adds the
// notes and, if asked, the map. A failure in one variant is recorded in that variant and does not
// stop the rest.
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
    // A yield beyond the range of a double stays absent, so the variants are not judged against
    // infinity.
    if (std::isfinite(yield))
        check.Yield = yield;

    const VariantDesign design{CheckVariant::Design,      steps.Inflow.TotalInflow,
                               steps.Layout.WellCapacity, steps.Layout.UntruncatedCount,
                               steps.Layout.WellCount,    steps.Layout.WellSpacing};
    // The places are fixed: AddMap takes variant 0 for the design as laid out.
    check.Variants[0] = CheckVariantDesign(steps, design, check.Yield);
    check.Variants[1] =
        CheckVariantDesign(steps, RoundedUpDesign(CheckVariant::RoundedUp, steps), check.Yield);
    check.Variants[2] = CheckBase10(steps, check.Yield);
    check.Notes = ApplicabilityNotes(steps);

    // Must come after the variants, since the map is drawn from the field and least point of the
    // first.
    if (options.WithMap)
        AddMap(check, in);
    return check;
}

}  // namespace pitwell
