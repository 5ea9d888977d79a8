/*
 * Paints a line edit in layers: the background and layer look underneath, the edit's own content,
 * then a custom hint where needed, and the layer's top part last. Colours for text and hint live
 * in the palette, while the background is kept apart and painted here. A hint made of several runs
 * is measured and drawn by this class, with its joined text still handed to the line edit.
 */
#include "app/controls/EditableTextField.h"

#include "app/controls/ViewLayer.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace varnel {

EditableTextField::EditableTextField(QWidget* parent)
    : QLineEdit(parent)
{
    setFrame(false);
    QPalette p = palette();
    // The line edit paints after the background, so an opaque base would cover it.
    p.setColor(QPalette::Base, Qt::transparent);
    setPalette(p);
    setTextMargins(14, 0, 0, 0);
}

void EditableTextField::setBackgroundColor(const QColor& color)
{
    backgroundColor_ = color;
    update();
}

void EditableTextField::setTextColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

void EditableTextField::setPlaceholderColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::PlaceholderText, color);
    setPalette(p);
}

void EditableTextField::setPlaceholderText(const QString& text)
{
    // The name follows the placeholder only while it is empty or equal to the old one. The
    // comparison has to come before the base call replaces that old text.
    if (accessibleName().isEmpty() || accessibleName() == placeholderText())
        setAccessibleName(text);
    QLineEdit::setPlaceholderText(text);
}

void EditableTextField::setAttributedPlaceholder(const QList<PlaceholderRun>& runs)
{
    placeholderRuns_ = runs;
    QString plain;
    for (const PlaceholderRun& run : runs)
        plain += run.text;
    setPlaceholderText(plain);
    // The pieces are drawn here; the line edit's own plain hint is not.
    if (!runs.isEmpty())
        setPlaceholderColor(Qt::transparent);
    update();
}

QRect EditableTextField::hintRect()
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    // Taking off the text margins starts the hint where typed text starts.
    return style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
}

void EditableTextField::paintAttributedPlaceholder(QPainter& painter, const QRect& contents) const
{
    int ascent = 0;
    int descent = 0;
    int width = 0;
    // The first pass finds the total width and the largest ascent and descent, so that runs in
    // different fonts can share one baseline.
    for (const PlaceholderRun& run : placeholderRuns_) {
        const QFontMetrics metrics(run.font);
        ascent = std::max(ascent, metrics.ascent());
        descent = std::max(descent, metrics.descent());
        width += metrics.horizontalAdvance(run.text);
    }
    // Resolves the alignment for the layout direction: a plain AlignLeft becomes AlignRight in a
    // right-to-left field.
    const Qt::Alignment horizontal = QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask;
    int left = contents.left();
    if (horizontal & Qt::AlignHCenter)
        left = std::max(contents.left(), contents.center().x() - width / 2);
    else if (horizontal & Qt::AlignRight)
        left = std::max(contents.left(), contents.right() + 1 - width);
    // With ascents 10 and 14, descents 3 and 4, and contents 40 high from 0, the baseline is (40 -
    // 14 - 4) / 2 + 14 = 25.
    const int baseline = contents.top() + (contents.height() - ascent - descent) / 2 + ascent;
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    // Right to left, the first piece is the rightmost.
    int x = rightToLeft ? left + width : left;
    painter.save();
    painter.setClipRect(contents);
    for (const PlaceholderRun& run : placeholderRuns_) {
        const int advance = QFontMetrics(run.font).horizontalAdvance(run.text);
        // Text is drawn from its left end, so right to left x moves before drawing. Runs 30 and 20
        // wide with left at 14 start from 64 and land at 34 and 14.
        if (rightToLeft)
            x -= advance;
        painter.setFont(run.font);
        painter.setPen(run.color);
        painter.drawText(QPoint(x, baseline), run.text);
        if (!rightToLeft)
            x += advance;
    }
    painter.restore();
}

void EditableTextField::paintEvent(QPaintEvent* event)
{
    {
        // The scope ends this painter before QLineEdit::paintEvent() opens its own, as a widget
        // takes one active painter at a time.
        QPainter painter(this);
        ViewLayer::paintUnder(this, painter, backgroundColor_, event->region());
    }
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    if (text().isEmpty() && !placeholderRuns_.isEmpty()) {
        paintAttributedPlaceholder(painter, hintRect());
    } else if (text().isEmpty() && hasFocus() && (alignment() & Qt::AlignHCenter) && !placeholderText().isEmpty()) {
        // The line edit hides a centred field's hint while it has focus; ours
        // keep it until something is typed, as the first field of a screen has
        // focus.
        const QRect contents = hintRect();
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.setFont(font());
        painter.drawText(contents, int(alignment()),
                         fontMetrics().elidedText(placeholderText(), Qt::ElideRight, contents.width()));
    }
    ViewLayer::paintOver(this, painter);
}

} // namespace varnel
