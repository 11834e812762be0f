// The design check (设计验算): does a computed design lower the water where
// the pit needs it? The big-well method sizes the wells from one equivalent
// large well; the check places the designed wells on the pit's perimeter,
// lets each pump its share of the inflow, and adds up their drawdowns with
// the ordinary well formulas. It also compares the count with the inflow,
// the design flow with what a tube well can yield, and says where the
// method itself is on weak ground. Plain values and free functions, no
// state; standard C++ only.
#pragma once

#include "pitwell/engine.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

namespace pitwell {

// ---------------------------------------------------------------------------
// The check's codes; their words are the vocabulary's
// ---------------------------------------------------------------------------

// The three designs checked side by side, so that the engineer sees at once
// what would hold.
enum class CheckVariant {
    Design,     // the design as computed, the window's five results
    RoundedUp,  // the same inflow, the count rounded up
    Base10,     // the inflow with the common logarithm, the count rounded up
};
inline constexpr std::size_t kCheckVariantCount = 3;
inline constexpr std::array kCheckVariants = {CheckVariant::Design, CheckVariant::RoundedUp,
                                              CheckVariant::Base10};

// "design", "rounded-up", "base-10": the report's names, stable.
std::string_view CheckVariantName(CheckVariant variant);

// A verdict is NotComputed when the part it rests on was left out (too many
// wells, the base-10 design failed, or a number left the range of a
// double); the report then writes null. A verdict is never guessed.
enum class Verdict { Satisfied, NotSatisfied, NotComputed };

// Satisfied only when every part is; NotSatisfied as soon as one computed
// part fails; otherwise (nothing failed, something not computed) NotComputed.
Verdict CombineVerdicts(std::initializer_list<Verdict> verdicts);

// The nine points of the pit at which the drawdown is reported, in the
// report's order. x runs along L from the top-left corner, y along B
// (downwards on the plan), as in WellPositions.
enum class PitPoint {
    Centre,             // (L/2, B/2)
    CornerTopLeft,      // (0, 0)
    CornerTopRight,     // (L, 0)
    CornerBottomRight,  // (L, B)
    CornerBottomLeft,   // (0, B)
    SideTop,            // (L/2, 0)
    SideRight,          // (L, B/2)
    SideBottom,         // (L/2, B)
    SideLeft,           // (0, B/2)
};
inline constexpr std::size_t kPitPointCount = 9;

// "centre", "corner-top-left", ...: the report's names, stable.
std::string_view PitPointName(PitPoint point);
// Where the point lies on an L by B pit.
PlanPoint PitPointLocation(PitPoint point, double length, double width);

// ---------------------------------------------------------------------------
// Drawdown by superposition
// ---------------------------------------------------------------------------

enum class Aquifer { Confined, Unconfined };

// Everything the drawdown at a point depends on: the wells and what each
// pumps. These are the physical well formulas (Dupuit-Thiem), with the
// natural logarithm and the true pi, not the big-well method's constants.
struct WellField {
    std::vector<PlanPoint> Wells;  // plan coordinates, as WellPositions gives them
    double WellRadius = 0;         // r_w = d / 2; no distance is taken below it
    double FlowPerWell = 0;        // q_d, m³/d, the same for every well
    double Permeability = 0;       // k, m/d
    Aquifer Type = Aquifer::Confined;
    // M for a confined aquifer (s = sum of q_d / (2 pi k M) ln(R / r)); H for
    // an unconfined one (s = H - sqrt(H² - sum of q_d / (pi k) ln(R / r))),
    // H0 for the unconfined incomplete well (the depth its inflow used) and
    // M for the unconfined complete well.
    double Thickness = 0;
    double InfluenceRadius = 0;  // R; a well at R or farther adds nothing
};

// The drawdown at one point of the plan. Drained is set where the
// unconfined formula's root has no positive argument: the aquifer is
// pumped dry there (疏干), and the drawdown is the whole depth H.
struct DrawdownPoint {
    double X = 0;
    double Y = 0;
    double Drawdown = 0;  // m
    bool Drained = false;
};

// s at P, summed over the wells in their order, each term exactly as the
// formula writes it. O(number of wells): what every named point, the least
// point's final value and the window's readout under the mouse use.
DrawdownPoint DrawdownAt(const WellField& field, PlanPoint point);

// The drawdown at the nine points, indexed by PitPoint.
using PitPointDrawdowns = std::array<DrawdownPoint, kPitPointCount>;
PitPointDrawdowns DrawdownAtPitPoints(const WellField& field, double length, double width);

// The least drawdown anywhere in the L by B pit, its boundary included,
// within a relative 1e-9 of the true least: the recommended design's flow
// is solved from it. The wells may stand anywhere: on the perimeter, off
// it, inside the pit. When every point of the pit lies within R of every
// well and no well stands inside the pit, no term is cut off and s is
// superharmonic inside the pit (a rising function of such a sum for the
// unconfined aquifer), so its least lies on the perimeter: the perimeter is
// searched in one dimension, broken at the corners, at the wells on it and
// at the points nearest the wells off it. Otherwise the area is searched
// too, on a grid of about 101 x 101 points, then by zooming into its local
// minima and, since the least then often lies where a well's circle of
// radius R creases the drawdown, along the creases nearby. The value
// returned is DrawdownAt at the point found.
DrawdownPoint LeastDrawdown(const WellField& field, double length, double width);

// ---------------------------------------------------------------------------
// The drawdown map
// ---------------------------------------------------------------------------

// A line of the plan, in plan coordinates. Closed when it returns to its
// start (its last point then equals its first).
struct Polyline {
    std::vector<PlanPoint> Points;
    bool Closed = false;
};

// All lines of one drawdown level.
struct Isoline {
    double Level = 0;       // m
    bool Required = false;  // the required drawdown's line, drawn heavier
    std::vector<Polyline> Lines;
};

// s on a regular grid over the pit and a margin around it. Node (i, j), i
// along x and j along y, lies at (X0 + i StepX, Y0 + j StepY); its value is
// Values[j * Columns + i]. The window and the sheet shade the cells below
// the requirement from these values.
struct DrawdownGrid {
    double X0 = 0;
    double Y0 = 0;
    double StepX = 0;
    double StepY = 0;
    std::size_t Columns = 0;
    std::size_t Rows = 0;
    std::vector<double> Values;

    double At(std::size_t i, std::size_t j) const { return Values[j * Columns + i]; }
};

// The grid, its contour levels and their isolines. Levels are the
// multiples of LevelStep (1, 2 or 5 times a power of ten), 4 to 12 of them,
// from the grid's least value to the value 95 % of its nodes do not
// exceed: the highest values, in the narrow peaks at the wells, would
// crowd the scale. No levels when the grid is flat.
// The required drawdown always has its own isoline (Required set): when it
// is one of the levels that isoline is flagged, otherwise it is added in
// its order. An isoline may have no lines: the level is not reached.
struct DrawdownMap {
    DrawdownGrid Grid;
    double LevelStep = 0;
    std::vector<Isoline> Isolines;  // rising levels
};

// The map of a well field over an L by B pit: the margin on each side is a
// quarter of the pit's shorter side, or, where wells stand farther out
// than that, their distance out and half a quarter more (at most the pit's
// longer side); the longer side of the map has
// kMapCells cells, the shorter as many as keep the cells near square.
// Isolines by marching squares (a saddle cell decided by the mean of its
// corners), segments joined into polylines.
inline constexpr std::size_t kMapCells = 120;
DrawdownMap ComputeDrawdownMap(const WellField& field, double length, double width, double requiredDrawdown);

// Contour levels for values from low to high: the step (1, 2 or 5 x 10^k)
// giving 4 to 12 multiples within [low, high], the finest such step.
// Empty when high - low is not positive and finite.
struct ContourLevels {
    double Step = 0;
    std::vector<double> Levels;
};
ContourLevels ChooseContourLevels(double low, double high);

// The isolines of one level over a grid, by marching squares.
std::vector<Polyline> TraceIsoline(const DrawdownGrid& grid, double level);

// ---------------------------------------------------------------------------
// The check of a design
// ---------------------------------------------------------------------------

// Limits on the work: the nine points are computed for up to
// kMaxCheckedWells wells, the least point and the map for up to
// kMaxSearchedWells (each costs a few thousand evaluations of the sum over
// all wells). Beyond them the part is left out with a reason, never blank.
// A part whose numbers would leave the range of a double (inputs far
// beyond any pit) is left out the same way: every number a DesignCheck
// shows is finite.
inline constexpr double kMaxCheckedWells = 100000;
inline constexpr double kMaxSearchedWells = 10000;

// Why a part of the check was left out.
enum class OmissionReason {
    TooManyWellsForPoints,  // n beyond kMaxCheckedWells: no points, no least point
    PointsOutOfRange,       // a named point's drawdown left the range of a double
    TooManyWellsForLeast,   // n beyond kMaxSearchedWells: the points, no least point
    LeastOutOfRange,        // the least drawdown left the range of a double
    FlowsOutOfRange,        // the variant's flows left the range of a double: none of it
    Base10Failed,           // the base-10 design failed with CalculationError: none of it
    TooManyWellsForMap,     // the design's n beyond kMaxSearchedWells: no map
    MapWithoutDrawdown,     // the design's least drawdown was not computed: no map
    MapOutOfRange,          // a node of the map left the range of a double
};

// A part left out, with the numbers its reason needs.
struct Omission {
    OmissionReason Reason = OmissionReason::FlowsOutOfRange;
    double WellCount = 0;                   // n, for the TooManyWells reasons
    double Limit = 0;                       // the limit n is beyond, for the same
    ErrorKind Error = ErrorKind::Overflow;  // how the base-10 design failed, for Base10Failed
};

// One checked design (a row of the variants table).
struct VariantCheck {
    CheckVariant Variant = CheckVariant::Design;
    // False when the base-10 design itself fails with CalculationError, or
    // when the variant's flows leave the range of a double; then none of
    // its numbers is to be shown (the report writes null), every verdict is
    // NotComputed and Omitted says why.
    bool Computed = false;

    double TotalInflow = 0;       // Q
    double WellCapacity = 0;      // q
    double UntruncatedCount = 0;  // (Q / q) x 1.1, as WellLayout computes it
    double WellCount = 0;         // n
    double WellSpacing = 0;       // a = (2L + 2B) / n
    double FlowPerWell = 0;       // q_d = 1.1 x Q / n
    double SuppliedFlow = 0;      // n x q, shown beside the capacity verdict
    double RequiredFlow = 0;      // 1.1 x Q

    // The wells and what they pump; empty wells when there are more than
    // kMaxCheckedWells.
    WellField Field;
    std::optional<PitPointDrawdowns> Points;  // absent beyond kMaxCheckedWells (see Omitted)
    std::optional<DrawdownPoint> Least;       // absent beyond kMaxSearchedWells (see Omitted)
    // Whether any of the named points or the least point is drained;
    // absent with the points.
    std::optional<bool> Drained;

    // n >= (Q / q) x 1.1, compared on the untruncated count so that a count
    // that is exactly whole cannot flip on a rounding of n x q.
    Verdict Capacity = Verdict::NotComputed;
    Verdict Yield = Verdict::NotComputed;     // q_d <= q0
    Verdict Drawdown = Verdict::NotComputed;  // least drawdown >= s
    Verdict Overall = Verdict::NotComputed;   // CombineVerdicts of the three
    // How many metres the least drawdown falls short of s; 0 when it does
    // not; absent with the least point.
    std::optional<double> Shortfall;

    // What was left out and why; absent when everything was computed.
    std::optional<Omission> Omitted;
};

// The big-well method takes the pit for a circle: a pit more than this
// many times as long as it is wide is noted.
inline constexpr double kLongPitRatio = 10;
// R this close above r0 (R <= 1.1 r0) is noted: the log term jumps where
// R passes r0.
inline constexpr double kNearPitRadiusFactor = 1.1;

// A remark on applicability (提示): shown, never an error; the results
// still stand. Each carries the numbers it is about, in this order.
enum class NoteCode {
    LongPit,                // L/B or B/L above kLongPitRatio: L, B, the larger ratio if finite
    RadiusWithinPit,        // R <= r0: R, r0
    RadiusNearPit,          // r0 < R <= 1.1 r0: R, r0, 1.1 r0
    InfluenceBelowAquifer,  // unconfined incomplete, H0 > M: H0, M
    FilterSpansAquifer,     // confined incomplete, l >= M: l, M
    WellBelowAquifer,       // unconfined incomplete, H_w > h_w + M: H_w, h_w + M
};

// "long-pit", "radius-within-pit", "radius-near-pit",
// "influence-below-aquifer", "filter-spans-aquifer", "well-below-aquifer":
// the report's codes, stable.
std::string_view NoteCodeName(NoteCode code);

struct CheckNote {
    NoteCode Code = NoteCode::LongPit;
    std::vector<double> Values;  // the numbers the note is about, as NoteCode lists them
};

// The notes that apply to a design, in the order of NoteCode.
std::vector<CheckNote> ApplicabilityNotes(const DesignSteps& steps);

// The whole check of a design.
struct DesignCheck {
    WellType Type = WellType::ConfinedComplete;
    double PitLength = 0;         // L
    double PitWidth = 0;          // B
    double RequiredDrawdown = 0;  // s, as entered (not the corrected s')
    double InfluenceRadius = 0;   // R
    double EquivalentRadius = 0;  // r0
    double WellRadius = 0;        // r_w = d / 2
    // q0 = 120 pi r_s l k^(1/3): there is no separate filter radius, so
    // r_s = d / 2 (the well's radius), and the window and the sheet say so.
    // Absent only when it leaves the range of a double; every yield verdict
    // is then NotComputed.
    double FilterRadius = 0;
    std::optional<double> Yield;

    // Indexed by CheckVariant: Design, RoundedUp, Base10.
    std::array<VariantCheck, kCheckVariantCount> Variants;
    std::vector<CheckNote> Notes;

    // The design variant's map; absent when not asked for (MapOmitted
    // absent too), or beyond kMaxSearchedWells wells or without a drawdown
    // part (MapOmitted then says why).
    std::optional<DrawdownMap> Map;
    std::optional<Omission> MapOmitted;

    const VariantCheck& Of(CheckVariant variant) const { return Variants[static_cast<std::size_t>(variant)]; }
};

struct CheckOptions {
    bool WithMap = true;  // the command line's report has no map
};

// Checks a design that succeeded: steps from ComputeDesignSteps(inputs,
// type) with the natural logarithm. Only steps.Inputs, steps.Type,
// steps.Inflow and steps.Layout are read. The base-10 variant runs
// ComputeDesignSteps(inputs, type, Logarithm::Base10); should that fail,
// the variant is there with Computed false. Never throws CalculationError.
DesignCheck CheckDesign(const DesignSteps& steps, const CheckOptions& options = {});

// The parts of the check, for the window, the sheet and the tests.

// The factor of the yield of a tube well, q0 = 120 pi r_s l k^(1/3).
inline constexpr double kWellYieldFactor = 120;

// q0 = ((((120 x pi) x r_s) x l) x cbrt(k)), m³/d.
double WellYield(double filterRadius, double filterLength, double permeability);

// The field of n wells of one variant: WellPositions(L, B, n,
// kMaxCheckedWells), r_w = d / 2, q_d, k, the aquifer of the well type
// (H = H0 or M), R.
WellField DesignWellField(const DesignSteps& steps, double wellCount, double flowPerWell);

}  // namespace pitwell
