#include "app/table/DealerPopupView.h"

#include "app/controls/Button.h"
#include "app/controls/FittingImage.h"
#include "app/controls/LabelText.h"
#include "app/controls/PopupBackgroundView.h"
#include "app/controls/SkinImages.h"
#include "app/table/BetButton.h"
#include "app/table/DealerOptionView.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/ThemedImages.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"

namespace varnel {

namespace {

constexpr qreal titleSize = 9;

} // namespace

DealerPopupView::DealerPopupView(QSizeF popupSize, QWidget* parent)
    : OstrelPopup(popupSize, parent)
    , closeButton_(new Button(containerView()))
    , option1_(new DealerOptionView(containerView()))
    , option2_(new DealerOptionView(containerView()))
    , orLabel_(new LabelText(QStringLiteral("OR"), containerView()))
{
    setAccessibleName(QStringLiteral("Dealer"));
    orLabel_->setTextColor(tessaly::Skin::shared().config().colors.textColor);
    closeButton_->setBgImage(SkinImages::pixmap(tessaly::ThemedImages::popupClose()));
    closeButton_->setAccessibleName(QStringLiteral("Close"));
    closeButton_->setActionHandler([this] { hide(); });
    connect(option1_->button(), &QAbstractButton::clicked, this, &DealerPopupView::tipUpgrade);
    connect(option2_->button(), &QAbstractButton::clicked, this, &DealerPopupView::tipChange);

    const qreal w = popupSize.width();
    const qreal h = popupSize.height();
    closeButton_->setGeometry(QRectF(w - 8 - 40, 8, 40, 40).toRect());
    const qreal optionWidth = w / 2 - 40;
    option1_->setGeometry(QRectF(20, 10, optionWidth, h - 20).toRect());
    option2_->setGeometry(QRectF(w - 20 - optionWidth, 10, optionWidth, h - 20).toRect());
    const QSize or_ = orLabel_->sizeHint();
    orLabel_->setGeometry(QRectF((w - or_.width()) / 2, h - 10 - 38, or_.width(), 38).toRect());
    closeButton_->raise();
}

QString DealerPopupView::optionTitle(qint64 price, qint64 multiplier, bool strip)
{
    if (price == 0)
        return QStringLiteral("That's all for me");
    const qint64 whole = price / std::max<qint64>(1, multiplier);
    return QStringLiteral("Tip ") + QString::number(whole) +
           (strip ? QStringLiteral(" To\nStrip Dealer ") : QStringLiteral(" To\nReplace Dealer "));
}

void DealerPopupView::updateOptions()
{
    const auto table = tableID_ ? tessaly::TableManager::shared().activeTableWithId(*tableID_) : nullptr;
    if (!table || !table->dealerStatus)
        return;
    const tessaly::DealerStatus& status = *table->dealerStatus;
    const auto currency = table->tableCurrency();
    const qint64 multiplier = currency ? currency->multiplier : 1;
    const qint64 strip = status.value2.value_or(0);
    const qint64 replace = status.value3.value_or(0);
    const QString current = status.url.value_or(QString());
    const auto fill = [&](DealerOptionView* option, qint64 price, bool isStrip, const QString& next) {
        option->button()->setAttributedTitle(optionTitle(price, multiplier, isStrip),
                                             tessaly::Fonts::customFont(titleSize), Qt::white);
        const QString picture = price != 0 ? next : current;
        // No address: the preview keeps what it shows.
        if (!picture.isEmpty())
            option->imageView()->loadImage(picture);
    };
    fill(option1_, strip, true, status.goToNextLevel());
    fill(option2_, replace, false, status.getNextDealerImageURL());
}

void DealerPopupView::tipUpgrade()
{
    const auto table = tableID_ ? tessaly::TableManager::shared().activeTableWithId(*tableID_) : nullptr;
    if (table && table->dealerStatus && table->dealerStatus->value2.value_or(0) != 0)
        emit tipUpgradeChosen(table->tableID, *table->dealerStatus->value2);
    hide();
}

void DealerPopupView::tipChange()
{
    const auto table = tableID_ ? tessaly::TableManager::shared().activeTableWithId(*tableID_) : nullptr;
    if (table && table->dealerStatus && table->dealerStatus->value3.value_or(0) != 0)
        emit tipChangeChosen(table->tableID, *table->dealerStatus->value3);
    hide();
}

} // namespace varnel
