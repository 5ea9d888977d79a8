#pragma once

// The connection under a server's worst day, against the scripted server on
// 127.0.0.1: a logged-in client whose frames are numbered, and a clock the
// test moves on. Delays run on the manual clock; a handler that stalls it
// ends the connection's turn, as a slow table would.
#include "DispatchFixture.h"

#include "engine/connection/FrameInbox.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/NotificationCenter.h"
#include "tests/support/ScriptedServer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <functional>

namespace tessaly::testing {

// Answers every check-in, and a login as ann.
inline constexpr const char* answersCheckInAndLogin = R"({"steps": [
    {"expect": {"type": 3}, "repeat": true, "actions": [{"response": "Settings", "payload": {}}]},
    {"expect": {"type": 1, "Str1": "ann"}, "repeat": true,
     "actions": [{"response": "MemberProfile", "payload": {"Id": 77, "Username": "ann", "Verified": true}}]}]})";

class FloodTest : public DispatchFixture {
protected:
    void SetUp() override
    {
        DispatchFixture::SetUp();
        useScriptedServer(server, answersCheckInAndLogin);
        // Frames numbered "Flood<n>" are no reply the client knows: it logs
        // each one it handles, in the order it handles them.
        NotificationCenter::shared().addObserver(Logger::notificationName, [this](const Notification& n) {
            static const QRegularExpression flood(QStringLiteral("^Response with type: Flood(\\d+) not handled!"));
            const QString line = n.userInfo.value(Logger::lineKey).toString();
            const QRegularExpressionMatch match = flood.match(line.mid(line.indexOf(u"Response with type")));
            if (!match.hasMatch())
                return;
            handled << match.captured(1).toInt();
            onFlood(handled.back());
        });
    }
    void TearDown() override
    {
        DispatchFixture::TearDown();
        server.stop();
    }

    // Frames first to last, each padded to about `bytes`.
    void sendFloods(int first, int last, int bytes = 0)
    {
        const QString pad(bytes, u'x');
        for (int number = first; number <= last; ++number)
            server.sendText(QStringLiteral(R"({"Response":"Flood%1","Pad":"%2"})").arg(number).arg(pad));
    }
    // The server closes the connection once the frames sent before are out.
    void closeBehindTheFrames() { ASSERT_TRUE(server.play(QJsonArray{QJsonObject{{"close", 1000}}})); }
    // Turns of the connection are posted on the engine's clock: each spin
    // moves it on by a slow frame's time, so the next turn falls due.
    bool waitForHandled(int count, int timeoutMs = 60'000)
    {
        return QTest::qWaitFor([&] {
            clock().advance(FrameInbox::sliceMs + 2);
            return handled.size() >= count;
        }, timeoutMs);
    }
    // The numbers 1..count, as frames handled in order read.
    static QList<int> firstNumbers(int count)
    {
        QList<int> numbers;
        for (int number = 1; number <= count; ++number)
            numbers << number;
        return numbers;
    }

    ScriptedServer server;
    QList<int> handled;
    // Each frame's handling: by default a slow one, the turn's time spent.
    std::function<void(int)> onFlood = [this](int) { clock().stall(FrameInbox::sliceMs + 2); };
};

} // namespace tessaly::testing
