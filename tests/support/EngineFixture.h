#pragma once

#include "engine/foundation/Engine.h"
#include "engine/foundation/Settings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace tessaly::testing {

// A fresh engine on a manual clock for every test, with its saved settings in
// a file of the test's own (kept across makeEngine() within one test, as
// across runs of the application).
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override { makeEngine(); }
    void TearDown() override { engine_.reset(); }

    void makeEngine(QString skinDir = {})
    {
        engine_.reset();
        auto scheduler = std::make_unique<ManualScheduler>();
        clock_ = scheduler.get();
        engine_ = std::make_unique<Engine>(EngineOptions{std::move(scheduler), std::move(skinDir)});
        engine_->provide<Settings>(std::make_unique<Settings>(settingsPath()));
    }

    QString settingsPath() const { return settingsDir_.filePath(QStringLiteral("settings.json")); }

    Engine& engine() { return *engine_; }
    ManualScheduler& clock() { return *clock_; }

    QTemporaryDir settingsDir_;
    std::unique_ptr<Engine> engine_;
    ManualScheduler* clock_ = nullptr;
};

} // namespace tessaly::testing
