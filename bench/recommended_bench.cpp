// The recommended design: the solve for the worked example, for designs of
// about a thousand wells, and for the worst search there is (every count up
// to 10,000 tried and failed); a layout of hand-placed wells checked.
#include "pitwell/recommended_design.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace pitwell;

const DesignInputs kExample{60, 40, 10, 6, 6, 0.4, 4, 2, 20};

void Report(benchmark::State& state, const RecommendedDesign& design)
{
    state.counters["wells"] = static_cast<double>(design.WellCount);
    state.counters["from"] = static_cast<double>(design.FirstCount);
    state.counters["searched"] = static_cast<double>(design.Searched);
    state.counters["skipped"] = static_cast<double>(design.Skipped);
}

void Solve(benchmark::State& state, const DesignInputs& inputs, WellType type, const CheckSettings& settings)
{
    const DesignSteps steps = ComputeDesignSteps(inputs, type);
    RecommendedDesign design;
    for ([[maybe_unused]] auto _ : state) {
        design = SolveRecommendedDesign(steps, settings);
        benchmark::DoNotOptimize(design);
    }
    Report(state, design);
}

// The worked example: 9 wells (8 for the unconfined wells), from 6 (or 4).
void BM_SolveWorkedExample(benchmark::State& state, WellType type, double offset)
{
    CheckSettings settings;
    settings.WellOffset = offset;
    Solve(state, kExample, type, settings);
}
BENCHMARK_CAPTURE(BM_SolveWorkedExample, ConfinedComplete, WellType::ConfinedComplete, 0.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SolveWorkedExample, ConfinedCompleteOffset, WellType::ConfinedComplete, 1.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SolveWorkedExample, UnconfinedIncomplete, WellType::UnconfinedIncomplete, 0.0)
    ->Unit(benchmark::kMillisecond);

// About a thousand wells. Well points (d = 0.05 m, a metre of filter, a
// metre of settling) a metre outside a 170 x 110 m pit: 970 wells, the
// count started at 872 from the inflow. The worked example's pit ringed
// with wells of 0.1 m and 0.2 m of filter: 950 wells from 605, where the
// drawdown, not the inflow, sets the count.
void BM_SolveThousandWells(benchmark::State& state, DesignInputs inputs, std::size_t expected)
{
    CheckSettings settings;
    settings.WellOffset = 1;
    Solve(state, inputs, WellType::ConfinedComplete, settings);
    if (state.counters["wells"] != static_cast<double>(expected))
        state.SkipWithError("the benchmark's design has another well count");
}
BENCHMARK_CAPTURE(BM_SolveThousandWells, WellPoints, DesignInputs{170, 110, 10, 6, 1, 0.05, 1, 2, 20}, 970)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SolveThousandWells, ThinWells, DesignInputs{60, 40, 10, 6, 0.2, 0.1, 4, 2, 20}, 953)
    ->Unit(benchmark::kMillisecond);

// The worst search: an excavation 14.5 m deep (s_d = 13 m) that no well of
// the design can serve, its water then standing below its filter at every
// count; each of the counts from 6 to 10,000 is tried and passed over.
void BM_SolveNoDesign(benchmark::State& state)
{
    CheckSettings settings;
    settings.ExcavationDepth = 14.5;
    Solve(state, kExample, WellType::ConfinedComplete, settings);
}
BENCHMARK(BM_SolveNoDesign)->Unit(benchmark::kMillisecond)->Iterations(3);

// A layout placed by hand, checked with the flow solved: three quarters of
// n wells on a ring a metre outside the worked example's pit, a quarter on
// a grid inside it (the area is searched).
void BM_CheckLayout(benchmark::State& state)
{
    const LayoutBasis basis = MakeLayoutBasis(ComputeDesignSteps(kExample, WellType::ConfinedComplete), {});
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::size_t inside = n / 4;
    std::vector<PlanPoint> wells = RingPositions(60, 40, 1, Arrangement::CornersFirst, n - inside);
    const auto columns = static_cast<std::size_t>(std::ceil(std::sqrt(1.5 * static_cast<double>(inside))));
    const std::size_t rows = (inside + columns - 1) / columns;
    for (std::size_t i = 0; i < inside; ++i) {
        const std::size_t column = i % columns;
        const std::size_t row = i / columns;
        const double x =
            static_cast<double>(column) / static_cast<double>(std::max<std::size_t>(columns - 1, 1));
        const double y = static_cast<double>(row) / static_cast<double>(std::max<std::size_t>(rows - 1, 1));
        wells.push_back({5 + (50 * x), 5 + (30 * y)});
    }
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(CheckLayout(basis, wells));
}
BENCHMARK(BM_CheckLayout)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
