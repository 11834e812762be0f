// Nine texts (one a line) and a well type (the first byte) through
// ParseNumber, ComputeDesignSteps and CheckDesign: a design that succeeds
// is checked without an exception, every number the check shows is
// finite, the verdicts agree with what was computed, and no point of the
// pit has less drawdown than the least point (beyond its 0.1 %).
#include "pitwell/design_check.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using namespace pitwell;

// Designs with more wells take too long for a fuzzer's many runs; the
// limits on wells have tests of their own.
constexpr double kMostWells = 200;

std::string_view NextLine(std::string_view& rest)
{
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return line;
}

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void RequireFinite(double value)
{
    Require(std::isfinite(value));
}

void CheckPoint(const DrawdownPoint& p, const VariantCheck& v)
{
    RequireFinite(p.X);
    RequireFinite(p.Y);
    RequireFinite(p.Drawdown);
    Require(p.Drawdown >= 0);
    if (v.Field.Type == Aquifer::Unconfined)
        Require(p.Drawdown <= v.Field.Thickness);
}

void RequireConsistent(const VariantCheck& v)
{
    Require(v.Overall == CombineVerdicts({v.Capacity, v.Yield, v.Drawdown}));
    if (!v.Computed) {
        Require(v.Capacity == Verdict::NotComputed && v.Yield == Verdict::NotComputed);
        Require(v.Omitted.has_value());
        return;
    }
    for (const double value : {v.TotalInflow, v.WellCapacity, v.UntruncatedCount, v.WellCount, v.WellSpacing,
                               v.FlowPerWell, v.SuppliedFlow, v.RequiredFlow})
        RequireFinite(value);
    Require(v.Capacity != Verdict::NotComputed);
    Require(v.Least.has_value() == (v.Drawdown != Verdict::NotComputed));
    Require(v.Least.has_value() == v.Shortfall.has_value());
    Require(v.Least || v.Omitted.has_value());
    Require(v.Points.has_value() == v.Drained.has_value());
    if (v.Least) {
        Require(v.Points.has_value());
        CheckPoint(*v.Least, v);
        RequireFinite(*v.Shortfall);
        Require(*v.Shortfall >= 0);
    }
    if (v.Points) {
        for (const DrawdownPoint& p : *v.Points) {
            CheckPoint(p, v);
            if (v.Least)
                Require(v.Least->Drawdown <= (p.Drawdown * 1.001) + 1e-12);
        }
    }
}

void RequireDrawable(const DrawdownMap& map)
{
    for (const double value : map.Grid.Values)
        RequireFinite(value);
    Require(std::count_if(map.Isolines.begin(), map.Isolines.end(),
                          [](const Isoline& i) { return i.Required; }) == 1);
    for (const Isoline& isoline : map.Isolines) {
        for (const Polyline& line : isoline.Lines) {
            Require(line.Points.size() >= 2);
            for (const PlanPoint& p : line.Points) {
                RequireFinite(p.X);
                RequireFinite(p.Y);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const auto type = static_cast<WellType>(data[0] % 4);
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    double values[9];
    for (double& value : values)
        value = ParseNumber(NextLine(rest));
    const DesignInputs inputs{values[0], values[1], values[2], values[3], values[4],
                              values[5], values[6], values[7], values[8]};
    DesignSteps steps;
    try {
        steps = ComputeDesignSteps(inputs, type);
    } catch (const CalculationError&) {
        return 0;
    }
    if (steps.Layout.WellCount > kMostWells)
        return 0;
    const DesignCheck check = CheckDesign(steps);
    if (check.Yield)
        RequireFinite(*check.Yield);
    for (const VariantCheck& v : check.Variants)
        RequireConsistent(v);
    for (const CheckNote& note : check.Notes) {
        Require(!note.Values.empty());
        for (const double value : note.Values)
            RequireFinite(value);
    }
    if (check.Map)
        RequireDrawable(*check.Map);
    else
        Require(check.MapOmitted.has_value());
    return 0;
}
