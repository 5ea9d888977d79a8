#include "app/tournament/TournamentWindowLayout.h"

#include <algorithm>

namespace varnel {

TournamentWindowLayout TournamentWindowLayout::forSize(const QSize& window, const QSize& titleSize, int beginsInHeight)
{
    const int w = window.width();
    const int h = window.height();
    TournamentWindowLayout layout;
    layout.header = QRect(0, 0, w, 60);
    // The middle panels keep the gap on their right that they keep on their
    // left, their right-hand columns in sight whole beside the structure. A
    // window narrower than the least size (on a smaller screen) runs the
    // structure past its right edge rather than over the other panels.
    const int middleLeft = 16 + 270 + 8;
    layout.view4 = QRect(std::max(w - 16 - 350, middleLeft + 8), 80, 350, 0);
    const int middleWidth = std::max(0, layout.view4.left() - 8 - middleLeft);
    layout.view2 = QRect(middleLeft, 80, middleWidth, 280);
    layout.view3 = QRect(middleLeft, layout.view2.bottom() + 1 + 20, middleWidth, 280);
    const int bottom = layout.view3.bottom();
    layout.view1 = QRect(16, 80, 270, bottom - 80 + 1);
    layout.view4.setBottom(bottom);
    layout.title = QRect((w - titleSize.width()) / 2, 20, titleSize.width(), titleSize.height());
    layout.registerButton = QRect((w - 200) / 2, h - 20 - 44, 200, 44);
    // Right-aligned, from beside the button to 40 before the right edge.
    const int beginsInLeft = layout.registerButton.right() + 1 + 20;
    layout.beginsIn = QRect(beginsInLeft, layout.registerButton.center().y() - beginsInHeight / 2,
                            std::max(0, w - 40 - beginsInLeft), beginsInHeight);
    return layout;
}

} // namespace varnel
