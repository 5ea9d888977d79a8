#pragma once

#include "app/controls/PokerTextField.h"
#include "app/lobby/LobbyListModel.h"
#include "app/lobby/LobbyViewController.h"
#include "engine/connection/Socket.h"
#include "tests/app/account/LoginFixture.h"
#include "tests/support/AllSent.h"

#include <QStringList>

namespace varnel::testing {

// The application logged in to the demo scenario, its lobby showing the
// demo's cash tables.
class LobbyFixture : public LoginFixture {
protected:
    // Logs in to the demo and waits for the cash tables in the list.
    LobbyViewController* logIn()
    {
        launchAndCheckIn();
        LoginViewController* login = loginScreen();
        if (!login)
            return nullptr;
        login->userTF()->setText(QStringLiteral("erin"));
        login->passTF()->setText(QStringLiteral("pw"));
        login->loginTapped();
        if (!waitForRootController())
            return nullptr;
        auto* lobby = qobject_cast<LobbyViewController*>(delegate->rootController()->tabControllers().at(0));
        if (!lobby || !QTest::qWaitFor([lobby] { return lobby->model()->rowCount() == 8; }, 5000))
            return nullptr;
        // The login set off the live lobby's and the online counts'
        // subscriptions and the lobby chat's history: each has reached the
        // server once a request sent after them has, and been answered once
        // the server holds nothing back. Late answers may still come; the
        // tests wait for what they need.
        if (!tessaly::testing::allSentArrived(server) || !server.waitForIdle())
            return nullptr;
        return lobby;
    }

    QStringList sentSince(qsizetype from) const { return server.received().mid(from); }

    // Whatever the client sent before has reached the server once a request
    // sent now has.
    void waitForEarlierRequests()
    {
        const qsizetype before = server.received().size();
        tessaly::Socket::shared().getHandHistory();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ofType(sentSince(before), 402).isEmpty(); }, 5000));
    }

    static QStringList ofType(const QStringList& sent, int type)
    {
        QStringList matching;
        for (const QString& text : sent)
            if (text.startsWith(QStringLiteral("{type : %1,").arg(type)) || text.startsWith(QStringLiteral("{type : %1}").arg(type)))
                matching << text;
        return matching;
    }

    static int rowOf(const LobbyViewController& lobby, const QString& name)
    {
        const auto& shown = lobby.filteredTables();
        for (size_t row = 0; row < shown.size(); ++row)
            if (shown[row]->name() == name)
                return int(row);
        return -1;
    }
};

} // namespace varnel::testing
