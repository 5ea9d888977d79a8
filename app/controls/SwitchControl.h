#pragma once

#include "engine/foundation/ObservableClass.h"

#include <QAbstractButton>
#include <QPixmap>

#include <optional>

namespace varnel {

// An on/off switch drawn from the skin's two switch images at 42 by 27. It
// never flips itself: its owner connects clicked() and sets isOn. No picture
// until isOn is first assigned. To a screen reader it is a check box,
// checked while on: a reader hears it flip as the owner sets it, and its
// state is told in the player's language, which follows every change of
// language.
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
    // A click leaves the state to the owner.
    void nextCheckState() override {}

private:
    void updateImage();
    void describe();

    bool isOn_ = false;
    std::optional<QPixmap> picture_;
};

} // namespace varnel
