#pragma once

#include "app/controls/BaseView.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace tessaly {
class ActiveTableModel;
}

namespace varnel {

class LabelText;

// The information box of a tournament table window: the player's position,
// the players still in, the next blind increase, the game break and the
// first prize. Each second's update writes all five lines from the table.
class TableExtraDetailView : public BaseView {
    Q_OBJECT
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

    explicit TableExtraDetailView(QWidget* parent = nullptr);

    // Nothing for a table that is not open.
    void update(qint64 tableID);
    using BaseView::update;

    LabelText* myPositionLabel() const { return myPositionLabel_; }
    LabelText* playersInLabel() const { return playersInLabel_; }
    LabelText* blindIncreaseLabel() const { return blindIncreaseLabel_; }
    LabelText* gameBreakLabel() const { return gameBreakLabel_; }
    LabelText* firstPrizeLabel() const { return firstPrizeLabel_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    LabelText* myPositionLabel_;
    LabelText* playersInLabel_;
    LabelText* blindIncreaseLabel_;
    LabelText* gameBreakLabel_;
    LabelText* firstPrizeLabel_;
};

} // namespace varnel
