#pragma once

#include "engine/connection/Card.h"
#include "engine/foundation/JsonReader.h"
#include "engine/lobby/Player.h"
#include "engine/table/PotDetail.h"

#include <QList>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace tessaly {

class HandStrength;
class TournamentInfo;

// The server's full picture of one table (the "Info" object), changed in
// place message by message afterwards. players holds one entry per seat in
// the server's seat order (the real index); an empty seat has id 0.
class TableInfo {
public:
    explicit TableInfo(const JsonReader& json);

    qint64 tableID = 0;
    // Only when "IdTournament" is a number.
    std::optional<qint64> IdTournament;
    // The number the table had before its last change of hand number.
    std::optional<qint64> previousHandID;
    qint64 status = 0;
    CardList publicCards;
    // The two boards of a hand run twice.
    CardList tableCardsT1;
    CardList tableCardsT2;
    // Buy-in limits in big blinds, copied from the lobby entry on demand.
    double takeSeatMin = 1.0;
    double takeSeatMax = 2.0;
    double takeSeatDefault = 1.0;
    QList<Player> players;
    QList<PotDetail> potDetails;
    // The strength the server last announced for the user's hand.
    std::shared_ptr<HandStrength> handStrength;
    qint64 bountyPotRing = 0;

    qint64 handNumber() const { return handNumber_; }
    // Remembers the number it replaces as previousHandID when it differs.
    void setHandNumber(qint64 number);

    // Empties the pots and the three boards and forgets the hand strength;
    // the seats keep their cards.
    void clearHandCards();

    // Seat lookups: each takes the first seat holding the id.
    bool imPlaying() const;
    // The user's hole cards when all are visible; an empty list when the seat
    // holds none or any face down; nothing without a seat.
    std::optional<CardList> myCards() const;
    // The user's seat holds cards and has not folded: he is in the hand.
    bool imInTheHand() const;
    // Where the seat is drawn (its fakeIndex while rotated, else its index).
    std::optional<qsizetype> getIndexOfPlayerID(qint64 playerId) const;
    std::optional<qsizetype> getRealIndexOfPlayerID(qint64 playerId) const;
    Player* getPlayerById(qint64 playerId);
    const Player* getPlayerById(qint64 playerId) const;
    Player* myPlayer();
    const Player* myPlayer() const;
    // The occupied seat at a real index; null for an empty seat or an index
    // outside the list (a bad index from the server reads nothing).
    Player* getPlayerByIndex(qint64 index);
    const Player* getPlayerByIndex(qint64 index) const;
    // More than one unfolded seat holds cards.
    bool isPlaying() const;
    qsizetype getTotalPlayers() const;

    // Sets the bounties of the first open table of that tournament from the
    // tournament's players.
    void updatePlayersBountyWithInfo(const TournamentInfo& tournament) const;

private:
    qint64 handNumber_ = 0;
};

// A seat's or a pot's amounts the table cannot show (negative, or past any
// amount and read as 0) are set to 0 and logged, naming the message that
// brought them: drawn or added up as they came, they would make stacks and
// pots no one holds.
void clampSeatAmounts(Player& player, const JsonReader& sent, qint64 tableId, const char* message, qsizetype index);
void clampPotAmounts(PotDetail& pot, const JsonReader& sent, qint64 tableId, const char* message, qsizetype index);

} // namespace tessaly
