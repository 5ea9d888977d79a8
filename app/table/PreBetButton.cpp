#include "app/table/PreBetButton.h"

#include "app/controls/SkinImages.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Skin.h"

#include <QPainter>
#include <QPainterPath>

namespace varnel {

PreBetButton::PreBetButton(const QString& label, QWidget* parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setLabel(label);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (auto tap = buttonTap)
            tap();
    });
}

void PreBetButton::setChecked(bool checked)
{
    // Set again after every table event: the same state draws nothing.
    if (checked == isChecked())
        return;
    QAbstractButton::setChecked(checked);
    update();
}

void PreBetButton::setLabel(const QString& label)
{
    if (label == text() && !accessibleName().isEmpty())
        return;
    setText(label);
    setAccessibleName(QString(label).replace(u'\n', u' '));
    update();
}

void PreBetButton::setLabelSize(qreal pointSize)
{
    if (pointSize == labelSize_)
        return;
    labelSize_ = pointSize;
    update();
}

void PreBetButton::themeChange()
{
    update();
}

QSize PreBetButton::sizeHint() const
{
    return {120, 36};
}

void PreBetButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The background is read at each paint so a new table theme shows at once.
    if (const std::optional<QPixmap> background = SkinImages::ctaMainThemed())
        painter.drawPixmap(rect(), *background);
    const qreal side = 0.45 * height();
    const QRectF box(10, (height() - side) / 2, side, side);
    const std::optional<QPixmap> mark =
        SkinImages::named(isChecked() ? QStringLiteral("login_checkbox_on") : QStringLiteral("login_checkbox_off"));
    QPainterPath clip;
    clip.addRoundedRect(box, 4, 4);
    painter.save();
    painter.setClipPath(clip);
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
    const QRectF label(box.right() + 2, 0, std::max<qreal>(0, width() - box.right() - 4), height());
    painter.drawText(label, Qt::AlignCenter | Qt::TextWordWrap, text());
    if (hasFocus()) {
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

} // namespace varnel
