/*
 * Sorts a window frame into one of four size classes and derives the layout from the class. Plain
 * tables give the fixed measures; the frame functions combine them with the actual window or title
 * size. The sit-out button and the table's name are both placed from the leave button's frame, so
 * moving that button moves or narrows them too.
 */
#include "app/table/MacGameSize.h"
#include "app/table/SmallestText.h"

#include <algorithm>
#include <cmath>

namespace varnel {

MacGameSize macGameSize(double width, double height)
{
    // The order of the tests matters, and one short side is enough for a smaller class: 1400 by
    // 500 is verySmall and 1400 by 640 small. Big needs both sides, so 1400 by 900 is medium.
    if (height <= 526.25 || width <= 710)
        return MacGameSize::verySmall;
    if (width > 1340 && height > 930)
        return MacGameSize::big;
    if (height <= 650 || width <= 860)
        return MacGameSize::small;
    return MacGameSize::medium;
}

std::optional<MacGameSize> macGameSizeFromRaw(int raw)
{
    // Checked before the cast, so the result is one of the four classes.
    if (raw < 0 || raw > 3)
        return std::nullopt;
    return static_cast<MacGameSize>(raw);
}

QSizeF tableSize(MacGameSize size)
{
    switch (size) {
    case MacGameSize::verySmall: return {510, 272};
    case MacGameSize::small: return {600, 320};
    case MacGameSize::medium: return {780, 416};
    case MacGameSize::big: return {1050, 560};
    }
    return {780, 416};
}

QRectF tableRect(MacGameSize size, const QSizeF& viewSize)
{
    QRectF table(QPointF(), tableSize(size));
    // A medium table in a 1000 by 700 content is centred at (500, 334), its top left at (110,
    // 126).
    table.moveCenter(QPointF(viewSize.width() / 2, viewSize.height() / 2 - 16));
    return table;
}

GameWindowMetrics windowMetrics(MacGameSize size)
{
    // The values are matched to the struct's fields by position, so both must change together.
    switch (size) {
    // The pre-action labels at the smallest readable size, not a smaller one.
    case MacGameSize::verySmall: return {250, 110, 40, 80, {230, 100}, 9, smallestTableText};
    case MacGameSize::small: return {260, 140, 50, 100, {252, 136}, 11, 9};
    case MacGameSize::medium: return {370, 190, 60, 100, {320, 172.8}, 13, 11};
    case MacGameSize::big: return {460, 230, 70, 140, {320, 172.8}, 14, 13};
    }
    return windowMetrics(MacGameSize::medium);
}

QRectF leaveButtonFrame(const QSizeF& window, MacGameSize size)
{
    const qreal corner = windowMetrics(size).cornerButton;
    // In a medium window 1000 wide the button spans x 932 to 992 and y 10 to 70, and sit-out
    // starts at y 82.
    return {window.width() - 8 - corner, 10, corner, corner};
}

QRectF sitOutButtonFrame(const QSizeF& window, MacGameSize size)
{
    const QRectF leave = leaveButtonFrame(window, size);
    return {leave.center().x() - leave.width() / 2, leave.bottom() + 12, leave.width(), leave.height()};
}

QRectF sideButtonFrame(const QRectF& frame, const QSizeF& title)
{
    // A title 70.2 wide on a button 60 wide gives 71 + 8 = 79; the right edge stays and the left
    // moves 19 outwards.
    const qreal width = std::max(frame.width(), std::ceil(title.width()) + 8);
    const qreal height = std::max(frame.height(), std::ceil(title.height()) + 6);
    return {frame.right() - width, frame.top(), width, height};
}

QRectF tableNameFrame(const QSizeF& window, MacGameSize size, qreal tableCentreX, const QSizeF& name)
{
    // With the table centred at 500 and the leave button at 932, the room is 2 * (932 - 8 - 500) =
    // 848. A centre too far right gives 0, not a negative width.
    const qreal room = std::max<qreal>(0, 2 * (leaveButtonFrame(window, size).left() - 8 - tableCentreX));
    const qreal width = std::min(name.width(), room);
    return {tableCentreX - width / 2, 12, width, name.height()};
}

SurfaceMetrics surfaceMetrics(MacGameSize size)
{
    // For medium, 416 high, this is 22.88.
    const qreal potView = tableSize(size).height() * 12.5 / 100 * 44 / 100;
    switch (size) {
    case MacGameSize::verySmall: return {9, 17, 6.5, 0.65, potView, 10.5, 0.75, -6};
    case MacGameSize::small: return {11, 19, 9, 0.8, potView, 13, 0.65, 0};
    case MacGameSize::medium: return {13, 21, 11, 1.0, potView, 15, 0.65, 0};
    case MacGameSize::big: return {14, 22, 13, 1.2, potView, 17, 0.65, 0};
    }
    // Medium has its own case above, so this call goes no deeper than once.
    return surfaceMetrics(MacGameSize::medium);
}

} // namespace varnel
