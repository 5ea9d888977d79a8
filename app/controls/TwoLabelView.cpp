/*
 * Sets up a two-column label row that can become a header, its texts supplied by a function.
 */
#include "app/controls/TwoLabelView.h"

#include "engine/foundation/LocalizationKeys.h"

namespace varnel {

TwoLabelView::TwoLabelView(QWidget* parent)
    : LabelRowView(LabelRowKind::two, parent)
{
}

void TwoLabelView::setAsHeader()
{
    addHeaderRule();
    setHeaderTexts([] { return QStringList{tessaly::LocalizationKeys::players(), tessaly::LocalizationKeys::chips()}; });
}

} // namespace varnel
