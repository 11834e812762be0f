// The recommended design (推荐方案): a design that passes the design check
// because it is solved from the check. The wells stand on a ring around the
// pit; all pump the same flow, the flow that gives the pit's least point the
// drawdown it needs; the count is the least whose wells can each deliver
// that flow and keep their own water level above their filters. The same
// evaluation checks any list of wells, placed on the ring or by hand.
// Plain values and free functions, no state; codes and numbers, no words.
#pragma once

#include "pitwell/design_check.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace pitwell {

// ---------------------------------------------------------------------------
// Settings of the check
// ---------------------------------------------------------------------------

// How the wells are spread over the ring.
enum class Arrangement {
    CornersFirst,  // a well at each corner, the rest over the sides by their lengths
    Even,          // evenly from the top-left corner, clockwise, spacing perimeter / n
};

// "corners-first", "even": the design file's and the report's names, stable.
std::string_view ArrangementName(Arrangement arrangement);
// The arrangement of a name; absent for any other text.
std::optional<Arrangement> ArrangementFromName(std::string_view name);

inline constexpr double kDefaultLevelBelowBottom = 0.5;

// The settings a design carries for its check, in metres.
struct CheckSettings {
    double WellOffset = 0;  // e: the ring stands e outside the pit's edge
    Arrangement Layout = Arrangement::CornersFirst;
    std::optional<double> ExcavationDepth;               // D; absent: s_d = s
    double LevelBelowBottom = kDefaultLevelBelowBottom;  // Δ: the lowered water below the pit's bottom

    bool operator==(const CheckSettings&) const = default;
};

// The settings that take a number, in the order the dialog shows them.
enum class CheckSetting { WellOffset, ExcavationDepth, LevelBelowBottom };

// "wellOffset", "excavationDepth", "levelBelowBottom": the design file's
// and the report's keys, stable.
std::string_view CheckSettingName(CheckSetting setting);

// Why a setting is refused.
enum class SettingFault {
    NotFinite,         // NaN or infinite
    Negative,          // e < 0 or Δ < 0
    NoDrawdownNeeded,  // D + Δ - h_w <= 0: the lowered level is not below the water table
    BeyondRange,       // D + Δ - h_w leaves the range of a double, D and Δ each finite
};

struct SettingProblem {
    CheckSetting Setting = CheckSetting::WellOffset;
    SettingFault Fault = SettingFault::NotFinite;

    bool operator==(const SettingProblem&) const = default;
};

// Every refused value, in the order of CheckSetting, one problem each. The
// comparison D + Δ - h_w <= 0 is made only when D, Δ and h_w are themselves
// acceptable (a water table depth that is not finite fails the design on
// its own), and is laid to D: Δ has a default the engineer rarely
// changes, D is what was typed for this pit. Empty when all are accepted.
std::vector<SettingProblem> ValidateCheckSettings(const CheckSettings& settings, double waterTableDepth);

// The drawdown the recommended design is solved for.
struct RequiredDrawdown {
    double Typed = 0;                      // s, as entered
    std::optional<double> FromExcavation;  // (D + Δ) - h_w, when D is given
    double Value = 0;                      // s_d = max(s, (D + Δ) - h_w), or s
    // (D + Δ) - h_w > s: the typed drawdown is less than the pit needs, a
    // note says so. The three rows of the check stay checked against s.
    bool ExceedsTyped = false;
};
RequiredDrawdown RequiredDrawdownOf(const DesignInputs& inputs, const CheckSettings& settings);

// ---------------------------------------------------------------------------
// Ring positions
// ---------------------------------------------------------------------------

// n wells on the ring (L + 2e) by (B + 2e) around an L by B pit, in the
// pit's plan coordinates (its top-left corner at (0, 0), x along L, y along
// B downwards): the ring runs from (-e, -e) to (L + e, B + e). J1 ... Jn
// clockwise from the ring's top-left corner.
// - Even, and any n < 4: J1 at the corner, then one every P / n along the
//   ring, P = 2 (L + 2e) + 2 (B + 2e). At e = 0 these are WellPositions.
// - CornersFirst, n >= 4: a well at each corner; the other n - 4 go to the
//   sides (top, right, bottom, left) in proportion to their lengths by the
//   largest remainder, ties to the earlier side; a side with k wells has
//   them at fractions j / (k + 1) of its length from its first corner,
//   clockwise.
// Empty when n = 0, when L or B is not positive and finite, or e is not
// finite and at least 0.
std::vector<PlanPoint> RingPositions(double length, double width, double offset, Arrangement arrangement,
                                     std::size_t count);

// ---------------------------------------------------------------------------
// Evaluating a layout
// ---------------------------------------------------------------------------

// Which limit on one well's flow governs q_lim = min(q, q0).
enum class FlowLimit {
    Capacity,  // q, the design's single-well capacity; also on a tie
    Yield,     // q0 = 120 pi r_s l k^(1/3)
};

// "q", "q0": the report's names, stable.
std::string_view FlowLimitName(FlowLimit limit);

// What every layout of one design is checked against.
struct LayoutBasis {
    double PitLength = 0;  // L
    double PitWidth = 0;   // B
    RequiredDrawdown Required;
    // The physics of the check, its wells and flow left empty: r_w, k, the
    // aquifer and its thickness (H0 for the unconfined incomplete well, M
    // otherwise), R. The confined incomplete well is the confined complete
    // one here, as in the check.
    WellField Physics;
    double TotalInflow = 0;        // Q
    double RequiredTotalFlow = 0;  // 1.1 Q
    double WellCapacity = 0;       // q
    std::optional<double> Yield;   // q0; absent when it leaves the range of a double
    double LimitFlow = 0;          // q_lim = min(q, q0)
    FlowLimit LimitBy = FlowLimit::Capacity;
    double WaterTableDepth = 0;  // h_w
    double WellDepth = 0;        // H_w
    double FilterTopDepth = 0;   // (H_w - l_s) - l: q0 counts the whole filter
    // The flow per well times the least Σ that gives the drawdown s_d:
    // 2 pi k M s_d (confined) or pi k s_d (2H - s_d) (unconfined). Not
    // finite, or not positive, when s_d cannot be reached (s_d >= H).
    double FlowTimesSum = 0;
};

LayoutBasis MakeLayoutBasis(const DesignSteps& steps, const CheckSettings& settings);

// One well of a layout, pumping q_d.
struct LayoutWell {
    PlanPoint At;
    double Drawdown = 0;  // s_w, the superposed drawdown at the well, its own term at r_w
    bool Drained = false;
    double LevelDepth = 0;    // h_w + s_w, below the ground
    bool LevelHolds = false;  // LevelDepth <= the filter's top
};

// The flow per well: solved (absent) or typed.
using TypedFlow = std::optional<double>;

// A layout checked. Verdicts are NotComputed only where the numbers leave
// the range of a double or no least could be searched (no wells).
struct LayoutCheck {
    std::vector<LayoutWell> Wells;
    // Σ* = the least over the pit of Σ_j ln(R / r_j), the check's least
    // search with a unit flow, and where it lies.
    double LeastSum = 0;
    PlanPoint LeastSumAt;
    // q_req = FlowTimesSum / Σ*, before rounding; infinite when Σ* = 0 (no
    // well reaches some point of the pit) or s_d cannot be reached.
    double RequiredFlow = 0;
    double RoundedRequiredFlow = 0;  // q_req rounded up to 0.01 m³/d
    double InflowShare = 0;          // 1.1 Q / n
    TypedFlow Typed;                 // the typed flow, when it was typed
    // q_d: max(q_req rounded, 1.1 Q / n) when solved, raised by 0.01 at a
    // time (at most a few) should the check's own comparison still read
    // the least drawdown a hair below s_d; the typed flow otherwise.
    double DesignFlow = 0;
    double TotalFlow = 0;                // n q_d
    WellField Field;                     // the wells pumping q_d: the map and the readout
    std::optional<DrawdownPoint> Least;  // the check's own least search at q_d

    Verdict Flow = Verdict::NotComputed;      // q_d <= q_lim, that is both of:
    Verdict Capacity = Verdict::NotComputed;  // q_d <= q
    Verdict Yield = Verdict::NotComputed;     // q_d <= q0 (a q0 beyond a double holds)
    Verdict Total = Verdict::NotComputed;     // n q_d >= 1.1 Q
    Verdict Levels = Verdict::NotComputed;    // every well's LevelHolds
    Verdict Drawdown = Verdict::NotComputed;  // least drawdown >= s_d, as the check compares
    Verdict Overall = Verdict::NotComputed;   // CombineVerdicts of the four

    // The drawdown at the pit's nine named points at q_d; absent with the
    // least.
    std::optional<PitPointDrawdowns> Points;

    // Wells that stand where a designer would look again, by their place in
    // Wells (J1 is 0). Pairs closer than 2 r_w, each pair once, the first
    // kMaxNamedWellPairs of them in the order of their first well, and how
    // many there are in all.
    std::vector<std::pair<std::size_t, std::size_t>> CloseWells;
    std::size_t CloseWellCount = 0;
    // Wells R or farther from every point of the pit: they lower nothing in it.
    std::vector<std::size_t> WellsOutOfReach;
};

inline constexpr std::size_t kMaxNamedWellPairs = 50;

// Checks the wells as they stand (any finite positions, inside the pit
// too, at most kMaxSearchedWells) with the flow solved or typed.
LayoutCheck CheckLayout(const LayoutBasis& basis, std::vector<PlanPoint> wells, TypedFlow typed = {});

// ---------------------------------------------------------------------------
// The recommended design
// ---------------------------------------------------------------------------

inline constexpr std::size_t kMaxRecommendedWells = 10000;

// Why there is no recommended design.
enum class NoDesign {
    InvalidSettings,  // ValidateCheckSettings refused a value
    Unreachable,      // R <= min(L, B) / 2 + e: no ring lowers the pit's centre
    DrawdownTooDeep,  // unconfined, s_d >= H
    TooManyWells,     // no count up to kMaxRecommendedWells
    Cancelled,        // the progress hook asked to stop
};

// "invalid-settings", "unreachable", "drawdown-too-deep", "too-many-wells",
// "cancelled": the report's codes, stable.
std::string_view NoDesignName(NoDesign reason);

// Standby wells beside a count of n: max(1, ceil(n / 10)), a practice
// default, not part of the count.
std::size_t StandbyWells(std::size_t count);

// Called with each count before it is tried, from the thread that solves;
// returning false stops the solve, which then reports Cancelled.
using SolveProgress = std::function<bool(std::size_t count)>;

struct RecommendedDesign {
    CheckSettings Settings;
    LayoutBasis Basis;
    std::optional<NoDesign> Reason;  // absent when a design was found
    std::size_t FirstCount = 0;      // max(1, ceil(1.1 Q / q_lim)), where the count started
    std::size_t WellCount = 0;       // n; 0 without a design
    std::size_t StandbyCount = 0;    // StandbyWells(n); 0 without a design
    LayoutCheck Layout;              // the ring of n wells; empty without a design
    // What the search did: counts whose least was searched, and counts
    // passed over because the drawdown at one point already proved them short.
    std::size_t Searched = 0;
    std::size_t Skipped = 0;
};

// The least count n, from FirstCount upward one by one, whose ring (the
// settings' offset and arrangement) passes CheckLayout with the solved
// flow: q_d <= q_lim and every well's level holds (the least drawdown
// then holds by construction, and is checked). The design must have
// succeeded (steps from ComputeDesignSteps with the natural logarithm).
// Never throws for any inputs; a design that cannot be found is a result
// with its Reason.
RecommendedDesign SolveRecommendedDesign(const DesignSteps& steps, const CheckSettings& settings,
                                         const SolveProgress& progress = {});

}  // namespace pitwell
