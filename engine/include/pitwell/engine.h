// The design engine of Pitwell: dewatering a rectangular foundation pit with
// tube wells by the big-well method. Plain values and free functions, no state.
#pragma once

#include <exception>
#include <string>
#include <string_view>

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

struct PitInflow {
    double TotalInflow = 0;
    PitGeometry Geometry;
};

struct WellLayout {
    double WellCapacity = 0;
    double WellCount = 0;
    double WellDepth = 0;
    double WellSpacing = 0;
};

enum class ErrorKind {
    DivisionByZero,
    InvalidArgument,
    Overflow,
};

// Which input or which computed quantity a calculation failed on. The names
// are stable: the window turns them into its own messages.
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
    WellSpacing,        // a
};

std::string_view ErrorKindName(ErrorKind kind);
std::string_view QuantityName(Quantity quantity);
bool IsInput(Quantity quantity);

// The one failure of the engine. No partial result accompanies it.
class CalculationError : public std::exception {
public:
    CalculationError(ErrorKind kind, Quantity quantity);

    ErrorKind Kind() const noexcept { return kind_; }
    Quantity Where() const noexcept { return quantity_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    ErrorKind kind_;
    Quantity quantity_;
    std::string message_;
};

// Reads the number at the start of a UTF-8 text; never rejects a text.
double ParseNumber(std::string_view text);

// The plain text form of a number, up to 15 significant digits.
std::string FormatNumber(double value);

// Total inflow Q and the geometry it came from.
PitInflow ComputePitInflow(const DesignInputs& inputs, WellType type);

// Capacity, count, depth and spacing of the wells for an inflow Q and the
// corrected drawdown s'.
WellLayout ComputeWellLayout(const DesignInputs& inputs, double totalInflow, double correctedDrawdown);

// The whole design: rejects negative, infinite and NaN inputs, then runs
// ComputePitInflow and ComputeWellLayout.
DesignResults RunDesign(const DesignInputs& inputs, WellType type);

}  // namespace pitwell
