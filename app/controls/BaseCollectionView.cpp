/*
 * Builds the flow with the view; flow() returns that same object.
 */
#include "app/controls/BaseCollectionView.h"

#include "app/controls/HorizontalFlow.h"

namespace varnel {

BaseCollectionView::BaseCollectionView(QWidget* parent)
    : QWidget(parent)
    , flow_(new HorizontalFlow(this))
{
}

} // namespace varnel
