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

void PreBetButton::paint(QPainter& painter) const
{
    // Drawn as the box's own widget drew itself: from its whole-pixel corner.
    const QRect place = rect().toRect();
    painter.translate(place.topLeft());
    const int width = place.width();
    const int height = place.height();
    painter.setRenderHint(QPainter::Antialiasing);
    // The background is read at each paint so a new table theme shows at once.
    if (const std::optional<QPixmap> background = SkinImages::ctaMainThemed())
        painter.drawPixmap(QRect(0, 0, width, height), *background);
    const qreal side = 0.45 * height;
    const QRectF box(10, (height - side) / 2, side, side);
    const std::optional<QPixmap> mark =
        SkinImages::named(isChecked() ? QStringLiteral("login_checkbox_on") : QStringLiteral("login_checkbox_off"));
    QPainterPath clip;
    clip.addRoundedRect(box, 4, 4);
    painter.save();
    painter.setClipPath(clip, Qt::IntersectClip);
    if (mark)
        painter.drawPixmap(box.toRect(), *mark);
    else if (isChecked())
        painter.fillRect(box, Qt::white);
    painter.restore();
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, 4, 4);

    painter.setFont(tessaly::Fonts::customFont(labelSize_));
    painter.setPen(tessaly::Skin::shared().config().colors.textColor);
    const QRectF label(box.right() + 2, 0, std::max<qreal>(0, width - box.right() - 4), height);
    painter.drawText(label, Qt::AlignCenter | Qt::TextWordWrap, text_);
}

} // namespace varnel
