/*
 * Sums the timed runs and turns them into counters on the benchmark's state when the Comparison is
 * destroyed, which therefore has to happen while that state still exists.
 */
#include "bench/Comparison.h"

#include <algorithm>

namespace tessaly::bench {

Comparison::~Comparison()
{
    // With nothing timed there is no mean to divide by, so no counters are written.
    if (pathRuns_ == 0 || baselineRuns_ == 0 || baselineSeconds_ == 0)
        return;
    const double pathPerRun = pathSeconds_ / double(pathRuns_);
    for (const Beside& other : besides_) {
        if (other.runs == 0 || other.seconds == 0)
            continue;
        const double perRun = other.seconds / double(other.runs);
        // Milliseconds here, seconds for the bounded baseline: 0.004 s over 2 runs gives 2, and a
        // path of 0.001 s a ratio of 0.5.
        state_.counters[other.name + besideTimeSuffix] = benchmark::Counter(perRun * 1e3);
        state_.counters[ratioPrefix + other.name] = benchmark::Counter(pathPerRun / perRun);
    }
    const double baselinePerRun = baselineSeconds_ / double(baselineRuns_);
    state_.counters[baselineCounter] = benchmark::Counter(baselinePerRun);
    state_.counters[ratioCounter] = benchmark::Counter(pathPerRun / baselinePerRun);
    state_.counters[maxRatioCounter] = benchmark::Counter(maxRatio_);
}

void Comparison::beside(const std::string& name, const std::function<void()>& fn)
{
    auto other = std::find_if(besides_.begin(), besides_.end(), [&name](const Beside& b) { return b.name == name; });
    // The first call under a name adds its entry; later ones add to it.
    if (other == besides_.end())
        other = besides_.insert(besides_.end(), Beside{name});
    other->seconds += time(fn);
    ++other->runs;
}

double Comparison::time(const std::function<void()>& fn)
{
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace tessaly::bench
