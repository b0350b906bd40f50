// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The calculation's share of one arrow step, against the same step with the formulas evaluated
// in plain double arithmetic (the floor), in one run.
#include "Estimators.h"
#include "ResultsText.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>

namespace {

const std::array<std::string, 5> kInputs = {"2", "0,5", "1", "1,4", "1"};

lipid::LdlEstimates plainDoubleEstimates(const lipid::LipidInput& in)
{
    lipid::LdlEstimates e;
    e.amoris = (0.99 * in.ct * 100 + 18.53 - 0.1 * in.tg * 100 - 0.61 * in.apoA1 * 100) / 100;
    e.vldl = in.tg / 5;
    e.friedewald = in.ct - in.hdl - e.vldl;
    e.hattori = (0.94 * in.ct * 100 - 0.94 * in.hdl * 100 - 0.19 * in.tg * 100) / 100;
    e.planella = (2.58 * in.ct * 0.41 - 1.14 * in.tg * 0.32 + 1.7 * in.apoB - 0.27) / 2.58;
    e.wagner = (0.358 * in.ct * 100 + 0.776 * in.apoB * 100 - 0.149 * in.tg * 100) / 100;
    return e;
}

// One step's calculation: parse five texts, compute, format five estimates, build the text.
template <lipid::LdlEstimates (*Compute)(const lipid::LipidInput&)> void step(benchmark::State& state)
{
    for (auto _ : state) {
        std::array<double, 5> v{};
        for (std::size_t i = 0; i < 5; ++i) v[i] = lipid::parseValue(kInputs[i], ',');
        const auto e = plainDoubleEstimates({v[0], v[1], v[2], v[3], v[4]});
        const std::array<std::string, 5> out = {
            lipid::formatEstimate(e.amoris, ','), lipid::formatEstimate(e.friedewald, ','),
            lipid::formatEstimate(e.hattori, ','), lipid::formatEstimate(e.planella, ','),
            lipid::formatEstimate(e.wagner, ',')};
        std::string text = lipid::buildResultsText(
            {kInputs[0], kInputs[1], kInputs[2], kInputs[3], kInputs[4], out[0], out[1], out[2], out[3], out[4]});
        benchmark::DoNotOptimize(text);
    }
}

void wholeStep(benchmark::State& state)
{
    step<lipid::computeEstimates>(state);
}

// The floor: the same step with the formulas in plain double arithmetic.
void plainDoubleStep(benchmark::State& state)
{
    step<plainDoubleEstimates>(state);
}

BENCHMARK(wholeStep)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(plainDoubleStep)->Repetitions(5)->ReportAggregatesOnly(true);

// Keeps the medians so the ratio to the floor can be printed after the table.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.aggregate_name == "median") medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.medians["wholeStep"];
    const double floor = reporter.medians["plainDoubleStep"];
    if (ours > 0 && floor > 0)
        std::printf("\nwhole step %.0f ns (median), plain-double floor %.0f ns, ratio %.2f; target under 2000 ns\n",
                    ours, floor, ours / floor);
    benchmark::Shutdown();
    return 0;
}
