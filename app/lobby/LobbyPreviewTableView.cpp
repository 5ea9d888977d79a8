/*
 * Previews the table selected in the lobby, in one of two layouts fixed at construction by the
 * skin: a mini table with join and open buttons, or a list of seated players. Later code tells
 * them apart by whether the join button exists. A new table refreshes the buttons, then the rows,
 * the centre text and the mini seats. The live details may come later than the table, so each step
 * also handles a table without them. Taps leave through the open and join callbacks or the waiting
 * list signal.
 */
#include "app/lobby/LobbyPreviewTableView.h"

#include "app/controls/DunmorButton.h"
#include "app/controls/LabelText.h"
#include "app/controls/MacButtonType.h"
#include "app/lobby/LobbyPreviewFrames.h"
#include "app/lobby/LobbyPreviewSeats.h"
#include "app/lobby/MiniGameContainerView.h"
#include "app/lobby/MiniPlayerCell.h"
#include "app/lobby/PanelRowDelegate.h"
#include "app/lobby/PanelRowsModel.h"
#include "app/lobby/PreviewMoney.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/ServerText.h"
#include "engine/foundation/Skin.h"
#include "engine/lobby/LiveLobbyRingSelected.h"
#include "engine/lobby/LobbyEntryTexts.h"

#include <QListView>

namespace varnel {

using tessaly::LocalizationKeys;

namespace {

bool miniTableLayout()
{
    // The bordered operator's design shows the table itself.
    return tessaly::Skin::shared().config().borderedControls();
}

// Without a current user nobody is on any list.
bool onWaitingList(const tessaly::LobbyTable& table)
{
    const auto& user = tessaly::UserManager::shared().currentUser();
    return user && table.waitingListName.contains(user->username);
}

// The player list's column titles, in the language of the moment.
QStringList headerTitles()
{
    return {QStringLiteral("#"), tessaly::clean(LocalizationKeys::playerName()), tessaly::clean(LocalizationKeys::credit())};
}

} // namespace

LobbyPreviewTableView::LobbyPreviewTableView(QWidget* parent)
    : LobbySubView(parent),
      miniContainer_(new MiniGameContainerView(this)),
      playersModel_(new PanelRowsModel(this)),
      centerLabel_(new LabelText(this))
{
    setObjectName(QStringLiteral("lobbyPreviewTable"));
    if (miniTableLayout()) {
        topHeaderView()->hide();
        miniContainer_->hide();
        joinButton_ = new DunmorButton(this);
        joinButton_->setObjectName(QStringLiteral("previewJoinButton"));
        joinButton_->applyType(MacButtonType::positive);
        openButton_ = new DunmorButton(this);
        openButton_->setObjectName(QStringLiteral("previewOpenButton"));
        openButton_->applyType(MacButtonType::normal);
        openButton_->setTitle(tessaly::clean(LocalizationKeys::openButton()), Qt::white, 12);
        joinButton_->setEnabled(false);
        openButton_->setEnabled(false);
        joinButton_->setActionHandler([this] { joinTapped(); });
        openButton_->setActionHandler([this] { openTapped(); });
    } else {
        miniContainer_->hide();
        // The number of labels comes from headerTitles(), and localize() and resizeEvent() index
        // by it, so the titles, labels and caption frames must stay equal in number.
        for (int column = 0; column < headerTitles().size(); ++column) {
            auto* label = new LabelText(topHeaderView());
            label->setTextColor(Qt::white);
            // The credit reads from the right, as its column does.
            label->setAlignment((column == 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            listHeader_ << label;
        }
        tableView_ = PanelRowDelegate::makeListView(PanelRowDelegate::Layout::seats, playersModel_, QString(), this);
        tableView_->setObjectName(QStringLiteral("previewPlayerList"));
    }
    centerLabel_->setTextColor(tessaly::Colors::inactiveText());
    centerLabel_->setAlignment(Qt::AlignCenter);
    // The label spans the area where the list or mini table lies, so it must let the mouse through
    // to them.
    centerLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Runs last, as it fills the labels, buttons and model made above. With no table yet, it
    // leaves the "no table selected" text showing.
    localize();
}

// Null clears the preview: the buttons go off, the rows empty and the mini table hides.
void LobbyPreviewTableView::setTable(tessaly::LobbyTablePtr table)
{
    table_ = std::move(table);
    updateButtons();
    reloadPreview();
}

QList<QStringList> LobbyPreviewTableView::playerRows(const tessaly::LobbyTable& table)
{
    QList<QStringList> rows;
    if (!table.liveLobbySelectedItem)
        return rows;
    for (const tessaly::Player& player : table.liveLobbySelectedItem->players) {
        // An id of 0 marks an entry without a player. The number shown counts the rows kept, not
        // the seats: ids 7, 0, 9 give rows 1 and 2.
        if (player.id == 0)
            continue;
        rows << QStringList{QString::number(rows.size() + 1), tessaly::isolatedServerText(player.name),
                            PreviewMoney::text(&table, player.money, false)};
    }
    return rows;
}

// While a seat is free the caption is just the join word. On a full table it names the waiting
// list, with leave or join in front depending on whether the user is already on it, which matches
// what joinTapped() then asks for.
QString LobbyPreviewTableView::joinTitle(const tessaly::LobbyTable& table)
{
    if (!table.tableFull())
        return tessaly::clean(LocalizationKeys::join()).toUpper();
    const QString action = onWaitingList(table) ? tessaly::clean(LocalizationKeys::leave())
                                                : tessaly::clean(LocalizationKeys::join());
    return action.toUpper() + u' ' + tessaly::clean(LocalizationKeys::waitingList()).toUpper();
}

void LobbyPreviewTableView::updateButtons()
{
    // The player list layout has no buttons, and the two are created together, so one test covers
    // both.
    if (!joinButton_)
        return;
    openButton_->setEnabled(bool(table_));
    // A user who already sits at the table cannot join it again, but can still open it.
    joinButton_->setEnabled(table_ && !table_->isImSitOnTheTable);
    const QString title = table_ ? joinTitle(*table_) : tessaly::clean(LocalizationKeys::join()).toUpper();
    joinButton_->setTitle(title, tessaly::Colors::accentText(), 12);
    joinButton_->setAccessibleName(title);
    openButton_->setAccessibleName(tessaly::clean(LocalizationKeys::openButton()));
}

void LobbyPreviewTableView::reloadPreview()
{
    // The rows are set before any early return, so switching to a table without live details
    // empties the list at once instead of leaving the former table's players.
    playersModel_->setRows(table_ ? playerRows(*table_) : QList<QStringList>{});
    updateCenterLabel();
    if (!table_) {
        miniContainer_->hide();
        return;
    }
    // Until the live details come the mini table keeps the seats it showed.
    if (!joinButton_ || !table_->liveLobbySelectedItem)
        return;
    miniContainer_->show();
    miniContainer_->setBuyInRange(tessaly::LobbyEntryTexts(*table_).getBuyInRange());
    fillMiniSeats();
}

// Call only with a table that has live details. Walks the cells rather than the seats, so cells
// without a seat are hidden in the same pass.
void LobbyPreviewTableView::fillMiniSeats()
{
    const tessaly::LiveLobbyRingSelected& live = *table_->liveLobbySelectedItem;
    // Capped at the ten cells there are, so a table with more seats shows only its first ten.
    const qint64 seatCount = qMin<qint64>(live.getSeatCount(), LobbyPreviewSeats::cellCount);
    const auto tags = LobbyPreviewSeats::cellTags(seatCount);
    const QList<MiniPlayerCell*>& cells = miniContainer_->playerCells();
    for (int cell = 0; cell < cells.size(); ++cell) {
        MiniPlayerCell* seatCell = cells.at(cell);
        const int seat = tags[size_t(cell)];
        seatCell->setTag(seat);
        std::optional<tessaly::Player> player;
        // An unused cell carries the tag 1001 and fails this test. It keeps the player it last
        // had, but is hidden below.
        if (seat < seatCount) {
            player = LobbyPreviewSeats::playerForSeat(live.players, seat);
            seatCell->setPlayer(player, table_.get());
        }
        seatCell->setVisible(seat < seatCount);
        // A seated player's bet lies in front of the seat.
        const qint64 bet = player && player->id != 0 ? player->moneyBid : 0;
        // Chips are addressed by cell, not by seat. Each cell is set on every pass, with 0 where
        // nobody sits, so a bet from an earlier table is replaced.
        miniContainer_->setChipAmount(cell, bet, PreviewMoney::currencyOf(table_.get()));
    }
}

// Shows one state at a time, tested in order: no table, details still to come, nobody seated.
// Otherwise the text is empty and the label shows nothing. The last state is only for the player
// list, since the mini table draws its empty seats itself.
void LobbyPreviewTableView::updateCenterLabel()
{
    QString text;
    if (!table_)
        text = tessaly::clean(LocalizationKeys::noTableSelected());
    else if (!table_->liveLobbySelectedItem)
        text = tessaly::clean(LocalizationKeys::loading());
    else if (!joinButton_ && table_->liveLobbySelectedItem->getTotalPlayersSitting() < 1)
        text = tessaly::clean(LocalizationKeys::empty());
    centerLabel_->setText(text);
}

void LobbyPreviewTableView::openTapped()
{
    // The callback may be unset, in which case the tap does nothing.
    if (table_ && onOpen_)
        onOpen_(table_->id);
}

// Checks the table again instead of relying on the button being disabled. A full table never
// reaches the join callback; its tap goes to the waiting list.
void LobbyPreviewTableView::joinTapped()
{
    if (!table_ || table_->isImSitOnTheTable)
        return;
    if (table_->tableFull()) {
        // The caption follows the server's list when the entry comes again.
        emit waitingListToggled(table_->id, !onWaitingList(*table_));
        return;
    }
    if (onJoin_)
        onJoin_(table_->id);
}

// The centre text and the join caption are built from localised strings, so both are made anew
// along with the column titles.
void LobbyPreviewTableView::localize()
{
    if (tableView_) {
        const QStringList titles = headerTitles();
        for (int column = 0; column < listHeader_.size(); ++column)
            listHeader_.at(column)->setText(titles.at(column));
        tableView_->setAccessibleName(tessaly::clean(LocalizationKeys::preview()));
    }
    reloadPreview();
    updateButtons();
}

void LobbyPreviewTableView::resizeEvent(QResizeEvent* event)
{
    LobbySubView::resizeEvent(event);
    // Only the widgets of the layout in use exist, so each branch places its own; the centre label
    // belongs to both.
    if (joinButton_) {
        const LobbyPreviewFrames::MiniTable frames = LobbyPreviewFrames::miniTable(size());
        openButton_->setGeometry(frames.openButton);
        joinButton_->setGeometry(frames.joinButton);
        miniContainer_->setGeometry(frames.miniTable);
    } else {
        const LobbyPreviewFrames::PlayerList frames = LobbyPreviewFrames::playerList(size());
        for (int i = 0; i < listHeader_.size(); ++i)
            listHeader_.at(i)->setGeometry(frames.captions.at(size_t(i)));
        tableView_->setGeometry(frames.list);
    }
    centerLabel_->setGeometry(LobbyPreviewFrames::centerLabel(size()));
}

} // namespace varnel
