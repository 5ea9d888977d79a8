#pragma once

#include "app/controls/ButtonItem.h"

#include <QPixmap>

#include <optional>

namespace varnel {

// A call-to-action button of the table window (the betting bar's, the draw
// pair), painted by the table surface with the look of a BetButton: the
// skin's themed main image, or its selected image while the pointer rests on
// it or its owner lights it (the decision sent). The title goes through
// ButtonItem::setTitle.
class BetButtonItem : public ButtonItem {
public:
    BetButtonItem();

    // Lit by the pointer or by its owner.
    bool hovered() const { return lit_ || (litByPointer_ && isHovered()); }
    bool isLit() const { return lit_; }
    // Lit by its owner, whatever the pointer does; repaints.
    void setLit(bool lit);
    // The draw pair's buttons never lit under the pointer: they keep the
    // main image.
    void setLitByPointer(bool lit) { litByPointer_ = lit; }

protected:
    std::optional<QPixmap> shownImage() const override;

private:
    bool lit_ = false;
    bool litByPointer_ = true;
};

} // namespace varnel
