#include "engine/foundation/Engine.h"
#include "tests/support/EngineFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tessaly;

namespace {

std::vector<std::string>* g_events = nullptr;

struct First {
    First() { g_events->push_back("make first"); }
    ~First() { g_events->push_back("drop first"); }
};
struct Second {
    explicit Second(Engine& e) : first(e.service<First>()) { g_events->push_back("make second"); }
    ~Second() { g_events->push_back("drop second"); }
    First& first;
};

} // namespace

TEST(Engine, ServicesAreMadeOnceAndDroppedLastMadeFirst)
{
    std::vector<std::string> events;
    g_events = &events;
    {
        Engine engine;
        auto& second = engine.service<Second>();
        EXPECT_EQ(&second, &engine.service<Second>());
        EXPECT_EQ(&second.first, engine.find<First>());
        EXPECT_TRUE(Engine::exists());
    }
    EXPECT_FALSE(Engine::exists());
    EXPECT_EQ(events, (std::vector<std::string>{"make first", "make second", "drop second", "drop first"}));
    g_events = nullptr;
}

TEST(Engine, ProvideReplacesAnInstalledImplementation)
{
    struct Presenter {
        virtual ~Presenter() = default;
        virtual int id() const { return 1; }
    };
    struct Recorder : Presenter {
        int id() const override { return 2; }
    };
    Engine engine;
    EXPECT_EQ(engine.find<Presenter>(), nullptr);
    engine.provide<Presenter>(std::make_unique<Presenter>());
    engine.provide<Presenter>(std::make_unique<Recorder>());
    EXPECT_EQ(engine.service<Presenter>().id(), 2);
}

// Lookups are remembered per type: what they give must follow every change of
// the engine's managers, and never outlive the engine.
TEST(Engine, LookupsFollowReplacementsTeardownAndNewEngines)
{
    struct Counter {
        int id = 0;
    };
    // Made before the counter, so dropped after it: it looks the counter up
    // once the counter is gone.
    struct Probe {
        Probe(Engine& e, Counter*& seen) : engine(e), seen(seen) {}
        ~Probe() { seen = engine.find<Counter>(); }
        Engine& engine;
        Counter*& seen;
    };
    Counter dummy;
    Counter* seenAtTeardown = &dummy;
    {
        Engine engine;
        engine.provide<Probe>(std::make_unique<Probe>(engine, seenAtTeardown));
        EXPECT_EQ(engine.find<Counter>(), nullptr);
        Counter& first = engine.provide<Counter>(std::make_unique<Counter>(Counter{1}));
        EXPECT_EQ(engine.find<Counter>(), &first);
        engine.provide<Counter>(std::make_unique<Counter>(Counter{2}));
        EXPECT_EQ(engine.find<Counter>()->id, 2);
        EXPECT_EQ(engine.service<Counter>().id, 2);
    }
    EXPECT_EQ(seenAtTeardown, nullptr);
    Engine next;
    EXPECT_EQ(next.find<Counter>(), nullptr);
    EXPECT_EQ(next.service<Counter>().id, 0);
}

TEST(ManualScheduler, FiresDelaysAndTimersInTimeOrder)
{
    ManualScheduler clock;
    std::vector<std::string> fired;
    auto ping = clock.createTimer();
    ping->start(5000, true, [&] { fired.push_back("ping@" + std::to_string(clock.elapsedMs())); });
    clock.singleShot(1000, nullptr, [&] { fired.push_back("reconnect@" + std::to_string(clock.elapsedMs())); });
    clock.singleShot(5000, nullptr, [&] { fired.push_back("late@" + std::to_string(clock.elapsedMs())); });

    clock.advance(10'000);
    EXPECT_EQ(fired, (std::vector<std::string>{"reconnect@1000", "ping@5000", "late@5000", "ping@10000"}));
    EXPECT_EQ(clock.elapsedMs(), 10'000);
    EXPECT_EQ(clock.pendingCount(), 1); // the ping keeps going

    ping.reset(); // destroying a timer cancels it
    EXPECT_EQ(clock.pendingCount(), 0);
    clock.advance(10'000);
    EXPECT_EQ(fired.size(), 4u);
}

TEST(ManualScheduler, DropsDelaysWhoseContextDiedAndLetsCallbacksStopTheirTimer)
{
    ManualScheduler clock;
    int delayed = 0;
    {
        QObject context;
        clock.singleShot(100, &context, [&] { ++delayed; });
    }
    int ticks = 0;
    auto countdown = clock.createTimer();
    countdown->start(150, true, [&] {
        if (++ticks == 3)
            countdown->stop();
    });
    clock.advance(5'000);
    EXPECT_EQ(delayed, 0);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(countdown->isActive());
}

TEST(ManualScheduler, WallClockFollowsTheManualTime)
{
    ManualScheduler clock(QDateTime(QDate(2026, 3, 1), QTime(23, 59, 59)));
    clock.advance(1500);
    EXPECT_EQ(clock.now(), QDateTime(QDate(2026, 3, 2), QTime(0, 0, 0, 500)));
}

TEST(ResourceLocator, OperatorFilesReplaceBundledOnesAndBrokenJsonIsNamed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ResourceLocator bundledOnly;
    EXPECT_TRUE(bundledOnly.path(QStringLiteral("no-such-file.json")).isEmpty());
    EXPECT_TRUE(bundledOnly.path(QStringLiteral("../etc/passwd")).isEmpty());
    EXPECT_FALSE(bundledOnly.validateOverrides().has_value());

    QDir(dir.path()).mkpath(QStringLiteral("localization"));
    QFile good(dir.filePath(QStringLiteral("localization/en.json")));
    ASSERT_TRUE(good.open(QIODevice::WriteOnly));
    good.write(R"({"LABEL.OK":"Fine"})");
    good.close();

    ResourceLocator skinned(dir.path());
    EXPECT_EQ(skinned.path(QStringLiteral("localization/en.json")), dir.filePath(QStringLiteral("localization/en.json")));
    EXPECT_EQ(skinned.read(QStringLiteral("localization/en.json")).value(), QByteArray(R"({"LABEL.OK":"Fine"})"));
    EXPECT_FALSE(skinned.validateOverrides().has_value());

    QFile bad(dir.filePath(QStringLiteral("skin-configuration.json")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("{ \"SocketUrl\": ");
    bad.close();
    const auto error = skinned.validateOverrides();
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->contains(QStringLiteral("skin-configuration.json"))) << error->toStdString();

    EXPECT_TRUE(ResourceLocator(dir.filePath(QStringLiteral("missing"))).validateOverrides().has_value());
}
