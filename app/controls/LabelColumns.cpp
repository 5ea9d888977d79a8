/*
 * Turns a row kind and size into column rectangles and text alignment. One table of shapes feeds
 * the fractions, the count and the rectangles, so the three agree. Widths are rounded column by
 * column, and x runs on from the widths already used.
 */
#include "app/controls/LabelColumns.h"

#include <algorithm>

namespace varnel {

namespace {

struct RowShape {
    QList<double> fractions;
    int offset = 0;     // added to every fractional width
    int inset = 0;      // before the first column
    int gap = 0;        // between two columns
    bool lastToEnd = false;
};

RowShape shapeOf(LabelRowKind kind)
{
    switch (kind) {
    case LabelRowKind::three:
        return {{0.33, 0.33}, -4, 2, 2, true};
    case LabelRowKind::five:
        return {{0.23, 0.2, 0.2, 0.2}, -12, 2, 2, true};
    case LabelRowKind::fiveFirstSmall:
        return {{0.15, 0.3, 0.2, 0.2}, -12, 2, 2, true};
    case LabelRowKind::fiveFirstBig:
        return {{0.385, 0.16, 0.245, 0.15}, -12, 2, 2, true};
    case LabelRowKind::four:
        return {{0.17, 0.22, 0.22, 0.22}, -10, 2, 2, false};
    case LabelRowKind::fourStretched:
        return {{0.13, 0.35, 0.25, 0.27}, 0, 0, 0, false};
    case LabelRowKind::two:
        return {{0.5, 0.5}, -18, 8, 0, false};
    }
    // A value outside the enum gives an empty shape, hence no columns.
    return {};
}

} // namespace

QList<double> LabelColumns::fractions(LabelRowKind kind)
{
    return shapeOf(kind).fractions;
}

int LabelColumns::count(LabelRowKind kind)
{
    const RowShape shape = shapeOf(kind);
    // The column that runs to the end has no fraction: three holds two fractions and counts 3.
    return int(shape.fractions.size()) + (shape.lastToEnd ? 1 : 0);
}

QList<QRect> LabelColumns::rects(LabelRowKind kind, const QSize& row)
{
    const RowShape shape = shapeOf(kind);
    const int w = row.width();
    const int h = std::max(0, row.height());
    // The offset can outweigh a narrow share: in a row 40 wide, 0.2 gives 8 - 12 = -4, which
    // becomes 0.
    const auto widthOf = [&](double fraction) { return std::max(0, qRound(fraction * w) + shape.offset); };
    QList<QRect> columns;
    if (kind == LabelRowKind::two) {
        // The right column mirrors the left one from the right edge.
        const int half = widthOf(0.5);
        // In a row 300 wide each half is 150 - 18 = 132, at x 8 and x 160, with 20 free between
        // them.
        columns << QRect(shape.inset, 0, half, h) << QRect(w - shape.inset - half, 0, half, h);
        return columns;
    }
    int x = shape.inset;
    for (double fraction : shape.fractions) {
        const int width = widthOf(fraction);
        columns << QRect(x, 0, width, h);
        x += width + shape.gap;
    }
    // The last column takes what is left up to 2 before the right edge. For three at width 300 the
    // first two are 95 wide at x 2 and 99, and the last starts at 196 and is 102 wide.
    if (shape.lastToEnd)
        columns << QRect(x, 0, std::max(0, w - 2 - x), h);
    return columns;
}

Qt::Alignment LabelColumns::alignment(LabelRowKind kind, int column)
{
    if (kind == LabelRowKind::two)
        return (column == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    if (kind == LabelRowKind::fiveFirstBig)
        return Qt::AlignLeft | Qt::AlignVCenter;
    return Qt::AlignCenter;
}

} // namespace varnel
