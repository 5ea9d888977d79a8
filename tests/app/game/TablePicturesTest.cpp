// The table window drawn at each size class with six and with ten players
// at a flop: every seat whole inside the window and clear of the others; and
// the felt and logo of an operator's skin as the surface prints them. With
// VARNEL_SCREENSHOT_DIR set, each window is also written there as a PNG (the
// screenshots script does so).
#include "app/game/GameViewController.h"
#include "app/game/MacGameContainerView.h"
#include "app/game/TableWindowChrome.h"
#include "app/controls/TextItem.h"
#include "app/table/ChatView.h"
#include "app/table/DrawCountsItem.h"
#include "app/table/TableActionControls.h"
#include "app/table/TableExtraDetailView.h"
#include "app/table/TableSideViews.h"
#include "engine/lobby/LobbyModelType.h"
#include "engine/table/GameStatus.h"
#include "app/table/MacGameSize.h"
#include "engine/foundation/Language.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/ServerText.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"
#include "engine/lobby/PlayerStatus.h"
#include "app/controls/FittingImage.h"
#include "app/table/ChatBubble.h"
#include "app/controls/ImageItem.h"
#include "app/table/PokerPlayerCell.h"
#include "app/table/ChipView.h"
#include "app/table/FoldCardsView.h"
#include "app/table/PlayerCardContainer.h"
#include "app/table/SeatInside.h"
#include "app/table/SingleCardView.h"
#include "app/table/PotsView.h"
#include "app/table/PokerTableCardsCollection.h"
#include "engine/connection/Card.h"
#include "engine/foundation/Currency.h"
#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "tests/app/game/OfflineTableFixture.h"
#include "tests/support/EngineFixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QPixmapCache>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

namespace varnel::testing {
namespace {

constexpr qint64 userID = seatedUserID;

struct Frame;

class TablePicturesTest : public OfflineTableFixture {
protected:
    // A table of that many seats, all taken, in a window of the frame's
    // size, once laid out at the frame's size class (none if it never is).
    GameViewController* openSized(qint64 tableID, int seats, const Frame& frame);
    // The check on a table of six and one of ten seats, all taken, at every
    // size class; the window hides after it.
    // With lowest, at the lowest window of every size class too.
    void atEverySize(qint64 firstTableID, const std::function<void(GameViewController&, int seats, const Frame&)>& check,
                     bool lowest = false);
};

tessaly::CardList cardsOf(std::initializer_list<std::pair<int, int>> list)
{
    tessaly::CardList cards;
    for (const auto& [rank, suit] : list)
        cards.append(std::make_shared<tessaly::Card>(tessaly::CardType(suit), tessaly::CardNumberType(rank), false, false));
    return cards;
}

// The flop of a hand under way: the user's two faces and bet, the others'
// backs, a pot.
void dealAFlop(MacGameContainerView* surface)
{
    const auto table = surface->model();
    for (tessaly::Player& player : table->info->players) {
        player.cards = player.id == userID ? cardsOf({{14, 0}, {14, 3}}) : tessaly::CardList{nullptr, nullptr};
        if (player.id == userID)
            player.moneyBid = 2000;
    }
    table->info->publicCards = cardsOf({{10, 1}, {11, 2}, {2, 0}});
    table->info->potDetails = {tessaly::PotDetail::ofAmount(60000)};
    surface->updateSeats();
    surface->updateBoard();
    surface->updatePots();
    surface->updatePotAmountLabel();
}

// A window of each size class, named as its pictures are.
struct Frame {
    const char* name;
    QSize size;
    MacGameSize expected;
};
const Frame frames[] = {
    {"verysmall", {650, 467}, MacGameSize::verySmall},
    {"small", {800, 600}, MacGameSize::small},
    {"medium", {1000, 760}, MacGameSize::medium},
    {"big", {1400, 960}, MacGameSize::big},
};

// The lowest window of each size class, as the window's frame picks it.
const Frame lowestFrames[] = {
    {"verysmall-lowest", {650, 467}, MacGameSize::verySmall},
    {"small-lowest", {800, 527}, MacGameSize::small},
    {"medium-lowest", {1000, 651}, MacGameSize::medium},
    {"big-lowest", {1341, 931}, MacGameSize::big},
};

GameViewController* TablePicturesTest::openSized(qint64 tableID, int seats, const Frame& frame)
{
    GameViewController* controller = open(tableID, seats, seats);
    controller->view()->window()->resize(frame.size);
    return QTest::qWaitFor([&] { return controller->gameSize() == frame.expected; }, 2000) ? controller : nullptr;
}

void TablePicturesTest::atEverySize(qint64 firstTableID,
                                    const std::function<void(GameViewController&, int seats, const Frame&)>& check,
                                    bool lowest)
{
    qint64 tableID = firstTableID;
    QList<const Frame*> windows;
    for (const Frame& frame : frames)
        windows << &frame;
    if (lowest)
        for (const Frame& frame : lowestFrames)
            windows << &frame;
    for (int seats : {6, 10}) {
        for (const Frame* frame : std::as_const(windows)) {
            SCOPED_TRACE(::testing::Message() << seats << " seats, " << frame->name);
            GameViewController* controller = openSized(++tableID, seats, *frame);
            ASSERT_NE(controller, nullptr);
            check(*controller, seats, *frame);
            controller->view()->window()->hide();
            if (HasFatalFailure())
                return;
        }
    }
}

// One of the usual windows, not a size class's lowest.
bool usual(const Frame& frame)
{
    return std::any_of(std::begin(frames), std::end(frames), [&frame](const Frame& f) { return &f == &frame; });
}

TEST_F(TablePicturesTest, EverySeatIsWholeAndClearOfTheOthersAtEverySize)
{
    const QString directory = qEnvironmentVariable("VARNEL_SCREENSHOT_DIR");
    atEverySize(500, [&](GameViewController& table, int seats, const Frame& frame) {
        GameViewController* controller = &table;
        QWidget* window = controller->view()->window();
        MacGameContainerView* surface = controller->gameContainerView();
        dealAFlop(surface);
        if (PokerPlayerCell* talker = surface->playerCell(1))
            // Words said under the name the server sent.
            talker->showChatMessage(QStringLiteral("Nice hand!"), talker->content().playerID,
                                    tessaly::withoutIsolates(talker->content().name));
        // The board as it ends its scaling to the class.
        surface->communityCardsCollection()->setBoardScale(surfaceMetrics(frame.expected).boardScale);
        QCoreApplication::processEvents();

        const QRect inside = controller->view()->rect();
        QList<QRect> shown;
        for (PokerPlayerCell* cell : surface->playerCells()) {
            if (!cell->isVisible())
                continue;
            const QRect seat(surface->mapTo(controller->view(), cell->pos()), cell->size());
            EXPECT_TRUE(inside.contains(seat)) << "seat " << cell->tag();
            for (const QRect& other : std::as_const(shown))
                EXPECT_FALSE(seat.intersects(other)) << "seat " << cell->tag();
            shown << seat;
            if (const ImageItem* dealer = cell->dealerButton(); dealer->isVisible()) {
                const QRect place = dealer->rect().toAlignedRect();
                EXPECT_TRUE(inside.contains(QRect(surface->mapTo(controller->view(), place.topLeft()), place.size())))
                    << "seat " << cell->tag();
            }
            if (const ChatBubble* bubble = cell->chatBubble(); bubble->isVisible())
                EXPECT_TRUE(inside.contains(bubble->rect().toAlignedRect().translated(
                    surface->mapTo(controller->view(), QPoint()))))
                    << "seat " << cell->tag();
        }
        EXPECT_EQ(shown.size(), seats);

        if (!directory.isEmpty()) {
            QDir().mkpath(directory);
            const QString file = QDir(directory).filePath(QStringLiteral("table-%1-%2-players.png").arg(frame.name).arg(seats));
            EXPECT_TRUE(window->grab().save(file)) << file.toStdString();
        }
    });
}

// Ruled: the player's own cards were small and half hidden behind his name
// plate (650 x 467, 1918 x 1055). At every size, with six and ten players,
// bets in front of every seat: each of his cards at the own cards' height
// (larger than another seat's), drawn whole (not cut, nothing the table
// paints over it), its corner clear of the card after it, and clear of his
// name's line.
TEST_F(TablePicturesTest, RulingThePlayersOwnCardsAreWholeAndReadableAtEverySize)
{
    atEverySize(600, [&](GameViewController& table, int, const Frame& frame) {
        MacGameContainerView* surface = table.gameContainerView();
        for (tessaly::Player& player : surface->model()->info->players)
            player.moneyBid = player.id ? 12345 : 0;
        dealAFlop(surface);
        surface->communityCardsCollection()->setBoardScale(surfaceMetrics(frame.expected).boardScale);
        QCoreApplication::processEvents();

        PokerPlayerCell* mine = nullptr;
        for (PokerPlayerCell* cell : surface->playerCells())
            if (cell->isVisible() && cell->content().playerID == userID)
                mine = cell;
        ASSERT_NE(mine, nullptr);
        const QList<SingleCardView*> cards = mine->cardsView()->cardViews();
        ASSERT_EQ(cards.size(), 2);
        const qreal own = SeatInside::ownHoleCardHeight(frame.expected);
        EXPECT_GT(own, SeatInside::holeCardHeight(frame.expected));
        QRectF whole;
        // His name's line, whole beside them.
        const QRectF name = mine->parts().name.translated(mine->pos());
        for (int i = 0; i < cards.size(); ++i) {
            const QRectF card = cards.at(i)->rect();
            EXPECT_FALSE(card.intersects(name)) << "over his name: " << i;
            // Its own height, but for a pixel of rounding at each edge.
            EXPECT_NEAR(card.height(), own, 2.0) << i;
            EXPECT_TRUE(cards.at(i)->isVisible()) << i;
            // Not cut, but for the pixel the rounding of its place takes.
            EXPECT_TRUE(QRectF(cards.at(i)->bounds()).adjusted(-1, -1, 1, 1).contains(card)) << "cut: " << i;
            EXPECT_TRUE(QRectF(surface->rect()).contains(card)) << i;
            if (i + 1 < cards.size())
                EXPECT_GE(cards.at(i + 1)->rect().left() - card.left(), card.width() / 2 - 1) << "corner " << i;
            whole |= card;
        }
        // His bet, moved off his cards, stays in front of his own seat: never
        // over his cards nor over the bet of the seat beside him (his cards
        // stand over his avatar, and a bet moved past them landed on his
        // neighbour's), nor over the pots under the board.
        const ChipView* bet = nullptr;
        for (const ChipView* chip : surface->playerChipViews())
            if (chip->isVisible() && chip->cellPosition() == mine->cellPosition())
                bet = chip;
        ASSERT_NE(bet, nullptr);
        EXPECT_FALSE(bet->rect().intersects(whole)) << "his bet over his cards";
        EXPECT_FALSE(bet->rect().intersects(name)) << "his bet over his name";
        // Nor over another bet or a pot's badge.
        for (const PaintedItem* item : surface->stacked()) {
            const auto* chip = dynamic_cast<const ChipView*>(item);
            if (chip && chip != bet && chip->isVisible())
                EXPECT_FALSE(bet->rect().intersects(chip->rect()))
                    << "his bet over " << chip->accessibleName().toStdString();
        }
        const int z = cards.first()->z();
        for (const PaintedItem* item : surface->stacked()) {
            const bool card = std::any_of(cards.cbegin(), cards.cend(), [item](const SingleCardView* c) { return c == item; });
            if (!item->isVisible() || card || item->paintedRect().isEmpty())
                continue;
            if (item->z() >= z)
                EXPECT_FALSE(item->paintedRect().intersects(whole))
                    << "over them: an item at " << item->z() << " " << item->accessibleName().toStdString();
        }
    });
}

// The sit-out and leave-seat buttons in every language the skin offers and
// every size class: each line of the title whole inside the button at the
// class's label size (no longer cut as "ussetze" on the small class's 40
// points), the button at least its class's square, kept to the window's
// right edge, and the leave-seat button below the sit-out one. The windows
// are written as table-side-buttons-<language>-<class>.png.
TEST_F(TablePicturesTest, SideButtonsHoldTheirTitlesWholeInEveryLanguage)
{
    const QString directory = qEnvironmentVariable("VARNEL_SCREENSHOT_DIR");
    GameViewController* controller = open(830, 6, 4);
    QWidget* window = controller->view()->window();
    qint64 round = 0;
    for (tessaly::Language language : tessaly::Skin::shared().config().languages) {
        tessaly::Settings::shared().setLanguage(tessaly::code(language));
        tessaly::postNotification(tessaly::NotificationNames::languageChange);
        for (const Frame& frame : frames) {
            const MacGameSize size = frame.expected;
            window->resize(frame.size);
            ASSERT_TRUE(QTest::qWaitFor([&] { return controller->gameSize() == size; }, 2000));
            for (tessaly::PlayerStatus status : {tessaly::PlayerStatus::sitout, tessaly::PlayerStatus::ready}) {
                SCOPED_TRACE(::testing::Message() << tessaly::code(language).toStdString() << ", " << frame.name
                                                  << ", status " << tessaly::rawValue(status));
                controller->table()->myPlayerStatus = status;
                controller->reloadTableControls();
                ++round;
                const qreal corner = windowMetrics(size).cornerButton;
                ButtonItem* sitOut = controller->chrome()->backOrSitoutBtn();
                ButtonItem* leaveSeat = controller->chrome()->leaveSeatButton();
                for (ButtonItem* button : {sitOut, leaveSeat}) {
                    SCOPED_TRACE(button->text().toStdString());
                    const QRectF place = button->rect();
                    // Drawn in the class's font, not one shrunk to fit.
                    EXPECT_EQ(button->shownTitleFont().pointSizeF(), button->titleFont().pointSizeF());
                    const QFontMetricsF metrics(button->shownTitleFont());
                    const QSizeF title = metrics.size(0, button->text());
                    EXPECT_LE(title.width(), place.width() - 8);
                    EXPECT_LE(title.height(), place.height() - 4);
                    EXPECT_GE(place.width(), corner);
                    EXPECT_GE(place.height(), corner);
                    EXPECT_NEAR(place.right(), sitOutButtonFrame(controller->view()->size(), size).right(), 1.0);
                }
                EXPECT_GE(leaveSeat->rect().top(), sitOut->rect().bottom());
            }
            // "Sit out" and "Leave seat" as a seated player sees them.
            if (!directory.isEmpty()) {
                controller->chrome()->backOrSitoutBtn()->setVisible(true);
                controller->chrome()->leaveSeatButton()->setVisible(true);
                QDir().mkpath(directory);
                const QString file = QDir(directory).filePath(
                    QStringLiteral("table-side-buttons-%1-%2.png").arg(tessaly::code(language), frame.name));
                EXPECT_TRUE(window->grab().save(file)) << file.toStdString();
            }
        }
    }
    EXPECT_GT(round, 8) << "the skin offers more than one language";
}

// A snapshot may list fewer players than the table has seats. Turned so the
// user sits at the bottom, every listed player still sits once, and the seats
// nobody is turned to are drawn empty.
TEST_F(TablePicturesTest, EveryListedPlayerSitsOnceWhateverTheListAndTheUsersSeat)
{
    struct Case {
        int seats;
        int listed;
        std::optional<int> userAt;
    };
    const Case cases[] = {
        {6, 6, std::nullopt}, {6, 6, 2}, {6, 3, std::nullopt}, {6, 3, 2}, {6, 3, 0},
        {6, 4, 1}, {6, 1, 0}, {9, 5, 4}, {9, 2, 1}, {10, 7, 6},
    };
    qint64 tableID = 600;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.seats << " seats, " << c.listed << " listed, user at "
                                          << (c.userAt ? *c.userAt : -1));
        QJsonArray list;
        for (int i = 0; i < c.listed; ++i)
            list.append(seated(i + 1, c.userAt == i ? userID : 100 + i));
        GameViewController* controller = open(++tableID, c.seats, list);
        const auto table = controller->table();
        controller->view()->window()->resize(1000, 760);
        QCoreApplication::processEvents();

        QMap<qint64, int> sittings;
        for (PokerPlayerCell* cell : controller->gameContainerView()->playerCells()) {
            if (cell->isVisible() && !cell->isEmpty() && cell->content().playerID != 0)
                ++sittings[cell->content().playerID];
        }
        EXPECT_EQ(sittings.size(), c.listed);
        for (auto it = sittings.cbegin(); it != sittings.cend(); ++it)
            EXPECT_EQ(it.value(), 1) << "player " << it.key();
        if (c.userAt) {
            const PokerPlayerCell* mine = controller->gameContainerView()->playerCell(int(table->getPlayerTargetIndexPosition()));
            ASSERT_TRUE(mine);
            EXPECT_EQ(mine->content().playerID, userID);
        }
        // The server's list stays as it came.
        ASSERT_EQ(table->info->players.size(), c.listed);
        for (int i = 0; i < c.listed; ++i)
            EXPECT_EQ(table->info->players.at(i).id, c.userAt == i ? userID : 100 + i);
        controller->view()->window()->hide();
    }
}

// A lobby entry claiming two billion seats opens a window that draws the
// listed players on the surface's own seats instead of walking the claim.
TEST_F(TablePicturesTest, AHugeSeatCountDrawsOnlyTheSurfacesSeats)
{
    QJsonArray list;
    for (int i = 0; i < 3; ++i)
        list.append(seated(i + 1, 100 + i));
    GameViewController* controller = open(700, 2'000'000'000, list);
    controller->view()->window()->resize(1000, 760);
    QCoreApplication::processEvents();
    int sitting = 0;
    for (PokerPlayerCell* cell : controller->gameContainerView()->playerCells())
        sitting += cell->isVisible() && !cell->isEmpty() && cell->content().playerID != 0;
    EXPECT_EQ(sitting, 3);
    EXPECT_EQ(controller->table()->summary->tableSeats(), tessaly::LobbyTable::maxSeatsOnTable);
    controller->view()->window()->hide();
}

// Cards, bets and pots as a hand goes: at the flop, at a showdown run twice,
// and once the user has folded.
TEST_F(TablePicturesTest, CardsChipsAndPotsAsAHandGoes)
{
    GameViewController* controller = open(700, 6, 6);
    QWidget* window = controller->view()->window();
    window->resize(1000, 760);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->gameSize() == MacGameSize::medium; }, 2000));
    MacGameContainerView* surface = controller->gameContainerView();
    auto table = tessaly::TableManager::shared().activeTableWithId(700);
    ASSERT_TRUE(table && table->info);
    const auto refresh = [&] {
        surface->updateSeats();
        surface->updateBoard();
        surface->updatePots();
        surface->updatePotAmountLabel();
        // Folded piles fan out a moment later.
        clock().advance(FoldCardsView::fanDelayMs);
        QCoreApplication::processEvents();
    };
    const auto shoot = [&](const char* name) {
        const QString directory = qEnvironmentVariable("VARNEL_SCREENSHOT_DIR");
        if (directory.isEmpty())
            return;
        QDir().mkpath(directory);
        const QString file = QDir(directory).filePath(QStringLiteral("table-%1.png").arg(QLatin1String(name)));
        EXPECT_TRUE(window->grab().save(file)) << file.toStdString();
    };

    // The flop: the user holds two aces, the others their backs; bets out.
    for (tessaly::Player& player : table->info->players) {
        player.cards = player.id == userID ? cardsOf({{14, 0}, {14, 3}}) : tessaly::CardList{nullptr, nullptr};
        player.moneyBid = 0;
        player.status = tessaly::PlayerStatus(1);
    }
    table->info->players[1].moneyBid = 4000;
    table->info->players[3].moneyBid = 12000;
    table->info->players[2].cards.reset();
    table->info->players[2].foldedThisRound = true;
    table->info->publicCards = cardsOf({{10, 1}, {11, 2}, {2, 0}});
    table->info->potDetails = {tessaly::PotDetail::ofAmount(60000)};
    refresh();
    EXPECT_EQ(surface->communityCardsCollection()->itemCount(), 3);
    EXPECT_TRUE(surface->firstPotChipView()->isVisible());
    PokerPlayerCell* mine = surface->myPlayerCell();
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(mine->cardsView()->isVisible());
    shoot("flop");

    // A showdown run twice: both run-outs, a pot per board, the losing
    // cards dimmed.
    for (tessaly::Player& player : table->info->players) {
        player.moneyBid = 0;
        player.foldedThisRound = false;
    }
    table->info->players[1].cards = cardsOf({{13, 1}, {13, 2}});
    table->info->players[3].cards = cardsOf({{9, 0}, {8, 0}});
    table->info->players[3].cards->at(0)->isDisolved = true;
    table->info->players[3].cards->at(1)->isDisolved = true;
    table->info->tableCardsT1 = cardsOf({{14, 1}, {3, 3}});
    table->info->tableCardsT2 = cardsOf({{5, 2}, {13, 0}});
    table->info->tableCardsT2.at(0)->isDisolved = true;
    table->info->tableCardsT2.at(1)->isRabbitHunting = true;
    table->isR2TActive = true;
    table->info->potDetails = {tessaly::PotDetail::ofAmount(50000),
                               tessaly::PotDetail(tessaly::JsonReader(QJsonObject{{"Amount", 50000}, {"IsR2TSerie2", true}}))};
    refresh();
    EXPECT_EQ(surface->communityCardsCollection()->itemCount(), 5);
    EXPECT_TRUE(surface->r2tPotChipView()->isVisible());
    shoot("run-it-twice-showdown");

    // The user folds: his pile in front of him, the hand goes on.
    table->isR2TActive = false;
    table->info->tableCardsT1.clear();
    table->info->tableCardsT2.clear();
    table->info->publicCards = cardsOf({{10, 1}, {11, 2}, {2, 0}, {7, 3}});
    table->info->potDetails = {tessaly::PotDetail::ofAmount(90000), tessaly::PotDetail::ofAmount(24000)};
    for (tessaly::Player& player : table->info->players) {
        player.cards = player.id == userID ? cardsOf({{14, 0}, {14, 3}}) : tessaly::CardList{nullptr, nullptr};
        if (player.id == userID) {
            player.hasFolded = true;
            player.foldedThisRound = true;
        }
    }
    table->info->players[4].moneyBid = 8000;
    refresh();
    EXPECT_FALSE(mine->cardsView()->isVisible());
    shoot("folded-hand");
    window->hide();
}

// Where a seat reaches on the surface: the seat, the place of its hole
// cards, its bet and its badges.
QList<QRectF> reachOf(const MacGameContainerView& surface, const PokerPlayerCell& cell)
{
    QList<QRectF> reach = cell.seatAndCardsArea();
    for (const ChipView* chip : surface.playerChipViews())
        if (chip->cellPosition() == cell.cellPosition())
            reach << chip->rect();
    for (const PaintedItem* part : {static_cast<const PaintedItem*>(cell.drawCountsView()),
                                    static_cast<const PaintedItem*>(cell.dealerButton())})
        if (part->isVisible())
            reach << part->rect();
    return reach;
}

// Ruled: the tournament box lay over the right-hand seat's name plate
// (1000 x 700). At every size class, its lowest window and the usual one,
// with six and ten players at a flop (bets out, the dealer button round):
// the box and the lines it shows are clear of every seat's plate, cards,
// bet and badges, of the window's buttons, and inside the window; it shows
// its first lines at least, every line in a window of the usual size but
// the smallest, and each line whole in the box.
TEST_F(TablePicturesTest, RulingTheTournamentBoxCoversNoSeatAtEverySize)
{
    const QString directory = qEnvironmentVariable("VARNEL_SCREENSHOT_DIR");
    atEverySize(900, [&](GameViewController& table, int seats, const Frame& frame) {
        GameViewController* controller = &table;
        MacGameContainerView* surface = controller->gameContainerView();
        controller->table()->summary->modelType = tessaly::LobbyModelType::tourney;
        for (tessaly::Player& player : surface->model()->info->players)
            player.moneyBid = player.id ? 12345 : 0;
        dealAFlop(surface);
        controller->reloadTableControls();
        QCoreApplication::processEvents();

        TableExtraDetailView* details = controller->actionControls()->extraDetail();
        ASSERT_TRUE(details->isVisible());
        const QRectF box = details->geometry();
        EXPECT_TRUE(QRectF(surface->rect()).contains(box));
        QList<TextItem*> lines{details->myPositionLabel(), details->playersInLabel(), details->blindIncreaseLabel(),
                               details->gameBreakLabel(), details->firstPrizeLabel()};
        QRectF shown = box;
        int count = 0;
        for (const TextItem* line : lines) {
            if (!line->isVisible())
                break;
            ++count;
            EXPECT_TRUE(box.contains(line->rect())) << line->text().toStdString();
            EXPECT_LE(QFontMetricsF(line->font()).horizontalAdvance(line->text()), line->rect().width())
                << line->text().toStdString();
            shown |= line->rect();
        }
        EXPECT_GE(count, 2);
        for (const TextItem* line : lines.mid(count))
            EXPECT_FALSE(line->isVisible()) << "a line left out between those shown";
        if (usual(frame) && frame.expected != MacGameSize::verySmall)
            EXPECT_EQ(count, 5);
        for (const PokerPlayerCell* cell : surface->playerCells()) {
            if (!cell->isVisible())
                continue;
            for (const QRectF& part : reachOf(*surface, *cell))
                EXPECT_FALSE(part.intersects(shown)) << "over seat " << cell->tag();
        }
        for (const PaintedItem* button : {static_cast<const PaintedItem*>(controller->chrome()->backOrSitoutBtn()),
                                          static_cast<const PaintedItem*>(controller->chrome()->leaveSeatButton())})
            if (button->isVisible())
                EXPECT_FALSE(button->rect().intersects(shown));
        if (!directory.isEmpty() && usual(frame)) {
            QDir().mkpath(directory);
            const QString file = QDir(directory).filePath(
                QStringLiteral("table-tournament-%1-%2-players.png").arg(frame.name).arg(seats));
            EXPECT_TRUE(controller->view()->window()->grab().save(file)) << file.toStdString();
        }
    }, true);
}

// Ruled: the lower left seat's discard counts lay under the chat panel
// (1000 x 700). In a draw game at every size class, its lowest window and
// the usual one, with six and ten players: every seat's counts in sight,
// clear of the chat panel; where there is room, under the avatar.
TEST_F(TablePicturesTest, RulingTheDiscardCountsStayInSightOfTheChatAtEverySize)
{
    atEverySize(950, [&](GameViewController& controller, int, const Frame&) {
        MacGameContainerView* surface = controller.gameContainerView();
        const auto table = surface->model();
        for (const tessaly::Player& player : table->info->players)
            table->tripleDrawValues.insert(player.id, {2, 1, 3});
        table->summary->gameStatus = std::make_shared<tessaly::GameStatus>(tessaly::GameStatusType::ReplaceCards2,
                                                                            tessaly::JsonReader(QJsonObject{}));
        surface->updateSeats();
        QCoreApplication::processEvents();

        const QRectF chat = controller.sideViews()->chatView()->geometry();
        ASSERT_FALSE(chat.isEmpty());
        int counted = 0;
        for (const PokerPlayerCell* cell : surface->playerCells()) {
            const DrawCountsItem* counts = cell->drawCountsView();
            if (!cell->isVisible() || !counts->isVisible())
                continue;
            ++counted;
            EXPECT_FALSE(counts->rect().intersects(chat)) << "seat " << cell->tag();
            EXPECT_TRUE(QRectF(surface->rect()).contains(counts->rect())) << "seat " << cell->tag();
            const QRectF underAvatar = cell->parts().drawCounts.translated(cell->pos());
            if (!underAvatar.intersects(chat))
                EXPECT_NEAR(counts->rect().top(), underAvatar.top(), 1) << "seat " << cell->tag();
        }
        EXPECT_GT(counted, 3);
    }, true);
}

// An operator's felt and logo, each of plain colours: a square felt, green
// with red bands at its top and bottom, and a blue logo.
class TableFeltTest : public tessaly::testing::EngineFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(skinDir.isValid());
        QDir(skinDir.path()).mkpath(QStringLiteral("images"));
        write(QStringLiteral("images/table_1.svg"),
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
              R"(<rect width="100" height="100" fill="#00ff00"/><rect width="100" height="20" fill="#ff0000"/>)"
              R"(<rect y="80" width="100" height="20" fill="#ff0000"/></svg>)");
        write(QStringLiteral("images/table_logo.svg"),
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="90" height="60">)"
              R"(<rect width="90" height="60" fill="#0000ff"/></svg>)");
        // Pictures of an earlier engine's skin go with it.
        QPixmapCache::clear();
        makeEngine(skinDir.path());
    }

    void write(const QString& name, const char* text)
    {
        QFile file(skinDir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir skinDir;
};

TEST_F(TableFeltTest, TheFeltFillsItsPlaceCutEvenlyAndTheLogoIsPrintedWhole)
{
    QWidget host;
    host.resize(1000, 760);
    auto* surface = new MacGameContainerView(12, &host);
    surface->setGeometry(host.rect());
    const QImage picture = surface->grab().toImage();
    const qreal ratio = picture.devicePixelRatio();
    const auto colourAt = [&](QPointF point) { return picture.pixelColor((point * ratio).toPoint()); };

    // Every edge of the felt's place is felt: the square is scaled to the
    // place's width and its red bands, the overflow, cut off alike.
    const QRectF felt = surface->feltRect();
    const QColor green(0, 255, 0);
    const QPointF inside[] = {felt.topLeft() + QPointF(2, 2),           felt.topRight() + QPointF(-3, 2),
                              felt.bottomLeft() + QPointF(2, -3),       felt.bottomRight() + QPointF(-3, -3),
                              QPointF(felt.center().x(), felt.top() + 2), QPointF(felt.center().x(), felt.bottom() - 3)};
    for (const QPointF& point : inside)
        EXPECT_EQ(colourAt(point), green) << point.x() << ", " << point.y();
    EXPECT_NE(colourAt(felt.topLeft() - QPointF(3, 3)), green) << "nothing outside its place";

    // The logo over the table's centre in its own colour, not seen through.
    EXPECT_EQ(colourAt(surface->tableRect().center()), QColor(0, 0, 255));
}

} // namespace
} // namespace varnel::testing
