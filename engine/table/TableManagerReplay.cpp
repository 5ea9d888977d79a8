/*
 * Opens a hand replay as a table of its own: a summary and a table info are built from empty JSON,
 * filled in from the replay, and registered under the replayer's table id. The replay's currency
 * must be among the skin's; otherwise a popup is shown and no table is added. The table gets its
 * info and seats before it is added and made current.
 */
#include "engine/table/TableManager.h"

#include "engine/foundation/AlertPresenter.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/Currency.h"
#include "engine/foundation/JsonReader.h"
#include "engine/foundation/Skin.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/HandReplayData.h"
#include "engine/table/TableConsole.h"
#include "engine/table/TableInfo.h"

#include <QJsonObject>

#include <algorithm>

namespace tessaly {

namespace {

constexpr int replaySeats = 10;

// Returns a copy, or nothing when no currency of the skin has this id.
std::optional<Currency> skinCurrency(qint64 id)
{
    const QList<Currency>& currencies = Skin::shared().currencies();
    const auto found = std::find_if(currencies.cbegin(), currencies.cend(),
                                    [id](const Currency& currency) { return currency.id == id; });
    return found == currencies.cend() ? std::nullopt : std::optional<Currency>(*found);
}

} // namespace

void TableManager::setCurrentHandReplayerData(std::shared_ptr<HandReplayData> replay)
{
    // The earlier replay stops even when the new one is null or carries an error.
    if (currentTableReplayerData)
        currentTableReplayerData->stop();
    if (!replay || replay->error != 0)
        return;
    currentTableReplayerData = replay;

    const std::optional<Currency> currency = skinCurrency(replay->currencyId());
    if (!currency) {
        showPopupWithTitle(clean(QStringLiteral("TEXT.ERROR")), clean(QStringLiteral("TEXT.NOCURRENCYDATA")));
        return;
    }
    auto summary = std::make_shared<LobbyTable>(JsonReader(QJsonObject()));
    summary->configureForReplayer(*currency);
    if (const std::optional<qint64> seats = replay->seatCount())
        summary->maxPlayers = *seats;

    auto table = std::make_shared<ActiveTableModel>(summary);
    table->tableID = currentReplayerTableID;
    auto info = std::make_shared<TableInfo>(JsonReader(QJsonObject()));
    info->tableID = currentReplayerTableID;
    // The number of empty seats does not follow the replay: one with 6 seats sets maxPlayers to 6
    // and still gets 10 here.
    for (int seat = 0; seat < replaySeats; ++seat)
        info->players.append(Player::empty());
    table->info = info;

    if (const std::optional<qint64> tournamentId = replay->tournamentId()) {
        summary->setSeatsOnTable(summary->maxPlayers);
        summary->tournamentStartupChips = *tournamentId;
        // An id that is present but 0 leaves the currency as it was.
        if (*tournamentId != 0)
            summary->currency = Currency::tournamentCurrency().id;
        printConsole(QStringLiteral("Setting isTourney: ") + QString::number(*tournamentId));
    }

    // Added first, so that the id already belongs to an active table when it becomes current.
    addActiveTable(table);
    setCurrentTableId(currentReplayerTableID);
}

} // namespace tessaly
