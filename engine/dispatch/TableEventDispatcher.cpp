/*
 * Turns one decoded server message into calls on the table state and on the registered listeners.
 * dispatch looks the message kind up in a fixed map, packs the message's forms and the shared
 * objects into an Event, and runs the handler found. A handler typically passes the message to the
 * table manager first and to the listeners second, so that listeners read tables which already
 * hold the change; a few turn that order round on purpose. Time a frame spent waiting in the
 * client is taken off countdowns on the way. The Event lives only for the call, so handlers that
 * postpone work copy what they need.
 */
#include "engine/dispatch/TableEventDispatcher.h"

#include "engine/account/UserManager.h"
#include "engine/connection/AddonRebuyManager.h"
#include "engine/connection/PokerGameHandleDelegate.h"
#include "engine/connection/Socket.h"
#include "engine/dispatch/BusObjects.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/JsonElements.h"
#include "engine/foundation/JsonReader.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/WholeNumber.h"
#include "engine/lobby/MTTTableAssigned.h"
#include "engine/lobby/Player.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/BidType.h"
#include "engine/table/CommunityCards.h"
#include "engine/table/DealerChatItem.h"
#include "engine/table/DealerStatus.h"
#include "engine/table/GameSounds.h"
#include "engine/table/GameStatus.h"
#include "engine/table/GameStatusType.h"
#include "engine/table/JumpToTableHandler.h"
#include "engine/table/PlayerTurnCardsReturnChange.h"
#include "engine/table/PlayerQuestions.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/PotDetail.h"
#include "engine/table/PotResult.h"
#include "engine/table/TableBounds.h"
#include "engine/table/TableConsole.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"
#include "engine/table/TournamentEndResult.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <utility>

namespace tessaly {

// What a handler gets: one message in several forms, with the objects to apply it to. The members
// are references or plain pointers that own nothing, so an Event must not outlive the dispatch
// call that built it. Only record may carry a shortened countdown; message, parsed and fields hold
// the numbers as the server sent them.
struct TableEventDispatcher::Event {
    ServerMessage kind;
    const JsonReader& message;
    const MessageFields& fields;
    const ServerMsg& record;
    // The message again, under the name the handlers read it by.
    const JsonReader& parsed;
    // Taken from the record's IdTable, and 0 when the message names no table.
    qint64 tableId;
    TableManager& tables;
    ServerMessageHandler& dispatcher;
    // The context object given to the scheduler for delayed calls, alongside the callback.
    QObject* lifetime;

    void listeners(const std::function<void(PokerGameHandleDelegate&)>& call) const { dispatcher.callListeners(call); }
};

namespace {

using Event = TableEventDispatcher::Event;
using Handler = void (*)(const Event&);

// A line of the hand flow, made only when it is logged: these come with
// table events.
template <class MakeMessage>
void log(MakeMessage&& message)
{
    // Worked out once, at the first line logged. The lines go out under the ServerMessageHandler
    // name, not under that of the dispatcher.
    static const QString className = runtimeClassName(typeid(ServerMessageHandler));
    printHandFlow(className, std::forward<MakeMessage>(message));
}

// A list of pots from the message's "Pots" (none when missing).
QList<PotDetail> potsOf(const JsonReader& message)
{
    QList<PotDetail> pots;
    const qint64 tableId = message["IdTable"].toInt();
    forEachElement(message["Pots"], [&pots, tableId](const JsonReader& pot) {
        // Read before the pot is appended, so it is the pot's own zero-based place: the first pot
        // gets 0, the second 1. After emplace_back the size would be one too high.
        const qsizetype index = pots.size();
        clampPotAmounts(pots.emplace_back(pot), pot, tableId, "pot message", index);
    });
    return pots;
}

// ---- Snapshot, game and hand

void info(const Event& e)
{
    const JsonReader infoJson = e.parsed["Info"];
    if (!infoJson.isObject())
        return;
    // A snapshot that holds what no table can is refused whole: the table
    // keeps its last sound state rather than emptied seats or a wall of pots.
    const auto table = e.tables.activeTableWithId(infoJson["Id"].toInt());
    // The variant is known only for a table that is open and has a summary. Otherwise the check
    // below runs without one, so a snapshot can still be examined before its table is known.
    const std::optional<Variant2> variant =
        table && table->summary ? variant2From(table->summary->variant) : std::nullopt;
    if (const QString why = unsoundSnapshot(infoJson, variant); !why.isEmpty()) {
        static const QString className = runtimeClassName(typeid(TableEventDispatcher));
        debugPrintPretty(className, QStringLiteral("Table %1: a snapshot refused, the table keeps what it showed: %2")
                             .arg(infoJson["Id"].toInt())
                             .arg(why));
        return;
    }
    // Shared, because the table manager receives the pointer while the listeners are still to be
    // given the same object.
    auto info = std::make_shared<TableInfo>(infoJson);
    e.tables.handleInfo(info);
    e.listeners([&info](PokerGameHandleDelegate& l) { l.tableInfoReceived(*info); });
}

void gameStart(const Event& e)
{
    e.tables.handleGameStart(e.record);
}

void gameEnd(const Event& e)
{
    if (!e.record.IdTournament)
        return;
    const qint64 tournamentId = *e.record.IdTournament;
    // Listeners hear of the end before the tournament's objects are removed, so they can still
    // look them up while they react. Swapping the two steps would leave them with nothing to find.
    e.listeners([tournamentId](PokerGameHandleDelegate& l) { l.gameEnded(tournamentId); });
    e.tables.removeObjectsForTournamentID(tournamentId);
}

void handStart(const Event& e)
{
    e.tables.handleHandStart(e.record);
    e.listeners([&e](PokerGameHandleDelegate& l) { l.handStarted(e.record); });
}

void gameStatusChanged(const Event& e)
{
    // A value that maps to no known status ends here: neither the tables nor the listeners see it.
    const std::optional<GameStatusType> status = gameStatusTypeFrom(e.record.Value);
    if (!status)
        return;
    log([&status] { return QStringLiteral("Game status changed to: ") + stringValue(*status); });
    const GameStatus change(*status, e.fields);
    e.tables.handleGameStatusChange(change);
    e.listeners([&change](PokerGameHandleDelegate& l) { l.gameStatusChanged(change); });
}

// A hand dealt to someone the table does not know: the snapshot is asked for
// again.
void handStartWithPlayers(const Event& e)
{
    // A message without values leaves this empty, and then no snapshot is asked for.
    QList<qint64> dealtIn;
    for (const ExactNumber& value : e.record.values.value_or(QList<ExactNumber>()))
        dealtIn.append(value.toInt());
    // Stays empty when the table is not open or has no info yet; any player dealt in then counts
    // as a stranger and the snapshot is requested.
    QList<qint64> known;
    if (const auto table = e.tables.activeTableWithId(e.tableId); table && table->info) {
        for (const Player& player : table->info->players)
            known.append(player.id);
    }
    // One unknown id is enough. With 5 and 7 dealt in and 5 and 9 known, 7 is a stranger and the
    // table's details are asked for once; with 5 alone dealt in nothing is sent.
    const bool stranger = std::any_of(dealtIn.cbegin(), dealtIn.cend(), [&known](qint64 id) { return !known.contains(id); });
    if (stranger)
        Socket::shared().getTableDetails(e.tableId);
}

void endOfHand(const Event& e)
{
    e.tables.handleHandEndForTable(e.tableId);
    const qint64 tableId = e.tableId;
    e.listeners([tableId](PokerGameHandleDelegate& l) { l.handEnded(tableId); });
}

// ---- Turns and bids

void timeBankStatus(const Event& e)
{
    e.tables.handleTimeBankStatus(e.record);
}

void timeBankUsing(const Event& e)
{
    e.tables.handleTimeBankUsing(e.record);
    e.listeners([&e](PokerGameHandleDelegate& l) { l.timeBankUsed(e.record); });
}

void bid(const Event& e)
{
    // Bid kinds share this handler, so the sound is chosen from the record's own type value. One
    // that maps to no bid type plays nothing, but the bid is still applied and announced.
    if (const std::optional<BidType> bid = bidTypeFrom(e.record.MsgTypeValue))
        GameSounds::shared().playSound(*bid);
    e.tables.handleBidCallObject(e.record);
    e.listeners([&e](PokerGameHandleDelegate& l) { l.playerBid(e.record); });
}

void rock(const Event& e)
{
    e.tables.handleRock(e.record);
}

void dealer(const Event& e)
{
    e.tables.handleDealer(e.record);
}

void playerTurnChange(const Event& e)
{
    auto turn = std::make_unique<PlayerTurnChange>(e.fields);
    // The server's clock ran from when the frame was read: what waited to be
    // handed on shows the time the server leaves.
    if (const FrameInbox& inbox = Socket::shared().inbox(); inbox.handingOn())
        turn->timeToPlay = std::max(0.0, turn->timeToPlay - double(inbox.currentWaitedMs()) / 1000.0);
    // Ownership moves away on the next line, so this pointer may be dangling afterwards. It serves
    // only to compare identity and must not be dereferenced.
    const PlayerTurnChange* handed = turn.get();
    e.tables.handlePlayerTurnChange(std::move(turn));
    // The windows read the turn the table now holds; a turn for a table that
    // dropped it is told as it came.
    const auto table = e.tables.activeTableWithId(e.tableId);
    // Equality means the table kept this very turn. No table, no turn or a different turn all lead
    // to the other branch.
    if (table && table->playerTurn.get() == handed) {
        e.listeners([&table](PokerGameHandleDelegate& l) {
            // Checked again for each listener, since an earlier one may have made the table give
            // up its turn during this same round.
            if (table->playerTurn)
                l.playerTurnChanged(*table->playerTurn);
        });
    } else {
        // Built afresh from the fields because the first object was moved away and may be gone. It
        // lives on the stack, so it is valid for the whole round of listeners.
        const PlayerTurnChange copy(e.fields);
        e.listeners([&copy](PokerGameHandleDelegate& l) { l.playerTurnChanged(copy); });
    }
}

void askShowCard(const Event& e)
{
    UserManager& user = UserManager::shared();
    // The question concerns only the logged-in player; for anyone else it is dropped. A record
    // without a player id is compared as 0.
    if (!user.isLoggedIn() || !user.isMyid(e.record.IdPlayer.value_or(0)))
        return;
    if (!Settings::shared().autoMuck()) {
        e.listeners([&e](PokerGameHandleDelegate& l) { l.showCardsAsked(e.record); });
        return;
    }
    // With auto muck on, the reply goes out without asking the player. It needs the table's
    // current hand number, so nothing is sent when the table or its info is absent.
    if (const auto table = e.tables.activeTableWithId(e.tableId); table && table->info)
        Socket::shared().sendShowCardsForTableWithID(table->tableID, table->info->handNumber(), 0);
}

// ---- Cards and board

void sendCardHidden(const Event& e)
{
    UserManager& user = UserManager::shared();
    // Both conditions must hold for the cards to count as the player's own. With nobody logged in,
    // even a matching id goes down the path for other players' cards.
    if (user.isMyid(e.fields[MessageFields::IdPlayer].toInt()) && user.isLoggedIn()) {
        e.tables.handleMyHiddenCards(e.fields);
        e.listeners([&e](PokerGameHandleDelegate& l) { l.myCardsDealt(e.parsed); });
    } else {
        e.tables.handleOtherPlayerHiddenCards(e.fields);
        e.listeners([&e](PokerGameHandleDelegate& l) { l.hiddenCardsDealt(e.parsed); });
    }
}

void revealOrMuckCard(const Event& e)
{
    e.tables.handleRevealOrMuckCard(e.fields);
    e.listeners([&e](PokerGameHandleDelegate& l) { l.cardsRevealed(e.parsed); });
}

void cardDiscard(const Event& e)
{
    e.tables.handleCardDiscard(e.record);
    e.listeners([&e](PokerGameHandleDelegate& l) { l.cardsDiscarded(e.record); });
}

void communityCards(const Event& e)
{
    const CommunityCards cards(e.parsed);
    e.tables.handleCommunityCards(cards);
    e.listeners([&cards](PokerGameHandleDelegate& l) { l.communityCardsChanged(cards); });
}

void handType(const Event& e)
{
    e.tables.handleHandType(e.record);
    const qint64 tableId = e.tableId;
    e.listeners([tableId](PokerGameHandleDelegate& l) { l.handTypeReceived(tableId); });
}

void playerTurnCardsReturnChange(const Event& e)
{
    // Two separate objects are made from the same record: this one stays here for the listeners,
    // while the other is given away to the table manager. The listeners therefore do not depend on
    // whether the manager keeps its copy.
    const PlayerTurnCardsReturnChange turn(e.record);
    e.tables.handlePlayerTurnCardsReturnChange(std::make_unique<PlayerTurnCardsReturnChange>(e.record));
    e.listeners([&turn](PokerGameHandleDelegate& l) { l.playerTurnCardsReturnChanged(turn); });
}

void replaceCardsPeriodOver(const Event& e)
{
    e.tables.handleReplaceCardsPeriodOver(e.record);
    e.listeners([&e](PokerGameHandleDelegate& l) { l.replaceCardsPeriodOver(e.record); });
}

// ---- Pots and winners

void returnBackMoney(const Event& e)
{
    e.tables.handleReturnBackMoney(e.record);
}

void moveToPot(const Event& e)
{
    const QList<PotDetail> pots = potsOf(e.parsed);
    // The table id is read from the message itself, as potsOf does for its clamping, and the same
    // id goes to both the manager and the listeners.
    const qint64 potTable = e.parsed["IdTable"].toInt();
    e.tables.handleMoveToPot(pots, potTable);
    e.listeners([&pots, potTable](PokerGameHandleDelegate& l) { l.potsChanged(pots, potTable); });
}

void potSplitted(const Event& e)
{
    const QList<PotDetail> pots = potsOf(e.parsed);
    const qint64 potTable = e.parsed["IdTable"].toInt();
    e.tables.handlePotSplitted(pots, potTable);
    e.listeners([&pots, potTable](PokerGameHandleDelegate& l) { l.potsChanged(pots, potTable); });
}

void potResult(const Event& e)
{
    const PotResult result(e.fields);
    e.tables.handlePotResult(result);
    e.listeners([&result](PokerGameHandleDelegate& l) { l.potResultReceived(result); });
}

void winner(const Event& e)
{
    e.tables.handleWinner(e.fields);
    const qint64 tableId = e.tableId;
    e.listeners([tableId](PokerGameHandleDelegate& l) { l.winnersDeclared(tableId); });
}

void potDonation(const Event& e)
{
    e.tables.handlePotDonation(e.record);
}

void bountyRingCollect(const Event& e)
{
    // Listeners come first here, against the usual order, so what they read from the table is its
    // state before the collection is applied. The award below keeps the same order.
    e.listeners([&e](PokerGameHandleDelegate& l) { l.bountyRingCollected(e.record); });
    e.tables.handleBountyRingCollect(e.record);
}

void bountyRingAward(const Event& e)
{
    e.listeners([&e](PokerGameHandleDelegate& l) { l.bountyRingAwarded(e.record); });
    e.tables.handleBountyRingAward(e.record);
}

// ---- Run it twice, rabbit hunting, skipped hands

void runningTwice(const Event& e)
{
    e.tables.handleRunningTwice(e.record);
    e.listeners([&e](PokerGameHandleDelegate& l) { l.tableChanged(e.record); });
}

void playerSetRunItTwice(const Event& e)
{
    e.tables.handlePlayerSetRunItTwice(e.record);
    const qint64 tableId = e.tableId;
    e.listeners([tableId](PokerGameHandleDelegate& l) { l.runItTwiceChanged(tableId); });
}

void offerRabbitHunting(const Event& e)
{
    e.tables.handleRabbitHuntingOffered(e.tableId);
    const qint64 tableId = e.tableId;
    e.listeners([tableId](PokerGameHandleDelegate& l) { l.rabbitHuntingOffered(tableId); });
}

void startedRabbitHunting(const Event& e)
{
    e.tables.handleRabbitHuntingStarted(e.record);
    e.listeners([&e](PokerGameHandleDelegate& l) { l.rabbitHuntingStarted(e.record); });
}

void skipNextHand(const Event& e)
{
    e.tables.handleSkipNextHand(e.tableId);
    const qint64 tableId = e.tableId;
    e.listeners([tableId](PokerGameHandleDelegate& l) { l.skipNextHandChanged(tableId); });
}

// ---- Seats and balances

void playerBalance(const Event& e)
{
    e.tables.handlePlayerBalance(e.record);
    e.listeners([&e](PokerGameHandleDelegate& l) { l.playerBalanceChanged(e.record); });
    // Posted after the table manager has taken the new balance, so that observers which read it
    // back find the updated figure.
    postNotification(NotificationNames::playerBalanceUpdate);
    postNotification(NotificationNames::giftsReload);
}

void playerLeave(const Event& e)
{
    e.tables.handlePlayerLeave(e.parsed);
    e.listeners([&e](PokerGameHandleDelegate& l) { l.playerLeft(e.parsed); });
}

void playerStatus(const Event& e)
{
    e.tables.handlePlayerStatus(e.parsed);
    e.listeners([&e](PokerGameHandleDelegate& l) { l.playerStatusChanged(e.parsed); });
    // Runs last, once the status has been applied and announced, so it works from the player's new
    // status.
    JumpToTableHandler::shared().handleTurn();
}

void playerTakeSeat(const Event& e)
{
    e.tables.handlePlayerSatDown(e.parsed);
    // The windows hear of the new player a moment later, when the seat's own
    // updates have settled; only windows still registered then.
    ServerMessageHandler* dispatcher = &e.dispatcher;
    // The message is captured by value because the event and what it refers to are gone when the
    // delay ends. The dispatcher is captured as a pointer taken from the event, not through the
    // event itself. The table has already seated the player by then; only the announcement is
    // late.
    Engine::current().scheduler().singleShot(ServerMessageHandler::seatTakenDelayMs, e.lifetime,
                                              [dispatcher, seat = e.message] {
                                                  dispatcher->callListeners([&seat](PokerGameHandleDelegate& l) {
                                                      l.playerDataReceived(seat);
                                                  });
                                              });
}

void privateTablePasswordResponse(const Event& e)
{
    // Only the value 1 counts as accepted; every other value is reported as a refusal.
    const bool accepted = e.record.Value == 1;
    e.listeners([accepted](PokerGameHandleDelegate& l) { l.privateTablePasswordAnswered(accepted); });
}

// ---- Tournaments

void tournamentEndResult(const Event& e)
{
    const TournamentEndResult result(e.parsed);
    e.tables.handleTournamentEndResult(result);
    e.listeners([&result](PokerGameHandleDelegate& l) { l.tournamentEndResultReceived(result); });
}

void blindChanged(const Event& e)
{
    // Both figures must be readable as integers. If either is missing or is not, the whole change
    // is ignored rather than applied by half.
    const std::optional<qint64> blind = toInt(e.record.Value2);
    const std::optional<qint64> ante = toInt(e.record.Value3);
    if (!blind || !ante)
        return;
    // Non-zero figures need a tournament to belong to. A blind of 100 with an ante of 0 and no
    // tournament is dropped, whereas 0 and 0 passes on with an empty tournament id.
    if ((*blind != 0 || *ante != 0) && !e.record.IdTournament)
        return;
    e.tables.handleBlindChanged(e.record.IdTournament, *blind, *ante);
}

void gamePause(const Event& e)
{
    const qint64 pauseTable = e.parsed["IdTable"].toInt();
    e.tables.handleGamePause(pauseTable, e.parsed["Value3"].toInt());
    // The notification carries the table id and follows the pause, so whoever redraws on it reads
    // the pause already applied.
    postNotification(NotificationNames::tickSecond, pauseTable);
}

void mttTableAssigned(const Event& e)
{
    const MTTTableAssigned assignment(e.parsed);
    e.tables.handleMTTTableAssigned(assignment);
    postNotification(NotificationNames::mttTableAssigned, QVariant::fromValue(assignment));
}

void askPlayerRebuy(const Event& e)
{
    e.listeners([&e](PokerGameHandleDelegate& l) { l.rebuyOffered(e.record); });
}

void askPlayerAddOn(const Event& e)
{
    // Stored before the listeners are told, so a listener that looks the offer up while reacting
    // can find it.
    AddonRebuyManager::shared().addAddonObject(e.record);
    e.listeners([&e](PokerGameHandleDelegate& l) { l.addOnOffered(e.record); });
}

void askPlayerReEntry(const Event& e)
{
    // Without a tournament id the offer can be tied to nothing, so neither the tables nor the
    // listeners hear of it.
    if (!e.record.IdTournament)
        return;
    e.tables.handleReEntryOffered(*e.record.IdTournament);
    e.listeners([&e](PokerGameHandleDelegate& l) { l.reEntryOffered(e.record); });
}

void spinNGoMultiplier(const Event& e)
{
    if (!e.record.IdTournament)
        return;
    e.tables.handleSpinNGoMultiplier(*e.record.IdTournament, e.record.Value);
    // The tables get the multiplier at once and only the notification waits. The record is copied
    // into the callback, since the event's reference ends with the dispatch.
    Engine::current().scheduler().singleShot(ServerMessageHandler::spinMultiplierDelayMs, e.lifetime,
                                              [record = e.record] {
                                                  postNotification(NotificationNames::spinNGoMultiplier,
                                                                   QVariant::fromValue(record));
                                              });
}

// ---- Mixed games

void variantChanged(const Event& e)
{
    // A false result ends the handling: listeners are told only of a change the table manager
    // reports as taken.
    if (!e.tables.handleVariantChanged(e.tableId, toInt(e.record.Value2)))
        return;
    e.listeners([&e](PokerGameHandleDelegate& l) {
        // Each listener gets both calls back to back, the mixed game change before the
        // announcement of the variant.
        l.mixedGameChanged(e.tableId);
        l.variantAnnounced(e.record);
    });
}

void limitChanged(const Event& e)
{
    e.tables.handleLimitChanged(e.tableId, e.record.Value);
    const qint64 tableId = e.tableId;
    e.listeners([tableId](PokerGameHandleDelegate& l) { l.mixedGameChanged(tableId); });
}

void mixTableHandIndex(const Event& e)
{
    e.tables.handleMixTableHandIndex(e.record);
    const qint64 tableId = e.tableId;
    e.listeners([tableId](PokerGameHandleDelegate& l) { l.mixedGameChanged(tableId); });
}

// ---- Dealer tips and chat

void dealerTipStatus(const Event& e)
{
    DealerStatus status(e.parsed);
    if (!status.tableID)
        return;
    // Copied out first, because the status is moved into the table manager on the next line and
    // must not be read after that.
    const qint64 tableId = *status.tableID;
    e.tables.handleDealerStatus(std::move(status));
    e.listeners([tableId](PokerGameHandleDelegate& l) { l.dealerStatusChanged(tableId); });
}

void tipResponse(const Event& e)
{
    // Two response kinds share this handler, and the kind decides which chat line is built. The
    // result may be empty: then no line is added, but listeners still hear that the dealer status
    // changed.
    std::optional<DealerChatItem> line = e.kind == ServerMessage::TipUpgradeResponse
                                             ? DealerChatItem::dealerTipUpgrade(e.parsed)
                                             : DealerChatItem::dealerTipChange(e.parsed);
    if (line)
        e.tables.handleDealerChatItem(e.tableId, std::move(*line));
    const qint64 tableId = e.tableId;
    e.listeners([tableId](PokerGameHandleDelegate& l) { l.dealerStatusChanged(tableId); });
}

void chat(const Event& e)
{
    e.tables.handleChat(e.parsed);
    // Chat with table id 0 goes to the table manager only. Listeners are told only of chat that
    // belongs to a table, with a record read anew from the message.
    if (e.parsed["IdTable"].toInt() != 0) {
        const ServerMsg chat(e.parsed);
        e.listeners([&chat](PokerGameHandleDelegate& l) { l.chatMessageReceived(chat); });
    }
}

// ---- Lobby figures

void statsPlayerOnline(const Event& e)
{
    const QList<ExactNumber> values = e.record.values.value_or(QList<ExactNumber>());
    // Two entries are read below, so a shorter or missing list is ignored. The record's own Value
    // goes between them: values of 40 and 12 with a Value of 7 are passed on as 40, 7, 12.
    if (values.size() < 2)
        return;
    e.tables.handleStatsPlayerOnline(values[0].toInt(), e.record.Value, values[1].toInt());
    postNotification(NotificationNames::statsPlayerOnline);
}

// ---- The hand replayer's table

void infoTable(const Event& e)
{
    const auto replay = e.tables.activeTableWithId(Socket::replayTableId);
    if (replay && replay->info) {
        // Holding a share of the info keeps it alive through the whole round, even if a listener
        // makes the table replace or drop it.
        const std::shared_ptr<TableInfo> info = replay->info;
        e.listeners([&info](PokerGameHandleDelegate& l) { l.tableInfoReceived(*info); });
    }
}

void infoPlayer(const Event& e)
{
    const JsonReader playerJson = e.parsed["PlayerData"];
    if (!playerJson.isObject())
        return;
    // The replay table picks the seat from the player's data. With no seat given back, no message
    // is made and nobody is told.
    const std::optional<qint64> seat = e.tables.seatReplayPlayer(Player(playerJson));
    if (!seat)
        return;
    // Builds a seat message in the form handlePlayerSatDown reads, so a replayed player goes
    // through the same code as a live one. The seat number goes into Value, and the table is
    // always the replay table.
    const JsonReader seatMessage(QJsonObject{{QStringLiteral("Value"), *seat},
                                             {QStringLiteral("PlayerData"), playerJson.raw()},
                                             {QStringLiteral("IdTable"), Socket::replayTableId}});
    e.tables.handlePlayerSatDown(seatMessage);
    // Told at once, without the delay that playerTakeSeat uses, so the message can stay a local
    // passed by reference.
    e.listeners([&seatMessage](PokerGameHandleDelegate& l) { l.playerDataReceived(seatMessage); });
}

// Seconds the server counts down from when it sends them, less what the
// frame waited in the client: a question is answered on the server's time.
// None (0 or less) stays none.
qint64 secondsLeft(qint64 seconds, qint64 waitedMs)
{
    // Adding 500 before the division rounds the wait to the nearest second. From 10 s, a wait of
    // 499 ms leaves 10, 2300 ms leaves 8 and 2500 ms leaves 7. A wait longer than the countdown
    // gives 0, never a negative number.
    return seconds <= 0 ? seconds : std::max<qint64>(0, seconds - (waitedMs + 500) / 1000);
}

// Kept whole where it was whole (what reads it takes whole seconds only).
ExactNumber secondsLeft(const ExactNumber& seconds, qint64 waitedMs, bool whole)
{
    // Whole seconds use the rounding version above: 10 with a wait of 2300 ms gives 8. When whole
    // is false, or the number has a fraction, the exact wait is taken off instead, so the same 10
    // gives 7.7.
    if (whole && seconds.isWhole())
        return secondsLeft(seconds.toInt(), waitedMs);
    const double value = seconds.toDouble();
    return value <= 0 ? seconds : ExactNumber(std::max(0.0, value - double(waitedMs) / 1000.0));
}

// The record with its countdown shortened (a re-entry's own is the window's:
// it reads the wait).
ServerMsg withWaitSpent(const PlayerQuestion& question, ServerMsg record, qint64 waitedMs)
{
    using Clock = PlayerQuestion::Clock;
    // Set for every question whichever clock it has, because a clock of the readsTheWait kind
    // changes no number here and leaves the subtraction to its reader. The record is a by-value
    // copy, so the caller's stays as it was.
    record.waitedMs = waitedMs;
    switch (question.clock) {
    case Clock::value:
        record.Value = secondsLeft(record.Value, waitedMs);
        break;
    case Clock::value2:
        record.Value2 = secondsLeft(record.Value2, waitedMs, true);
        break;
    case Clock::firstOfValues:
        // The first entry is the countdown; the others are left alone. A missing or empty list has
        // nothing to shorten, and indexing it would be invalid.
        if (record.values && !record.values->isEmpty())
            (*record.values)[0] = secondsLeft((*record.values)[0], waitedMs, false);
        break;
    // These clocks keep their numbers. For turnsOwn the shortening happens in playerTurnChange, so
    // doing it here as well would risk counting the wait twice.
    case Clock::none:
    case Clock::turnsOwn:
    case Clock::readsTheWait:
        break;
    }
    return record;
}

// The map from message kind to handler, built at the first call and shared from then on. Several
// kinds may lead to one handler, which then tells them apart by the record or by the event's kind
// where it matters. A new kind does nothing until it has an entry here.
const std::unordered_map<ServerMessage, Handler>& handlers()
{
    using M = ServerMessage;
    static const std::unordered_map<ServerMessage, Handler> table{
        {M::Info, info},
        {M::GameStart, gameStart},
        {M::GameEnd, gameEnd},
        {M::HandStart, handStart},
        {M::GameStatusChanged, gameStatusChanged},
        {M::HandStartWithPlayers, handStartWithPlayers},
        {M::EndOfHand, endOfHand},
        {M::TimeBankStatus, timeBankStatus},
        {M::TimeBankUsing, timeBankUsing},
        {M::Fold, bid},
        {M::BidAnte, bid},
        {M::BidSmallBlind, bid},
        {M::BidBigBlind, bid},
        {M::BidCheck, bid},
        {M::BidBet, bid},
        {M::BidCall, bid},
        {M::BidRock, bid},
        {M::BidRaise, bid},
        {M::BidAllIn, bid},
        {M::BidStraddle, bid},
        {M::Rock, rock},
        {M::Dealer, dealer},
        {M::PlayerTurnChange, playerTurnChange},
        {M::AskShowCard, askShowCard},
        {M::SendCardHidden, sendCardHidden},
        {M::RevealCard, revealOrMuckCard},
        {M::MuckCard, revealOrMuckCard},
        {M::CardDiscard, cardDiscard},
        {M::CommunityCards, communityCards},
        {M::HandType, handType},
        {M::PlayerTurnCardsReturnChange, playerTurnCardsReturnChange},
        {M::ReplaceCardsPeriodOver, replaceCardsPeriodOver},
        {M::ReturnBackMoney, returnBackMoney},
        {M::MoveToPot, moveToPot},
        {M::PotSplitted, potSplitted},
        {M::PotResult, potResult},
        {M::WinnerByFold, winner},
        {M::WinnerByStrongestHand, winner},
        {M::WinnerSplit, winner},
        {M::PotDonation, potDonation},
        {M::BountyRingCollect, bountyRingCollect},
        {M::BountyRingAward, bountyRingAward},
        {M::RunningTwice, runningTwice},
        {M::PlayerSetRunItTwice, playerSetRunItTwice},
        {M::OfferRabbitHunting, offerRabbitHunting},
        {M::StartedRabbitHunting, startedRabbitHunting},
        {M::SkipNextHand, skipNextHand},
        {M::PlayerBuyChips, playerBalance},
        {M::PlayerBalance, playerBalance},
        {M::PlayerLeave, playerLeave},
        {M::PlayerStatus, playerStatus},
        {M::PlayerTakeSeat, playerTakeSeat},
        {M::PrivateTablePasswordResponse, privateTablePasswordResponse},
        {M::TournamentEndResult, tournamentEndResult},
        {M::BlindLevel, blindChanged},
        {M::BlindChanged, blindChanged},
        {M::GamePause, gamePause},
        {M::MTTTableAssigned, mttTableAssigned},
        {M::AskPlayerRebuy, askPlayerRebuy},
        {M::AskPlayerAddOn, askPlayerAddOn},
        {M::AskPlayerReEntry, askPlayerReEntry},
        {M::SpinNGoMultiplier, spinNGoMultiplier},
        {M::VariantChanged, variantChanged},
        {M::LimitChanged, limitChanged},
        {M::MixTableHandIndex, mixTableHandIndex},
        {M::DealerTipStatus, dealerTipStatus},
        {M::TipUpgradeResponse, tipResponse},
        {M::TipChangeResponse, tipResponse},
        {M::Chat, chat},
        {M::StatsPlayerOnline, statsPlayerOnline},
        {M::InfoTable, infoTable},
        {M::InfoPlayer, infoPlayer},
    };
    return table;
}

} // namespace

// Runs the handler for one message synchronously, apart from what a handler schedules for later.
// The arguments are used by reference and must stay valid until it returns.
void TableEventDispatcher::dispatch(ServerMessage kind, const JsonReader& message, const MessageFields& fields,
                                    const ServerMsg& record)
{
    const auto found = handlers().find(kind);
    // A kind without a handler is ignored quietly, before any work on its countdown.
    if (found == handlers().end())
        return;
    const FrameInbox& inbox = Socket::shared().inbox();
    // The inbox knows a wait only while it is handing a frame on; a message dispatched at any
    // other time counts as not having waited.
    const qint64 waited = inbox.handingOn() ? inbox.currentWaitedMs() : 0;
    std::optional<ServerMsg> spent;
    // The question is dereferenced without a check of its own, so countsDown must be true only for
    // kinds that playerQuestion knows. Keep the two in step when adding a question.
    if (waited > 0 && countsDown(rawValue(kind)))
        spent = withWaitSpent(*playerQuestion(rawValue(kind)), record, waited);
    // The record is the shortened copy when there is one, otherwise the caller's. That copy is a
    // local of this function, declared before the event so that it outlives it.
    const Event event{kind,
                      message,
                      fields,
                      spent ? *spent : record,
                      message,
                      record.IdTable.value_or(0),
                      TableManager::shared(),
                      owner_,
                      lifetime_.get()};
    found->second(event);
}

} // namespace tessaly
