#pragma once

#include "app/tournament/LobbySubTitleView.h"
#include "engine/table/BlindInformation.h"

#include <QList>

namespace varnel {

class FourLabelView;
class LabelListPane;

// The blind structure of a tournament: one line per level, in the server's
// order, under a header; only the header until the schedule arrives.
class TournamentBlindScheduleView : public LobbySubTitleView {
    Q_OBJECT
public:
    static constexpr int rowHeight = 50;

    explicit TournamentBlindScheduleView(QWidget* parent = nullptr);

    const QList<tessaly::BlindInformation>& scheduleData() const { return scheduleData_; }
    // Replaces the levels and shows them.
    void setScheduleData(QList<tessaly::BlindInformation> levels);

    LabelListPane* table() const { return table_; }
    FourLabelView* header() const { return header_; }

    void localize() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<tessaly::BlindInformation> scheduleData_;
    FourLabelView* header_;
    LabelListPane* table_;
};

} // namespace varnel
