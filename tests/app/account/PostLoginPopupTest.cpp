// The post-login announcement: when it shows, how high its card is, and what
// takes it away.
#include "AccountFixture.h"

#include "app/account/LoginPopupView.h"
#include "app/account/PopupManager.h"
#include "app/controls/Button.h"
#include "app/controls/ClickAbsorbView.h"
#include "app/controls/LabelText.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/JsonReader.h"
#include "engine/foundation/Setting.h"
#include "engine/foundation/Settings.h"

namespace varnel::testing {
namespace {

using N = tessaly::NotificationNames;

// These rules are checked without a manager or a view, because shouldShow and cardHeight can be
// called on their classes alone. Both flags of shouldShow have to be set; either one missing keeps
// the popup away.
TEST(PostLoginPopupRules, ShowsOncePerLoginAndLeavesRoomForRegister)
{
    EXPECT_TRUE(PopupManager::shouldShow(true, true));
    EXPECT_FALSE(PopupManager::shouldShow(false, true));
    EXPECT_FALSE(PopupManager::shouldShow(true, false));
    EXPECT_EQ(LoginPopupView::cardHeight(20, 60, true, true), 330);
    // With both flags off the height is the two text heights plus a fixed 34, so 20 + 60 + 34 =
    // 114. With both on, the same texts have to give 330.
    EXPECT_EQ(LoginPopupView::cardHeight(20, 60, false, false), 20 + 60 + 34);
    // Texts, the 26 points between and around them, and the button.
    EXPECT_GE(LoginPopupView::cardHeight(20, 60, false, true), 20 + 60 + 26 + LoginPopupView::registerHeight);
}

class PostLoginPopupTest : public AccountFixture {};

TEST_F(PostLoginPopupTest, OnlyItsButtonsTakeTheCardAway)
{
    ASSERT_TRUE(tessaly::UserManager::shared().setting);
    // The tags have to reach the screen as typed. A label left to detect rich text would turn them
    // into bold, so both the text and the plain format are checked below.
    tessaly::UserManager::shared().setting->PopupTitle = QStringLiteral("<b>Sunday</b> Million");
    tessaly::UserManager::shared().setting->PopupDescription = QStringLiteral("Register now");
    tessaly::UserManager::shared().setting->PopupBannerUrl.clear();
    tessaly::UserManager::shared().setting->PopupIdTournament = 12;
    PopupManager& manager = PopupManager::shared();
    QWidget* root = delegate->rootController()->view();
    manager.show(root);
    ASSERT_TRUE(manager.isShowing());
    LoginPopupView* card = manager.blurView();
    EXPECT_EQ(card->titleLabel()->text(), "<b>Sunday</b> Million");
    EXPECT_EQ(card->titleLabel()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(card->registerButton()->isVisibleTo(card));
    // QRect::bottom() is y + height - 1, so this difference is one more than the free rows beneath
    // the description.
    EXPECT_GE(card->height() - card->descLbl()->geometry().bottom(), LoginPopupView::registerHeight + 8);

    // A second showing is ignored; a click beside the card changes nothing.
    manager.show(root);
    QTest::mouseClick(manager.backgroundView(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(manager.isShowing());

    // Recording starts just before the click, so the list compared next holds this click's post
    // alone, with the tournament's id after the name.
    record({N::loadPopupTournament});
    QTest::mouseClick(card->registerButton(), Qt::LeftButton);
    EXPECT_EQ(posts, QStringList{"loadPopupTournament 12"});
    clock().advance(1000);
    EXPECT_FALSE(manager.isShowing());

    // Without a tournament the button collapses.
    tessaly::UserManager::shared().setting->PopupIdTournament = 0;
    // The card pointer taken before the first dismissal is used again from here, so the manager
    // has to keep its view and reuse it for the next showing.
    manager.show(root);
    EXPECT_FALSE(card->registerButton()->isVisibleTo(card));
    QTest::mouseClick(card->closeButton(), Qt::LeftButton);
    clock().advance(1000);
    EXPECT_FALSE(manager.isShowing());
}

// Site settings that name no tournament (no key, or null) promote none,
// where they used to promote tournament 0.
TEST_F(PostLoginPopupTest, RulingSettingsWithoutATournamentIdPromoteNoTournament)
{
    record({N::loadPopupTournament});
    for (const char* json : {R"({"PopupTitle": "Sunday Million"})",
                             R"({"PopupTitle": "Sunday Million", "PopupIdTournament": null})"}) {
        SCOPED_TRACE(json);
        tessaly::UserManager::shared().setting = tessaly::Setting(*tessaly::JsonReader::parse(QByteArray(json)));
        // A missing id is nullopt, not 0. The two differ on screen as well: 0 collapses the button
        // in the test above, while nullopt hides it and keeps its height.
        EXPECT_EQ(tessaly::UserManager::shared().setting->PopupIdTournament, std::nullopt);
        PopupManager& manager = PopupManager::shared();
        manager.show(delegate->rootController()->view());
        ASSERT_TRUE(manager.isShowing());
        LoginPopupView* card = manager.blurView();
        // Hidden, yet it keeps its 44 points of room.
        EXPECT_FALSE(card->registerButton()->isVisibleTo(card));
        EXPECT_TRUE(card->hasRegister());
        EXPECT_EQ(card->registerButton()->height(), 44);

        // Without this the second round would still hold the first round's post.
        posts.clear();
        // The button is hidden, so its handler is called directly. The post must then carry no
        // number at all.
        manager.registerTapped();
        EXPECT_EQ(posts, QStringList{"loadPopupTournament"});
        // The card has to be gone before the next round, since show() is ignored while one is
        // showing.
        clock().advance(1000);
        EXPECT_FALSE(manager.isShowing());
    }
}

TEST_F(PostLoginPopupTest, TheLobbyShowsTheAnnouncementOnceAfterTheLogin)
{
    ASSERT_TRUE(tessaly::UserManager::shared().setting);
    PopupManager& manager = PopupManager::shared();
    EXPECT_FALSE(manager.isShowing()) << "the demo's setting has no announcement";

    tessaly::Setting& setting = *tessaly::UserManager::shared().setting;
    setting.PopupTitle = QStringLiteral("Sunday Million");
    // The expiry is in seconds since the epoch and is taken from the fixture's clock, one hour
    // ahead of it.
    setting.PopupExpirationDate = clock().now().toSecsSinceEpoch() + 3600;
    tessaly::Settings::shared().setFreshLogin(true);
    PokerRootController* root = delegate->rootController();
    const auto showTab = [root](int index) {
        root->setSelectedIndex(index);
        root->showSelectedTab();
    };
    // Showing the window on another tab must neither bring up the announcement nor use up the
    // fresh login; the popup is due when tab 0 is shown.
    showTab(1);
    root->view()->show();
    EXPECT_FALSE(manager.isShowing());
    showTab(0);
    ASSERT_TRUE(manager.isShowing());
    EXPECT_FALSE(tessaly::Settings::shared().freshLogin());

    QTest::mouseClick(manager.blurView()->closeButton(), Qt::LeftButton);
    clock().advance(1000);
    ASSERT_FALSE(manager.isShowing());
    // Leaving and coming back shows tab 0 a second time. The announcement is still set and not yet
    // expired, so the cleared fresh-login flag is what keeps it away.
    showTab(1);
    showTab(0);
    EXPECT_FALSE(manager.isShowing());
}

} // namespace
} // namespace varnel::testing
