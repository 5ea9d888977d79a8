#include "app/table/PreBetButton.h"

#include "app/controls/SkinImages.h"
#include "app/table/SmallestText.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Skin.h"

#include <QPainter>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QRegularExpression>

#include <algorithm>

namespace varnel {

PreBetButton::PreBetButton(const QString& label)
{
    setCheckable(true);
    setLabel(label);
    setPressAction([this] {
        setChecked(!isChecked());
        if (auto tap = buttonTap)
            tap();
    });
}

void PreBetButton::setChecked(bool checked)
{
    // Set again after every table event: the same state draws nothing.
    if (checked == isChecked())
        return;
    PaintedItem::setChecked(checked);
    changed();
}

void PreBetButton::setLabel(const QString& label)
{
    if (label == text_ && !accessibleName().isEmpty())
        return;
    text_ = label;
    setAccessibleName(QString(label).replace(u'\n', u' '));
    changed();
}

void PreBetButton::setLabelSize(qreal pointSize)
{
    if (pointSize == labelSize_)
        return;
    labelSize_ = pointSize;
    changed();
}

namespace {

constexpr int labelFlags = Qt::AlignCenter | Qt::TextWordWrap;

QString markName(bool checked)
{
    return checked ? QStringLiteral("login_checkbox_on") : QStringLiteral("login_checkbox_off");
}

qint64 keyOf(const std::optional<QPixmap>& picture) { return picture ? picture->cacheKey() : 0; }

} // namespace

void PreBetButton::paint(QPainter& painter) const
{
    // Drawn as the box's own widget drew itself: from its whole-pixel corner.
    const QRect place = rect().toRect();
    // The background is read at each paint so a new table theme shows at once.
    const Look look{isChecked(),
                    text_,
                    labelSize_,
                    tessaly::Skin::shared().config().colors.textColor.rgba(),
                    keyOf(SkinImages::ctaMainThemed()),
                    keyOf(SkinImages::named(markName(isChecked())))};
    painter.drawPixmap(place.topLeft(), picture_.at(painter, place, look, [&](QPainter& on) { drawFace(on, place, look); }));
}

void PreBetButton::drawFace(QPainter& painter, const QRect& place, const Look& look) const
{
    painter.translate(place.topLeft());
    const int width = place.width();
    const int height = place.height();
    painter.setRenderHint(QPainter::Antialiasing);
    if (const std::optional<QPixmap> background = SkinImages::ctaMainThemed())
        painter.drawPixmap(QRect(0, 0, width, height), *background);
    const QRectF box = checkBox(QSizeF(width, height));
    const std::optional<QPixmap> mark = SkinImages::named(markName(look.checked));
    QPainterPath clip;
    clip.addRoundedRect(box, 4, 4);
    painter.save();
    painter.setClipPath(clip, Qt::IntersectClip);
    if (mark)
        painter.drawPixmap(box.toRect(), *mark);
    else if (look.checked)
        painter.fillRect(box, Qt::white);
    painter.restore();
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, 4, 4);

    const Label shown = label(QSizeF(width, height), look.text, tessaly::Fonts::customFont(look.labelSize));
    painter.setFont(shown.font);
    painter.setPen(QColor::fromRgba(look.ink));
    painter.drawText(shown.rect, labelFlags, look.text);
}

QRectF PreBetButton::checkBox(const QSizeF& box)
{
    const qreal side = 0.45 * box.height();
    return {10, (box.height() - side) / 2, side, side};
}

PreBetButton::Label PreBetButton::label(const QSizeF& box, const QString& text, const QFont& font)
{
    // Clear of the box picture's rounded right end, which takes about a
    // fifth of its height: text up to its edge reads as cut.
    const qreal margin = std::max<qreal>(4, 0.2 * box.height());
    const qreal left = checkBox(box).right() + 2;
    const QRectF rect(left, 0, std::max<qreal>(0, box.width() - margin - left), box.height());
    // Each word whole on its line (a slash may end one), and the lines
    // within the box's height.
    static const QRegularExpression breaks(QStringLiteral("\\s+|(?<=/)"));
    const QStringList words = text.split(breaks, Qt::SkipEmptyParts);
    const auto fits = [&](const QFont& candidate) {
        const QFontMetricsF metrics(candidate);
        for (const QString& word : words)
            if (metrics.horizontalAdvance(word) > rect.width())
                return false;
        const QRectF needed = metrics.boundingRect(rect, labelFlags, text);
        return needed.width() <= rect.width() && needed.height() <= rect.height();
    };
    // Never smaller than reads: a box too narrow for that is widened by its
    // strip (widthToHold).
    const qreal smallest = std::min(font.pointSizeF(), tessaly::Fonts::customFont(smallestTableText).pointSizeF());
    QFont fitted = font;
    while (!fits(fitted) && fitted.pointSizeF() - 0.5 >= smallest)
        fitted.setPointSizeF(fitted.pointSizeF() - 0.5);
    return {rect, fitted};
}

qreal PreBetButton::widthToHold(const QString& text, const QFont& font, qreal height, qreal atLeast)
{
    if (height <= 0 || atLeast <= 0)
        return atLeast;
    // A point at a time: a word longer than the box widens it by little. A
    // box four times its width still too narrow (a label past any word of
    // the languages) stays at that.
    static const QRegularExpression breaks(QStringLiteral("\\s+|(?<=/)"));
    const QStringList words = text.split(breaks, Qt::SkipEmptyParts);
    const QFontMetricsF metrics(font);
    const auto holds = [&](qreal width) {
        const QRectF rect = label(QSizeF(width, height), text, font).rect;
        for (const QString& word : words)
            if (metrics.horizontalAdvance(word) > rect.width())
                return false;
        const QRectF needed = metrics.boundingRect(rect, labelFlags, text);
        return needed.width() <= rect.width() && needed.height() <= rect.height();
    };
    qreal width = atLeast;
    while (!holds(width) && width < 4 * atLeast)
        width += 1;
    return width;
}

} // namespace varnel
