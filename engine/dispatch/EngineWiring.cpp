// Where the layers meet: each lower layer's callbacks are filled with what
// the layers above it do. Every call looks its manager up when it runs, so
// the managers are still made on first use, as if the lower layer had asked
// for them itself.
#include "engine/account/AccountCallbacks.h"
#include "engine/account/CurrencyManager.h"
#include "engine/account/UserManager.h"
#include "engine/connection/ConnectionCallbacks.h"
#include "engine/connection/Socket.h"
#include "engine/dispatch/ReplyCoalescer.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/dispatch/TableCatchUp.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/FoundationCallbacks.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/lobby/LobbyCallbacks.h"
#include "engine/lobby/LobbyList.h"
#include "engine/lobby/PokerFilters.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableCallbacks.h"
#include "engine/table/TableManager.h"

namespace tessaly {

// Fills the callback services with lambdas that hold the engine by reference, so the engine has to
// outlive each stored callback. Nothing is called while wiring; assigning a field replaces
// whatever callback it held before.
void wireLayers(Engine& engine)
{
    FoundationCallbacks& foundation = engine.service<FoundationCallbacks>();
    foundation.currencyChanged = [&engine] { engine.service<CurrencyManager>().reset(); };
    foundation.currenciesReplaced = [&engine](qint64 currencyId) {
        // A logged-in player's lobby follows: it is asked for again in the new
        // currency.
        if (engine.service<UserManager>().isLoggedIn())
            engine.service<PokerFilters>().currenciesUpdated(currencyId);
    };
    // Read anew at each call, so the answer follows the exchanging currency of that moment rather
    // than the one at start-up.
    foundation.exchangeDecimals = [&engine] {
        return int(engine.service<CurrencyManager>().currentExchangingCurrency().decimalsVisible);
    };

    ConnectionCallbacks& connection = engine.service<ConnectionCallbacks>();
    connection.replyReceived = [&engine](const JsonReader& frame, bool moreWaiting) {
        // The catch-up gets the first look at each frame. One it takes never reaches the
        // coalescer, so it does not push out a held lobby list either.
        if (engine.service<TableCatchUp>().take(frame))
            return;
        engine.service<ReplyCoalescer>().receive(frame, moreWaiting);
    };
    connection.frameFilter = [&engine]() -> FrameInbox::Filter* { return &engine.service<TableCatchUp>(); };
    connection.repliesStopped = [&engine] { engine.service<ReplyCoalescer>().release(); };
    // Unlike repliesStopped, which delivers the held list, this throws it away together with what
    // the catch-up keeps: frames of a dropped connection must not be applied later.
    connection.repliesDropped = [&engine] {
        engine.service<ReplyCoalescer>().clear();
        engine.service<TableCatchUp>().clear();
    };
    connection.loggedInUserId = [&engine]() -> std::optional<qint64> {
        // The reference is used only within this call; the id goes out by value, so the caller
        // holds nothing that a logout could invalidate.
        const auto& user = engine.service<UserManager>().currentUser();
        if (!user)
            return std::nullopt;
        return user->id;
    };
    connection.registrationToggling = [&engine](qint64 tournamentId, qint64 newValue) {
        engine.service<TableManager>().recordRegistration(tournamentId, newValue);
    };
    connection.actionUnanswered = [&engine](qint64 tableId, qint64 handNumber) {
        engine.service<TableManager>().decisionUnanswered(tableId, handNumber);
    };

    // Takes the cleared user's state out of the upper layers. The filters are emptied before
    // reloadFilters is posted, so that whoever hears it reads empty filters, and the current table
    // id is reset along with the list of active tables it could point into.
    engine.service<AccountCallbacks>().userCleared = [&engine] {
        engine.service<PokerFilters>().clearFilters();
        postNotification(NotificationNames::reloadFilters);
        engine.service<LobbyList>().clear();
        engine.service<Socket>().forgetLiveLobbySelected();
        TableManager& tables = engine.service<TableManager>();
        tables.activeTables.clear();
        tables.setCurrentTableId(-1);
    };

    engine.service<LobbyCallbacks>().lobbyListReplaced = [&engine] { engine.service<TableManager>().runTimer(); };

    // A replayed message takes the same path as a pushed one, through the handler that
    // ResponseHandler::handleServerMsg also calls for each element of a batch.
    engine.service<TableCallbacks>().replayMessage = [&engine](const QJsonObject& message) {
        engine.service<ServerMessageHandler>().handleServerMessage(message);
    };
}

} // namespace tessaly
