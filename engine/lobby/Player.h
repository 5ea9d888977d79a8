#pragma once

#include "engine/connection/Card.h"
#include "engine/foundation/JsonReader.h"
#include "engine/lobby/PlayerStatus.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace tessaly {

struct Currency;
class HandStrength;

// One seat of an open table. A seat nobody occupies is a player whose id is
// 0 (the default-constructed player). Amounts are integer server units.
class Player {
public:
    // An empty seat.
    Player() = default;
    // One seat's object of a table's "Players", a sit-down message, a
    // replayed hand or a live lobby entry; any value is accepted.
    explicit Player(const JsonReader& json);

    static Player empty() { return Player(); }
    // The player drawn at a seat: the entry whose fakeIndex claims it, else
    // the list's entry at that place unless the rotation moved it elsewhere
    // (a short list leaves seats nobody claims); null when none is left.
    static const Player* drawnAt(const QList<Player>& players, qint64 seat);
    static QList<Player> generate(int num);
    // A sample seated player for the table test mode.
    static Player createMock(int index);

    // Draw games: cards drawn by the player; -1 while none is known.
    qint64 drawCardsAmount = -1;
    // Where the seat is drawn while the seats are rotated; -1 otherwise.
    qint64 fakeIndex = -1;
    // 0 marks an empty seat.
    qint64 id = 0;
    QString avatar;
    qint64 bounty = 0;
    QString city;
    QString country;
    qint64 money = 0;
    QString name;
    QString realName;
    qint64 rank = 0;
    bool runItTwice = false;
    qint64 timeBank = 0;
    std::optional<PlayerStatus> status;
    bool isDealer = false;
    bool isRock = false;
    bool hasFolded = false;
    bool foldedThisRound = false;
    qint64 moneyBidTotal = 0;
    qint64 moneyBid = 0;
    // The hole cards; a null entry is a card dealt face down, no list at all
    // means the player holds no cards.
    std::optional<CardList> cards;
    bool hasProMark = false;
    // Selects the active frame of a ready, unfolded seat.
    bool isActive = false;
    // The strength of the shown hand, set when pots are settled.
    std::shared_ptr<HandStrength> handStrength;

    bool holdsCards() const { return cards && !cards->isEmpty(); }
    // The logged-in user keeps a note or a colour for this player.
    bool hasNote() const;
    // The seat shows cards (faces or backs).
    bool showCards() const;
    bool isAllIn() const { return money == 0 && (moneyBidTotal > 0 || moneyBid > 0); }
    // The stack in currency units, for display only.
    double getMoney(const Currency& currency) const;
    // Dims every hole card that is not among cards (the winning hand).
    void disolveCardsNotIn(const CardList& winning);
    // The seat frame's image name, in the selected table theme when it has one.
    QString getPlayerFrameBackgroundImage() const;
    // The seat frame for the player's state, in the chosen theme.
    static QString backgroundImageNameFor(const Player& player, bool isActive);

private:
    QString frameImage() const;
};

} // namespace tessaly
