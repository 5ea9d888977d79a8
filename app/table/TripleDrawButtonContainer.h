#pragma once

#include "app/controls/ItemGroup.h"

#include <QPointer>

namespace varnel {

class BetButtonItem;
class TripleDrawActionDelegate;

// The draw-game pair "Stand Pat" and "Discard <n>" of a drawing round. The
// cards are chosen on the own seat; the owner tells the count and receives
// the presses through its delegate.
//
// The two buttons are items of the table surface (SurfaceLayer::drawButtons),
// painted in its one paint and pressed through its hit-testing, Tab order and
// screen-reader interface: nothing over the surface repaints apart when what
// lies under the pair changes. Hidden until shown.
class TripleDrawButtonContainer : public ItemGroup {
public:
    static constexpr int standPatTag = 0;
    static constexpr int discardTag = 1;

    explicit TripleDrawButtonContainer(ItemCanvas& canvas);

    // The delegate is held weakly: a press after it has gone does nothing.
    void setDelegate(QObject* owner, TripleDrawActionDelegate* delegate);
    // Enables discarding for one chosen card or more.
    void updateDiscardButton(int count);

    BetButtonItem* standPatButton() const { return standPatBtn_; }
    BetButtonItem* discardButton() const { return discardButton_; }

protected:
    void place() override;

private:
    void buttonTapped(int tag);

    BetButtonItem* standPatBtn_;
    BetButtonItem* discardButton_;
    QPointer<QObject> owner_;
    TripleDrawActionDelegate* delegate_ = nullptr;
};

} // namespace varnel
