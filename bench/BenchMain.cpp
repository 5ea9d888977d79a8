// The benchmarks' main: an application object (offscreen) and a reporter
// that, after the usual table, lists every comparison with its verdict and
// every memory figure, and makes the run fail when a ratio misses its bound.
#include "bench/Comparison.h"
#include "engine/foundation/ProcessEnd.h"

#include <QApplication>
#include <QStandardPaths>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Gathers results while the benchmarks run and judges them at the end: ReportRuns() files what it
// is given under comparisons_, notRun_ or figures_, and Finalize() prints those lists and settles
// missed_.
class VerdictReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions the median speaks for the run.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            // An errored run may carry counters from before the error, so it is set aside before
            // any are read.
            if (run.error_occurred) {
                notRun_.push_back(run.benchmark_name() + ": " + run.error_message);
                continue;
            }
            const auto ratio = run.counters.find(tessaly::bench::ratioCounter);
            const auto bound = run.counters.find(tessaly::bench::maxRatioCounter);
            const auto base = run.counters.find(tessaly::bench::baselineCounter);
            // Comparison writes these three counters together; a run without them is looked
            // through for memory figures instead.
            if (ratio != run.counters.end() && bound != run.counters.end() && base != run.counters.end()) {
                // The adjusted time is per iteration in the run's own unit. Dividing by the
                // multiplier gives seconds: 250 µs / 1e6 * 1e3 = 0.25 ms. The baseline counter is
                // already in seconds.
                const double ms = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
                comparisons_.push_back({run.benchmark_name(), ms, base->second.value * 1e3, ratio->second.value,
                                        bound->second.value, besidesOf(run)});
                continue;
            }
            for (const auto& [name, counter] : run.counters) {
                if (name.rfind("bytes_per_", 0) == 0)
                    figures_.push_back({run.benchmark_name() + " " + name, counter.value});
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-58s %12s %12s %8s %8s  %s\n", "comparison", "time ms", "baseline ms", "ratio", "bound",
                    "verdict");
        for (const auto& c : comparisons_) {
            // A ratio equal to its bound passes. The unrounded values are compared, so 0.2504
            // against 0.25 prints as 0.250 and is still MISSED.
            const bool met = c.ratio <= c.bound;
            missed_ = missed_ || !met;
            std::printf("%-58s %12.3f %12.3f %8.3f %8.3f  %s\n", c.name.c_str(), c.ms, c.baselineMs, c.ratio, c.bound,
                        met ? "met" : "MISSED");
            for (const auto& b : c.besides)
                std::printf("  %-56s %12.3f %12.3f %8.3f %8s  %s\n", ("beside " + b.name).c_str(), c.ms, b.ms, b.ratio,
                            "-", "no bound");
        }
        for (const auto& line : notRun_)
            std::printf("%-58s NOT RUN\n", line.c_str());
        // A benchmark that stopped with an error fails the run just as a missed bound does.
        missed_ = missed_ || !notRun_.empty();
        if (!figures_.empty())
            std::printf("\n%-58s %12s\n", "memory", "bytes");
        for (const auto& f : figures_)
            std::printf("%-58s %12.0f\n", f.name.c_str(), f.value);
        std::fflush(stdout);
    }

    // Settled only by Finalize(); before that it is false whatever the runs showed.
    bool missed() const { return missed_; }

private:
    struct Beside {
        std::string name;
        double ms;
        double ratio;
    };
    struct Comparison {
        std::string name;
        double ms;
        double baselineMs;
        double ratio;
        double bound;
        std::vector<Beside> besides;
    };

    // The baselines reported beside the bounded one (Comparison::beside).
    static std::vector<Beside> besidesOf(const Run& run)
    {
        std::vector<Beside> besides;
        const std::string prefix = tessaly::bench::ratioPrefix;
        for (const auto& [name, counter] : run.counters) {
            // The trailing underscore of the prefix keeps out the bounded comparison's own "ratio"
            // counter.
            if (name.rfind(prefix, 0) != 0)
                continue;
            // For a baseline named "plain", "ratio_plain" gives "plain", whose time is then looked
            // up as "plain_ms", already in milliseconds.
            const std::string other = name.substr(prefix.size());
            const auto time = run.counters.find(other + tessaly::bench::besideTimeSuffix);
            if (time != run.counters.end())
                besides.push_back({other, time->second.value, counter.value});
        }
        return besides;
    }

    struct Figure {
        std::string name;
        double value;
    };
    std::vector<Comparison> comparisons_;
    std::vector<Figure> figures_;
    std::vector<std::string> notRun_;
    bool missed_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is built, which picks its platform then; a value given by
    // the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Sends the standard paths to Qt's test locations, so a run stays away from the user's own
    // settings and data.
    QStandardPaths::setTestModeEnabled(true);
    // Declared outside the block so that it outlives the application and the reporter, both
    // destroyed before endProcess().
    int result = 0;
    {
        QApplication app(argc, argv);
        benchmark::Initialize(&argc, argv);
        // Initialize() has removed the flags it knows, so whatever is left is an error: exit code
        // 2, against 1 for a missed bound.
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            return 2;
        VerdictReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        // RunSpecifiedBenchmarks() has called Finalize() by now, so the verdict is complete.
        result = reporter.missed() ? 1 : 0;
    }
    // On a desktop with a sound server the benchmarked tables play their
    // sounds through it, so the process ends as the client does.
    tessaly::endProcess(result);
}
