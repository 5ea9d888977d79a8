/*
 * Enlarges the label's size hint: 80 by 20 becomes 104 by 44.
 */
#include "app/controls/PaddedLabel.h"

namespace varnel {

QSize PaddedLabel::sizeHint() const
{
    return LabelText::sizeHint() + QSize(24, 24);
}

} // namespace varnel
