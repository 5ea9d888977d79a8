#pragma once

#include "engine/connection/Message.h"
#include "engine/foundation/Currency.h"
#include "engine/lobby/ChipsScreenModel.h"
#include "engine/lobby/PlayerStatus.h"
#include "engine/table/BlindInformation.h"
#include "engine/table/DealerChatItem.h"
#include "engine/table/DealerStatus.h"
#include "engine/table/GameStatusType.h"
#include "engine/table/PlayerTurnCardsReturnChange.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/SentDecision.h"
#include "engine/table/TableInfo.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <QMetaType>

namespace tessaly {

class LobbyTable;
class MTTTableAssigned;
class Player;
class TournamentInfo;
enum class Variant2 : int;

// The state of one open table: its lobby entry, the latest snapshot, the turn
// to act, the dealer chat, the hand's run-it-twice, rabbit-hunting and
// draw-game state and the seat rotation; and the rules that decide which
// controls the table window shows. Amounts are integer server units;
// display amounts (double) are for showing only.
class ActiveTableModel {
public:
    explicit ActiveTableModel(std::shared_ptr<LobbyTable> summary);
    ActiveTableModel(const ActiveTableModel&) = delete;
    ActiveTableModel& operator=(const ActiveTableModel&) = delete;
    // The model of the table a summary describes, under the summary's id.
    static std::shared_ptr<ActiveTableModel> forTable(std::shared_ptr<LobbyTable> summary);

    // -1 until the opener sets it; the hand replayer's table is -11.
    qint64 tableID = -1;
    // The table's lobby entry (the tournament's for a tournament table).
    std::shared_ptr<LobbyTable> summary;
    bool isR2TActive = false;
    // The tournament's blind schedule, level by level.
    QList<BlindInformation> blindInfo;
    std::shared_ptr<TableInfo> info;
    std::optional<DealerStatus> dealerStatus;
    // The table chat in arrival order.
    QList<Message> chatMessages;
    QList<DealerChatItem> dealerChatMessages;
    qint64 newChatMessageCount = 0;
    // Replacing or dropping a turn stops its countdown.
    std::unique_ptr<PlayerTurnChange> playerTurn;
    std::unique_ptr<PlayerTurnCardsReturnChange> playerReturnCardsTurn;
    bool hadRaiseThisRound = false;
    bool pickedCardThisDrawingRound = false;
    QList<qint64> playersLeftNextHand;
    bool postBigBlind = false;
    // Per seat (its index in info->players, empty seats included), the chips
    // in front of it this round.
    QHash<qint64, qint64> amounts;
    std::optional<PlayerStatus> myPlayerStatus;
    // Per player id, the cards replaced in each drawing round of the hand.
    QHash<qint64, QList<qint64>> tripleDrawValues;
    // The hand the player was in when his connection was lost, from the
    // login that follows until the table's next snapshot tells him how it
    // went on without him.
    std::optional<qint64> handInPlayWhenCut;
    // The player held a seat here when his connection was lost (until the
    // table's next snapshot says whether he still does).
    bool seatedWhenCut = false;
    // The player's last decision written at this table, with what it was
    // made on: in doubt once its connection is lost unanswered, until the
    // server's next word on the table says what became of it.
    std::optional<SentDecision> lastDecision;

    // Every hand adds a few dozen lines to every open table: a session of
    // hours would otherwise keep them all, which no player scrolls back
    // through. Each chat keeps its newest lines.
    static constexpr qsizetype chatLimit = 500;

    // Changes.
    // Counts the entry's countdowns down and posts tickSecond.
    void tickSecond(qint64 time);
    // Appends the line, keeping the newest chatLimit, and posts dealerChatMessageRecieved.
    void addDealerChatItem(DealerChatItem item);
    // Appends the line, keeping the newest chatLimit.
    void addChatMessage(Message message);
    void updateRabbitHuntingAvailableTo(bool available) { rabbitHuntingAvailable_ = available; }
    void resetDisolvedCards();
    // Indexes outside the board are ignored (and logged).
    void disolvePublicCardsAtIndexes(const QList<qint64>& indexes);
    void removePlayersLeftNextHand();
    void resetPlayersHandValues();
    void removeCardsFromPlayers();
    // A pot was paid out: the first pot of the snapshot equal to it (same
    // amount and board) leaves the list. False when none is there.
    bool removePaidPot(const PotDetail& pot);
    void appendDrawValueToPlayer(qint64 playerId, qint64 value);
    // Before the table is asked for again after a reconnection: forgets what
    // the lost connection had said about the hand in play (turn, bets, marks,
    // draws), so the details and messages that follow build the same state a
    // fresh join would. The lobby entry, the snapshot (replaced by the next
    // one) and the chat the player has seen stay.
    void forgetHand();
    // A tournament moved a player to another table: the model follows it (its
    // snapshot comes with the new table's Info message).
    void applyTableAssignment(const MTTTableAssigned& assignment);
    void sendMuckCard(qint64 value);
    // Drops duplicate seats and rotates the seats so the user sits at the
    // target position (not on the replay table).
    void make6HSeating();
    void rearrangePositionsForPlayersPotsSeatsAndFoldedCards();
    // Resets every fakeIndex and answers the rotation.
    qint64 rearrangePositions();
    // Copies the entry's buy-in limits into the snapshot and answers the
    // buy-in bounds in display units.
    ChipsScreenModel getChipModel();

    // Queries.
    std::shared_ptr<TournamentInfo> tourneyInfo() const;
    // The skin's currency of the entry; nothing when the skin lacks it.
    std::optional<Currency> tableCurrency() const;
    std::optional<Currency> tourneyCurrency() const;
    double getMyMoney() const;
    double tableChipsMinimumValue() const;
    double tableChipsDefault() const;
    double tableChipsMaximumValue() const;
    // Big blinds in server units.
    double calculateChipsValue(double bigBlinds) const;
    const Player* getPlayerByFakeIndex(qint64 position) const;
    qint64 firstEmptySeat() const;
    qint64 getPlayerTargetIndexPosition() const;
    bool is6HSeating() const { return is6HSeating_; }

    // Table facts.
    bool isReplayerTable() const;
    bool isTournament() const;
    bool isPotLimit() const;
    bool isFixedLimit() const;
    bool isDrawCardGame() const;
    bool isTripleDraw() const;
    bool isBadugi() const;
    bool isBadeucey() const;
    bool shouldScaleCardsDown() const;
    // The betting round the table is in; none before the server told one.
    std::optional<GameStatusType> round() const;
    bool preFlop() const { return round() == GameStatusType::preFlop; }
    bool isShowdown() const { return round() == GameStatusType::Showdown; }
    qint64 pauseTime() const;
    bool paused() const { return pauseTime() > 0; }
    bool isBreak() const;
    bool isSpectatingMode() const;
    bool imPlaying() const { return ownSeat() != nullptr; }
    bool imFolded() const;
    bool r2tEnabled() const;
    bool doubleRebuyAvailable() const;
    bool tripleDrawSelectionEnabled() const;

    // Betting bar and pre-actions.
    bool showBettingButtons() const;
    bool showPreBettingButtons() const;
    bool showCustomRaise() const;
    bool showBlindButtons() const;

    // Seat, buy-in and tournament controls.
    bool showLeaveSeatButton() const;
    bool showBackOrSitoutBtn() const;
    bool showAddChipsButton() const;
    bool showAddChipsBtnForTournament() const;
    bool showRebuyButton() const;
    bool showTournamentButton() const;
    bool showWaitingList() const;
    bool showDealerTip() const;

    // Hand, pot and chat.
    bool showHandID() const;
    bool showPreviousHandID() const;
    qint64 totalPot() const;
    bool showTotalPotAmountOnTable() const;
    QList<qint64> getValueOfPots() const;
    // The site's chat settings decide: ready players unless chat is off,
    // other seated players and observers as the site allows; nobody while a
    // player is all in. Before the settings arrive only ready players chat.
    bool showChat() const;

    // Run it twice, rabbit hunting, straddle, draw games.
    bool showR2T() const;
    bool showRabbitHunting() const;
    bool showStraddleButton() const;
    bool showTripleDrawButtons() const;

    // Texts.
    QString handStrengthString() const;
    QString tableHandStrength() const;
    QString totalPotAmountString() const;
    QString notEnoughtFundsMessage();
    QString getNextBlind() const;
    QString getDefaultCheckCallString() const;

private:
    std::optional<Variant2> variant() const;
    std::optional<Variant2> rotationVariant() const;
    bool isVariant(Variant2 wanted) const;
    std::optional<qint64> rotationLimit() const;
    const Player* ownSeat() const;
    bool isMyTurn() const;
    bool isCashTable() const;
    qint64 potsSum() const;
    qint64 streetBets() const;
    qint64 multiplier() const;
    double buyInUnits(double bigBlinds) const;
    void rotateSeats(qint64 shift);

    bool rabbitHuntingAvailable_ = false;
    bool is6HSeating_ = false;
};

} // namespace tessaly

Q_DECLARE_METATYPE(std::shared_ptr<tessaly::ActiveTableModel>)
