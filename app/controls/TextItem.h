#pragma once

#include "app/controls/PaintedItem.h"

#include <QColor>
#include <QFont>
#include <QSizeF>
#include <QString>

namespace varnel {

// A line of plain text painted by its canvas, in the place its owner gives
// it; screen readers read it as the canvas's static text.
class TextItem : public PaintedItem {
public:
    TextItem(const QColor& colour, Qt::Alignment alignment) : colour_(colour), alignment_(alignment) {}

    const QString& text() const { return text_; }
    void setText(const QString& text);
    const QFont& font() const { return font_; }
    void setFont(const QFont& font);
    // The size the text takes on one line, as a label would ask for it.
    QSizeF naturalSize() const;
    // The height the text takes wrapped to width, as a word-wrapping label
    // asks for it; no more than maxLines lines when given.
    int heightForWidth(int width, int maxLines = 0) const;
    // A box filled under the text, over the whole rect, with rounded
    // corners; none until given.
    void setBox(const QColor& fill, qreal radius);

    void paint(QPainter& painter) const override;

private:
    QString text_;
    QFont font_;
    QColor colour_;
    Qt::Alignment alignment_;
    QColor box_ = Qt::transparent;
    qreal boxRadius_ = 0;
};

} // namespace varnel
