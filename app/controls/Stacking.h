#pragma once

#include <QList>

class QWidget;

namespace varnel {

// Raises the controls, the last on top, unless they already stand that way
// at the top of their parent: a raise repaints the control, and windows
// order their controls again after every table event. Controls of
// different parents are raised each time.
void raiseInOrder(const QList<QWidget*>& controls);

// Whether the controls stand in that order over every other sibling.
bool standsOnTop(const QList<QWidget*>& controls);

} // namespace varnel
