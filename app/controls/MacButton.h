#pragma once

#include "app/controls/MacButtonType.h"

#include <QAbstractButton>
#include <QColor>
#include <QCursor>
#include <QPixmap>
#include <QStringList>

#include <optional>

class QPainter;

namespace varnel {

class AspectFitImage;

// The application's push button: borderless, drawn in code (background
// colour, a stretched image behind the title, a styled centred title), hand
// cursor, hover highlight and spring scale, dimmed while pressed. Reachable
// with Tab; Space and Return click it; its accessible name is its title.
class MacButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit MacButton(QWidget* parent = nullptr);

    bool hovered() const { return hovered_; }
    virtual void setHovered(bool hovered) { hovered_ = hovered; }

    // The cursor over the whole button; none leaves it to the parent.
    void setPointerCursor(const std::optional<QCursor>& cursor);
    const std::optional<QCursor>& pointerCursor() const { return cursor_; }

    std::optional<MacButtonType> type() const { return type_; }
    // Under skin 113 a 1.2-point border coloured by type; under every other
    // skin the main call-to-action image, whatever the type.
    void applyType(MacButtonType type);

    // A square image at the leading edge, inset 8.
    virtual void setMainImage(const std::optional<QPixmap>& image);
    AspectFitImage* mainImageView() const { return mainImageView_; }

    bool enableMouseHighlight() const { return enableMouseHighlight_; }
    void setEnableMouseHighlight(bool enable) { enableMouseHighlight_ = enable; }
    bool animate() const { return animate_; }
    void setAnimate(bool animate) { animate_ = animate; }

    QColor backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const QColor& color);

    // The image drawn stretched over the whole button, under the title.
    const std::optional<QPixmap>& image() const { return image_; }
    void setImage(const std::optional<QPixmap>& image);

    // The title and how it is drawn.
    void setAttributedTitle(const QString& text, const QFont& font, const QColor& color);
    QFont titleFont() const { return titleFont_; }
    QColor titleColor() const { return titleColor_; }
    // The most a line of the title takes, from one line's top to the next
    // one's; 0 for the font's own spacing. A title of one line is drawn as
    // it is.
    qreal titleLineHeight() const { return titleLineHeight_; }
    void setTitleLineHeight(qreal height);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The natural size of a button with that title and image: the title's
    // with a margin, or the image's where it is larger.
    static QSize naturalSize(const QString& title, const QFont& font, const std::optional<QPixmap>& image);
    // The title's font, made smaller (down to 6 points) until its widest
    // word fits the width: a narrow button keeps its whole title.
    static QFont fittedTitleFont(const QFont& font, const QString& text, int width);
    // The font the title is drawn in at the button's present width.
    QFont shownTitleFont() const;
    // The font, made smaller the same way until the widest of the texts fits.
    static QFont fittedFont(const QFont& font, const QStringList& texts, int width);

    // Fitting measures every word of the title: windows repaint their
    // buttons after every table event, so the fitted font is kept for the
    // title, font and width it was fitted to.
    class FittedTitle {
    public:
        const QFont& font(const QString& text, const QFont& font, int width) const;

    private:
        mutable QString text_;
        mutable QFont font_;
        mutable int width_ = -1;
        mutable QFont fitted_;
    };
    // Where the title of a button of those bounds is drawn: two points above
    // the centre, 4 points in from each side.
    static QRect titleRect(const QRect& bounds);
    // Where the main image is fitted: a square 8 in from the left, top and
    // bottom edges.
    static QRect mainImageRect(const QRect& bounds);
    // A button's face in bounds: the image stretched over them, under the
    // title in shownFont (the one fitted to the title's width), its lines at
    // most maxLineHeight apart (0: the font's spacing).
    static void paintFace(QPainter& painter, const QRect& bounds, const std::optional<QPixmap>& image,
                          const QString& title, const QFont& shownFont, const QColor& colour,
                          qreal maxLineHeight = 0);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The platform's natural size of the title (and image).
    QSize naturalSize() const;

private:
    void setHighlighted(bool highlighted);
    void placeMainImage();

    bool hovered_ = false;
    std::optional<QCursor> cursor_;
    std::optional<MacButtonType> type_;
    AspectFitImage* mainImageView_ = nullptr;
    bool enableMouseHighlight_ = false;
    bool animate_ = true;
    QColor backgroundColor_{Qt::transparent};
    std::optional<QPixmap> image_;
    QFont titleFont_;
    QColor titleColor_{Qt::white};
    qreal titleLineHeight_ = 0;
    bool focusFromKeyboard_ = false;
    FittedTitle fittedTitle_;
};

} // namespace varnel
