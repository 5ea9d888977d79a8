#include "tests/screenshots/TableEventSteps.h"

#include "app/controls/ImageItem.h"
#include "app/controls/ImageCache.h"
#include "app/controls/OstrelPopup.h"
#include "app/controls/PokerTextField.h"
#include "app/controls/SkinImages.h"
#include "app/game/GameViewController.h"
#include "app/game/MacGamePopupView.h"
#include "app/game/TableDealerPicture.h"
#include "app/game/TableEventRouter.h"
#include "app/game/TableQuestions.h"
#include "app/game/TableWindowChrome.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/WindowRegistry.h"
#include "app/controls/AlertManager.h"
#include "app/controls/CanvasMessagePopup.h"
#include "app/controls/OstrelAlertView.h"
#include "app/table/BetButtonItem.h"
#include "app/table/BettingView.h"
#include "app/table/BuyChipsPopup.h"
#include "app/table/DealerPopupView.h"
#include "app/table/FoldCardsCV.h"
#include "app/table/PlayerNotePopupView.h"
#include "app/table/SpinNGoMacView.h"
#include "app/table/TableActionControls.h"
#include "app/table/TableSideViews.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/JsonReader.h"
#include "engine/foundation/ThemedImages.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/lobby/Player.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/DealerStatus.h"
#include "engine/table/GameStatus.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"
#include "tests/screenshots/ScreenshotDriver.h"
#include "tests/support/widgets/ItemClicks.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

namespace varnel::screenshots {

namespace {

constexpr qint64 cashTable = 101;

GameViewController* cashTableController(ScreenshotDriver& driver)
{
    for (GameViewController* controller : driver.app().windows().pokerControllers())
        if (controller->currentTableID() == cashTable && controller->table() && controller->table()->info)
            return controller;
    return nullptr;
}

void hidePopups(GameViewController* controller)
{
    for (OstrelPopup* popup : controller->view()->findChildren<OstrelPopup*>())
        if (popup->isShowing())
            popup->hide();
    // The window's questions, buy-in, dealer tips, note, reel, alerts and
    // notices are painted by its canvas, no widgets of it.
    controller->questions()->gamePopup()->hide();
    controller->actionControls()->buyChipsPopup()->hide();
    controller->actionControls()->dealerPopup()->hide();
    controller->sideViews()->playerPopup()->hide();
    controller->sideViews()->spinView()->hide();
    // Each dismissal leaves the manager's list.
    const QList<OstrelAlertView*> alerts = controller->alertManager().alerts();
    for (OstrelAlertView* alert : alerts)
        alert->dismiss();
    if (CanvasMessagePopup* notice = controller->notice())
        notice->hide();
    ScreenshotDriver::settle();
}

} // namespace

QWidget* cashTableWindow(ScreenshotDriver& driver)
{
    GameViewController* controller = cashTableController(driver);
    return controller ? controller->view()->window() : nullptr;
}

bool tableDealerTips(ScreenshotDriver& driver)
{
    GameViewController* controller = cashTableController(driver);
    if (!controller)
        return false;
    hidePopups(controller);
    const auto table = controller->table();
    table->summary->canTip = true;
    // The demo has no picture server: the dealer's pictures wait in the
    // image cache under their addresses.
    const QString base = QStringLiteral("http://127.0.0.1:9/dealers/d2/");
    const std::optional<QPixmap> face = SkinImages::pixmap(tessaly::ThemedImages::defaultAvatar());
    if (!face)
        return false;
    const QPixmap picture = face->scaled(280, 280, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    for (const QString& address : {base + QStringLiteral("2.png"), base + QStringLiteral("3.png"),
                                   QStringLiteral("http://127.0.0.1:9/dealers/d3/0.png")})
        ImageCache::shared().store(address, picture);
    table->dealerStatus = tessaly::DealerStatus(tessaly::JsonReader(QJsonObject{
        {"IdTable", cashTable}, {"Text", base + QStringLiteral("2.png")}, {"Value", 3}, {"Value2", 500}, {"Value3", 1500}}));
    controller->tableEvents()->dealerStatusChanged(controller->currentTableID());
    // The tips allowed come with the table's summary, which the window reads
    // with its own controls; a status alone leaves the dealer hidden.
    controller->reloadControls(ControlsPart::window);
    ScreenshotDriver::settle();
    if (!controller->dealer()->picture()->isVisible())
        return false;
    testing::clickItem(*controller->dealer()->picture());
    ScreenshotDriver::settle();
    return ScreenshotDriver::openedFully(controller->actionControls()->dealerPopup());
}

bool tableFoldedHand(ScreenshotDriver& driver)
{
    GameViewController* controller = cashTableController(driver);
    if (!controller)
        return false;
    hidePopups(controller);
    const auto table = controller->table();
    const auto& user = tessaly::UserManager::shared().currentUser();
    if (!user || table->info->players.isEmpty())
        return false;
    // The dealer of the step before leaves: its picture, made of the
    // default avatar, would pass for a seat over the table.
    table->summary->canTip = false;
    // The player sits in the first seat, folded with two cards.
    QJsonObject me{{"Id", user->id}, {"Name", user->username}, {"Money", 48000}, {"Status", 1}, {"HasFold", true},
                   {"Cards", QJsonArray{QJsonObject{{"Number", 12}, {"Suit", 1}}, QJsonObject{{"Number", 7}, {"Suit", 3}}}}};
    qsizetype seat = 0;
    for (qsizetype i = 0; i < table->info->players.size(); ++i)
        if (table->info->players.at(i).id == 0)
            seat = i;
    table->info->players[seat] = tessaly::Player(tessaly::JsonReader(me));
    controller->reloadTable();
    ScreenshotDriver::settle();
    return controller->foldedCV()->isVisible();
}

bool tableLeaveQuestion(ScreenshotDriver& driver)
{
    GameViewController* controller = cashTableController(driver);
    if (!controller || !controller->isUserSeated())
        return false;
    hidePopups(controller);
    controller->chrome()->leaveBtn()->press();
    MacGamePopupView* question = controller->questions()->gamePopup();
    return question->type() == MacGamePopupType::leaveTable && ScreenshotDriver::openedFully(question);
}

bool tableTypedRaise(ScreenshotDriver& driver)
{
    GameViewController* controller = cashTableController(driver);
    if (!controller || !controller->isUserSeated())
        return false;
    hidePopups(controller);
    const auto table = controller->table();
    const qint64 me = tessaly::UserManager::shared().currentUser()->id;
    // The seated player back in the hand with ten dollars and two cards.
    for (tessaly::Player& player : table->info->players) {
        if (player.id == me)
            player = tessaly::Player(tessaly::JsonReader(QJsonObject{
                {"Id", me}, {"Name", player.name}, {"Money", 1000}, {"Status", 1},
                {"Cards", QJsonArray{QJsonObject{{"Number", 14}, {"Suit", 3}}, QJsonObject{{"Number", 13}, {"Suit", 3}}}}}));
    }
    table->summary->gameStatus = std::make_shared<tessaly::GameStatus>(tessaly::GameStatusType::preFlop, tessaly::JsonReader());
    table->hadRaiseThisRound = false;
    controller->reloadTable();
    // The demo's turn before the flop: 0.20 to call into 0.30, raises from
    // 0.40 up to the pot's 0.70.
    tessaly::TableManager::shared().handlePlayerTurnChange(std::make_unique<tessaly::PlayerTurnChange>(
        tessaly::JsonReader(QJsonObject{{"IdTable", cashTable}, {"IdPlayer", me}, {"Value", 20}, {"Value2", 40},
                                        {"Value3", 1000}, {"Values", QJsonArray{1000, 0, 0, 70, 20, 15}}})));
    controller->tableEvents()->playerTurnChanged(*table->playerTurn);
    controller->reloadTableControls();
    ScreenshotDriver::settle();
    BettingView* bar = controller->actionControls()->bettingView();
    if (!bar->isVisible())
        return false;
    // The turn put the keyboard in the field with its amount selected; the
    // window may not be the active one under a bare X server.
    QApplication::setActiveWindow(bar->window());
    bar->amountTextField()->setFocus();
    bar->amountTextField()->selectAll();
    QTest::keyClicks(bar->amountTextField(), QStringLiteral("0.6"));
    ScreenshotDriver::settle();
    return bar->amountTextField()->text() == QStringLiteral("0.6") && bar->betButton()->isEnabled() &&
           bar->betButton()->text().endsWith(QStringLiteral("0.60 $"));
}

} // namespace varnel::screenshots
