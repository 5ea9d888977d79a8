#include "bench/Comparison.h"

namespace tessaly::bench {

Comparison::~Comparison()
{
    const double iterations = double(state_.iterations());
    if (iterations == 0 || baselineSeconds_ == 0)
        return;
    const double baselinePerIteration = baselineSeconds_ / iterations;
    state_.counters[baselineCounter] = benchmark::Counter(baselinePerIteration);
    state_.counters[ratioCounter] = benchmark::Counter(pathSeconds_ / iterations / baselinePerIteration);
    state_.counters[maxRatioCounter] = benchmark::Counter(maxRatio_);
}

double Comparison::time(const std::function<void()>& fn)
{
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace tessaly::bench
