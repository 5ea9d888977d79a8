#pragma once

#include "app/controls/MacButton.h"
#include "app/controls/PaintedItem.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>

#include <functional>
#include <optional>

namespace varnel {

// A button its canvas paints, with the look of a Button: an image
// stretched over its place under a centred title, whose font shrinks until
// its widest word fits. Held down by the mouse it is dimmed, off it is
// drawn at half its opacity, as a disabled Button; one that
// animates stands 3 % larger while the pointer rests on it, where a
// button's hover spring comes to rest. A screen reader hears a button named
// by its title, or by the name it is given when it has none.
class ButtonItem : public PaintedItem {
public:
    static constexpr qreal hoverScale = 1.03;
    static constexpr qreal pressedOpacity = 0.7;
    static constexpr qreal disabledOpacity = 0.5;

    const std::optional<QPixmap>& image() const { return image_; }
    void setImage(const std::optional<QPixmap>& image);

    // A small picture at the left end (a check box's box), fitted in a
    // square 8 in from the top, left and bottom edges, as a Button's.
    const std::optional<QPixmap>& mainImage() const { return mainImage_; }
    void setMainImage(const std::optional<QPixmap>& image);

    // The title in the regular font of fontSize, in colour; a title broken
    // over lines is read as one phrase.
    void setTitle(const QString& title, const QColor& colour, qreal fontSize);
    // A title worded from the language tables: worded now, and again in the
    // same colour and size whenever the language changes.
    void setWordedTitle(std::function<QString()> wording, const QColor& colour, qreal fontSize);
    const QString& text() const { return title_; }
    const QFont& titleFont() const { return titleFont_; }
    const QColor& titleColour() const { return colour_; }
    // The title's font at the button's width.
    QFont shownTitleFont() const;

    bool animate() const { return animate_; }
    void setAnimate(bool animate) { animate_ = animate; }

    // An animating button reaches past its place while hovered.
    QRectF paintedRect() const override;
    void paint(QPainter& painter) const override;
    void localize() override;

protected:
    // The image drawn now: the one given, unless the button picks one by
    // its state.
    virtual std::optional<QPixmap> shownImage() const { return image_; }

private:
    void showTitle(const QString& title, const QColor& colour, qreal fontSize);
    // The place as drawn now: grown about its centre under the pointer.
    QRect shownPlace() const;
    // Its image, title and main image in that place, at full opacity.
    void paintFace(QPainter& painter, const QRect& place) const;

    std::optional<QPixmap> image_;
    std::optional<QPixmap> mainImage_;
    QString title_;
    std::function<QString()> wording_;
    qreal titleSize_ = 0;
    QFont titleFont_;
    QColor colour_{Qt::white};
    bool animate_ = true;
    MacButton::FittedTitle fitted_;
};

} // namespace varnel
