// A player at the scripted server's tables, clicking as he would: he takes
// the free seat of a cash table, sits out and comes back, each time on the
// server's answer; at a tournament table he answers the rebuy question, and
// the add-on question the server asks next.
#include "app/controls/ButtonItem.h"
#include "app/controls/TextItem.h"
#include "app/game/MacGameContainerView.h"
#include "app/game/MacGamePopupView.h"
#include "app/game/TableQuestions.h"
#include "app/game/TableWindowChrome.h"
#include "app/table/PokerPlayerCell.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Skin.h"
#include "engine/table/TableInfo.h"
#include "tests/app/game/ShownControls.h"
#include "tests/app/game/TableWindowFixture.h"
#include "tests/support/widgets/ItemClicks.h"

namespace varnel::testing {
namespace {

constexpr qint64 tournamentTable = 303;
constexpr qint64 tournamentID = 77;
constexpr int freeSeat = 2;

QJsonObject statusOf(qint64 tableID, int status)
{
    return {{"MsgType", 44}, {"IdTable", tableID}, {"IdPlayer", userID}, {"Value", status}};
}

QJsonObject step(const QJsonObject& expect, const QJsonArray& frames)
{
    return {{"expect", expect}, {"actions", QJsonArray{QJsonObject{{"serverMsg", frames}}}}};
}

// The demo's table server, which also seats the player on his seat request,
// answers his seat status requests, seats him at the tournament table he
// joins, and offers him the add-on once he has taken a rebuy.
QByteArray seatingScenario()
{
    QJsonObject demo = QJsonDocument::fromJson(scenario()).object();
    QJsonArray steps = demo.value("steps").toArray();
    const QJsonObject seated{
        {"MsgType", 46},
        {"IdTable", publicTable},
        {"Value", freeSeat},
        {"PlayerData", QJsonObject{{"Id", userID}, {"Name", "demo"}, {"Money", 100000}, {"Status", 1}}}};
    QJsonArray players;
    const std::pair<qint64, const char*> seats[] = {{31, "Lia"}, {userID, "demo"}, {33, "Mo"}};
    for (const auto& [id, name] : seats)
        players.append(player(id, QString::fromLatin1(name), 1500));
    const QJsonObject tournament{
        {"MsgType", 0},
        {"IdTable", tournamentTable},
        {"Info",
         QJsonObject{{"Id", tournamentTable}, {"IdTournament", tournamentID}, {"HandNumber", 40}, {"Players", players}}}};
    const QJsonObject addOn{{"MsgType", 61}, {"IdTable", tournamentTable}, {"IdPlayer", userID}, {"Value", 30}};
    const QJsonArray answers{
        step({{"type", 10}, {"IdTable", publicTable}}, {seated, statusOf(publicTable, 1)}),
        step({{"type", 11}, {"IdTable", publicTable}, {"Value2", 4}}, {statusOf(publicTable, 2)}),
        step({{"type", 11}, {"IdTable", publicTable}, {"Value2", 1}}, {statusOf(publicTable, 1)}),
        step({{"type", 104}, {"IdTable", tournamentTable}}, {tournament}),
        step({{"type", 12}, {"IdTable", tournamentTable}, {"Value2", 1}}, {addOn}),
    };
    for (qsizetype i = answers.size() - 1; i >= 0; --i)
        steps.prepend(answers.at(i));
    demo.insert("steps", steps);
    return QJsonDocument(demo).toJson();
}

class TableSeatingTest : public TableWindowFixture {
protected:
    QByteArray scenarioText() const override { return seatingScenario(); }

    // Waits, the engine's clock running on, until the condition holds.
    bool waitFor(const std::function<bool()>& condition)
    {
        return QTest::qWaitFor(
            [&] {
                clock().advance(20);
                return condition();
            },
            15000);
    }
    static bool sitsOut(GameViewController* controller)
    {
        const auto table = controller->table();
        return table && table->myPlayerStatus == tessaly::PlayerStatus::sitout;
    }
    static bool isReady(GameViewController* controller)
    {
        const auto table = controller->table();
        return table && table->myPlayerStatus == tessaly::PlayerStatus::ready;
    }
    // The question the window shows, once it shows that one.
    bool asks(GameViewController* controller, MacGamePopupType type)
    {
        return waitFor([&] { return controller->questions()->gamePopup()->isShowing() && controller->questions()->gamePopup()->type() == type; });
    }
};

TEST_F(TableSeatingTest, TakesASeatSitsOutAndComesBackOnTheServersAnswers)
{
    GameViewController* controller = open(publicTable);
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(waitForSnapshot(controller));
    controller->view()->window()->resize(1000, 700);
    const auto& currency = tessaly::Skin::shared().currency();
    ASSERT_TRUE(currency.has_value());
    controller->table()->summary->currency = currency->id;
    tessaly::UserManager::shared().setAvailableHundredths(currency->id, 100000000);
    ASSERT_FALSE(controller->isUserSeated());

    // A click on the free seat asks for it; the server seats the player.
    PokerPlayerCell* seat = controller->gameContainerView()->playerCell(freeSeat);
    ASSERT_NE(seat, nullptr);
    ASSERT_TRUE(seat->onClick);
    seat->onClick();
    ASSERT_TRUE(waitFor([&] { return controller->isUserSeated() && isReady(controller); }));
    clock().advance(tessaly::ServerMessageHandler::seatTakenDelayMs);
    ASSERT_EQ(requestFields(10).size(), 1);
    EXPECT_EQ(requestFields(10).first(), (QJsonObject{{"type", 10}, {"IdTable", publicTable}, {"Value2", freeSeat}}));
    ButtonItem* sitOut = controller->chrome()->backOrSitoutBtn();
    ASSERT_TRUE(waitFor([&] { return sitOut->isVisible(); }));
    EXPECT_EQ(sitOut->accessibleName(), tessaly::LocalizationKeys::sitout());

    // Sit out: the button asks once and turns to "I'm back" on the answer,
    // which redraws the turn's controls and the buttons beside the table
    // without reading every control.
    int reloads = controller->controlsReloads();
    clickItem(*sitOut);
    ASSERT_TRUE(waitFor([&] { return sitsOut(controller); }));
    EXPECT_FALSE(controller->chrome()->backOrSitoutTapped());
    EXPECT_EQ(sitOut->accessibleName(), tessaly::LocalizationKeys::imBack());
    EXPECT_EQ(controller->controlsReloads(), reloads);
    expectNoStaleControl(*controller, QStringLiteral("sitting out"));

    // Back: ready again, and the button offers to sit out.
    reloads = controller->controlsReloads();
    clickItem(*sitOut);
    ASSERT_TRUE(waitFor([&] { return isReady(controller); }));
    EXPECT_EQ(sitOut->accessibleName(), tessaly::LocalizationKeys::sitout());
    EXPECT_EQ(controller->controlsReloads(), reloads);
    expectNoStaleControl(*controller, QStringLiteral("coming back"));
    QList<qint64> statuses;
    for (const QJsonObject& fields : requestFields(11))
        statuses << number(fields.value("Value2"));
    EXPECT_EQ(statuses, (QList<qint64>{4, 1}));
}

TEST_F(TableSeatingTest, AnswersTheRebuyAndThenTheAddOnAtATournamentTable)
{
    GameViewController* controller = open(tournamentTable, false, {{"Type", 4}, {"TournamentStartupChips", 1500},
                                                                   {"ReBuyNbLimit", 2}, {"RebuyFee", 500}});
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(waitForSnapshot(controller));
    ASSERT_TRUE(controller->isUserSeated());

    // The server offers the rebuy to the player; he takes one.
    server.sendServerMsg(QJsonArray{QJsonObject{
        {"MsgType", 59}, {"IdTable", tournamentTable}, {"Values", QJsonArray{userID}}, {"Value2", 30}}});
    ASSERT_TRUE(asks(controller, MacGamePopupType::rebuy));
    clickItem(*controller->questions()->gamePopup()->buttonTwo());
    EXPECT_FALSE(controller->questions()->gamePopup()->isShowing());

    // Then the add-on, which he accepts too.
    ASSERT_TRUE(asks(controller, MacGamePopupType::addon));
    clickItem(*controller->questions()->gamePopup()->buttonTwo());
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestFields(12).size() == 2; }, 5000));
    const QJsonObject taken{
        {"type", 12}, {"IdTable", tournamentTable}, {"IdTournament", tournamentID}, {"Value2", 1}};
    EXPECT_EQ(requestFields(12), (QList<QJsonObject>{taken, taken}));
    EXPECT_FALSE(controller->questions()->gamePopup()->isShowing());
}

} // namespace
} // namespace varnel::testing
