#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace tessaly::bench {

// Times a path against its baseline in the same run, interleaved iteration
// by iteration so that both see the same machine: the benchmark's own time
// is the path's (one path() per iteration), and it reports next to it the
// baseline's mean time per run, the ratio of the means path / baseline and
// the ratio it must stay within (checked by the reporter). A baseline much
// longer than its path may run every few iterations only. Register with
// UseManualTime().
class Comparison {
public:
    Comparison(benchmark::State& state, double maxRatio) : state_(state), maxRatio_(maxRatio) {}
    ~Comparison();

    // Returns the seconds fn took.
    static double time(const std::function<void()>& fn);

    void baseline(const std::function<void()>& fn)
    {
        baselineSeconds_ += time(fn);
        ++baselineRuns_;
    }
    void path(const std::function<void()>& fn)
    {
        const double seconds = time(fn);
        pathSeconds_ += seconds;
        ++pathRuns_;
        state_.SetIterationTime(seconds);
    }
private:
    benchmark::State& state_;
    double maxRatio_;
    double baselineSeconds_ = 0;
    double pathSeconds_ = 0;
    long baselineRuns_ = 0;
    long pathRuns_ = 0;
};

// Counter names the reporter reads.
inline constexpr const char* baselineCounter = "baseline";
inline constexpr const char* ratioCounter = "ratio";
inline constexpr const char* maxRatioCounter = "max_ratio";

} // namespace tessaly::bench
