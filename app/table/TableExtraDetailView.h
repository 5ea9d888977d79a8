#pragma once

#include "app/controls/ItemGroup.h"

#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>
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

    // The lines' font in a box of that size: 12 points, or smaller so that
    // the longest line fits the box's width (inset 4 each side) and the
    // lines its height (inset 4 above and below), down to the smallest that
    // reads; and how many of the lines, from the top, the box shows then.
    struct Fit {
        QFont font;
        int lines = 0;
    };
    static Fit fit(const QStringList& texts, const QSize& box);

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
    // A line the box has no room for stays hidden.
    bool showsWithGroup(const PaintedItem& item) const override;

private:
    TextItem* box_;
    // From the top down, as they are read.
    std::array<TextItem*, 5> lines_{};
    // How many of them the box has room for.
    int shownLines_ = 5;
};

} // namespace varnel
