#pragma once

#include "app/game/MacGameSize.h"

#include <QPointF>
#include <QRectF>

namespace varnel {

// Where the money in the middle of a table goes, for a size class and the
// table's rectangle on the surface: the board, the two pot views, the pot
// label and the bounty badge under it, and the blinds line. Vertical
// distances run down from the table's top; a multiplier on a centre scales
// its distance from the table's top-left.
//
// The board is drawn at the class's scale about its centre, but what hangs
// on it keeps to its full 270 x 90 frame: shrinking the board moves nothing
// else.
namespace PotPlacement {

// The board's centre: 12 above the table's centre.
QPointF boardCentre(const QRectF& table);
// The board's frame, at full size whatever the class's scale.
QRectF boardFrame(const QRectF& table);

struct PotViews {
    QRectF board;
    QRectF secondBoard;
};
// One board: under the board's frame (overlapping it by 6 in verySmall),
// the second view 4 to its right. Run it twice: the board's pots above the
// centre line, their right edge at a share of the centre, the second
// board's 12 below.
PotViews potViews(MacGameSize size, const QRectF& table, bool runItTwice);

// The blinds-and-name line for a text of that size: centred across, its top
// 22 above the bottom of the board's frame (the board lies over it).
QRectF blindsLine(const QRectF& table, const QSizeF& text);

// The pot label for a text that wide: centred, at 24 % of the table's
// height, 30 wider than the text.
QRectF potLabel(MacGameSize size, const QRectF& table, qreal textWidth);
// The bounty badge under the pot label: 2 below, 30 wider than its text,
// 18 high.
QRectF bountyBadge(const QRectF& potLabel, qreal textWidth);

} // namespace PotPlacement

} // namespace varnel
