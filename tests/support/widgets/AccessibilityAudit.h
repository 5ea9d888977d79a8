#pragma once

#include <QStringList>

class QWidget;

namespace tessaly::testing {

// The controls under root, shown on screen, that a screen reader could not
// name: buttons, fields, boxes, lists, sliders, tabs and anything else that
// takes keyboard focus, with no accessible name. Each is given as its class
// and object name with its parents', so a failing list says where to look.
QStringList unnamedControls(const QWidget* root);

} // namespace tessaly::testing
