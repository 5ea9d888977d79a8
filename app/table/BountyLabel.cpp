/*
 * Turns a bounty into a short text and paints it on a rounded badge with a target picture at its
 * right end. setBounty stores the text and shows the badge. preferredWidth and paint use the same
 * insets, so at the badge's usual height a box of the preferred width gives the text exactly the
 * room it measures.
 */
#include "app/table/BountyLabel.h"

#include "app/controls/ImageTint.h"
#include "app/controls/SkinImages.h"
#include "engine/account/CurrencyManager.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Skin.h"

#include <QFontMetricsF>
#include <QPainter>

namespace varnel {

namespace {
constexpr qreal badgeHeight = 18;
}

BountyLabel::BountyLabel() : font_(tessaly::Fonts::customFont(12)), background_(tessaly::Colors::greyBgLight())
{
    if (const auto target = SkinImages::named(QStringLiteral("target")))
        target_ = ImageTint::tinted(*target, Qt::white);
    background_.setAlphaF(0.9);
    setVisible(false);
}

QString BountyLabel::amountText(qint64 amount, const tessaly::Currency& currency)
{
    // With a multiplier of 100 an amount of 1250 is written as 12.5. A multiplier of 0 or less
    // cannot divide, so the amount then stands as it is.
    const double units = currency.multiplier > 0 ? double(amount) / double(currency.multiplier) : double(amount);
    return tessaly::CurrencyManager::showValueForFloat(units, true, false, false, currency);
}

void BountyLabel::setBounty(qint64 amount, const tessaly::Currency& currency)
{
    if (amount == 0) {
        setVisible(false);
        return;
    }
    text_ = amountText(amount, currency);
    setAccessibleName(text_);
    setVisible(true);
    changed();
}

void BountyLabel::setTextFont(const QFont& font)
{
    if (font == font_)
        return;
    font_ = font;
    changed();
}

qreal BountyLabel::preferredWidth() const
{
    // Text 3 in from the left, 4 before the target, the target square
    // (height - 3) 3 in from the right.
    return 3 + QFontMetricsF(font_).horizontalAdvance(text_) + 4 + (badgeHeight - 3) + 3;
}

void BountyLabel::paint(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    const qreal radius = tessaly::Skin::shared().config().hasCornerRadius ? box.height() / 2 : 0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(background_);
    painter.drawRoundedRect(box, radius, radius);
    // At a height of 18 the target is 15 wide. A text 40 wide then asks for 3 + 40 + 4 + 15 + 3 =
    // 65.
    const qreal side = box.height() - 3;
    const QRectF target(box.right() - 3 - side, box.center().y() - side / 2, side, side);
    if (!target_.isNull())
        painter.drawPixmap(target, target_, target_.rect());
    painter.setPen(Qt::white);
    painter.setFont(font_);
    painter.drawText(QRectF(box.left() + 3, box.top(), target.left() - 4 - box.left() - 3, box.height()),
                     Qt::AlignVCenter | Qt::AlignLeft, text_);
}

} // namespace varnel
