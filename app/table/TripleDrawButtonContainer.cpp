/*
 * Sets up and lays out two buttons on the table surface and passes their presses on. A press goes
 * through buttonTapped() with the button's tag to the delegate; the count of chosen cards comes
 * the other way, through updateDiscardButton(). Until setDelegate() has been called, presses do
 * nothing.
 */
#include "app/table/TripleDrawButtonContainer.h"

#include "app/controls/MacButton.h"
#include "app/table/BetButton.h"
#include "app/table/BetButtonItem.h"
#include "app/table/SurfaceLayer.h"
#include "app/table/TripleDrawActionDelegate.h"
#include "engine/foundation/LocalizationKeys.h"

#include <algorithm>

namespace varnel {

namespace {

constexpr qreal titleSize = 14;
constexpr int spacing = 8;

} // namespace

TripleDrawButtonContainer::TripleDrawButtonContainer(ItemCanvas& canvas)
    : ItemGroup(canvas)
    , standPatBtn_(add(std::make_unique<BetButtonItem>()))
    , discardButton_(add(std::make_unique<BetButtonItem>()))
{
    for (BetButtonItem* button : {standPatBtn_, discardButton_}) {
        button->setZ(SurfaceLayer::drawButtons);
        button->setLitByPointer(false);
    }
    standPatBtn_->setWordedTitle(&tessaly::LocalizationKeys::standPat, Qt::white, titleSize);
    // No card is chosen yet, so discarding starts disabled.
    updateDiscardButton(0);
    standPatBtn_->setPressAction([this] { buttonTapped(standPatTag); });
    discardButton_->setPressAction([this] { buttonTapped(discardTag); });
}

void TripleDrawButtonContainer::setDelegate(QObject* owner, TripleDrawActionDelegate* delegate)
{
    // Only the owner is tracked: its QPointer turns null when it is destroyed, while the delegate
    // is a plain pointer. The delegate must therefore live at least as long as the owner.
    owner_ = owner;
    delegate_ = delegate;
}

void TripleDrawButtonContainer::updateDiscardButton(int count)
{
    if (!canvas())
        return;
    discardButton_->setEnabled(count > 0);
    // The count is captured by value, so the title keeps this call's number whenever the function
    // runs.
    discardButton_->setWordedTitle([count] { return tessaly::LocalizationKeys::discardCount().arg(count); }, Qt::white,
                                   titleSize);
}

void TripleDrawButtonContainer::place()
{
    // Where the row of two button widgets put them: halves of the width, 8
    // apart, each only as tall as its title and picture ask (the picture's
    // height, with the stock skin), centred in the row's height.
    const std::optional<QPixmap> image = BetButton::image(BetButton::Look::main, true);
    int height = 0;
    for (const BetButtonItem* button : {standPatBtn_, discardButton_})
        height = std::max(height, MacButton::naturalSize(button->text(), button->titleFont(), image).height());
    const QRect row = geometry();
    height = std::min(height, row.height());
    // A row 208 wide and 30 high with a natural height of 24 gives two buttons 100 wide, 3 below
    // the row's top, the second 108 from its left.
    const int width = std::max(0, (row.width() - spacing) / 2);
    const int top = row.top() + (row.height() - height) / 2;
    standPatBtn_->setRect(QRect(row.left(), top, width, height));
    discardButton_->setRect(QRect(row.left() + width + spacing, top, width, height));
}

void TripleDrawButtonContainer::buttonTapped(int tag)
{
    if (!owner_ || !delegate_)
        return;
    if (tag == standPatTag)
        delegate_->standPatTapped();
    else
        delegate_->discardTapped();
}

} // namespace varnel
