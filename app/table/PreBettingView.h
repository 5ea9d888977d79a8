#pragma once

#include "app/controls/BaseView.h"
#include "app/table/MacGameSize.h"
#include "engine/table/PreAction.h"

#include <QPointer>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace tessaly {
class ActiveTableModel;
}

namespace varnel {

class PreBetButton;

// The strip of pre-action boxes shown while another player is on turn:
// fold (check/fold), check/call (check) and call any. It sends nothing: a
// checked box arms its action, with the highest bet at that moment, in the
// table's turn record, and the table manager plays it on the user's turn.
// The boxes show again what the turn record holds after every update.
class PreBettingView : public BaseView {
    Q_OBJECT
public:
    enum class Box { fold, checkCall, callAny };

    // What a click leaves armed: the action and the bet level it was armed at.
    struct Arming {
        tessaly::PreAction action = tessaly::PreAction::none;
        qint64 level = 0;
    };
    // Checking a box arms by whether there is a bet to call (own bet below
    // the highest); unchecking disarms at level 0.
    static Arming arm(Box box, bool checked, qint64 ownBet, qint64 highestBet);
    // The box that shows an armed action, none for none.
    static std::optional<Box> boxFor(tessaly::PreAction action);

    explicit PreBettingView(QWidget* parent = nullptr);

    // Labels for the table's turn and the armed action; nothing without a
    // turn, a snapshot or the user's seat.
    void update(const std::shared_ptr<tessaly::ActiveTableModel>& table);
    using BaseView::update;
    void applyGameSize(MacGameSize size);

    PreBetButton* callAnyBox() const { return callAny_; }
    PreBetButton* foldBox() const { return fold_; }
    PreBetButton* checkCallBox() const { return checkCall_; }
    // The boxes' shadow, a sibling kept right under the strip; none while
    // the strip has no parent.
    QWidget* shadow() const { return shadow_.data(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void tapped(Box box);
    PreBetButton* button(Box box) const;
    void place();

    PreBetButton* callAny_;
    PreBetButton* fold_;
    PreBetButton* checkCall_;
    // The boxes' shadow beside the strip in its parent; none without one.
    QPointer<QWidget> shadow_;
    std::optional<qint64> activeTableID_;
};

} // namespace varnel
