/*
 * Signs each view up for language changes as it is built, and paints its background colour before
 * the rest of its layer look.
 */
#include "app/controls/BaseView.h"

#include "app/controls/EdgePin.h"
#include "app/controls/ViewLayer.h"

#include <QPaintEvent>
#include <QPainter>

namespace varnel {

BaseView::BaseView(QWidget* parent)
    : QWidget(parent)
{
    // The call is virtual and comes only with a notification, so a subclass sets its first texts
    // itself.
    addListener(tessaly::NotificationNames::languageChange, &BaseView::localize);
}

void BaseView::setBackgroundColor(const QColor& color)
{
    backgroundColor_ = color;
    update();
}

BaseView* BaseView::addBlackBackground(QWidget* view)
{
    auto* line = new BaseView(view);
    line->setBackgroundColor(Qt::black);
    EdgePin::pinToBottom(line, 8, 1);
    // A child added to a view already on screen stays hidden until shown.
    line->show();
    return line;
}

void BaseView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    ViewLayer::paintUnder(this, painter, backgroundColor_, event->region());
    ViewLayer::paintOver(this, painter);
}

} // namespace varnel
