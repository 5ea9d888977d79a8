// What a seat shows, worked out from the table model: the detail text and
// its colour, empty seats and when they hide, and which seat each player is
// drawn at once the seats are rotated.
#include "app/game/MacGameContainerView.h"
#include "app/table/SeatContent.h"
#include "engine/foundation/Currency.h"
#include "engine/connection/ServerMsg.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/ServerText.h"
#include "engine/lobby/LobbyEntrySeats.h"
#include "engine/table/GameStatus.h"
#include "engine/lobby/HandStrength.h"
#include "tests/engine/table/TableFixture.h"
#include "tests/support/LookAlikeNames.h"
#include "tests/support/ShownText.h"

#include <QJsonArray>

namespace varnel {
namespace {

using tessaly::LocalizationKeys;
using Ink = SeatContent::Ink;

// Opens tables from small JSON descriptions and asks SeatContent::make what one player's seat
// shows, given the player, the table and a context. Tests that depend on who is watching log in as
// user 77 before they open a table. The game status, hand strengths, draw counts and tournament
// currency are set on the model afterwards, and content is made anew to see the change. The last
// two tests leave the texts and follow the seat positions instead, from the list LobbyEntrySeats
// gives to the cell where a player is drawn.
class SeatContentTest : public tessaly::testing::TableFixture {
protected:
    // A cash table of `seats` with the players given as JSON objects.
    std::shared_ptr<tessaly::ActiveTableModel> table(qint64 id, int seats, const QJsonArray& players,
                                                     bool tournament = false)
    {
        // The currency is 1 for tournaments as well; a test that needs tournament chips changes it
        // on the summary afterwards.
        QJsonObject lobby{{"Id", id}, {"MaxPlayers", seats}, {"Currency", 1}};
        if (tournament)
            lobby.insert("Type", 4);
        // Both texts are kept in named byte arrays because openTable gets bare pointers into them,
        // which must stay valid until it returns.
        const QByteArray lobbyText = QJsonDocument(lobby).toJson();
        const QByteArray info = QJsonDocument(QJsonObject{{"Id", id}, {"Players", players}}).toJson();
        return openTable(id, lobbyText.constData(), info.constData());
    }

    static QJsonObject seated(qint64 id, qint64 money = 1000, int status = 1)
    {
        // Without other arguments this is an active player with a stack of 1000, named after the
        // id: seated(3) is "P3". Status 2 gives the sit-out text below and status 3 the
        // disconnected one.
        return {{"Id", id}, {"Name", QStringLiteral("P%1").arg(id)}, {"Money", money}, {"Status", status}};
    }
};

TEST_F(SeatContentTest, DetailTextAndColour)
{
    login(77);
    // An empty stack together with a bid is what makes this player all in.
    QJsonObject allIn = seated(2, 0);
    allIn.insert("MoneyBid", 500);
    // The rows below address players by their place in this list, not by id: index 1 is player 1,
    // but index 2 is player 3 and index 3 is the all-in player 2. The last entry has an id and no
    // status.
    const auto t = table(5, 6, {seated(77), seated(1, 1000, 2), seated(3, 1000, 3), allIn, seated(4), QJsonObject{{"Id", 6}}});
    struct Row {
        int index;
        QString detail;
        Ink ink;
        Qt::Alignment alignment;
    };
    // Amounts are in hundredths, so 1000 reads as "10.00 $". The sit-out text loses its line break
    // and is put in capitals before it is shown, and only the all-in text is centred.
    const Row rows[] = {
        {0, QStringLiteral("10.00 $"), Ink::white, Qt::AlignLeft},
        {1, LocalizationKeys::sitout().remove(u'\n').toUpper(), Ink::white, Qt::AlignLeft},
        {2, LocalizationKeys::disconnect(), Ink::white, Qt::AlignLeft},
        {3, LocalizationKeys::allIn(), Ink::white, Qt::AlignHCenter},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        const SeatContent content = SeatContent::make(&t->info->players.at(row.index), *t, {});
        EXPECT_FALSE(content.isEmpty);
        EXPECT_EQ(content.name, tessaly::testing::shown(t->info->players.at(row.index).name));
        EXPECT_EQ(content.detail, row.detail);
        EXPECT_EQ(content.detailInk, row.ink);
        EXPECT_EQ(content.detailAlignment, row.alignment);
    }
    // A Left seat aligns name and stack to the right.
    SeatContent::Context left;
    left.side = tessaly::HorizontalPlayerSide::Left;
    EXPECT_EQ(SeatContent::make(&t->info->players.at(0), *t, left).nameAlignment, Qt::AlignRight);
    // A player without a status is drawn as a free seat.
    EXPECT_TRUE(SeatContent::make(&t->info->players.at(5), *t, {}).isEmpty);

    // Tournament chips: no decimals, no sign, nothing after the last digit.
    const auto chips = table(6, 2, {seated(77, 98000), seated(8, 1500)}, true);
    // Makes the amounts count as chips: 98000 then reads "98,000", where currency 1 would divide
    // it by 100 and add the sign.
    chips->summary->currency = tessaly::Currency::tournamentId;
    EXPECT_EQ(SeatContent::make(&chips->info->players.at(0), *chips, {}).detail, QStringLiteral("98,000"));
    EXPECT_EQ(SeatContent::make(&chips->info->players.at(1), *chips, {}).detail, QStringLiteral("1,500"));
}

TEST_F(SeatContentTest, HandStrengthAtShowdownIsShownForOpponentsOnly)
{
    login(77);
    const auto t = table(5, 2, {seated(77), seated(8)});
    const tessaly::JsonReader status(QJsonObject{{"Value", 6}});
    t->summary->gameStatus = std::make_shared<tessaly::GameStatus>(tessaly::GameStatusType::Showdown, status);
    // The user's own player gets a strength too, so a white detail in that seat comes from the
    // rule for opponents and not from a missing hand.
    for (tessaly::Player& player : t->info->players)
        player.handStrength = std::make_shared<tessaly::HandStrength>(tessaly::HandType::pair, tessaly::CardList{});
    SeatContent::Context context;
    context.userId = 77;
    const SeatContent opponent = SeatContent::make(&t->info->players.at(1), *t, context);
    EXPECT_EQ(opponent.detail, t->info->players.at(1).handStrength->getStringValue());
    EXPECT_EQ(opponent.detailInk, Ink::accent);
    EXPECT_TRUE(opponent.detailWraps);
    EXPECT_EQ(SeatContent::make(&t->info->players.at(0), *t, context).detailInk, Ink::white);
    // The opponent's hand and the showdown stay as they were; the switch alone takes the accent
    // colour away.
    context.showsHandStrength = false;
    EXPECT_EQ(SeatContent::make(&t->info->players.at(1), *t, context).detailInk, Ink::white);
    t->info->players[1].hasFolded = true;
    // Switched back on, so that the fold is the only thing left that can hide the strength.
    context.showsHandStrength = true;
    EXPECT_EQ(SeatContent::make(&t->info->players.at(1), *t, context).detailInk, Ink::white);
}

TEST_F(SeatContentTest, EmptySeatsTextAndVisibility)
{
    login(77);
    // An entry with id 0 stands for a free seat. In the four tables it is at index 1, with a taken
    // seat at index 0.
    const auto cash = table(1, 2, {seated(9), QJsonObject{{"Id", 0}}});
    const auto cashSeated = table(2, 2, {seated(77), QJsonObject{{"Id", 0}}});
    const auto tournament = table(3, 2, {seated(9), QJsonObject{{"Id", 0}}}, true);
    // The negative id is what makes this a replay table; its players are the same as on the first
    // cash table.
    const auto replay = table(-11, 2, {seated(9), QJsonObject{{"Id", 0}}});
    struct Row {
        const char* what;
        std::shared_ptr<tessaly::ActiveTableModel> table;
        bool showEmptySeat;
        bool hidden;
        QString name;
    };
    // Asking to keep empty seats matters only to a user seated at a cash table: true turns hidden
    // into shown there. Tournament and replay seats stay hidden even with true, while a watcher's
    // free cash seat shows even with false. The texts differ as well: a tournament seat has none,
    // and the replay seat keeps the offer although it is hidden.
    const Row rows[] = {
        {"cash table, not seated", cash, false, false, LocalizationKeys::takeASeat()},
        {"cash table, seated", cashSeated, false, true, LocalizationKeys::empty()},
        {"cash table, seated, kept", cashSeated, true, false, LocalizationKeys::empty()},
        {"tournament", tournament, false, true, QString()},
        {"tournament, kept", tournament, true, true, QString()},
        {"replay", replay, true, true, LocalizationKeys::takeASeat()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SeatContent::Context context;
        context.showEmptySeat = row.showEmptySeat;
        const SeatContent free = SeatContent::make(&row.table->info->players.at(1), *row.table, context);
        EXPECT_TRUE(free.isEmpty);
        EXPECT_EQ(free.hidden, row.hidden);
        EXPECT_EQ(free.name, row.name);
        EXPECT_TRUE(free.detail.isEmpty());
        // A taken seat never hides.
        EXPECT_FALSE(SeatContent::make(&row.table->info->players.at(0), *row.table, context).hidden);
    }
    // Without a player there is no answer at all, which callers must keep apart from false, a free
    // seat that stays visible.
    EXPECT_EQ(SeatContent::emptySeatHidden(nullptr, *cash, false), std::nullopt);
}

TEST_F(SeatContentTest, RulingAWatchersFreeSeatOffersTheTakeASeatFrameAndOnesOwnSeatSeesAPlainOne)
{
    login(77);
    // User 77 is logged in but not among these players and so only watches; at the next table the
    // same user has a seat.
    const auto watched = table(1, 2, {seated(9), QJsonObject{{"Id", 0}}});
    const auto seatedAt = table(2, 2, {seated(77), QJsonObject{{"Id", 0}}});
    EXPECT_EQ(SeatContent::make(&seatedAt->info->players.at(1), *seatedAt, {}).frameImage,
              QStringLiteral("player_frame_default"));
    EXPECT_EQ(SeatContent::make(&watched->info->players.at(1), *watched, {}).frameImage,
              QStringLiteral("mac_take_a_seat"));
}

TEST_F(SeatContentTest, TheRealNameIsTheSeatsToolTipAndAFreeSeatHasNone)
{
    QJsonObject named = seated(3);
    named.insert("RealName", "Ada Lovelace");
    const auto t = table(1, 2, {named, QJsonObject{{"Id", 0}}});
    EXPECT_EQ(SeatContent::make(&t->info->players.at(0), *t, {}).toolTip, tessaly::testing::shown("Ada Lovelace"));
    EXPECT_TRUE(SeatContent::make(&t->info->players.at(1), *t, {}).toolTip.isEmpty());
}

TEST_F(SeatContentTest, RulingANameWithDirectionControlsReadsAsWrittenAndStandsApart)
{
    QJsonObject spoofed = seated(3);
    // U+202E makes the text after it run from right to left until U+202C ends it. Left in, the
    // name would be drawn as "abcexe.png". Each of the two controls is expected as a dotted
    // circle, U+25CC, with the letters in the order they were sent.
    spoofed.insert("Name", "abc\u202Egnp.exe\u202C");
    spoofed.insert("RealName", "\u202Dbob\u200E");
    const auto t = table(1, 1, {spoofed});
    const SeatContent content = SeatContent::make(&t->info->players.at(0), *t, {});
    EXPECT_EQ(content.name, tessaly::testing::shown("abc\u25CCgnp.exe\u25CC"));
    EXPECT_EQ(content.toolTip, tessaly::testing::shown("\u25CCbob\u25CC"));
    // Assistive tools do their own bidi: they get the name without the marks.
    EXPECT_TRUE(SeatContent::accessibleText(content).startsWith(QStringLiteral("abc\u25CCgnp.exe\u25CC, ")))
        << qPrintable(SeatContent::accessibleText(content));
}

// Ruled: "Bob ", a name sent between isolates, "nіghtowl" with a Cyrillic
// "і" sat at a table as "Bob" and "nightowl". Each raw name shows in its
// seat, and reads to a screen reader, other than the plain name it could
// pass for, the reader hearing the marks the seat shows.
TEST_F(SeatContentTest, RulingLookAlikeNamesShowDifferentlyInTheirSeats)
{
    for (const tessaly::testing::LookAlikeName& name : tessaly::testing::lookAlikeNames()) {
        SCOPED_TRACE(name.what);
        QJsonObject sent = seated(3);
        sent.insert("Name", name.sent);
        QJsonObject plain = seated(4);
        plain.insert("Name", name.plain);
        const auto t = table(1, 2, {sent, plain});
        const SeatContent shownSent = SeatContent::make(&t->info->players.at(0), *t, {});
        const SeatContent shownPlain = SeatContent::make(&t->info->players.at(1), *t, {});
        EXPECT_NE(shownSent.name, shownPlain.name);
        const QString readSent = SeatContent::accessibleText(shownSent);
        // Only the part before the first comma, the name, is compared. Two readings that differed
        // just in the detail after it would otherwise pass.
        EXPECT_NE(readSent.section(u',', 0, 0), SeatContent::accessibleText(shownPlain).section(u',', 0, 0));
        // The comma is part of the expected start, so the name has to end there: extra characters
        // read after it would fail.
        EXPECT_TRUE(readSent.startsWith(tessaly::withoutIsolates(shownSent.name) + u',')) << qPrintable(readSent);
    }
}

TEST_F(SeatContentTest, DrawCountsWithTheRunningDrawHighlighted)
{
    const auto t = table(1, 3, {seated(3), seated(4), QJsonObject{{"Id", 0}}});
    t->tripleDrawValues.insert(3, {2, 1});
    // Counts are kept by player id, and a free seat has id 0. This entry makes sure that the free
    // seat shows no counts because it is free, not because there is nothing to find.
    t->tripleDrawValues.insert(0, {3});
    // Makes the content anew on each call, so a round set in between is taken into account.
    const auto counts = [&](int index) { return SeatContent::make(&t->info->players.at(index), *t, {}); };
    // Without a round nothing is highlighted.
    EXPECT_EQ(counts(0).drawCounts, (QList<qint64>{2, 1}));
    EXPECT_EQ(counts(0).drawCountsActive, -1);
    struct Row {
        tessaly::GameStatusType round;
        int active;
    };
    // The highlight follows the round and not the length of the list: in three of these rows it is
    // 2, although player 3 has only two counts, at 0 and 1. Whoever uses it as an index has to
    // check it against the list first.
    const Row rows[] = {
        {tessaly::GameStatusType::ReplaceCards1, 0},
        {tessaly::GameStatusType::ReplaceCards2, 1},
        {tessaly::GameStatusType::TripleDrawBettingRound3, 2},
        {tessaly::GameStatusType::ReplaceCards3, 2},
        {tessaly::GameStatusType::TripleDrawBettingRound2, 2},
    };
    const tessaly::JsonReader message(QJsonObject{});
    for (const Row& row : rows) {
        SCOPED_TRACE(tessaly::rawValue(row.round));
        t->summary->gameStatus = std::make_shared<tessaly::GameStatus>(row.round, message);
        EXPECT_EQ(counts(0).drawCountsActive, row.active);
    }
    // A player who has not drawn, and a free seat, show no counts.
    EXPECT_TRUE(counts(1).drawCounts.isEmpty());
    // The round of the last row is still set here, and it gives player 3 a highlight of 2. So a
    // player without counts gets -1 even while a round is running.
    EXPECT_EQ(counts(1).drawCountsActive, -1);
    EXPECT_TRUE(counts(2).drawCounts.isEmpty());
}

// The position each entry of the players' list is drawn at, after the
// rotation: '-' for a player the table does not draw.
QString cellsOf(const tessaly::ActiveTableModel& t)
{
    // The list holds positions in seat order; for six seats that is j, a, b, e, f, g.
    const auto positions = tessaly::LobbyEntrySeats(*t.summary).getTablePositions();
    QString cells;
    for (qsizetype i = 0; i < t.info->players.size(); ++i) {
        // After the rotation fakeIndex says which entry of the position list a player takes.
        // Without it, the place in the players' list is used.
        const qint64 index = t.is6HSeating() ? t.info->players.at(i).fakeIndex : i;
        // The test for a negative index must come before the cast, which would turn it into a huge
        // unsigned number. The letter is the raw value counted from a, so position 5 is f.
        cells += index >= 0 && std::size_t(index) < positions.size() ? QChar(u'a' + tessaly::rawValue(positions[index]))
                                                                   : QChar(u'-');
    }
    return cells;
}

TEST_F(SeatContentTest, PlayersAreDrawnWithTheUserAtTheBottomCentre)
{
    login(77);
    const auto players = [](int count, int userAt) {
        QJsonArray list;
        // A userAt of -1 matches no player, which leaves user 77 out of the table.
        for (int i = 0; i < count; ++i)
            list.append(seated(i == userAt ? 77 : 100 + i));
        return list;
    };
    struct Case {
        const char* what;
        qint64 tableID;
        int seats, userAt;
        QString cells;
    };
    // The user lands on f wherever one is seated and the table is no replay. With six seats the
    // first player takes entry 4, f, the next one entry 5, g, and the third wraps to entry 0, j:
    // "fgjabe". Four seats start at entry 3 and wrap after it: f, a, c, i. Without a seated user,
    // and in a replay, the order of the list stays: "jabefg".
    const Case cases[] = {
        {"six seats, user first", 1, 6, 0, QStringLiteral("fgjabe")},
        {"six seats, not seated", 2, 6, -1, QStringLiteral("jabefg")},
        {"ten seats, user eighth", 3, 10, 7, QStringLiteral("ijabcdefgh")},
        {"four seats, user first", 4, 4, 0, QStringLiteral("faci")},
        {"two seats, user second", 5, 2, 1, QStringLiteral("af")},
        {"replay table", -11, 6, 0, QStringLiteral("jabefg")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto t = table(c.tableID, c.seats, players(c.seats, c.userAt));
        // The rotation has to be worked out before cellsOf reads it.
        t->make6HSeating();
        EXPECT_EQ(cellsOf(*t), c.cells);
    }
}

TEST_F(SeatContentTest, PositionsTheTableDoesNotUseCarryTheNoSeatTag)
{
    // Turns the position list round: the result has one place per cell, a to j, holding that
    // cell's index in the list, or noSeatTag when the list does not name the cell.
    const auto tags = [](int seats) {
        tessaly::LobbyTable entry(tessaly::JsonReader(QJsonObject{{"MaxPlayers", seats}}));
        return MacGameContainerView::seatTags(tessaly::LobbyEntrySeats(entry).getTablePositions());
    };
    constexpr int no = MacGameContainerView::noSeatTag;
    // The six-seat list starts with j, so the last cell holds 0, a holds 1 and b holds 2; c, d, h
    // and i are not used.
    EXPECT_EQ(tags(6), (PokerCustomLayout::PerCell<int>{1, 2, no, no, 3, 4, 5, no, no, 0}));
    // The fifth entry of the four-seat list (h) is never below the count.
    EXPECT_EQ(tags(4), (PokerCustomLayout::PerCell<int>{0, no, 1, no, no, 3, no, 4, 2, no}));
    // With ten seats the list runs from a to j in order, so a cell's tag equals its own place.
    EXPECT_EQ(tags(10), (PokerCustomLayout::PerCell<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

} // namespace
} // namespace varnel
