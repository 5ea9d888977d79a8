/*
 * A combo box that paints its own label, shrinking the text to fit and eliding it when shrinking
 * is not enough. Once addArrow() has added the arrow box, resizeEvent keeps it at the right edge
 * and paintEvent ends the text before it.
 */
#include "app/controls/PopupButton.h"

#include <QFontMetrics>

#include "app/controls/FittingImage.h"
#include "app/controls/BaseView.h"
#include "app/controls/SkinImages.h"
#include "app/controls/ViewLayer.h"

#include <QHBoxLayout>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace varnel {

PopupButton::PopupButton(QWidget* parent)
    : QComboBox(parent)
{
}

void PopupButton::addArrow()
{
    if (hasArrow_)
        return;
    hasArrow_ = true;
    arrowBox_ = new BaseView(this);
    // Lets a click on the arrow reach the combo box beneath.
    arrowBox_->setAttribute(Qt::WA_TransparentForMouseEvents);
    ViewLayer::of(arrowBox_).setCornerRadius(4);
    auto* layout = new QHBoxLayout(arrowBox_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AspectFitImage(SkinImages::updown(), arrowBox_));
    placeArrow();
    // A child added to a widget already on screen stays hidden until it is shown.
    arrowBox_->show();
}

void PopupButton::placeArrow()
{
    if (arrowBox_)
        arrowBox_->setGeometry(QRectF(width() - 18.3, (height() - 19.8) / 2, 18.3, 19.8).toRect());
}

void PopupButton::resizeEvent(QResizeEvent* event)
{
    QComboBox::resizeEvent(event);
    placeArrow();
}

void PopupButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    QRect text = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // With a width of 200 the arrow box starts at 181.7, rounded to 182, so the text ends at 181
    // at the latest.
    if (arrowBox_)
        text.setRight(std::min(text.right(), arrowBox_->geometry().left() - 1));
    const Fitted shown = fitted(font(), option.currentText, text.width());
    option.currentText = shown.text;
    // The option's metrics and the painter's font change together, so the label is laid out with
    // the font it is drawn in.
    option.fontMetrics = QFontMetrics(shown.font);
    painter.setFont(shown.font);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

PopupButton::Fitted PopupButton::fitted(const QFont& font, const QString& text, int width)
{
    QFont smaller = font;
    const bool points = font.pointSizeF() > 0;
    const qreal full = points ? font.pointSizeF() : qreal(font.pixelSize());
    // Tries sizes half a unit apart, such as 12, 11.5 and 11, down to minimumShare of the full
    // size. A font set in pixels has no point size and takes whole pixels, so 11.5 is tried as 12
    // again. If none fits, smaller is left at the last size tried and the text is elided in it.
    for (qreal size = full; size >= full * minimumShare; size -= 0.5) {
        if (points)
            smaller.setPointSizeF(size);
        else
            smaller.setPixelSize(qRound(size));
        if (QFontMetrics(smaller).horizontalAdvance(text) <= width)
            return {smaller, text};
    }
    return {smaller, QFontMetrics(smaller).elidedText(text, Qt::ElideRight, width)};
}

} // namespace varnel
