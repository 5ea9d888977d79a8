#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace tessaly::bench {

// Times a path against its baseline in the same run, interleaved iteration
// by iteration so that both see the same machine: the benchmark's own time
// is the path's (one path() per iteration), and it reports next to it the
// baseline's mean time per run, the ratio of the means path / baseline and
// the ratio it must stay within (checked by the reporter). A baseline much
// longer than its path may run every few iterations only. Other baselines
// may stand beside the path with no bound: each is reported as NAME_ms and
// ratio_NAME. Register with UseManualTime().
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
    // Another baseline, reported beside the bounded one.
    void beside(const std::string& name, const std::function<void()>& fn);

private:
    struct Beside {
        std::string name;
        double seconds = 0;
        long runs = 0;
    };
    benchmark::State& state_;
    double maxRatio_;
    double baselineSeconds_ = 0;
    double pathSeconds_ = 0;
    long baselineRuns_ = 0;
    long pathRuns_ = 0;
    std::vector<Beside> besides_;
};

// Counter names the reporter reads.
inline constexpr const char* baselineCounter = "baseline";
inline constexpr const char* ratioCounter = "ratio";
inline constexpr const char* maxRatioCounter = "max_ratio";
// The ratio to a baseline beside the bounded one is ratioPrefix + its name,
// its time per run its name + besideTimeSuffix (milliseconds).
inline constexpr const char* ratioPrefix = "ratio_";
inline constexpr const char* besideTimeSuffix = "_ms";

} // namespace tessaly::bench
