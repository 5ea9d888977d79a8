/*
 * Computes the rectangles of the board, pots, label, badge and blinds line from the table's
 * rectangle, the size class's metrics and the text sizes. With one board the pot views hang on
 * boardFrame(), as the blinds line does; run it twice hangs them on the table's centre instead.
 * The badge follows the label.
 */
#include "app/game/PotPlacement.h"

namespace varnel::PotPlacement {

namespace {

constexpr QSizeF boardSize{270, 90};
constexpr qreal potViewWidth = 100;

} // namespace

QPointF boardCentre(const QRectF& table)
{
    return table.center() - QPointF(0, 12);
}

QRectF boardFrame(const QRectF& table)
{
    QRectF board(QPointF(), boardSize);
    // Puts the bottom edge 33 below the table's centre (45 - 12), which the views under the board
    // measure from.
    board.moveCenter(boardCentre(table));
    return board;
}

PotViews potViews(MacGameSize size, const QRectF& table, bool runItTwice)
{
    const SurfaceMetrics metrics = surfaceMetrics(size);
    PotViews views;
    if (runItTwice) {
        const qreal height = metrics.runItTwicePotViewHeight;
        const qreal right = table.left() + (table.center().x() - table.left()) * metrics.runItTwicePotRightMultiplier;
        const qreal bottom = table.center().y() - 12;
        views.board = QRectF(right - potViewWidth, bottom - height, potViewWidth, height);
        // The two 12s cancel out, so the second view starts exactly on the table's centre line.
        views.secondBoard = views.board.translated(0, height + 12);
        return views;
    }
    const QRectF board = boardFrame(table);
    const qreal height = metrics.potViewHeight;
    views.board = QRectF(table.center().x() - potViewWidth / 2, board.bottom() + metrics.boardToPotGap, potViewWidth, height);
    // The first view stays centred on the table, so the pair together sits right of centre.
    views.secondBoard = views.board.translated(potViewWidth + 4, 0);
    return views;
}

QRectF blindsLine(const QRectF& table, const QSizeF& text)
{
    return {table.center().x() - text.width() / 2, boardFrame(table).bottom() - 22, text.width(), text.height()};
}

QRectF potLabel(MacGameSize size, const QRectF& table, qreal textWidth)
{
    const qreal height = surfaceMetrics(size).potLabelHeight;
    const qreal width = textWidth + 30;
    // Takes 48 % of the upper half: on a table 500 high, 250 * 0.48 = 120 below its top.
    const qreal centreY = table.top() + (table.center().y() - table.top()) * 0.48;
    return {table.center().x() - width / 2, centreY - height / 2, width, height};
}

QRectF bountyBadge(const QRectF& potLabel, qreal textWidth)
{
    const qreal width = textWidth + 30;
    return {potLabel.center().x() - width / 2, potLabel.bottom() + 2, width, 18};
}

} // namespace varnel::PotPlacement
