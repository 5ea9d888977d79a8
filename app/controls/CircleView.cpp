/*
 * Each resize gives the view's layer corners of half the new height and clips to them: 40 high
 * makes a radius of 20.
 */
#include "app/controls/CircleView.h"

#include "app/controls/ViewLayer.h"

namespace varnel {

void CircleView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    ViewLayer& layer = ViewLayer::of(this);
    layer.setClipsToBounds(true);
    layer.setCornerRadius(height() / 2.0);
}

} // namespace varnel
