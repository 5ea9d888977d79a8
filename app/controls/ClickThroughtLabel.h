#pragma once

#include "app/controls/LabelText.h"

namespace varnel {

// A label laid over an input (the floating placeholder of a form row): a press
// on it is swallowed, never handled.
class ClickThroughtLabel : public LabelText {
    Q_OBJECT
public:
    using LabelText::LabelText;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace varnel
