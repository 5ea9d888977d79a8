#pragma once

// Table windows over snapshots set up in the test itself, no server: the
// user logged in as "demo", the table's chips counted in hundredths.
#include "app/game/GameViewController.h"
#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/Currency.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"
#include "tests/app/shell/ShellFixture.h"

#include <QJsonArray>
#include <QJsonObject>

namespace varnel::testing {

inline constexpr qint64 seatedUserID = 1001;

// The index-th player of a full table: a dealer, a marked player, one all in
// and one sitting out among them.
inline QJsonObject seated(int index, qint64 id)
{
    static const char* names[] = {"demo", "Ada Lovelace", "Bo", "Cyrano de Bergerac", "Di", "Eve", "Finn", "Gus", "Hana", "Ivo"};
    QJsonObject player{{"Id", id}, {"Name", names[index % 10]}, {"Money", 125000 + index * 98765}, {"Status", 1}};
    if (index == 2)
        player.insert("IsDealer", true);
    if (index == 3)
        player.insert("Mark", true);
    if (index == 4) {
        player.insert("Money", 0);
        player.insert("MoneyBid", 5000);
    }
    if (index == 5)
        player.insert("Status", 2);
    return player;
}

class OfflineTableFixture : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        launch();
        tessaly::Currency chips;
        chips.id = 1;
        chips.multiplier = 100;
        chips.decimalsVisible = 2;
        chips.symbol = QStringLiteral("$");
        tessaly::Skin::shared().updateCurrencies({chips, tessaly::Currency::tournamentCurrency()});
        tessaly::UserManager::shared().setCurrentUser(
            tessaly::User(tessaly::JsonReader(QJsonObject{{"Id", seatedUserID}, {"Username", "demo"}})));
    }

    // A window over a table of that many seats, the first players of them
    // seated, the user first.
    GameViewController* open(qint64 tableID, int seats, int players)
    {
        QJsonArray list;
        for (int i = 0; i < seats; ++i)
            list.append(i < players ? seated(i, i == 0 ? seatedUserID : 100 + i) : QJsonObject{{"Id", 0}});
        return open(tableID, seats, list);
    }

    // A window over a snapshot listing these players.
    GameViewController* open(qint64 tableID, int seats, const QJsonArray& list)
    {
        auto table = std::make_shared<tessaly::ActiveTableModel>(std::make_shared<tessaly::LobbyTable>(tessaly::JsonReader(
            QJsonObject{{"Id", tableID}, {"Name", "Birch"}, {"Variant2", 1}, {"Limit", 2}, {"MaxPlayers", seats},
                        {"Blind", 50}, {"Currency", 1}})));
        table->tableID = tableID;
        table->info = std::make_shared<tessaly::TableInfo>(
            tessaly::JsonReader(QJsonObject{{"Id", tableID}, {"HandNumber", 7}, {"Players", list}}));
        tessaly::TableManager::shared().activeTables.push_back(table);
        delegate->windows().openPokerWindow(tableID);
        return delegate->windows().pokerControllers().constLast();
    }
};

} // namespace varnel::testing
