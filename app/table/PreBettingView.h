#pragma once

#include "app/controls/ItemGroup.h"
#include "app/table/MacGameSize.h"
#include "engine/foundation/ObservableClass.h"
#include "engine/table/PreAction.h"
#include "engine/table/TurnToken.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace tessaly {
class ActiveTableModel;
}

namespace varnel {

class PaintedItem;
class PreBetButton;

// The strip of pre-action boxes shown while another player is on turn:
// fold (check/fold), check/call (check) and call any. It sends nothing: a
// checked box arms the action it reads, at the highest bet it was drawn
// with, in the table's turn record, and the table manager plays it on the
// user's turn. A bet that rose past that since (handled, not yet drawn)
// overtakes the action at once, as the table manager would at the next
// turn; boxes drawn in another hand or betting round arm nothing. The boxes
// show again what the turn record holds after every update.
//
// The boxes and their shadow are items of the table surface, over the
// table's own items (SurfaceLayer): nothing is a widget, so a box that
// changes repaints its place in the surface's one paint, and what changes
// under it does not paint it apart. The strip owns its items and goes
// before its canvas.
class PreBettingView : public tessaly::ObservableClass, public ItemGroup {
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

    // Hidden until shown.
    explicit PreBettingView(ItemCanvas& canvas);

    // Labels for the table's turn and the armed action; nothing without a
    // turn, a snapshot or the user's seat.
    void update(const std::shared_ptr<tessaly::ActiveTableModel>& table);
    void applyGameSize(MacGameSize size);
    // The boxes' words after a change of language.
    void localize();

    PreBetButton* callAnyBox() const { return callAny_; }
    PreBetButton* foldBox() const { return fold_; }
    PreBetButton* checkCallBox() const { return checkCall_; }
    // The boxes' shadow, right under them.
    PaintedItem* shadow() const;

protected:
    // The boxes side by side in the strip's place.
    void place() override;
    // Call any shows only where the skin offers it.
    bool showsWithGroup(const PaintedItem& item) const override;

private:
    class Shadow;

    QStringList labels() const;
    // Places the boxes again when a label changed from before.
    void placeForNewLabels(const QStringList& before);

    void tapped(Box box);
    PreBetButton* button(Box box) const;

    PreBetButton* fold_;
    PreBetButton* checkCall_;
    PreBetButton* callAny_;
    Shadow* shadow_;
    // The skin offers call any (read once, as the strip is made).
    bool offersCallAny_;
    std::optional<qint64> activeTableID_;
    // The turn the boxes were drawn for, and the player's bet they read.
    std::optional<tessaly::TurnToken> drawn_;
    qint64 drawnOwnBet_ = 0;
};

} // namespace varnel
