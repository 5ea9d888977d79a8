/*
 * Exercises the service container, the manual clock, the lookup of skin files and the address
 * rules. The engine tests follow services through creation, replacement and teardown, using
 * constructors and destructors that leave traces. The clock tests move time by hand, so nothing
 * really waits. The locator tests write files into temporary directories and expect an error that
 * names the faulty one, and the address test works through a table of accepted and refused
 * addresses.
 */
#include "engine/foundation/AddressPolicy.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/SkinConfiguration.h"
#include "tests/support/EngineFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tessaly;

namespace {

// The engine constructs the services itself, so they reach the log through this pointer. It must
// be set before the first of them is made and stay valid until the last is dropped.
std::vector<std::string>* g_events = nullptr;

struct First {
    First() { g_events->push_back("make first"); }
    ~First() { g_events->push_back("drop first"); }
};
// Asks for First in its initialiser list, which runs before the body. That is why "make first" is
// logged ahead of "make second", although only Second is requested.
struct Second {
    explicit Second(Engine& e) : first(e.service<First>()) { g_events->push_back("make second"); }
    ~Second() { g_events->push_back("drop second"); }
    // Stays valid for the whole life of Second, because the engine drops services in reverse order
    // of creation.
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
        // find() only looks, so a match here proves that First was made while Second was being
        // built.
        EXPECT_EQ(&second.first, engine.find<First>());
        EXPECT_TRUE(Engine::exists());
    }
    // The inner block ends the engine's life, so both the flag and the drop order can be read
    // afterwards.
    EXPECT_FALSE(Engine::exists());
    EXPECT_EQ(events, (std::vector<std::string>{"make first", "make second", "drop second", "drop first"}));
    // The vector is local, so the pointer must not outlive this test.
    g_events = nullptr;
}

TEST(Engine, ProvideReplacesAnInstalledImplementation)
{
    struct Presenter {
        virtual ~Presenter() = default;
        virtual int id() const { return 1; }
    };
    // Installed under the base type, so lookups for Presenter reach it. The virtual destructor
    // lets it be deleted through that base.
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
    // Being default-constructible, it can also be made on demand by service(), with id 0.
    struct Counter {
        int id = 0;
    };
    // Made before the counter, so dropped after it: it looks the counter up
    // once the counter is gone.
    struct Probe {
        // Holds a reference to the caller's pointer, which therefore has to outlive the engine.
        Probe(Engine& e, Counter*& seen) : engine(e), seen(seen) {}
        ~Probe() { seen = engine.find<Counter>(); }
        Engine& engine;
        Counter*& seen;
    };
    // Gives the pointer a non-null start, so that finding null later proves the destructor of
    // Probe really wrote to it.
    Counter dummy;
    Counter* seenAtTeardown = &dummy;
    {
        Engine engine;
        engine.provide<Probe>(std::make_unique<Probe>(engine, seenAtTeardown));
        // A lookup that finds nothing comes first on purpose: that answer must not be remembered
        // once a Counter is installed.
        EXPECT_EQ(engine.find<Counter>(), nullptr);
        Counter& first = engine.provide<Counter>(std::make_unique<Counter>(Counter{1}));
        EXPECT_EQ(engine.find<Counter>(), &first);
        // Replaces the first counter, so the reference taken above must not be used from here on.
        engine.provide<Counter>(std::make_unique<Counter>(Counter{2}));
        EXPECT_EQ(engine.find<Counter>()->id, 2);
        EXPECT_EQ(engine.service<Counter>().id, 2);
    }
    EXPECT_EQ(seenAtTeardown, nullptr);
    Engine next;
    EXPECT_EQ(next.find<Counter>(), nullptr);
    // Creates a fresh Counter, so the id is 0 and not the 2 left by the engine before.
    EXPECT_EQ(next.service<Counter>().id, 0);
}

TEST(ManualScheduler, FiresDelaysAndTimersInTimeOrder)
{
    ManualScheduler clock;
    std::vector<std::string> fired;
    auto ping = clock.createTimer();
    // The second argument makes the timer repeat. Each callback notes the clock's time, to show
    // that it sees its own due moment and not the end of the advance.
    ping->start(5000, true, [&] { fired.push_back("ping@" + std::to_string(clock.elapsedMs())); });
    clock.singleShot(1000, nullptr, [&] { fired.push_back("reconnect@" + std::to_string(clock.elapsedMs())); });
    clock.singleShot(5000, nullptr, [&] { fired.push_back("late@" + std::to_string(clock.elapsedMs())); });

    // One large step passes several due times. At 5000 both ping and late are due, and ping goes
    // first, having been started first.
    clock.advance(10'000);
    EXPECT_EQ(fired, (std::vector<std::string>{"reconnect@1000", "ping@5000", "late@5000", "ping@10000"}));
    EXPECT_EQ(clock.elapsedMs(), 10'000);
    EXPECT_EQ(clock.pendingCount(), 1); // the ping keeps going

    ping.reset(); // destroying a timer cancels it
    EXPECT_EQ(clock.pendingCount(), 0);
    // A second advance proves that nothing fires any more: the count stays at 4.
    clock.advance(10'000);
    EXPECT_EQ(fired.size(), 4u);
}

TEST(ManualScheduler, DropsDelaysWhoseContextDiedAndLetsCallbacksStopTheirTimer)
{
    ManualScheduler clock;
    int delayed = 0;
    {
        // Dies at the end of the block, before time moves, so the delay tied to it must never
        // fire.
        QObject context;
        clock.singleShot(100, &context, [&] { ++delayed; });
    }
    int ticks = 0;
    auto countdown = clock.createTimer();
    // The timer is stopped from inside its own callback at the third tick, at 450 ms. Left
    // running, it would tick 33 times in the 5000 ms below.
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
    // One second before midnight, so 1500 ms carries over into the next day at half a second past.
    ManualScheduler clock(QDateTime(QDate(2026, 3, 1), QTime(23, 59, 59)));
    clock.advance(1500);
    EXPECT_EQ(clock.now(), QDateTime(QDate(2026, 3, 2), QTime(0, 0, 0, 500)));
}

TEST(ResourceLocator, OperatorFilesReplaceBundledOnesAndBrokenJsonIsNamed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ResourceLocator bundledOnly;
    // Both an unknown name and one that climbs out of the root give an empty path.
    EXPECT_TRUE(bundledOnly.path(QStringLiteral("no-such-file.json")).isEmpty());
    EXPECT_TRUE(bundledOnly.path(QStringLiteral("../etc/passwd")).isEmpty());
    EXPECT_FALSE(bundledOnly.validateOverrides().has_value());

    // Opening a file for writing does not create its directory, so this has to come first.
    QDir(dir.path()).mkpath(QStringLiteral("localization"));
    QFile good(dir.filePath(QStringLiteral("localization/en.json")));
    ASSERT_TRUE(good.open(QIODevice::WriteOnly));
    good.write(R"({"LABEL.OK":"Fine"})");
    // Closing writes out the buffered text, so the locator reads the complete file.
    good.close();

    ResourceLocator skinned(dir.path());
    EXPECT_EQ(skinned.path(QStringLiteral("localization/en.json")), dir.filePath(QStringLiteral("localization/en.json")));
    EXPECT_EQ(skinned.read(QStringLiteral("localization/en.json")).value(), QByteArray(R"({"LABEL.OK":"Fine"})"));
    EXPECT_FALSE(skinned.validateOverrides().has_value());

    QFile bad(dir.filePath(QStringLiteral("skin-configuration.json")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // Cut off after the key, so this is not valid JSON.
    bad.write("{ \"SocketUrl\": ");
    bad.close();
    // The same locator sees a file added after it was built, so the check reads the directory when
    // called.
    const auto error = skinned.validateOverrides();
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->contains(QStringLiteral("skin-configuration.json"))) << error->toStdString();

    // A directory that was named but does not exist is an error in itself, unlike giving none at
    // all.
    EXPECT_TRUE(ResourceLocator(dir.filePath(QStringLiteral("missing"))).validateOverrides().has_value());
}

namespace tessaly::testing {
namespace {

TEST(ResourceLocator, SkinFilesOfTheWrongShapeOrOverTheCapAreNamedBeforeTheyAreRead)
{
    const struct {
        const char* file;
        QByteArray content;
        const char* says;    // nothing: accepted
    } cases[] = {
        {"skin-configuration.json", R"([{"SockerURL": "wss://a.example"}])", "is not a JSON object"},
        {"skin-configuration.json", R"({"SockerURL": "wss://a.example"})", nullptr},
        {"localization/en.json", R"(["LABEL.OK"])", "is not a JSON object"},
        {"registration_fields.json", R"({"id": 1})", "is not a JSON array"},
        {"registration_fields.json", R"([{"id": 1}])", nullptr},
        // Not a bundled name: only the JSON itself is checked.
        {"extra.json", "[1]", nullptr},
        {"skin-configuration.json", QByteArray(ResourceLocator::maxJsonFileBytes + 1, ' ') + "{}", "at most 4194304 bytes"},
    };
    for (const auto& c : cases) {
        // A new directory for each case keeps the file of one case from affecting the next.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("localization"));
        QFile file(dir.filePath(QString::fromLatin1(c.file)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        file.close();
        const auto error = ResourceLocator(dir.path()).validateOverrides();
        if (!c.says) {
            EXPECT_FALSE(error.has_value()) << c.file << ": " << error.value_or(QString()).toStdString();
            continue;
        }
        ASSERT_TRUE(error.has_value()) << c.file;
        EXPECT_TRUE(error->contains(QString::fromLatin1(c.says))) << error->toStdString();
        // The error has to carry the path of the file, so that an operator can tell which one to
        // correct.
        EXPECT_TRUE(error->contains(file.fileName())) << error->toStdString();
    }
}

using AddressPolicyTest = EngineFixture;

TEST_F(AddressPolicyTest, PlainTextOnlyToThisMachineAndOnlyTheRightSchemes)
{
    const struct {
        const char* address;
        bool socket;
        const char* says;    // nothing: accepted
    } cases[] = {
        {"wss://poker.example:443/ws", true, nullptr},
        {"ws://127.0.0.1:8765", true, nullptr},
        {"ws://127.3.4.5/ws", true, nullptr},
        {"ws://localhost:8765", true, nullptr},
        {"ws://[::1]:8765", true, nullptr},
        {"ws://poker.example/ws", true, "uses plain ws:// to another machine"},
        {"ws://10.0.0.7/ws", true, "uses plain ws:// to another machine"},
        {"https://poker.example/ws", true, "is not a wss:// or ws:// address"},
        {"poker.example", true, "is not a wss:// or ws:// address"},
        {"", true, "is not a wss:// or ws:// address"},
        {"wss://", true, "is not a wss:// or ws:// address"},
        {"https://assets.example/api/", false, nullptr},
        {"http://127.0.0.1:8766/api/", false, nullptr},
        {"http://assets.example/api/", false, "uses plain http:// to another machine"},
        {"ftp://assets.example/", false, "is not a https:// or http:// address"},
    };
    for (const auto& c : cases) {
        const QString address = QString::fromLatin1(c.address);
        const auto problem = c.socket ? AddressPolicy::socketProblem(QStringLiteral("SockerURL"), address)
                                      : AddressPolicy::webProblem(QStringLiteral("AssetURL"), address);
        if (!c.says) {
            EXPECT_FALSE(problem.has_value()) << c.address << ": " << problem.value_or(QString()).toStdString();
            continue;
        }
        ASSERT_TRUE(problem.has_value()) << c.address;
        EXPECT_TRUE(problem->contains(QString::fromLatin1(c.says))) << problem->toStdString();
        // The message must name the setting as well as the address, since one configuration holds
        // several of them.
        EXPECT_TRUE(problem->contains(c.socket ? QStringLiteral("SockerURL") : QStringLiteral("AssetURL")));
        EXPECT_TRUE(problem->contains(address)) << problem->toStdString();
    }

    // Now a whole configuration is judged at once. The two plain-text addresses are reported,
    // socket first, and the https one adds no entry.
    SkinConfiguration config;
    config.sockerURL = QStringLiteral("ws://poker.example");
    config.assetURL = QStringLiteral("http://assets.example/");
    config.depositWebURL = QStringLiteral("https://pay.example/");
    const QStringList problems = AddressPolicy::problems(config);
    // Fatal, because the two lines below index into the list.
    ASSERT_EQ(problems.size(), 2);
    EXPECT_TRUE(problems[0].contains(QStringLiteral("SockerURL")));
    EXPECT_TRUE(problems[1].contains(QStringLiteral("AssetURL")));
}

} // namespace
} // namespace tessaly::testing
