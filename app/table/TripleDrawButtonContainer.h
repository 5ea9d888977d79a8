#pragma once

#include "app/controls/BaseView.h"

#include <QPointer>

namespace varnel {

class BetButton;
class TripleDrawActionDelegate;

// The draw-game pair "Stand Pat" and "Discard <n>" of a drawing round. The
// cards are chosen on the own seat; the owner tells the count and receives
// the presses through its delegate.
class TripleDrawButtonContainer : public BaseView {
    Q_OBJECT
public:
    static constexpr int standPatTag = 0;
    static constexpr int discardTag = 1;

    explicit TripleDrawButtonContainer(QWidget* parent = nullptr);

    // The delegate is held weakly: a press after it has gone does nothing.
    void setDelegate(QObject* owner, TripleDrawActionDelegate* delegate);
    // Enables discarding for one chosen card or more.
    void updateDiscardButton(int count);

    BetButton* standPatButton() const { return standPatBtn_; }
    BetButton* discardButton() const { return discardButton_; }

private:
    void buttonTapped(int tag);

    BetButton* standPatBtn_;
    BetButton* discardButton_;
    QPointer<QObject> owner_;
    TripleDrawActionDelegate* delegate_ = nullptr;
};

} // namespace varnel
