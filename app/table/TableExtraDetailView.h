#pragma once

#include "app/controls/ItemGroup.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

namespace tessaly {
class ActiveTableModel;
}

namespace varnel {

class TextItem;

// The information box of a tournament table window: the player's position,
// the players still in, the next blind increase, the game break and the
// first prize. Each second's update writes all five lines from the table.
//
// The box and its lines are items of the table surface
// (SurfaceLayer::tournamentDetails), painted in its one paint: a second that
// leaves every line as it read repaints nothing, and a changed line repaints
// its own place only. Screen readers read the lines among the surface's
// items. Hidden until shown.
class TableExtraDetailView : public ItemGroup {
public:
    struct Lines {
        QString myPosition;
        QString playersIn;
        QString blindIncrease;
        QString gameBreak;
        QString firstPrize;
    };
    // The five lines for a table, with the position of the user given.
    static Lines lines(tessaly::ActiveTableModel& table, std::optional<qint64> userId);

    explicit TableExtraDetailView(ItemCanvas& canvas);

    // Nothing for a table that is not open.
    void update(qint64 tableID);

    TextItem* myPositionLabel() const { return lines_[0]; }
    TextItem* playersInLabel() const { return lines_[1]; }
    TextItem* blindIncreaseLabel() const { return lines_[2]; }
    TextItem* gameBreakLabel() const { return lines_[3]; }
    TextItem* firstPrizeLabel() const { return lines_[4]; }

protected:
    void place() override;

private:
    TextItem* box_;
    // From the top down, as they are read.
    std::array<TextItem*, 5> lines_{};
};

} // namespace varnel
