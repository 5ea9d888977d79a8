#pragma once

#include <QRect>
#include <QString>

class QPainter;

namespace varnel {

// One label of the spin-and-go reel: the multiplier's text, white bold 16,
// on a rounded gold plate inside a dark grey row of 56 points.
class SpinCell {
public:
    static constexpr int rowHeight = 56;

    // The plate of a row: 18 in at the sides, 14 below the top, 4 above the
    // bottom.
    static QRect plateRect(const QRect& row);

    static void paint(QPainter& painter, const QRect& row, const QString& label);
};

} // namespace varnel
