/*
 * Draws a label's text as the lines ColumnText fits to the contents rectangle, worked out afresh
 * at each paint.
 */
#include "app/controls/ColumnLabel.h"

#include "app/controls/ColumnText.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace varnel {

QStringList ColumnLabel::shownLines() const
{
    int most = 1;
    // Without a set maximum the height decides: 50 pixels at a line spacing of 20 allow 2 lines.
    if (wordWrap())
        most = maximumNumberOfLines() > 0 ? maximumNumberOfLines()
                                          : std::max(1, contentsRect().height() / fontMetrics().lineSpacing());
    return ColumnText::lines(text(), font(), contentsRect().width(), most);
}

void ColumnLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(),
                          shownLines().join(u'\n'), foregroundRole());
}

} // namespace varnel
