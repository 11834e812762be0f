// The design check: the design variant's points, least point and map, the
// whole check with its three variants, and one readout under the mouse.
// The wells are those of the worked example with a narrower well (a
// smaller capacity, so more wells), in the worked example's pit (every
// point within R of every well: the perimeter is searched) or in a pit ten
// times larger (R reaches only part of it: the area is searched).
#include "pitwell/design_check.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using namespace pitwell;

const DesignInputs kExample{60, 40, 10, 6, 6, 0.4, 4, 2, 20};

// The worked example, or the same with the pit ten times larger, with the
// well diameter chosen so that the count is `wells` ((Q / q) x 1.1 lands
// half-way between two whole numbers). The confined complete inflow does
// not depend on the diameter.
DesignSteps StepsWith(double wells, bool largePit)
{
    DesignInputs in = kExample;
    if (largePit) {
        in.PitLength *= 10;
        in.PitWidth *= 10;
    }
    if (wells != 5 || largePit) {
        const DesignSteps first = ComputeDesignSteps(in, WellType::ConfinedComplete);
        const double alpha = first.Layout.CapacityDivisor;
        in.WellDiameter =
            (1.1 * first.Inflow.TotalInflow * alpha) / (24000 * in.FilterLength * (wells + 0.5));
    }
    DesignSteps steps = ComputeDesignSteps(in, WellType::ConfinedComplete);
    if (steps.Layout.WellCount != wells)
        throw std::logic_error("the benchmark's design has another well count");
    return steps;
}

// What the window and the sheet need of the design as computed: its nine
// points, its least point and its map.
void BM_DesignVariant(benchmark::State& state, bool largePit)
{
    const DesignSteps steps = StepsWith(static_cast<double>(state.range(0)), largePit);
    const DesignInputs& in = steps.Inputs;
    const double flow = (1.1 * steps.Inflow.TotalInflow) / steps.Layout.WellCount;
    for ([[maybe_unused]] auto _ : state) {
        const WellField field = DesignWellField(steps, steps.Layout.WellCount, flow);
        benchmark::DoNotOptimize(DrawdownAtPitPoints(field, in.PitLength, in.PitWidth));
        benchmark::DoNotOptimize(LeastDrawdown(field, in.PitLength, in.PitWidth));
        benchmark::DoNotOptimize(ComputeDrawdownMap(field, in.PitLength, in.PitWidth, in.Drawdown));
    }
}
BENCHMARK_CAPTURE(BM_DesignVariant, Pit, false)->Arg(5)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DesignVariant, LargePit, true)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Its two costly parts apart.
void BM_LeastDrawdown(benchmark::State& state, bool largePit)
{
    const DesignSteps steps = StepsWith(static_cast<double>(state.range(0)), largePit);
    const double flow = (1.1 * steps.Inflow.TotalInflow) / steps.Layout.WellCount;
    const WellField field = DesignWellField(steps, steps.Layout.WellCount, flow);
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(LeastDrawdown(field, steps.Inputs.PitLength, steps.Inputs.PitWidth));
}
BENCHMARK_CAPTURE(BM_LeastDrawdown, Pit, false)->Arg(5)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LeastDrawdown, LargePit, true)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_DrawdownMap(benchmark::State& state)
{
    const DesignSteps steps = StepsWith(static_cast<double>(state.range(0)), false);
    const double flow = (1.1 * steps.Inflow.TotalInflow) / steps.Layout.WellCount;
    const WellField field = DesignWellField(steps, steps.Layout.WellCount, flow);
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(ComputeDrawdownMap(field, 60, 40, 6));
}
BENCHMARK(BM_DrawdownMap)->Arg(5)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The whole check: three variants, each with its points and least point,
// the notes, and the design's map (the window and the sheet), or no map
// (the command line's report).
void BM_CheckDesign(benchmark::State& state, bool withMap)
{
    const DesignSteps steps = StepsWith(static_cast<double>(state.range(0)), false);
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(CheckDesign(steps, {.WithMap = withMap}));
}
BENCHMARK_CAPTURE(BM_CheckDesign, WithMap, true)
    ->Arg(5)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckDesign, Report, false)
    ->Arg(5)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

// One readout under the mouse: DrawdownAt, one logarithm a well.
void BM_DrawdownAt(benchmark::State& state)
{
    const DesignSteps steps = StepsWith(static_cast<double>(state.range(0)), false);
    const double flow = (1.1 * steps.Inflow.TotalInflow) / steps.Layout.WellCount;
    const WellField field = DesignWellField(steps, steps.Layout.WellCount, flow);
    PlanPoint at{31.7, 12.9};
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(at);
        benchmark::DoNotOptimize(DrawdownAt(field, at));
    }
}
BENCHMARK(BM_DrawdownAt)->Arg(5)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
