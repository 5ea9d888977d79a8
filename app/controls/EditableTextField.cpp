#include "app/controls/EditableTextField.h"

#include "app/controls/ViewLayer.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace varnel {

EditableTextField::EditableTextField(QWidget* parent)
    : QLineEdit(parent)
{
    setFrame(false);
    QPalette p = palette();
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
    if (accessibleName().isEmpty() || accessibleName() == placeholderText())
        setAccessibleName(text);
    QLineEdit::setPlaceholderText(text);
}

void EditableTextField::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        ViewLayer::paintUnder(this, painter, backgroundColor_);
    }
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    // The line edit hides a centred field's hint while it has focus; ours keep
    // it until something is typed, as the first field of a screen has focus.
    if (text().isEmpty() && hasFocus() && (alignment() & Qt::AlignHCenter) && !placeholderText().isEmpty()) {
        QStyleOptionFrame option;
        initStyleOption(&option);
        const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this)
                                   .marginsRemoved(textMargins());
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.setFont(font());
        painter.drawText(contents, int(alignment()),
                         fontMetrics().elidedText(placeholderText(), Qt::ElideRight, contents.width()));
    }
    ViewLayer::paintOver(this, painter);
}

} // namespace varnel
