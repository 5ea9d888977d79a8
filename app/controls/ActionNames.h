#pragma once

#include <QString>

class QAction;

namespace varnel {

// Gives a menu's item new words and tells a screen reader of them. Qt tells
// a widget's new text to a reader, but not an action's: a reader keeps the
// name it read of a menu item and would go on reading the old words (the
// last language's after a switch).
void renameAction(QAction& action, const QString& text);

} // namespace varnel
