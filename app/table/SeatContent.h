#pragma once

#include "engine/lobby/CellPosition.h"

#include <QList>
#include <QString>
#include <Qt>

#include <optional>

namespace tessaly {
class ActiveTableModel;
class Player;
} // namespace tessaly

namespace varnel {

// What one seat shows, decided from the table model alone: the texts, their
// colours and alignment, the pictures and which marks are up. No widget and
// no painter: the seat draws it.
struct SeatContent {
    enum class Ink { text, white, accent };
    enum class Avatar { player, defaultAvatar, takeASeat };

    // Drawn as an empty seat (nobody there, or a player without a status).
    bool isEmpty = true;
    // The whole seat is hidden (empty seats at tournaments, and once seated
    // unless the settings keep them).
    bool hidden = false;
    // 0 for a free seat.
    qint64 playerID = 0;
    // The logged-in user's own seat.
    bool isUser = false;
    QString name;
    Qt::Alignment nameAlignment = Qt::AlignLeft;
    QString detail;
    Ink detailInk = Ink::text;
    Qt::Alignment detailAlignment = Qt::AlignLeft;
    // The hand strength at showdown may take more than one line.
    bool detailWraps = false;
    // The frame picture's name (looked up by that name).
    QString frameImage;
    Avatar avatar = Avatar::takeASeat;
    QString avatarName;
    bool proMark = false;
    bool rock = false;
    bool dealer = false;
    bool note = false;
    QString noteImage;
    // 0 hides the badge.
    qint64 bounty = 0;
    // The bounty as the badge writes it, for screen readers.
    QString bountyText;
    // The player's turn runs.
    bool toAct = false;
    bool showCards = false;
    // Draw games: the cards the player replaced in each draw so far, and
    // which of them is highlighted (-1: none).
    QList<qint64> drawCounts;
    int drawCountsActive = -1;
    // The player's real name, shown over the seat and its avatar.
    QString toolTip;

    bool operator==(const SeatContent& other) const = default;

    struct Context {
        std::optional<tessaly::HorizontalPlayerSide> side;
        bool isActive = false;
        // The logged-in user's id; 0 when nobody is logged in.
        qint64 userId = 0;
        // The saved setting that keeps empty seats once seated.
        bool showEmptySeat = false;
        // The operator lets the table show opponents' hand strength.
        bool showsHandStrength = true;
        // The logged-in user's colour for the player (0 when none).
        int noteColourIndex = 0;
    };

    // player: the seat's player, none for a seat the table has no entry for.
    static SeatContent make(const tessaly::Player* player, const tessaly::ActiveTableModel& table, const Context& context);
    // The same seat no longer to act, for a seat its table cannot read again
    // (a table waiting for its snapshot).
    static SeatContent notToAct(SeatContent content);
    // Whether the seat is hidden; nothing when there is no player to judge.
    static std::optional<bool> emptySeatHidden(const tessaly::Player* player, const tessaly::ActiveTableModel& table,
                                               bool showEmptySeat);
    // The draw highlighted among the counts: the first draw (0) and the
    // second (1) while they run, the third (2) after; -1 without a round.
    static int drawCountsIndex(const tessaly::ActiveTableModel& table);
    // The seat read out: name and stack (or what stands there, all-in or
    // sitting out), then what matters now: to act, dealer, the bounty, a
    // note. A free seat says it is free, and which it is (its place on the
    // table, from 0), so that no two read alike.
    static QString accessibleText(const SeatContent& content, int seat = -1);
};

} // namespace varnel
