#pragma once

#include "engine/foundation/Engine.h"
#include "engine/foundation/Keychain.h"
#include "engine/foundation/Settings.h"
#include "tests/support/MemoryKeychain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

namespace tessaly::testing {

// An engine outside any test framework (fuzzers, benchmarks): a manual clock,
// an in-memory keychain and settings in a scratch file that starts empty for
// every engine. The scratch folder is in memory where the machine offers it,
// since settings are written through on every change.
class StandaloneEngine {
public:
    StandaloneEngine()
    {
        auto scheduler = std::make_unique<ManualScheduler>();
        clock_ = scheduler.get();
        engine_ = std::make_unique<Engine>(EngineOptions{std::move(scheduler), {}});
        engine_->provide<Keychain>(std::make_unique<MemoryKeychain>());
        const QString settings = scratch().filePath(QStringLiteral("settings.json"));
        QFile::remove(settings);
        engine_->provide<Settings>(std::make_unique<Settings>(settings));
    }
    StandaloneEngine(const StandaloneEngine&) = delete;
    StandaloneEngine& operator=(const StandaloneEngine&) = delete;

    Engine& engine() { return *engine_; }
    ManualScheduler& clock() { return *clock_; }

private:
    static QTemporaryDir& scratch()
    {
        static QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                     ? QStringLiteral("/dev/shm/varnel-engine-XXXXXX")
                                     : QDir::tempPath() + QStringLiteral("/varnel-engine-XXXXXX"));
        return dir;
    }

    std::unique_ptr<Engine> engine_;
    ManualScheduler* clock_ = nullptr;
};

} // namespace tessaly::testing
