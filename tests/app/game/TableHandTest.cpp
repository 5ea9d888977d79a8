// A whole hand at an open table window, pushed by the scripted server: the
// hole cards dealt (faces for the user, backs for the others), the board
// street by street, the bets flying into the pot and the pot to its winner;
// at the end of the hand the surface holds nothing it did not hold before.
#include "app/game/GameViewController.h"
#include "app/game/MacGameContainerView.h"
#include "app/shell/WindowRegistry.h"
#include "app/table/ChipView.h"
#include "app/table/PlayerCardContainer.h"
#include "app/table/PokerPlayerCell.h"
#include "app/table/PokerTableCardsCollection.h"
#include "app/table/PotsView.h"
#include "app/table/SingleCardView.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/support/TableSession.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace varnel::testing {
namespace {

// The message types a frame's batch carries.
QList<int> typesIn(const QByteArray& frame)
{
    QList<int> types;
    for (const QJsonValue& message : QJsonDocument::fromJson(frame).object().value("ServerMsg").toArray())
        types << message.toObject().value("MsgType").toInt();
    return types;
}

class TableHandTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        QFile file(QStringLiteral(VARNEL_SOURCE_DIR "/tests/scenarios/demo.json"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        launchAndLogIn(file.readAll());
        // The session's tables count in euros.
        useEuros();
    }

    tessaly::testing::TableSession session;
    qsizetype next_ = 0;
};

TEST_F(TableHandTest, AHandDealsTheCardsFillsTheBoardAndPaysTheWinner)
{
    const qint64 me = tessaly::UserManager::shared().currentUser()->id;
    session = tessaly::testing::tableSession(1, 1, me);
    const qint64 tableID = session.tableIds.first();
    for (const QByteArray& frame : session.openingFrames)
        server.sendText(QString::fromUtf8(frame));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto table = tessaly::TableManager::shared().activeTableWithId(tableID);
            return table && table->info && table->info->players.size() == 6;
        },
        5000));
    delegate->windows().openPokerWindow(tableID);
    GameViewController* controller = nullptr;
    for (GameViewController* candidate : delegate->windows().pokerControllers())
        if (candidate->currentTableID() == tableID)
            controller = candidate;
    ASSERT_NE(controller, nullptr);
    controller->view()->window()->resize(1000, 760);
    QCoreApplication::processEvents();
    MacGameContainerView* surface = controller->gameContainerView();
    // Its widgets and painted items.
    const auto widgets = [&] { return surface->findChildren<QWidget*>().size() + qsizetype(surface->stacked().size()); };
    const auto table = [&] { return tessaly::TableManager::shared().activeTableWithId(tableID); };
    const auto waitFor = [&](const std::function<bool()>& condition) {
        return QTest::qWaitFor(
            [&] {
                clock().advance(0);
                return condition();
            },
            5000);
    };

    // Sends the hand's frames up to the first that carries the type.
    const auto sendUpTo = [&](int type) {
        while (next_ < session.handFrames.size()) {
            const QByteArray frame = session.handFrames.at(next_++);
            server.sendText(QString::fromUtf8(frame));
            if (typesIn(frame).contains(type))
                return true;
        }
        return false;
    };
    // The deal: two faces for the user, two backs for every other seat.
    ASSERT_TRUE(sendUpTo(22));
    PokerPlayerCell* mine = nullptr;
    ASSERT_TRUE(waitFor([&] {
        mine = surface->myPlayerCell();
        return mine && mine->cardsView()->cardViews().size() == 2;
    }));
    EXPECT_EQ(mine->cellPosition(), tessaly::CellPosition::f);
    EXPECT_TRUE(mine->cardsView()->isVisible());
    for (SingleCardView* card : mine->cardsView()->cardViews())
        EXPECT_NE(card->card(), nullptr);
    int others = 0;
    for (PokerPlayerCell* cell : surface->playerCells()) {
        if (cell == mine || cell->isEmpty() || !cell->isVisible())
            continue;
        ++others;
        ASSERT_EQ(cell->cardsView()->cardViews().size(), 2) << cell->tag();
        for (SingleCardView* card : cell->cardsView()->cardViews())
            EXPECT_EQ(card->card(), nullptr) << cell->tag();
    }
    EXPECT_GE(others, 4);
    const qsizetype dealt = widgets();

    // The bets of the first round fly into the pot when the flop comes.
    ASSERT_TRUE(sendUpTo(27));
    ASSERT_TRUE(waitFor([&] { return !surface->flyingChips().isEmpty(); }));
    for (ChipView* chip : surface->flyingChips())
        EXPECT_GT(chip->moneyAmount(), 0);
    clock().advance(MacGameContainerView::chipsToPotMs + MacGameContainerView::chipRemovalMs);
    flushDeletes();
    EXPECT_TRUE(surface->flyingChips().isEmpty());
    for (ChipView* chip : surface->playerChipViews())
        EXPECT_EQ(chip->moneyAmount(), 0);
    ASSERT_TRUE(waitFor([&] { return surface->firstPotChipView()->potViews().size() == 1; }));

    // The flop came with the pot; then the turn and the river.
    ASSERT_TRUE(waitFor([&] { return surface->communityCardsCollection()->itemCount() == 3; }));
    for (int cards : {4, 5}) {
        ASSERT_TRUE(sendUpTo(4));
        ASSERT_TRUE(waitFor([&] { return surface->communityCardsCollection()->itemCount() == cards; })) << cards;
    }

    // The showdown: the pot flies to its winner and leaves the table.
    ASSERT_TRUE(sendUpTo(30));
    ASSERT_TRUE(waitFor([&] { return !surface->flyingChips().isEmpty(); }));
    EXPECT_TRUE(table()->info->potDetails.isEmpty());
    clock().advance(MacGameContainerView::chipsToSeatMs);
    flushDeletes();
    EXPECT_TRUE(surface->flyingChips().isEmpty());

    // The hand ends: an empty board, no cards, nothing left over.
    ASSERT_TRUE(sendUpTo(81));
    ASSERT_TRUE(waitFor([&] { return surface->communityCardsCollection()->itemCount() == 0; }));
    clock().advance(1000);
    flushDeletes();
    EXPECT_FALSE(mine->cardsView()->isVisible());
    EXPECT_FALSE(surface->firstPotChipView()->isVisible());
    EXPECT_TRUE(surface->flyingChips().isEmpty());
    // Since the deal only the board's five places and one pot badge were
    // made, once, to be used again next hand: no stray widget or item.
    EXPECT_EQ(widgets(), dealt + 6);
}

} // namespace
} // namespace varnel::testing
