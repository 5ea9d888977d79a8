#pragma once

#include "engine/foundation/ObservableClass.h"

#include <QAbstractButton>
#include <QPixmap>

#include <optional>

namespace varnel {

// An on/off switch drawn from the skin's two switch images at 42 by 27. It
// never flips itself: its owner connects clicked() and sets isOn. No picture
// until isOn is first assigned. A screen reader is told its state in the
// player's language, which follows every change of language.
class SwitchControl : public QAbstractButton, public tessaly::ObservableClass {
    Q_OBJECT
public:
    explicit SwitchControl(QWidget* parent = nullptr);

    bool isOn() const { return isOn_; }
    // Redraws on every assignment, the same value included.
    void setOn(bool on);
    const std::optional<QPixmap>& picture() const { return picture_; }

    QSize sizeHint() const override { return {42, 27}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateImage();
    void describe();

    bool isOn_ = false;
    std::optional<QPixmap> picture_;
};

} // namespace varnel
