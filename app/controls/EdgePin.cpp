/*
 * Keeps a view's geometry tied to its parent's size through an event filter on the parent. The pin
 * is a named child of the view, so it goes with the view and unpin() can find it without a
 * registry. Pinning removes the previous pin first, so two rules do not compete.
 */
#include "app/controls/EdgePin.h"

#include <QEvent>
#include <QWidget>

namespace varnel {

namespace {
const char* const kPinName = "varnel-edge-pin";
}

EdgePin::EdgePin(QWidget* view, int inset, int bottomHeight)
    : QObject(view)
    , view_(view)
    , inset_(inset)
    , bottomHeight_(bottomHeight)
{
    setObjectName(QString::fromLatin1(kPinName));
    if (QWidget* parent = view->parentWidget())
        parent->installEventFilter(this);
    apply();
}

EdgePin* EdgePin::pinEdgesToSuperview(QWidget* view, int inset)
{
    unpin(view);
    return new EdgePin(view, inset, 0);
}

EdgePin* EdgePin::pinToBottom(QWidget* view, int sideInset, int height)
{
    unpin(view);
    // At least 1, since a bottomHeight_ of 0 selects the four-edge rule in apply().
    return new EdgePin(view, sideInset, std::max(height, 1));
}

void EdgePin::unpin(QWidget* view)
{
    // Deleted at once: a pin left until later would still move the view.
    delete view->findChild<EdgePin*>(QString::fromLatin1(kPinName), Qt::FindDirectChildrenOnly);
}

bool EdgePin::eventFilter(QObject* watched, QEvent* event)
{
    // After a reparent the old parent still reports here; its resizes are ignored.
    if (watched == view_->parentWidget() && event->type() == QEvent::Resize)
        apply();
    return false;
}

void EdgePin::apply()
{
    QWidget* parent = view_->parentWidget();
    if (!parent)
        return;
    const QRect area = parent->rect();
    // In a 200 by 100 parent, inset 10 and height 30 place the strip at (10, 70), sized 180 by 30.
    if (bottomHeight_ > 0)
        view_->setGeometry(inset_, area.height() - bottomHeight_, area.width() - 2 * inset_, bottomHeight_);
    else
        view_->setGeometry(area.adjusted(inset_, inset_, -inset_, -inset_));
}

} // namespace varnel
