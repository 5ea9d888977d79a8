#pragma once

#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/JsonReader.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"
#include "tests/engine/account/AccountFixture.h"

#include <QJsonDocument>

namespace tessaly::testing {

// An engine with a dollar currency (multiplier 100, two decimals) and helpers
// to log a user in and open tables.
class TableFixture : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        useCurrencies({makeCurrency(1, 100, 2, QStringLiteral("$"))});
    }

    static JsonReader json(const char* text)
    {
        const auto parsed = JsonReader::parse(QByteArray(text));
        EXPECT_TRUE(parsed.has_value()) << text;
        return parsed.value_or(JsonReader());
    }

    static void login(qint64 id)
    {
        UserManager::shared().setCurrentUser(User(JsonReader(QJsonObject{{QStringLiteral("Id"), id}})));
    }

    // A table from a lobby entry, with a snapshot when given, registered as
    // open.
    std::shared_ptr<ActiveTableModel> openTable(qint64 tableId, const char* lobby, const char* snapshot = nullptr)
    {
        auto table = std::make_shared<ActiveTableModel>(std::make_shared<LobbyTable>(json(lobby)));
        table->tableID = tableId;
        if (snapshot)
            table->info = std::make_shared<TableInfo>(json(snapshot));
        TableManager::shared().activeTables.push_back(table);
        return table;
    }
};

} // namespace tessaly::testing
