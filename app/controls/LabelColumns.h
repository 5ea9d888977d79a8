#pragma once

#include <QList>
#include <QRect>
#include <QSize>

namespace varnel {

// The column geometry of the label rows (the tournament window's lists and
// their headers, the mixed-game preview): one pure function that the row
// widgets and the list delegates both lay their texts out with.
enum class LabelRowKind {
    three,          // three columns of a third each
    five,           // 0.23, 0.2, 0.2, 0.2, the rest
    fiveFirstSmall, // 0.15, 0.3, 0.2, 0.2, the rest
    fiveFirstBig,   // 0.385, 0.16, 0.245, 0.15, the rest
    four,           // 0.17, 0.22, 0.22, 0.22, inset with gaps; the right end stays free
    fourStretched,  // 0.13, 0.35, 0.25, 0.27, edge to edge
    two,            // two halves, left- and right-aligned, inset 8
};

class LabelColumns {
public:
    // The fractions of the row's width the columns take, before their fixed
    // offsets; a column that runs to the right edge has none.
    static QList<double> fractions(LabelRowKind kind);
    // The rects of the columns in a row of this size, each the full height,
    // never of negative width.
    static QList<QRect> rects(LabelRowKind kind, const QSize& row);
    static int count(LabelRowKind kind);
    // How the texts of the column sit in their rects.
    static Qt::Alignment alignment(LabelRowKind kind, int column);
};

} // namespace varnel
