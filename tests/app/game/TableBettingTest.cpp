// A seated player acts from the table window against the scripted server:
// the betting bar shows for the player's own turn and its buttons send the
// bids; a pre-action armed in the strip while another player acts is played
// by the table manager when the turn comes; the buy-in popup opens over the
// window.
#include "app/controls/CanvasOverlay.h"
#include "app/controls/CanvasPopup.h"
#include "app/controls/CoolEditableTextField.h"
#include "app/controls/FadePicture.h"
#include "app/controls/OverlayView.h"
#include "app/controls/PaintedItem.h"
#include "app/controls/PokerTextField.h"
#include "app/controls/TextItem.h"
#include "app/controls/AlertManager.h"
#include "app/controls/ButtonItem.h"
#include "app/controls/OstrelAlertView.h"
#include "app/game/GameViewController.h"
#include "app/game/MacGameContainerView.h"
#include "app/game/MacGamePopupContent.h"
#include "app/game/MacGamePopupView.h"
#include "app/game/TableJoin.h"
#include "app/game/TableQuestions.h"
#include "app/game/TableToast.h"
#include "app/game/TableToasts.h"
#include "app/game/TableWindowChrome.h"
#include "app/game/GameBottomContainerView.h"
#include "app/table/BetButtonItem.h"
#include "app/table/BettingView.h"
#include "app/table/BuyChipsPopup.h"
#include "app/table/ChatHeaderView.h"
#include "app/table/ChatListItem.h"
#include "app/table/ChatView.h"
#include "app/table/DealerOptionView.h"
#include "app/table/DealerPopupView.h"
#include "app/table/FoldCardsView.h"
#include "app/table/PreBetButton.h"
#include "app/table/PlayerCardContainer.h"
#include "app/table/PlayerNotePopupView.h"
#include "app/table/PokerPlayerCell.h"
#include "app/table/PokerSlider.h"
#include "app/table/PreBettingView.h"
#include "app/table/SingleCardView.h"
#include "app/table/TableActionControls.h"
#include "app/table/TableExtraDetailView.h"
#include "app/table/TableSideViews.h"
#include "app/table/TripleDrawButtonContainer.h"
#include "engine/account/UserManager.h"
#include "engine/connection/Card.h"
#include "engine/connection/FramesBehind.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "engine/lobby/Player.h"
#include "engine/table/BetManager.h"
#include "engine/table/DealerStatus.h"
#include "engine/table/TableInfo.h"
#include "tests/app/game/ShownControls.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/support/AllSent.h"
#include "tests/support/widgets/ItemClicks.h"
#include "tests/support/widgets/PaintCounter.h"
#include "tests/support/widgets/ReaderEvents.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>

namespace varnel::testing {
namespace {

constexpr qint64 tableID = 102;
constexpr qint64 userID = 1001;
constexpr qint64 tournamentID = 5;
constexpr qint64 movedTable = 7002;

QJsonObject player(qint64 id, const QString& name, qint64 money)
{
    return {{"Id", id}, {"Name", name}, {"Money", money}, {"Status", 1}};
}

// The table's snapshot in hand 7: the user, holding two cards, with two
// players; the user's bet of the round as given.
QJsonObject snapshotOfHand7(qint64 myBet = 0)
{
    QJsonObject me = player(userID, "demo", 100000 - myBet);
    me.insert("Cards", QJsonArray{QJsonObject{{"Number", 14}, {"Suit", 1}}, QJsonObject{{"Number", 13}, {"Suit", 1}}});
    me.insert("MoneyBid", myBet);
    const QJsonArray seats{me, player(11, "Ada", 250000), player(12, "Bo", 180050)};
    return {{"MsgType", 0}, {"IdTable", tableID}, {"Info", QJsonObject{{"Id", tableID}, {"HandNumber", 7}, {"Players", seats}}}};
}

// The demo server, which also seats the user with two players at the table
// when it is joined; joined again, the table answers with the rejoined
// frames when given.
QByteArray scenario(const QJsonArray& rejoined = {})
{
    QFile file(QStringLiteral(VARNEL_SOURCE_DIR "/tests/scenarios/demo.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonObject demo = QJsonDocument::fromJson(file.readAll()).object();
    QJsonArray steps = demo.value("steps").toArray();
    const auto joined = [](const QJsonArray& frames) {
        return QJsonObject{{"expect", QJsonObject{{"type", 104}, {"IdTable", tableID}}},
                           {"actions", QJsonArray{QJsonObject{{"serverMsg", frames}}}}};
    };
    if (!rejoined.isEmpty())
        steps.prepend(joined(rejoined));
    steps.prepend(joined(QJsonArray{snapshotOfHand7()}));
    // The tournament's tables the player is moved to, each seating him with Zed.
    for (const qint64 moved : {movedTable, movedTable + 1, movedTable + 2}) {
        const QJsonArray players{player(userID, "demo", 4000), player(31, "Zed", 900)};
        const QJsonObject movedInfo{
            {"MsgType", 0},
            {"IdTable", moved},
            {"Info", QJsonObject{{"Id", moved}, {"HandNumber", 40}, {"IdTournament", tournamentID}, {"Players", players}}}};
        steps.prepend(QJsonObject{{"expect", QJsonObject{{"type", 104}, {"IdTable", moved}}},
                                  {"actions", QJsonArray{QJsonObject{{"serverMsg", QJsonArray{movedInfo}}}}}});
    }
    demo.insert("steps", steps);
    return QJsonDocument(demo).toJson();
}

// The server's move of the player to another table of the tournament.
QJsonObject moveOf(qint64 fromTable, qint64 toTable, qint64 tournament = tournamentID)
{
    return {{"MsgType", 56}, {"IdTournament", tournament}, {"IdPlayer", userID}, {"IdTable", fromTable},
            {"Value", toTable}};
}

// The server's turn: minimum bet, minimum and maximum raise; the values are
// balance, already bet, moved to the pot, pot, highest bet, seconds.
QJsonObject turnOf(qint64 playerID, qint64 minimumBet, qint64 minimumRaise, qint64 maximumRaise, qint64 highestBet)
{
    return {{"MsgType", 21},        {"IdTable", tableID},      {"IdPlayer", playerID},
            {"Value", minimumBet}, {"Value2", minimumRaise}, {"Value3", maximumRaise},
            {"Values", QJsonArray{100000, 0, 0, 150, highestBet, 15}}};
}

class TableBettingTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        launchAndLogIn(scenario(rejoined()));
        if (HasFatalFailure())
            return;
        QJsonObject entry{{"Id", tableID}, {"Name", "Birch"}, {"Variant2", 1}, {"MaxPlayers", 6}, {"Currency", 1},
                          {"Blind", 50}, {"Limit", 1}};
        auto table = std::make_shared<tessaly::ActiveTableModel>(
            std::make_shared<tessaly::LobbyTable>(tessaly::JsonReader(entry)));
        table->tableID = tableID;
        tessaly::TableManager::shared().activeTables.push_back(table);
        delegate->windows().openPokerWindow(tableID);
        for (GameViewController* candidate : delegate->windows().pokerControllers())
            if (candidate->currentTableID() == tableID)
                controller = candidate;
        ASSERT_NE(controller, nullptr);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const auto table = tessaly::TableManager::shared().activeTableWithId(tableID);
                return table && table->info;
            },
            15000));
        // The window draws the snapshot a moment after it comes.
        clock().advance(GameViewController::tableReloadDelayMs);
        ASSERT_FALSE(controller->join()->isLoaderShown());
        ASSERT_TRUE(controller->isUserSeated());
        controls = controller->actionControls();
        ASSERT_NE(controls, nullptr);
        server.clearReceived();
    }

    // The turn as the server pushes it, drawn by the window's own answer to
    // it alone.
    void pass(const QJsonObject& turn)
    {
        const auto before = controller->table();
        const quint64 serial = before && before->playerTurn ? before->playerTurn->serial : 0;
        server.sendServerMsg(QJsonArray{turn});
        const qint64 playerID = turn.value("IdPlayer").toInteger();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const auto table = controller->table();
                return table && table->playerTurn && table->playerTurn->playerID == playerID
                    && table->playerTurn->serial != serial;
            },
            5000));
    }

    // The turn as the server pushes it, and every control read again.
    void push(const QJsonObject& turn)
    {
        pass(turn);
        controller->reloadTableControls();
    }

    // The window shown and active, as the player has it, and the turn of
    // that player drawn: the bar or the strip faded in.
    void turnInTheActiveWindow(qint64 playerID)
    {
        ASSERT_TRUE(activate(controller->view()->window()));
        push(turnOf(playerID, 100, 200, 100000, 100));
        clock().advance(BettingView::fadeMs);
    }

    // A pre-action box pressed as the player does: a click at its place on
    // the table surface, which paints it.
    void press(PreBetButton* box) const
    {
        QTest::mouseClick(controller->gameContainerView(), Qt::LeftButton, {}, box->rect().center().toPoint());
    }

    QStringList bids(int count)
    {
        server.waitForReceived(count, 3000);
        return sentBids();
    }
    // The bids the server has so far.
    QStringList sentBids()
    {
        QStringList found;
        for (const auto& request : server.receivedRequests())
            if (request.type() == 13)
                found << request.fields.value("Value2").toString();
        return found;
    }

    // The window shown and active, as the player's in front.
    static bool activate(QWidget* window)
    {
        window->show();
        QApplication::setActiveWindow(window);
        return QTest::qWaitForWindowActive(window);
    }

    // What the server answers the table's join after a reconnection with.
    virtual QJsonArray rejoined() const { return {}; }

    // The dealer's lines at the table, as the player reads them.
    QStringList dealerLines() const
    {
        QStringList lines;
        if (const auto table = controller->table())
            for (const tessaly::DealerChatItem& item : table->dealerChatMessages)
                lines << item.itemDataString.plainText();
        return lines;
    }

    GameViewController* controller = nullptr;
    TableActionControls* controls = nullptr;
};

TEST_F(TableBettingTest, ThePlayersTurnShowsTheBarAndItsButtonsBid)
{
    BettingView* bar = controls->bettingView();
    EXPECT_FALSE(bar->isVisible());
    push(turnOf(userID, 100, 200, 100000, 100));
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(controller->view()->rect().contains(bar->geometry()));
    EXPECT_FALSE(controls->preBettingView()->isVisible()) << "the user's own turn";
    testing::clickItem(*bar->plusButton());
    testing::clickItem(*bar->betButton());
    EXPECT_EQ(bids(1), QStringList{"250"});
    const auto sent = server.receivedRequests();
    EXPECT_EQ(sent.constLast().fields.value("HandNumber").toString(), QStringLiteral("7"));

    controller->reloadTableControls();
    clock().advance(BettingView::fadeMs);
    EXPECT_TRUE(bar->isVisible()) << "the raise shows as sent until the server's next turn";
    EXPECT_EQ(bar->sentButton(), bar->betButton());
    push(turnOf(11, 250, 500, 100000, 250));
    clock().advance(BettingView::fadeMs);
    EXPECT_FALSE(bar->isVisible());
}

// Ruled: with the server slow to answer, every click sent the call again and
// the server dealt a street for each. The bar shows the call as sent and
// nothing more leaves for the turn, by button, shortcut or Return.
TEST_F(TableBettingTest, RulingThreeClicksOnASlowServerSendOneBid)
{
    BettingView* bar = controls->bettingView();
    push(turnOf(userID, 100, 200, 100000, 100));
    ASSERT_TRUE(bar->isVisible());
    server.freeze();
    for (int click = 0; click < 3; ++click) {
        testing::clickItem(*bar->callButton());
        controller->reloadTableControls();
    }
    QTest::keyClick(bar->canvas(), Qt::Key_C, Qt::AltModifier);
    QTest::keyClick(bar->amountTextField(), Qt::Key_Return);
    testing::clickItem(*bar->foldButton());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->sentButton(), bar->callButton());
    EXPECT_FALSE(bar->foldButton()->isEnabled());
    server.thaw();
    ASSERT_TRUE(tessaly::testing::allSentArrived(server));
    EXPECT_EQ(bids(1), QStringList{"100"});
}

// Ruled: a click while the link was down or not yet logged in again showed
// the decision as sent, and the player folded on the server's clock. Only a
// bid that left marks the turn played; else the bar stays live and says why.
// A stalled link: the server stopped answering (a ping unanswered) but the
// connection is not yet given up.
enum class Cut { linkDown, notLoggedIn, linkStalled };

class TableBettingCutTest : public TableBettingTest, public ::testing::WithParamInterface<Cut> {};

TEST_P(TableBettingCutTest, RulingABidCountsAsSentOnlyWhenItLeft)
{
    BettingView* bar = controls->bettingView();
    push(turnOf(userID, 100, 200, 100000, 100));
    ASSERT_TRUE(bar->isVisible());
    if (GetParam() == Cut::linkDown) {
        server.abortClients();
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return tessaly::Socket::shared().status() < tessaly::ConnectionStatus::connected; }, 5000));
        // The lost connection's overlay covers the bar: the player acts by
        // the keyboard.
        EXPECT_EQ(bar->canvas()->itemAt(bar->callButton()->rect().center()), nullptr);
        QTest::keyClick(bar->canvas(), Qt::Key_C, Qt::AltModifier);
    } else if (GetParam() == Cut::linkStalled) {
        server.freeze();
        clock().advance(tessaly::Socket::pingIntervalMs + tessaly::Socket::stalledLinkMs);
        ASSERT_TRUE(tessaly::Socket::shared().linkStalled());
        ASSERT_EQ(tessaly::Socket::shared().status(), tessaly::ConnectionStatus::loggedin);
        testing::clickItem(*bar->callButton());
    } else {
        tessaly::Socket::shared().setLoggedInCurrentSession(false);
        testing::clickItem(*bar->callButton());
    }
    controller->reloadTableControls();
    clock().advance(BettingView::fadeMs);
    const auto table = controller->table();
    ASSERT_TRUE(table && table->playerTurn);
    EXPECT_FALSE(table->playerTurn->played);
    EXPECT_EQ(bar->sentButton(), nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->foldButton()->isEnabled());
    EXPECT_TRUE(bar->callButton()->isEnabled());
    ASSERT_TRUE(bar->notSentNotice()->isVisible());
    EXPECT_EQ(bar->notSentNotice()->text(), QStringLiteral("Not connected — your action was not sent"));
    EXPECT_EQ(bar->notSentNotice()->accessibleName(), bar->notSentNotice()->text());
    if (GetParam() == Cut::linkStalled) {
        // Nothing was waiting to arrive once the server answers again.
        server.thaw();
        ASSERT_TRUE(tessaly::testing::allSentArrived(server));
    }
    EXPECT_TRUE(bids(0).isEmpty());
    // The line reads in the language the player switches to, at once.
    tessaly::Settings::shared().setLanguage(QStringLiteral("de"));
    tessaly::postNotification(tessaly::NotificationNames::languageChange);
    EXPECT_EQ(bar->notSentNotice()->text(), QStringLiteral("Nicht verbunden – Ihre Aktion wurde nicht gesendet"));
    EXPECT_EQ(bar->notSentNotice()->accessibleName(), bar->notSentNotice()->text());
    tessaly::Settings::shared().setLanguage(QStringLiteral("en"));
    tessaly::postNotification(tessaly::NotificationNames::languageChange);

    // The server's next turn, another's, takes the line away with the bar.
    if (GetParam() == Cut::notLoggedIn) {
        push(turnOf(11, 250, 500, 100000, 250));
        EXPECT_FALSE(bar->notSentNotice()->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Cuts, TableBettingCutTest, ::testing::Values(Cut::linkDown, Cut::notLoggedIn, Cut::linkStalled),
                         [](const ::testing::TestParamInfo<Cut>& info) {
                             return info.param == Cut::linkDown      ? "LinkDown"
                                    : info.param == Cut::notLoggedIn ? "NotLoggedIn"
                                                                     : "LinkStalled";
                         });

// Ruled: a call clicked as the server stopped, before the link counted as
// stalled, went into the connection the client later gave up as dead, and
// the bar kept it as sent while the server never had it; then it was shown
// as not sent, while a server that resumed read it from its buffer. A
// decision the server said nothing after is, once its connection is lost,
// one that may not have reached the server: still sent (nothing more goes
// for it), the bar and the dealer saying so; one any frame followed stays
// sent, with nothing to say.
enum class AfterTheCall { serverStopsAndIsGivenUp, cutAtOnce, aFrameThenCut };

class TableBettingLossTest : public TableBettingTest, public ::testing::WithParamInterface<AfterTheCall> {};

TEST_P(TableBettingLossTest, RulingADecisionTheServerSaidNothingAfterMayNotHaveReachedItOnceTheLinkIsLost)
{
    tessaly::Socket& socket = tessaly::Socket::shared();
    BettingView* bar = controls->bettingView();
    push(turnOf(userID, 100, 200, 100000, 100));
    clock().advance(BettingView::fadeMs);
    const bool stopped = GetParam() == AfterTheCall::serverStopsAndIsGivenUp;
    if (stopped) {
        server.freeze();
        clock().advance(600);
        ASSERT_FALSE(socket.linkStalled());
    }
    testing::clickItem(*bar->callButton());
    ASSERT_EQ(bar->sentButton(), bar->callButton()) << "written to the open connection";
    ASSERT_TRUE(controller->table()->playerTurn->played);

    if (GetParam() == AfterTheCall::aFrameThenCut) {
        // Any frame: here a refusal naming another table, which the player reads.
        alerts->alerts.clear();
        server.sendServerMsg(QJsonArray{QJsonObject{{"MsgType", 21}, {"ErrorCode", 9999}, {"IdTable", tableID + 1}}});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts->alerts.empty(); }, 5000));
    }
    if (stopped) {
        // The pings go unanswered until the client gives the link up.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                clock().advance(100);
                return socket.status() < tessaly::ConnectionStatus::connected;
            },
            20000));
    } else {
        server.cutConnections();
        ASSERT_TRUE(QTest::qWaitFor([&] { return socket.status() < tessaly::ConnectionStatus::connected; }, 5000));
    }
    controller->reloadTableControls();
    clock().advance(BettingView::fadeMs);

    const bool inDoubt = GetParam() != AfterTheCall::aFrameThenCut;
    const auto table = controller->table();
    ASSERT_TRUE(table && table->playerTurn);
    EXPECT_TRUE(table->playerTurn->played);
    EXPECT_EQ(bar->sentButton(), bar->callButton());
    EXPECT_TRUE(bar->callButton()->isLit());
    EXPECT_FALSE(bar->callButton()->isEnabled());
    EXPECT_FALSE(bar->foldButton()->isEnabled());
    const QString mayNotHave = QStringLiteral("Connection lost — your action may not have reached the server");
    ASSERT_EQ(bar->notSentNotice()->isVisible(), inDoubt);
    EXPECT_EQ(dealerLines().contains(mayNotHave), inDoubt) << dealerLines().join(u'\n').toStdString();
    if (inDoubt) {
        EXPECT_EQ(bar->notSentNotice()->text(), mayNotHave);
        EXPECT_EQ(bar->notSentNotice()->accessibleName(), mayNotHave);
        // In the language the player switches to, at once.
        tessaly::Settings::shared().setLanguage(QStringLiteral("fr"));
        tessaly::postNotification(tessaly::NotificationNames::languageChange);
        EXPECT_EQ(bar->notSentNotice()->text(),
                  QStringLiteral("Connexion perdue — votre action n’a peut-être pas atteint le serveur"));
        tessaly::Settings::shared().setLanguage(QStringLiteral("en"));
        tessaly::postNotification(tessaly::NotificationNames::languageChange);
    }
    if (stopped) {
        server.cutConnections();
        server.thaw();
    }
}

INSTANTIATE_TEST_SUITE_P(Losses, TableBettingLossTest,
                         ::testing::Values(AfterTheCall::serverStopsAndIsGivenUp, AfterTheCall::cutAtOnce,
                                           AfterTheCall::aFrameThenCut),
                         [](const ::testing::TestParamInfo<AfterTheCall>& info) {
                             return info.param == AfterTheCall::serverStopsAndIsGivenUp ? "ServerStopsAndIsGivenUp"
                                    : info.param == AfterTheCall::cutAtOnce             ? "CutAtOnce"
                                                                                        : "AFrameThenCut";
                         });

// A call written just before the server stopped, on the link the client
// then gave up: the server's word on the table after the reconnection says
// what became of it, in the bar and the dealer's lines. The snapshot shows
// the call in the hand: it reached the server, and the turn has moved on.
// It shows the user's bet as before and his same turn is open again: it did
// not, and the bar offers the turn again. Either way nothing is sent again.
struct Rejoined {
    const char* name;
    // The user's bet of the round in the snapshot.
    qint64 myBet;
    // Whose turn follows the snapshot.
    qint64 turnOf;
    bool reached;
};

class TableBettingFateTest : public TableBettingTest, public ::testing::WithParamInterface<Rejoined> {
protected:
    QJsonArray rejoined() const override
    {
        return {snapshotOfHand7(GetParam().myBet), turnOf(GetParam().turnOf, 100, 200, 100000, 100)};
    }
};

TEST_P(TableBettingFateTest, ACallInDoubtIsSettledByTheSnapshotAfterTheReconnection)
{
    tessaly::Socket& socket = tessaly::Socket::shared();
    // Kept, so the client logs in again by itself.
    tessaly::Settings::shared().saveCredentials(tessaly::Credentials{"demo", "pw"});
    BettingView* bar = controls->bettingView();
    push(turnOf(userID, 100, 200, 100000, 100));
    clock().advance(BettingView::fadeMs);
    server.freeze();
    clock().advance(600);
    testing::clickItem(*bar->callButton());
    ASSERT_EQ(bar->sentButton(), bar->callButton());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            clock().advance(100);
            return socket.status() < tessaly::ConnectionStatus::connected;
        },
        20000));
    controller->reloadTableControls();
    ASSERT_TRUE(bar->notSentNotice()->isVisible());
    ASSERT_EQ(bar->notSentNotice()->text(),
              QStringLiteral("Connection lost — your action may not have reached the server"));

    // What the stopped server held goes with its connection; it answers
    // again, and the client logs in and joins the table again.
    const int connections = server.connectionCount();
    const qsizetype joins = server.receivedTypes().count(104);
    server.cutConnections();
    server.thaw();
    const QString reached = QStringLiteral("Your action reached the server");
    const QString notReached = QStringLiteral("Your action did not reach the server");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            clock().advance(100);
            return server.connectionCount() > connections && server.receivedTypes().count(104) > joins &&
                   (dealerLines().contains(reached) || dealerLines().contains(notReached));
        },
        20000))
        << dealerLines().join(u'\n').toStdString();
    const Rejoined& c = GetParam();
    EXPECT_TRUE(dealerLines().contains(c.reached ? reached : notReached));
    EXPECT_FALSE(dealerLines().contains(c.reached ? notReached : reached));

    controller->reloadTableControls();
    clock().advance(BettingView::fadeMs);
    EXPECT_EQ(bar->isVisible(), !c.reached) << "the bar shows for the user's turn alone";
    if (!c.reached) {
        const auto table = controller->table();
        ASSERT_TRUE(table && table->playerTurn);
        EXPECT_FALSE(table->playerTurn->played);
        EXPECT_EQ(bar->sentButton(), nullptr);
        EXPECT_FALSE(bar->callButton()->isLit());
        EXPECT_TRUE(bar->callButton()->isEnabled());
        EXPECT_TRUE(bar->foldButton()->isEnabled());
        ASSERT_TRUE(bar->notSentNotice()->isVisible());
        EXPECT_EQ(bar->notSentNotice()->text(), notReached);
    }
    ASSERT_TRUE(tessaly::testing::allSentArrived(server));
    EXPECT_TRUE(sentBids().isEmpty()) << sentBids().join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Settled, TableBettingFateTest,
                         ::testing::Values(Rejoined{"TheCallInTheHand", 100, 11, true},
                                           Rejoined{"TheTurnStillOpen", 0, userID, false}),
                         [](const ::testing::TestParamInfo<Rejoined>& info) { return info.param.name; });

// Found: with the buy-in question open the link was lost (dropped, closed
// 1011, or silent); after the reconnection the client said the player was
// stood up, yet kept the question, and Confirm bought on the new link for a
// seat that was gone. The question goes with the seat, whichever way the
// link went.
enum class LinkLoss { dropped, closed1011, silent };
enum class ChipsQuestion { buyIn, addOn };

class TableSeatLossTest : public TableBettingTest,
                          public ::testing::WithParamInterface<std::tuple<LinkLoss, ChipsQuestion>> {
protected:
    // Open over the window while the player holds his seat; its countdown
    // outlasts the reconnection.
    bool ask(ChipsQuestion question)
    {
        if (question == ChipsQuestion::buyIn)
            return controls->presentBuyIn(600);
        server.sendServerMsg(
            QJsonArray{QJsonObject{{"MsgType", 61}, {"IdTable", tableID}, {"IdPlayer", userID}, {"Value", 600}}});
        return QTest::qWaitFor([&] { return asked(question); }, 5000);
    }

    bool asked(ChipsQuestion question) const
    {
        if (question == ChipsQuestion::buyIn)
            return controls->buyChipsPopup()->isShowing();
        const MacGamePopupView* popup = controller->questions()->gamePopup();
        return popup->isShowing() && popup->type() == MacGamePopupType::addon;
    }

    void loseTheLink(LinkLoss loss)
    {
        tessaly::Socket& socket = tessaly::Socket::shared();
        switch (loss) {
        case LinkLoss::dropped:
            server.abortClients();
            break;
        case LinkLoss::closed1011:
            server.closeClients(QWebSocketProtocol::CloseCodeBadOperation, QStringLiteral("internal error"));
            break;
        case LinkLoss::silent:
            server.freeze();
            break;
        }
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                clock().advance(100);
                return socket.status() < tessaly::ConnectionStatus::connected;
            },
            20000));
        if (loss == LinkLoss::silent) {
            server.cutConnections();
            server.thaw();
        }
    }
};

TEST_P(TableSeatLossTest, RulingAChipsQuestionGoesWithTheSeatLostWithTheLink)
{
    const auto [loss, question] = GetParam();
    ASSERT_TRUE(ask(question));
    ASSERT_NO_FATAL_FAILURE(loseTheLink(loss));
    // Back in (logged in again as the client does with a kept login), the
    // table's snapshot has the player nowhere: he was stood up.
    tessaly::Socket& socket = tessaly::Socket::shared();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            clock().advance(100);
            return socket.status() == tessaly::ConnectionStatus::checkedIn;
        },
        20000));
    socket.loginWithCredentials(tessaly::Credentials{"demo", "pw"}, 1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            clock().advance(100);
            const auto table = controller->table();
            return socket.status() == tessaly::ConnectionStatus::loggedin && table && table->info &&
                   table->info->handNumber() == 9120;
        },
        20000))
        << int(socket.status()) << " hand " << (controller->table() && controller->table()->info ? controller->table()->info->handNumber() : -1)
        << "\n" << server.received().join(u'\n').toStdString();
    clock().advance(GameViewController::tableReloadDelayMs + CanvasPopup::fadeMs);
    ASSERT_FALSE(controller->isUserSeated());
    EXPECT_FALSE(asked(question));

    // Nothing is bought for the lost seat, nor a seat left for it.
    if (question == ChipsQuestion::buyIn)
        controls->buyChipsPopup()->confirm();
    else
        controller->questions()->answerQuestion(2);
    ASSERT_TRUE(tessaly::testing::allSentArrived(server));
    const QList<qint64> sent = server.receivedTypes();
    EXPECT_FALSE(sent.contains(12) || sent.contains(11)) << server.received().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Losses, TableSeatLossTest,
    ::testing::Combine(::testing::Values(LinkLoss::dropped, LinkLoss::closed1011, LinkLoss::silent),
                       ::testing::Values(ChipsQuestion::buyIn, ChipsQuestion::addOn)),
    [](const ::testing::TestParamInfo<std::tuple<LinkLoss, ChipsQuestion>>& info) {
        const LinkLoss loss = std::get<0>(info.param);
        const std::string how = loss == LinkLoss::dropped ? "Dropped" : loss == LinkLoss::closed1011 ? "Closed1011" : "Silent";
        return how + (std::get<1>(info.param) == ChipsQuestion::buyIn ? "BuyIn" : "AddOn");
    });

// The pre-action boxes and the straddle box are check boxes to a reader, as
// the check box widgets were: checkable, checked as they read. Space held
// on one flips it once, as it comes up; the key's own repeats do nothing.
TEST_F(TableBettingTest, RulingTheBoxesAreCheckBoxesThatSpaceFlipsOncePerPress)
{
    ASSERT_NO_FATAL_FAILURE(turnInTheActiveWindow(11));
    PreBettingView* strip = controls->preBettingView();
    MacGameContainerView* surface = controller->gameContainerView();
    ASSERT_TRUE(strip->isVisible());
    for (PreBetButton* box : {strip->foldBox(), strip->checkCallBox(), strip->callAnyBox()}) {
        if (!box->isVisible())
            continue;
        SCOPED_TRACE(box->accessibleName().toStdString());
        QAccessibleInterface* reader = surface->accessibleItem(box);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->role(), QAccessible::CheckBox);
        EXPECT_TRUE(reader->state().checkable);
        EXPECT_EQ(bool(reader->state().checked), box->isChecked());
    }
    PreBetButton* callAny = strip->callAnyBox();
    ASSERT_TRUE(callAny->isVisible());
    surface->setFocus(Qt::TabFocusReason);
    surface->setFocusedItem(callAny);
    // A second and a half of Space held: 25 repeats of the key.
    const auto send = [&](QEvent::Type type, bool repeat) {
        QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), repeat);
        QApplication::sendEvent(surface, &event);
    };
    send(QEvent::KeyPress, false);
    for (int i = 0; i < 25; ++i) {
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    EXPECT_FALSE(callAny->isChecked()) << "down, not yet pressed";
    send(QEvent::KeyRelease, false);
    EXPECT_TRUE(callAny->isChecked());
    EXPECT_TRUE(surface->accessibleItem(callAny)->state().checked);
    EXPECT_EQ(controller->table()->playerTurn->getPreActionStatus(), tessaly::PreAction::callAny);
    // The reader's toggle flips it back.
    surface->accessibleItem(callAny)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(callAny->isChecked());

    // The straddle box, where the table offers it.
    ButtonItem* straddle = controller->chrome()->gameBottomContainerView()->sitoutCheckBox();
    straddle->setVisible(true);
    QAccessibleInterface* box = surface->accessibleItem(straddle);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->role(), QAccessible::CheckBox);
    EXPECT_TRUE(box->state().checkable);
}

// Ruled: a decision the server refused left the bar showing it as sent for a
// turn still running, and the player could not act again; then any refusal
// naming the table (a chat line refused, an error of the table) lit the bar
// again after Call and the next press sent the bid a second time, while the
// refusal of the bid itself left the bar dead until a redraw the server
// never asks for. Only the refusal of the bid opens its turn again, at once,
// and only while the turn it answered is the table's.
TEST_F(TableBettingTest, RulingOnlyTheRefusalOfTheBidOpensItsTurnAgain)
{
    BettingView* bar = controls->bettingView();
    const struct {
        const char* message;
        QJsonObject refusal;
        bool reopens;
    } cases[] = {
        {"the bid refused",
         {{"MsgType", 21}, {"ErrorCode", 9999}, {"IdTable", tableID}, {"Text", "Not your turn"}},
         true},
        {"the call refused in this hand",
         {{"MsgType", 16}, {"ErrorCode", 22}, {"IdTable", tableID}, {"HandNumber", 7}},
         true},
        {"a chat line refused",
         {{"MsgType", 1001}, {"ErrorCode", 9999}, {"IdTable", tableID}, {"Text", "Chat is off"}},
         false},
        {"an error of the table", {{"MsgType", 1300}, {"Value", 22}, {"IdTable", tableID}}, false},
        {"a call refused in another hand",
         {{"MsgType", 16}, {"ErrorCode", 9999}, {"IdTable", tableID}, {"HandNumber", 6}},
         false},
        {"a bid refused at another table", {{"MsgType", 21}, {"ErrorCode", 9999}, {"IdTable", tableID + 1}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        server.clearReceived();
        pass(turnOf(userID, 100, 200, 100000, 100));
        clock().advance(BettingView::fadeMs);
        testing::clickItem(*bar->callButton());
        ASSERT_EQ(bids(1), QStringList{"100"});
        ASSERT_EQ(bar->sentButton(), bar->callButton());

        alerts->alerts.clear();
        server.sendServerMsg(QJsonArray{c.refusal});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts->alerts.empty(); }, 5000)) << "the player reads why";
        EXPECT_EQ(controller->table()->playerTurn->played, !c.reopens);
        EXPECT_EQ(bar->sentButton() == nullptr, c.reopens);
        EXPECT_EQ(bar->callButton()->isEnabled(), c.reopens);
        testing::clickItem(*bar->callButton());
        QTest::keyClick(bar->canvas(), Qt::Key_C, Qt::AltModifier);
        const QStringList expected = c.reopens ? QStringList{"100", "100"} : QStringList{"100"};
        EXPECT_EQ(bids(int(expected.size())), expected);
        ASSERT_TRUE(tessaly::testing::allSentArrived(server));
        EXPECT_EQ(bids(0), expected);
        push(turnOf(11, 250, 500, 100000, 250));
    }

    // Once the turn has moved on, the refusal of the bid opens nothing.
    push(turnOf(userID, 100, 200, 100000, 100));
    testing::clickItem(*bar->callButton());
    push(turnOf(11, 250, 500, 100000, 250));
    alerts->alerts.clear();
    server.sendServerMsg(QJsonArray{QJsonObject{{"MsgType", 21}, {"ErrorCode", 9999}, {"IdTable", tableID}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts->alerts.empty(); }, 5000));
    clock().advance(BettingView::fadeMs);
    EXPECT_FALSE(bar->isVisible());
}

// Ruled: a turn of the player's with amounts the client cannot read hid the
// bar without a word while its clock ran. The player is told, for as long
// as the turn lasts; the table's next turn takes the word away.
TEST_F(TableBettingTest, RulingATurnThatCannotBeReadIsToldToThePlayer)
{
    BettingView* bar = controls->bettingView();
    const QString told = tessaly::LocalizationKeys::turnUnreadable();
    const auto telling = [this, &told] {
        QList<TableToast*> found;
        for (TableToast* toast : controller->toasts()->shown())
            if (toast->text() == told)
                found << toast;
        return found;
    };
    const struct {
        const char* turn;
        QJsonObject amounts;
    } cases[] = {
        {"a negative call", {{"Value", -40}, {"Value2", 200}, {"Value3", 1000}}},
        {"a fraction of a unit", {{"Value", 100.5}, {"Value2", 200}, {"Value3", 1000}}},
        {"a raise past any amount", {{"Value", 100}, {"Value2", 200}, {"Value3", 1e300}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.turn);
        QJsonObject turn = turnOf(userID, 100, 200, 100000, 100);
        for (auto it = c.amounts.begin(); it != c.amounts.end(); ++it)
            turn.insert(it.key(), it.value());
        pass(turn);
        clock().advance(BettingView::fadeMs);
        EXPECT_FALSE(bar->isVisible());
        ASSERT_EQ(telling().size(), 1);
        EXPECT_EQ(telling().constFirst()->box()->accessibleName(), told);
        testing::clickItem(*bar->callButton());
        QTest::keyClick(bar->canvas(), Qt::Key_C, Qt::AltModifier);
        ASSERT_TRUE(tessaly::testing::allSentArrived(server));
        EXPECT_TRUE(bids(0).isEmpty());

        pass(turnOf(11, 100, 200, 100000, 100));
        EXPECT_TRUE(telling().isEmpty());
    }
    // Another player's turn the client cannot read is no word of the player's.
    QJsonObject others = turnOf(11, 100, 200, 100000, 100);
    others.insert("Value", -40);
    pass(others);
    EXPECT_TRUE(telling().isEmpty());
}

// Ruled: with the window waiting to be drawn again (covered, or the client
// behind its server), the bar still read "Call 0.20 $" after the turn had
// passed to another player, and Call bid that player's 4.37 for him. A press
// on a bar drawn for a turn that is no longer the player's open turn sends
// nothing, by whatever road it comes; the bar is drawn anew for what the
// table holds, and the player is told the turn moved on.
TEST_F(TableBettingTest, RulingAPressOnABarDrawnForATurnThatPassedSendsNothing)
{
    BettingView* bar = controls->bettingView();
    QWidget* window = controller->view()->window();
    MacGameContainerView* surface = controller->gameContainerView();
    const QString call = tessaly::LocalizationKeys::call();
    const auto reader = [surface](PaintedItem* item) {
        surface->accessibleItem(item)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };
    const struct {
        const char* press;
        std::function<void()> act;
    } presses[] = {
        {"the call button", [bar] { testing::clickItem(*bar->callButton()); }},
        {"Alt+C", [bar] { QTest::keyClick(bar->canvas(), Qt::Key_C, Qt::AltModifier); }},
        {"a screen reader's press", [bar, reader] { reader(bar->callButton()); }},
        {"fold", [bar] { testing::clickItem(*bar->foldButton()); }},
        {"raise", [bar] { testing::clickItem(*bar->betButton()); }},
        {"all in", [bar] { testing::clickItem(*bar->maxButton()); }},
        {"Return in the amount", [bar] { QTest::keyClick(bar->amountTextField(), Qt::Key_Return); }},
    };
    const auto toldPassed = [this] {
        for (TableToast* toast : controller->toasts()->shown())
            if (toast->text() == tessaly::LocalizationKeys::turnPassed())
                return true;
        return false;
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.press);
        window->setWindowState(Qt::WindowNoState);
        QCoreApplication::processEvents();
        push(turnOf(userID, 20, 40, 100000, 20));
        clock().advance(BettingView::fadeMs);
        ASSERT_EQ(bar->callButton()->accessibleName(), call + QStringLiteral(" 0.20 $"));
        // The window waits to be drawn again: the turn passes meanwhile.
        window->setWindowState(Qt::WindowMinimized);
        pass(turnOf(11, 437, 874, 100000, 437));
        ASSERT_TRUE(bar->isVisible()) << "drawn for the player's turn still";

        p.act();
        ASSERT_TRUE(tessaly::testing::allSentArrived(server));
        EXPECT_TRUE(bids(0).isEmpty());
        EXPECT_TRUE(toldPassed());
        clock().advance(BettingView::fadeMs);
        EXPECT_FALSE(bar->isVisible());
        clock().advance(5000);
    }

    // The player's next turn came meanwhile: the press sends nothing of the
    // turn drawn, and the bar then shows the new one, whose call goes.
    window->setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    push(turnOf(userID, 20, 40, 100000, 20));
    window->setWindowState(Qt::WindowMinimized);
    pass(turnOf(userID, 437, 874, 100000, 437));
    testing::clickItem(*bar->callButton());
    ASSERT_TRUE(tessaly::testing::allSentArrived(server));
    EXPECT_TRUE(bids(0).isEmpty());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->callButton()->accessibleName(), call + QStringLiteral(" 4.37 $"));
    testing::clickItem(*bar->callButton());
    EXPECT_EQ(bids(1), QStringList{"437"});
    window->setWindowState(Qt::WindowNoState);
}

// Ruled: the box read "Check"; another player raised to 4.37, handled but
// not yet drawn; the box ticked armed a call at 4.37, and on the player's
// turn the client called by itself. A box arms the action it reads at the
// bet it was drawn with; a raise since overtakes it as it would before the
// player's turn: a check goes, a check-or-fold folds, a call of any stays.
TEST_F(TableBettingTest, RulingABoxArmsTheActionItReads)
{
    QWidget* window = controller->view()->window();
    PreBettingView* strip = controls->preBettingView();
    const struct {
        const char* box;
        PreBetButton* (PreBettingView::*which)() const;
        bool raised;
        QStringList sent;
    } cases[] = {
        {"check, with a raise since", &PreBettingView::checkCallBox, true, {}},
        {"check or fold, with a raise since", &PreBettingView::foldBox, true, {"-1"}},
        {"call any, with a raise since", &PreBettingView::callAnyBox, true, {"437"}},
        {"check, nobody raised", &PreBettingView::checkCallBox, false, {"0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        server.clearReceived();
        window->setWindowState(Qt::WindowNoState);
        QCoreApplication::processEvents();
        push(turnOf(11, 0, 40, 100000, 0));
        ASSERT_TRUE(strip->isVisible());
        ASSERT_EQ(strip->checkCallBox()->text(), tessaly::LocalizationKeys::check());
        window->setWindowState(Qt::WindowMinimized);
        if (c.raised) {
            pass(turnOf(12, 437, 874, 100000, 437));
            ASSERT_EQ(strip->checkCallBox()->text(), tessaly::LocalizationKeys::check()) << "not drawn yet";
        }
        press((strip->*c.which)());

        pass(turnOf(userID, c.raised ? 437 : 0, 874, 100000, c.raised ? 437 : 0));
        EXPECT_EQ(bids(int(c.sent.size())), c.sent);
        ASSERT_TRUE(tessaly::testing::allSentArrived(server));
        EXPECT_EQ(bids(0), c.sent);
        push(turnOf(11, 0, 40, 100000, 0));
    }
    window->setWindowState(Qt::WindowNoState);
}

// Ruled: behind its server, the client drew the window of the player's own
// turn twice a second like every other, and the bar he acted on showed late.
// The window where the player acts (his turn there, or his typing in its
// field) paints at once while the client is behind; the others wait.
TEST_F(TableBettingTest, RulingTheWindowThePlayerActsInIsDrawnAtOnceWhileBehind)
{
    QWidget* window = controller->view()->window();
    ASSERT_TRUE(activate(window));
    BettingView* bar = controls->bettingView();
    // Frames of other tables keep the client behind: once each turn is
    // handled, more wait.
    const auto behind = [this] {
        tessaly::FramesBehind::shared().set(true);
        clock().advance(0);
        QCoreApplication::processEvents();
    };
    pass(turnOf(11, 100, 200, 100000, 100));
    controller->gameContainerView()->setFocus();
    behind();
    EXPECT_FALSE(window->updatesEnabled()) << "another's turn waits for the next frame";

    pass(turnOf(userID, 100, 200, 100000, 100));
    behind();
    EXPECT_TRUE(window->updatesEnabled());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->callButton()->accessibleName(), tessaly::LocalizationKeys::call() + QStringLiteral(" 1.00 $"));

    pass(turnOf(11, 250, 500, 100000, 250));
    behind();
    EXPECT_FALSE(window->updatesEnabled()) << "the turn passed on";

    // Typing in the chat's field.
    QWidget* field = controller->sideViews()->chatView()->typeHereTF();
    for (QWidget* shown = field; shown && shown != window; shown = shown->parentWidget())
        shown->show();
    field->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), field);
    EXPECT_TRUE(window->updatesEnabled());
    controller->gameContainerView()->setFocus();
    EXPECT_FALSE(window->updatesEnabled());
    tessaly::FramesBehind::shared().set(false);
    EXPECT_TRUE(window->updatesEnabled());
}

// Ruled: moved to another table of the tournament with the turn open, the
// old bar "Call 0.20 $" and the seat "to act" stayed, even once the new
// table showed, and Call sent nothing and said nothing. The move ends the
// old table's turn at once: the bar goes, no seat is to act while the new
// table's snapshot is awaited, nothing is sent for the old turn, and the
// window shows the new table when its snapshot comes.
TEST_F(TableBettingTest, RulingAMoveWithTheTurnOpenEndsThatTurn)
{
    BettingView* bar = controls->bettingView();
    MacGameContainerView* surface = controller->gameContainerView();
    const auto noSeatToAct = [surface] {
        EXPECT_FALSE(surface->activeIndex().has_value());
        for (PokerPlayerCell* cell : surface->playerCells()) {
            EXPECT_FALSE(cell->isActive()) << cell->content().playerID;
            EXPECT_FALSE(cell->content().toAct) << cell->content().playerID;
            EXPECT_FALSE(cell->content().frameImage.endsWith(QStringLiteral("player_frame_active")))
                << cell->content().playerID;
            EXPECT_FALSE(cell->accessibleName().contains(tessaly::LocalizationKeys::readerToAct()))
                << cell->accessibleName().toStdString();
        }
    };
    push(turnOf(userID, 20, 40, 100000, 20));
    clock().advance(BettingView::fadeMs);
    ASSERT_TRUE(bar->isVisible());
    ASSERT_TRUE(surface->activeIndex().has_value());

    // To a table whose snapshot does not come yet.
    constexpr qint64 awaited = 7009;
    server.sendServerMsg(QJsonArray{moveOf(tableID, awaited)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->currentTableID() == awaited; }, 5000));
    clock().advance(BettingView::fadeMs);
    EXPECT_FALSE(bar->isVisible());
    noSeatToAct();
    EXPECT_FALSE(tessaly::TableManager::shared().myTurnTableIds.contains(tableID));
    EXPECT_FALSE(tessaly::TableManager::shared().myTurnTableIds.contains(awaited));
    QTest::keyClick(bar->canvas(), Qt::Key_C, Qt::AltModifier);
    testing::clickItem(*bar->callButton());
    ASSERT_TRUE(tessaly::testing::allSentArrived(server));
    EXPECT_TRUE(bids(0).isEmpty());

    // On to a table whose snapshot comes: it shows, with no bar.
    server.sendServerMsg(QJsonArray{moveOf(awaited, movedTable)});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto table = controller->table();
            return controller->currentTableID() == movedTable && table && table->info;
        },
        5000));
    clock().advance(GameViewController::tableReloadDelayMs);
    clock().advance(BettingView::fadeMs);
    EXPECT_TRUE(controller->seatOfPlayer(31).has_value()) << "the new table's seats";
    EXPECT_FALSE(bar->isVisible());
    noSeatToAct();
    const auto requests = server.receivedRequests();
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [](const auto& request) {
        return request.type() == 104 && request.fields.value("IdTable").toVariant().toLongLong() == movedTable;
    })) << "the new table joined";
    ASSERT_TRUE(tessaly::testing::allSentArrived(server));
    EXPECT_TRUE(bids(0).isEmpty());
}

// Ruled: a move from a table the client held no window for (or from table
// 0, a tournament's first seat) joined the new table and showed nothing.
// The new table opens in a window of its own once its snapshot comes; when
// the client knows nothing of the tournament, the player is told where he
// sits.
TEST_F(TableBettingTest, RulingAMoveFromATableWithoutAWindowOpensTheNewTable)
{
    // The player registered to the tournament; no table of it is open.
    tessaly::TableManager::shared().registeredTournaments.push_back(
        std::make_shared<tessaly::LobbyTable>(tessaly::JsonReader(QJsonObject{
            {"Id", tournamentID}, {"Name", "Sunday"}, {"Variant2", 1}, {"MaxPlayers", 6},
            {"TournamentStartupChips", 1500}})));
    const struct {
        const char* from;
        qint64 fromTable;
        qint64 toTable;
    } cases[] = {
        {"table 0", 0, movedTable + 1},
        {"a table without a window", 4242, movedTable + 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        server.sendServerMsg(QJsonArray{moveOf(c.fromTable, c.toTable)});
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const auto table = tessaly::TableManager::shared().activeTableWithId(c.toTable);
                return table && table->info;
            },
            5000));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                clock().advance(100);
                return delegate->windows().gameController(c.toTable) != nullptr;
            },
            5000));
        EXPECT_EQ(controller->currentTableID(), tableID) << "the open table's window stays its own";
    }
    EXPECT_TRUE(alerts->alerts.empty());

    // A tournament the client holds nothing of.
    server.sendServerMsg(QJsonArray{moveOf(0, 9100, tournamentID + 1)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts->alerts.empty(); }, 5000));
    EXPECT_EQ(alerts->alerts.front().message, tessaly::LocalizationKeys::movedToTable().arg(9100));
}

TEST_F(TableBettingTest, APreActionArmedWhileAnotherActsIsPlayedOnTheTurn)
{
    push(turnOf(11, 100, 200, 100000, 100));
    PreBettingView* strip = controls->preBettingView();
    ASSERT_TRUE(strip->isVisible());
    EXPECT_FALSE(controls->bettingView()->isVisible());
    press(strip->checkCallBox());
    ASSERT_TRUE(strip->checkCallBox()->isChecked());
    push(turnOf(userID, 100, 200, 100000, 100));
    EXPECT_EQ(bids(1), QStringList{"100"});
}

// The boxes are painted by the table surface, with no widget of the window
// over them, and a screen reader finds them among the surface's items by
// their names, checked or not, and presses them.
TEST_F(TableBettingTest, ThePreActionBoxesAreTheSurfacesItemsAndAReaderChecksThem)
{
    QWidget* window = controller->view()->window();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    push(turnOf(11, 100, 200, 100000, 100));
    PreBettingView* strip = controls->preBettingView();
    ASSERT_TRUE(strip->isVisible());
    MacGameContainerView* surface = controller->gameContainerView();
    const QList<PreBetButton*> boxes{strip->foldBox(), strip->checkCallBox(), strip->callAnyBox()};
    for (PreBetButton* box : boxes) {
        ASSERT_TRUE(box->isVisible());
        EXPECT_EQ(surface->itemAt(box->rect().center()), box);
        const QRect place(surface->mapTo(window, box->rect().toRect().topLeft()), box->rect().toRect().size());
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (widget == surface || widget->isAncestorOf(surface) || !widget->isVisible())
                continue;
            EXPECT_FALSE(QRect(widget->mapTo(window, QPoint()), widget->size()).intersects(place))
                << widget->metaObject()->className() << " " << widget->objectName().toStdString() << " over "
                << box->text().toStdString();
        }
    }

    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(surface);
    ASSERT_NE(reader, nullptr);
    // What the reader lists for each box: its name, and whether checked.
    const auto heard = [&] {
        QStringList out;
        for (int i = 0; i < reader->childCount(); ++i) {
            QAccessibleInterface* child = reader->child(i);
            if (!child || std::none_of(boxes.begin(), boxes.end(),
                                       [&](PreBetButton* box) { return surface->accessibleItem(box) == child; }))
                continue;
            EXPECT_TRUE(child->state().checkable);
            EXPECT_FALSE(child->state().invisible);
            out << child->text(QAccessible::Name) + (child->state().checked ? QStringLiteral(": checked") : QString());
        }
        return out;
    };
    const QString fold = tessaly::LocalizationKeys::fold();
    const QString call = tessaly::LocalizationKeys::call().toUpper() + QStringLiteral(" (1.00)");
    const QString callAny = tessaly::LocalizationKeys::callAny().toUpper();
    EXPECT_EQ(heard(), (QStringList{fold, call, callAny}));
    press(strip->checkCallBox());
    EXPECT_EQ(heard(), (QStringList{fold, call + QStringLiteral(": checked"), callAny}));
    // The reader's own press, as Space would.
    QAccessibleInterface* anyReader = surface->accessibleItem(strip->callAnyBox());
    ASSERT_NE(anyReader->actionInterface(), nullptr);
    anyReader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(heard(), (QStringList{fold, call, callAny + QStringLiteral(": checked")}));
    EXPECT_EQ(controller->table()->playerTurn->getPreActionStatus(), tessaly::PreAction::callAny);

    // Hidden with the strip, they are no longer listed.
    push(turnOf(userID, 100, 200, 100000, 100));
    EXPECT_FALSE(strip->isVisible());
    EXPECT_TRUE(heard().isEmpty());
}

// The bar's buttons and slider are the table surface's painted items: the
// pointer reaches them through every widget of the window (only the amount
// field, which edits text, is one), and a screen reader lists them by name,
// presses a button, and reads and sets the slider's value. As the bar
// hides, the keyboard goes to the surface, not on to the window's next
// control.
TEST_F(TableBettingTest, TheBarsControlsAreTheSurfacesItemsAndAReaderUsesThem)
{
    ASSERT_NO_FATAL_FAILURE(turnInTheActiveWindow(userID));
    QWidget* window = controller->view()->window();
    BettingView* bar = controls->bettingView();
    ASSERT_TRUE(bar->isVisible());
    MacGameContainerView* surface = controller->gameContainerView();
    ASSERT_EQ(bar->canvas(), surface);
    for (PaintedItem* item : bar->items()) {
        if (!item->isVisible())
            continue;
        const QString name = item->accessibleName();
        SCOPED_TRACE(name.toStdString());
        if (item->isLive())
            EXPECT_EQ(surface->itemAt(item->rect().center()), item);
        // Its middle and near its corners, where the pointer finds the surface.
        const QRectF inner = item->rect().adjusted(3, 3, -3, -3);
        for (const QPointF& at : {inner.center(), inner.topLeft(), inner.topRight(), inner.bottomLeft(),
                                  inner.bottomRight()}) {
            QWidget* under = window->childAt(surface->mapTo(window, at.toPoint()));
            EXPECT_EQ(under, surface) << (under ? under->metaObject()->className() : "nothing") << " "
                                      << (under ? under->objectName().toStdString() : "");
        }
    }
    QWidget* field = bar->amountTextField();
    EXPECT_TRUE(field->isAncestorOf(window->childAt(field->mapTo(window, field->rect().center())))
                || window->childAt(field->mapTo(window, field->rect().center())) == field);

    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(surface);
    ASSERT_NE(reader, nullptr);
    QHash<QString, QAccessibleInterface*> heard;
    QStringList names;
    for (int i = 0; i < reader->childCount(); ++i) {
        QAccessibleInterface* child = reader->child(i);
        const auto own = bar->items();
        if (child && std::any_of(own.begin(), own.end(),
                                 [&](PaintedItem* item) { return surface->accessibleItem(item) == child; })) {
            EXPECT_FALSE(child->state().invisible);
            names << child->text(QAccessible::Name);
            heard.insert(child->text(QAccessible::Name), child);
        }
    }
    const QString call = tessaly::LocalizationKeys::call() + QStringLiteral(" 1.00 $");
    EXPECT_EQ(names, (QStringList{tessaly::LocalizationKeys::raise() + QStringLiteral(" 2.00 $"), call,
                                  tessaly::LocalizationKeys::fold(), QStringLiteral("1/2"),
                                  tessaly::LocalizationKeys::pot(), tessaly::LocalizationKeys::allIn(),
                                  tessaly::LocalizationKeys::readerLowerBet(),
                                  tessaly::LocalizationKeys::readerBetSlider(),
                                  tessaly::LocalizationKeys::readerRaiseBet()}));
    EXPECT_NE(field->accessibleName(), tessaly::LocalizationKeys::readerBetSlider()) << "the field is named apart";

    // The slider: read as one, in the amounts it sets, from the smallest
    // raise to the largest by the bet's step; set by the reader as by the
    // pointer.
    QAccessibleInterface* slider = heard.value(tessaly::LocalizationKeys::readerBetSlider());
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->role(), QAccessible::Slider);
    ASSERT_NE(slider->valueInterface(), nullptr);
    EXPECT_DOUBLE_EQ(slider->valueInterface()->currentValue().toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(slider->valueInterface()->minimumValue().toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(slider->valueInterface()->maximumValue().toDouble(), 1000.0);
    const qint64 step = controller->table()->summary->blind;
    EXPECT_DOUBLE_EQ(slider->valueInterface()->minimumStepSize().toDouble(), double(step) / 100);
    slider->valueInterface()->setCurrentValue(1000);
    EXPECT_EQ(bar->manager()->currentBetValue(), 100000);
    EXPECT_EQ(bar->amountTextField()->text(), QStringLiteral("1,000.00"));
    EXPECT_EQ(slider->text(QAccessible::Value), bar->manager()->currentBetString());
    ASSERT_NE(slider->actionInterface(), nullptr);
    slider->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(bar->manager()->currentBetValue(), 100000 - step) << "one step of the bet";
    slider->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(bar->manager()->currentBetValue(), 100000);

    // The bar goes with the amount field focused: the surface has the
    // keyboard, not the window's next control.
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    push(turnOf(11, 100, 200, 100000, 100));
    ASSERT_FALSE(bar->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), surface);

    // The reader's press of the call button is the next turn's decision.
    push(turnOf(userID, 100, 200, 100000, 100));
    QAccessibleInterface* callReader = heard.value(call);
    ASSERT_NE(callReader, nullptr);
    EXPECT_EQ(callReader->role(), QAccessible::Button);
    callReader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(bids(1), QStringList{"100"});
    EXPECT_EQ(bar->sentButton(), bar->callButton());
    EXPECT_TRUE(callReader->state().disabled) << "every control off once the decision went";
}

// A switch of language during the player's turn: the bar's buttons and the
// seat to act kept their old names until the turn ended. They are renamed at
// once; the amount the player chose stays.
TEST_F(TableBettingTest, ALanguageSwitchDuringTheTurnRenamesTheBarAndTheSeatAndKeepsTheAmount)
{
    push(turnOf(userID, 100, 200, 100000, 100));
    clock().advance(BettingView::fadeMs);
    BettingView* bar = controls->bettingView();
    ASSERT_TRUE(bar->isVisible());
    testing::clickItem(*bar->plusButton());
    const QString amount = bar->manager()->currentBetString();
    const QString field = bar->amountTextField()->text();
    PokerPlayerCell* own = nullptr;
    for (PokerPlayerCell* cell : controller->gameContainerView()->playerCells())
        if (cell->content().playerID == userID)
            own = cell;
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(own->accessibleName().contains(tessaly::LocalizationKeys::readerToAct()));

    tessaly::Settings::shared().setLanguage(QStringLiteral("de"));
    tessaly::postNotification(tessaly::NotificationNames::languageChange);
    ASSERT_EQ(tessaly::LocalizationKeys::raise(), QStringLiteral("Erhöhen"));
    EXPECT_EQ(bar->callButton()->accessibleName(), tessaly::LocalizationKeys::call() + QStringLiteral(" 1.00 $"));
    EXPECT_EQ(bar->betButton()->accessibleName(), tessaly::LocalizationKeys::raise() + u' ' + amount);
    EXPECT_EQ(bar->maxButton()->accessibleName(), tessaly::LocalizationKeys::allIn());
    EXPECT_EQ(bar->foldButton()->accessibleName(), tessaly::LocalizationKeys::fold());
    EXPECT_EQ(bar->manager()->currentBetString(), amount);
    EXPECT_EQ(bar->amountTextField()->text(), field);
    EXPECT_TRUE(own->accessibleName().contains(QStringLiteral("am Zug"))) << own->accessibleName().toStdString();
    // The folded piles, named once per owner, are named again too.
    int piles = 0;
    for (const FoldCardsView* pile : controller->gameContainerView()->foldCardViews()) {
        if (pile->accessibleName().isEmpty())
            continue;
        ++piles;
        EXPECT_TRUE(pile->accessibleName().startsWith(QStringLiteral("Abgelegte Karten von ")))
            << pile->accessibleName().toStdString();
    }
    EXPECT_GT(piles, 0);

    tessaly::Settings::shared().setLanguage(QStringLiteral("en"));
    tessaly::postNotification(tessaly::NotificationNames::languageChange);
    EXPECT_TRUE(own->accessibleName().contains(QStringLiteral("to act")));
}

// Every name of the bar, the pre-action strip, the chat panel and the seats
// follows a switch of language at once, in each of the six, and no two
// controls a reader can reach share a name (the slider and the amount field
// did; so did the chat's tabs and its lists).
TEST_F(TableBettingTest, RulingEveryNameOfTheBarStripChatAndSeatsFollowsALanguageSwitch)
{
    using Keys = tessaly::LocalizationKeys;
    push(turnOf(userID, 100, 200, 100000, 100));
    clock().advance(BettingView::fadeMs);
    BettingView* bar = controls->bettingView();
    PreBettingView* strip = controls->preBettingView();
    MacGameContainerView* surface = controller->gameContainerView();
    ChatView* chat = controller->sideViews()->chatView();
    PokerPlayerCell* mine = surface->myPlayerCell();
    ASSERT_TRUE(bar->isVisible());
    ASSERT_NE(mine, nullptr);
    ASSERT_FALSE(mine->cardsView()->cardViews().isEmpty());
    SingleCardView* card = mine->cardsView()->cardViews().first();
    struct Named {
        const char* what;
        std::function<QString()> name;
        std::function<QString()> expected;
    };
    const Named named[] = {
        {"fold", [&] { return bar->foldButton()->accessibleName(); }, [] { return Keys::fold(); }},
        {"preset B", [&] { return bar->betButtonB()->accessibleName(); }, [] { return Keys::pot(); }},
        {"minus", [&] { return bar->minusButton()->accessibleName(); }, [] { return Keys::readerLowerBet(); }},
        {"plus", [&] { return bar->plusButton()->accessibleName(); }, [] { return Keys::readerRaiseBet(); }},
        {"slider", [&] { return bar->slider()->accessibleName(); }, [] { return Keys::readerBetSlider(); }},
        {"amount", [&] { return bar->amountTextField()->accessibleName(); }, [] { return Keys::readerBetAmount(); }},
        {"history tab", [&] { return chat->topHeaderView()->nameLabel()->accessibleName(); }, [] { return Keys::history(); }},
        {"history list", [&] { return chat->listItem()->accessibleName(); }, [] { return Keys::readerHistoryList(); }},
        {"own card", [&] { return card->accessibleName(); },
         [&] { return Keys::readerYourCard().arg(tessaly::Card::readerName(card->card().get())); }},
        {"own seat, to act", [&] { return mine->accessibleName().section(QStringLiteral(", "), -1); },
         [] { return Keys::readerToAct(); }},
    };
    const auto reachableNames = [&] {
        QStringList names;
        for (PaintedItem* item : surface->accessibleItems())
            if (item->isLive())
                names << item->accessibleName();
        for (QWidget* field : {static_cast<QWidget*>(bar->amountTextField()), static_cast<QWidget*>(chat->typeHereTF())})
            if (field->isVisible())
                names << field->accessibleName();
        return names;
    };
    for (const QString& language : {QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("es"),
                                    QStringLiteral("it"), QStringLiteral("ru"), QStringLiteral("en")}) {
        SCOPED_TRACE(language.toStdString());
        tessaly::Settings::shared().setLanguage(language);
        tessaly::postNotification(tessaly::NotificationNames::languageChange);
        for (const Named& each : named)
            EXPECT_EQ(each.name(), each.expected()) << each.what;
        const QStringList names = reachableNames();
        for (const QString& name : names)
            EXPECT_EQ(names.count(name), 1) << name.toStdString() << " shared by two controls";
        if (language == QStringLiteral("de")) {
            EXPECT_EQ(bar->minusButton()->accessibleName(), QStringLiteral("Einsatz senken"));
            EXPECT_EQ(card->accessibleName(), QStringLiteral("Ihre Karte: Karo-Ass"));
        }
    }

    // Another player's turn: the strip's boxes, in each language.
    push(turnOf(11, 100, 200, 100000, 100));
    clock().advance(BettingView::fadeMs);
    ASSERT_TRUE(strip->isVisible());
    for (const QString& language : {QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("es"),
                                    QStringLiteral("it"), QStringLiteral("ru"), QStringLiteral("en")}) {
        SCOPED_TRACE(language.toStdString());
        tessaly::Settings::shared().setLanguage(language);
        tessaly::postNotification(tessaly::NotificationNames::languageChange);
        EXPECT_EQ(strip->foldBox()->accessibleName(), Keys::fold());
        EXPECT_TRUE(strip->checkCallBox()->accessibleName().startsWith(Keys::call().toUpper()))
            << strip->checkCallBox()->accessibleName().toStdString();
        EXPECT_EQ(strip->callAnyBox()->accessibleName(), Keys::callAny().toUpper());
    }
}

// The bar fading out as the turn passes on is a picture the table surface
// draws under the pre-action boxes that show in its place: caught mid-fade,
// the boxes are whole over it, and the bar's upper part is half faded.
TEST_F(TableBettingTest, TheBarFadesOutUnderThePreActionBoxes)
{
    QWidget* window = controller->view()->window();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    BettingView* bar = controls->bettingView();
    PreBettingView* strip = controls->preBettingView();
    MacGameContainerView* surface = controller->gameContainerView();
    pass(turnOf(userID, 100, 200, 100000, 100));
    clock().advance(BettingView::fadeMs);
    ASSERT_TRUE(bar->isVisible());
    const QRect barPlace = bar->geometry();
    QApplication::processEvents();
    const QImage shown = controller->view()->grab(barPlace).toImage();

    pass(turnOf(11, 100, 200, 100000, 100));
    ASSERT_TRUE(strip->isVisible());
    ASSERT_FALSE(bar->isVisible());
    FadePicture* fade = bar->fade();
    ASSERT_TRUE(fade && fade->isFading());
    clock().advance(BettingView::fadeMs / 2);
    QApplication::processEvents();
    const QImage midFade = controller->view()->grab(barPlace).toImage();
    clock().advance(BettingView::fadeMs);
    QApplication::processEvents();
    ASSERT_FALSE(fade->isDrawn());
    const QImage gone = controller->view()->grab(barPlace).toImage();

    const QPoint origin = surface->mapTo(controller->view(), QPoint()) - barPlace.topLeft();
    for (PreBetButton* box : {strip->foldBox(), strip->checkCallBox(), strip->callAnyBox()}) {
        const QRect place = box->rect().toRect().translated(origin);
        const int end = place.height() / 2;
        const QRect body = place.adjusted(end, place.height() / 6, -end, -place.height() / 6);
        EXPECT_EQ(midFade.copy(body), gone.copy(body)) << box->text().toStdString() << ": nothing of the bar over it";
    }
    const QRect above(0, 0, barPlace.width(), strip->geometry().top() + origin.y() - 8);
    EXPECT_NE(midFade.copy(above), gone.copy(above)) << "the bar's picture fades under the boxes";
    EXPECT_NE(midFade.copy(above), shown.copy(above)) << "half faded";
}

// Ruled: the bar was a widget round its amount field that painted nothing
// and took the pointer only over the field, yet every repaint of the field
// (the turn's amount written in it, a key typed, its caret) painted the bar
// as well, over the surface. The field is the bar's only widget: at the
// bar's place, the turn's start and the keys typed paint the field and the
// table surface, no other widget.
TEST_F(TableBettingTest, RulingTheAmountFieldRepaintsNoWidgetButItselfAndTheSurface)
{
    QWidget* window = controller->view()->window();
    ASSERT_TRUE(activate(window));
    BettingView* bar = controls->bettingView();
    PokerTextField* field = bar->amountTextField();
    const QRect place = bar->geometry().translated(controller->gameContainerView()->mapTo(window, QPoint()));
    const QStringList own{QStringLiteral("varnel::PokerTextField/amount"),
                          QStringLiteral("varnel::MacGameContainerView/tableSurface")};
    const auto settle = [] {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    };
    settle();
    const auto paintedBy = [&](const std::function<void()>& change) {
        PaintCounter counter(window, place);
        change();
        settle();
        return counter.painted;
    };

    const QStringList turnStart = paintedBy([&] {
        pass(turnOf(userID, 100, 200, 100000, 100));
        clock().advance(BettingView::fadeMs);
    });
    ASSERT_TRUE(field->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), field);
    EXPECT_TRUE(turnStart.contains(own.first())) << "the field shows with the bar";
    for (const QString& widget : turnStart)
        EXPECT_TRUE(own.contains(widget)) << "the turn's start painted " << widget.toStdString();

    const QStringList typed = paintedBy([&] { QTest::keyClicks(field, QStringLiteral("5")); });
    EXPECT_EQ(field->text(), QStringLiteral("5"));
    EXPECT_TRUE(typed.contains(own.first())) << "the key shows in the field";
    for (const QString& widget : typed)
        EXPECT_TRUE(own.contains(widget)) << "a key typed painted " << widget.toStdString();
}

// Ruled: every turn read all the window's controls and seats again, the
// betting bar included, though a turn passing between two other players
// changes only their two seats and the amount the pre-action boxes call;
// then the player's own turn, coming or going, and a hand's first turn
// still read every control and laid the window out, though they change the
// turn's controls alone: the bar, the pre-action boxes, the draw buttons.
TEST_F(TableBettingTest, RulingATurnPassingOnRedrawsTwoSeatsAndTheTurnsControlsAlone)
{
    MacGameContainerView* surface = controller->gameContainerView();
    PreBettingView* strip = controls->preBettingView();
    BettingView* bar = controls->bettingView();
    pass(turnOf(11, 100, 200, 100000, 100));
    const int ada = *controller->seatOfPlayer(11);
    const int bo = *controller->seatOfPlayer(12);
    const int mine = *controller->seatOfPlayer(userID);
    ASSERT_TRUE(strip->isVisible());
    const QString callBefore = strip->checkCallBox()->text();
    const int reloads = controller->controlsReloads();
    const int barReloads = controls->barReloads();
    // A change no event told of shows whether the player's seat is read again.
    const QString myDetail = surface->playerCell(mine)->content().detail;
    controller->table()->info->getPlayerById(userID)->money -= 5000;

    // Ada raised: Bo's turn, with more to call.
    pass(turnOf(12, 400, 800, 100000, 400));
    EXPECT_EQ(controller->controlsReloads(), reloads);
    EXPECT_EQ(controls->barReloads(), barReloads);
    EXPECT_EQ(surface->activeIndex(), bo);
    EXPECT_TRUE(surface->playerCell(bo)->isActive());
    EXPECT_FALSE(surface->playerCell(ada)->isActive());
    EXPECT_EQ(surface->playerCell(mine)->content().detail.toStdString(), myDetail.toStdString())
        << "a seat the turn did not touch";
    EXPECT_TRUE(strip->isVisible());
    EXPECT_FALSE(bar->isVisible());
    const QString callAfter = strip->checkCallBox()->text();
    EXPECT_NE(callAfter, callBefore);
    // What the controls and the seats read again whole show.
    expectNoStaleControl(*controller, QStringLiteral("Bo's turn"));
    surface->updateSeats();
    EXPECT_NE(surface->playerCell(mine)->content().detail, myDetail);

    // The player's own turn comes, and goes; each time the bar is read
    // again, and nothing else is read whole.
    int before = controller->controlsReloads();
    pass(turnOf(userID, 400, 800, 100000, 400));
    EXPECT_EQ(controller->controlsReloads(), before);
    EXPECT_EQ(controls->barReloads(), barReloads + 1);
    clock().advance(BettingView::fadeMs);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->callButton()->isEnabled());
    EXPECT_FALSE(strip->isVisible());
    EXPECT_EQ(surface->activeIndex(), mine);
    expectNoStaleControl(*controller, QStringLiteral("the player's own turn"));
    before = controller->controlsReloads();
    pass(turnOf(11, 400, 800, 100000, 400));
    EXPECT_EQ(controller->controlsReloads(), before);
    EXPECT_EQ(controls->barReloads(), barReloads + 2);
    clock().advance(BettingView::fadeMs);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(strip->isVisible());
    EXPECT_FALSE(surface->playerCell(mine)->isActive());
    expectNoStaleControl(*controller, QStringLiteral("Ada's turn after the player's"));

    // A new hand's first turn, with the player's pre-action boxes calling
    // its amount.
    const QJsonArray cards{QJsonObject{{"Number", 14}, {"Suit", 1}}, QJsonObject{{"Number", 13}, {"Suit", 1}}};
    server.sendServerMsg(QJsonArray{
        QJsonObject{{"MsgType", 3}, {"IdTable", tableID}, {"Value", 8}, {"Values", QJsonArray{0, 6}}},
        QJsonObject{{"MsgType", 22}, {"IdTable", tableID}, {"IdPlayer", userID}, {"AllCards", cards}}});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const tessaly::TableInfo& info = *controller->table()->info;
            return info.handNumber() == 8 && info.getPlayerById(userID)->cards;
        },
        5000));
    before = controller->controlsReloads();
    pass(turnOf(12, 100, 200, 100000, 100));
    EXPECT_EQ(controller->controlsReloads(), before);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(strip->checkCallBox()->text(), callBefore);
    expectNoStaleControl(*controller, QStringLiteral("a new hand's first turn"));
}

// A bet as the server pushes it: the player's kind of bet, the amount before
// him and the stack it left him.
QJsonObject bidOf(qint64 playerID, int kind, qint64 amount, qint64 stack)
{
    return {{"MsgType", kind}, {"IdTable", tableID}, {"IdPlayer", playerID}, {"Value", amount}, {"Value2", stack}};
}

constexpr int callKind = 16;
constexpr int raiseKind = 17;

// Ruled: the strip drawn preflop at the big blind (his 100 in, the highest
// 100: "Check"), the client behind; the flop and another player's flop turn
// handled, not drawn; the box ticked armed a check at 100, the next bet of
// 80 did not rise above it, and on the player's turn the client called 80 by
// itself. Boxes drawn in a betting round that is over arm nothing.
TEST_F(TableBettingTest, RulingABoxDrawnOnAnEarlierStreetArmsNothing)
{
    QWidget* window = controller->view()->window();
    PreBettingView* strip = controls->preBettingView();
    const auto status = [](int round) {
        return QJsonObject{{"MsgType", 4}, {"IdTable", tableID}, {"Value", round}};
    };
    server.sendServerMsg(QJsonArray{status(2), bidOf(userID, callKind, 100, 99900)});
    push(turnOf(11, 0, 200, 100000, 100));
    ASSERT_TRUE(strip->isVisible());
    ASSERT_EQ(strip->checkCallBox()->text(), tessaly::LocalizationKeys::check());
    window->setWindowState(Qt::WindowMinimized);
    server.sendServerMsg(QJsonArray{status(3)});
    pass(turnOf(12, 0, 200, 100000, 0));
    ASSERT_EQ(strip->checkCallBox()->text(), tessaly::LocalizationKeys::check()) << "not drawn yet";
    press(strip->checkCallBox());
    EXPECT_FALSE(strip->checkCallBox()->isChecked());
    EXPECT_EQ(controller->table()->playerTurn->getPreActionStatus(), tessaly::PreAction::none);

    server.sendServerMsg(QJsonArray{bidOf(12, raiseKind, 80, 99920)});
    pass(turnOf(userID, 80, 160, 100000, 80));
    ASSERT_TRUE(tessaly::testing::allSentArrived(server));
    EXPECT_TRUE(sentBids().isEmpty()) << sentBids().join(u' ').toStdString();
    window->setWindowState(Qt::WindowNoState);
}

constexpr int foldKind = 10;

// Ruled: a hand start while the player's turn was open left the bar and the
// seat "to act" standing, and Call then said the turn had moved on. The
// server ends the turn with the hand: the bar goes, no seat is to act, and a
// press sends nothing.
TEST_F(TableBettingTest, RulingAHandStartEndsTheOpenTurnAndItsBar)
{
    ASSERT_NO_FATAL_FAILURE(turnInTheActiveWindow(userID));
    BettingView* bar = controls->bettingView();
    ASSERT_TRUE(bar->isActive());
    ASSERT_TRUE(controller->gameContainerView()->activeIndex());
    server.sendServerMsg(
        QJsonArray{QJsonObject{{"MsgType", 3}, {"IdTable", tableID}, {"Value", 8}, {"Values", QJsonArray{0, 6}}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->table()->info->handNumber() == 8; }, 5000));
    clock().advance(BettingView::fadeMs);
    EXPECT_FALSE(controller->table()->playerTurn);
    EXPECT_TRUE(tessaly::TableManager::shared().myTurnTableIds.isEmpty());
    EXPECT_FALSE(bar->isActive());
    EXPECT_FALSE(controller->gameContainerView()->activeIndex());
    for (PokerPlayerCell* cell : controller->gameContainerView()->playerCells())
        EXPECT_FALSE(cell->content().toAct) << cell->content().playerID;
    testing::clickItem(*bar->callButton());
    ASSERT_TRUE(tessaly::testing::allSentArrived(server));
    EXPECT_TRUE(sentBids().isEmpty());
}


// Ruled: every bet, stack and board at the table read all the window's
// controls again and laid it out, though another player's bet changes only
// his seat, the pot and what the pre-action boxes call, and another's stack
// only his seat. What the window shows after the narrow redraw is what it
// shows read whole.
TEST_F(TableBettingTest, RulingAnotherPlayersBetRedrawsTheSeatsThePotAndTheCallAmountAlone)
{
    MacGameContainerView* surface = controller->gameContainerView();
    PreBettingView* strip = controls->preBettingView();
    TextItem* pot = surface->potAmountLabel();
    pass(turnOf(11, 100, 200, 100000, 100));
    ASSERT_TRUE(strip->isVisible());
    EXPECT_FALSE(pot->isVisible()) << "no chips bet yet";
    const int ada = *controller->seatOfPlayer(11);
    const int reloads = controller->controlsReloads();
    const int barReloads = controls->barReloads();
    const int turnRefreshes = controls->turnRefreshes();
    const QString adaBefore = surface->playerCell(ada)->content().detail;

    // Ada raises to 400: Bo's turn is yet to come.
    server.sendServerMsg(QJsonArray{bidOf(11, raiseKind, 400, 249600)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->table()->info->getPlayerById(11)->moneyBid == 400; }, 5000));
    EXPECT_EQ(controller->controlsReloads(), reloads);
    EXPECT_EQ(controls->barReloads(), barReloads);
    EXPECT_EQ(controls->turnRefreshes(), turnRefreshes + 1);
    EXPECT_NE(surface->playerCell(ada)->content().detail, adaBefore) << "her stack and her bet";
    EXPECT_FALSE(surface->activeIndex().has_value()) << "her clock stops with her bet";
    EXPECT_TRUE(pot->isVisible());
    EXPECT_EQ(pot->text(), controller->table()->totalPotAmountString());
    EXPECT_TRUE(pot->text().contains(QStringLiteral("4"))) << pot->text().toStdString();
    // Bo's turn brings the amount to call; then Bo folds.
    pass(turnOf(12, 400, 800, 100000, 400));
    ASSERT_TRUE(strip->isVisible());
    server.sendServerMsg(QJsonArray{bidOf(12, foldKind, 0, 180050)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->table()->info->getPlayerById(12)->hasFolded; }, 5000));
    EXPECT_EQ(controller->controlsReloads(), reloads);
    const QString call = strip->checkCallBox()->text();
    const QString potText = pot->text();
    EXPECT_TRUE(call.contains(QStringLiteral("4"))) << call.toStdString();
    EXPECT_FALSE(controls->bettingView()->isVisible());

    // Read whole, the window shows the same.
    controller->reloadTableControls();
    EXPECT_EQ(strip->checkCallBox()->text(), call);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(pot->text(), potText);
    EXPECT_TRUE(pot->isVisible());
}

// The player's own bet ends his turn: the bar goes, and the controls his bet
// changes are read again (the turn's, the pot, the buttons beside the table
// that go by his stack), not every control.
TEST_F(TableBettingTest, ThePlayersOwnBetReadsTheControlsItChangesAndTakesTheBarAway)
{
    BettingView* bar = controls->bettingView();
    pass(turnOf(userID, 100, 200, 100000, 100));
    ASSERT_TRUE(bar->isVisible());
    // Another player's fold in the player's turn leaves the bar as it is.
    const int reloads = controller->controlsReloads();
    const int barReloads = controls->barReloads();
    const QString callTitle = bar->callButton()->text();
    server.sendServerMsg(QJsonArray{bidOf(12, foldKind, 0, 180050)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->table()->info->getPlayerById(12)->hasFolded; }, 5000));
    EXPECT_EQ(controller->controlsReloads(), reloads);
    EXPECT_EQ(controls->barReloads(), barReloads);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->callButton()->text(), callTitle);

    server.sendServerMsg(QJsonArray{bidOf(userID, callKind, 100, 99900)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->table()->playerTurn; }, 5000));
    EXPECT_EQ(controller->controlsReloads(), reloads);
    clock().advance(BettingView::fadeMs);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(controls->preBettingView()->isVisible());
    EXPECT_TRUE(controller->gameContainerView()->potAmountLabel()->isVisible());
    expectNoStaleControl(*controller, QStringLiteral("the player's own call"));
}

// Another player's stack shows on his seat alone; the player's own stack
// decides whether he may pre-act, and reads every control.
TEST_F(TableBettingTest, RulingAnotherPlayersStackRedrawsHisSeatAloneAndTheOwnStackEveryControl)
{
    MacGameContainerView* surface = controller->gameContainerView();
    PreBettingView* strip = controls->preBettingView();
    pass(turnOf(11, 100, 200, 100000, 100));
    ASSERT_TRUE(strip->isVisible());
    const int bo = *controller->seatOfPlayer(12);
    const int reloads = controller->controlsReloads();
    const int turnRefreshes = controls->turnRefreshes();
    const QString boBefore = surface->playerCell(bo)->content().detail;

    const auto balance = [&](qint64 playerID, qint64 money) {
        server.sendServerMsg(QJsonArray{QJsonObject{
            {"MsgType", 1003}, {"IdTable", tableID}, {"IdPlayer", playerID}, {"Value", money}}});
        return QTest::qWaitFor([&] { return controller->table()->info->getPlayerById(playerID)->money == money; },
                               5000);
    };
    ASSERT_TRUE(balance(12, 90000));
    EXPECT_EQ(controller->controlsReloads(), reloads);
    EXPECT_EQ(controls->turnRefreshes(), turnRefreshes);
    EXPECT_NE(surface->playerCell(bo)->content().detail, boBefore);
    EXPECT_TRUE(strip->isVisible());

    // Out of chips, the player has nothing to pre-act with.
    ASSERT_TRUE(balance(userID, 0));
    EXPECT_EQ(controller->controlsReloads(), reloads + 1);
    EXPECT_FALSE(strip->isVisible());
}

// The board's cards end the street: the turn is dropped, and with it the
// pre-action boxes; a board at another table changes nothing here.
TEST_F(TableBettingTest, RulingABoardRedrawsTheTurnsControlsAloneAndAnotherTablesBoardNothing)
{
    PreBettingView* strip = controls->preBettingView();
    TextItem* pot = controller->gameContainerView()->potAmountLabel();
    pass(turnOf(11, 100, 200, 100000, 100));
    server.sendServerMsg(QJsonArray{bidOf(11, callKind, 100, 249900)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->table()->info->getPlayerById(11)->moneyBid == 100; }, 5000));
    pass(turnOf(12, 100, 200, 100000, 100));
    ASSERT_TRUE(strip->isVisible());
    const QString potText = pot->text();
    const int reloads = controller->controlsReloads();
    const int turnRefreshes = controls->turnRefreshes();
    const QJsonArray flop{QJsonObject{{"Number", 2}, {"Suit", 1}}, QJsonObject{{"Number", 7}, {"Suit", 2}},
                          QJsonObject{{"Number", 11}, {"Suit", 3}}};

    // Another open table's board first: the window hears both in order.
    auto other = std::make_shared<tessaly::ActiveTableModel>(std::make_shared<tessaly::LobbyTable>(
        tessaly::JsonReader(QJsonObject{{"Id", tableID + 1}, {"Name", "Cedar"}, {"MaxPlayers", 6}})));
    other->tableID = tableID + 1;
    tessaly::TableManager::shared().activeTables.push_back(other);
    server.sendServerMsg(QJsonArray{QJsonObject{{"MsgType", 29}, {"IdTable", tableID + 1}, {"AllCards", flop}}});
    server.sendServerMsg(QJsonArray{QJsonObject{{"MsgType", 29}, {"IdTable", tableID}, {"AllCards", flop}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->table()->playerTurn; }, 5000));
    EXPECT_EQ(controls->turnRefreshes(), turnRefreshes + 1) << "the window's own board alone";
    EXPECT_EQ(controller->controlsReloads(), reloads);
    EXPECT_FALSE(strip->isVisible());
    EXPECT_FALSE(controls->bettingView()->isVisible());
    EXPECT_TRUE(pot->isVisible());
    EXPECT_EQ(pot->text(), potText);
    controller->reloadTableControls();
    EXPECT_FALSE(strip->isVisible());
    EXPECT_EQ(pot->text(), potText);
}

// The buy-in and the dealer popups are painted by the window's canvas: no
// widget but the buy-in's amount field comes over the table, and the window's
// own text fields hide under the veil until it goes.
// Ruled: the table read again after the connection came back kept the seat
// lit for a turn of the hand the connection lost, its player gone or moved.
TEST_F(TableBettingTest, RulingATableReadAgainLightsNoSeatForALostTurn)
{
    pass(turnOf(11, 100, 200, 100000, 100));
    MacGameContainerView* surface = controller->gameContainerView();
    const std::optional<int> lit = surface->activeIndex();
    ASSERT_TRUE(lit);
    ASSERT_TRUE(surface->playerCell(*lit)->isActive());
    // What the engine does to every table as the connection comes back;
    // then the table's details come.
    controller->table()->forgetHand();
    controller->reloadTable();
    EXPECT_FALSE(surface->activeIndex());
    EXPECT_FALSE(surface->playerCell(*lit)->isActive());
    // A new turn lights its seat again.
    pass(turnOf(12, 100, 200, 100000, 100));
    ASSERT_TRUE(surface->activeIndex());
    EXPECT_TRUE(surface->playerCell(*surface->activeIndex())->isActive());
}

// The connection's state over a table window is painted by its canvas over
// everything: no widget comes over the table, the text fields hide under it
// until it has faded, the bar under it takes no click, a screen reader reads
// it, and it reads in the language the player switches to.
TEST_F(TableBettingTest, TheConnectionsStateIsPaintedOverTheWindowAndCoversItsFields)
{
    using tessaly::ConnectionStatus;
    BettingView* bar = controls->bettingView();
    push(turnOf(userID, 100, 200, 100000, 100));
    QWidget* field = bar->amountTextField();
    ASSERT_TRUE(field->isVisible());
    const QStringList before = shownWidgets(*controller);
    MacGameContainerView* surface = controller->gameContainerView();
    const QPoint call = bar->callButton()->rect().center().toPoint();
    ASSERT_EQ(surface->itemAt(call), bar->callButton());
    const QPoint corner(2, 2);
    const QRgb bare = surface->grab().toImage().pixel(corner);

    controller->showConnectionStatus(ConnectionStatus::disconnected);
    EXPECT_EQ(OverlayView::findOverlay(controller->view()), nullptr) << "no widget over the table";
    CanvasOverlay* overlay = controller->connectionOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isShowing());
    const QString lost = overlay->message();
    EXPECT_FALSE(lost.isEmpty());
    EXPECT_FALSE(field->isVisible());
    QStringList expected = before;
    expected.removeAll(widgetLine(*field));
    EXPECT_EQ(shownWidgets(*controller), expected);
    const QRgb dimmed = surface->grab().toImage().pixel(corner);
    EXPECT_NEAR(qRed(dimmed), qRed(bare) / 2, 2);
    EXPECT_NEAR(qGreen(dimmed), qGreen(bare) / 2, 2);
    EXPECT_EQ(surface->itemAt(call), nullptr) << "under the overlay";
    QTest::mouseClick(surface, Qt::LeftButton, {}, call);
    QCoreApplication::processEvents();

    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(surface);
    ASSERT_NE(reader, nullptr);
    bool read = false;
    for (int i = 0; i < reader->childCount(); ++i)
        if (QAccessibleInterface* child = reader->child(i))
            read = read || (child->text(QAccessible::Name) == lost && child->role() == QAccessible::StaticText);
    EXPECT_TRUE(read);

    // The window's later layouts keep it whole and the fields under it.
    const QSize size = controller->view()->window()->size();
    controller->view()->window()->resize(size - QSize(120, 80));
    QCoreApplication::processEvents();
    EXPECT_EQ(overlay->geometry(), surface->rect());
    EXPECT_FALSE(field->isVisible());
    controller->view()->window()->resize(size);
    QCoreApplication::processEvents();

    tessaly::Settings::shared().setLanguage(QStringLiteral("de"));
    tessaly::postNotification(tessaly::NotificationNames::languageChange);
    EXPECT_NE(overlay->message(), lost);
    tessaly::Settings::shared().setLanguage(QStringLiteral("en"));
    tessaly::postNotification(tessaly::NotificationNames::languageChange);
    EXPECT_EQ(overlay->message(), lost);

    // Back: the state the window waits for shows half a second, then fades.
    controller->showConnectionStatus(ConnectionStatus::loggedin);
    clock().advance(OverlayView::autoHideAfterMs + OverlayView::fadeOutMs / 2);
    EXPECT_TRUE(overlay->isFading());
    EXPECT_FALSE(field->isVisible()) << "still under the fading overlay";
    EXPECT_EQ(surface->itemAt(call), nullptr);
    clock().advance(OverlayView::fadeOutMs);
    QCoreApplication::processEvents();
    EXPECT_FALSE(overlay->isShowing());
    EXPECT_TRUE(field->isVisible());
    EXPECT_EQ(shownWidgets(*controller), before);
    EXPECT_EQ(surface->itemAt(call), bar->callButton());
    EXPECT_EQ(surface->grab().toImage().pixel(corner), bare);
    for (const auto& request : server.receivedRequests())
        EXPECT_NE(request.type(), 13) << "a click under the overlay bid";
}

TEST_F(TableBettingTest, TheBuyInPopupOpensOverTheWindowOnce)
{
    const QStringList before = shownWidgets(*controller);
    EXPECT_TRUE(controls->presentBuyIn(30));
    EXPECT_FALSE(controls->presentBuyIn(30));
    BuyChipsPopup* popup = controls->buyChipsPopup();
    EXPECT_TRUE(popup->isShowing());
    EXPECT_EQ(popup->boxItem()->canvas(), controller->gameContainerView()) << "painted by the window's canvas";
    clock().advance(CanvasPopup::fadeMs);
    QCoreApplication::processEvents();
    QStringList during = shownWidgets(*controller);
    ASSERT_TRUE(during.removeOne(widgetLine(*popup->amountField())));
    for (const QString& widget : std::as_const(during))
        EXPECT_TRUE(before.contains(widget)) << widget.toStdString();
    EXPECT_FALSE(controls->bettingView()->amountTextField()->isVisible());
    popup->hide();
    clock().advance(CanvasPopup::fadeMs);
    QCoreApplication::processEvents();
    EXPECT_EQ(shownWidgets(*controller), before);
    EXPECT_FALSE(controls->presentBuyIn(0));

    controls->showDealerPopup();
    EXPECT_TRUE(controls->dealerPopup()->isShowing());
    clock().advance(CanvasPopup::fadeMs);
    QCoreApplication::processEvents();
    during = shownWidgets(*controller);
    for (const QString& widget : std::as_const(during))
        EXPECT_TRUE(before.contains(widget)) << widget.toStdString();
    EXPECT_TRUE(controller->gameContainerView()->isModal());

    // A tip costs money: the keyboard starts on Close, and a Space or a
    // Return meant for the table closes the popup and tips nothing.
    int tips = 0;
    QObject::connect(controls->dealerPopup(), &DealerPopupView::tipUpgradeChosen, [&tips] { ++tips; });
    QObject::connect(controls->dealerPopup(), &DealerPopupView::tipChangeChosen, [&tips] { ++tips; });
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        if (!controls->dealerPopup()->isShowing())
            controls->showDealerPopup();
        clock().advance(CanvasPopup::fadeMs);
        QCoreApplication::processEvents();
        EXPECT_EQ(controller->gameContainerView()->focusedItem(), controls->dealerPopup()->closeButton());
        QTest::keyClick(controller->gameContainerView(), key);
        EXPECT_FALSE(controls->dealerPopup()->isShowing()) << key;
        clock().advance(CanvasPopup::fadeMs);
    }
    EXPECT_EQ(tips, 0);
}

// The turn passing or played with the keyboard on the bar, in its field or
// on a button: the keyboard lands once on the player's own seat, a stable
// place of his own table, never on the hidden field, nowhere, or another
// player's seat. A reader hears that one place, not each of the bar's
// buttons as they go.
TEST_F(TableBettingTest, TheBarGoingMovesTheKeyboardOnceToThePlayersSeat)
{
    VARNEL_ON_THE_ACCESSIBILITY_BUS();
    struct Case {
        const char* what;
        bool onButton;
        // What ends the turn: the keyboard's own act, or nothing (the next
        // turn comes, as after a time-out).
        std::function<void(BettingView*, MacGameContainerView*)> act;
    };
    const Case cases[] = {
        {"the turn passing, the keyboard in the field", false, {}},
        {"the turn passing, the keyboard on Call", true, {}},
        {"Call pressed by Space", true,
         [](BettingView*, MacGameContainerView* surface) { QTest::keyClick(surface, Qt::Key_Space); }},
        {"a raise by Return in the field", false,
         [](BettingView* bar, MacGameContainerView*) { QTest::keyClick(bar->amountTextField(), Qt::Key_Return); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        ASSERT_NO_FATAL_FAILURE(turnInTheActiveWindow(userID));
        BettingView* bar = controls->bettingView();
        MacGameContainerView* surface = controller->gameContainerView();
        PokerPlayerCell* mine = surface->myPlayerCell();
        ASSERT_NE(mine, nullptr);
        if (each.onButton) {
            surface->setFocus(Qt::TabFocusReason);
            surface->setFocusedItem(bar->callButton());
        } else {
            bar->amountTextField()->setFocus(Qt::OtherFocusReason);
        }
        QApplication::processEvents();
        ReaderEvents reader;
        if (each.act) {
            each.act(bar, surface);
            QApplication::processEvents();
        }
        pass(turnOf(11, 100, 200, 100000, 100));
        QApplication::processEvents();
        ASSERT_FALSE(bar->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), surface);
        EXPECT_EQ(surface->focusedItem(), mine);
        // Heard once, under its name then (still "to act" when his own act
        // moved it there).
        const QStringList focused = reader.names(QAccessible::Focus);
        ASSERT_EQ(focused.size(), 1) << focused.join(u'|').toStdString();
        EXPECT_TRUE(focused.first().startsWith(mine->accessibleName())) << focused.first().toStdString();
    }
}

// Between turns the keyboard goes round the table from every item it can
// stand on, both ways: from none of them does Tab or Shift+Tab stay put.
TEST_F(TableBettingTest, RulingTabAndShiftTabMoveFromEveryItemBetweenTurns)
{
    QWidget* window = controller->view()->window();
    ASSERT_TRUE(activate(window));
    MacGameContainerView* surface = controller->gameContainerView();
    surface->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return surface->hasFocus(); }));
    std::vector<PaintedItem*> stops;
    for (PaintedItem* item : surface->accessibleItems())
        if (item->isVisible() && item->takesFocus())
            stops.push_back(item);
    ASSERT_GT(stops.size(), 1u);
    for (PaintedItem* from : stops) {
        for (const bool back : {false, true}) {
            SCOPED_TRACE((back ? "Shift+Tab from " : "Tab from ") + from->accessibleName().toStdString());
            surface->setFocus(Qt::OtherFocusReason);
            surface->setFocusedItem(from);
            ASSERT_EQ(surface->focusedItem(), from);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            EXPECT_TRUE(QApplication::focusWidget() != surface || surface->focusedItem() != from);
        }
    }
}

// The bar showing at the player's turns, the first and a later one: every
// item a reader hears of comes with its name (one shown before its title
// was set would be heard as a bare "button").
TEST_F(TableBettingTest, TheBarShowingIsHeardWithEveryItemsName)
{
    VARNEL_ON_THE_ACCESSIBILITY_BUS();
    for (const char* which : {"the first turn", "a later turn"}) {
        SCOPED_TRACE(which);
        ReaderEvents reader;
        ASSERT_NO_FATAL_FAILURE(turnInTheActiveWindow(userID));
        QApplication::processEvents();
        ASSERT_TRUE(controls->bettingView()->isVisible());
        QStringList unnamed;
        for (const ReaderEvents::Heard& event : std::as_const(reader.heard))
            if (event.name.trimmed().isEmpty())
                unnamed << ReaderEvents::typeName(event.type);
        EXPECT_EQ(unnamed, QStringList{}) << reader.all().join(u'|').toStdString();
        pass(turnOf(11, 100, 200, 100000, 100));
        QApplication::processEvents();
    }
}

// At the player's turn the keyboard is in the amount field; Tab goes on to
// the bar in the order its widgets had (bet or raise, call, fold, then the
// presets, max, the slider, minus and plus) before anything else of the
// table, and Shift+Tab from the first of them goes back to the field.
TEST_F(TableBettingTest, RulingAtTheTurnTabGoesFromTheFieldThroughTheBarFirst)
{
    ASSERT_NO_FATAL_FAILURE(turnInTheActiveWindow(userID));
    BettingView* bar = controls->bettingView();
    MacGameContainerView* surface = controller->gameContainerView();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->amountTextField()->hasFocus(); }));
    // Those shown and on (a preset beyond the stack is off).
    QList<PaintedItem*> expected;
    for (PaintedItem* item : QList<PaintedItem*>{bar->betButton(), bar->callButton(), bar->foldButton(),
                                                 bar->betButtonA(), bar->betButtonB(), bar->maxButton(),
                                                 bar->slider(), bar->minusButton(), bar->plusButton()})
        if (item->isVisible() && item->isLive())
            expected << item;
    ASSERT_GE(expected.size(), 7);
    QList<PaintedItem*> walked;
    for (int i = 0; i < expected.size() + 1; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), surface) << "Tab " << i + 1;
        walked << surface->focusedItem();
    }
    EXPECT_EQ(walked.mid(0, expected.size()), expected);
    EXPECT_FALSE(bar->items().contains(walked.last())) << "then the rest of the table";
    for (qsizetype i = 0; i < expected.size(); ++i)
        QTest::keyClick(surface, Qt::Key_Backtab);
    ASSERT_EQ(surface->focusedItem(), bar->betButton());
    QTest::keyClick(surface, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), bar->amountTextField()) << "Shift+Tab back into the field";
}

// A question or popup over the table holds the keyboard and the reader:
// under each, Alt+C sends nothing and a screen reader hears the bar's
// buttons unavailable and cannot press them; once it is gone, both act again.
TEST_F(TableBettingTest, RulingUnderEveryQuestionTheBarTakesNoShortcutAndNoReaderAction)
{
    ASSERT_NO_FATAL_FAILURE(turnInTheActiveWindow(userID));
    QWidget* window = controller->view()->window();
    BettingView* bar = controls->bettingView();
    MacGameContainerView* surface = controller->gameContainerView();
    QAccessibleInterface* call = surface->accessibleItem(bar->callButton());
    ASSERT_NE(call, nullptr);
    const auto question = [&](MacGamePopupType type) {
        return std::make_pair(std::function<void()>([this, type] { controller->presentQuestion(type, 30, false); }),
                              std::function<void()>([this] { controller->questions()->gamePopup()->hide(); }));
    };
    struct Case {
        const char* what;
        std::pair<std::function<void()>, std::function<void()>> showAndHide;
    };
    const Case cases[] = {
        {"leave the table", question(MacGamePopupType::leaveTable)},
        {"show the cards", question(MacGamePopupType::showCards)},
        {"rebuy", question(MacGamePopupType::rebuy)},
        {"add-on", question(MacGamePopupType::addon)},
        {"buy the remaining funds", question(MacGamePopupType::buyRemainingFunds)},
        {"the buy-in", {[this] { controls->presentBuyIn(30); }, [this] { controls->buyChipsPopup()->hide(); }}},
        {"the dealer's tip", {[this] { controls->showDealerPopup(); }, [this] { controls->dealerPopup()->hide(); }}},
        {"an alert",
         {[this] { controller->showAlert(QStringLiteral("Error"), QStringLiteral("Something"), [] {}); },
          [this] {
              for (OstrelAlertView* alert : controller->alertManager().alerts())
                  alert->dismiss();
          }}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.showAndHide.first();
        clock().advance(CanvasPopup::fadeMs);
        QCoreApplication::processEvents();
        ASSERT_TRUE(surface->isModal());
        QTest::keyClick(window, Qt::Key_C, Qt::AltModifier);
        EXPECT_TRUE(call->state().disabled) << "unavailable to a reader";
        EXPECT_TRUE(call->actionInterface()->actionNames().isEmpty());
        call->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        ASSERT_TRUE(tessaly::testing::allSentArrived(server));
        EXPECT_EQ(sentBids(), QStringList{}) << "nothing sent";
        c.showAndHide.second();
        clock().advance(CanvasPopup::fadeMs);
        QCoreApplication::processEvents();
        ASSERT_FALSE(surface->isModal());
        EXPECT_FALSE(call->state().disabled);
    }
    QTest::keyClick(window, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(bids(1), QStringList{"100"}) << "the question gone, Alt+C calls";
}

// With "Leave table" asked over the table, the player's turn leaves the
// keyboard with the question (the amount field is under it); answered, the
// question hands the keyboard to the bar of the turn still open.
TEST_F(TableBettingTest, ATurnUnderAQuestionTakesTheKeyboardWhenTheQuestionGoes)
{
    ASSERT_NO_FATAL_FAILURE(turnInTheActiveWindow(11));
    MacGameContainerView* surface = controller->gameContainerView();
    BettingView* bar = controls->bettingView();
    surface->setFocus(Qt::TabFocusReason);
    controller->presentQuestion(MacGamePopupType::leaveTable, 30, false);
    clock().advance(CanvasPopup::fadeMs);
    QCoreApplication::processEvents();
    ASSERT_TRUE(surface->isModal());
    PaintedItem* answer = surface->focusedItem();
    ASSERT_NE(answer, nullptr);

    push(turnOf(userID, 100, 200, 100000, 100));
    clock().advance(BettingView::fadeMs);
    EXPECT_EQ(QApplication::focusWidget(), surface);
    EXPECT_EQ(surface->focusedItem(), answer);

    controller->questions()->gamePopup()->hide();
    clock().advance(CanvasPopup::fadeMs);
    QCoreApplication::processEvents();
    ASSERT_FALSE(surface->isModal());
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->amountTextField()->hasFocus(); }, 2000));

    // A turn that ended under the question leaves the keyboard where it is.
    surface->setFocus(Qt::TabFocusReason);
    controller->presentQuestion(MacGamePopupType::leaveTable, 30, false);
    clock().advance(CanvasPopup::fadeMs);
    push(turnOf(11, 250, 500, 100000, 250));
    clock().advance(BettingView::fadeMs);
    controller->questions()->gamePopup()->hide();
    clock().advance(CanvasPopup::fadeMs);
    QCoreApplication::processEvents();
    EXPECT_FALSE(bar->amountTextField()->hasFocus());
}

// Ruled: a player's note opened by a click on his seat at the player's turn
// dimmed the bar and kept it from the pointer and the keys until Escape;
// the turn timed out behind it. At the turn the note leaves the bar its
// clicks, its shortcuts and the keyboard, opened at the turn or before it.
TEST_F(TableBettingTest, RulingAPlayersNoteAtTheTurnLeavesTheBarItsClicksAndKeys)
{
    MacGameContainerView* surface = controller->gameContainerView();
    BettingView* bar = controls->bettingView();
    QWidget* window = controller->view()->window();
    PlayerNotePopupView* note = controller->sideViews()->playerPopup();
    struct Case {
        const char* when;
        bool beforeTheTurn;
        // How the player calls: a click on the button, or its shortcut.
        bool click;
    };
    for (const Case& c : {Case{"opened at the turn, called by a click", false, true},
                          Case{"opened at the turn, called by Alt+C", false, false},
                          Case{"opened before the turn, called by a click", true, true},
                          Case{"opened before the turn, called by Alt+C", true, false}}) {
        SCOPED_TRACE(c.when);
        server.clearReceived();
        ASSERT_TRUE(activate(window));
        if (c.beforeTheTurn) {
            controller->presentPlayerNote(11);
            clock().advance(CanvasPopup::fadeMs);
            ASSERT_TRUE(surface->isModal()) << "between turns the note is a popup as any";
        }
        push(turnOf(userID, 100, 200, 100000, 100));
        clock().advance(BettingView::fadeMs);
        if (!c.beforeTheTurn)
            controller->presentPlayerNote(11);
        clock().advance(CanvasPopup::fadeMs);
        QCoreApplication::processEvents();
        ASSERT_TRUE(note->isShowing());
        ASSERT_TRUE(bar->isVisible());
        EXPECT_FALSE(surface->isModal()) << "the note holds the table's keyboard";
        EXPECT_EQ(surface->itemAt(bar->callButton()->rect().center()), bar->callButton())
            << "the note lies over the call";
        EXPECT_TRUE(bar->amountTextField()->hasFocus()) << "the bar lost the keyboard";
        if (c.click)
            testing::clickItem(*bar->callButton());
        else
            QTest::keyClick(window, Qt::Key_C, Qt::AltModifier);
        EXPECT_EQ(bids(1), QStringList{"100"});
        EXPECT_TRUE(note->isShowing()) << "the note stays open for the player to read";
        note->hide();
        push(turnOf(11, 250, 500, 100000, 250));
        clock().advance(std::max(BettingView::fadeMs, CanvasPopup::fadeMs));
    }
}

// The table's own popups and the draw pair word their fixed texts again on
// a switch while they are open, in each of the six languages; so do the
// questions and lines the table words afresh.
TEST_F(TableBettingTest, ThePopupsDrawPairAndTableLinesFollowALanguageSwitch)
{
    using Keys = tessaly::LocalizationKeys;
    const auto table = controller->table();
    ASSERT_NE(table, nullptr);
    table->dealerStatus = tessaly::DealerStatus(tessaly::JsonReader(QJsonObject{{"Value2", 500}, {"Value3", 0}}));
    controls->showDealerPopup();
    DealerPopupView* dealer = controls->dealerPopup();
    ASSERT_TRUE(dealer->isShowing());
    const auto currency = table->tableCurrency();
    const qint64 tip = 500 / std::max<qint64>(1, currency ? currency->multiplier : 1);
    TripleDrawButtonContainer* pair = controls->tripleDrawButtons();
    controls->setDiscardCount(3);
    PlayerNotePopupView* note = controller->sideViews()->playerPopup();
    note->setPlayer(tessaly::Player(tessaly::JsonReader(QJsonObject{{"Id", 42}, {"Name", "Ada"}})));
    note->show();
    ASSERT_TRUE(note->isShowing());
    MacGamePopupFacts facts;
    struct Worded {
        const char* what;
        std::function<QString()> shown;
        std::function<QString()> expected;
    };
    const Worded worded[] = {
        {"dealer, strip", [&] { return dealer->option1()->button()->text(); }, [&] { return Keys::tipStripDealer().arg(tip); }},
        {"dealer, none", [&] { return dealer->option2()->button()->text(); }, [] { return Keys::thatsAllForMe(); }},
        {"stand pat", [&] { return pair->standPatButton()->text(); }, [] { return Keys::standPat(); }},
        {"discard", [&] { return pair->discardButton()->accessibleName(); }, [] { return Keys::discardCount().arg(3); }},
        {"no note", [&] { return note->playerNoteDescription()->text(); }, [] { return Keys::noPlayerNote(); }},
        {"note heading", [&] { return note->playerNoteAboveName()->text(); }, [] { return Keys::noteHeading(); }},
        {"colour heading", [&] { return note->playerColorNotesLabel()->text(); }, [] { return Keys::noteColour(); }},
        {"edit note", [&] { return note->editBtn()->accessibleName(); }, [] { return Keys::editNote(); }},
        {"rebuy, no balance",
         [&] { return MacGamePopupContent::make(MacGamePopupType::buyRemainingFunds, facts, std::nullopt).title; },
         [] { return Keys::addRemainingBalance(); }},
        {"extra detail, first prize", [&] { return TableExtraDetailView::lines(*table, userID).firstPrize; },
         [] { return Keys::firstPrize() + QStringLiteral(": ") + Keys::notAvailable(); }},
    };
    for (const char* language : {"de", "fr", "es", "it", "ru", "en"}) {
        SCOPED_TRACE(language);
        tessaly::Settings::shared().setLanguage(QString::fromLatin1(language));
        tessaly::postNotification(tessaly::NotificationNames::languageChange);
        for (const Worded& each : worded)
            EXPECT_EQ(each.shown(), each.expected()) << each.what;
        if (QLatin1String(language) == QLatin1String("fr"))
            EXPECT_EQ(pair->standPatButton()->text(), QStringLiteral("Servi"));
    }
}

} // namespace
} // namespace varnel::testing
