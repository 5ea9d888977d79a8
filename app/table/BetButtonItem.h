#pragma once

#include "app/controls/ButtonItem.h"

#include <QPixmap>

#include <optional>

namespace varnel {

// A call-to-action button of the betting bar, painted by the table surface
// with the look of a BetButton: the skin's themed main image, or its
// selected image while the pointer rests on it or its owner lights it (the
// decision sent). The title goes through ButtonItem::setTitle.
class BetButtonItem : public ButtonItem {
public:
    BetButtonItem();

    // Lit by the pointer or by its owner.
    bool hovered() const { return lit_ || isHovered(); }
    bool isLit() const { return lit_; }
    // Lit by its owner, whatever the pointer does; repaints.
    void setLit(bool lit);

protected:
    std::optional<QPixmap> shownImage() const override;

private:
    bool lit_ = false;
};

} // namespace varnel
