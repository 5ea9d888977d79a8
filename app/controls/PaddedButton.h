#pragma once

#include "app/controls/DunmorButton.h"

namespace varnel {

// A call-to-action button whose natural size has fixed padding (the screens
// use 4, 8, 4, 8).
class PaddedButton : public DunmorButton {
    Q_OBJECT
public:
    PaddedButton(qreal top, qreal left, qreal bottom, qreal right, QWidget* parent = nullptr);

    QSize sizeHint() const override;

private:
    qreal top_;
    qreal left_;
    qreal bottom_;
    qreal right_;
};

} // namespace varnel
