#include "pitwell/engine.h"

#include <array>
#include <cstddef>

namespace pitwell {
namespace {

// clang-format off
constexpr std::array kQuantityNames = {
    std::string_view("PitLength"),         std::string_view("PitWidth"),
    std::string_view("Permeability"),      std::string_view("Drawdown"),
    std::string_view("FilterLength"),      std::string_view("WellDiameter"),
    std::string_view("SettlingLength"),    std::string_view("WaterTableDepth"),
    std::string_view("AquiferThickness"),  std::string_view("DepthRatio"),
    std::string_view("EffectiveDepth"),    std::string_view("EquivalentRadius"),
    std::string_view("InfluenceRadius"),   std::string_view("ReachRadius"),
    std::string_view("CorrectedDrawdown"), std::string_view("LogTerm"),
    std::string_view("FilterRatio"),       std::string_view("PenetrationFactor"),
    std::string_view("TotalInflow"),       std::string_view("WellCapacity"),
    std::string_view("WellCount"),         std::string_view("WellDepth"),
    std::string_view("WellSpacing"),
};
// clang-format on
static_assert(kQuantityNames.size() == static_cast<std::size_t>(Quantity::WellSpacing) + 1);

std::string Describe(ErrorKind kind, Quantity quantity)
{
    std::string text;
    switch (kind) {
    case ErrorKind::DivisionByZero: text = "division by zero"; break;
    case ErrorKind::InvalidArgument: text = "invalid argument"; break;
    case ErrorKind::Overflow: text = "overflow"; break;
    }
    text += IsInput(quantity) ? " in the input " : " while computing ";
    text += QuantityName(quantity);
    return text;
}

}  // namespace

std::string_view ErrorKindName(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::DivisionByZero: return "DivisionByZero";
    case ErrorKind::InvalidArgument: return "InvalidArgument";
    case ErrorKind::Overflow: return "Overflow";
    }
    return "Unknown";
}

std::string_view QuantityName(Quantity quantity)
{
    const auto index = static_cast<std::size_t>(quantity);
    return index < kQuantityNames.size() ? kQuantityNames[index] : "Unknown";
}

bool IsInput(Quantity quantity)
{
    return static_cast<int>(quantity) <= static_cast<int>(Quantity::AquiferThickness);
}

CalculationError::CalculationError(ErrorKind kind, Quantity quantity)
    : kind_(kind), quantity_(quantity), message_(Describe(kind, quantity))
{}

}  // namespace pitwell
