#include "bench/Comparison.h"

namespace tessaly::bench {

Comparison::~Comparison()
{
    if (pathRuns_ == 0 || baselineRuns_ == 0 || baselineSeconds_ == 0)
        return;
    const double baselinePerRun = baselineSeconds_ / double(baselineRuns_);
    state_.counters[baselineCounter] = benchmark::Counter(baselinePerRun);
    state_.counters[ratioCounter] = benchmark::Counter(pathSeconds_ / double(pathRuns_) / baselinePerRun);
    state_.counters[maxRatioCounter] = benchmark::Counter(maxRatio_);
}

double Comparison::time(const std::function<void()>& fn)
{
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace tessaly::bench
