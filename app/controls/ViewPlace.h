#pragma once

#include <QRect>
#include <QWidget>

namespace varnel {

// Gives a view its place unless it has it already. Qt takes a geometry set
// again as a change: the view's opaque region, and the cached picture of a
// fading parent, are thrown away. The table window lays itself out at every
// table event, where nothing has moved.
inline void placeView(QWidget* view, const QRect& rect)
{
    if (view->geometry() != rect)
        view->setGeometry(rect);
}

} // namespace varnel
