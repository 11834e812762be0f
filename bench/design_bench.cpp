// RunDesign against a bare evaluation of the same formulas with no checks:
// what the step-by-step checking costs.
#include "pitwell/engine.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using pitwell::DesignInputs;
using pitwell::WellType;

const DesignInputs kExample{60, 40, 10, 6, 6, 0.4, 4, 2, 20};

// The confined complete well, the formulas as plain expressions.
double BareConfinedComplete(const DesignInputs& in, double* results)
{
    // Radius of the circle with the pit's area: 60 x 40 gives about 27.6.
    const double r0 = std::sqrt((in.PitLength * in.PitWidth) / 3.14);
    const double R = (2 * in.Drawdown) * std::sqrt(in.Permeability * in.AquiferThickness);
    const double sp = in.Drawdown + 0.1 * r0;
    // The example has R about 169.7, so the first form applies and F is about 1.81. When R is
    // positive but not above r0, the first form would be zero or negative; the second stays
    // positive, and Q is divided by F.
    const double F = r0 < R ? std::log(R) - std::log(r0) : std::log(r0 + R) - std::log(r0);
    const double Q = (((2.73 * in.Permeability) * in.AquiferThickness) * sp) / F;
    const double k = in.Permeability;
    const double alpha = k <= 5 ? 130 : k <= 15 ? 100 : k <= 30 ? 70 : 50;
    const double q = ((24000 * in.FilterLength) * in.WellDiameter) / alpha;
    const double n = std::trunc((Q / q) * 1.1);
    // The caller must provide room for five doubles.
    results[0] = Q;
    results[1] = q;
    results[2] = n;
    results[3] = ((((0.2 + in.WaterTableDepth) + sp) + in.FilterLength) + in.SettlingLength) + 5;
    results[4] = ((2 * in.PitLength) + (2 * in.PitWidth)) / n;
    return results[4];
}

void BM_RunDesign(benchmark::State& state)
{
    DesignInputs in = kExample;
    for ([[maybe_unused]] auto _ : state) {
        // Makes the compiler treat the input as changed on each pass, so the work cannot be folded
        // to a constant or moved out of the loop.
        benchmark::DoNotOptimize(in);
        benchmark::DoNotOptimize(pitwell::RunDesign(in, WellType::ConfinedComplete));
    }
}
BENCHMARK(BM_RunDesign);

void BM_BareFormulas(benchmark::State& state)
{
    DesignInputs in = kExample;
    double results[5];
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(in);
        benchmark::DoNotOptimize(BareConfinedComplete(in, results));
    }
}
BENCHMARK(BM_BareFormulas);

// One iteration runs four designs, so divide its time by four before comparing it with
// BM_RunDesign. The cast relies on WellType's values being 0 to 3.
void BM_RunDesignAllTypes(benchmark::State& state)
{
    DesignInputs in = kExample;
    for ([[maybe_unused]] auto _ : state) {
        for (int type = 0; type < 4; ++type) {
            benchmark::DoNotOptimize(in);
            benchmark::DoNotOptimize(pitwell::RunDesign(in, static_cast<WellType>(type)));
        }
    }
}
BENCHMARK(BM_RunDesignAllTypes);

// Times both directions together, on a number of 15 significant digits.
void BM_ParseAndFormat(benchmark::State& state)
{
    for ([[maybe_unused]] auto _ : state) {
        const double value = pitwell::ParseNumber("2637.27220871127");
        benchmark::DoNotOptimize(pitwell::FormatNumber(value));
    }
}
BENCHMARK(BM_ParseAndFormat);

}  // namespace

BENCHMARK_MAIN();
