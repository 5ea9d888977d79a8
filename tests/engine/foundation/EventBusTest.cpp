/*
 * Exercises the in-process notification bus: how enum cases map to raw text, how observers
 * register and are removed, and how log lines and popups use the engine's services. A post made
 * with a NotificationNames case travels under that case's raw text, so typed and plain-text posts
 * reach the same observers. Listener records what it receives, while LogCollector can read log
 * lines because the logger posts them on the bus as well. Tests that post run in the EventBus
 * fixture, which supplies the engine.
 */
#include "engine/foundation/AlertPresenter.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/NotificationNames.h"
#include "engine/foundation/ObservableClass.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RecordingAlertPresenter.h"

#include <QObject>
#include <QSet>

#include <gtest/gtest.h>

#include <memory>

using namespace tessaly;

namespace {

// Collects the log lines posted on the bus.
class LogCollector {
public:
    // The callback captures this, so the registration must not outlive the collector. Passing
    // guard_ as the owner ties the two together: when guard_ is destroyed, the observer goes with
    // it.
    LogCollector()
    {
        NotificationCenter::shared().addObserver(
            Logger::notificationName,
            [this](const Notification& n) { lines.append(n.userInfo.value(Logger::lineKey).toString()); }, &guard_);
    }
    QStringList lines;

private:
    // Declared after lines, so it is destroyed before it: the registration ends while the list the
    // callback appends to still exists.
    QObject guard_;
};

// Its two handlers have different signatures, one taking the notification and one taking nothing,
// because addListener accepts both. Separate records show which of the two ran.
class Listener : public ObservableClass {
public:
    // A post without an object still appends an invalid QVariant, so the list's size counts the
    // posts.
    void first(const Notification& n) { firstCalls.append(n.object); }
    void second() { ++secondCalls; }
    QVariantList firstCalls;
    int secondCalls = 0;
};

} // namespace

class EventBus : public tessaly::testing::EngineFixture {};

TEST(NotificationNames, EveryRawValueRoundTripsAndIsUnique)
{
    // Raw values are the keys observers are found under, so two cases sharing one would receive
    // each other's posts. Each value is looked up before it is inserted, which makes the failure
    // name the duplicate.
    QSet<QString> seen;
    for (NotificationNames name : allNotificationNames()) {
        const QString raw = rawValue(name);
        EXPECT_FALSE(seen.contains(raw)) << raw.toStdString();
        seen.insert(raw);
        EXPECT_EQ(fromRawValue<NotificationNames>(raw), name) << raw.toStdString();
    }
    // Pins the number of cases: adding or removing one means changing this figure too.
    EXPECT_EQ(seen.size(), 88);
}

TEST(NotificationNames, RawValuesThatDifferFromTheCaseName)
{
    struct Case {
        NotificationNames name;
        const char* raw;
    };
    // The raw text can't be derived from the case name. Some pairs differ only in a capital, such
    // as registerSuccess and "RegisterSuccess", and the odd spellings count, since a post made
    // with plain text has to match them letter for letter.
    const Case cases[] = {
        {NotificationNames::iapNotif, "IAPHelperPurchaseNotification"},
        {NotificationNames::lobbyTablesRecieved, "RecievedTables"},
        {NotificationNames::loggedIn, "openLobbyController"},
        {NotificationNames::goToLogin, "openLogin"},
        {NotificationNames::loginNotVerified, "showVerifiedWarning"},
        {NotificationNames::registerSuccess, "RegisterSuccess"},
        {NotificationNames::logout, "LogoutUser"},
        {NotificationNames::cashierHistory, "CashierHistoryReceived"},
        {NotificationNames::activeTablesChanged, "activeTablesReload"},
        {NotificationNames::updateDealer, "updateDealerChange"},
        {NotificationNames::updateRock, "updateRockChange"},
        {NotificationNames::playerTurnChanged, "playerTurnChangedCall"},
        {NotificationNames::leaveTournamentInfoAndOpenTable, "leaveTournamentScreen"},
        {NotificationNames::goToTournamentTable, "startTableOnNewTournament"},
        {NotificationNames::tournamentInfoReceived, "tournamentInfo"},
        {NotificationNames::liveLobbyTournament, "liveLobbyTournamentUpdated"},
        {NotificationNames::mttTableAssigned, "asignTableForTournament"},
        {NotificationNames::phoneCodeStatusResponse, "phoneCodeResponse"},
        {NotificationNames::payUMoneyDeposit, "payUMoneyUrl"},
        {NotificationNames::validationResponseReferal, "ValidationResponseReferal"},
        {NotificationNames::validationResponseEmail, "ValidationResponseEmail"},
        {NotificationNames::validationResponseUsername, "ValidationResponseUsername"},
        {NotificationNames::validationResponsePromo, "ValidationResponsePromo"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rawValue(c.name), QString::fromLatin1(c.raw));
    // The counterpart of the table: here the raw text equals the case name, misspelling included.
    EXPECT_EQ(rawValue(NotificationNames::showWarning), "showWarning");
    EXPECT_EQ(rawValue(NotificationNames::lobbyRecievedMessage), "lobbyRecievedMessage");
}

// The lookup is case-sensitive and knows raw values only. The name of a case is refused when its
// raw value differs, and unknown or empty text gives nullopt instead of a default case.
TEST(NotificationNames, OnlyExactRawValuesBuildAName)
{
    EXPECT_EQ(fromRawValue<NotificationNames>(u"openLogin"), NotificationNames::goToLogin);
    EXPECT_EQ(fromRawValue<NotificationNames>(u"goToLogin"), std::nullopt);
    EXPECT_EQ(fromRawValue<NotificationNames>(u"openlogin"), std::nullopt);
    EXPECT_EQ(fromRawValue<NotificationNames>(u""), std::nullopt);
}

TEST_F(EventBus, PostTravelsUnderTheRawValue)
{
    Listener listener;
    ASSERT_TRUE(listener.addListener(NotificationNames::goToLogin, &Listener::first));
    int byCaseName = 0;
    QObject owner;
    // Listens under the name of the case, which is not its raw value, so a post of goToLogin must
    // leave this counter at 0.
    NotificationCenter::shared().addObserver(QStringLiteral("goToLogin"), [&](const Notification&) { ++byCaseName; }, &owner);

    postNotification(NotificationNames::goToLogin);
    EXPECT_EQ(listener.firstCalls.size(), 1);
    // value(0) would also give an invalid QVariant for an empty list, so this proves a missing
    // object only together with the size check before it.
    EXPECT_FALSE(listener.firstCalls.value(0).isValid());
    EXPECT_EQ(byCaseName, 0);

    // Two engine parts post the raw text directly; the same observers hear it.
    NotificationCenter::shared().post(QStringLiteral("openLogin"));
    EXPECT_EQ(listener.firstCalls.size(), 2);
}

TEST_F(EventBus, RawTextPostsReachCaseObservers)
{
    Listener listener;
    listener.addListener(NotificationNames::activeTablesChanged, &Listener::second);
    listener.addListener(NotificationNames::iapNotif, &Listener::first);
    NotificationCenter::shared().post(QStringLiteral("activeTablesReload"));
    // The second argument becomes the notification's object, which first() records.
    NotificationCenter::shared().post(QStringLiteral("IAPHelperPurchaseNotification"), QStringLiteral("chips_100"));
    EXPECT_EQ(listener.secondCalls, 1);
    EXPECT_EQ(listener.firstCalls, QVariantList{QStringLiteral("chips_100")});
}

TEST_F(EventBus, ObjectTravelsWithThePost)
{
    Listener listener;
    listener.addListener(NotificationNames::tickSecond, &Listener::first);
    postNotification(NotificationNames::tickSecond, QVariant::fromValue<qint64>(4711));
    ASSERT_EQ(listener.firstCalls.size(), 1);
    EXPECT_EQ(listener.firstCalls[0].toLongLong(), 4711);
}

// A listener holds at most one handler per name. A second attempt returns false, leaves the first
// handler in place and logs the raw value, hence "asignTableForTournament" for mttTableAssigned.
TEST_F(EventBus, SecondRegistrationForANameIsRefusedWithTheLogLine)
{
    LogCollector log;
    Listener listener;
    EXPECT_TRUE(listener.addListener(NotificationNames::showFold, &Listener::first));
    EXPECT_FALSE(listener.addListener(NotificationNames::showFold, &Listener::second));
    EXPECT_TRUE(listener.addListener(NotificationNames::mttTableAssigned, &Listener::second));
    EXPECT_FALSE(listener.addListener(NotificationNames::mttTableAssigned, &Listener::first));

    ASSERT_EQ(log.lines.size(), 2);
    // Only the end is compared, because the line starts with the time of day.
    EXPECT_TRUE(log.lines[0].endsWith(
        "[(anonymous namespace).Listener]: [EVENT]: CLASS (anonymous namespace).Listener TRIED ADDING SAME "
        "SELECTOR FOR NAME: showFold"))
        << log.lines[0].toStdString();
    EXPECT_TRUE(log.lines[1].endsWith("TRIED ADDING SAME SELECTOR FOR NAME: asignTableForTournament"));

    postNotification(NotificationNames::showFold);
    EXPECT_EQ(listener.firstCalls.size(), 1);
    EXPECT_EQ(listener.secondCalls, 0); // only the first selector runs
    // Names are listed in the order they were registered, and the refused attempts add no second
    // entry.
    EXPECT_EQ(listener.notificationsListening(),
              (QList<NotificationNames>{NotificationNames::showFold, NotificationNames::mttTableAssigned}));
}

TEST_F(EventBus, RemovalEndsRegistrationsAndAllowsRegisteringAgain)
{
    Listener listener;
    listener.addListener(NotificationNames::showFold, &Listener::second);
    listener.addListener(NotificationNames::hideToast, &Listener::second);
    listener.addListener(NotificationNames::showToast, &Listener::second);

    listener.removeListener(NotificationNames::hideLoader); // not registered: nothing happens
    listener.removeListener(NotificationNames::showFold);
    postNotification(NotificationNames::showFold);
    EXPECT_EQ(listener.secondCalls, 0);
    // True shows that removal freed the name; a leftover entry would have this refused as a
    // duplicate.
    EXPECT_TRUE(listener.addListener(NotificationNames::showFold, &Listener::second));

    listener.removeAddedListeners();
    EXPECT_TRUE(listener.notificationsListening().isEmpty());
    for (NotificationNames name : {NotificationNames::showFold, NotificationNames::hideToast, NotificationNames::showToast})
        postNotification(name);
    EXPECT_EQ(listener.secondCalls, 0);
    // Asks the center itself under the raw text, so a registration left behind without effect
    // would be noticed too.
    EXPECT_EQ(NotificationCenter::shared().observerCount(QStringLiteral("showFold")), 0);
}

// Covers both kinds of owner: an ObservableClass that registered itself, and a plain QObject
// passed along with a callback.
TEST_F(EventBus, DestroyedObserversAreRemoved)
{
    auto listener = std::make_unique<Listener>();
    listener->addListener(NotificationNames::showFold, &Listener::second);
    auto owner = std::make_unique<QObject>();
    int calls = 0;
    NotificationCenter::shared().addObserver(NotificationNames::showFold, [&](const Notification&) { ++calls; },
                                             owner.get());
    listener.reset();
    owner.reset();
    EXPECT_EQ(NotificationCenter::shared().observerCount(QStringLiteral("showFold")), 0);
    postNotification(NotificationNames::showFold);
    EXPECT_EQ(calls, 0);
}

// The handler of a removes b while the post is still being delivered. b was registered when the
// post began, yet must not be called. The result also depends on a, registered first, being served
// first.
TEST_F(EventBus, ObserverMayRemoveAnotherDuringAPost)
{
    Listener a;
    Listener b;
    a.addListener(NotificationNames::showFold, [&](const Notification&) { b.removeAddedListeners(); });
    b.addListener(NotificationNames::showFold, &Listener::second);
    postNotification(NotificationNames::showFold);
    EXPECT_EQ(b.secondCalls, 0);
}

// makeEngine replaces the engine while the listener still remembers its old registration. Clearing
// that record must work although the engine it belonged to is gone, and a single call at the end
// shows that nothing was registered twice.
TEST_F(EventBus, ListenerOutlivingItsEngineIsHarmless)
{
    Listener listener;
    listener.addListener(NotificationNames::showFold, &Listener::second);
    makeEngine();
    // The old registration died with the old engine: registering anew works.
    listener.removeAddedListeners();
    EXPECT_TRUE(listener.addListener(NotificationNames::showFold, &Listener::second));
    postNotification(NotificationNames::showFold);
    EXPECT_EQ(listener.secondCalls, 1);
}

TEST_F(EventBus, LogLineUsesTheTwelveHourClockOfTheEngine)
{
    struct Case {
        QTime time;
        const char* stamp;
    };
    // Hours 0 and 12 both print as 12, and 13:05:09 becomes 01:05:09 with no am or pm mark. The
    // last rows go from 09:07:03 to 09:07:04 and back, so a stamp kept from an earlier line would
    // show.
    const Case cases[] = {
        {QTime(0, 30, 0), "[12:30:00]"},  {QTime(23, 59, 59), "[11:59:59]"}, {QTime(13, 5, 9), "[01:05:09]"},
        {QTime(12, 0, 0), "[12:00:00]"},  {QTime(9, 7, 3), "[09:07:03]"},  {QTime(9, 7, 4), "[09:07:04]"},
        {QTime(9, 7, 3), "[09:07:03]"},
    };
    LogCollector log;
    for (const Case& c : cases)
    {
        clock().setNow(QDateTime(QDate(2026, 3, 1), c.time));
        debugPrintPretty(QStringLiteral("tessaly.Socket"), QStringLiteral("hello"));
        EXPECT_EQ(log.lines.last(), QString::fromLatin1(c.stamp) + " - [tessaly.Socket]: hello");
    }
}

// Here the sender is passed as an object instead of a text, and the log line shows its class with
// the namespace, joined by a dot.
TEST_F(EventBus, LogLineNamesTheSendersClass)
{
    LogCollector log;
    Listener listener;
    debugPrintPretty(&listener, QStringLiteral("x"));
    EXPECT_TRUE(log.lines.last().endsWith(" - [(anonymous namespace).Listener]: x"));
}

TEST_F(EventBus, PopupGoesThroughThePresenterAndRunsOkAfterwards)
{
    // provide takes ownership of the presenter and hands back a reference of the interface type.
    // The downcast is valid because the object created here is a RecordingAlertPresenter.
    auto& presenter = engine().provide<AlertPresenter>(std::make_unique<tessaly::testing::RecordingAlertPresenter>());
    auto& recorder = static_cast<tessaly::testing::RecordingAlertPresenter&>(presenter);
    int okCalls = 0;
    showPopupWithTitle(QStringLiteral("Error"), QStringLiteral("Table is full"), [&] { ++okCalls; }, true, 3);
    ASSERT_EQ(recorder.alerts.size(), 1u);
    EXPECT_EQ(recorder.alerts[0].title, "Error");
    EXPECT_EQ(recorder.alerts[0].message, "Table is full");
    // Showing the popup must not run the callback; it waits until OK is pressed.
    EXPECT_EQ(okCalls, 0);
    recorder.pressOk();
    EXPECT_EQ(okCalls, 1);
}

// With no presenter provided, the call neither crashes nor runs the callback, since nobody pressed
// OK. One log line containing the title is all that remains.
TEST_F(EventBus, PopupWithoutPresenterIsLoggedAndDropped)
{
    LogCollector log;
    bool ran = false;
    showPopupWithTitle(QStringLiteral("Error"), QStringLiteral("m"), [&] { ran = true; });
    EXPECT_FALSE(ran);
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(log.lines[0].contains("Error"));
}
