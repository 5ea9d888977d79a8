// The table as a screen reader follows it: every change the table shows is
// told (a stack, a bet, a player sitting down and leaving, a bubble, a card
// turned), the names say whose and what state, and a reader on the
// accessibility bus hears a seat's new name without walking the tree again.
#include "app/controls/ReaderNotice.h"
#include "app/controls/TextItem.h"
#include "app/game/GameViewController.h"
#include "app/game/MacGameContainerView.h"
#include "app/game/TableAnnouncements.h"
#include "app/game/TableEventRouter.h"
#include "app/game/TableWindowChrome.h"
#include "app/table/ChatBubble.h"
#include "app/table/ChipView.h"
#include "app/table/DrawCountsItem.h"
#include "app/table/FoldCardsView.h"
#include "app/table/PlayerCardContainer.h"
#include "app/table/PokerPlayerCell.h"
#include "app/table/PotsView.h"
#include "app/table/SingleCardView.h"
#include "engine/connection/Card.h"
#include "engine/connection/ServerMsg.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/NotificationNames.h"
#include "engine/foundation/ServerText.h"
#include "engine/foundation/Settings.h"
#include "engine/lobby/HandStrength.h"
#include "engine/lobby/Player.h"
#include "engine/table/DealerChatItem.h"
#include "engine/table/GameStatus.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/PotDetail.h"
#include "tests/app/game/OfflineTableFixture.h"
#include "tests/support/widgets/ReaderEvents.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QTest>

#include <typeinfo>

namespace varnel::testing {
namespace {

std::shared_ptr<tessaly::Card> card(int rank, tessaly::CardType suit)
{
    return std::make_shared<tessaly::Card>(suit, tessaly::CardNumberType(rank), false, false);
}

class TableReaderTest : public OfflineTableFixture {
protected:
    // A medium window over six seats, four taken: the user, Ada, Bo (the
    // dealer) and Cyrano.
    void SetUp() override
    {
        OfflineTableFixture::SetUp();
        controller = open(830, 6, 4);
        controller->view()->window()->resize(1000, 760);
        QCoreApplication::processEvents();
        surface = controller->gameContainerView();
        table = controller->table();
    }

    tessaly::Player& player(qint64 id) { return *table->info->getPlayerById(id); }
    qsizetype entryOf(qint64 id) const
    {
        for (qsizetype i = 0; i < table->info->players.size(); ++i)
            if (table->info->players.at(i).id == id)
                return i;
        return -1;
    }
    PokerPlayerCell* seatOf(qint64 id) const
    {
        for (PokerPlayerCell* cell : surface->playerCells())
            if (!cell->isEmpty() && cell->content().playerID == id)
                return cell;
        return nullptr;
    }
    void say(qint64 id, const QString& text)
    {
        tessaly::ServerMsg line;
        line.IdTable = 830;
        line.IdPlayer = id;
        line.text = text;
        controller->tableEvents()->chatMessageReceived(line);
    }

    GameViewController* controller = nullptr;
    MacGameContainerView* surface = nullptr;
    std::shared_ptr<tessaly::ActiveTableModel> table;
};

// What a widget table told a screen reader, the painted one tells too: each
// step below and exactly what the reader hears of it.
TEST_F(TableReaderTest, RulingEveryChangeTheTableShowsIsToldToAScreenReader)
{
    VARNEL_ON_THE_ACCESSIBILITY_BUS();
    ReaderEvents reader;
    const auto step = [&](const char* what, const std::function<void()>& change) {
        SCOPED_TRACE(what);
        reader.clear();
        change();
        return reader.all();
    };

    // Bo's stack changes.
    EXPECT_EQ(step("a stack change",
                   [&] {
                       player(102).money -= 2500;
                       surface->updateSeats();
                   }),
              QStringList{QStringLiteral("NameChanged: Bo, 3,200.30 $, dealer")});

    // Ada bets, then raises.
    EXPECT_EQ(step("a bet",
                   [&] {
                       player(101).moneyBid = 30000;
                       surface->updateSeats();
                   }),
              QStringList{QStringLiteral("ObjectShow: Ada Lovelace bets 300.00 $")});
    EXPECT_EQ(step("a raise",
                   [&] {
                       player(101).moneyBid = 90000;
                       surface->updateSeats();
                   }),
              QStringList{QStringLiteral("NameChanged: Ada Lovelace bets 900.00 $")});
    // The round ends and she bets again: the reader that read her bet hears
    // its new amount, not the one it kept.
    player(101).moneyBid = 0;
    surface->updateSeats();
    EXPECT_EQ(step("a bet in the next round",
                   [&] {
                       player(101).moneyBid = 20000;
                       surface->updateSeats();
                   }),
              (QStringList{QStringLiteral("NameChanged: Ada Lovelace bets 200.00 $"),
                           QStringLiteral("ObjectShow: Ada Lovelace bets 200.00 $")}));

    // Cyrano leaves, his seat focused; Ivo sits down in his place. Seated
    // at the table, the user sees no free seats: the seat goes from the
    // reader, the focus passes on to the next seat, and the seat comes back
    // with its new player (renamed first: a reader keeps the old name).
    QApplication::setActiveWindow(controller->view()->window());
    surface->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return surface->hasFocus(); }));
    surface->setFocusedItem(seatOf(103));
    EXPECT_EQ(step("a player leaving",
                   [&] {
                       table->info->players[entryOf(103)] = tessaly::Player(tessaly::JsonReader(QJsonObject{{"Id", 0}}));
                       surface->updateSeats();
                       QCoreApplication::processEvents();
                   }),
              (QStringList{QStringLiteral("NameChanged: Seat 2: Empty"), QStringLiteral("ObjectHide: Seat 2: Empty"),
                           QStringLiteral("StateChanged: demo, 1,250.00 $"), QStringLiteral("Focus: demo, 1,250.00 $")}));
    EXPECT_EQ(step("a player sitting down",
                   [&] {
                       table->info->players[entryOf(0)] = tessaly::Player(tessaly::JsonReader(seated(9, 109)));
                       surface->updateSeats();
                   }),
              (QStringList{QStringLiteral("NameChanged: Ivo, 10,138.85 $"), QStringLiteral("ObjectShow: Ivo, 10,138.85 $")}));

    // A bubble shows, then its words change.
    EXPECT_EQ(step("a bubble", [&] { say(101, QStringLiteral("hello all")); }),
              QStringList{QStringLiteral("ObjectShow: Ada Lovelace says: hello all")});
    EXPECT_EQ(step("the next words", [&] { say(101, QStringLiteral("gl")); }),
              QStringList{QStringLiteral("NameChanged: Ada Lovelace says: gl")});

    // Bo's cards, dealt face down, turned at showdown.
    player(102).cards = tessaly::CardList{nullptr, nullptr};
    surface->updateSeats();
    EXPECT_EQ(step("a card turned",
                   [&] {
                       player(102).cards = tessaly::CardList{card(14, tessaly::CardType::spades), card(13, tessaly::CardType::hearts)};
                       surface->updateSeats();
                   }),
              (QStringList{QStringLiteral("NameChanged: Ace of spades"), QStringLiteral("NameChanged: King of hearts")}));
}

// Ruled: a reader heard the pot label renamed "Pot:  $", with no amount, as
// it hid between hands. It shows with the hand's first pot, is renamed as the
// pot grows, and hides at the hand's end under the amount it read: nothing
// heard of it names no amount.
TEST_F(TableReaderTest, RulingThePotLabelHidesUnderTheAmountItRead)
{
    VARNEL_ON_THE_ACCESSIBILITY_BUS();
    ReaderEvents reader;
    TextItem* label = surface->potAmountLabel();
    const auto step = [&](const char* what, const std::function<void()>& change) {
        SCOPED_TRACE(what);
        reader.clear();
        change();
        QStringList heard;
        for (const QString& event : reader.all())
            if (event.contains(QStringLiteral("Pot")))
                heard << event;
        return heard;
    };
    ASSERT_FALSE(label->isVisible());
    EXPECT_EQ(step("the first pot",
                   [&] {
                       table->info->potDetails = {tessaly::PotDetail::ofAmount(60000)};
                       controller->reloadTableControls();
                   }),
              QStringList{QStringLiteral("ObjectShow: Pot: 600.00 $")});
    EXPECT_EQ(step("a bet into it",
                   [&] {
                       player(101).moneyBid = 20000;
                       controller->reloadTableControls();
                   }),
              QStringList{QStringLiteral("NameChanged: Pot: 800.00 $")});
    EXPECT_EQ(step("the hand's end",
                   [&] {
                       table->info->potDetails.clear();
                       player(101).moneyBid = 0;
                       controller->reloadTableControls();
                   }),
              QStringList{QStringLiteral("ObjectHide: Pot: 800.00 $")});
    EXPECT_FALSE(label->isVisible());
    // The next hand's pot shows under its own amount.
    EXPECT_EQ(step("the next hand's pot",
                   [&] {
                       table->info->potDetails = {tessaly::PotDetail::ofAmount(15000)};
                       controller->reloadTableControls();
                   }),
              (QStringList{QStringLiteral("NameChanged: Pot: 150.00 $"), QStringLiteral("ObjectShow: Pot: 150.00 $")}));
}

// Every item a reader reaches has a name, as the window opens (the first
// item the keyboard lands on among them) and at the player's turn, with the
// bar shown: a reader would say "button" and nothing else.
TEST_F(TableReaderTest, EveryItemAReaderReachesHasAName)
{
    VARNEL_ON_THE_ACCESSIBILITY_BUS();
    const auto unnamed = [&] {
        QStringList out;
        for (PaintedItem* item : surface->accessibleItems()) {
            QAccessibleInterface* reader = surface->accessibleItem(item);
            if (reader->text(QAccessible::Name).trimmed().isEmpty())
                out << QString::fromLatin1(typeid(*item).name()) + u' '
                           + QString::number(reader->role()) + u' ' + QString::number(item->rect().x()) + u','
                           + QString::number(item->rect().y());
        }
        return out;
    };
    EXPECT_EQ(unnamed(), QStringList{}) << "as the window opens";

    auto turn = std::make_unique<tessaly::PlayerTurnChange>(tessaly::JsonReader(QJsonObject{}));
    turn->tableID = 830;
    turn->playerID = seatedUserID;
    turn->highestBet = 200;
    turn->minimumBet = 200;
    controller->tableEvents()->playerTurnChanged(*turn);
    QCoreApplication::processEvents();
    EXPECT_EQ(unnamed(), QStringList{}) << "at the player's turn";
}

// The names say whose a thing is and what state the seat is in.
TEST_F(TableReaderTest, RulingTheNamesSayWhoseAndWhatState)
{
    // Ada to act, with a bounty and a note; Bo the dealer; Di all in.
    controller->table()->info->getPlayerById(101)->bounty = 500;
    surface->setActiveIndex(seatOf(101)->tag());
    surface->updateSeats();
    EXPECT_EQ(seatOf(102)->accessibleName(), QStringLiteral("Bo, 3,225.30 $, dealer"));
    EXPECT_EQ(seatOf(101)->accessibleName(), QStringLiteral("Ada Lovelace, 2,237.65 $, to act, bounty 5.00 $"));

    // Bets and folded piles say whose they are; pots their name and amount.
    player(103).moneyBid = 30000;
    player(103).hasFolded = false;
    surface->updateSeats();
    EXPECT_EQ(surface->chipView(seatOf(103)->tag())->accessibleName(), QStringLiteral("Cyrano de Bergerac bets 300.00 $"));
    EXPECT_EQ(surface->foldCardsView(seatOf(103)->tag())->accessibleName(),
              QStringLiteral("Folded cards of Cyrano de Bergerac"));
    tessaly::PotDetail main = tessaly::PotDetail::ofAmount(120000);
    tessaly::PotDetail side = tessaly::PotDetail::ofAmount(45000);
    side.indexPot = 1;
    table->info->potDetails = {main, side};
    surface->updatePots();
    QStringList pots;
    for (const ChipView* badge : surface->firstPotChipView()->potViews())
        pots << badge->accessibleName();
    EXPECT_EQ(pots, (QStringList{QStringLiteral("Main pot, 1,200.00 $"), QStringLiteral("Side pot 1, 450.00 $")}));

    // A draw game's discard counts are listed with whose they are.
    table->tripleDrawValues.insert(101, {2, 1});
    surface->updateSeats();
    const DrawCountsItem* counts = nullptr;
    for (PaintedItem* item : surface->accessibleItems())
        if (auto* found = dynamic_cast<const DrawCountsItem*>(item); found && found->isVisible())
            counts = found;
    ASSERT_NE(counts, nullptr) << "the counts are listed";
    EXPECT_EQ(counts->accessibleName(), QStringLiteral("Discards of Ada Lovelace: 2, 1"));

    // A picked card is checkable, checked, and says it is picked.
    player(seatedUserID).cards = tessaly::CardList{card(2, tessaly::CardType::clubs), card(9, tessaly::CardType::hearts)};
    surface->updateSeats();
    PokerPlayerCell* mine = surface->myPlayerCell();
    ASSERT_NE(mine, nullptr);
    mine->setCardSelection(true, [](const QList<int>&) {});
    mine->cardsView()->setSelectedIndexes({1});
    QAccessibleInterface* picked = surface->accessibleItem(mine->cardsView()->cardViews().at(1));
    QAccessibleInterface* kept = surface->accessibleItem(mine->cardsView()->cardViews().at(0));
    ASSERT_TRUE(picked && kept);
    EXPECT_EQ(picked->text(QAccessible::Name), QStringLiteral("Your card: 9 of hearts, picked"));
    EXPECT_TRUE(picked->state().checkable);
    EXPECT_TRUE(picked->state().checked);
    EXPECT_EQ(kept->text(QAccessible::Name), QStringLiteral("Your card: 2 of clubs"));
    EXPECT_FALSE(kept->state().checked);

    // The table's name stands apart on the surface; a reader does its own
    // bidi and hears the name without the marks.
    ASSERT_EQ(controller->tableNameLabel()->text().front(), QChar(0x2068));
    EXPECT_EQ(controller->tableNameLabel()->accessibleName(), tessaly::withoutIsolates(controller->tableNameLabel()->text()));
}

// A bubble is the speaker's: put up while the window is covered, before
// the seat is drawn with the player who just sat down there and spoke, it
// stays when the seat is drawn at last.
TEST_F(TableReaderTest, RulingABubbleBelongsToWhoSpokeEvenWhileTheWindowDrawsNothing)
{
    QWidget* window = controller->view()->window();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const qsizetype bo = entryOf(102);
    PokerPlayerCell* seat = seatOf(102);
    ASSERT_NE(seat, nullptr);

    // Covered: the seats wait to be drawn. Gus sits down in Bo's place and
    // speaks at once: his words go up over the seat found by his place.
    const auto shownBy = [&](const QString& words) {
        QList<PokerPlayerCell*> cells;
        for (PokerPlayerCell* cell : surface->playerCells())
            if (cell->chatBubble()->isVisible() && cell->chatBubble()->lastMessage() == u'\u2068' + words + u'\u2069')
                cells << cell;
        return cells;
    };
    window->setUpdatesEnabled(false);
    table->info->players[bo] = tessaly::Player(tessaly::JsonReader(seated(7, 107)));
    surface->updateSeats();
    ASSERT_EQ(seat->content().playerID, 102) << "the seat waits while the window draws nothing";
    say(107, QStringLiteral("evening"));
    EXPECT_EQ(shownBy(QStringLiteral("evening")).size(), 1);

    // Shown again: Gus's seat is drawn, and his words are over it, and over
    // no other.
    window->setUpdatesEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return seatOf(107) != nullptr; }, 5000));
    PokerPlayerCell* gus = seatOf(107);
    EXPECT_EQ(shownBy(QStringLiteral("evening")), QList<PokerPlayerCell*>{gus});
    EXPECT_EQ(gus->chatBubble()->accessibleName(), QStringLiteral("Gus says: evening"));
    // Someone else in the seat: the words go.
    table->info->players[entryOf(107)] = tessaly::Player(tessaly::JsonReader(seated(8, 108)));
    surface->updateSeats();
    EXPECT_TRUE(shownBy(QStringLiteral("evening")).isEmpty());
    EXPECT_FALSE(gus->chatBubble()->lastMessage().has_value());
}

// The window's own buttons are painted by the surface too: a language
// switch renames each shown one, and the reader hears the new name as it
// would a button widget's; the hidden rabbit-hunting button is not heard.
// So in a window covered by others (its controls wait for its next paint):
// a reader lists its buttons all the same.
TEST_F(TableReaderTest, ALanguageSwitchIsToldAsTheWindowsButtonsNewNames)
{
    VARNEL_ON_THE_ACCESSIBILITY_BUS();
    TableWindowChrome* chrome = controller->chrome();
    const QString rabbitBefore = chrome->askRabbitHuntingButton()->accessibleName();
    controller->view()->window()->setUpdatesEnabled(false);
    ReaderEvents reader;
    tessaly::Settings::shared().setLanguage(QStringLiteral("de"));
    tessaly::postNotification(tessaly::NotificationNames::languageChange);
    const QStringList heard = reader.all();
    ASSERT_EQ(tessaly::LocalizationKeys::sitout(), QStringLiteral("Aussetzen"));
    for (const ButtonItem* button : {chrome->buyChipsBtn(), chrome->leaveBtn(), chrome->backOrSitoutBtn(),
                                     chrome->leaveSeatButton()}) {
        ASSERT_TRUE(button->isVisible());
        EXPECT_TRUE(heard.contains(QStringLiteral("NameChanged: ") + button->accessibleName())) << heard.join(u'|').toStdString();
    }
    EXPECT_EQ(chrome->leaveSeatButton()->accessibleName(), tessaly::LocalizationKeys::leaveSeat());
    EXPECT_EQ(chrome->buyChipsBtn()->accessibleName(), tessaly::LocalizationKeys::addChips());
    ASSERT_FALSE(chrome->askRabbitHuntingButton()->isVisible());
    EXPECT_NE(chrome->askRabbitHuntingButton()->accessibleName(), rabbitBefore) << "renamed, unheard";
    for (const QString& event : heard)
        EXPECT_FALSE(event.endsWith(chrome->askRabbitHuntingButton()->accessibleName())) << event.toStdString();
}


// The turn as the server gives it: whose, and the highest bet to meet.
std::unique_ptr<tessaly::PlayerTurnChange> turnAt(qint64 tableID, qint64 player, qint64 highest)
{
    auto turn = std::make_unique<tessaly::PlayerTurnChange>(tessaly::JsonReader(QJsonObject{}));
    turn->tableID = tableID;
    turn->playerID = player;
    turn->highestBet = highest;
    turn->minimumBet = highest;
    return turn;
}

// A blind player hears his own cards once as they are dealt, his hand each
// time the board changes it, his cards again with his turn, and his clock
// at fixed points before it runs out and as the time bank takes over.
TEST_F(TableReaderTest, ThePlayerHearsHisCardsHisHandAndHisClock)
{
    VARNEL_ON_THE_ACCESSIBILITY_BUS();
    QWidget* window = controller->view()->window();
    window->show();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto mine = turnAt(830, seatedUserID, 40000);
    mine->serial = 1;
    mine->timeToPlay = 15;
    const auto clockAt = [&](double seconds, bool bank = false) {
        mine->timeLeft = seconds;
        mine->timeBank = bank;
        controller->announcements()->clock(*mine);
    };
    const auto strength = [&](tessaly::HandType type) {
        table->info->handStrength = std::make_shared<tessaly::HandStrength>(type, tessaly::CardList{});
        controller->tableEvents()->handTypeReceived(830);
    };
    const QString cards = QStringLiteral("Your cards: King of hearts, Queen of hearts.");
    struct Step {
        const char* what;
        std::function<void()> event;
        std::function<QStringList()> spoken;
    };
    const Step steps[] = {
        {"his cards dealt",
         [&] {
             player(seatedUserID).cards =
                 tessaly::CardList{card(13, tessaly::CardType::hearts), card(12, tessaly::CardType::hearts)};
             controller->tableEvents()->myCardsDealt(tessaly::JsonReader(QJsonObject{{"IdTable", 830}}));
         },
         [&] { return QStringList{cards}; }},
        {"the same cards in a snapshot",
         [&] { controller->tableEvents()->tableInfoReceived(*table->info); }, [] { return QStringList{}; }},
        {"a pair on the flop", [&] { strength(tessaly::HandType::pair); },
         [&] { return QStringList{QStringLiteral("Your hand: ") + table->handStrengthString() + u'.'}; }},
        {"the turn card leaves the pair", [&] { strength(tessaly::HandType::pair); }, [] { return QStringList{}; }},
        {"two pair on the river", [&] { strength(tessaly::HandType::twopair); },
         [&] { return QStringList{QStringLiteral("Your hand: ") + table->handStrengthString() + u'.'}; }},
        {"his turn", [&] { controller->tableEvents()->playerTurnChanged(*mine); },
         [&] { return QStringList{QStringLiteral("Your turn, 400.00 $ to call. ") + cards}; }},
        {"15 seconds left", [&] { clockAt(15); }, [] { return QStringList{}; }},
        {"11 seconds left", [&] { clockAt(11); }, [] { return QStringList{}; }},
        {"10 seconds left", [&] { clockAt(9.9); }, [] { return QStringList{QStringLiteral("10 seconds left.")}; }},
        {"9 seconds left", [&] { clockAt(8.9); }, [] { return QStringList{}; }},
        {"5 seconds left", [&] { clockAt(4.95); }, [] { return QStringList{QStringLiteral("5 seconds left.")}; }},
        {"the time bank", [&] { clockAt(20, true); },
         [] { return QStringList{QStringLiteral("Time bank started, 20 seconds.")}; }},
        {"19 seconds of the bank", [&] { clockAt(19, true); }, [] { return QStringList{}; }},
        {"10 seconds of the bank", [&] { clockAt(10, true); },
         [] { return QStringList{QStringLiteral("10 seconds left.")}; }},
        {"run out", [&] { clockAt(0, true); }, [] { return QStringList{}; }},
        {"played: the clock is not his any more",
         [&] {
             mine->played = true;
             clockAt(4, true);
         },
         [] { return QStringList{}; }},
        {"a new turn starting below a point tells it not",
         [&] {
             mine = turnAt(830, seatedUserID, 0);
             mine->serial = 2;
             clockAt(7);
         },
         [] { return QStringList{}; }},
        {"but the next point", [&] { clockAt(4.9); }, [] { return QStringList{QStringLiteral("5 seconds left.")}; }},
        {"another player's clock", [&] {
             auto other = turnAt(830, 101, 0);
             other->serial = 3;
             other->timeLeft = 4;
             controller->announcements()->clock(*other);
         },
         [] { return QStringList{}; }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ReaderEvents reader;
        step.event();
        clock().advance(0);
        EXPECT_EQ(reader.spoken(), step.spoken());
    }
}

// Ruled: the notice of the player's turn read his seat's bet, the bar the
// turn's amounts; behind its server the seat still showed the bet he had
// matched, and the notice said he could check while the bar said "Call
// 0.40 $". The notice reads the amounts the bar shows.
TEST_F(TableReaderTest, RulingHisTurnIsToldWithTheAmountsTheBarShows)
{
    VARNEL_ON_THE_ACCESSIBILITY_BUS();
    QWidget* window = controller->view()->window();
    window->show();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    player(seatedUserID).moneyBid = 60;
    auto mine = turnAt(830, seatedUserID, 60);
    mine->playerAlreadyBet = 20;
    mine->serial = 1;
    ReaderEvents reader;
    controller->tableEvents()->playerTurnChanged(*mine);
    clock().advance(0);
    ASSERT_EQ(reader.spoken().size(), 1);
    EXPECT_TRUE(reader.spoken().first().startsWith(QStringLiteral("Your turn, 0.40 $ to call.")))
        << reader.spoken().first().toStdString();
}

// His cards are items of his seat: Tab reaches them right after the seat,
// a reader finds them in it, named as his; another player's are not stops.
TEST_F(TableReaderTest, HisCardsAreItemsOfHisSeatThatTabReaches)
{
    QWidget* window = controller->view()->window();
    window->show();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    player(seatedUserID).cards = tessaly::CardList{card(13, tessaly::CardType::hearts), card(9, tessaly::CardType::clubs)};
    player(102).cards = tessaly::CardList{nullptr, nullptr};
    surface->updateSeats();
    PokerPlayerCell* mine = surface->myPlayerCell();
    ASSERT_NE(mine, nullptr);
    surface->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return surface->hasFocus(); }));
    surface->setFocusedItem(mine);
    QStringList walked;
    for (int press = 0; press < 2; ++press) {
        QTest::keyClick(surface, Qt::Key_Tab);
        PaintedItem* at = surface->focusedItem();
        ASSERT_NE(at, nullptr);
        walked << at->accessibleName();
        QAccessibleInterface* reader = surface->accessibleItem(at);
        ASSERT_NE(reader, nullptr);
        EXPECT_TRUE(reader->state().focusable);
        EXPECT_EQ(reader->parent(), surface->accessibleItem(mine)) << "found in his seat";
    }
    EXPECT_EQ(walked, (QStringList{QStringLiteral("Your card: King of hearts"), QStringLiteral("Your card: 9 of clubs")}));
    for (PaintedItem* item : seatOf(102)->cardsView()->cardViews())
        EXPECT_FALSE(item->takesFocus()) << "Bo's hidden cards";
}

// Only the table in front talks: a table in the back tells only what asks
// the player himself (his turn, his clock), naming itself; its hand goes on
// unheard. The table in front tells everything.
TEST_F(TableReaderTest, OnlyTheTableInFrontTellsItsHand)
{
    VARNEL_ON_THE_ACCESSIBILITY_BUS();
    GameViewController* back = open(831, 6, 4);
    QWidget* behind = back->view()->window();
    behind->show();
    QWidget* front = controller->view()->window();
    front->show();
    QApplication::setActiveWindow(front);
    ASSERT_TRUE(QTest::qWaitForWindowActive(front));
    const auto chat = [](GameViewController* at, qint64 table, const QString& words) {
        tessaly::ServerMsg line;
        line.IdTable = table;
        line.IdPlayer = 101;
        line.text = words;
        at->tableEvents()->chatMessageReceived(line);
    };
    struct Step {
        const char* what;
        std::function<void()> event;
        QStringList spoken;
    };
    const Step steps[] = {
        {"another player's turn at the back", [&] { back->tableEvents()->playerTurnChanged(*turnAt(831, 102, 400)); },
         {}},
        {"a chat line at the back", [&] { chat(back, 831, QStringLiteral("gl")); }, {}},
        {"a chat line in front", [&] { chat(controller, 830, QStringLiteral("hi")); },
         {QStringLiteral("Ada Lovelace says: hi.")}},
        {"his turn at the back", [&] { back->tableEvents()->playerTurnChanged(*turnAt(831, seatedUserID, 40000)); },
         {QStringLiteral("Table Birch: Your turn, 400.00 $ to call.")}},
        {"his clock at the back",
         [&] {
             auto mine = turnAt(831, seatedUserID, 40000);
             mine->serial = 9;
             mine->timeLeft = 12;
             back->announcements()->clock(*mine);
             mine->timeLeft = 9.5;
             back->announcements()->clock(*mine);
         },
         {QStringLiteral("Table Birch: 10 seconds left.")}},
        {"another player's turn in front", [&] { controller->tableEvents()->playerTurnChanged(*turnAt(830, 102, 400)); },
         {QStringLiteral("Bo to act.")}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ReaderEvents reader;
        step.event();
        clock().advance(0);
        EXPECT_EQ(reader.spoken(), step.spoken);
    }
}

// ---------------------------------------------------------------------------
// The accessibility bus, as a screen reader listens to it.

// Heard on the accessibility bus: the objects whose names changed, as
// PropertyChange tells them, and whether the registry has passed a listener
// on.
class BusListener : public QObject {
    Q_OBJECT
public:
    struct Changed {
        QString service;
        QString path;
        // The new name, where the event carries it as text (Qt 6.4 sends a
        // reference to the object instead: the reader asks it its name).
        QString name;
    };
    QList<Changed> changed;
    // The objects that began to show, as a reader hears them.
    QList<Changed> shown;
    bool registered = false;

public slots:
    void propertyChanged(const QDBusMessage& message)
    {
        const QList<QVariant> args = message.arguments();
        if (args.size() < 4 || args.at(0).toString() != QStringLiteral("accessible-name"))
            return;
        const QVariant value = qvariant_cast<QDBusVariant>(args.at(3)).variant();
        changed.append({message.service(), message.path(),
                        value.metaType() == QMetaType::fromType<QString>() ? value.toString() : QString()});
    }
    void listenerRegistered(const QDBusMessage&) { registered = true; }
    void stateChanged(const QDBusMessage& message)
    {
        const QList<QVariant> args = message.arguments();
        if (args.size() >= 2 && args.at(0).toString() == QStringLiteral("showing") && args.at(1).toInt() == 1)
            shown.append({message.service(), message.path(), QString()});
    }
};

// A reader's own connection to the accessibility bus, asking the registry
// for the events given (as its library writes them on the bus) and hearing
// them on the listener; false, with the reason, where it cannot.
::testing::AssertionResult listenAsAReader(QDBusConnection& bus, BusListener& listener, const QStringList& events)
{
    QDBusConnection session = QDBusConnection::sessionBus();
    const QDBusReply<QString> address = session.call(QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"),
        QStringLiteral("GetAddress")));
    if (!address.isValid())
        return ::testing::AssertionFailure() << address.error().message().toStdString();
    bus = QDBusConnection::connectToBus(address.value(), QStringLiteral("varnel-reader"));
    if (!bus.isConnected())
        return ::testing::AssertionFailure() << "no connection to the accessibility bus";
    bus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"),
                &listener, SLOT(propertyChanged(QDBusMessage)));
    bus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"),
                &listener, SLOT(stateChanged(QDBusMessage)));
    bus.connect(QString(), QStringLiteral("/org/a11y/atspi/registry"), QStringLiteral("org.a11y.atspi.Registry"),
                QStringLiteral("EventListenerRegistered"), &listener, SLOT(listenerRegistered(QDBusMessage)));
    for (const QString& event : events) {
        listener.registered = false;
        QDBusMessage registerEvent = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
        registerEvent << event << QStringList() << QString();
        const QDBusMessage registered = bus.call(registerEvent);
        if (registered.type() == QDBusMessage::ErrorMessage)
            return ::testing::AssertionFailure() << registered.errorMessage().toStdString();
        if (!QTest::qWaitFor([&] { return listener.registered; }, 10000))
            return ::testing::AssertionFailure() << "the registry told nobody";
    }
    // The bridge has heard of the listener by now, as the registry told it
    // when it told this reader.
    QTest::qWait(300);
    return ::testing::AssertionSuccess();
}

// A property of an object on the bus, as a reader asks for it; the bridge
// answers on this thread, so the call waits with its events running.
QVariant askOnTheBus(QDBusConnection& bus, const BusListener::Changed& object, const QString& interface,
                     const QString& method, const QString& property = {})
{
    QDBusMessage ask = property.isEmpty()
                           ? QDBusMessage::createMethodCall(object.service, object.path, interface, method)
                           : QDBusMessage::createMethodCall(object.service, object.path,
                                                            QStringLiteral("org.freedesktop.DBus.Properties"),
                                                            QStringLiteral("Get"));
    if (!property.isEmpty())
        ask << interface << property;
    const QDBusMessage answer = bus.call(ask, QDBus::BlockWithGui, 5000);
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty())
        return {};
    const QVariant value = answer.arguments().first();
    return value.canConvert<QDBusVariant>() ? qvariant_cast<QDBusVariant>(value).variant() : value;
}

// A screen reader on the accessibility bus: the hand is dealt, a stack
// changes with a bet, and the reader hears which seat changed its name and
// reads the new one from it, without walking the tree again.
TEST_F(TableReaderTest, AScreenReaderOnTheAccessibilityBusHearsASeatsNewName)
{
    VARNEL_ON_THE_ACCESSIBILITY_BUS();
    QDBusConnection bus(QStringLiteral("none"));
    BusListener listener;
    // As a screen reader starts: it asks for the name changes.
    ASSERT_TRUE(listenAsAReader(bus, listener, {QStringLiteral("Object:PropertyChange:AccessibleName")}));

    QWidget* window = controller->view()->window();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // A hand dealt: cards in every hand, a flop.
    for (tessaly::Player& each : table->info->players)
        if (each.id != 0)
            each.cards = each.id == seatedUserID
                             ? tessaly::CardList{card(14, tessaly::CardType::spades), card(14, tessaly::CardType::hearts)}
                             : tessaly::CardList{nullptr, nullptr};
    table->info->publicCards = {card(10, tessaly::CardType::clubs), card(11, tessaly::CardType::diamonds),
                                card(2, tessaly::CardType::spades)};
    surface->updateSeats();
    surface->updateBoard();
    listener.changed.clear();

    // Bo bets 80: his stack goes down by it. The reader hears which object
    // changed its name and reads that object's name, as it does to keep its
    // copy of the tree.
    player(102).money -= 8000;
    player(102).moneyBid = 8000;
    surface->updateSeats();
    const auto heardNames = [&] {
        QStringList names;
        // A copy: asking the bus runs events, which may add to the list.
        const QList<BusListener::Changed> changes = listener.changed;
        for (const BusListener::Changed& change : changes) {
            if (!change.name.isEmpty()) {
                names << change.name;
                continue;
            }
            names << askOnTheBus(bus, change, QStringLiteral("org.a11y.atspi.Accessible"), QString(),
                                 QStringLiteral("Name"))
                         .toString();
        }
        return names;
    };
    QStringList heard;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            heard = heardNames();
            return heard.contains(QStringLiteral("Bo, 3,145.30 $, dealer"));
        },
        10000))
        << "heard: " << heard.join(QStringLiteral(" | ")).toStdString();
}

// A blind player follows the hand wherever the keyboard is: each event is
// spoken once, as a reader speaks a notification that shows (the role an
// AT-SPI reader speaks on its showing, whatever has the focus): the others'
// actions and the board from the dealer's history, the pots, a chat line,
// whose turn it is and, at the player's own, the amount to call, in the
// player's language. Events of one batch are one notification, so that
// none cuts another short.
TEST_F(TableReaderTest, RulingAReaderHearsTheHandAsNotificationsWhateverHasTheFocus)
{
    VARNEL_ON_THE_ACCESSIBILITY_BUS();
    QDBusConnection bus(QStringLiteral("none"));
    BusListener listener;
    ASSERT_TRUE(listenAsAReader(bus, listener, {QStringLiteral("Object:StateChanged:Showing")}));
    QWidget* window = controller->view()->window();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // The table in front: the one that tells all of its hand.
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The keyboard in the chat's field, where a turn does not take it.
    const auto turnOf = [&](qint64 player, qint64 highest) {
        auto turn = std::make_unique<tessaly::PlayerTurnChange>(tessaly::JsonReader(QJsonObject{}));
        turn->tableID = 830;
        turn->playerID = player;
        turn->highestBet = highest;
        turn->minimumBet = highest;
        return turn;
    };
    // The notifications that showed (other things show too: a bubble), each
    // read as a reader reads it when it hears the showing.
    QStringList spoken;
    const auto readShown = [&] {
        // Taken first: asking the bus runs events, and more may come.
        const QList<BusListener::Changed> shown = std::exchange(listener.shown, {});
        for (const BusListener::Changed& object : shown) {
            const uint role = askOnTheBus(bus, object, QStringLiteral("org.a11y.atspi.Accessible"),
                                          QStringLiteral("GetRole"))
                                  .toUInt();
            // ATSPI_ROLE_NOTIFICATION: the role a reader speaks as it shows.
            if (role == 101)
                spoken << askOnTheBus(bus, object, QStringLiteral("org.a11y.atspi.Accessible"), QString(),
                                      QStringLiteral("Name"))
                              .toString();
        }
    };
    const auto heard = [&](int count) {
        spoken.clear();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                readShown();
                return spoken.size() >= count;
            },
            10000))
            << "heard " << spoken.size() << " of " << count;
        return spoken;
    };
    struct Step {
        const char* what;
        std::function<void()> event;
        QStringList spoken;
    };
    const Step steps[] = {
        {"Bo's raise and Ada's turn, one batch",
         [&] {
             tessaly::ServerMsg raise;
             raise.IdTable = 830;
             raise.IdPlayer = 102;
             raise.MsgTypeValue = 17;
             raise.Value = 40000;
             if (auto line = tessaly::DealerChatItem::playerAction(raise))
                 table->addDealerChatItem(std::move(*line));
             controller->tableEvents()->playerTurnChanged(*turnOf(101, 40000));
         },
         {}},
        {"the pot", [&] {
             table->info->potDetails = {tessaly::PotDetail::ofAmount(120000)};
             controller->tableEvents()->potsChanged(table->info->potDetails, 830);
         },
         {QStringLiteral("Main pot, 1,200.00 $.")}},
        {"the player's own cards dealt", [&] {
             player(seatedUserID).cards =
                 tessaly::CardList{card(13, tessaly::CardType::hearts), card(12, tessaly::CardType::hearts)};
             controller->tableEvents()->myCardsDealt(tessaly::JsonReader(QJsonObject{{"IdTable", 830}}));
             // A snapshot of the same hand tells them no second time.
             controller->tableEvents()->tableInfoReceived(*table->info);
         },
         {QStringLiteral("Your cards: King of hearts, Queen of hearts.")}},
        {"the board", [&] {
             const tessaly::GameStatus flop(tessaly::GameStatusType::Flop,
                                            tessaly::JsonReader(QJsonObject{{"IdTable", 830}}));
             table->addDealerChatItem(tessaly::DealerChatItem::boardCards(flop));
             table->info->publicCards = {card(14, tessaly::CardType::spades), card(10, tessaly::CardType::hearts)};
             controller->tableEvents()->gameStatusChanged(flop);
         },
         {tessaly::LocalizationKeys::dealerGame() + QStringLiteral(": Flop. Board: Ace of spades, 10 of hearts.")}},
        {"a round that deals no card", [&] {
             controller->tableEvents()->gameStatusChanged(tessaly::GameStatus(
                 tessaly::GameStatusType::Flop, tessaly::JsonReader(QJsonObject{{"IdTable", 830}})));
             say(102, QStringLiteral("hm"));
         },
         {QStringLiteral("Bo says: hm.")}},
        {"a chat line", [&] { say(103, QStringLiteral("nice hand")); },
         {QStringLiteral("Cyrano de Bergerac says: nice hand.")}},
        {"the player's own turn", [&] { controller->tableEvents()->playerTurnChanged(*turnOf(seatedUserID, 40000)); },
         {QStringLiteral("Your turn, 400.00 $ to call. Your cards: King of hearts, Queen of hearts.")}},
        {"in French", [&] {
             tessaly::Settings::shared().setLanguage(QStringLiteral("fr"));
             tessaly::postNotification(tessaly::NotificationNames::languageChange);
             // What was told in English goes with the switch, not left standing.
             const ReaderNotice* notice = controller->announcements()->notice();
             ASSERT_NE(notice, nullptr);
             EXPECT_FALSE(notice->isVisible());
             EXPECT_TRUE(notice->accessibleName().isEmpty()) << notice->accessibleName().toStdString();
             controller->tableEvents()->playerTurnChanged(*turnOf(101, 40000));
         },
         {QStringLiteral("Ada Lovelace doit jouer.")}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        listener.shown.clear();
        step.event();
        clock().advance(0);
        const QStringList spoken = heard(1);
        if (step.spoken.isEmpty()) {
            // The raise's line as the dealer's history has it, then the turn.
            ASSERT_EQ(spoken.size(), 1);
            EXPECT_TRUE(spoken.first().startsWith(QStringLiteral("Bo: "))) << spoken.first().toStdString();
            EXPECT_TRUE(spoken.first().endsWith(QStringLiteral(". Ada Lovelace to act."))) << spoken.first().toStdString();
        } else {
            EXPECT_EQ(spoken, step.spoken);
        }
    }
    // Each event spoken once: a repeat of one would come before the next.
    controller->tableEvents()->playerTurnChanged(*turnOf(102, 40000));
    clock().advance(1000);
    EXPECT_EQ(heard(1), QStringList{QStringLiteral("Bo doit jouer.")});
}

} // namespace
} // namespace varnel::testing

#include "TableReaderTest.moc"
