/*
 * Wraps a ChipView in a widget: setAmount changes its text, resizeEvent gives it the widget's
 * whole rectangle and paintEvent lets it draw itself there.
 */
#include "app/lobby/MiniChipView.h"

#include "app/controls/ViewChanges.h"

#include <QPainter>

namespace varnel {

MiniChipView::MiniChipView(QWidget* parent) : BaseView(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MiniChipView::setAmount(qint64 amount, qreal fontSize, const std::optional<tessaly::Currency>& currency)
{
    const QString before = chip_.text();
    chip_.setAmount(amount, fontSize, currency);
    // An amount that yields the same text causes neither a repaint nor a new accessible name.
    if (chip_.text() != before) {
        nameForScreenReaders(this, chip_.text());
        update();
    }
}

void MiniChipView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    chip_.setRect(QRectF(rect()));
}

void MiniChipView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    chip_.paint(painter);
}

} // namespace varnel
