/*
 * Draws a push button by hand and adds hover, press, focus and disabled feedback to
 * QAbstractButton's click handling. Setters store the colour, image, title and font and ask for a
 * repaint; paintEvent then draws the face between ViewLayer's two passes, with a keyboard focus
 * ring on top. A title with a word too wide for the button is drawn in a smaller font, found by
 * fittedFont and cached in FittedTitle. The static functions take plain bounds and fonts, so the
 * same face can be painted without a button.
 */
#include "app/controls/MacButton.h"

#include "app/controls/FittingImage.h"
#include "app/controls/SkinImages.h"
#include "app/controls/ViewAnimation.h"
#include "app/controls/ViewLayer.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Skin.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTextOption>
#include <QPaintEvent>
#include <QPainter>
#include <QFocusEvent>

#include <algorithm>
#include <cmath>

namespace varnel {

MacButton::MacButton(QWidget* parent)
    : QAbstractButton(parent)
    , titleFont_(tessaly::Fonts::customFont(13))
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    // These signals also fire for presses from the keyboard, so the dimming follows those as well.
    connect(this, &QAbstractButton::pressed, this, [this] { setHighlighted(true); });
    connect(this, &QAbstractButton::released, this, [this] { setHighlighted(false); });
    setText(QString());
    setPointerCursor(QCursor(Qt::PointingHandCursor));
}

void MacButton::setPointerCursor(const std::optional<QCursor>& cursor)
{
    cursor_ = cursor;
    if (cursor)
        setCursor(*cursor);
    else
        unsetCursor();
}

void MacButton::setHighlighted(bool highlighted)
{
    ViewAnimation::setAlpha(this, highlighted ? 0.7 : 1.0);
}

void MacButton::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        ViewAnimation::setAlpha(this, isEnabled() ? 1.0 : 0.5);
}

void MacButton::applyType(MacButtonType type)
{
    if (tessaly::Skin::shared().config().borderedControls()) {
        type_ = type;
        const QColor color = type == MacButtonType::destructive ? QColor(Qt::red)
            : type == MacButtonType::positive                   ? tessaly::Colors::accentText()
                                                                : QColor(Qt::white);
        ViewLayer::setBorder(this, color, 1.2);
        return;
    }
    setImage(SkinImages::ctaMain());
}

void MacButton::setMainImage(const std::optional<QPixmap>& image)
{
    delete mainImageView_;
    mainImageView_ = new AspectFitImage(image, this);
    mainImageView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    placeMainImage();
    // A child added to a parent already on screen stays hidden until it is shown.
    mainImageView_->show();
}

void MacButton::placeMainImage()
{
    if (!mainImageView_)
        return;
    mainImageView_->setGeometry(mainImageRect(rect()));
}

QRect MacButton::mainImageRect(const QRect& bounds)
{
    // At a height of 40 the side is 40 - 16 = 24; a button under 16 high gives 0, not a negative
    // size.
    const int side = std::max(0, bounds.height() - 16);
    return {bounds.left() + 8, bounds.top() + 8, side, side};
}

void MacButton::setBackgroundColor(const QColor& color)
{
    backgroundColor_ = color;
    update();
}

void MacButton::setImage(const std::optional<QPixmap>& image)
{
    image_ = image;
    updateGeometry();
    update();
}

// Returns early when nothing changed, the accessible name included, so a name set elsewhere is
// still put back to the title.
void MacButton::setAttributedTitle(const QString& text, const QFont& font, const QColor& color)
{
    // A title broken over lines to fit is read as one phrase.
    const QString spoken = QString(text).replace(u'\n', u' ');
    // Windows set their buttons' titles again after every table event.
    if (text == this->text() && font == titleFont_ && color == titleColor_ && spoken == accessibleName())
        return;
    titleFont_ = font;
    titleColor_ = color;
    setText(text);
    setAccessibleName(spoken);
    updateGeometry();
    update();
}

void MacButton::setTitleLineHeight(qreal height)
{
    // Windows set their buttons' titles again after every table event.
    if (std::max<qreal>(0, height) == titleLineHeight_)
        return;
    titleLineHeight_ = std::max<qreal>(0, height);
    update();
}

QSize MacButton::naturalSize() const
{
    return naturalSize(text(), titleFont_, image_);
}

QSize MacButton::naturalSize(const QString& title, const QFont& font, const std::optional<QPixmap>& image)
{
    // expandedTo takes the larger of each dimension: a title measured at 60x16 gives 72x24, and a
    // 100x20 image makes that 100x24.
    QSize size(0, 0);
    if (!title.isEmpty()) {
        const QFontMetrics metrics(font);
        size = metrics.size(0, title) + QSize(12, 8);
    }
    if (image && !image->isNull())
        size = size.expandedTo(image->deviceIndependentSize().toSize());
    return size.expandedTo(QSize(16, 16));
}

QFont MacButton::fittedTitleFont(const QFont& font, const QString& text, int width)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    // Words are measured apart because the title may wrap between them, while word wrapping never
    // breaks inside one.
    return fittedFont(font, text.split(space, Qt::SkipEmptyParts), width);
}

QRect MacButton::titleRect(const QRect& bounds)
{
    return bounds.adjusted(4, 0, -4, 0).translated(0, -2);
}

const QFont& MacButton::FittedTitle::font(const QString& text, const QFont& font, int width) const
{
    // width_ starts at -1, so the first call with a real width fits the font. The returned
    // reference points at the cached font, which a later call with other arguments overwrites.
    if (width_ != width || text_ != text || font_ != font) {
        text_ = text;
        font_ = font;
        width_ = width;
        fitted_ = fittedTitleFont(font, text, width);
    }
    return fitted_;
}

QFont MacButton::shownTitleFont() const
{
    return fittedTitle_.font(text(), titleFont_, titleRect(rect()).width());
}

void MacButton::paintFace(QPainter& painter, const QRect& bounds, const std::optional<QPixmap>& image,
                          const QString& title, const QFont& shownFont, const QColor& colour, qreal maxLineHeight)
{
    if (image)
        painter.drawPixmap(bounds, *image);
    if (title.isEmpty())
        return;
    painter.setFont(shownFont);
    painter.setPen(colour);
    const QRect place = titleRect(bounds);
    const qreal natural = QFontMetricsF(shownFont).lineSpacing();
    if (maxLineHeight <= 0 || maxLineHeight >= natural) {
        painter.drawText(place, Qt::AlignCenter | Qt::TextWordWrap, title);
        return;
    }
    // Lines closer than the font sets them: laid out by hand, each line's
    // top maxLineHeight below the last one's, the whole centred as the
    // platform's title is.
    QTextLayout layout(QString(title).replace(u'\n', QChar::LineSeparator), shownFont, painter.device());
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides how much text this line takes, so it must be set before the next
        // createLine.
        line.setLineWidth(place.width());
        line.setPosition(QPointF(0, lines * maxLineHeight));
        ++lines;
    }
    layout.endLayout();
    // A single line has no spacing to tighten, so it is drawn like the ordinary case.
    if (lines <= 1) {
        painter.drawText(place, Qt::AlignCenter | Qt::TextWordWrap, title);
        return;
    }
    const qreal height = (lines - 1) * maxLineHeight + natural;
    layout.draw(&painter, QPointF(place.left(), place.top() + (place.height() - height) / 2));
}

QFont MacButton::fittedFont(const QFont& font, const QStringList& texts, int width)
{
    constexpr qreal smallest = 6;
    const auto widest = [&texts](const QFont& candidate) {
        const QFontMetricsF metrics(candidate);
        qreal most = 0;
        for (const QString& word : texts)
            most = std::max(most, metrics.horizontalAdvance(word));
        return most;
    };
    const qreal natural = widest(font);
    // A font set in pixels reports a point size of -1 and so comes back unchanged here, however
    // wide its words are.
    if (natural <= width || font.pointSizeF() <= smallest)
        return font;
    // Advances grow about in step with the size; the half-point steps
    // take up what rounding leaves.
    QFont fitted = font;
    // Starts from the proportional size rounded down to a half point: 13 points, 100 wide, for a
    // width of 70 gives 9.1, so 9 is tried first, then 8.5. At 6 the loop ends even if the text is
    // still too wide.
    for (qreal size = std::floor(font.pointSizeF() * width / natural * 2) / 2;; size -= 0.5) {
        fitted.setPointSizeF(std::max(smallest, size));
        if (size <= smallest || widest(fitted) <= width)
            return fitted;
    }
}

QSize MacButton::sizeHint() const
{
    return naturalSize();
}

QSize MacButton::minimumSizeHint() const
{
    // Lets a layout shrink the button below its natural size; the title font then shrinks with the
    // width.
    return QSize(0, 0);
}

void MacButton::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    ViewLayer::paintUnder(this, painter, backgroundColor_, event->region());
    // An empty title skips the fitting, since no text will be drawn.
    paintFace(painter, rect(), image_, text(), text().isEmpty() ? titleFont_ : shownTitleFont(), titleColor_,
              titleLineHeight_);
    ViewLayer::paintOver(this, painter);
    if (hasFocus() && focusFromKeyboard_) {
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(tessaly::Colors::accentText(), 2);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The 2-wide pen is centred on its path, so the inset of 1 keeps the ring inside the
        // button.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
}

void MacButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    if (enableMouseHighlight_)
        setBackgroundColor(tessaly::Colors::accentGradientTo());
    if (animate_ && isEnabled())
        ViewAnimation::springScale(this, 1.03, 0.3);
}

void MacButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    if (enableMouseHighlight_)
        setBackgroundColor(tessaly::Colors::navigationSolid());
    // No enabled check here, unlike on entering: a button disabled while hovered must still return
    // to its normal scale.
    if (animate_)
        ViewAnimation::springScale(this, 1.0, 0.3);
}

void MacButton::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    placeMainImage();
}

void MacButton::focusInEvent(QFocusEvent* event)
{
    // A mouse click gives another reason, so the ring stays off for it.
    focusFromKeyboard_ = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason
        || event->reason() == Qt::ShortcutFocusReason || event->reason() == Qt::OtherFocusReason;
    QAbstractButton::focusInEvent(event);
}

void MacButton::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

} // namespace varnel
