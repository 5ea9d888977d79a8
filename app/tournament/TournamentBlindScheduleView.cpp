/*
 * Shows a blind schedule as a titled table of four columns. setScheduleData keeps the levels and
 * turns each into a text row for the pane's model, while localize renews the title, the list's
 * accessible name and the column heads. The rows hold finished texts and aren't rebuilt by
 * localize.
 */
#include "app/tournament/TournamentBlindScheduleView.h"

#include "app/controls/FourLabelView.h"
#include "app/controls/LabelRowDelegate.h"
#include "app/controls/LabelRowsModel.h"
#include "app/tournament/LabelListPane.h"
#include "app/tournament/TournamentRows.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"

namespace varnel {

using Keys = tessaly::LocalizationKeys;

TournamentBlindScheduleView::TournamentBlindScheduleView(QWidget* parent)
    : LobbySubTitleView(parent), header_(new FourLabelView), table_(new LabelListPane(4, LabelRowKind::fourStretched, QString(), this))
{
    header_->setStretchLabelsToEdges(true);
    // Comes before setHeader, which lays the pane out with the height stored by then; otherwise
    // the header would first be placed with the pane's default of 40.
    table_->setHeaderHeight(rowHeight);
    table_->setHeader(header_);
    table_->delegate()->setRowHeight(rowHeight);
    localize();
}

void TournamentBlindScheduleView::localize()
{
    const QString structure = tessaly::clean(QStringLiteral("TEXT.STRUCTURE"));
    setTitle(structure);
    table_->setListName(structure);
    header_->setTexts(QStringLiteral("#"), Keys::blinds(), Keys::ante(), Keys::startsAfter());
}

void TournamentBlindScheduleView::setScheduleData(QList<tessaly::BlindInformation> levels)
{
    scheduleData_ = std::move(levels);
    QList<LabelRow> rows;
    rows.reserve(scheduleData_.size());
    // Levels are numbered by their place in the list: index 0 becomes level 1.
    for (int level = 0; level < scheduleData_.size(); ++level)
        rows << TournamentRows::blindLevel(level + 1, scheduleData_.at(level));
    table_->model()->setRows(std::move(rows));
}

void TournamentBlindScheduleView::resizeEvent(QResizeEvent* event)
{
    LobbySubTitleView::resizeEvent(event);
    const int top = headerHeight + 8;
    // Leaves 8 at the sides, under the header strip and at the bottom: a panel 400 wide gives a
    // table 384 wide. The maximum keeps a very small panel from giving negative sizes.
    table_->setGeometry(8, top, std::max(0, width() - 16), std::max(0, height() - top - 8));
}

} // namespace varnel
