/*
 * Draws one row as either a gift or a ticket and reports a press on the gift's button through
 * onUnlock. showGift and showTicket set the kind, store their item and clear the other, then pass
 * the texts to fill, which ends in setupConstraints. The kind has to be set before fill, because
 * the column positions depend on it. A resize runs the same placement again from the stored whole
 * name.
 */
#include "app/cashier/BonusCell.h"

#include "app/controls/Button.h"
#include "app/controls/LabelText.h"
#include "app/controls/ViewLayer.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Skin.h"

#include <QFontMetrics>

#include <algorithm>

namespace varnel {

BonusCell::BonusCell(QWidget* parent)
    : BaseView(parent)
{
    setBackgroundColor(Qt::transparent);
    setupViews();
}

void BonusCell::setupViews()
{
    const tessaly::SkinConfiguration& config = tessaly::Skin::shared().config();
    unlockButton_ = new Button(this);
    unlockButton_->setObjectName(QStringLiteral("unlockButton"));
    const QString unlock = tessaly::LocalizationKeys::unlock().toUpper();
    if (config.borderedControls()) {
        const QColor yellow(0xFE, 0xE6, 0x01);
        unlockButton_->setTitle(unlock, yellow, 11, 18);
        ViewLayer::setBorder(unlockButton_, yellow, 1.2);
    } else {
        unlockButton_->applyType(MacButtonType::normal);
        unlockButton_->setTitle(unlock, Qt::white, 11, 18);
    }
    // The gift is read at the press, not when the handler is made, so a cell given another gift
    // unlocks the one it shows now. A ticket row has none and does nothing.
    unlockButton_->setActionHandler([this] {
        if (gift_ && onUnlock)
            onUnlock(*gift_);
    });
    typeLabel_ = new LabelText(this);
    valueLabel_ = new LabelText(this);
    availableLabel_ = new LabelText(this);
    for (LabelText* label : {typeLabel_, valueLabel_, availableLabel_}) {
        label->setTextColor(config.colors.textColor);
        label->setFont(tessaly::Fonts::customFont(12));
        // Names can come from the server, so markup in them is shown as characters, not rendered.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(false);
    }
    typeLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void BonusCell::showGift(const tessaly::Gift& gift)
{
    type_ = PopupBonusType::bonus;
    gift_ = gift;
    ticket_.reset();
    unlockButton_->show();
    fill(BonusRowTexts::of(gift));
}

void BonusCell::showTicket(const tessaly::Ticket& ticket)
{
    type_ = PopupBonusType::tickets;
    ticket_ = ticket;
    gift_.reset();
    unlockButton_->hide();
    fill(BonusRowTexts::of(ticket));
}

void BonusCell::fill(const BonusRowTexts& texts)
{
    typeText_ = texts.type;
    valueLabel_->setText(texts.value);
    availableLabel_->setText(texts.available);
    unlockButton_->setAccessibleName(tessaly::LocalizationKeys::unlock() + u' ' + texts.type);
    setAccessibleName(texts.spoken());
    // The columns are as wide as their texts, so new texts need a new placement even when the
    // cell's size stays the same.
    setupConstraints();
}

void BonusCell::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    setupConstraints();
}

void BonusCell::setupConstraints()
{
    const int w = width();
    const int h = height();
    const bool tickets = type_ == PopupBonusType::tickets;
    // A ticket row gets a button of no width at the right edge, so the available column moves out
    // to it. At width 400 a gift's button starts at 314 and a 60 wide amount at 234; in a ticket
    // row that amount starts at 320.
    const QRect unlock = tickets ? QRect(w, 0, 0, h) : QRect(w - 6 - 80, 10, 80, std::max(0, h - 20));
    unlockButton_->setGeometry(unlock);
    const int valueWidth = tickets ? valueLabel_->sizeHint().width() : 0;
    const QRect value(tickets ? w / 2 - 32 : 0, 0, valueWidth, h);
    valueLabel_->setGeometry(value);
    const int availableWidth = availableLabel_->sizeHint().width();
    const QRect available(unlock.left() - 20 - availableWidth, 0, availableWidth, h);
    availableLabel_->setGeometry(available);
    // The name takes the room up to the next column; one longer still is cut
    // at its end, and shows whole in its tooltip and to a reader.
    const int nameRight = (tickets ? value.left() : available.left()) - 8;
    const QRect name(2, 0, std::max(0, nameRight - 2), h);
    typeLabel_->setGeometry(name);
    // Cut from typeText_ rather than from the label's text, so a row that grows wider gets its
    // letters back.
    const QString shown = QFontMetrics(typeLabel_->font()).elidedText(typeText_, Qt::ElideRight, name.width());
    typeLabel_->setText(shown);
    typeLabel_->setToolTip(shown == typeText_ ? QString() : typeText_);
    typeLabel_->setAccessibleName(typeText_);
}

} // namespace varnel
