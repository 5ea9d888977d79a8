// Every message the client shows is a box in its own look, over the window
// the player is in, named for a screen reader by its title and worded in the
// player's language: the login's e-mail check, sign-up's missing fields, a
// casino game's buy-in and the cashier's replies as much as the engine's
// notices. The desktop's message box never opens.
#include "app/account/DynamicRegistrationController.h"
#include "app/cashier/CashierController.h"
#include "app/controls/OstrelAlertView.h"
#include "app/controls/OstrelPopup.h"
#include "app/controls/PokerTextField.h"
#include "app/controls/SkinnedAlertPresenter.h"
#include "app/shell/AlertHost.h"
#include "app/shell/ContentWindow.h"
#include "app/shell/WindowController.h"
#include "engine/foundation/CasinoInfo.h"
#include "engine/foundation/JsonReader.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Settings.h"
#include "tests/app/e2e/EveningFixture.h"

#include <QApplication>
#include <QMessageBox>

namespace varnel::testing {
namespace {

using Keys = tessaly::LocalizationKeys;

// Every desktop message box that shows while it lives, by its text.
class NativeBoxWatch : public QObject {
public:
    QStringList opened;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched))
                opened << box->text() + u' ' + box->informativeText();
        }
        return QObject::eventFilter(watched, event);
    }
};

class OwnBoxesTest : public EveningFixture {
protected:
    void SetUp() override
    {
        EveningFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The boxes as the client shows them, not as the other suites record them.
        engine().provide<tessaly::AlertPresenter>(std::make_unique<SkinnedAlertPresenter>(&AlertHost::controller));
        qApp->installEventFilter(&natives_);
        tessaly::Settings::shared().setLanguage(QStringLiteral("de"));
    }

    void TearDown() override
    {
        qApp->removeEventFilter(&natives_);
        EXPECT_TRUE(natives_.opened.isEmpty()) << "a desktop box: " << natives_.opened.join(u'\n').toStdString();
        EveningFixture::TearDown();
    }

    // The newest box shown over the main window now.
    OstrelAlertView* newestBox() const
    {
        const QList<OstrelAlertView*>& shown = delegate->mainWindow()->contentController()->alertManager().alerts();
        return shown.isEmpty() ? nullptr : shown.last();
    }

    // The newest box is titled and says what the case names, in the language
    // chosen, and a screen reader hears its title; closed by its OK.
    void expectOwnBox(const char* what, const QString& title, const QString& text)
    {
        SCOPED_TRACE(what);
        OstrelAlertView* box = newestBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->popupTitle(), title);
        EXPECT_EQ(box->descriptionText(), text);
        ASSERT_NE(box->blurView(), nullptr);
        EXPECT_TRUE(box->blurView()->isVisible());
        EXPECT_EQ(box->blurView()->accessibleName(), title);
        EXPECT_EQ(box->actionTitles(), QStringList{Keys::ok()});
        box->pressAction(0);
        flushDeletes();
    }

    NativeBoxWatch natives_;
};

TEST_F(OwnBoxesTest, RulingEveryMessageIsTheClientsOwnBoxInThePlayersLanguage)
{
    launchAndCheckIn();
    LoginViewController* login = loginScreen();
    ASSERT_NE(login, nullptr);
    ASSERT_NE(Keys::error(), tessaly::forceEnglish(QStringLiteral("TEXT.ERROR"))) << "the language is German";

    // The forgotten password's e-mail, not an address.
    login->showForgotPasswordAlert();
    OstrelAlertView* asked = newestBox();
    ASSERT_NE(asked, nullptr);
    ASSERT_EQ(asked->textfields().size(), 1);
    QTest::keyClicks(asked->textfields().first(), QStringLiteral("no address"));
    asked->pressAction(int(asked->actionTitles().size()) - 1);
    expectOwnBox("the login's e-mail", Keys::error(), Keys::invalidEmailFormat());

    // Sign-up sent with its mandatory fields empty.
    delegate->mainWindowController()->showRegistration();
    auto* form = qobject_cast<DynamicRegistrationController*>(delegate->mainWindow()->contentController());
    ASSERT_NE(form, nullptr);
    form->registerTapped();
    OstrelAlertView* missing = newestBox();
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->popupTitle(), Keys::missingMandatoryFields());
    EXPECT_EQ(missing->blurView()->accessibleName(), Keys::missingMandatoryFields());
    missing->pressAction(0);

    delegate->mainWindowController()->showLogin();
    ASSERT_NE(logInFromTheLoginScreen(), nullptr);
    PokerRootController* root = delegate->rootController();

    // A casino game's buy-in sent empty.
    const tessaly::CasinoInfo game(tessaly::JsonReader(QJsonObject{
        {"LandingUrl", "https://games.example/"},
        {"Name", "Live roulette"},
        {"Parameters", QJsonObject{{"product", "live"}, {"buyInAmount", "##"}}}}));
    root->openCasino(game);
    OstrelAlertView* buyIn = newestBox();
    ASSERT_NE(buyIn, nullptr);
    ASSERT_EQ(buyIn->textfields().size(), 1);
    buyIn->pressAction(int(buyIn->actionTitles().size()) - 1);
    expectOwnBox("the casino's buy-in", Keys::error(), Keys::enterAmount());

    // The cashier's replies.
    CashierController* cashier = nullptr;
    for (BaseController* tab : root->tabControllers())
        if (auto* found = qobject_cast<CashierController*>(tab))
            cashier = found;
    ASSERT_NE(cashier, nullptr);
    cashier->phoneCodeResponseReceived(tessaly::JsonReader(QJsonObject{{"Value", 0}, {"Text", "Code abgelaufen"}}));
    expectOwnBox("the cashier's answer to a phone code", Keys::error(), QStringLiteral("Code abgelaufen"));
    cashier->withdrawalResponseReceived(tessaly::JsonReader(QJsonObject{{"Value", 4711}}));
    expectOwnBox("the cashier's answer to a withdrawal", Keys::success(), tessaly::clean(QStringLiteral("TEXT.WITHDRAWALPENDING")));
}

} // namespace
} // namespace varnel::testing
