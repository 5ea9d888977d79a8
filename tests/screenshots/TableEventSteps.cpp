#include "tests/screenshots/TableEventSteps.h"

#include "app/controls/ClickableAspectImage.h"
#include "app/controls/ImageCache.h"
#include "app/controls/OstrelPopup.h"
#include "app/controls/SkinImages.h"
#include "app/controls/Button.h"
#include "app/game/GameViewController.h"
#include "app/game/MacGamePopupView.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/WindowRegistry.h"
#include "app/table/DealerPopupView.h"
#include "app/table/FoldCardsCV.h"
#include "app/table/TableActionControls.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/JsonReader.h"
#include "engine/foundation/ThemedImages.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/lobby/Player.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/DealerStatus.h"
#include "engine/table/TableInfo.h"
#include "tests/screenshots/ScreenshotDriver.h"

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
    controller->dealerStatusChanged();
    ScreenshotDriver::settle();
    if (!controller->dealerGirl()->isVisible())
        return false;
    QTest::mouseClick(controller->dealerGirl(), Qt::LeftButton);
    ScreenshotDriver::settle();
    return controller->actionControls()->dealerPopup()->isShowing();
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
    controller->leaveBtn()->click();
    MacGamePopupView* question = controller->gamePopup();
    return question->type() == MacGamePopupType::leaveTable && ScreenshotDriver::openedFully(question);
}

} // namespace varnel::screenshots
