#include "app/controls/ClickAbsorbView.h"

#include <QMouseEvent>

namespace varnel {

ClickAbsorbView::ClickAbsorbView(QWidget* parent)
    : BaseView(parent)
{
    // Hover events stop here too: the views below never see the pointer.
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
}

void ClickAbsorbView::mousePressEvent(QMouseEvent* event) { event->accept(); }
void ClickAbsorbView::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void ClickAbsorbView::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
void ClickAbsorbView::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

} // namespace varnel
