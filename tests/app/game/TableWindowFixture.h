#pragma once

// A logged-in player against the demo server, with table windows opened the
// way the lobby opens them.
#include "app/controls/ButtonItem.h"
#include "app/controls/CanvasAlertView.h"
#include "app/controls/DunmorButton.h"
#include "app/controls/OstrelAlertView.h"
#include "app/game/GameViewController.h"
#include "app/game/TableJoin.h"
#include "engine/account/UserManager.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/support/widgets/ItemClicks.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace varnel::testing {

inline constexpr qint64 publicTable = 102;
inline constexpr qint64 privateTable = 105;
inline constexpr qint64 userID = 1001;

inline QJsonObject player(qint64 id, const QString& name, qint64 money)
{
    return {{"Id", id}, {"Name", name}, {"Money", money}, {"Status", 1}};
}

// The scenario with a step in front that answers the join of a table with
// its snapshot: these seats, at hand 7.
inline QByteArray withSnapshotOnJoin(const QByteArray& scenario, qint64 tableID, const QJsonArray& seats)
{
    QJsonObject script = QJsonDocument::fromJson(scenario).object();
    QJsonArray steps = script.value("steps").toArray();
    const QJsonObject info{{"MsgType", 0}, {"IdTable", tableID},
                           {"Info", QJsonObject{{"Id", tableID}, {"HandNumber", 7}, {"Players", seats}}}};
    steps.prepend(QJsonObject{{"expect", QJsonObject{{"type", 104}, {"IdTable", tableID}}},
                              {"actions", QJsonArray{QJsonObject{{"serverMsg", QJsonArray{info}}}}}});
    script.insert("steps", steps);
    return QJsonDocument(script).toJson();
}

// The demo server, which also seats five players and a free seat at the
// public table when it is joined, and answers the private table's join.
inline QByteArray scenario()
{
    QFile file(QStringLiteral(VARNEL_SOURCE_DIR "/tests/scenarios/demo.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray seats{player(11, "Ada", 250000), player(12, "Bo", 180050), QJsonObject{{"Id", 0}},
                           player(14, "Cy", 99900),   player(15, "Di", 5000),   player(16, "Eve", 1200)};
    return withSnapshotOnJoin(file.readAll(), publicTable, seats);
}

class TableWindowFixture : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        launchAndLogIn(scenarioText());
        if (HasFatalFailure())
            return;
        server.clearReceived();
    }

    // The demo with the public table's snapshot; a test that needs more
    // answers puts its own steps in front.
    virtual QByteArray scenarioText() const { return scenario(); }

    GameViewController* open(qint64 tableID, bool password = false, const QJsonObject& extra = {})
    {
        QJsonObject entry{{"Id", tableID}, {"Name", "Birch"}, {"Variant2", 1}, {"MaxPlayers", 6}, {"Currency", 1},
                          {"Blind", 50}};
        if (password)
            entry.insert("HasPassword", true);
        for (auto it = extra.begin(); it != extra.end(); ++it)
            entry.insert(it.key(), it.value());
        auto table = std::make_shared<tessaly::ActiveTableModel>(
            std::make_shared<tessaly::LobbyTable>(tessaly::JsonReader(entry)));
        table->tableID = tableID;
        tessaly::TableManager::shared().activeTables.push_back(table);
        delegate->windows().openPokerWindow(tableID);
        for (GameViewController* controller : delegate->windows().pokerControllers())
            if (controller->currentTableID() == tableID)
                return controller;
        return nullptr;
    }

    // The server asks the user for the draw at the public table, and the
    // window reads its controls again for it.
    void askForTheDraw(GameViewController* controller)
    {
        server.sendServerMsg(QJsonArray{QJsonObject{{"MsgType", 38},
                                                    {"IdTable", publicTable},
                                                    {"IdPlayer", userID},
                                                    {"Value", 1233},
                                                    {"Values", QJsonArray{10}}}});
        ASSERT_TRUE(QTest::qWaitFor(
            [] {
                const auto table = tessaly::TableManager::shared().activeTableWithId(publicTable);
                return table && table->playerReturnCardsTurn != nullptr;
            },
            5000));
        controller->reloadTableControls();
    }

    // Requests of a type the server got since the login.
    QStringList requestsOfType(qint64 type) const
    {
        QStringList found;
        const QList<qint64> types = server.receivedTypes();
        for (qsizetype i = 0; i < types.size(); ++i)
            if (types.at(i) == type)
                found << server.received().at(i);
        return found;
    }

    // The fields of each request of a type, in the order sent.
    QList<QJsonObject> requestFields(qint64 type) const
    {
        QList<QJsonObject> found;
        for (const auto& request : server.receivedRequests())
            if (request.type() == type)
                found << request.fields;
        return found;
    }

    // The table's snapshot has come and the window has drawn it (a moment
    // after it came).
    bool waitForSnapshot(GameViewController* controller)
    {
        const qint64 id = controller->currentTableID();
        if (!QTest::qWaitFor(
                [id] {
                    const auto table = tessaly::TableManager::shared().activeTableWithId(id);
                    return table && table->info;
                },
                15000))
            return false;
        clock().advance(GameViewController::tableReloadDelayMs);
        return !controller->join()->isLoaderShown();
    }

    // A number of a request, bare or quoted.
    static qint64 number(const QJsonValue& value)
    {
        return value.isString() ? value.toString().toLongLong() : value.toInteger();
    }

    // Everything sent before this call has reached the server.
    void sync()
    {
        const qsizetype before = requestsOfType(402).size();
        tessaly::Socket::shared().getHandHistory();
        ASSERT_TRUE(QTest::qWaitFor([&] { return requestsOfType(402).size() > before; }, 5000));
    }

    static DunmorButton* button(OstrelAlertView* alert, const QString& title)
    {
        for (DunmorButton* candidate : alert->actionButtons())
            if (candidate->accessibleName() == title || candidate->text() == title)
                return candidate;
        return nullptr;
    }
    // A button of an alert the table's canvas paints.
    static ButtonItem* paintedButton(OstrelAlertView* alert, const QString& title)
    {
        if (!alert || !alert->canvasView())
            return nullptr;
        for (ButtonItem* candidate : alert->canvasView()->buttons())
            if (candidate->text() == title)
                return candidate;
        return nullptr;
    }
    static ButtonItem* paintedButton(OstrelAlertView* alert, qsizetype index)
    {
        return alert && alert->canvasView() ? alert->canvasView()->buttons().value(index) : nullptr;
    }
};

} // namespace varnel::testing
