/*
 * Writes the currency picked on two buttons into the shared lobby filters and draws the buttons
 * from the currency that results. A click sets selectedIndex_ and calls updateSelection, which
 * looks the currency up in the skin, falls back if it is absent, pushes the filter, and then
 * corrects the index to match. setSelectedIndex changes the index alone, so updateSelection must
 * follow it for the filter and the buttons to change.
 */
#include "app/lobby/LobbyCurrencyView.h"

#include "app/controls/ClickableAspectImage.h"
#include "app/controls/ImageTint.h"
#include "app/controls/LabelText.h"
#include "app/controls/SkinImages.h"
#include "app/lobby/CurrencyButton.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/Skin.h"
#include "engine/lobby/PokerFilters.h"

namespace varnel {

namespace {

// Each call starts from the skin's own image, not from the one on the button, so repeated
// switching never puts one tint over another. Without a tint the image is shown as it is; a
// missing image is passed on as none.
void showIcon(CurrencyButton* button, const QString& name, std::optional<QColor> tint)
{
    const std::optional<QPixmap> icon = SkinImages::named(name);
    if (!icon || !tint)
        button->image()->setImage(icon);
    else
        button->image()->setImage(ImageTint::tinted(*icon, *tint));
}

} // namespace

LobbyCurrencyView::LobbyCurrencyView(QWidget* parent)
    : BaseView(parent), firstButton_(new CurrencyButton(this)), secondButton_(new CurrencyButton(this))
{
    setObjectName(QStringLiteral("lobbyCurrencyView"));
    showIcon(firstButton_, QStringLiteral("btc_icon"), std::nullopt);
    showIcon(secondButton_, QStringLiteral("eth_icon"), std::nullopt);
    secondButton_->textLabel()->setText(QStringLiteral("ETH"));
    firstButton_->image()->setAction([this] {
        selectedIndex_ = 0;
        updateSelection();
    });
    secondButton_->image()->setAction([this] {
        selectedIndex_ = 1;
        updateSelection();
    });
    firstButton_->image()->setAccessibleName(QStringLiteral("BTC"));
    secondButton_->image()->setAccessibleName(QStringLiteral("ETH"));
    selectedIndex_ = 0;
    updateSelection();
}

void LobbyCurrencyView::updateSelection()
{
    const tessaly::Skin& skin = tessaly::Skin::shared();
    // Every index other than 0 counts as the second currency.
    const qint64 id = selectedIndex_ == 0 ? firstCurrencyId : secondCurrencyId;
    std::optional<tessaly::Currency> currency = skin.currencyWithID(id);
    if (!currency) {
        // A skin without that currency keeps the lobby where it is: on the
        // currency its filter holds, or the current one before any.
        tessaly::debugPrintPretty(this, QStringLiteral("The skin has no currency %1; the lobby's stays").arg(id));
        bool known = false;
        // A filter that is absent or not a number leaves known false; the number alone would be 0
        // either way. The skin's current currency then steps in, as it does for an id the skin
        // does not list.
        const qint64 held = tessaly::PokerFilters::shared().getFilters().value(tessaly::PokerFilters::currency).toLongLong(&known);
        currency = known ? skin.currencyWithID(held) : std::nullopt;
        if (!currency)
            currency = skin.currency();
    }
    // A fallback is pushed as well, so the filter holds a currency of the skin afterwards. If no
    // lookup finds one, the filter is left untouched.
    if (currency)
        tessaly::PokerFilters::shared().pushFilter(tessaly::PokerFilters::currency, QString::number(currency->id));

    // The switch shows the currency the lobby lists, never a half the skin
    // cannot list.
    const qint64 listed = currency ? currency->id : -1;
    // Say the second half is picked, the skin lacks 18 and the filter holds 16: listed is 16, so
    // the index returns to 0 and the first half lights up. A currency that is neither of the two,
    // or none (-1), keeps the index and leaves both halves grey.
    if (listed == firstCurrencyId)
        selectedIndex_ = 0;
    else if (listed == secondCurrencyId)
        selectedIndex_ = 1;
    const bool firstShown = listed == firstCurrencyId;
    const bool secondShown = listed == secondCurrencyId;
    showIcon(firstButton_, QStringLiteral("btc_icon"), firstShown ? Qt::white : Qt::gray);
    showIcon(secondButton_, QStringLiteral("eth_icon"), secondShown ? Qt::white : Qt::gray);
    firstButton_->setSelected(firstShown);
    secondButton_->setSelected(secondShown);
    firstButton_->updateTextColor();
    secondButton_->updateTextColor();
}

void LobbyCurrencyView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    // The 16 is a margin of 8 above and below, so a bar 44 high gets buttons of 28; a bar lower
    // than the margins gives 0, not a negative height.
    const int buttonHeight = qMax(0, height() - 16);
    firstButton_->setGeometry(8, 8, 80, buttonHeight);
    secondButton_->setGeometry(8 + 80 + 8, 8, 80, buttonHeight);
}

} // namespace varnel
