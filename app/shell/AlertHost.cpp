/*
 * Finds the controller a box should sit on by trying the active window first and then the main
 * window by its object name. The result is null when neither is a visible content window.
 */
#include "app/shell/AlertHost.h"

#include "app/shell/ContentWindow.h"

#include <QApplication>

namespace varnel {

BaseController* AlertHost::controller()
{
    // Takes a null widget as well, since activeWindow() is null while another application has the
    // focus; qobject_cast then gives null.
    const auto shownContent = [](QWidget* widget) -> BaseController* {
        auto* window = qobject_cast<ContentWindow*>(widget);
        return window && window->isVisible() ? window->contentController() : nullptr;
    };
    if (BaseController* active = shownContent(QApplication::activeWindow()))
        return active;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == ContentWindow::mainWindowName) {
            if (BaseController* main = shownContent(widget))
                return main;
        }
    }
    return nullptr;
}

} // namespace varnel
