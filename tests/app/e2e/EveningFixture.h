#pragma once

// The whole application against the demo's scenarios (the dealing cash table
// and the sit-and-go in front of demo.json, as scripts/run plays them), the
// server's pauses between actions cut short so a hand plays in moments.
#include "app/account/LoginViewController.h"
#include "app/controls/DunmorButton.h"
#include "app/game/GameViewController.h"
#include "app/game/MacGameContainerView.h"
#include "app/table/PlayerCardContainer.h"
#include "app/table/BettingView.h"
#include "app/table/PokerPlayerCell.h"
#include "app/table/TableActionControls.h"
#include "app/table/SingleCardView.h"
#include "engine/connection/Card.h"
#include "tests/app/lobby/LobbyFixture.h"
#include "tests/support/ShownText.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <functional>

namespace varnel::testing {

// Every "delayMs" in the value at most ms, but the long pauses at a hand's
// end (two seconds or more) longMs, so its last moments can be seen.
inline QJsonValue withShortDelays(const QJsonValue& value, int ms, int longMs = 400)
{
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue& item : value.toArray())
            out.append(withShortDelays(item, ms, longMs));
        return out;
    }
    if (!value.isObject())
        return value;
    QJsonObject out = value.toObject();
    for (auto it = out.begin(); it != out.end(); ++it) {
        if (it.key() == QLatin1String("delayMs"))
            it.value() = it.value().toInteger() >= 2000 ? longMs : std::min<qint64>(it.value().toInteger(), ms);
        else
            it.value() = withShortDelays(it.value(), ms, longMs);
    }
    return out;
}

inline QJsonArray scenarioSteps(const QString& name)
{
    QFile file(QStringLiteral(VARNEL_SOURCE_DIR "/tests/scenarios/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("steps")).toArray();
}

class EveningFixture : public LobbyFixture {
protected:
    void SetUp() override
    {
        LobbyFixture::SetUp();
        if (HasFatalFailure())
            return;
        QJsonArray steps;
        for (const QString& name : {QStringLiteral("cash-table.json"), QStringLiteral("sit-and-go.json"),
                                    QStringLiteral("demo.json")})
            for (const QJsonValue& step : scenarioSteps(name))
                steps.append(step);
        server.stop();
        // The server's turn clock would fold a player whose test waits on a
        // busy machine; the player here takes the time the machine needs.
        server.setIdleTimeouts(false);
        ASSERT_NE(server.start(QJsonDocument(QJsonObject{{"steps", withShortDelays(steps, 5)}}).toJson()), 0);
        tessaly::Skin::shared().config().sockerURL = server.url().toString();
    }

    // From the login screen, as the player does it: the name, the password
    // and a click on the login button; the lobby once its list is there.
    LobbyViewController* logInByHand()
    {
        launchAndCheckIn();
        LoginViewController* login = loginScreen();
        if (!login)
            return nullptr;
        QTest::keyClicks(login->userTF(), QStringLiteral("erin"));
        QTest::keyClicks(login->passTF(), QStringLiteral("pw"));
        QTest::mouseClick(login->loginButton(), Qt::LeftButton);
        if (!waitForRootController())
            return nullptr;
        auto* lobby = qobject_cast<LobbyViewController*>(delegate->rootController()->tabControllers().at(0));
        if (!lobby || !QTest::qWaitFor([lobby] { return lobby->model()->rowCount() == 4; }, 5000))
            return nullptr;
        // The list requested once the currencies came has been answered too.
        server.waitForType(100);
        QTest::qWaitFor([this] { return server.waitForIdle(50); }, 2000);
        return lobby;
    }

    GameViewController* controllerOf(qint64 tableID) const
    {
        for (GameViewController* candidate : delegate->windows().pokerControllers())
            if (candidate->currentTableID() == tableID)
                return candidate;
        return nullptr;
    }

    // Waits for the condition, the engine's clock running on with the real one
    // (a sanitized build among other tests can be many times slower).
    bool waitFor(const std::function<bool()>& condition, int timeoutMs = 60000)
    {
        return QTest::qWaitFor(
            [&] {
                clock().advance(20);
                flushDeletes();
                return condition();
            },
            timeoutMs);
    }

    // The player's turn has come, owing that much, and the window shows its
    // betting bar.
    bool myTurn(GameViewController* controller, qint64 owed)
    {
        const qint64 me = tessaly::UserManager::shared().currentUser()->id;
        const bool came = waitFor([&] {
            const auto table = controller->table();
            if (!table || !table->playerTurn || table->playerTurn->playerID != me || table->playerTurn->minimumBet != owed)
                return false;
            controller->reloadTableControls();
            return controller->actionControls()->bettingView()->isVisible();
        }, 120000);
        if (!came) {
            const auto table = controller->table();
            ADD_FAILURE() << "turn: " << (table && table->playerTurn ? table->playerTurn->playerID : -1) << " owing "
                          << (table && table->playerTurn ? table->playerTurn->minimumBet : -1) << "; sent: "
                          << server.received().join(u'\n').toStdString();
        }
        return came;
    }

    // The requests of these types the server got, in order, as sent.
    QStringList sentOfTypes(const QList<qint64>& types) const
    {
        QStringList found;
        const QList<qint64> all = server.receivedTypes();
        for (qsizetype i = 0; i < all.size(); ++i)
            if (types.contains(all.at(i)))
                found << server.received().at(i);
        return found;
    }

    // The cards a seat shows: "h14" for a face, "back" for a card face down.
    static QStringList shownCards(PokerPlayerCell* cell)
    {
        QStringList shown;
        if (!cell || !cell->cardsView()->isVisible())
            return shown;
        for (SingleCardView* card : cell->cardsView()->cardViews())
            shown << (card->card() ? card->card()->imageStem() : QStringLiteral("back"));
        return shown;
    }

    static PokerPlayerCell* cellOf(MacGameContainerView* surface, const QString& name)
    {
        for (PokerPlayerCell* cell : surface->playerCells())
            if (!cell->isEmpty() && cell->content().name == tessaly::testing::shown(name))
                return cell;
        return nullptr;
    }
};

} // namespace varnel::testing
