#include "app/game/TableEventRouter.h"
#include "engine/foundation/ServerText.h"

#include "app/controls/AlertManager.h"
#include "app/controls/DialogFactory.h"
#include "app/controls/LabelText.h"
#include "app/controls/TextItem.h"
#include "app/controls/OstrelAlertView.h"
#include "app/controls/SkinImages.h"
#include "app/game/TableAnnouncements.h"
#include "app/game/TableWindow.h"
#include "app/game/MacGameContainerView.h"
#include "app/game/MacGamePopupView.h"
#include "app/game/TableBuyChips.h"
#include "app/game/TableQuestions.h"
#include "app/game/TableReplayerControls.h"
#include "app/game/TableToast.h"
#include "app/game/TableToasts.h"
#include "app/game/TableTurnClock.h"
#include "app/table/PokerPlayerCell.h"
#include "engine/account/GameSpeedType.h"
#include "engine/account/UserManager.h"
#include "engine/connection/ServerMsg.h"
#include "engine/connection/Socket.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/NotificationNames.h"
#include "engine/foundation/Scheduler.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/SoundManager.h"
#include "engine/foundation/Variant2.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/lobby/MTTTableAssigned.h"
#include "engine/lobby/MixTablesDetails.h"
#include "engine/lobby/Player.h"
#include "engine/lobby/PlayerStatus.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/CommunityCards.h"
#include "engine/table/GameStatus.h"
#include "engine/table/HandReplayData.h"
#include "engine/table/PlayerTurnCardsReturnChange.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/PotResult.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"
#include "engine/table/TournamentEndResult.h"

#include <QPointer>

#include <algorithm>

namespace varnel {

using tessaly::NotificationNames;

namespace {

using Part = ControlsPart;
using Redraw = TableChange::Redraw;

// How long the word that the player's turn could not be read stays up: the
// turn's time, within these.
constexpr double unreadableTurnMinSeconds = 3;
constexpr double unreadableTurnMaxSeconds = 15;

// One change of the window that names only these.
TableChange redrawing(TableChange::Redraws redraws, ControlsParts controls = {})
{
    TableChange change;
    change.redraws = redraws;
    change.controls = controls;
    return change;
}

bool isMe(qint64 playerID)
{
    return tessaly::UserManager::shared().isMyid(playerID);
}

// The engine moves the bounty ring after its listeners have heard the event:
// the badge reads it once the event is through.
void redrawBountyAfterEngine(TableWindow& window)
{
    QPointer<QObject> alive(window.lifetime());
    tessaly::Engine::current().scheduler().singleShot(0, window.lifetime(), [alive, window = &window] {
        if (alive)
            window->apply(redrawing(Redraw::bottomButtons));
    });
}

} // namespace

void TableEventRouter::noteTableEvent(qint64 tableID)
{
    if (tableID == window_.currentTableID())
        ++tableEventsHeard_;
}

bool TableEventRouter::redrawsFor(qint64 tableID)
{
    if (tableID != 0 && tableID != window_.currentTableID())
        return false;
    ++tableRedraws_;
    return true;
}

void TableEventRouter::rabbitHuntingStarted(const tessaly::ServerMsg& record)
{
    const auto model = window_.tableFor(record.IdTable);
    if (!model || !model->info || !record.IdPlayer)
        return;
    if (const tessaly::Player* player = model->info->getPlayerById(*record.IdPlayer))
        window_.toasts()->show(tessaly::LocalizationKeys::dealerRabbitRequested().replace(
                                   QStringLiteral("#name"), tessaly::isolatedServerText(player->name)),
                               1.5);
}

void TableEventRouter::communityCardsChanged(const tessaly::CommunityCards& cards)
{
    // Every window hears every table's board.
    // The street is over: the engine has dropped the turn, which takes the
    // bar or the pre-action boxes away; the pot moves to the middle with its
    // own event.
    if (window_.tableFor(cards.tableID))
        window_.apply(redrawing(Redraw::board, {Part::turn, Part::pot}));
}

void TableEventRouter::tableChanged(const tessaly::ServerMsg&)
{
    // The table runs the hand twice: that lays its pots out for two boards,
    // which their own events draw; no control reads it.
}

void TableEventRouter::bountyRingAwarded(const tessaly::ServerMsg& record)
{
    // A player not seated here gets nothing in this window.
    if (const auto seat = window_.seatOfPlayer(record.IdPlayer))
        window_.gameContainerView()->animateBountyAward(*seat, record.Value);
    redrawBountyAfterEngine(window_);
}

void TableEventRouter::bountyRingCollected(const tessaly::ServerMsg& record)
{
    if (const auto seat = window_.seatOfPlayer(record.IdPlayer))
        window_.gameContainerView()->animateBountyCollect(*seat, record.Value);
    redrawBountyAfterEngine(window_);
}

void TableEventRouter::replaceCardsPeriodOver(const tessaly::ServerMsg& record)
{
    if (!record.IdPlayer || !window_.tableFor(record.IdTable))
        return;
    // The drawing round is over: the player's picks go, the draw buttons go
    // and the pre-action boxes may come back; a player who drew every card
    // holds none, which may take the straddle away.
    TableChange change = redrawing(Redraw::seats, {Part::turn, Part::window});
    if (isMe(*record.IdPlayer))
        change.redraws |= Redraw::clearDrawPicks;
    window_.apply(change);
}

void TableEventRouter::runItTwiceChanged(qint64 tableID)
{
    if (!redrawsFor(tableID))
        return;
    window_.apply(redrawing(Redraw::runItTwice));
}

void TableEventRouter::dealerStatusChanged(qint64 tableID)
{
    if (!redrawsFor(tableID))
        return;
    // The dealer's options, priced by the status, are read with the panels;
    // whether the dealer shows at all goes by the table's tips, which the
    // status leaves as they are.
    window_.apply(redrawing(Redraw::dealer, Part::panels));
}

void TableEventRouter::tableInfoReceived(const tessaly::TableInfo& info)
{
    if (info.tableID != window_.currentTableID())
        return;
    // A table that caught up on its snapshot may have skipped the deal.
    window_.announcements()->ownCards(info.tableID);
    QPointer<QObject> alive(window_.lifetime());
    tessaly::Engine::current().scheduler().singleShot(TableWindow::tableReloadDelayMs, window_.lifetime(),
                                                      [alive, window = &window_] {
                                                          if (alive && !window->isClosing())
                                                              window->reloadTable();
                                                      });
}

void TableEventRouter::playerTurnChanged(const tessaly::PlayerTurnChange& turn)
{
    // The player's turn with amounts the client cannot read shows no bar:
    // he is told so while its time runs; the table's next turn ends the word.
    if (turn.tableID == window_.currentTableID()) {
        if (unreadableTurn_)
            unreadableTurn_->end();
        if (turn.isMine() && !turn.refusal.isEmpty()) {
            const double seconds = turn.timeToPlay > unreadableTurnMinSeconds
                                       ? std::min(turn.timeToPlay, unreadableTurnMaxSeconds)
                                       : unreadableTurnMinSeconds;
            unreadableTurn_ = window_.toasts()->show(tessaly::LocalizationKeys::turnUnreadable(), seconds);
        }
    }
    const std::optional<int> seat = window_.turnClock()->switchToTurnOf(turn.tableID, turn.playerID);
    const auto model = window_.table();
    if (!seat || !model)
        return;
    window_.announcements()->turn(turn);
    if (PokerPlayerCell* cell = window_.gameContainerView()->playerCell(*seat)) {
        const auto speed = model->summary ? tessaly::getTimeToPlay(model->summary->gameSpeedType) : std::nullopt;
        // Before the site's settings come, the engine's own turn time.
        cell->setSecondsToPlay(speed ? qreal(*speed) : tessaly::PlayerTurnChange::fallbackTurnSeconds);
        cell->updateTimeBankLine();
    }
}

void TableEventRouter::playerBid(const tessaly::ServerMsg& record)
{
    if (!window_.tableFor(record.IdTable))
        return;
    // Another player's bet changes the seats, the pot and the amount the
    // pre-action boxes call. The player's own bet ends his turn and changes
    // his stack, which the buttons beside the table read, and his fold shows
    // his folded cards; a bet of nobody named may be his.
    const bool mine = !record.IdPlayer || isMe(*record.IdPlayer);
    window_.apply(redrawing({Redraw::clearActiveSeat, Redraw::seats},
                            mine ? ControlsParts{Part::turn, Part::pot, Part::window}
                                 : ControlsParts{Part::turn, Part::pot}));
}

void TableEventRouter::playerBalanceChanged(const tessaly::ServerMsg& record)
{
    if (!window_.tableFor(record.IdTable))
        return;
    // No control shows another player's stack; the player's own reads every
    // control (the pre-actions show only with chips left, the add-chips
    // button goes by it).
    const bool mine = !record.IdPlayer || isMe(*record.IdPlayer);
    window_.apply(redrawing(Redraw::seats, mine ? everyControl : ControlsParts{}));
}

void TableEventRouter::handStarted(const tessaly::ServerMsg& record)
{
    if (!window_.tableFor(record.IdTable))
        return;
    // A new hand: its number and blinds, no turn yet (the server ended any
    // that was open: no seat is to act, the bar goes), the pot empty, and
    // the buttons beside the table that go by the hand (the big blind to
    // post, the straddle). The waiting list and the layout go by the seats,
    // whose own events read them.
    window_.apply(redrawing({Redraw::breakNotice, Redraw::stopSeatTimer, Redraw::clearActiveSeat, Redraw::pots,
                             Redraw::seats},
                            {Part::turn, Part::pot, Part::window, Part::labels}));
}

void TableEventRouter::potsChanged(const QList<tessaly::PotDetail>&, qint64 tableID)
{
    noteTableEvent(tableID);
    if (!window_.tableFor(tableID))
        return;
    window_.apply(redrawing({Redraw::potLabel, Redraw::chipsToPot, Redraw::pots}));
    window_.announcements()->pots(tableID);
}

void TableEventRouter::rebuyOffered(const tessaly::ServerMsg& record)
{
    if (!record.values)
        return;
    const auto model = window_.tableFor(record.IdTable);
    const auto& user = tessaly::UserManager::shared().currentUser();
    if (!model || !user || *record.IdTable == tessaly::TableManager::currentReplayerTableID)
        return;
    // The ids come as numbers of the list; only whole ones name a player.
    const auto& ids = *record.values;
    const bool offeredToMe = std::any_of(ids.cbegin(), ids.cend(), [&](const tessaly::ExactNumber& id) {
        return id.isWhole() && id.toInt() == user->id;
    });
    if (!offeredToMe)
        return;
    const std::optional<qint64> seconds = tessaly::toInt(record.Value2);
    const int countdown = int(std::clamp<qint64>(seconds.value_or(0), -1, 3600));
    if (model->isTournament())
        window_.questions()->presentQuestion(MacGamePopupType::rebuy, countdown, false);
    else
        window_.buyChips()->show(countdown);
}

void TableEventRouter::addOnOffered(const tessaly::ServerMsg& record)
{
    if (!record.IdPlayer || !window_.tableFor(record.IdTable) || !isMe(*record.IdPlayer))
        return;
    // A second question does not replace the one being answered.
    if (window_.questions()->gamePopup()->isShowing())
        return;
    window_.questions()->presentQuestion(MacGamePopupType::addon, int(std::clamp<qint64>(record.Value, -1, 3600)), false);
    // The add-on offered during a break shows the add-chips button beside
    // the table.
    window_.apply(redrawing({}, Part::window));
}

void TableEventRouter::reEntryOffered(const tessaly::ServerMsg& record)
{
    if (window_.tableFor(record.IdTable))
        window_.questions()->showReEntryOffer(record.waitedMs);
}

void TableEventRouter::playerStatusChanged(const tessaly::JsonReader& message)
{
    if (tessaly::tableId(message) != window_.currentTableID())
        return;
    TableChange change = redrawing(Redraw::seats);
    if (isMe(message["IdPlayer"].toInt())) {
        // Sitting out or back retitles the button beside the table and
        // takes the cards, with them the pre-action boxes.
        change.redraws |= Redraw::statusAnswered;
        change.controls = {Part::turn, Part::window};
    }
    window_.apply(change);
    if (isMe(message["IdPlayer"].toInt()))
        window_.announcements()->ownStatus(window_.currentTableID());
}

void TableEventRouter::playerLeft(const tessaly::JsonReader& message)
{
    const auto model = window_.table();
    if (!model) {
        // The table is gone: the window hears no more of it.
        tessaly::ServerMessageHandler::shared().removeGameListener(this);
        return;
    }
    // A window whose snapshot is on its way has no seat to redraw yet, and
    // must still hear the snapshot: a leave at another table, or the late
    // answer to a leave of an earlier session, comes before it.
    if (tessaly::tableId(message) != window_.currentTableID() || !model->info)
        return;
    // Another player's seat freed opens the table to the waiting list, and
    // his cards gone may take the straddle away; the player's own leaves
    // every control without a seat behind.
    const bool mine = isMe(message["IdPlayer"].toInt());
    window_.apply(redrawing(Redraw::seats, mine ? everyControl : ControlsParts{Part::panels, Part::window}));
    if (mine)
        window_.announcements()->seatLost(window_.currentTableID());
}

void TableEventRouter::cardsRevealed(const tessaly::JsonReader& message)
{
    if (tessaly::tableId(message) == window_.currentTableID())
        window_.apply(redrawing(Redraw::seats));
}

void TableEventRouter::cardsDiscarded(const tessaly::ServerMsg& record)
{
    if (window_.tableFor(record.IdTable))
        window_.apply(redrawing(Redraw::seats));
}

void TableEventRouter::myCardsDealt(const tessaly::JsonReader& message)
{
    if (!window_.tableFor(tessaly::tableId(message)))
        return;
    window_.apply(redrawing({Redraw::handButtons, Redraw::seats}));
    window_.announcements()->ownCards(tessaly::tableId(message));
}

void TableEventRouter::hiddenCardsDealt(const tessaly::JsonReader& message)
{
    if (tessaly::tableId(message) == window_.currentTableID())
        window_.apply(redrawing(Redraw::seats));
}

void TableEventRouter::potResultReceived(const tessaly::PotResult& result)
{
    if (result.IdTable != window_.currentTableID())
        return;
    window_.apply(redrawing({Redraw::stopSeatTimer, Redraw::seats, Redraw::board}));
    window_.toasts()->showWinningMessage(result);
    const bool iWon = std::any_of(result.winners.cbegin(), result.winners.cend(),
                                  [](const tessaly::PotWinner& winner) { return isMe(winner.playerID); });
    for (const tessaly::PotWinner& winner : result.winners)
        if (const auto seat = window_.seatOfPlayer(winner.playerID))
            window_.gameContainerView()->showPotResult(*seat, result, winner.moneyWin);
    if (iWon)
        tessaly::SoundManager::shared().playSound(tessaly::PokerSound::whenYouWinPot);
}

void TableEventRouter::handEnded(qint64 tableID)
{
    noteTableEvent(tableID);
    const auto model = window_.tableFor(tableID);
    if (!model)
        return;
    model->removeCardsFromPlayers();
    TableChange change = redrawing({Redraw::handButtons, Redraw::clearActiveSeat, Redraw::potLabel, Redraw::board,
                                    Redraw::pots, Redraw::seats},
                                   everyControl);
    change.handStrength = QString();
    window_.apply(change);
}

void TableEventRouter::gameEnded(qint64 tournamentID)
{
    const auto model = window_.table();
    if (!model || !model->summary || model->summary->id != tournamentID || window_.isClosing())
        return;
    // One box for the end: the player's result when it is still up (a win
    // comes in the same breath as the end), else the plain notice.
    QString title = tessaly::LocalizationKeys::tournamentEndedTitle();
    QString text;
    if (resultAlert_ && !resultAlert_->isDismissing()) {
        title = resultAlert_->popupTitle().value_or(title);
        text = resultAlert_->descriptionText().value_or(QString());
        resultAlert_->dismiss();
    }
    // Not modal: the engine goes on dispatching while the player reads it.
    auto alert = OstrelAlertView::create(title, text);
    QPointer<QObject> alive(window_.lifetime());
    alert->addAction(tessaly::LocalizationKeys::goToLobby(), [alive, window = &window_] {
        if (!alive)
            return;
        tessaly::Engine::current().scheduler().singleShot(TableWindow::closeDelayMs, alive, [alive, window] {
            if (alive)
                window->closeAfterTournamentEnd();
        });
    });
    window_.alertManager().present(std::move(alert), window_.view());
}

void TableEventRouter::showCardsAsked(const tessaly::ServerMsg& record)
{
    const auto model = window_.tableFor(record.IdTable);
    if (!model)
        return;
    if (tessaly::Settings::shared().autoMuck()) {
        if (model->info)
            tessaly::Socket::shared().sendShowCardsForTableWithID(model->tableID, model->info->handNumber(), 0);
        return;
    }
    window_.questions()->presentQuestion(MacGamePopupType::showCards, int(std::clamp<qint64>(record.Value, -1, 3600)), false);
}

void TableEventRouter::timeBankUsed(const tessaly::ServerMsg& record)
{
    if (!window_.tableFor(record.IdTable))
        return;
    const std::optional<int> active = window_.gameContainerView()->activeIndex();
    if (!active)
        return;
    if (PokerPlayerCell* cell = window_.gameContainerView()->playerCell(*active)) {
        // The engine has started the bank's countdown: the bar stands for it.
        if (const auto full = window_.gameContainerView()->turnSeconds())
            cell->setTotalTimebankTime(*full);
        cell->setSecondsToPlay(qreal(record.Value));
        cell->updateTimeBankLine();
    }
}

void TableEventRouter::playerValueChanged(const tessaly::ServerMsg& record)
{
    const auto model = window_.tableFor(record.IdTable);
    if (!model || !model->info || !record.IdPlayer)
        return;
    if (tessaly::Player* player = model->info->getPlayerById(*record.IdPlayer))
        player->timeBank = record.Value;
}

void TableEventRouter::gameStatusChanged(const tessaly::GameStatus& status)
{
    if (status.tableID != window_.currentTableID())
        return;
    // A new round: a showdown ends the turn and hides the pot's amount; a
    // draw game's round lets the player pick cards, and a tournament's break
    // offers its add-on, beside the table.
    TableChange change = redrawing(Redraw::board, {Part::turn, Part::pot, Part::window});
    change.statusLine = tessaly::streetName(status.newStatus);
    using T = tessaly::GameStatusType;
    if (status.newStatus == T::waitingPlayers || status.newStatus == T::TripleDrawBettingRound4)
        change.redraws |= Redraw::dropCardSelection;
    else if (status.newStatus == T::Showdown)
        change.redraws |= Redraw::stopSeatTimer;
    window_.apply(change);
    window_.announcements()->board(status.tableID);
}

void TableEventRouter::playerDataReceived(const tessaly::JsonReader& message)
{
    const auto model = window_.tableFor(tessaly::tableId(message));
    if (!model)
        return;
    const tessaly::JsonReader data = message["PlayerData"];
    if (!isMe(data["Id"].toInt())) {
        // Another player sitting down may fill the table, which offers its
        // waiting list then.
        window_.apply(redrawing(Redraw::seats, Part::panels));
        return;
    }
    window_.seatAnswered();
    // Seated: the turn's controls, the buttons beside the table and the
    // waiting list go by the player's seat; the pot, the blinds and the
    // table's name do not. A tournament seats him with its own snapshot.
    const ControlsParts seated{Part::turn, Part::window, Part::panels};
    if (model->isTournament()) {
        window_.apply(redrawing({}, seated));
        return;
    }
    window_.apply(redrawing(Redraw::seats, seated));
    tessaly::TableManager::shared().addActiveTable(model);
    if (tessaly::playerStatusFrom(data["Status"].toInt()) == tessaly::PlayerStatus::cashier)
        window_.buyChips()->show(int(std::clamp<qint64>(message["Value2"].toInt(), -1, 3600)));
}

void TableEventRouter::privateTablePasswordAnswered(bool accepted)
{
    const auto model = window_.table();
    if (accepted && model)
        tessaly::Socket::shared().getTableDetails(model->tableID);
}

void TableEventRouter::handTypeReceived(qint64 tableID)
{
    noteTableEvent(tableID);
    if (const auto model = window_.tableFor(tableID)) {
        TableChange change;
        change.handStrength = model->handStrengthString();
        window_.apply(change);
        window_.announcements()->handStrength(tableID);
    }
}

void TableEventRouter::handReplayDataReceived(const tessaly::HandReplayData& replay)
{
    if (replay.events.isEmpty())
        return;
    window_.gameContainerView()->setTableID(window_.currentTableID());
    QPointer<QObject> alive(window_.lifetime());
    tessaly::Engine::current().scheduler().singleShot(TableWindow::replayPreparationDelayMs, window_.lifetime(),
                                                      [alive, window = &window_] {
                                                          if (!alive || window->isClosing())
                                                              return;
                                                          window->replayer()->prepare();
                                                          window->gameContainerView()->updatePotAmountLabel();
                                                          window->reloadTable();
                                                      });
}

void TableEventRouter::skipNextHandChanged(qint64 tableID)
{
    noteTableEvent(tableID);
    if (window_.tableFor(tableID))
        window_.apply(redrawing(Redraw::handButtons));
}

void TableEventRouter::rabbitHuntingOffered(qint64 tableID)
{
    noteTableEvent(tableID);
    if (window_.tableFor(tableID))
        window_.apply(redrawing(Redraw::handButtons));
}

void TableEventRouter::breakStateChanged(qint64 tableID)
{
    if (!redrawsFor(tableID) || !window_.table())
        return;
    // Each second of a tournament's countdowns: the break's add-on is
    // offered beside the table while it lasts; the tournament box counts
    // down by itself, the break's notice below.
    window_.apply(redrawing(Redraw::breakNotice, Part::window));
}

void TableEventRouter::chatMessageReceived(const tessaly::ServerMsg& record)
{
    const auto model = window_.tableFor(record.IdTable);
    if (!model || !record.IdPlayer)
        return;
    PokerPlayerCell* sender = nullptr;
    for (PokerPlayerCell* cell : window_.gameContainerView()->playerCells()) {
        if (!cell->isEmpty() && cell->content().playerID == *record.IdPlayer) {
            sender = cell;
            break;
        }
    }
    if (!sender && model->info) {
        if (const auto seat = model->info->getIndexOfPlayerID(*record.IdPlayer))
            sender = window_.gameContainerView()->playerCell(int(*seat));
    }
    if (sender) {
        const tessaly::Player* speaker = model->info ? model->info->getPlayerById(*record.IdPlayer) : nullptr;
        sender->showChatMessage(record.text, *record.IdPlayer, speaker ? speaker->name : QString());
    }
    window_.apply(redrawing(Redraw::chat));
    window_.announcements()->chatLine(record);
}

void TableEventRouter::tournamentEndResultReceived(const tessaly::TournamentEndResult& result)
{
    const auto model = window_.table();
    if (!model || !model->summary || model->summary->id != result.IdTournament || window_.isClosing()
        || !tessaly::UserManager::shared().isMyid(result.IdPlayer))
        return;
    if (resultAlert_)
        resultAlert_->dismiss();
    auto alert = OstrelAlertView::create(result.popupTitle(), result.popupDescription());
    alert->addAction(QStringLiteral("OK"));
    resultAlert_ = window_.alertManager().present(std::move(alert), window_.view());
}

void TableEventRouter::playerTurnCardsReturnChanged(const tessaly::PlayerTurnCardsReturnChange& turn)
{
    window_.turnClock()->switchToTurnOf(turn.tableID, turn.playerID);
}

void TableEventRouter::mixedGameChanged(qint64 tableID)
{
    if (redrawsFor(tableID))
        window_.apply(redrawing(Redraw::bottomButtons));
}

void TableEventRouter::variantAnnounced(const tessaly::ServerMsg& record)
{
    const auto model = window_.tableFor(record.IdTable);
    if (!model || !model->summary || !model->summary->mixTablesDetails)
        return;
    if (const auto variant = tessaly::variant2From(model->summary->mixTablesDetails->currentVariant))
        window_.toasts()->show(tessaly::getStringName(*variant), 2.0);
}

} // namespace varnel
