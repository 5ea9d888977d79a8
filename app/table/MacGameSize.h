#pragma once

#include <QRectF>
#include <QSizeF>

#include <optional>

namespace varnel {

// The size class of a table window, from its frame. Every size, font and
// distance of the window, its table surface and its seats is fixed per class.
enum class MacGameSize { verySmall = 0, small = 1, medium = 2, big = 3 };

// The class of a window frame; the window opens at 650 x 466.25 (verySmall).
MacGameSize macGameSize(double width, double height);
// Nothing for a raw value other than 0 to 3.
std::optional<MacGameSize> macGameSizeFromRaw(int raw);

// The table surface's size for a class; the seat layout's reference.
QSizeF tableSize(MacGameSize size);
// Where the table lies in a window content of viewSize: centred across, its
// centre 16 above the content's centre.
QRectF tableRect(MacGameSize size, const QSizeF& viewSize);

// The window's per-class constants (points).
struct GameWindowMetrics {
    qreal chatWidth;
    // Also the bottom bar's height.
    qreal chatHeight;
    // Side of the square add-chips, leave and sit-out buttons.
    qreal cornerButton;
    qreal dealerImageSide;
    QSizeF bettingBar;
    // Font of the hand strength, side-button titles, hand badges, table name.
    qreal labelSize;
    qreal preActionLabelSize;
};
GameWindowMetrics windowMetrics(MacGameSize size);
// The leave button in the window's top right corner, and the sit-out button
// below it.
QRectF leaveButtonFrame(const QSizeF& window, MacGameSize size);
QRectF sitOutButtonFrame(const QSizeF& window, MacGameSize size);
// A button at the window's right edge grown, leftwards and down, to hold its
// title (each line whole, within the button's 4-point side margins and 3
// points above and below): a language with longer words keeps them whole
// at the class's size instead of cut or shrunk past reading.
QRectF sideButtonFrame(const QRectF& frame, const QSizeF& title);
// The table's name at the top of the window, 12 down, centred on the table:
// at most as wide as keeps it 8 clear of the leave button (and so, centred,
// of the add-chips button across). A longer name is cut to that width.
QRectF tableNameFrame(const QSizeF& window, MacGameSize size, qreal tableCentreX, const QSizeF& name);

// The table surface's per-class constants (points).
struct SurfaceMetrics {
    // Pot label, blinds-and-name line and bounty badge.
    qreal potLabelFont;
    qreal potLabelHeight;
    qreal chipAmountFont;
    qreal boardScale;
    // H x 12.5 / 100 x 44 / 100.
    qreal potViewHeight;
    qreal runItTwicePotViewHeight;
    qreal runItTwicePotRightMultiplier;
    // Negative: the pots overlap the board.
    qreal boardToPotGap;
};
SurfaceMetrics surfaceMetrics(MacGameSize size);

} // namespace varnel
