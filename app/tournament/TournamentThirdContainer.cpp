/*
 * Lists a tournament's tables on the left and the chosen table's players on the right, and turns a
 * press on a table into a request to open it. updateTables looks the entry up, regroups its
 * players into tables_ and refills the left list, then the right one from the same tables_.
 * Choosing a row records its id in selectedTableID_ and refills the right list, while activating a
 * row passes a status check before openTable. The owner supplies the lookup, bring-forward and
 * watch callbacks, and each is tested before it is called.
 */
#include "app/tournament/TournamentThirdContainer.h"

#include "app/controls/BaseView.h"
#include "app/controls/LabelRowDelegate.h"
#include "app/controls/LabelRowsModel.h"
#include "app/controls/LabelText.h"
#include "app/controls/FourLabelView.h"
#include "app/controls/TwoLabelView.h"
#include "app/tournament/LabelListPane.h"
#include "app/tournament/TournamentRows.h"
#include "app/tournament/TournamentTablesDelegate.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/AlertPresenter.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/lobby/LobbyEntryTexts.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/lobby/TournamentInfo.h"
#include "engine/table/TableManager.h"

#include <QItemSelectionModel>
#include <QListView>

#include <algorithm>

namespace varnel {

using Keys = tessaly::LocalizationKeys;
using tessaly::TournamentStatus;

TournamentThirdContainer::TournamentThirdContainer(QWidget* parent)
    : LobbySubTitleView(parent), tablesList_(new LabelListPane(4, LabelRowKind::four, QString(), this)),
      playersList_(new LabelListPane(2, LabelRowKind::two, QString(), this)), divider_(new BaseView(this)),
      backgroundV_(new BaseView(this)), overlay_(new LabelText(QString(), backgroundV_))
{
    auto* header = new FourLabelView;
    header->setAsHeader();
    tablesList_->setHeader(header);
    auto* playersHeader = new TwoLabelView;
    playersHeader->setAsHeader();
    playersList_->setHeader(playersHeader);

    auto* delegate = new TournamentTablesDelegate;
    tablesList_->setDelegate(delegate);
    tablesList_->model()->setSelectable(true);
    QListView* list = tablesList_->list();
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // This listens to the selection model the list has at this moment. Giving the list another
    // model later would replace its selection model, and the players would no longer follow the
    // choice.
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { selectionChanged(); });
    // A double click, or Return on the chosen line.
    connect(list, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
        handleTableActivated(index.data(LabelRowsModel::idRole).toLongLong());
    });
    connect(delegate, &TournamentTablesDelegate::buttonClicked, this, [this, list](const QModelIndex& index) {
        // Pressing a button need not select its row, so the row is chosen first. The selection
        // change then refills the players before the table is opened.
        list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        handleTableActivated(index.data(LabelRowsModel::idRole).toLongLong());
    });

    divider_->setBackgroundColor(Qt::black);
    backgroundV_->setBackgroundColor(QColor(0, 0, 0, qRound(0.7 * 255)));
    overlay_->setAlignment(Qt::AlignCenter);
    // The layer must lie above its sibling lists to cover them. overlay_ is its child, so the text
    // shows and hides with it.
    backgroundV_->raise();
    // No lookup is set yet, so the updateTables call at the end of localize returns at once and
    // just the texts are set here.
    localize();
}

void TournamentThirdContainer::localize()
{
    setTitle(Keys::activeTables());
    tablesList_->setListName(Keys::activeTables());
    playersList_->setListName(Keys::players());
    overlay_->setText(Keys::noactivetables());
    overlay_->setAccessibleName(Keys::noactivetables());
    // Each row's button is titled in the language too.
    updateTables();
}

void TournamentThirdContainer::updateTables()
{
    const tessaly::LobbyTable* entry = lookup_ ? lookup_() : nullptr;
    if (!entry)
        return;
    switch (tessaly::LobbyEntryTexts(*entry).getStatus()) {
    case TournamentStatus::Canceled:
    case TournamentStatus::Announced:
    case TournamentStatus::Completed:
    case TournamentStatus::RegistrationOpen:
        // The last tables stay under the dark layer.
        backgroundV_->show();
        // tables_, the rows and the chosen id keep their last values, so tables() may still return
        // entries while the layer is up.
        return;
    default:
        break;
    }
    backgroundV_->hide();
    // Used until the details arrive: without tourneyInfo both lists become empty instead of
    // keeping old rows.
    static const tessaly::TournamentInfo::PlayerList none;
    // Replacing the vector invalidates pointers tableWithID gave out before, which is why the
    // choice is kept as an id and looked up again.
    tables_ = tessaly::TournamentTable::fromPlayers(entry->tourneyInfo ? entry->tourneyInfo->players : none);
    const tessaly::UserManager& user = tessaly::UserManager::shared();
    QList<LabelRow> rows;
    rows.reserve(qsizetype(tables_.size()));
    // His table while he plays there: in the tournament as the register
    // button has him, not out of it (the button offers him to jump in again
    // then), not finished in the players' list, and seated there (a table
    // holds only players with chips).
    const bool playing =
        entry->stillPlaying() && entry->tourneyInfo && entry->tourneyInfo->isUserStillPlaying(user.currentUserId());
    for (const tessaly::TournamentTable& table : tables_) {
        const bool mine = playing && std::any_of(table.players.cbegin(), table.players.cend(),
                                                 [&user](const auto& player) { return user.isMyid(player->IdPlayer); });
        rows << TournamentRows::table(table, mine);
    }
    // The chosen line follows its table through the new order.
    tablesList_->model()->setRows(std::move(rows));
    // Called even when the choice is unchanged, because the players of that table may have changed
    // with the new details.
    reloadPlayers();
}

// The result points into tables_ and holds until the next updateTables; null means no table has
// that id.
const tessaly::TournamentTable* TournamentThirdContainer::tableWithID(qint64 tableID) const
{
    const auto found = std::find_if(tables_.cbegin(), tables_.cend(), [tableID](const auto& table) { return table.id == tableID; });
    return found == tables_.cend() ? nullptr : &*found;
}

void TournamentThirdContainer::selectionChanged()
{
    const QModelIndexList chosen = tablesList_->list()->selectionModel()->selectedIndexes();
    // An emptied selection keeps the last id, so the players shown do not vanish.
    if (chosen.isEmpty())
        return;
    selectedTableID_ = chosen.first().data(LabelRowsModel::idRole).toLongLong();
    reloadPlayers();
}

// An id without a table, such as one that has since broken up, leaves the list empty.
void TournamentThirdContainer::reloadPlayers()
{
    QList<LabelRow> rows;
    if (const tessaly::TournamentTable* table = tableWithID(selectedTableID_)) {
        for (const auto& player : table->players)
            rows << TournamentRows::tablePlayer(*player);
    }
    playersList_->model()->setRows(std::move(rows));
}

void TournamentThirdContainer::handleTableActivated(qint64 tableID)
{
    const tessaly::LobbyTable* entry = lookup_ ? lookup_() : nullptr;
    if (!entry)
        return;
    // The stage is read again at the press, since it may have moved on after the rows were drawn.
    switch (tessaly::LobbyEntryTexts(*entry).getStatus()) {
    case TournamentStatus::Announced:
    case TournamentStatus::RegistrationOpen:
        tessaly::showPopupWithTitle(Keys::error(), Keys::notStarted());
        return;
    case TournamentStatus::RunningWithLateRegistration:
    case TournamentStatus::RunningRegistrationClosed:
        // A table left with one player is about to break up.
        if (const tessaly::TournamentTable* table = tableWithID(tableID); table && table->players.size() > 1)
            openTable(tableID);
        return;
    case TournamentStatus::Completed:
        tessaly::showPopupWithTitle(Keys::error(), Keys::tournamentFinished());
        return;
    case TournamentStatus::Hidden:
    case TournamentStatus::Canceled:
        return;
    }
}

// Watching is the fallback in three cases: the client does not hold the table, no bring-forward
// callback is set, or that callback finds no window.
void TournamentThirdContainer::openTable(qint64 tableID)
{
    const tessaly::LobbyTable* entry = lookup_ ? lookup_() : nullptr;
    if (!entry)
        return;
    // A table the client still holds without a window (one left from an
    // earlier login) is asked for like any other: the press ends with a
    // window or with a word, never with nothing.
    if (tessaly::TableManager::shared().activeTableWithId(tableID) && bringForward_ && bringForward_(tableID))
        return;
    if (watchTable_)
        watchTable_(entry->id, tableID);
}

void TournamentThirdContainer::resizeEvent(QResizeEvent* event)
{
    LobbySubTitleView::resizeEvent(event);
    // A panel shorter than contentTop would give a negative height, hence the floor of 0.
    const int height = std::max(0, this->height() - contentTop);
    const int left = qRound(0.6 * width());
    tablesList_->setGeometry(0, contentTop, left, height);
    // The two rounded widths add up to the full width: 1001 gives 601 and 400, so the right list
    // starts at 601, where the left one ends.
    const int right = qRound(0.4 * width());
    playersList_->setGeometry(width() - right, contentTop, right, height);
    divider_->setGeometry(left + 2, contentTop + 10, 1, std::max(0, height - 20));
    backgroundV_->setGeometry(rect());
    // Relative to backgroundV_, its parent, not to the panel.
    overlay_->setGeometry(backgroundV_->rect());
}

} // namespace varnel
