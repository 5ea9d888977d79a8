#include "app/table/BetButtonItem.h"

#include "app/table/BetButton.h"

namespace varnel {

BetButtonItem::BetButtonItem()
{
    setAnimate(false);
}

void BetButtonItem::setLit(bool lit)
{
    if (lit == lit_)
        return;
    lit_ = lit;
    changed();
}

std::optional<QPixmap> BetButtonItem::shownImage() const
{
    // Read at each paint: a new table theme shows at once.
    return BetButton::image(BetButton::look(hovered(), false), true);
}

} // namespace varnel
