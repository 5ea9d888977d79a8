/*
 * Routes each reply frame by its "Response" name to the method for that kind. That method reads
 * the payload under its own key, builds typed records, stores them in the managers that own them
 * and then tells the screens over the bus, so a listener that asks a manager finds the new data.
 * Payloads that lack the expected shape are mostly dropped without touching what is stored. The
 * settings and profile replies also move the connection through check-in and login, and a login's
 * answer sets off the subscriptions. Batches of pushed messages go on to ServerMessageHandler.
 */
#include "engine/dispatch/ResponseHandler.h"

#include "engine/account/CurrencyManager.h"
#include "engine/account/ExchangeManager.h"
#include "engine/account/Transaction.h"
#include "engine/account/UserManager.h"
#include "engine/connection/PokerGameHandleDelegate.h"
#include "engine/connection/RequestText.h"
#include "engine/connection/ServerMessage.h"
#include "engine/connection/ServerResponseType.h"
#include "engine/connection/Socket.h"
#include "engine/dispatch/BusObjects.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/foundation/AlertPresenter.h"
#include "engine/foundation/JsonElements.h"
#include "engine/foundation/JsonReader.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/SettingsKeys.h"
#include "engine/foundation/Skin.h"
#include "engine/lobby/BannerManager.h"
#include "engine/lobby/HandReplayerError.h"
#include "engine/lobby/LiveLobbyRing.h"
#include "engine/lobby/LiveLobbyRingSelected.h"
#include "engine/lobby/LiveLobbyTournament.h"
#include "engine/lobby/LobbyList.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/lobby/MixTablesDetails.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/BlindInformation.h"
#include "engine/table/Debug.h"
#include "engine/table/HandReplayData.h"
#include "engine/table/TableManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>

#include <algorithm>

namespace tessaly {

namespace {

// The class name is worked out once, on the first call, and kept for later lines.
void log(const QString& message)
{
    static const QString className = runtimeClassName(typeid(ResponseHandler));
    debugPrintPretty(className, message);
}

// Info is the lowest level on by default, so debug output, and with it the frame dump in
// handleResponse, needs a logging rule that enables this category.
Q_LOGGING_CATEGORY(repliesLog, "tessaly.replies", QtInfoMsg)

// Passwords (the profile carries the account's) never reach the log, at any
// depth of the frame.
QJsonValue withoutPasswords(const QJsonValue& value)
{
    // The array is a copy that detaches when it is written to, so the frame about to be handled
    // keeps its real values.
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i)
            array.replace(i, withoutPasswords(array.at(i)));
        return array;
    }
    if (!value.isObject())
        return value;
    // A key matches when it contains "password" in any case, and then its whole value is masked,
    // even an object or a list. For example {"User":{"OldPassword":"x","Id":7}} keeps Id 7 and
    // loses only "x".
    QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key().contains(QLatin1String("password"), Qt::CaseInsensitive))
            it.value() = RequestText::mask.toString();
        else
            it.value() = withoutPasswords(it.value());
    }
    return object;
}

// The frame as the log shows it: a casino session token (pushed message
// AuthToken, its "Text") opens the player's casino account and stays out of
// the log, as do passwords.
QJsonObject loggable(const QJsonObject& original)
{
    const QJsonObject frame = withoutPasswords(original).toObject();
    // A frame without a ServerMsg list gives an empty array here, so the loop does nothing and the
    // frame is returned with only its passwords masked.
    QJsonArray batch = frame.value(QStringLiteral("ServerMsg")).toArray();
    bool masked = false;
    for (qsizetype i = 0; i < batch.size(); ++i) {
        QJsonObject message = batch.at(i).toObject();
        if (JsonReader(message)["MsgType"].toInt() == rawValue(ServerMessage::AuthToken)
            && message.contains(QStringLiteral("Text"))) {
            message.insert(QStringLiteral("Text"), RequestText::mask.toString());
            // message is a copy of the element, so the masked one has to be put back into the
            // batch, and further down the batch into the frame.
            batch.replace(i, message);
            masked = true;
        }
    }
    if (!masked)
        return frame;
    QJsonObject copy = frame;
    copy.insert(QStringLiteral("ServerMsg"), batch);
    return copy;
}

} // namespace

// Gives code elsewhere the category that is private to this file, so that received frames are
// switched on and off by one rule wherever they are logged.
const QLoggingCategory& ResponseHandler::receivedFramesLog()
{
    return repliesLog();
}

// The entry point for frames, called by ReplyCoalescer in the order it lets them through. A frame
// whose Response is not text is dropped without a log line.
void ResponseHandler::handleResponse(const JsonReader& frame)
{
    const std::optional<QString> response = frame["Response"].toOptionalText();
    if (!response)
        return;
    const QString& received = *response;
    // A name the enum does not know becomes unknown, and the last case logs it by the name
    // received.
    const ServerResponseType kind = fromRawValue<ServerResponseType>(received).value_or(ServerResponseType::unknown);

    // Live lobby statistics arrive every few seconds and would drown the log.
    if (repliesLog().isDebugEnabled() && Debug::shared().loggingEnabled && kind != ServerResponseType::liveLobbyRing) {
        log(QStringLiteral("\u2B07\uFE0F Received data \u2B07\uFE0F"));
        // The dump goes through loggable and never prints the raw frame; any new log line that
        // shows payloads needs the same.
        log(QString::fromUtf8(QJsonDocument(loggable(frame.raw().toObject())).toJson(QJsonDocument::Indented)));
    }

    // There is no default case, so a compiler that warns about unhandled enum values can point out
    // a new reply kind that has no handler yet.
    switch (kind) {
    case ServerResponseType::GatewaysInfo:
        handleGatewaysInfo(frame);
        return;
    case ServerResponseType::CasinosInfo:
        handleCasinosInfo(frame);
        return;
    case ServerResponseType::MixTablesDetails:
        handleMixTablesDetails(frame);
        return;
    case ServerResponseType::blindInformation:
        handleBlindInformation(frame);
        return;
    case ServerResponseType::memberPreferences:
        handleMemberPreference(frame);
        return;
    case ServerResponseType::HandHistory:
        handleHandHistory(frame);
        return;
    case ServerResponseType::serverMessage:
        handleServerMsg(frame);
        return;
    case ServerResponseType::tickets:
        handleTickets(frame);
        return;
    case ServerResponseType::login:
        handleMemberProfile(frame);
        return;
    case ServerResponseType::transactionHistory:
        handleTransactionsHistory(frame);
        return;
    case ServerResponseType::setting:
        handleSettings(frame);
        return;
    case ServerResponseType::tableSummary:
        handleTableSummary(frame);
        return;
    case ServerResponseType::tournamentSummary:
        handleTournamentSummary(frame);
        return;
    case ServerResponseType::ringSummaries:
        handleTableSummaries(frame);
        return;
    case ServerResponseType::tournamentsSummaries:
        handleTournamentsSummaries(frame);
        return;
    case ServerResponseType::sitNGoSummaries:
        handleSitNGoSummaries(frame);
        return;
    case ServerResponseType::spinNGoSummaries:
        handleSpinNGoSummaries(frame);
        return;
    case ServerResponseType::tourneyInfo:
        handleTournamentInformation(frame);
        return;
    case ServerResponseType::liveLobbyRingSelected:
        handleLiveLobbyRingSelected(frame);
        return;
    case ServerResponseType::liveLobbyRing:
        handleLiveLobbyRing(frame);
        return;
    case ServerResponseType::liveLobbyTourney:
        handleLiveLobbyTournament(frame);
        return;
    case ServerResponseType::gifts:
        handleGifts(frame);
        return;
    case ServerResponseType::replayer:
        handleHandReplayData(frame);
        return;
    case ServerResponseType::avatarUploadResponse:
        handleAvatarUploadResponse(frame);
        return;
    case ServerResponseType::giftUnlocked:
        handleGiftUnlocked(frame);
        return;
    case ServerResponseType::exchangeRate:
        handleExchangeRate(frame);
        return;
    case ServerResponseType::playerLevelStatus:
        handlePlayerLevelStatus(frame);
        return;
    case ServerResponseType::currenciesInfo:
        handleCurrenciesInfo(frame);
        return;
    case ServerResponseType::unknown:
        log(QStringLiteral("Response with type: ") + received + QStringLiteral(" not handled!"));
        return;
    }
}

// The messages are handled one after another in the order of the batch, each through the same
// handler that replayed messages use.
void ResponseHandler::handleServerMsg(const JsonReader& frame)
{
    // Checked whole first: a batch with one bad element is not half applied.
    const JsonReader messages = frame["ServerMsg"];
    if (!isObjectArray(messages)) {
        log(QStringLiteral("ServerMsg frame dropped: the batch is not a list of messages"));
        return;
    }
    forEachElement(messages, [](const JsonReader& message) { ServerMessageHandler::shared().handleServerMessage(message); });
}

// ---- Session and account

void ResponseHandler::handleSettings(const JsonReader& frame)
{
    // A payload that is no object leaves the old settings and the connection state alone, so a
    // check-in is not completed by it.
    const JsonReader payload = frame["Settings"];
    if (!payload.isObject())
        return;
    UserManager& user = UserManager::shared();
    // The banners are taken from the local record before it is moved into the user manager. After
    // the move only user.setting may be read, which the lines below do.
    Setting setting(payload);
    BannerManager::shared().applyBannersText(setting.Banners.toUtf8());
    user.setting = std::move(setting);
    postNotification(NotificationNames::reloadClubInfo);
    // Kept in the settings because handleMemberProfile asks for it later, when it decides whether
    // an unverified player may log in.
    Settings::shared().storeServerIsUsingEmailVerification(user.setting->EmailMustBeVerified);
    Skin::shared().setPointExchangeRatePoints(user.setting->PointExchangeRatePoints);
    Socket& socket = Socket::shared();
    // Only the check-in's answer moves the state; a later one changes settings.
    if (socket.status() == ConnectionStatus::checkingIn)
        socket.setStatus(ConnectionStatus::checkedIn);
    // Comes after the state change above, so that a login recovered here starts from a connection
    // already checked in.
    if (socket.shouldRecoverLogin() || socket.loginCutOff())
        socket.forceLogin();
    postNotification(NotificationNames::settingsChanged);
}

// Completes a login or renews the known profile, depending on whether this connection has had its
// login answered. The checks that can reject the profile come first; until they pass, neither the
// stored user nor the connection state is changed by it.
void ResponseHandler::handleMemberProfile(const JsonReader& frame)
{
    const JsonReader payload = frame["MemberProfile"];
    if (!payload.isObject())
        return;
    // answersALogin is read before setLoggedInCurrentSession(true) further down. Read after it,
    // each profile would look like a renewal and the open tables would not be asked for again.
    Socket& socket = Socket::shared();
    // A connection's first profile answers its login; a later one (an avatar
    // uploaded) only renews what the player's profile says.
    const bool answersALogin = !socket.loggedInCurrentSession();
    // The player stopped waiting for this login: it logs nobody in behind
    // the login form.
    if (answersALogin && socket.takeCancelledLoginAnswer()) {
        log(QStringLiteral("The answer to a login given up came late; ignored."));
        return;
    }
    User user(payload);
    Settings& settings = Settings::shared();
    // An unverified player stops here, before being stored: the session is not marked as logged in
    // and loggedIn is not posted. The screens hear loginNotVerified instead.
    if (settings.isServerIsUsingEmailVerification() && !user.verified) {
        postNotification(NotificationNames::loginNotVerified);
        return;
    }
    // A login under another name while the last one's user is still known:
    // nothing of that login's may reach this one.
    const std::optional<User>& known = UserManager::shared().currentUser();
    // A difference in either the id or the name ends the old login. The code below asks for the
    // current user afresh instead of relying on an answer from before endLogin, which decides
    // whether this counts as a reconnection.
    if (answersALogin && known && (known->id != user.id || known->username != user.username))
        Engine::current().endLogin();
    // A login's answer while the user is still known: the login renews a
    // session lost with its connection, or with the server's restart.
    const bool reconnected = answersALogin && UserManager::shared().currentUser().has_value();
    // Stored first: the screens that hear loggedIn read the new user.
    UserManager::shared().setCurrentUser(std::move(user));
    // handleAvatarUploadResponse sets fromAvatar. While it is set, a profile updates the stored
    // user without announcing a login to the screens.
    if (!settings.boolOrFalse(SettingsKeys::fromAvatar))
        postNotification(NotificationNames::loggedIn);
    // From here on, a further profile in this session is taken as a renewal. The subscriptions
    // follow only after the session, the app state and the connection status all say logged in.
    socket.setLoggedInCurrentSession(true);
    settings.setAppStateToLoggedIn(true);
    socket.setStatus(ConnectionStatus::loggedin);
    socket.subscribeToLiveLobby();
    socket.subscribeToStatsPlayers();
    // After a reconnection, the lobby still shows its selected table.
    socket.resubscribeLiveLobbySelected();
    // The open tables are asked again after a login only: within the session
    // they are followed already, and asking again would forget their hands.
    if (answersALogin)
        TableManager::shared().resubscribeActiveTables(reconnected);
    // Only a login that renews a lost session asks for the lists again. A first login passes false
    // to resubscribeActiveTables and skips this step.
    if (reconnected)
        TableManager::shared().resubscribeLists();
}

// The preferences are copied into the current user through updateCurrentUser, and the rest of the
// profile stays as it is. skinSettingChange follows the update, so listeners read the new values.
void ResponseHandler::handleMemberPreference(const JsonReader& frame)
{
    if (!frame.contains("MemberPreference"))
        return;
    Preferences preferences(frame["MemberPreference"]);
    UserManager::shared().updateCurrentUser([&preferences](User& user) { user.preferences = preferences; });
    postNotification(NotificationNames::skinSettingChange);
}

void ResponseHandler::handleAvatarUploadResponse(const JsonReader& frame)
{
    const JsonReader payload = frame["AvatarUploadResponse"];
    if (!payload.isObject())
        return;
    // An upload answered without an address keeps the old avatar and does not set fromAvatar, so
    // the next profile is announced as usual.
    const std::optional<QString> url = payload["AvatarUrl"].toOptionalText();
    if (!url)
        return;
    UserManager::shared().updateCurrentUser([&url](User& user) { user.avatar = *url; });
    postNotification(NotificationNames::reloadAvatar);
    // Read by handleMemberProfile to tell a profile that follows an upload from one that opens the
    // lobby.
    Settings::shared().setValue(SettingsKeys::fromAvatar, true);
}

void ResponseHandler::handleCurrenciesInfo(const JsonReader& frame)
{
    const std::optional<QList<JsonReader>> elements =
        frame["CurrenciesInfo"].toObjectList();
    // A list that cannot be read keeps the currencies in use; nothing is posted then.
    if (!elements)
        return;
    QList<Currency> currencies;
    for (const JsonReader& element : *elements)
        currencies.append(Currency::fromJson(element));
    // The tournament currency is added by the client to whatever the server sent, because the
    // update takes the complete list: three currencies in the frame make four here. Left out, it
    // would be missing from the list given to the skin.
    currencies.append(Currency::tournamentCurrency());
    Skin::shared().updateCurrencies(currencies);
    postNotification(NotificationNames::currenciesLoaded);
}

// The two managers read different things: CurrencyManager gets the whole frame, ExchangeManager
// only the rate under ExchangeRate.
void ResponseHandler::handleExchangeRate(const JsonReader& frame)
{
    CurrencyManager::shared().handleMessage(JsonReader(frame));
    // A missing payload reads as an empty object: a rate of 0 from 0 to 0.
    ExchangeManager::shared().addRate(ExchangeRate(frame["ExchangeRate"]));
}

void ResponseHandler::handlePlayerLevelStatus(const JsonReader& frame)
{
    const JsonReader payload = frame["PlayerLevelStatus"];
    if (!payload.isObject())
        return;
    // A level status in a currency the skin does not know is dropped. A missing Currency is looked
    // up as id 0, so it passes only if a currency has that id. The currencies therefore need to be
    // loaded before this reply can take effect.
    if (!Skin::shared().currencyWithID(payload["Currency"].toOptionalInt().value_or(0)))
        return;
    UserManager::shared().handlePlayerLevelStatus(PlayerLevelStatus(payload));
}

// Both lists are assigned on each reply, whatever it holds, so the gateways of an earlier reply
// are not kept when this one names only one direction.
void ResponseHandler::handleGatewaysInfo(const JsonReader& frame)
{
    const JsonReader payload = frame["GatewaysInfo"];
    UserManager& user = UserManager::shared();
    user.withdrawResponse = GatewayResponseInfo::decodeList(payload["WithdrawResponse"]["WithdrawGateways"].raw());
    user.depositResponse = GatewayResponseInfo::decodeList(payload["DepositResponse"]["DepositGateways"].raw());
}

void ResponseHandler::handleCasinosInfo(const JsonReader& frame)
{
    const std::optional<QList<JsonReader>> elements =
        frame["CasinosInfo"].toOptionalList();
    // Without a list the casinos already stored stay; otherwise the new list replaces them as a
    // whole, with no notification from here.
    if (!elements)
        return;
    QList<CasinoInfo> casinos;
    for (const JsonReader& element : *elements)
        casinos.append(CasinoInfo(element));
    UserManager::shared().casinos = casinos;
}

// A malformed list leaves the stored tickets alone, unlike handleGifts, which clears first.
void ResponseHandler::handleTickets(const JsonReader& frame)
{
    const std::optional<QList<JsonReader>> elements = frame["Tickets"].toObjectList();
    if (!elements)
        return;
    QList<Ticket> tickets;
    for (const JsonReader& element : *elements)
        tickets.append(Ticket(element));
    UserManager::shared().handleTickets(tickets);
}

void ResponseHandler::handleGifts(const JsonReader& frame)
{
    // The old gifts go whatever the payload holds: a malformed one leaves
    // none rather than stale ones.
    UserManager::shared().clearGifts();
    const std::optional<QList<JsonReader>> elements = frame["Gifts"].toObjectList();
    if (!elements)
        return;
    QList<Gift> gifts;
    for (const JsonReader& element : *elements)
        gifts.append(Gift(element));
    UserManager::shared().handleGifts(gifts);
}

// The payload is not read. The notification only says that gifts have changed, so listeners must
// get the gifts themselves from elsewhere.
void ResponseHandler::handleGiftUnlocked(const JsonReader&)
{
    postNotification(NotificationNames::giftsUpdate);
}

// The transactions are not stored here: they exist only as the notification's object, so a screen
// that is not listening at that moment misses them. A malformed list posts nothing.
void ResponseHandler::handleTransactionsHistory(const JsonReader& frame)
{
    const std::optional<QList<JsonReader>> elements =
        frame["TransactionsHistory"].toObjectList();
    if (!elements)
        return;
    QList<Transaction> transactions;
    for (const JsonReader& element : *elements)
        transactions.append(Transaction(element));
    postNotification(NotificationNames::cashierHistory, QVariant::fromValue(transactions));
}

void ResponseHandler::handleHandHistory(const JsonReader& frame)
{
    const QJsonValue hands = frame["HandHistory"]["Hands"].raw();
    // Posted in any case, so a waiting screen gets an answer even when the hands are missing. An
    // invalid QVariant means there was no list, while an empty array means a list with no hands.
    postNotification(NotificationNames::handHistoryReceived, hands.isArray() ? QVariant(hands.toArray()) : QVariant());
}
// ---- Lobby and tables

void ResponseHandler::handleLobbyList(const JsonReader& frame, const QString& kind)
{
    // kind is the payload's key, not a filter: the entries of all four kinds are built as the same
    // LobbyTable type and handled alike from here on.
    const std::optional<QList<JsonReader>> elements = frame[kind].toObjectList();
    if (!elements)
        return;
    LobbyTableList tables;
    tables.reserve(elements->size());
    for (const JsonReader& element : *elements)
        tables.push_back(std::make_shared<LobbyTable>(element));
    // Whatever its kind, the latest list is the whole lobby.
    TableManager::shared().setTables(std::move(tables));
    // Posted once the manager holds the new tables, since the notification carries no list and
    // listeners have to ask for it.
    postNotification(NotificationNames::lobbyTablesRecieved);
    Settings::shared().setLoadingLobby(false);
}

void ResponseHandler::handleTableSummaries(const JsonReader& frame)
{
    // The key has to equal the reply's Response name, because ReplyCoalescer looks for the entries
    // under that name when it decides whether a list may be held. The same goes for the three
    // methods below.
    handleLobbyList(frame, QStringLiteral("TableSummaries"));
}

void ResponseHandler::handleTournamentsSummaries(const JsonReader& frame)
{
    handleLobbyList(frame, QStringLiteral("TournamentsSummaries"));
}

void ResponseHandler::handleSitNGoSummaries(const JsonReader& frame)
{
    handleLobbyList(frame, QStringLiteral("SitNGoSummaries"));
}

void ResponseHandler::handleSpinNGoSummaries(const JsonReader& frame)
{
    handleLobbyList(frame, QStringLiteral("SpinNGoSummaries"));
}

void ResponseHandler::handleTableSummary(const JsonReader& frame)
{
    if (!frame.contains("TableSummary"))
        return;
    auto summary = std::make_shared<LobbyTable>(frame["TableSummary"]);
    TableManager& tables = TableManager::shared();
    // Asked before the new model is added; afterwards the table would be found in any case and its
    // window would never open.
    const bool alreadyOpen = tables.activeTableWithId(summary->id) != nullptr;
    // Made in any case: a tournament table asks for its blind schedule.
    auto model = ActiveTableModel::forTable(summary);
    if (!alreadyOpen) {
        // The model is registered before the window is asked for, and both share the one object.
        // For a table already open, the new model is not added and the existing one stays in use.
        tables.addActiveTable(model);
        postNotification(NotificationNames::openPokerWindow, QVariant::fromValue(model));
    }
    // Also posted when the table was open already, so the screens refresh on each summary.
    tables.postActiveTablesChanged();
}

// The manager takes in the statistics before the bus carries them, so a listener that also asks
// the manager finds both in step. handleLiveLobbyRing keeps the same order.
void ResponseHandler::handleLiveLobbyTournament(const JsonReader& frame)
{
    if (!frame.contains("LiveLobbyTournament"))
        return;
    const LiveLobbyTournament record(frame["LiveLobbyTournament"]);
    TableManager::shared().handleLiveLobbyTournament(record);
    postNotification(NotificationNames::liveLobbyTournament, QVariant::fromValue(record));
}

void ResponseHandler::handleLiveLobbyRing(const JsonReader& frame)
{
    if (!frame.contains("LiveLobbyRing"))
        return;
    const LiveLobbyRing record(frame["LiveLobbyRing"]);
    TableManager::shared().handleLiveLobbyRing(record);
    postNotification(NotificationNames::liveLobbyRing, QVariant::fromValue(record));
}

void ResponseHandler::handleLiveLobbyRingSelected(const JsonReader& frame)
{
    if (!frame.contains("LiveLobbyRingSelected"))
        return;
    // One shared record goes to both the manager and the bus, not a copy for each: a change made
    // through one holder is seen by the other.
    auto record = std::make_shared<LiveLobbyRingSelected>(frame["LiveLobbyRingSelected"]);
    TableManager::shared().handleLiveLobbyRingSelected(record);
    postNotification(NotificationNames::liveLobbyRingSelected, QVariant::fromValue(record));
}

void ResponseHandler::handleMixTablesDetails(const JsonReader& frame)
{
    const std::optional<MixTablesDetails> details =
        MixTablesDetails::fromJson(frame["MixTablesDetails"]);
    // A rotation whose variant is unknown would point the table at a game it
    // cannot show: the frame is dropped (the record logs why).
    if (!details)
        return;
    // The manager learns of the rotation first, then the bus, then the table listeners.
    // mixedGameChanged carries only the table id, so a listener has to look the new game up and
    // must find it already stored.
    TableManager::shared().handleMixTablesDetails(*details);
    postNotification(NotificationNames::recievedMixTableDetails, QVariant::fromValue(*details));
    const qint64 tableId = details->tableID;
    ServerMessageHandler::shared().callListeners([tableId](PokerGameHandleDelegate& l) { l.mixedGameChanged(tableId); });
}

void ResponseHandler::handleBlindInformation(const JsonReader& frame)
{
    const JsonReader payload = frame["BlindInformation"];
    const std::optional<qint64> tournamentId = payload["IdTournament"].toWholeNumber();
    // Without a whole tournament id the levels could not be assigned to any tournament, so the
    // frame is dropped.
    if (!payload.isObject() || !tournamentId)
        return;
    QList<BlindInformation> levels;
    // The levels keep the order in which the server lists them; nothing here sorts them or removes
    // duplicates.
    for (const JsonReader& level : payload["Blinds"].toList())
        levels.append(BlindInformation(level));
    TableManager::shared().handleBlindInformationForTourneyID(*tournamentId, levels);
    // The id travels with the levels so that a listener can ignore the schedule of a tournament it
    // does not show.
    postNotification(NotificationNames::tournamentBlindSchedule,
                     QVariant::fromValue(TournamentBlindSchedule{*tournamentId, levels}));
}
void ResponseHandler::handleTournamentSummary(const JsonReader& frame)
{
    // Only the presence of the key is checked here; the payload goes to the manager unparsed, and
    // so does that of handleTournamentInformation below.
    if (frame.contains("TournamentSummary"))
        TableManager::shared().handleTournamentSummary(frame["TournamentSummary"]);
}

void ResponseHandler::handleTournamentInformation(const JsonReader& frame)
{
    if (frame.contains("TournamentInformation"))
        TableManager::shared().handleTournamentInformation(
            frame["TournamentInformation"]);
}
void ResponseHandler::handleHandReplayData(const JsonReader& frame)
{
    if (!frame["HandReplayData"].isObject())
        return;
    auto replay = std::make_shared<HandReplayData>(frame["HandReplayData"]);
    TableManager& tables = TableManager::shared();
    // Stored before the result is checked, so a refused replay also replaces the earlier one in
    // the manager.
    tables.setCurrentHandReplayerData(replay);
    // Only success builds a replay: any other code (or none) has built no
    // table to show, and the window of an earlier replay must not come back
    // in its place.
    if (replay->error != 0) {
        log(QStringLiteral("hand replay %1 refused with result code %2").arg(replay->handNumber).arg(replay->error));
        showPopupWithTitle(clean(QStringLiteral("TEXT.ERROR")), replayRefusal(replay->error));
        return;
    }
    // A hand whose currency the skin does not know is not opened; the player gets a message
    // instead. Both checks come before startReplayer, so that notification is posted only for a
    // replay with error 0 and a known currency.
    if (!Skin::shared().currencyWithID(replay->currencyId())) {
        showPopupWithTitle(clean(QStringLiteral("TEXT.ERROR")), clean(QStringLiteral("TEXT.NOCURRENCYFORHAND")));
        return;
    }
    postNotification(NotificationNames::startReplayer, QVariant::fromValue(replay));
    // The listeners are called after the bus and get the same replay by reference, not a copy.
    ServerMessageHandler::shared().callListeners(
        [&replay](PokerGameHandleDelegate& l) { l.handReplayDataReceived(*replay); });
}
} // namespace tessaly
