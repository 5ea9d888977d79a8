/*
 * Holds the state of one open table and derives from it which controls, amounts and texts the
 * table shows. The queries draw on summary for the table's settings, info for the seats and pots
 * of the hand, and playerTurn for the current turn; each can be missing, and the queries then fall
 * back to values such as false, 0 or an empty text. Seat rotation is stored in the seats'
 * fakeIndex and has to be computed again after the seat list changes. Chip sums are formed in 128
 * bits and clamped when narrowed.
 */
#include "engine/table/ActiveTableModel.h"

#include "engine/account/UserManager.h"
#include "engine/connection/AddonRebuyManager.h"
#include "engine/connection/Socket.h"
#include "engine/foundation/AmountText.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/Variant2.h"
#include "engine/lobby/HandStrength.h"
#include "engine/lobby/LimitType.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/lobby/MTTTableAssigned.h"
#include "engine/lobby/MixTablesDetails.h"
#include "engine/table/GameStatus.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tessaly {

namespace {

using Wide = __int128;

const QString className = QStringLiteral("tessaly.ActiveTableModel");

// Narrows a 128-bit result by pinning it to the nearest end of the 64-bit range, so an oversized
// sum becomes the largest qint64 instead of wrapping to a negative amount.
qint64 clamped(Wide value)
{
    if (value > Wide(std::numeric_limits<qint64>::max()))
        return std::numeric_limits<qint64>::max();
    if (value < Wide(std::numeric_limits<qint64>::min()))
        return std::numeric_limits<qint64>::min();
    return qint64(value);
}

// Narrows once, after the last addition, so a partial sum outside 64 bits does no harm if the
// total fits. An empty range gives 0. A callback that adds two amounts itself must do so in Wide,
// as the one in potsSum does.
template <class Range, class Value>
qint64 sumOf(const Range& range, Value value)
{
    Wide sum = 0;
    for (const auto& element : range)
        sum += value(element);
    return clamped(sum);
}

QString symbolOf(const std::optional<Currency>& currency)
{
    return currency ? currency->symbol : QString();
}

QString symbolSuffixOf(const std::optional<Currency>& currency)
{
    return currency ? AmountText::symbolSuffix(*currency) : QString();
}

template <class T>
void appendKeepingNewest(QList<T>& lines, T line, qsizetype limit)
{
    // Makes room before appending so the list ends at the limit: with 5 lines and a limit of 3, 5
    // - 3 + 1 = 3 old lines go and the append brings it back to 3.
    if (lines.size() >= limit)
        lines.remove(0, lines.size() - limit + 1);
    lines.append(std::move(line));
}

} // namespace

ActiveTableModel::ActiveTableModel(std::shared_ptr<LobbyTable> summary) : summary(std::move(summary))
{
    // The plain name would mean the parameter, which has been moved from and is null by now, so
    // the member is reached through this.
    if (this->summary && this->summary->tournamentStartupChips >= 1)
        Socket::shared().getBlindSchedule(this->summary->id);
}

std::shared_ptr<ActiveTableModel> ActiveTableModel::forTable(std::shared_ptr<LobbyTable> summary)
{
    // Read before the move below empties the pointer; a table without a summary gets -1.
    const qint64 id = summary ? summary->id : -1;
    auto model = std::make_shared<ActiveTableModel>(std::move(summary));
    model->tableID = id;
    return model;
}

// Changes.

void ActiveTableModel::forgetHand()
{
    isR2TActive = false;
    dealerStatus.reset();
    newChatMessageCount = 0;
    playerTurn.reset();
    playerReturnCardsTurn.reset();
    hadRaiseThisRound = false;
    pickedCardThisDrawingRound = false;
    // Drops the marks without freeing the seats, so removePlayersLeftNextHand has to run before
    // this if the leavers are to be taken off the table.
    playersLeftNextHand.clear();
    postBigBlind = false;
    amounts.clear();
    myPlayerStatus.reset();
    tripleDrawValues.clear();
    rabbitHuntingAvailable_ = false;
    // The seats keep their fakeIndex, but getPlayerByFakeIndex goes by list place again until the
    // positions are rearranged.
    is6HSeating_ = false;
}

void ActiveTableModel::tickSecond(qint64 time)
{
    if (summary) {
        for (qint64* countdown : {&summary->breakEndsIn, &summary->BlindIncreaseIn, &summary->breakIn,
                                  &summary->registrationEndsIn, &summary->gameStartsIn, &summary->registrationsStartIn}) {
            // A countdown at 0 or below rests. The last step is not cut off at 0, so 2 seconds
            // less a time of 5 leave -3, and readers should test for values above 0.
            if (*countdown > 0)
                *countdown -= time;
        }
    }
    postNotification(NotificationNames::tickSecond, tableID);
}

void ActiveTableModel::addDealerChatItem(DealerChatItem item)
{
    appendKeepingNewest(dealerChatMessages, std::move(item), chatLimit);
    postNotification(NotificationNames::dealerChatMessageRecieved, tableID);
}

void ActiveTableModel::addChatMessage(Message message)
{
    appendKeepingNewest(chatMessages, std::move(message), chatLimit);
}

void ActiveTableModel::resetDisolvedCards()
{
    if (!info)
        return;
    // The lists can stay const because the flag is changed through the card pointers; whoever else
    // holds the same card sees the change.
    for (const CardList* board : {&info->publicCards, &info->tableCardsT1, &info->tableCardsT2}) {
        for (const auto& card : *board)
            card->isDisolved = false;
    }
}

void ActiveTableModel::disolvePublicCardsAtIndexes(const QList<qint64>& indexes)
{
    if (!info)
        return;
    for (const qint64 index : indexes) {
        // An index outside the board is logged and skipped, and the indexes after it are still
        // applied.
        if (index < 0 || index >= info->publicCards.size()) {
            debugPrintPretty(className, QStringLiteral("Ignoring board card index %1 of table %2").arg(index).arg(tableID));
            continue;
        }
        info->publicCards.at(index)->isDisolved = true;
    }
}

void ActiveTableModel::removePlayersLeftNextHand()
{
    if (info) {
        for (const qint64 id : std::as_const(playersLeftNextHand)) {
            // The seat is overwritten with an empty player rather than removed, so the seats
            // behind it keep their places. An id that is no longer seated is passed over.
            if (const auto index = info->getRealIndexOfPlayerID(id))
                info->players[*index] = Player();
        }
    }
    playersLeftNextHand.clear();
}

void ActiveTableModel::resetPlayersHandValues()
{
    if (!info)
        return;
    // Clears the hand's bids, cards and fold mark while the player, stack and status stay in the
    // seat.
    for (Player& seat : info->players) {
        seat.hasFolded = false;
        seat.moneyBid = 0;
        seat.moneyBidTotal = 0;
        seat.cards.reset();
        seat.handStrength.reset();
    }
}

bool ActiveTableModel::removePaidPot(const PotDetail& pot)
{
    if (!info)
        return false;
    // Takes off a single entry equal to the pot, so of two equal pots one remains for its own
    // payout.
    return info->potDetails.removeOne(pot);
}

void ActiveTableModel::removeCardsFromPlayers()
{
    if (!info)
        return;
    for (Player& seat : info->players)
        seat.cards.reset();
}

void ActiveTableModel::appendDrawValueToPlayer(qint64 playerId, qint64 value)
{
    // The first value of a player creates the list; later ones are added behind it, which keeps
    // them in the order they came.
    tripleDrawValues[playerId].append(value);
}

void ActiveTableModel::applyTableAssignment(const MTTTableAssigned& assignment)
{
    // Clearing the mark refreshes the tournament state and announces a change.
    if (summary && UserManager::shared().isMyid(assignment.IdPlayer))
        summary->setEliminated(false);
    tableID = assignment.Value;
    // The seats and pots belong to the table left behind; until a new snapshot is set, the queries
    // answer as for a table without one.
    info.reset();
    // A turn of the table left ends with it: nothing is played for it at
    // the new table, whose own turns come with its snapshot.
    playerTurn.reset();
    // Must come before the reset, which lets go of the turn this is called on.
    if (playerReturnCardsTurn)
        playerReturnCardsTurn->deinitSelf();
    playerReturnCardsTurn.reset();
}

void ActiveTableModel::sendMuckCard(qint64 value)
{
    if (info)
        Socket::shared().sendShowCardsForTableWithID(tableID, info->handNumber(), value);
}

void ActiveTableModel::make6HSeating()
{
    if (isReplayerTable())
        return;
    is6HSeating_ = false;
    if (!info)
        return;
    QList<Player> kept;
    kept.reserve(info->players.size());
    for (const Player& seat : std::as_const(info->players)) {
        // The first seat of a repeated player is kept. Empty seats share the id 0 and are exempt,
        // or they would collapse into one: ids 7, 0, 0, 7 become 7, 0, 0.
        const bool duplicate = seat.id != 0 && std::any_of(kept.cbegin(), kept.cend(),
                                                           [&](const Player& other) { return other.id == seat.id; });
        if (!duplicate)
            kept.append(seat);
    }
    info->players = std::move(kept);
    // Comes after the list is replaced, because positions are worked out from places in the
    // cleaned list.
    rearrangePositionsForPlayersPotsSeatsAndFoldedCards();
}

void ActiveTableModel::rearrangePositionsForPlayersPotsSeatsAndFoldedCards()
{
    const qint64 shift = rearrangePositions();
    is6HSeating_ = shift != 0;
    if (shift != 0)
        rotateSeats(shift);
}

// Gives each seat its drawn place, wrapping once around the table. With 9 seats and a shift of 2,
// seat 8 goes to 10 and wraps to 1; with a shift of -3, seat 1 goes to -2 and wraps to 7. info
// must be set, which a nonzero result of rearrangePositions guarantees.
void ActiveTableModel::rotateSeats(qint64 shift)
{
    debugPrintPretty(this, QStringLiteral("[Debug]: Calling 6 hour seating."));
    const qint64 seats = summary ? summary->tableSeats() : 0;
    for (qsizetype i = 0; i < info->players.size(); ++i) {
        qint64 position = i + shift;
        if (position > seats - 1)
            position -= seats;
        else if (position < 0)
            position += seats;
        if (position < 0 || position >= seats)
            debugPrintPretty(className, QStringLiteral("Seat %1 of table %2 falls outside its %3 places").arg(i).arg(tableID).arg(seats));
        info->players[i].fakeIndex = position;
    }
}

// Clears the old rotation and returns how far every seat must move to bring the user's to the
// target place: at 9 seats the target is 5, so a user at place 7 gives 5 - 7 = -2. The result is
// also 0 with no snapshot, nobody logged in or the user not seated, and the seats then stay
// unrotated.
qint64 ActiveTableModel::rearrangePositions()
{
    if (!info)
        return 0;
    for (Player& seat : info->players)
        seat.fakeIndex = -1;
    const qint64 target = getPlayerTargetIndexPosition();
    const auto& user = UserManager::shared().currentUser();
    const auto index = user ? info->getRealIndexOfPlayerID(user->id) : std::nullopt;
    if (!index)
        return 0;
    const qint64 fake = info->players.at(*index).fakeIndex;
    const qint64 where = fake == -1 ? qint64(*index) : fake;
    return target - where;
}

ChipsScreenModel ActiveTableModel::getChipModel()
{
    ChipsScreenModel model;
    if (!info || !summary)
        return model;
    // Copies the buy-in limits into the snapshot as a side effect, which is why neither this
    // method nor notEnoughtFundsMessage is const.
    info->takeSeatMax = summary->takeSeatMax;
    info->takeSeatMin = summary->takeSeatMin;
    info->takeSeatDefault = summary->takeSeatDefault;
    model.minimum = tableChipsMinimumValue();
    model.maximum = tableChipsMaximumValue();
    model.defaultValue = tableChipsDefault();
    return model;
}

// Queries.

std::shared_ptr<TournamentInfo> ActiveTableModel::tourneyInfo() const
{
    return summary ? summary->tourneyInfo : nullptr;
}

std::optional<Currency> ActiveTableModel::tableCurrency() const
{
    return summary ? summary->currencyVal() : std::nullopt;
}

std::optional<Currency> ActiveTableModel::tourneyCurrency() const
{
    return summary ? summary->tournamentCurrencyVal() : std::nullopt;
}

qint64 ActiveTableModel::multiplier() const
{
    const auto currency = tableCurrency();
    // Falls back to 1 for a missing currency or a multiplier below 1, so callers can divide by the
    // result without a test.
    return currency && currency->multiplier > 0 ? currency->multiplier : 1;
}

double ActiveTableModel::getMyMoney() const
{
    const Player* me = ownSeat();
    return me ? double(me->money) / double(multiplier()) : 0.0;
}

double ActiveTableModel::calculateChipsValue(double bigBlinds) const
{
    // The table's blind counts as half a big blind: at a blind of 50, 40 big blinds are 40 * 100 =
    // 4000 server units, which buyInUnits turns into 40 at a multiplier of 100.
    return bigBlinds * (2.0 * double(summary ? summary->blind : 0));
}

double ActiveTableModel::buyInUnits(double bigBlinds) const
{
    return calculateChipsValue(bigBlinds) / double(multiplier());
}

double ActiveTableModel::tableChipsMinimumValue() const
{
    return summary ? buyInUnits(summary->takeSeatMin) : 0.0;
}

double ActiveTableModel::tableChipsDefault() const
{
    return summary ? buyInUnits(summary->takeSeatDefault) : 0.0;
}

double ActiveTableModel::tableChipsMaximumValue() const
{
    return summary ? buyInUnits(summary->takeSeatMax) : 0.0;
}

const Player* ActiveTableModel::getPlayerByFakeIndex(qint64 position) const
{
    if (!info)
        return nullptr;
    // Without rotation the seats' fakeIndex may be -1 or left from an earlier hand, so the list
    // place is used instead. The pointer leads into info's seats and must not be kept across a
    // change of that list.
    if (!is6HSeating_)
        return info->getPlayerByIndex(position);
    const auto found = std::find_if(info->players.cbegin(), info->players.cend(),
                                    [&](const Player& seat) { return seat.fakeIndex == position; });
    return found == info->players.cend() ? nullptr : &*found;
}

qint64 ActiveTableModel::firstEmptySeat() const
{
    if (!info)
        return -1;
    const auto found = std::find_if(info->players.cbegin(), info->players.cend(),
                                    [](const Player& seat) { return seat.id == 0; });
    return found == info->players.cend() ? -1 : qint64(found - info->players.cbegin());
}

qint64 ActiveTableModel::getPlayerTargetIndexPosition() const
{
    // The place the user's seat is turned to depends on the table's size; sizes not listed and a
    // missing summary use place 1.
    switch (summary ? summary->tableSeats() : 0) {
    case 4: return 3;
    case 5: return 2;
    case 6: return 4;
    case 7: return 3;
    case 8: return 4;
    case 9: return 5;
    case 10: return 5;
    default: return 1;
    }
}

// Terms of the rules.

std::optional<GameStatusType> ActiveTableModel::round() const
{
    if (!summary || !summary->gameStatus)
        return std::nullopt;
    return summary->gameStatus->newStatus;
}

std::optional<Variant2> ActiveTableModel::variant() const
{
    return summary ? variant2From(summary->variant) : std::nullopt;
}

std::optional<Variant2> ActiveTableModel::rotationVariant() const
{
    if (!summary || !summary->mixTablesDetails)
        return std::nullopt;
    return variant2From(summary->mixTablesDetails->currentVariant);
}

bool ActiveTableModel::isVariant(Variant2 wanted) const
{
    // A mixed table matches by its own variant or by the one its rotation is playing. An unknown
    // variant is an empty optional and equals no wanted value.
    return variant() == wanted || rotationVariant() == wanted;
}

std::optional<qint64> ActiveTableModel::rotationLimit() const
{
    if (!summary || !summary->mixTablesDetails || !summary->mixTableVariantIndex())
        return std::nullopt;
    const qint64 index = *summary->mixTableVariantIndex();
    const auto& steps = summary->mixTablesDetails->tables;
    // An index outside the rotation's steps yields nothing, and isPotLimit and isFixedLimit then
    // use the table's own limit.
    if (index < 0 || index >= qint64(steps.size()))
        return std::nullopt;
    return steps[size_t(index)].limit;
}

const Player* ActiveTableModel::ownSeat() const
{
    return info ? info->myPlayer() : nullptr;
}

bool ActiveTableModel::isMyTurn() const
{
    // A true result implies that playerTurn is set. showBettingButtons and showCustomRaise rely on
    // this when they dereference it, so this test has to stay ahead of those reads.
    return playerTurn && playerTurn->isMine();
}

bool ActiveTableModel::isCashTable() const
{
    return summary && summary->modelType == LobbyModelType::ring;
}

qint64 ActiveTableModel::potsSum() const
{
    if (!info)
        return 0;
    const bool withRake = Skin::shared().config().showPotWithRakeAmount;
    const qint64 pots = sumOf(info->potDetails, [&](const PotDetail& pot) {
        return withRake ? Wide(pot.amount) + pot.amountRake : Wide(pot.amount);
    });
    // While the pots add up to 0, the seats' total bids stand in for them: no pots and totals of
    // 50 and 100 give 150.
    if (pots != 0)
        return pots;
    return sumOf(info->players, [](const Player& seat) { return Wide(seat.moneyBidTotal); });
}

qint64 ActiveTableModel::streetBets() const
{
    return info ? sumOf(info->players, [](const Player& seat) { return Wide(seat.moneyBid); }) : 0;
}

// Table facts.

bool ActiveTableModel::isReplayerTable() const
{
    return tableID == LobbyTable::replayId;
}

bool ActiveTableModel::isTournament() const
{
    return summary && summary->modelType != LobbyModelType::ring;
}

bool ActiveTableModel::isPotLimit() const
{
    return rotationLimit().value_or(summary ? summary->limit : 0) == rawValue(LimitType::potLimit);
}

bool ActiveTableModel::isFixedLimit() const
{
    return rotationLimit().value_or(summary ? summary->limit : 0) == rawValue(LimitType::fixedLimit);
}

bool ActiveTableModel::isDrawCardGame() const
{
    return isTripleDraw() || isBadugi() || isBadeucey();
}

bool ActiveTableModel::isTripleDraw() const
{
    return isVariant(Variant2::TripleDraw);
}

bool ActiveTableModel::isBadugi() const
{
    return isVariant(Variant2::Badugi);
}

bool ActiveTableModel::isBadeucey() const
{
    return isVariant(Variant2::Badeucey);
}

bool ActiveTableModel::shouldScaleCardsDown() const
{
    const auto played = variant();
    return played == Variant2::Omaha6 || played == Variant2::SevenStud || played == Variant2::SevenStudHiLo ||
           played == Variant2::CapOmaha6 || played == Variant2::Omaha7 || played == Variant2::Razz;
}

qint64 ActiveTableModel::pauseTime() const
{
    // Taking the larger countdown keeps one that has run out from hiding the other: 0 and 45 give
    // 45.
    return summary ? std::max(summary->gameStartsIn, summary->breakEndsIn) : 0;
}

bool ActiveTableModel::isBreak() const
{
    const auto current = round();
    // An unknown round counts like waiting for players; a pending turn or any other round rules
    // the break out.
    return paused() && !playerTurn && (!current || *current == GameStatusType::waitingPlayers);
}

bool ActiveTableModel::isSpectatingMode() const
{
    if (!summary)
        return false;
    const auto& watched = UserManager::shared().spectatingTournaments();
    return std::any_of(watched.cbegin(), watched.cend(), [&](const SpectatingTournament& entry) {
        // Both ids must match, so watching one table of a tournament does not mark its other
        // tables as watched.
        return entry.tourneyID == summary->id && entry.tableID == tableID;
    });
}

bool ActiveTableModel::imFolded() const
{
    const Player* me = ownSeat();
    return me && me->hasFolded;
}

bool ActiveTableModel::r2tEnabled() const
{
    const Player* me = ownSeat();
    return me && me->runItTwice;
}

bool ActiveTableModel::doubleRebuyAvailable() const
{
    return summary && summary->isDoubleRebuy && summary->rebuysRemaining() > 1;
}

bool ActiveTableModel::tripleDrawSelectionEnabled() const
{
    const auto current = round();
    return isDrawCardGame() && current && replaceCardsEnabled(*current);
}

// Betting bar and pre-actions.

bool ActiveTableModel::showBettingButtons() const
{
    return imPlaying() && isMyTurn() && !playerTurn->played && playerTurn->refusal.isEmpty() && !isReplayerTable();
}

bool ActiveTableModel::showPreBettingButtons() const
{
    // Pre-actions need somebody else's turn to wait for. During the user's own turn the betting
    // buttons take over, and during the user's card exchange the draw buttons do.
    if (!info || isReplayerTable() || showTripleDrawButtons() || !playerTurn || isMyTurn())
        return false;
    const Player* me = ownSeat();
    return me && me->holdsCards() && me->money > 0 && !me->hasFolded;
}

bool ActiveTableModel::showCustomRaise() const
{
    // A range whose ends are equal leaves no amount to choose, so the custom raise is hidden.
    return isMyTurn() && !isReplayerTable() && !isFixedLimit() && playerTurn->minimumRaise != playerTurn->maximumRaise &&
           playerTurn->minimumRaise != 0 && playerTurn->minimumBet != -1;
}

bool ActiveTableModel::showBlindButtons() const
{
    return preFlop() && !hadRaiseThisRound;
}

// Seat, buy-in and tournament controls.

bool ActiveTableModel::showLeaveSeatButton() const
{
    return !isReplayerTable() && isCashTable() && imPlaying();
}

bool ActiveTableModel::showBackOrSitoutBtn() const
{
    return imPlaying() && !isReplayerTable();
}

bool ActiveTableModel::showAddChipsButton() const
{
    if (isCashTable())
        return imPlaying() && !isReplayerTable();
    return showAddChipsBtnForTournament();
}

bool ActiveTableModel::showAddChipsBtnForTournament() const
{
    if (!summary)
        return false;
    // During a break the button stands for the add-on; outside it, for the rebuy tested below.
    if (isBreak())
        return summary->hasAddon && AddonRebuyManager::shared().getForTableID(tableID).has_value();
    const Player* me = ownSeat();
    // Chips already bid still count as the player's: with a threshold of 1000, a stack of 400 and
    // bids of 700, 1100 exceeds it and no rebuy is offered.
    return me && showRebuyButton() && summary->canRebuy() &&
           Wide(summary->reBuyThreshold) >= Wide(me->money) + me->moneyBidTotal;
}

bool ActiveTableModel::showRebuyButton() const
{
    if (!summary || summary->rebuyEndIn < 1)
        return false;
    // A double rebuy raises the bar by the starting chips: 1000 + 1500 = 2500. A user without a
    // seat has a getMyMoney of 0 and can pass this test, so showAddChipsBtnForTournament checks
    // the seat itself.
    const double threshold =
        double(summary->reBuyThreshold) + (summary->isDoubleRebuy ? double(summary->tournamentStartupChips) : 0.0);
    return getMyMoney() < threshold;
}

bool ActiveTableModel::showTournamentButton() const
{
    return summary && !isCashTable() && !isReplayerTable();
}

bool ActiveTableModel::showWaitingList() const
{
    return info && summary && info->getTotalPlayers() == summary->maxPlayers && !imPlaying() && !isSpectatingMode() &&
           !isReplayerTable();
}

bool ActiveTableModel::showDealerTip() const
{
    return !isReplayerTable() && summary && summary->canTip;
}

// Hand, pot and chat.

bool ActiveTableModel::showHandID() const
{
    return info && info->handNumber() != 0;
}

bool ActiveTableModel::showPreviousHandID() const
{
    return info && info->previousHandID.value_or(0) > 0 && !isReplayerTable();
}

qint64 ActiveTableModel::totalPot() const
{
    // Adds the seats' current bids to the pots: 300 in pots and two bids of 50 give 400. Both
    // parts are already clamped, so the addition is widened to keep it from overflowing.
    return clamped(Wide(potsSum()) + streetBets());
}

bool ActiveTableModel::showTotalPotAmountOnTable() const
{
    return !isShowdown() && totalPot() != 0;
}

QList<qint64> ActiveTableModel::getValueOfPots() const
{
    const auto current = round();
    // Without a round or snapshot the caller gets two zeros; a known hand without pots gives an
    // empty list instead.
    if (!current || !info)
        return {0, 0};
    // In these two rounds the rake is left out: a pot of 950 with a rake of 50 is listed as 950
    // here and as 1000 in the others.
    const bool amountOnly =
        *current == GameStatusType::Showdown || *current == GameStatusType::TripleDrawBettingRound1;
    QList<qint64> values;
    values.reserve(info->potDetails.size());
    for (const PotDetail& pot : std::as_const(info->potDetails))
        values.append(amountOnly ? pot.amount : clamped(Wide(pot.amount) + pot.amountRake));
    return values;
}

bool ActiveTableModel::showChat() const
{
    if (!info || isReplayerTable())
        return false;
    const auto& site = UserManager::shared().setting;
    const Player* me = ownSeat();
    // Starts from the observers' rule, which a seated user's status then replaces. Without site
    // settings a ready player may chat, while observers and other seated players may not.
    bool allowed = site && site->ChatObserverCanChat;
    if (me && me->status == PlayerStatus::ready)
        allowed = !(site && site->ChatDisabled);
    else if (me)
        allowed = site && site->ChatSitoutPlayerCanChat;
    // A player holding cards with no money left closes the chat for everyone, whatever the
    // settings allow.
    const bool someoneAllIn = std::any_of(info->players.cbegin(), info->players.cend(),
                                          [](const Player& seat) { return seat.holdsCards() && seat.money == 0; });
    return allowed && !someoneAllIn;
}

// Run it twice, rabbit hunting, straddle, draw games.

bool ActiveTableModel::showR2T() const
{
    return Skin::shared().config().r2tEnabled && isCashTable() && !isReplayerTable() && imPlaying();
}

bool ActiveTableModel::showRabbitHunting() const
{
    return !Settings::shared().neverRabbitHunting() && rabbitHuntingAvailable_;
}

bool ActiveTableModel::showStraddleButton() const
{
    if (!info || !summary || !summary->isStraddle)
        return false;
    // Needs at least three players with cards; a hand between two offers no straddle.
    return std::count_if(info->players.cbegin(), info->players.cend(),
                         [](const Player& seat) { return seat.holdsCards(); }) > 2;
}

bool ActiveTableModel::showTripleDrawButtons() const
{
    return playerReturnCardsTurn && isDrawCardGame() && UserManager::shared().isMyid(playerReturnCardsTurn->playerID);
}

// Texts.

QString ActiveTableModel::handStrengthString() const
{
    if (!info || !info->handStrength)
        return {};
    const HandStrength& strength = *info->handStrength;
    if (variant() == Variant2::TripleDraw) {
        // The text goes into the localised phrase at its #hand mark; a hand of type high is named
        // there by its cards.
        return clean(QStringLiteral("TEXT.HAND.LOW"))
            .replace(QStringLiteral("#hand"),
                     strength.type == HandType::high ? strength.getCardsShortNames() : strength.getStringValue());
    }
    return strength.getStringValue();
}

QString ActiveTableModel::tableHandStrength() const
{
    // handStrengthString adds its own phrase for TripleDraw alone, so a Badeucey text is wrapped
    // once, here.
    if (variant() == Variant2::Badeucey)
        return clean(QStringLiteral("TEXT.HAND.TRIPLEDRAW")).replace(QStringLiteral("#hand"), handStrengthString());
    return handStrengthString();
}

QString ActiveTableModel::totalPotAmountString() const
{
    const auto currency = tableCurrency();
    const bool cash = isCashTable();
    // Tournament chips are shown as they are, without decimals.
    const QString amount = cash && currency ? AmountText::units(totalPot(), *currency, false, false)
                                            : AmountText::units(totalPot(), 1, 0, !cash, false);
    return clean(QStringLiteral("BUTTON.POT")) + QStringLiteral(": ") + amount + symbolSuffixOf(currency);
}

QString ActiveTableModel::notEnoughtFundsMessage()
{
    const double minimum = getChipModel().minimum;
    const auto currency = tableCurrency();
    const QString amount =
        (currency ? AmountText::withComma(minimum, true, false, *currency)
                  : AmountText::withComma(minimum, true, false, qint64(0))) +
        symbolSuffixOf(currency);
    return clean(QStringLiteral("LABEL.NOTENOUGHFUNDS")) + QStringLiteral(" (") + clean(QStringLiteral("LABEL.MINIMUM")) +
           u' ' + amount + u')';
}

QString ActiveTableModel::getNextBlind() const
{
    const QString unknown = LocalizationKeys::unknown();
    if (blindInfo.isEmpty() || !summary)
        return unknown;
    // The current level is found by its blind amount. With levels of 50, 100 and 200 and a blind
    // of 100, the text is that of 200; a blind not in the schedule gives the unknown text.
    const auto current = std::find_if(blindInfo.cbegin(), blindInfo.cend(),
                                      [&](const BlindInformation& level) { return level.blind == summary->blind; });
    if (current == blindInfo.cend())
        return unknown;
    // Must precede the access below, which would read past the end of the list at the last level.
    if (current + 1 == blindInfo.cend())
        return LocalizationKeys::notAvailable();
    return (current + 1)->blindString();
}

QString ActiveTableModel::getDefaultCheckCallString() const
{
    if (!playerTurn)
        return {};
    // Nothing is left to pay when no bet is asked or the player has already matched it, so the
    // button reads check.
    if (playerTurn->minimumBet == 0 || playerTurn->minimumBet == playerTurn->playerAlreadyBet)
        return clean(QStringLiteral("BUTTON.CHECK"));
    // Hundredths of a currency unit, halves away from zero, in exact integers.
    const Wide units = Wide(playerTurn->minimumBet) - playerTurn->playerAlreadyBet;
    const Wide divisor = multiplier();
    const Wide scaled = units * 100;
    const Wide magnitude = scaled < 0 ? -scaled : scaled;
    // Adds half a divisor before dividing, doubled throughout to stay in integers: 5 units at a
    // divisor of 8 give (1000 + 8) / 16 = 63, shown as 0.63. The sign is taken off first so that
    // negative halves also round away from zero.
    const Wide hundredths = (magnitude * 2 + divisor) / (divisor * 2);
    // An amount that rounds to 0 drops its sign, which avoids showing -0.
    const bool negative = scaled < 0 && hundredths != 0;
    QString amount = QString::number(qint64(hundredths / 100));
    if (const int cents = int(hundredths % 100); cents != 0) {
        // Padding comes before the trailing zeros are cut: 5 becomes 05 and reads .05, while 50
        // reads .5. The cutting stops in time because cents is not 0 here.
        amount += u'.' + QString::number(cents).rightJustified(2, u'0');
        while (amount.endsWith(u'0'))
            amount.chop(1);
    }
    if (negative)
        amount.prepend(u'-');
    const QString currencyPart = isCashTable() ? symbolOf(tableCurrency()) : QString();
    return clean(QStringLiteral("BUTTON.CALL")) + QStringLiteral("\n ") + currencyPart + u' ' + amount;
}

} // namespace tessaly
