// The table window drawn at each size class with six and with ten players:
// every seat whole inside the window and clear of the others. With
// VARNEL_SCREENSHOT_DIR set, each window is also written there as a PNG (the
// screenshots script does so).
#include "app/game/GameViewController.h"
#include "app/game/MacGameContainerView.h"
#include "app/controls/FittingImage.h"
#include "app/table/ChatBubble.h"
#include "app/table/PokerPlayerCell.h"
#include "engine/foundation/Currency.h"
#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "tests/app/shell/ShellFixture.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>

namespace varnel::testing {
namespace {

constexpr qint64 userID = 1001;

QJsonObject seated(int index, qint64 id)
{
    static const char* names[] = {"demo", "Ada Lovelace", "Bo", "Cyrano de Bergerac", "Di", "Eve", "Finn", "Gus", "Hana", "Ivo"};
    QJsonObject player{{"Id", id}, {"Name", names[index % 10]}, {"Money", 125000 + index * 98765}, {"Status", 1}};
    if (index == 2)
        player.insert("IsDealer", true);
    if (index == 3)
        player.insert("Mark", true);
    if (index == 4) {
        player.insert("Money", 0);
        player.insert("MoneyBid", 5000);
    }
    if (index == 5)
        player.insert("Status", 2);
    return player;
}

class TablePicturesTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        launch();
        tessaly::Currency chips;
        chips.id = 1;
        chips.multiplier = 100;
        chips.decimalsVisible = 2;
        chips.symbol = QStringLiteral("$");
        tessaly::Skin::shared().updateCurrencies({chips, tessaly::Currency::tournamentCurrency()});
        tessaly::UserManager::shared().setCurrentUser(
            tessaly::User(tessaly::JsonReader(QJsonObject{{"Id", userID}, {"Username", "demo"}})));
    }

    GameViewController* open(qint64 tableID, int seats, int players)
    {
        QJsonArray list;
        for (int i = 0; i < seats; ++i)
            list.append(i < players ? seated(i, i == 0 ? userID : 100 + i) : QJsonObject{{"Id", 0}});
        auto table = std::make_shared<tessaly::ActiveTableModel>(std::make_shared<tessaly::LobbyTable>(tessaly::JsonReader(
            QJsonObject{{"Id", tableID}, {"Name", "Birch"}, {"Variant2", 1}, {"Limit", 2}, {"MaxPlayers", seats},
                        {"Blind", 50}, {"Currency", 1}})));
        table->tableID = tableID;
        table->info = std::make_shared<tessaly::TableInfo>(
            tessaly::JsonReader(QJsonObject{{"Id", tableID}, {"HandNumber", 7}, {"Players", list}}));
        tessaly::TableManager::shared().activeTables.push_back(table);
        delegate->windows().openPokerWindow(tableID);
        return delegate->windows().pokerControllers().constLast();
    }
};

TEST_F(TablePicturesTest, EverySeatIsWholeAndClearOfTheOthersAtEverySize)
{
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
    const QString directory = qEnvironmentVariable("VARNEL_SCREENSHOT_DIR");
    qint64 tableID = 500;
    for (int seats : {6, 10}) {
        for (const Frame& frame : frames) {
            SCOPED_TRACE(::testing::Message() << seats << " seats, " << frame.name);
            GameViewController* controller = open(++tableID, seats, seats);
            QWidget* window = controller->view()->window();
            window->resize(frame.size);
            ASSERT_TRUE(QTest::qWaitFor([&] { return controller->gameSize() == frame.expected; }, 2000));
            MacGameContainerView* surface = controller->gameContainerView();
            if (PokerPlayerCell* talker = surface->playerCell(1))
                talker->showChatMessage(QStringLiteral("Nice hand!"));
            QCoreApplication::processEvents();

            const QRect inside = controller->view()->rect();
            QList<QRect> shown;
            for (PokerPlayerCell* cell : surface->playerCells()) {
                if (!cell->isVisible())
                    continue;
                const QRect seat(cell->mapTo(controller->view(), QPoint()), cell->size());
                EXPECT_TRUE(inside.contains(seat)) << "seat " << cell->tag();
                for (const QRect& other : std::as_const(shown))
                    EXPECT_FALSE(seat.intersects(other)) << "seat " << cell->tag();
                shown << seat;
                for (QWidget* part : {static_cast<QWidget*>(cell->dealerButton()), static_cast<QWidget*>(cell->chatBubble())}) {
                    if (part->isVisible())
                        EXPECT_TRUE(inside.contains(QRect(part->mapTo(controller->view(), QPoint()), part->size())))
                            << "seat " << cell->tag();
                }
            }
            EXPECT_EQ(shown.size(), seats);

            if (!directory.isEmpty()) {
                QDir().mkpath(directory);
                const QString file = QDir(directory).filePath(QStringLiteral("table-%1-%2-players.png").arg(frame.name).arg(seats));
                EXPECT_TRUE(window->grab().save(file)) << file.toStdString();
            }
            window->hide();
        }
    }
}

} // namespace
} // namespace varnel::testing
