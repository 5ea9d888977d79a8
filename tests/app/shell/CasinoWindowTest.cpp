// The in-app web window and the casino entry of the root controller. The web
// view is a recorder: no browser starts.
#include "ShellFixture.h"

#include "app/controls/OstrelAlertView.h"
#include "app/controls/PokerTextField.h"
#include "app/shell/PokerRootController.h"
#include "app/shell/SafariController.h"
#include "app/shell/WebView.h"
#include "app/shell/WindowController.h"
#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/dispatch/BusObjects.h"
#include "engine/foundation/Currency.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/LocalizationKeys.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/ShownText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>

namespace varnel::testing {
namespace {

// Follows a casino game from its landing address and parameters to the address the web view is
// told to load. A test hands a CasinoInfo either straight to a SafariController or to the root
// controller's openCasino(), which may ask for a buy-in first. Building the controller's view asks
// for a token, and sendToken() plays the server's reply, which triggers the load. The view factory
// has to be set before that view is built. The recorders write into lists and counters shared with
// the fixture, so a test can still read them once the window is gone.
struct RecordingWebView final : WebView {
    explicit RecordingWebView(QWidget* parent) : view(new QWidget(parent)) {}
    QWidget* widget() override { return view; }
    void load(const QUrl& url) override { loads->append(url); }
    void stop() override { ++*stops; }

    QWidget* view;
    // Left null by the constructor: the factory in SetUp() must fill in both pointers before the
    // view is used, since load() and stop() dereference them unchecked.
    std::shared_ptr<QList<QUrl>> loads;
    std::shared_ptr<int> stops;
};

// Fetches the page as a browser would and reports a failed load the way the
// browser module does; a page that came shows its body.
struct FetchingWebView final : WebView {
    explicit FetchingWebView(QWidget* parent) : page(new QLabel(parent)) {}
    QWidget* widget() override { return page; }
    void load(const QUrl& url) override
    {
        QNetworkReply* reply = network.get(QNetworkRequest(url));
        // The connection hangs on alive, so a reply that finishes while the view is being
        // destroyed no longer reaches this lambda and its dead label.
        QObject::connect(reply, &QNetworkReply::finished, &alive, [this, reply] {
            // Deferred, because the reply is still emitting finished() while this runs.
            reply->deleteLater();
            // When no server answered there is no status attribute and toInt() gives 0, so a
            // refused connection is reported as failure 0 and an error page as its own status,
            // such as 500.
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (reply->error() != QNetworkReply::NoError || status >= 400)
                reportLoadFailure(status);
            else
                page->setText(QString::fromUtf8(reply->readAll()));
        });
    }
    void stop() override {}

    QLabel* page;
    QNetworkAccessManager network;
    // Goes before the network, which finishes its replies as it goes.
    QObject alive;
};

// Every text the player can read in the view and its window's title.
QStringList readableTexts(QWidget* view)
{
    QStringList texts{view->window()->windowTitle()};
    // Visibility is judged relative to the view, so labels count even when the window itself was
    // never shown, and hidden ones are left out. Accessible names are taken too, as a screen
    // reader would speak them.
    for (QLabel* label : view->findChildren<QLabel*>())
        if (label->isVisibleTo(view))
            texts << label->text() << label->accessibleName();
    for (QAbstractButton* button : view->findChildren<QAbstractButton*>())
        if (button->isVisibleTo(view))
            texts << button->text() << button->accessibleName();
    return texts;
}

class CasinoWindowTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // Runs each time a controller builds its page. It notes the user agent asked for and gives
        // every recorder the same list and counter, so loads from several windows end up together.
        WebView::setFactory([this](const QString& agent, QWidget* parent) {
            userAgent = agent;
            auto view = std::make_unique<RecordingWebView>(parent);
            view->loads = loads;
            view->stops = stops;
            return view;
        });
    }

    // casinoWindows() returns a finished list before the first delete, so the loop does not walk
    // the application's widgets while they disappear. Deleting the window takes its controller's
    // view along.
    void TearDown() override
    {
        // Casino windows belong to nobody; the ones a test left open go here.
        for (SafariController* safari : casinoWindows())
            delete safari->view()->window();
        ShellFixture::TearDown();
    }

    // Builds the game through the same JSON reader type the engine uses. A parameter of "##" is a
    // blank for the client to fill: the tests below see the player's name or the typed buy-in put
    // in its place.
    static tessaly::CasinoInfo casino(const QString& landing, QJsonObject parameters)
    {
        return tessaly::CasinoInfo(tessaly::JsonReader(QJsonObject{{QStringLiteral("LandingUrl"), landing},
                                                                   {QStringLiteral("Name"), QStringLiteral("Live roulette")},
                                                                   {QStringLiteral("Parameters"), parameters}}));
    }

    static void sendToken(const QString& token, const QString& operatorID)
    {
        // The tests look at the loads on the very next line, so they rely on the reply being
        // handled before this call returns.
        tessaly::postNotification(tessaly::NotificationNames::authToken,
                                  QVariant::fromValue(tessaly::AuthTokenResponse{token, operatorID}));
    }

    static QUrlQuery queryOf(const QUrl& url) { return QUrlQuery(url); }

    static void logIn()
    {
        tessaly::User user(tessaly::JsonReader(QJsonObject{}));
        user.username = QStringLiteral("ann");
        tessaly::UserManager::shared().setCurrentUser(user);
    }

    // Logged in with 50.00 of the skin's currency.
    PokerRootController* launchWithFifty()
    {
        // The client is launched first, as the root controller returned at the end comes from its
        // delegate. The funds are given in hundredths for currency 1, the skin's currency here:
        // 5000 is 50.00, so a buy-in of 50 just fits and 51 does not.
        launch();
        logIn();
        tessaly::Currency dollar;
        dollar.id = 1;
        dollar.multiplier = 100;
        tessaly::Skin::shared().setCurrency(dollar);
        tessaly::UserManager::shared().setAvailableHundredths(1, 5000);
        return delegate->rootController();
    }

    // The casino windows open now.
    static QList<SafariController*> casinoWindows()
    {
        // Looks through all top-level widgets, hidden ones included, and keeps those whose content
        // is a SafariController. A closed window may still be found until its deferred delete has
        // run, so tests call flushDeletes() between closing and counting.
        QList<SafariController*> found;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<ContentWindow*>(widget))
                if (auto* safari = qobject_cast<SafariController*>(window->contentController()))
                    found << safari;
        return found;
    }

    // Held by shared pointer because the views that write here are destroyed before the test has
    // finished reading.
    std::shared_ptr<QList<QUrl>> loads = std::make_shared<QList<QUrl>>();
    std::shared_ptr<int> stops = std::make_shared<int>(0);
    QString userAgent;
};

TEST_F(CasinoWindowTest, TokenLoadsThePageWithEveryTextParameter)
{
    // Each entry tries one rule: "skin" is only in the game's own parameters and must still be
    // sent, "##" must give way to the 25 passed in beside it, and the number 5 must be dropped
    // because it is not text.
    const QJsonObject own{{QStringLiteral("product"), QStringLiteral("live")},
                          {QStringLiteral("skin"), QStringLiteral("blue")},
                          {QStringLiteral("buyInAmount"), QStringLiteral("##")},
                          {QStringLiteral("tables"), 5}};
    SafariController safari(casino(QStringLiteral("https://games.example/play"), own),
                            {{QStringLiteral("product"), QStringLiteral("live")},
                             {QStringLiteral("buyInAmount"), QStringLiteral("25")}});
    // Only the difference counts, so requests already held back do not disturb the check.
    const int heldBefore = tessaly::Socket::shared().heldBackCount();
    // Called for its effect: it builds the web view through the factory, which also fills
    // userAgent, and asks for the token. Nothing may load until the reply comes.
    safari.view();
    EXPECT_EQ(tessaly::Socket::shared().heldBackCount(), heldBefore + 1) << "the token is asked for";
    EXPECT_TRUE(userAgent.contains(QStringLiteral("Android 10")));
    EXPECT_TRUE(loads->isEmpty());

    // Anything but a token reply, or an empty token, loads nothing.
    tessaly::postNotification(tessaly::NotificationNames::authToken, QStringLiteral("tok"));
    sendToken(QString(), QStringLiteral("op"));
    EXPECT_TRUE(loads->isEmpty());

    sendToken(QStringLiteral("tok1"), QStringLiteral("op7"));
    ASSERT_EQ(loads->size(), 1);
    const QUrl url = loads->first();
    EXPECT_EQ(url.host(), QStringLiteral("games.example"));
    const QUrlQuery query = queryOf(url);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("product")), QStringLiteral("live"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("skin")), QStringLiteral("blue"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("buyInAmount")), QStringLiteral("25"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("token")), QStringLiteral("tok1"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("operatorID")), QStringLiteral("op7"));
    EXPECT_FALSE(query.hasQueryItem(QStringLiteral("tables")));

    // Every later token reloads the page with it.
    sendToken(QStringLiteral("tok2"), QStringLiteral("op7"));
    ASSERT_EQ(loads->size(), 2);
    EXPECT_EQ(queryOf(loads->last()).queryItemValue(QStringLiteral("token")), QStringLiteral("tok2"));
}

TEST_F(CasinoWindowTest, RulingAPageThatFailsShowsTheClientsOwnWordsAndNeverTheToken)
{
    // Replaces the recorder from SetUp(), since this test needs a page that really fails to load.
    WebView::setFactory([](const QString&, QWidget* parent) { return std::make_unique<FetchingWebView>(parent); });
    tessaly::testing::LocalHttpServer http;
    ASSERT_TRUE(http.start());
    tessaly::testing::LogRecorder log;
    struct Case {
        QString landing;
        int status; // what the server answers; 0: nothing listens there
    };
    // The second landing address already has a query, so the token has to join "lang=en" there. In
    // the third nothing answers, and the failure has to be noticed without any HTTP status.
    const Case cases[] = {
        {http.baseUrl() + QStringLiteral("play"), 500},
        {http.baseUrl() + QStringLiteral("play?lang=en"), 403},
        {QStringLiteral("http://127.0.0.1:1/play"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.landing.toStdString());
        http.respond(c.status, "{\"error\": \"denied\"}");
        http.requests.clear();
        // Emptied for each case, so the later check that something was logged cannot be met by a
        // line from the case before.
        log.lines.clear();
        SafariController safari(casino(c.landing, {{QStringLiteral("product"), QStringLiteral("live")}}),
                                {{QStringLiteral("product"), QStringLiteral("live")}});
        QWidget* view = safari.view();
        sendToken(QStringLiteral("tok-secret"), QStringLiteral("op-77"));
        // The fetch finishes only while the event loop runs, hence the wait. The label is tested
        // for null first because it may not exist until a load has failed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return safari.failureLabel() && safari.failureLabel()->isVisibleTo(view); },
                                    5000));
        // The third address bypasses the local server, so there is no request to look at.
        if (c.status != 0) {
            ASSERT_EQ(http.requests.size(), 1);
            EXPECT_TRUE(http.requests.first().target.contains(QStringLiteral("token=tok-secret")))
                << "the page itself is asked for with the token";
        }
        EXPECT_EQ(safari.failureLabel()->text(), tessaly::LocalizationKeys::casinoPageNotLoaded());
        EXPECT_FALSE(safari.webView()->widget()->isVisibleTo(view));
        EXPECT_FALSE(safari.spinningIndicator()->isVisibleTo(view));

        const QString shown = readableTexts(view).join(u'\n');
        const QString logged = log.lines.join(u'\n');
        ASSERT_FALSE(log.lines.isEmpty()) << "the failure is logged";
        // The parameter names are searched for as well as their values: a message that quoted the
        // page's address would give itself away by "token" or "operatorID" even if the values were
        // cut out.
        for (const QString secret : {QStringLiteral("token"), QStringLiteral("tok-secret"), QStringLiteral("op-77"),
                                     QStringLiteral("operatorID")}) {
            EXPECT_FALSE(shown.contains(secret, Qt::CaseInsensitive)) << secret.toStdString() << " in " << shown.toStdString();
            EXPECT_FALSE(logged.contains(secret, Qt::CaseInsensitive)) << secret.toStdString() << " in " << logged.toStdString();
        }
    }
}

TEST_F(CasinoWindowTest, OnlyWebAddressesAreOpened)
{
    for (const QString landing : {QStringLiteral("file:///etc/passwd"), QStringLiteral("javascript:alert(1)"),
                                  QStringLiteral("ftp://games.example/"), QStringLiteral("not an address")}) {
        SCOPED_TRACE(landing.toStdString());
        // The product is valid and a token does arrive, so the address alone can be the reason
        // that nothing loads. "not an address" parses as a relative address with no scheme.
        SafariController safari(casino(landing, {{QStringLiteral("product"), QStringLiteral("rng")}}), {});
        safari.view();
        sendToken(QStringLiteral("tok"), QStringLiteral("op"));
        EXPECT_TRUE(loads->isEmpty());
    }
    EXPECT_FALSE(WebView::isWebAddress(QUrl(QStringLiteral("file:///tmp/x"))));
    // QUrl turns the scheme into lower case when it parses, so capitals make no difference.
    EXPECT_TRUE(WebView::isWebAddress(QUrl(QStringLiteral("HTTPS://games.example/"))));
}

TEST_F(CasinoWindowTest, ClosingTheWindowGivesTheTokenBackOnce)
{
    launch();
    logIn();
    PokerRootController* root = delegate->rootController();
    // This game has no "##" buy-in, so it opens at once without an alert, and no buyInAmount may
    // turn up among its parameters.
    root->openCasino(casino(QStringLiteral("https://games.example/"),
                            {{QStringLiteral("product"), QStringLiteral("rng")},
                             {QStringLiteral("username"), QStringLiteral("##")}}));
    ASSERT_EQ(casinoWindows().size(), 1);
    SafariController* safari = casinoWindows().first();
    ContentWindow* window = qobject_cast<ContentWindow*>(safari->view()->window());
    EXPECT_EQ(window->windowTitle(), tessaly::testing::shown("Live roulette"));
    EXPECT_EQ(window->size(), QSize(1080, 620));
    // Equal minimum and maximum sizes mean the player cannot resize the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(safari->parameters().value(QStringLiteral("username")), QStringLiteral("ann"));
    EXPECT_FALSE(safari->parameters().contains(QStringLiteral("buyInAmount")));

    // Read after opening, so the request for the token is already counted and closing must add
    // exactly one more.
    const int held = tessaly::Socket::shared().heldBackCount();
    window->close();
    EXPECT_EQ(tessaly::Socket::shared().heldBackCount(), held + 1);
    // Runs the deferred deletes, which destroy the controller. The counts are checked again
    // afterwards because both the close and the destruction could give the token back or stop the
    // page.
    flushDeletes();
    EXPECT_TRUE(casinoWindows().isEmpty());
    EXPECT_EQ(tessaly::Socket::shared().heldBackCount(), held + 1) << "not again when the controller goes";
    EXPECT_EQ(*stops, 1);
}

TEST_F(CasinoWindowTest, RulingOpeningAnOpenGameAgainBringsItsWindowForwardAndTakesNoSecondToken)
{
    PokerRootController* root = launchWithFifty();
    const tessaly::CasinoInfo roulette =
        casino(QStringLiteral("https://games.example/"), {{QStringLiteral("product"), QStringLiteral("rng")}});
    // Differs from the roulette in address and product, so it counts as another game and gets a
    // window of its own.
    const tessaly::CasinoInfo withBuyIn = casino(QStringLiteral("https://live.example/"),
                                                 {{QStringLiteral("product"), QStringLiteral("live")},
                                                  {QStringLiteral("buyInAmount"), QStringLiteral("##")}});

    const int held = tessaly::Socket::shared().heldBackCount();
    root->openCasino(roulette);
    root->openCasino(roulette); // the double click's second half
    ASSERT_EQ(casinoWindows().size(), 1);
    EXPECT_EQ(tessaly::Socket::shared().heldBackCount(), held + 1) << "one token asked for";
    auto* first = qobject_cast<ContentWindow*>(casinoWindows().first()->view()->window());
    // Minimized on purpose: counting windows alone would not show that the open one is brought
    // back.
    first->showMinimized();
    root->openCasino(roulette);
    EXPECT_EQ(casinoWindows().size(), 1);
    EXPECT_FALSE(first->isMinimized()) << "the open one comes back";

    // A game with a buy-in asks for it once; open, it is not asked again.
    root->openCasino(withBuyIn);
    ASSERT_EQ(root->alertManager().alerts().size(), 1);
    OstrelAlertView* alert = root->alertManager().alerts().first();
    QTest::keyClicks(alert->textfields().value(0), QStringLiteral("20"));
    // The last action button is the one that confirms. 20 lies within the 50.00 available, so the
    // second window opens.
    alert->actionButtons().last()->click();
    ASSERT_EQ(casinoWindows().size(), 2);
    root->openCasino(withBuyIn);
    EXPECT_TRUE(root->alertManager().alerts().isEmpty());
    EXPECT_EQ(casinoWindows().size(), 2);
    // One request for each of the two windows; the three repeated openings added none.
    EXPECT_EQ(tessaly::Socket::shared().heldBackCount(), held + 2);

    // Closed, the game opens anew.
    first->close();
    flushDeletes();
    // The game with the buy-in is still open, so the count goes from two to one, and back to two
    // when the roulette opens anew.
    ASSERT_EQ(casinoWindows().size(), 1);
    root->openCasino(roulette);
    EXPECT_EQ(casinoWindows().size(), 2);
}

TEST_F(CasinoWindowTest, NothingOpensWithoutAPlayerOrAProduct)
{
    launch();
    PokerRootController* root = delegate->rootController();
    root->openCasino(casino(QStringLiteral("https://games.example/"), {{QStringLiteral("product"), QStringLiteral("rng")}}));
    EXPECT_TRUE(casinoWindows().isEmpty());
    logIn();
    // The player is logged in by now, so what stops this one is the product: 3 is a number, not
    // text, and counts as no product.
    root->openCasino(casino(QStringLiteral("https://games.example/"), {{QStringLiteral("product"), 3}}));
    EXPECT_TRUE(casinoWindows().isEmpty());
}

TEST_F(CasinoWindowTest, BuyInIsAskedForAndChecked)
{
    PokerRootController* root = launchWithFifty();
    const tessaly::CasinoInfo game = casino(QStringLiteral("https://games.example/"),
                                            {{QStringLiteral("product"), QStringLiteral("live")},
                                             {QStringLiteral("buyInAmount"), QStringLiteral("##")}});
    struct Case {
        QString typed;
        QString alertMessage; // empty: the page opens
    };
    // The order matters: only the last case opens the window, and an open game is not asked for
    // its buy-in again, so any case after it would find no alert. The twenty nines do not fit in
    // 64 bits and must still read as too much money, not wrap round to a small amount. 50 is
    // exactly what the player has and is accepted.
    const Case cases[] = {
        {QString(), QStringLiteral("TEXT.ENTERAMOUNT")},
        {QStringLiteral("51"), QStringLiteral("LABEL.NOTENOUGHFUNDS")},
        {QStringLiteral("99999999999999999999"), QStringLiteral("LABEL.NOTENOUGHFUNDS")},
        {QStringLiteral("50"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Two kinds of alert are in play: this recorder collects the messages shown after a
        // refusal, while the root's alertManager() holds the buy-in question itself.
        alerts->alerts.clear();
        root->openCasino(game);
        ASSERT_EQ(root->alertManager().alerts().size(), 1);
        OstrelAlertView* alert = root->alertManager().alerts().first();
        PokerTextField* field = alert->textfields().value(0);
        ASSERT_NE(field, nullptr);
        field->clear();
        QTest::keyClicks(field, c.typed);
        alert->actionButtons().last()->click();
        EXPECT_TRUE(root->alertManager().alerts().isEmpty()) << "the alert goes in every case";
        if (c.alertMessage.isEmpty()) {
            EXPECT_TRUE(alerts->alerts.empty());
        } else {
            ASSERT_EQ(alerts->alerts.size(), 1u);
            EXPECT_EQ(alerts->alerts.front().message, tessaly::clean(c.alertMessage));
        }
    }
    // One window after four attempts: the three refused amounts opened nothing.
    ASSERT_EQ(casinoWindows().size(), 1);
    EXPECT_EQ(casinoWindows().first()->parameters().value(QStringLiteral("buyInAmount")), QStringLiteral("50"));

    // Letters never reach the field (of the game asked for again once closed).
    casinoWindows().first()->view()->window()->close();
    flushDeletes();
    root->openCasino(game);
    PokerTextField* field = root->alertManager().alerts().first()->textfields().value(0);
    // The field is not cleared first, so "12" shows both that it starts empty and that the "a" was
    // refused while the digits around it were kept.
    QTest::keyClicks(field, QStringLiteral("1a2"));
    EXPECT_EQ(field->text(), QStringLiteral("12"));
}

} // namespace
} // namespace varnel::testing
