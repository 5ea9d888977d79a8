/*
 * Logs the application in through its real login screen against a scripted server, then gives
 * account tests the means to drive and observe it. Setup ends by clearing the server's record, so
 * what a test later reads back holds its own requests and not those of the login. Messages go the
 * other way through push, which returns once the notification bus has carried the expected name or
 * five seconds have passed. Observers registered by record live until teardown, which removes them
 * before the base fixture is taken down.
 */
#pragma once

#include "LoginFixture.h"

#include "app/account/SettingView.h"
#include "app/account/SettingsController.h"
#include "app/controls/PokerTextField.h"
#include "engine/foundation/NotificationCenter.h"

#include <QJsonArray>

#include <vector>

namespace varnel::testing {

// The texts the server received of one request type, in order.
inline QStringList receivedOfType(const tessaly::testing::ScriptedServer& server, int requestType)
{
    QStringList texts;
    const QStringList received = server.received();
    const auto requests = server.receivedRequests();
    // Both lists are read by the same index, raw text beside parsed request, so the loop stops at
    // the shorter one. A request without a numeric type reads as 0.
    for (int i = 0; i < requests.size() && i < received.size(); ++i) {
        if (requests.at(i).fields.value(QStringLiteral("type")).toInteger() == requestType)
            texts.append(received.at(i));
    }
    return texts;
}

// The application logged in to the demo scenario as "demo" through the
// login screen, with the root controller showing and the bus recorded.
class AccountFixture : public LoginFixture {
protected:
    void SetUp() override
    {
        LoginFixture::SetUp();
        launchAndCheckIn();
        LoginViewController* login = loginScreen();
        ASSERT_NE(login, nullptr);
        QTest::keyClicks(login->userTF(), QStringLiteral("demo"));
        QTest::keyClicks(login->passTF(), QStringLiteral("demo pw"));
        QTest::keyClick(login->passTF(), Qt::Key_Return);
        ASSERT_TRUE(waitForRootController());
        delegate->mainWindow()->show();
        server.clearReceived();
    }

    void TearDown() override
    {
        // The recording callbacks capture this fixture, so they must be off the shared bus before
        // it is destroyed.
        for (auto id : observers_)
            tessaly::NotificationCenter::shared().removeObserver(id);
        LoginFixture::TearDown();
    }

    // Keeps "name object" of each post of these names, in order.
    void record(std::initializer_list<tessaly::NotificationNames> names)
    {
        for (tessaly::NotificationNames name : names) {
            observers_.push_back(tessaly::NotificationCenter::shared().addObserver(
                name, [this, name](const tessaly::Notification& n) {
                    posts.append(tessaly::rawValue(name) +
                                 (n.object.isValid() ? QStringLiteral(" ") + n.object.toString() : QString()));
                }));
        }
    }

    SettingsController* settingsController() const
    {
        for (BaseController* controller : delegate->rootController()->tabControllers()) {
            if (auto* settings = qobject_cast<SettingsController*>(controller))
                return settings;
        }
        // The callers in the account tests use the result unchecked, so they need a root
        // controller with a settings tab.
        return nullptr;
    }

    // A pushed message, waited for until the bus has carried name.
    void push(const QJsonObject& message, tessaly::NotificationNames name)
    {
        // The observer is registered before the message is sent, so a quick answer cannot be
        // missed. It holds a reference to this local flag and must be removed before returning;
        // the wait is therefore an EXPECT, which carries on to the removal even after a timeout.
        bool heard = false;
        const auto id = tessaly::NotificationCenter::shared().addObserver(
            name, [&heard](const tessaly::Notification&) { heard = true; });
        server.sendServerMsg(QJsonArray{message});
        EXPECT_TRUE(QTest::qWaitFor([&heard] { return heard; }, 5000));
        tessaly::NotificationCenter::shared().removeObserver(id);
    }

    QStringList sentOfType(int requestType) const { return receivedOfType(server, requestType); }

    QStringList posts;

private:
    std::vector<tessaly::NotificationCenter::ObserverId> observers_;
};

} // namespace varnel::testing
