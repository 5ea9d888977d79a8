#pragma once

// Presses of painted items as a player gives them: a left click in the
// middle of the item's place, handed to its canvas, whose hit-testing finds
// the item there (or another that lies over it).
#include "app/controls/ItemCanvas.h"
#include "app/controls/PaintedItem.h"

#include <QTest>

namespace varnel::testing {

inline void clickItem(const PaintedItem& item)
{
    QTest::mouseClick(item.canvas(), Qt::LeftButton, {}, item.rect().center().toPoint());
}

} // namespace varnel::testing
