#include "app/table/PreBetButton.h"

#include "app/controls/SkinImages.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Skin.h"

#include <QPainter>
#include <QPainterPath>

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
    const qreal side = 0.45 * height;
    const QRectF box(10, (height - side) / 2, side, side);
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

    painter.setFont(tessaly::Fonts::customFont(look.labelSize));
    painter.setPen(QColor::fromRgba(look.ink));
    const QRectF label(box.right() + 2, 0, std::max<qreal>(0, width - box.right() - 4), height);
    painter.drawText(label, Qt::AlignCenter | Qt::TextWordWrap, look.text);
}

} // namespace varnel
