/*
 * Chooses one of three column layouts for a five-label row from two flags; the labels follow a
 * changed flag only when layoutLabels runs.
 */
#include "app/controls/FiveLabelView.h"

#include "app/controls/LabelText.h"
#include "engine/foundation/Fonts.h"

namespace varnel {

FiveLabelView::FiveLabelView(QWidget* parent)
    : LabelRowView(LabelRowKind::five, parent)
{
}

LabelRowKind FiveLabelView::currentKind() const
{
    if (useFirstBig_)
        return LabelRowKind::fiveFirstBig;
    return useFirstSmall_ ? LabelRowKind::fiveFirstSmall : LabelRowKind::five;
}

void FiveLabelView::layoutLabels()
{
    // Clearing the flag later changes the columns back, but the font and single-line setting
    // applied here stay.
    if (useFirstBig_) {
        for (LabelText* label : labels()) {
            label->setMaximumNumberOfLines(1);
            label->setWordWrap(false);
            label->setFont(tessaly::Fonts::customFont(11.2));
        }
    }
    setKind(currentKind());
}

} // namespace varnel
