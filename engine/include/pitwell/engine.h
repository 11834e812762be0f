// The design engine of Pitwell: dewatering a rectangular foundation pit with
// tube wells by the big-well method. Plain values and free functions, no state.
#pragma once

#include <array>
#include <cstddef>
#include <exception>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pitwell {

// The nine design inputs, in metres except the permeability (m/d).
struct DesignInputs {
    double PitLength = 0;         // L
    double PitWidth = 0;          // B
    double Permeability = 0;      // k
    double Drawdown = 0;          // s
    double FilterLength = 0;      // l
    double WellDiameter = 0;      // d
    double SettlingLength = 0;    // l_s
    double WaterTableDepth = 0;   // h_w
    double AquiferThickness = 0;  // M
};

enum class WellType {
    UnconfinedIncomplete,
    UnconfinedComplete,
    ConfinedIncomplete,
    ConfinedComplete,
};

// The five design results. Flows in m³/d, lengths in metres.
struct DesignResults {
    double TotalInflow = 0;   // Q
    double WellCapacity = 0;  // q
    double WellCount = 0;     // n, a whole number
    double WellDepth = 0;     // H_w
    double WellSpacing = 0;   // a
};

// Intermediate quantities of one inflow calculation, in metres except LogTerm.
struct PitGeometry {
    double EffectiveDepth = 0;     // H0, unconfined incomplete wells only
    double EquivalentRadius = 0;   // r0
    double InfluenceRadius = 0;    // R
    double ReachRadius = 0;        // R0 = r0 + R
    double CorrectedDrawdown = 0;  // s' = s + 0.1 r0
    double LogTerm = 0;            // F
};

// One row of a table that picks a value by the range a quantity falls in:
// the row holds every x <= UpTo that no earlier row holds, so each upper
// bound belongs to its own row. The last row is unbounded.
struct RangeRow {
    double UpTo = 0;
    double Value = 0;
};

inline constexpr double kUnbounded = std::numeric_limits<double>::infinity();

// The depth factor f by the ratio s / (s + l). The two upper rows both carry
// 1.85: the factor stops growing above a ratio of 0.5.
inline constexpr std::array<RangeRow, 5> kDepthFactors = {{
    {0.2, 1.3},
    {0.3, 1.5},
    {0.5, 1.7},
    {0.8, 1.85},
    {kUnbounded, 1.85},
}};

// The divisor alpha of the single-well capacity by the permeability k (m/d).
inline constexpr std::array<RangeRow, 4> kCapacityDivisors = {{
    {5, 130},
    {15, 100},
    {30, 70},
    {kUnbounded, 50},
}};

// The method's constants, each used by the formula it belongs to and
// printed on the calculation sheet from here, so that the sheet's prose
// and the arithmetic cannot part.
// pi in r0 = sqrt(L B / pi): the method takes 3.14, not the true pi.
inline constexpr double kMethodPi = 3.14;
// The hydraulic gradient i in s' = s + i r0, 1/10.
inline constexpr double kHydraulicGradient = 0.1;
// The coefficients of the inflow formulas, paired with the natural
// logarithm: 1.366 k (2H - s') s' / F for unconfined wells, 2.73 k M s' / F
// for confined ones.
inline constexpr double kUnconfinedInflowFactor = 1.366;
inline constexpr double kConfinedInflowFactor = 2.73;
// q = 24000 l d / alpha, m³/d.
inline constexpr double kWellCapacityFactor = 24000;
// The count carries a margin on the inflow: n = trunc((Q / q) x 1.1).
inline constexpr double kInflowMargin = 1.1;
// H_w = 0.2 + h_w + s' + l + l_s + 5: the lengths added above the water
// table and below the settling pipe, in metres.
inline constexpr double kWellDepthTop = 0.2;
inline constexpr double kWellDepthBottom = 5;

// The row of `rows` that holds x; a NaN falls in the last.
constexpr std::size_t RowOf(std::span<const RangeRow> rows, double x)
{
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        if (x <= rows[i].UpTo)
            return i;
    }
    return rows.size() - 1;
}

// The radius the log term F sets against r0: R while r0 < R, otherwise the
// reach radius R0 = r0 + R, which keeps F positive.
enum class LogTermRadius { InfluenceRadius, ReachRadius };

// The inflow and what it was computed from. The factors are those of the
// well type: the depth ratio, f and h only for the unconfined incomplete
// well, p1 and p2 only for the two incomplete wells; the others stay 0.
struct PitInflow {
    double TotalInflow = 0;
    PitGeometry Geometry;
    double DepthRatio = 0;         // s / (s + l)
    double DepthFactor = 0;        // f
    double PartialDepth = 0;       // h = H0 - s'
    double FilterRatio = 0;        // p1
    double PenetrationFactor = 0;  // p2
    // The row of kDepthFactors that f was taken from, and the radius F took.
    std::size_t DepthFactorRow = 0;
    LogTermRadius LogTermOuter = LogTermRadius::InfluenceRadius;
};

struct WellLayout {
    double WellCapacity = 0;
    double WellCount = 0;
    double WellDepth = 0;
    double WellSpacing = 0;
    double CapacityDivisor = 0;          // alpha
    std::size_t CapacityDivisorRow = 0;  // the row of kCapacityDivisors alpha was taken from
    double UntruncatedCount = 0;         // (Q / q) x 1.1, before the count is truncated
};

// The logarithm of the log term F. The design takes the natural logarithm;
// base 10 is there only to show what the textbooks' pairing of 1.366 and
// 2.73 with the common logarithm would give.
enum class Logarithm { Natural, Base10 };

// Every step of one design, from which the five results follow: what a
// calculation sheet shows, and what the window's results are taken from.
struct DesignSteps {
    DesignInputs Inputs;
    WellType Type = WellType::ConfinedComplete;
    Logarithm Log = Logarithm::Natural;
    PitInflow Inflow;
    WellLayout Layout;
};

// The five results of a design's steps: Q from the inflow, the rest from the layout.
DesignResults ResultsOf(const DesignSteps& steps);

enum class ErrorKind {
    DivisionByZero,
    InvalidArgument,
    Overflow,
};

// Which input or which computed quantity a calculation failed on. The
// names are stable: the window turns them into its own messages. Every
// quantity has one row in kQuantities below, in the order listed here.
enum class Quantity {
    // Inputs, in the order the window reads them.
    PitLength,
    PitWidth,
    Permeability,
    Drawdown,
    FilterLength,
    WellDiameter,
    SettlingLength,
    WaterTableDepth,
    AquiferThickness,
    // Computed quantities, in the order they are computed.
    DepthRatio,         // s / (s + l)
    EffectiveDepth,     // H0
    EquivalentRadius,   // r0
    InfluenceRadius,    // R
    ReachRadius,        // R0
    CorrectedDrawdown,  // s'
    LogTerm,            // F
    FilterRatio,        // p1 = sqrt(l / h) or sqrt(l / M)
    PenetrationFactor,  // p2 = fourth root of (2h - l) / h or (2M - l) / M
    TotalInflow,        // Q
    WellCapacity,       // q
    WellCount,          // n
    WellDepth,          // H_w
    WellSpacing,        // a; keep it last, or change kLastQuantity
};
inline constexpr Quantity kLastQuantity = Quantity::WellSpacing;

struct QuantityInfo {
    Quantity quantity;
    std::string_view name;
    double DesignInputs::*input;  // the field an input is read into; nullptr when computed
};

// clang-format off
inline constexpr std::array kQuantities = std::to_array<QuantityInfo>({
    {Quantity::PitLength,         "PitLength",         &DesignInputs::PitLength},
    {Quantity::PitWidth,          "PitWidth",          &DesignInputs::PitWidth},
    {Quantity::Permeability,      "Permeability",      &DesignInputs::Permeability},
    {Quantity::Drawdown,          "Drawdown",          &DesignInputs::Drawdown},
    {Quantity::FilterLength,      "FilterLength",      &DesignInputs::FilterLength},
    {Quantity::WellDiameter,      "WellDiameter",      &DesignInputs::WellDiameter},
    {Quantity::SettlingLength,    "SettlingLength",    &DesignInputs::SettlingLength},
    {Quantity::WaterTableDepth,   "WaterTableDepth",   &DesignInputs::WaterTableDepth},
    {Quantity::AquiferThickness,  "AquiferThickness",  &DesignInputs::AquiferThickness},
    {Quantity::DepthRatio,        "DepthRatio",        nullptr},
    {Quantity::EffectiveDepth,    "EffectiveDepth",    nullptr},
    {Quantity::EquivalentRadius,  "EquivalentRadius",  nullptr},
    {Quantity::InfluenceRadius,   "InfluenceRadius",   nullptr},
    {Quantity::ReachRadius,       "ReachRadius",       nullptr},
    {Quantity::CorrectedDrawdown, "CorrectedDrawdown", nullptr},
    {Quantity::LogTerm,           "LogTerm",           nullptr},
    {Quantity::FilterRatio,       "FilterRatio",       nullptr},
    {Quantity::PenetrationFactor, "PenetrationFactor", nullptr},
    {Quantity::TotalInflow,       "TotalInflow",       nullptr},
    {Quantity::WellCapacity,      "WellCapacity",      nullptr},
    {Quantity::WellCount,         "WellCount",         nullptr},
    {Quantity::WellDepth,         "WellDepth",         nullptr},
    {Quantity::WellSpacing,       "WellSpacing",       nullptr},
});
// clang-format on

inline constexpr std::size_t kInputCount = 9;

namespace detail {

// Row i describes quantity i, the inputs come first, and each of the nine
// fields of DesignInputs is named by exactly one of them.
constexpr bool QuantityTableIsWhole()
{
    if (kQuantities.size() != static_cast<std::size_t>(kLastQuantity) + 1)
        return false;
    for (std::size_t i = 0; i < kQuantities.size(); ++i) {
        if (static_cast<std::size_t>(kQuantities[i].quantity) != i || kQuantities[i].name.empty())
            return false;
        if ((kQuantities[i].input != nullptr) != (i < kInputCount))
            return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (kQuantities[i].input != nullptr && kQuantities[i].input == kQuantities[j].input)
                return false;
        }
    }
    return sizeof(DesignInputs) == kInputCount * sizeof(double);
}
static_assert(QuantityTableIsWhole(), "kQuantities must list every Quantity once, in order, inputs first");

}  // namespace detail

constexpr const QuantityInfo& Describe(Quantity quantity)
{
    return kQuantities[static_cast<std::size_t>(quantity)];
}

// The nine inputs in the order the window reads them.
constexpr std::span<const QuantityInfo, kInputCount> InputQuantities()
{
    return std::span(kQuantities).first<kInputCount>();
}

std::string_view ErrorKindName(ErrorKind kind);
std::string_view QuantityName(Quantity quantity);
bool IsInput(Quantity quantity);

// Why a step failed, as the failing step itself sees it; what the engineer
// is told to change follows from it. The general reasons come first, then
// those of particular steps in the order the steps run.
enum class FailureReason {
    NegativeInput,                      // an input below 0, or no number at all
    InfiniteInput,                      // an input beyond the range of a double
    OutOfRange,                         // a step's result beyond the range of a double
    NegativeSquareRoot,                 // the square root of a negative number
    NonPositiveLogarithm,               // the logarithm of a radius that is not positive
    DrawdownAndFilterZero,              // s + l = 0 in the depth ratio
    EquivalentRadiusZero,               // r0 = 0: L or B is 0, or L x B is below the precision of a double
    InfluenceRadiusZero,                // F = 0 because R = 0: k, s or the thickness is 0
    ReachRadiusEqualsEquivalentRadius,  // F = 0 because r0 + R equals r0 within precision
    InfluenceRadiusEqualsEquivalentRadius,   // F = 0 because R equals r0 within precision
    CorrectedDrawdownEqualsEffectiveDepth,   // h = H0 - s' = 0
    CorrectedDrawdownExceedsEffectiveDepth,  // h = H0 - s' < 0
    AquiferThicknessZero,                    // M = 0 in l / M
    FilterBeyondTwicePartialDepth,           // l > 2h
    FilterBeyondTwiceAquiferThickness,       // l > 2M
    NegativeInflow,                          // Q < 0: s' beyond twice M for the unconfined complete well
    WellCapacityZero,                        // q = 0 in Q / q
    WellCountZero,                           // n = 0 in the spacing: the pit needs less than one well
};
inline constexpr FailureReason kLastFailureReason = FailureReason::WellCountZero;

// The one failure of the engine. No partial result accompanies it.
class CalculationError : public std::exception {
public:
    CalculationError(ErrorKind kind, Quantity quantity, FailureReason reason);

    ErrorKind Kind() const noexcept { return kind_; }
    Quantity Where() const noexcept { return quantity_; }
    FailureReason Reason() const noexcept { return reason_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    ErrorKind kind_;
    Quantity quantity_;
    FailureReason reason_;
    std::string message_;
};

// Reads the number at the start of a UTF-8 text; never rejects a text.
double ParseNumber(std::string_view text);
// The same number, or nothing where the text does not start with one
// ("", "abc", "."), which ParseNumber reads as 0.
std::optional<double> LeadingNumber(std::string_view text);

// The plain text form of a number, up to 15 significant digits.
std::string FormatNumber(double value);

// Total inflow Q and the geometry it came from.
PitInflow ComputePitInflow(const DesignInputs& inputs, WellType type, Logarithm log = Logarithm::Natural);

// Capacity, count, depth and spacing of the wells for an inflow Q and the
// corrected drawdown s'.
WellLayout ComputeWellLayout(const DesignInputs& inputs, double totalInflow, double correctedDrawdown);

// The whole design, step by step: rejects negative, infinite and NaN
// inputs, then runs ComputePitInflow and ComputeWellLayout.
DesignSteps ComputeDesignSteps(const DesignInputs& inputs, WellType type, Logarithm log = Logarithm::Natural);

// The five results of ComputeDesignSteps.
DesignResults RunDesign(const DesignInputs& inputs, WellType type);

// Where n wells stand on the perimeter of an L by B pit, in metres from its
// top-left corner (x along L, y along B): the first at that corner, the
// others at equal steps of (2L + 2B) / n clockwise along the perimeter.
// Empty unless 1 <= n <= kMaxPlottedWells and L, B are positive and finite.
struct PlanPoint {
    double X = 0;
    double Y = 0;

    bool operator==(const PlanPoint&) const = default;
};
inline constexpr double kMaxPlottedWells = 10000;
std::vector<PlanPoint> WellPositions(double length, double width, double count);
// The same positions with another limit on n: the design check computes
// drawdowns for more wells than the plan draws.
std::vector<PlanPoint> WellPositions(double length, double width, double count, double maxCount);

// Text of a number with `digits` significant digits (trailing zeros dropped),
// in the same form as FormatNumber.
std::string FormatSignificant(double value, int digits);

}  // namespace pitwell
