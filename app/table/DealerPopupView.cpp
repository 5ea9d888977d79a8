/*
 * Lays out and fills two priced tip options and turns their buttons into signals. The table id has
 * to be set before updateOptions, which looks the table up and gives each option a title and a
 * picture. A press looks the table up again by the same id. No table pointer is kept between
 * calls, so a lookup that finds nothing leaves the options as they stand and sends no tip.
 */
#include "app/table/DealerPopupView.h"

#include "app/controls/ButtonItem.h"
#include "app/controls/ImageItem.h"
#include "app/controls/LabelText.h"
#include "app/controls/SkinImages.h"
#include "app/controls/TextItem.h"
#include "app/table/BetButtonItem.h"
#include "app/table/DealerOptionView.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/ThemedImages.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"

#include <cmath>

namespace varnel {

namespace {

constexpr qreal titleSize = 9;

} // namespace

// Members initialise in their declared order, so Close is added to the box after both options, one
// of which it overlaps; keep that order in the class.
DealerPopupView::DealerPopupView(ItemCanvas& canvas, int z, QObject* parent)
    : CanvasPopup(canvas, boxSize, z, parent)
    , option1_(makeOption())
    , option2_(makeOption())
    , orLabel_(addToBox(std::make_unique<TextItem>(tessaly::Skin::shared().config().colors.textColor,
                                                   Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap))))
    , closeButton_(addToBox(std::make_unique<ButtonItem>()))
{
    orLabel_->setFont(tessaly::Fonts::customFont(12.5));
    closeButton_->setImage(SkinImages::pixmap(tessaly::ThemedImages::popupClose()));
    localize();
    closeButton_->setPressAction([this] { hide(); });
    // The keyboard starts on Close: a tip costs money, and a Return or a
    // Space meant for the table must not send one.
    setDefaultItem(closeButton_);
    option1_->button()->setPressAction([this] { tipUpgrade(); });
    option2_->button()->setPressAction([this] { tipChange(); });
}

DealerPopupView::~DealerPopupView() = default;

void DealerPopupView::localize()
{
    setAccessibleName(tessaly::LocalizationKeys::readerDealer());
    orLabel_->setText(tessaly::LocalizationKeys::orLabel());
    closeButton_->setAccessibleName(tessaly::LocalizationKeys::close());
    // "OR" is centred at its own width in the box.
    if (isShowing())
        place();
}

// The box takes both items and the option only refers to them, so dropping an option does not
// remove them. This runs among the constructor's initialisers, where the base is ready but later
// members are not: it must not touch those.
std::unique_ptr<DealerOptionView> DealerPopupView::makeOption()
{
    ImageItem* image = addToBox(std::make_unique<ImageItem>());
    BetButtonItem* button = addToBox(std::make_unique<BetButtonItem>());
    return std::make_unique<DealerOptionView>(*button, *image);
}

void DealerPopupView::layoutBox(const QRect& box)
{
    const qreal w = box.width();
    const qreal h = box.height();
    const QPointF at = box.topLeft();
    // Places are worked out from the box's corner, then moved to where the box stands. In a box of
    // 270 by 150 the options are 95 by 130, starting at 20 and 155, and Close covers 222 to 262,
    // over the second option's top right corner.
    closeButton_->setRect(QRectF(w - 8 - 40, 8, 40, 40).translated(at).toRect());
    const qreal optionWidth = w / 2 - 40;
    option1_->setGeometry(QRectF(20, 10, optionWidth, h - 20).translated(at).toRect());
    option2_->setGeometry(QRectF(w - 20 - optionWidth, 10, optionWidth, h - 20).translated(at).toRect());
    // Rounded up, as rounding down could leave the place narrower than the word.
    const qreal orWidth = std::ceil(orLabel_->naturalSize().width());
    orLabel_->setRect(QRectF((w - orWidth) / 2, h - 10 - 38, orWidth, 38).translated(at).toRect());
}

QString DealerPopupView::optionTitle(qint64 price, qint64 multiplier, bool strip)
{
    if (price == 0)
        return tessaly::LocalizationKeys::thatsAllForMe();
    // A price of 250 at a multiplier of 100 reads 2. The lower bound of 1 also rules out a
    // division by zero.
    const qint64 whole = price / std::max<qint64>(1, multiplier);
    return (strip ? tessaly::LocalizationKeys::tipStripDealer() : tessaly::LocalizationKeys::tipReplaceDealer())
        .arg(whole);
}

void DealerPopupView::updateOptions()
{
    const auto table = tableID_ ? tessaly::TableManager::shared().activeTableWithId(*tableID_) : nullptr;
    if (!table || !table->dealerStatus)
        return;
    const tessaly::DealerStatus& status = *table->dealerStatus;
    const auto currency = table->tableCurrency();
    const qint64 multiplier = currency ? currency->multiplier : 1;
    // A price left out counts as 0, which further down selects the refusal and the current
    // picture.
    const qint64 strip = status.value2.value_or(0);
    const qint64 replace = status.value3.value_or(0);
    const QString current = status.url.value_or(QString());
    const auto fill = [&](DealerOptionView& option, qint64 price, bool isStrip, const QString& next) {
        // The title is a function over copied numbers, so it can be worded again in another
        // language after this call has ended.
        option.button()->setWordedTitle([price, multiplier, isStrip] { return optionTitle(price, multiplier, isStrip); },
                                        Qt::white, titleSize);
        const QString picture = price != 0 ? next : current;
        // No address: the preview keeps what it shows. A picture coming
        // while the popup fades in is drawn into the fade's picture.
        if (!picture.isEmpty())
            option.loadImage(picture, this, [this] { retake(); });
    };
    fill(*option1_, strip, true, status.goToNextLevel());
    fill(*option2_, replace, false, status.getNextDealerImageURL());
    // Needed here as well as on a picture's arrival: the titles change even when neither option
    // loads one.
    retake();
}

void DealerPopupView::tipUpgrade()
{
    const auto table = tableID_ ? tessaly::TableManager::shared().activeTableWithId(*tableID_) : nullptr;
    // The price sent is the one in the status at the press, not the one in the title. A value
    // other than 0 also proves value2 is set, which the dereference relies on.
    if (table && table->dealerStatus && table->dealerStatus->value2.value_or(0) != 0)
        emit tipUpgradeChosen(table->tableID, *table->dealerStatus->value2);
    hide();
}

void DealerPopupView::tipChange()
{
    const auto table = tableID_ ? tessaly::TableManager::shared().activeTableWithId(*tableID_) : nullptr;
    // As in tipUpgrade, but with value3; without a price the popup just closes.
    if (table && table->dealerStatus && table->dealerStatus->value3.value_or(0) != 0)
        emit tipChangeChosen(table->tableID, *table->dealerStatus->value3);
    hide();
}

} // namespace varnel
