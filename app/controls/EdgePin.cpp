#include "app/controls/EdgePin.h"

#include <QEvent>
#include <QWidget>

namespace varnel {

namespace {
const char* const kPinName = "varnel-edge-pin";
}

EdgePin::EdgePin(QWidget* view, int inset)
    : QObject(view)
    , view_(view)
    , inset_(inset)
{
    setObjectName(QString::fromLatin1(kPinName));
    if (QWidget* parent = view->parentWidget())
        parent->installEventFilter(this);
    apply();
}

EdgePin* EdgePin::pinEdgesToSuperview(QWidget* view, int inset)
{
    unpin(view);
    return new EdgePin(view, inset);
}

void EdgePin::unpin(QWidget* view)
{
    // Deleted at once: a pin left until later would still move the view.
    delete view->findChild<EdgePin*>(QString::fromLatin1(kPinName), Qt::FindDirectChildrenOnly);
}

bool EdgePin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_->parentWidget() && event->type() == QEvent::Resize)
        apply();
    return false;
}

void EdgePin::apply()
{
    if (QWidget* parent = view_->parentWidget())
        view_->setGeometry(parent->rect().adjusted(inset_, inset_, -inset_, -inset_));
}

} // namespace varnel
