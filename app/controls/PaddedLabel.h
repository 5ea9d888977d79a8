#pragma once

#include "app/controls/LabelText.h"

namespace varnel {

// A label whose natural size has a margin of 12 on every side.
class PaddedLabel : public LabelText {
    Q_OBJECT
public:
    using LabelText::LabelText;
    QSize sizeHint() const override;
};

} // namespace varnel
