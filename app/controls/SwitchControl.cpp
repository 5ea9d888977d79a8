/*
 * Keeps a switch's state, its picture and what a screen reader is told in step. setOn is the way
 * in: it stores the state, syncs the button's checked flag, then rebuilds the picture and
 * description and asks for a repaint. Painting only draws the stored picture, so the skin's images
 * are read on assignment and not on each paint.
 */
#include "app/controls/SwitchControl.h"

#include "app/controls/SkinImages.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Localization.h"

#include <QAccessible>
#include <QPainter>
#include <QSignalBlocker>

namespace varnel {

namespace {

constexpr QSize kSwitchSize(42, 27);

// A skin without switch images still gets a readable switch: a track with a
// knob at the side the state points to.
QPixmap drawnSwitch(bool on)
{
    // Twice the size at ratio 2: 84 by 54 pixels, still painted in 42 by 27 coordinates.
    QPixmap picture(kSwitchSize * 2);
    picture.setDevicePixelRatio(2);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(1, 4, kSwitchSize.width() - 2, kSwitchSize.height() - 8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(on ? tessaly::Colors::accentGradientTo() : QColor(0x5a, 0x5e, 0x6a));
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const qreal knob = kSwitchSize.height() - 4;
    painter.setBrush(Qt::white);
    // The knob is 23 across, so its left edge is at 42 - 23 - 1 = 18 when on and at 1 when off.
    painter.drawEllipse(QRectF(on ? kSwitchSize.width() - knob - 1 : 1, 2, knob, knob));
    return picture;
}

} // namespace

SwitchControl::SwitchControl(QWidget* parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setCheckable(true);
    addListener(tessaly::NotificationNames::languageChange, &SwitchControl::describe);
}

void SwitchControl::describe()
{
    setAccessibleDescription(tessaly::clean(isOn_ ? QStringLiteral("LABEL.SWITCHON") : QStringLiteral("LABEL.SWITCHOFF")));
}

void SwitchControl::setOn(bool on)
{
    isOn_ = on;
    // Checked as it shows: the button tells a reader the state changed.
    if (isChecked() != on) {
        // Without the blocker setChecked would emit toggled, and an owner's assignment would look
        // like a user's action.
        const QSignalBlocker quiet(this);
        setChecked(on);
    }
    updateImage();
}

void SwitchControl::updateImage()
{
    const std::optional<QPixmap> source = isOn_ ? SkinImages::switchOn() : SkinImages::switchOff();
    if (!source) {
        picture_ = drawnSwitch(isOn_);
    } else {
        QPixmap picture(kSwitchSize * 2);
        picture.setDevicePixelRatio(2);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRect(QPoint(0, 0), kSwitchSize), *source);
        painter.end();
        picture_ = picture;
    }
    describe();
    update();
}

void SwitchControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (picture_) {
        // The picture keeps its size in a larger widget: in one of 58 by 31 it starts at 8, 2.
        QRect target(QPoint(0, 0), kSwitchSize);
        target.moveCenter(rect().center());
        painter.drawPixmap(target, *picture_);
    }
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(tessaly::Colors::accentText(), 1.5));
        painter.setBrush(Qt::NoBrush);
        // The inset of 1 keeps the focus ring's 1.5 wide stroke inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }
}

} // namespace varnel
