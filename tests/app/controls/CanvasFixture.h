#pragma once

#include "app/controls/ItemCanvas.h"
#include "tests/app/controls/ControlsFixture.h"

#include <QTest>

namespace varnel::testing {

// A canvas over the whole of an active window, as a table window's: its
// popups take the keyboard from it.
class CanvasFixture : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        canvas = new ItemCanvas(host());
        canvas->resize(host()->size());
        canvas->show();
        host()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host()));
    }

    ItemCanvas* canvas = nullptr;
};

} // namespace varnel::testing
