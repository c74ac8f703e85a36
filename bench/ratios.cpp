// The benchmarks' main: runs them as usual and then prints each figure that
// has a yardstick as a ratio to it (ratio_reporter.h).

#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

namespace {

using quarnel::bench::Ratio;

// What each figure is measured against.
constexpr Ratio kRatios[] = {
    {"BM_Calc3BVExpert", "BM_Plain3BVExpert", "3BV of an Expert board, to the literal procedure"},
    {"BM_Calc3BVExpert", "BM_DealAloneExpert", "3BV of an Expert board, to the deal alone"},
    {"BM_Calc3BVExpertBaseline", "BM_DealAloneExpert", "the same, baseline instructions only, to the deal alone"},
    {"BM_Calc3BVExpertWords", "BM_DealAloneExpert", "the same, plain words only, to the deal alone"},
    {"BM_Calc3BVExpertInPlay", "BM_Plain3BVExpert", "3BV of a board in play, to the literal procedure"},
    {"BM_SearchStepFast", "BM_DealAloneExpert", "one search step (deal and 3BV), to the deal alone"},
    {"BM_SearchStepFastBaseline", "BM_DealAloneExpert", "the same, baseline instructions only, to the deal alone"},
    {"BM_RecordEvent", "BM_PushBackEvent", "one input event recorded, to a plain push_back of it"},
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    quarnel::bench::RatioReporter reporter(kRatios);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
