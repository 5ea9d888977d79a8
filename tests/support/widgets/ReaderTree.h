#pragma once

#include <QAccessible>
#include <QList>

namespace varnel::testing {

// Everything a screen reader finds under root as it walks the tree down:
// each child, then what that child holds (a dialog's buttons).
inline QList<QAccessibleInterface*> readerDescendants(QAccessibleInterface* root)
{
    QList<QAccessibleInterface*> found;
    for (int i = 0; root && i < root->childCount(); ++i)
        if (QAccessibleInterface* child = root->child(i)) {
            found << child;
            found << readerDescendants(child);
        }
    return found;
}

} // namespace varnel::testing
