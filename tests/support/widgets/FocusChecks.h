#pragma once

#include <QStringList>

class QWidget;

namespace tessaly::testing {

// Whether giving control the focus from the keyboard draws a ring in the
// accent colour along its left edge, at its middle height, in the picture of
// window: the mark a player looks for to see where the keyboard is. Leaves
// control with the focus.
bool showsFocusRing(QWidget* window, QWidget* control);

// Walks window's tab chain with Tab from its first control until the focus
// comes back, and names every control reached whose focus the picture does
// not show (class, object and accessible name). Empty when every stop shows
// it; a window where Tab reaches nothing says so.
QStringList stopsWithoutVisibleFocus(QWidget* window);

} // namespace tessaly::testing
