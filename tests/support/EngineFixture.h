#pragma once

#include "engine/foundation/Engine.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace tessaly::testing {

// A fresh engine on a manual clock for every test.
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
    }

    Engine& engine() { return *engine_; }
    ManualScheduler& clock() { return *clock_; }

    std::unique_ptr<Engine> engine_;
    ManualScheduler* clock_ = nullptr;
};

} // namespace tessaly::testing
