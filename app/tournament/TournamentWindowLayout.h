#pragma once

#include <QRect>
#include <QSize>

namespace varnel {

// Where the tournament window puts its parts, for a window of a given size
// (1250 × 750 at least): the header strip, the description on the left, the
// players and prizes over the tables in the middle, the blind structure on
// the right, 8 apart and never over each other, the title, and the register
// button with its countdown at the bottom.
struct TournamentWindowLayout {
    QRect header;
    QRect view1;
    QRect view2;
    QRect view3;
    QRect view4;
    QRect title;
    QRect registerButton;
    QRect beginsIn;

    static TournamentWindowLayout forSize(const QSize& window, const QSize& titleSize, int beginsInHeight);
};

} // namespace varnel
