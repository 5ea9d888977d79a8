// The table window's dealer picture and its tip popup, the player's own
// folded hand, the showdown's pre-action strip, the theme's add-chips image
// and seats, and the question popup's second layout pass, against the
// scripted server.
#include "app/controls/CoolEditableTextField.h"
#include "app/controls/FittingImage.h"
#include "app/controls/ImageCache.h"
#include "app/controls/PokerTextField.h"
#include "app/controls/SkinImages.h"
#include "app/game/MacGameContainerView.h"
#include "app/game/MacGamePopupView.h"
#include "app/game/TableDealerPicture.h"
#include "app/game/TableEventRouter.h"
#include "app/game/TableQuestions.h"
#include "app/game/TableWindowChrome.h"
#include "app/table/BetButton.h"
#include "app/table/BetButtonItem.h"
#include "app/table/BettingView.h"
#include "app/table/ChatListItem.h"
#include "app/table/ChatView.h"
#include "app/table/DealerOptionView.h"
#include "app/table/DealerPopupView.h"
#include "app/table/FoldCardsCV.h"
#include "app/controls/ImageItem.h"
#include "app/table/PokerPlayerCell.h"
#include "app/table/PlayerCardContainer.h"
#include "app/table/PreBettingView.h"
#include "app/table/SingleCardView.h"
#include "app/table/TableActionControls.h"
#include "app/table/TableSideViews.h"
#include "app/table/TableTheme.h"
#include "engine/account/User.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/NotificationNames.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/SettingsKeys.h"
#include "engine/foundation/ThemedImages.h"
#include "engine/lobby/MTTTableAssigned.h"
#include "engine/lobby/Player.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/TableInfo.h"
#include "tests/app/game/TableWindowFixture.h"
#include "tests/support/widgets/ItemClicks.h"

#include <QApplication>
#include <QPainter>

namespace varnel::testing {
namespace {

// Kept in the image cache by the tests, so nothing is fetched.
const QString dealerPicture = QStringLiteral("http://127.0.0.1:9/d2/3.png");

// Drives a real table window against the scripted server and checks what its views show
// afterwards. A test brings about a change in one of three ways: the server pushes a message, the
// test posts a notification, or it edits the shared table model directly. Pushed messages arrive
// asynchronously, so they are followed by a wait or a sync. Direct edits go unseen by the views
// until the test reloads the table or raises the matching event. The window, the model and the
// settings are shared state, so a change must be in place before the event announcing it.
class TableDealerTest : public TableWindowFixture {
protected:
    // Uses EXPECT rather than ASSERT because gtest's fatal assertions return without a value,
    // which a function returning a pointer cannot do. A failed open is therefore reported but does
    // not stop here.
    GameViewController* openTable(const QJsonObject& extra = {})
    {
        GameViewController* controller = open(publicTable, false, extra);
        EXPECT_NE(controller, nullptr);
        EXPECT_TRUE(waitForSnapshot(controller));
        // A fixed window size gives the geometry checks known numbers. The events are processed
        // next so that the resize has reached the layout before a test reads a rectangle.
        controller->view()->window()->resize(1000, 700);
        QCoreApplication::processEvents();
        // Forgets the requests made while opening, so a later count of requests covers just what
        // the test itself caused.
        server.clearReceived();
        return controller;
    }
    // Looks the table up afresh on each call. The tests dereference the result unchecked, so the
    // table has to be open first.
    static std::shared_ptr<tessaly::ActiveTableModel> model()
    {
        return tessaly::TableManager::shared().activeTableWithId(publicTable);
    }
    // The player in the free seat, with two cards, folded or not.
    static void sitDownWithCards(GameViewController* controller, bool folded)
    {
        QJsonObject me = player(userID, "demo", 100000);
        me.insert("Cards", QJsonArray{QJsonObject{{"Number", 14}, {"Suit", 0}}, QJsonObject{{"Number", 13}, {"Suit", 1}}});
        me.insert("HasFold", folded);
        // Overwrites the seat in the model without a server message. The views learn of it through
        // the reload that follows, so the order matters.
        model()->info->players[2] = tessaly::Player(tessaly::JsonReader(me));
        controller->reloadTable();
    }
    // One plain colour throughout, so a single pixel is enough to tell which picture is shown.
    static QPixmap picture(const QColor& colour)
    {
        QPixmap pixmap(60, 60);
        pixmap.fill(colour);
        return pixmap;
    }
    // Waits for the pushed batch to have been handled.
    template <typename Condition>
    static bool waitUntil(Condition condition)
    {
        // Runs the event loop until the condition holds, and gives false after 5 seconds. Callers
        // assert the result, so a message that never arrives fails the test instead of hanging it.
        return QTest::qWaitFor(condition, 5000);
    }
};

TEST_F(TableDealerTest, TheDealerPictureOpensTheTipPopupAndFollowsTheStatus)
{
    // Tips are what make the picture visible: the next test opens the same table without this flag
    // and finds it hidden.
    GameViewController* controller = openTable({{"CanTip", true}});
    ImageItem* dealer = controller->dealer()->picture();
    ASSERT_NE(dealer, nullptr);
    EXPECT_TRUE(dealer->isVisible());
    EXPECT_FALSE(dealer->image().has_value()) << "no picture before the server names one";
    EXPECT_FALSE(dealer->accessibleName().isEmpty());
    // Over the table's top edge, centred, as wide as the size class says.
    const QRectF table = controller->gameContainerView()->tableRect();
    const qreal side = windowMetrics(controller->gameSize()).dealerImageSide;
    EXPECT_EQ(dealer->rect().size().toSize(), QSizeF(side, side).toSize());
    // The picture hangs 30 pixels down over the table's edge. One pixel of tolerance absorbs
    // rounding.
    EXPECT_NEAR(dealer->rect().bottom(), table.top() + 30, 1.0);
    EXPECT_NEAR(dealer->rect().center().x(), controller->view()->width() / 2.0, 1.0);

    // The server's dealer status: the picture and both prices.
    ImageCache::shared().store(dealerPicture, picture(Qt::red));
    // Two more cached pictures in other colours. If the window showed either of them instead of
    // the one named in the message, the pixel read below would not be red.
    ImageCache::shared().store(QStringLiteral("http://127.0.0.1:9/d2/4.png"), picture(Qt::green));
    ImageCache::shared().store(QStringLiteral("http://127.0.0.1:9/d3/0.png"), picture(Qt::blue));
    server.sendServerMsg(QJsonArray{QJsonObject{{"MsgType", 62}, {"IdTable", publicTable}, {"Text", dealerPicture},
                                                {"Value", 4}, {"Value2", 500}, {"Value3", 0}}});
    ASSERT_TRUE(waitUntil([&] { return dealer->image().has_value(); }));
    EXPECT_EQ(dealer->image()->toImage().pixelColor(5, 5), QColor(Qt::red));

    DealerPopupView* popup = controller->actionControls()->dealerPopup();
    EXPECT_FALSE(popup->isShowing());
    clickItem(*dealer);
    ASSERT_TRUE(popup->isShowing());
    const auto currency = model()->tableCurrency();
    // A table without a currency falls back to a multiplier of 1, which leaves the price unscaled.
    const qint64 multiplier = currency ? currency->multiplier : 1;
    // The expected titles come from the popup's own title function, so this checks which price and
    // flag each option gets, not the wording. Value2 (500) belongs to the first option and Value3
    // (0) to the second.
    EXPECT_EQ(popup->option1()->button()->text(), DealerPopupView::optionTitle(500, multiplier, true));
    EXPECT_EQ(popup->option2()->button()->text(), DealerPopupView::optionTitle(0, multiplier, false));
    // A second click while it shows changes nothing.
    clickItem(*dealer);
    EXPECT_TRUE(popup->isShowing());

    // A new status while the popup is open re-prices it.
    server.sendServerMsg(QJsonArray{QJsonObject{{"MsgType", 62}, {"IdTable", publicTable}, {"Text", dealerPicture},
                                                {"Value", 4}, {"Value2", 700}, {"Value3", 900}}});
    // Waits for the value 700, not merely for a status: the first message already left one in the
    // model, so a check for its presence would pass at once.
    ASSERT_TRUE(waitUntil([&] { return model()->dealerStatus && model()->dealerStatus->value2 == 700; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(popup->option1()->button()->text(), DealerPopupView::optionTitle(700, multiplier, true));
    EXPECT_EQ(popup->option2()->button()->text(), DealerPopupView::optionTitle(900, multiplier, false));

    // The strip tip sends its price and closes.
    popup->tipUpgrade();
    EXPECT_FALSE(popup->isShowing());
    sync();
    const QList<QJsonObject> tips = requestFields(24);
    ASSERT_EQ(tips.size(), 1);
    EXPECT_EQ(number(tips.first().value("IdTable")), publicTable);
    // 700 is the price from the second status. A tip of 500 would mean the popup had kept the
    // price it was opened with.
    EXPECT_EQ(number(tips.first().value("Value")), 700);

    // A table without a status shows no picture.
    model()->dealerStatus.reset();
    // No server message takes a status away here, so the test clears the model and raises the
    // event itself. The clearing comes first because the handler has to find the status gone.
    controller->tableEvents()->dealerStatusChanged(controller->currentTableID());
    EXPECT_FALSE(dealer->image().has_value());
}

TEST_F(TableDealerTest, NoTipsNoDealerPicture)
{
    GameViewController* controller = openTable();
    EXPECT_FALSE(controller->dealer()->picture()->isVisible());
    // A status for a table without tips loads the picture but shows nothing.
    server.sendServerMsg(QJsonArray{QJsonObject{{"MsgType", 62}, {"IdTable", publicTable}, {"Text", dealerPicture},
                                                {"Value2", 500}}});
    // No earlier status exists in this test, so its mere presence proves that the message was
    // handled.
    ASSERT_TRUE(waitUntil([&] { return model()->dealerStatus.has_value(); }));
    // Gives the window a chance to react before the negative checks, which could otherwise pass
    // simply because nothing had run yet.
    QCoreApplication::processEvents();
    EXPECT_FALSE(controller->dealer()->picture()->isVisible());
    EXPECT_FALSE(controller->actionControls()->dealerPopup()->isShowing());
}

TEST_F(TableDealerTest, TheFoldedHandShowsWhileFoldedAndGoesWithTheHand)
{
    GameViewController* controller = openTable();
    FoldCardsCV* folded = controller->foldedCV();
    ASSERT_NE(folded, nullptr);
    EXPECT_FALSE(folded->isVisible());

    // The same two cards first without the fold, so the next step shows that the fold, not the
    // cards, brings the view up.
    sitDownWithCards(controller, false);
    EXPECT_FALSE(folded->isVisible()) << "still in the hand";

    sitDownWithCards(controller, true);
    ASSERT_TRUE(folded->isVisible());
    EXPECT_EQ(folded->cards().size(), 2);
    // At the window's lower right corner, 220 x 100, 8 above the bottom.
    const QRect window = controller->view()->rect();
    // The view's place is relative to the table surface, so it is shifted by the surface's
    // position to compare with the window's view. In a view of 1000 x 700 the expected rectangle
    // starts at 780, 592: 1000 - 220 and 700 - 8 - 100.
    EXPECT_EQ(folded->place().translated(controller->gameContainerView()->pos()),
              QRect(window.width() - 220, window.height() - 8 - 100, 220, 100));

    // The hand's end, as the server pushes it, takes it away.
    server.sendServerMsg(QJsonArray{QJsonObject{{"MsgType", 81}, {"IdTable", publicTable}}});
    ASSERT_TRUE(waitUntil([&] { return !folded->isVisible(); }));
    // Beyond being hidden, the view has no cards left to take from the model.
    EXPECT_TRUE(FoldCardsCV::itemsFor(model().get()).isEmpty());
}

TEST_F(TableDealerTest, ShowdownHidesThePreActionStrip)
{
    GameViewController* controller = openTable();
    sitDownWithCards(controller, false);
    PreBettingView* strip = controller->actionControls()->preBettingView();
    // Another player's turn: the strip offers the player's pre-actions.
    auto turn = std::make_unique<tessaly::PlayerTurnChange>(tessaly::JsonReader(QJsonObject{}));
    turn->tableID = publicTable;
    // Player 11 sits in another seat. The pre-actions are offered while someone else is to act.
    turn->playerID = 11;
    // The model takes ownership, so the local pointer is empty from here on.
    model()->playerTurn = std::move(turn);
    controller->reloadTableControls();
    ASSERT_TRUE(strip->isVisible());

    // Another table's showdown leaves it; this table's hides it.
    server.sendServerMsg(QJsonArray{QJsonObject{{"MsgType", 4}, {"IdTable", publicTable + 1}, {"Value", 6}}});
    // A message that should change nothing leaves no condition to wait for, so the test syncs with
    // the server before checking that the strip still stands.
    sync();
    EXPECT_TRUE(strip->isVisible());
    server.sendServerMsg(QJsonArray{QJsonObject{{"MsgType", 4}, {"IdTable", publicTable}, {"Value", 6}}});
    ASSERT_TRUE(waitUntil([&] { return !strip->isVisible(); }));
}

TEST_F(TableDealerTest, ATableThemeChangeRedrawsTheAddChipsButton)
{
    GameViewController* controller = openTable();
    // Asks for the themed picture anew on each call, so the same lambda gives the old picture
    // before the theme changes and the new one after.
    const auto image = [] { return SkinImages::pixmap(tessaly::ThemedImages::buyChips())->toImage(); };
    ASSERT_TRUE(controller->chrome()->buyChipsBtn()->image().has_value());
    const QImage before = image();
    EXPECT_EQ(controller->chrome()->buyChipsBtn()->image()->toImage(), before);

    tessaly::Settings::shared().useTheme(true);
    tessaly::Settings::shared().setThemeTo(QStringLiteral("midnight"));
    // Without this difference the last check would also pass for a button that was never redrawn.
    ASSERT_NE(image(), before) << "the theme has its own add-chips picture";
    tessaly::postNotification(tessaly::NotificationNames::skinSettingChange);
    // Checked straight after the post, with no event processing between: the button has to be
    // updated while the notification is being delivered.
    EXPECT_EQ(controller->chrome()->buyChipsBtn()->image()->toImage(), image());
}

// A card back chosen in the settings is the one the face-down cards of a
// table already open are drawn with, not the back they were dealt with.
TEST_F(TableDealerTest, AChosenCardBackIsTheOneAnOpenTablesFaceDownCardsAreDrawnWith)
{
    // Set before the table opens, so the cards are dealt with a known back that differs from the
    // one chosen later.
    tessaly::Settings::shared().setValue(tessaly::SettingsKeys::cardsBackSetting, 1);
    GameViewController* controller = openTable();
    QJsonObject ada = player(11, "Ada", 250000);
    // Cards without a number or suit stand for a hand held but not shown; the card's null value is
    // asserted below.
    ada.insert("Cards", QJsonArray{QJsonObject{}, QJsonObject{}});
    model()->info->players[0] = tessaly::Player(tessaly::JsonReader(ada));
    controller->reloadTable();
    PokerPlayerCell* seat = nullptr;
    for (PokerPlayerCell* cell : controller->gameContainerView()->playerCells())
        if (cell->content().playerID == 11)
            seat = cell;
    ASSERT_NE(seat, nullptr);
    ASSERT_TRUE(waitUntil([&] { return seat->cardsView()->isVisible() && !seat->cardsView()->cardViews().isEmpty(); }));
    SingleCardView* card = seat->cardsView()->cardViews().at(0);
    // These three conditions keep the image comparison meaningful. A face-up card shows no back,
    // and an empty rectangle would give two null images, which compare equal.
    ASSERT_EQ(card->card(), nullptr) << "face down";
    ASSERT_TRUE(card->isVisible());
    ASSERT_FALSE(card->rect().isEmpty());
    // What a card draws, and what one in the same place drawn afresh draws:
    // the back in use now.
    const auto drawn = [&](const SingleCardView& view) {
        QImage image(view.rect().size().toSize(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels. Without the fill, two identical drawings could
        // differ wherever the card paints nothing.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // The card paints at its place on the table, so its top left corner is moved to the
        // image's origin.
        painter.translate(-view.rect().topLeft());
        view.paint(painter);
        return image;
    };
    // Builds a card view that has never been drawn, with the same rectangle and bounds. It can
    // hold no earlier back, so it serves as the reference for the setting in force at the time of
    // the call.
    const auto freshBack = [&] {
        SingleCardView fresh;
        fresh.setRect(card->rect());
        fresh.setBounds(card->bounds());
        return drawn(fresh);
    };
    ASSERT_EQ(TableTheme::cardBackImageName(), QStringLiteral("card_back_1"));
    const QImage first = freshBack();
    ASSERT_EQ(drawn(*card), first);

    tessaly::Settings::shared().setValue(tessaly::SettingsKeys::cardsBackSetting, 2);
    EXPECT_EQ(TableTheme::cardBackImageName(), QStringLiteral("card_back_2"));
    const QImage second = freshBack();
    // If both backs looked alike, the final comparison could not tell a redrawn card from a stale
    // one.
    ASSERT_NE(second, first) << "the two backs are drawn differently";
    tessaly::postNotification(tessaly::NotificationNames::skinSettingChange);
    EXPECT_EQ(drawn(*card), second);
}

TEST_F(TableDealerTest, ANoteSavedAtAnotherTableShowsOnTheSeatAtOnce)
{
    GameViewController* controller = openTable();
    PokerPlayerCell* ada = nullptr;
    for (PokerPlayerCell* cell : controller->gameContainerView()->playerCells())
        if (cell->content().playerID == 11)
            ada = cell;
    ASSERT_NE(ada, nullptr);
    ASSERT_FALSE(ada->noteIcon()->isVisible());

    // The server's answer to a note saved in another window: the
    // preferences hold it, and every window hears of it on the bus.
    tessaly::UserManager::shared().setCurrentUser(tessaly::User(tessaly::JsonReader(QJsonObject{
        {"Id", userID}, {"Username", "demo"}, {"Preferences", QJsonObject{{"PlayerNotes", QJsonObject{{"11", "tight"}}}}}})));
    // The user is replaced before the post, because the seat reads the notes when the notification
    // reaches it. The checks follow directly, so the update happens within the post.
    tessaly::postNotification(tessaly::NotificationNames::skinSettingChange);
    EXPECT_TRUE(ada->content().note);
    EXPECT_TRUE(ada->noteIcon()->isVisible());
}

TEST_F(TableDealerTest, AClickOnTheTableTakesTheKeyboardFromTheTextFields)
{
    GameViewController* controller = openTable();
    QWidget* window = controller->view()->window();
    window->activateWindow();
    // Qt reports a focus widget for the active window alone, so without this wait the focus checks
    // below would fail for reasons unrelated to the click.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QWidget* fields[] = {controller->sideViews()->chatView()->typeHereTF(),
                         controller->actionControls()->bettingView()->amountTextField()};
    // As on the player's turn, with the bar up, and with the chat's field
    // open.
    controller->actionControls()->bettingView()->show();
    // A widget cannot take the focus while one of its ancestors is hidden, so the whole chain up
    // to the window is shown.
    for (QWidget* shown = fields[0]; shown && shown != window; shown = shown->parentWidget())
        shown->show();
    const auto typing = [](QWidget* field) {
        QWidget* focused = QApplication::focusWidget();
        // A field may hand the focus to an editor inside it, so a focused descendant counts as
        // typing too.
        return focused && (focused == field || field->isAncestorOf(focused));
    };
    for (QWidget* field : fields) {
        SCOPED_TRACE(field->metaObject()->className());
        field->setFocus();
        ASSERT_TRUE(typing(field));
        // The felt's corner, where no seat is.
        QTest::mousePress(controller->gameContainerView(), Qt::LeftButton, {}, QPoint(2, 2));
        // Checked between press and release: the press alone takes the focus away.
        EXPECT_FALSE(typing(field));
        QTest::mouseRelease(controller->gameContainerView(), Qt::LeftButton, {}, QPoint(2, 2));
    }
    // The chat's list is held to scroll it, not pressed: the player goes on
    // typing.
    QWidget* chatField = fields[0];
    chatField->setFocus();
    ASSERT_TRUE(typing(chatField));
    // The list is painted by the table surface, so its rectangle can be used as a position on that
    // surface.
    const QPoint list = controller->sideViews()->chatView()->listItem()->rect().center().toPoint();
    QTest::mousePress(controller->gameContainerView(), Qt::LeftButton, {}, list);
    QTest::mouseRelease(controller->gameContainerView(), Qt::LeftButton, {}, list);
    EXPECT_TRUE(typing(chatField));
}

TEST_F(TableDealerTest, ATournamentMoveTakesEveryControlToTheNewTable)
{
    GameViewController* controller = openTable();
    static constexpr qint64 newTable = 777;
    auto moved = std::make_shared<tessaly::ActiveTableModel>(std::make_shared<tessaly::LobbyTable>(
        tessaly::JsonReader(QJsonObject{{"Id", newTable}, {"Name", "Final"}, {"Variant2", 1}, {"MaxPlayers", 6}})));
    // The new table is filled in by hand and registered before any move is announced, so the
    // window finds its model when it switches.
    moved->tableID = newTable;
    moved->info = std::make_shared<tessaly::TableInfo>(tessaly::JsonReader(QJsonObject{
        {"Id", newTable}, {"HandNumber", 3}, {"Players", QJsonArray{player(userID, "demo", 4000), player(31, "Zed", 900)}}}));
    tessaly::TableManager::shared().activeTables.push_back(moved);
    // The message names the table left, the player moved and, in its value, the table to go to.
    const auto assignment = [](qint64 from, qint64 playerID) {
        return QVariant::fromValue(tessaly::MTTTableAssigned(tessaly::JsonReader(
            QJsonObject{{"IdTable", from}, {"IdPlayer", playerID}, {"Value", newTable}, {"IdTournament", 5}})));
    };
    TableActionControls* controls = controller->actionControls();

    // Another player's move, or a move from another table, changes nothing.
    tessaly::postNotification(tessaly::NotificationNames::mttTableAssigned, assignment(publicTable, 31));
    // Each of the two calls gets one thing wrong: the first has the right table but player 31, the
    // second the right player but another table. Both must match for the window to move.
    tessaly::postNotification(tessaly::NotificationNames::mttTableAssigned, assignment(publicTable + 1, userID));
    EXPECT_EQ(controller->currentTableID(), publicTable);
    EXPECT_EQ(controls->tableID(), publicTable);

    tessaly::postNotification(tessaly::NotificationNames::mttTableAssigned, assignment(publicTable, userID));
    EXPECT_EQ(controller->currentTableID(), newTable);
    EXPECT_EQ(controls->tableID(), newTable);
    // The betting bar and the dealer popup hold a table ID of their own, so each is checked
    // separately. One left behind would still refer to the old table.
    EXPECT_EQ(controls->bettingView()->tableID(), newTable);
    EXPECT_EQ(controls->dealerPopup()->tableID(), newTable);
    EXPECT_TRUE(controller->view()->isVisible()) << "the window stays open";
}

} // namespace
} // namespace varnel::testing
