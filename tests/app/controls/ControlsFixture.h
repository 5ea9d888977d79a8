#pragma once

#include "tests/support/EngineFixture.h"

#include <QApplication>
#include <QWidget>

#include <memory>

namespace varnel::testing {

// A fresh engine on the manual clock and a shown host view for the controls.
class ControlsFixture : public tessaly::testing::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        host_ = std::make_unique<QWidget>();
        host_->resize(480, 360);
        host_->show();
    }
    void TearDown() override
    {
        host_.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EngineFixture::TearDown();
    }

    QWidget* host() { return host_.get(); }
    // Runs the clock on and lets deferred deletions happen.
    void advance(qint64 ms)
    {
        clock().advance(ms);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<QWidget> host_;
};

} // namespace varnel::testing
