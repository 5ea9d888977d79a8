// The request builders of Socket: one text per request, in the server's own
// format, handed to send() with its fixed login requirement.
#include "engine/connection/Socket.h"
#include "engine/foundation/Logger.h"

#include "engine/connection/CheckInMessage.h"
#include "engine/connection/ConnectionCallbacks.h"
#include "engine/connection/MessageType.h"
#include "engine/connection/Preferences.h"
#include "engine/foundation/Currency.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/SettingsKeys.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/Variant.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtNumeric>

namespace tessaly {

namespace {

// Names for the second argument of send(), so a call reads as words. The same property comes back
// as requiresLogin when dropHeldBack() asks which waiting requests to discard, so the choice made
// here also decides whether a held-back request survives a logout or a change of player.
constexpr bool login = true;
constexpr bool noLogin = false;

// A request's text up to its code: "{type : <code>".
RequestText requestOf(MessageType type)
{
    // The brace opened here stays open: each builder adds its fields, starting with a comma, and
    // must close the object itself. For a code of 12 the text so far is "{type : 12", and a plain
    // raw(u"}") completes a request without fields.
    RequestText request(u"{type : ");
    request.number(rawValue(type));
    return request;
}

QString flag(bool value)
{
    // The server's yes and no for switches such as the tournament view, run it twice and straddle.
    // The caller supplies the quotes where the field wants them, because the digit comes back
    // bare.
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

std::optional<qint64> loggedInUserId()
{
    // The callback may not be set yet, for instance before the service is wired up. That case and
    // a callback that reports no user both come back as nothing, so callers need one check.
    const auto& userId = Engine::current().service<ConnectionCallbacks>().loggedInUserId;
    return userId ? userId() : std::nullopt;
}

// Diagnostics of the cashier and lobby requests.
void printConsole(const QString& line)
{
    debugPrintPretty(QStringLiteral("tessaly.Socket"), line);
}

// The amount in server units of the current currency, or nothing when it
// does not fit.
std::optional<qint64> inServerUnits(qint64 amount, const Currency& currency)
{
    qint64 units = 0;
    // qMulOverflow returns true when the product does not fit in 64 bits, so units is used only
    // after a false. An amount of 25 with a multiplier of 100 gives 2500. On overflow deposit()
    // and withdraw() send nothing rather than a wrapped amount.
    if (qMulOverflow(amount, currency.multiplier, &units))
        return std::nullopt;
    return units;
}

// The registration profile with its passwords masked, for the send log.
QJsonObject maskedProfile(QJsonObject profile)
{
    // Works on the by-value copy, so registerUser() can still send the real profile. A key counts
    // when it contains "pass" in any case, such as "Password" or "passConfirm"; a new secret field
    // needs that in its key to be masked in the log.
    for (auto it = profile.begin(); it != profile.end(); ++it) {
        if (it.key().contains(u"pass", Qt::CaseInsensitive))
            it.value() = RequestText::mask.toString();
    }
    return profile;
}

// A choice of the logged-in user that the server keeps; nothing without a user.
void sendUserChoice(Socket& socket, MessageType type, qint64 value)
{
    // Read at the moment of the call, so the choice is filed under whoever is logged in now. The
    // id goes into the text itself, which is why a missing one ends the request here instead of
    // leaving it to wait for a login.
    const auto userId = loggedInUserId();
    if (!userId)
        return;
    socket.send(requestOf(type)
                    .raw(u", IdPlayer : '")
                    .number(*userId)
                    .raw(u"', Value : ")
                    .number(value)
                    .raw(u"}"),
                login);
}

// Exchange rates against the current currency; nothing without one.
void sendExchangeRateRequest(Socket& socket, MessageType type, qint64 value)
{
    const std::optional<Currency>& currency = Skin::shared().currency();
    if (!currency)
        return;
    // Value is passed on as the caller gave it; the currency is named by its id and no amount is
    // converted here. Subscribing and unsubscribing differ just in the message type, so both texts
    // stay in step.
    socket.send(requestOf(type)
                    .raw(u", Value : ")
                    .number(value)
                    .raw(u", Currency: ")
                    .number(currency->id)
                    .raw(u"}"),
                login);
}

} // namespace

void Socket::checkInMessage()
{
    // Moves forward from connected alone. A check-in sent in a later state, such as loggingin,
    // leaves the status where it is instead of setting it back.
    if (status_ == ConnectionStatus::connected)
        setStatus(ConnectionStatus::checkingIn);
    const CheckInMessage message(Skin::shared().config().checkInName);
    // Goes without the login requirement because a login follows the check-in; demanding one would
    // leave both waiting. Every field is present even when the device has no id: Str5 then carries
    // the text "unknown". The code 3 is written out here, so a search for a MessageType name does
    // not find this request.
    send(RequestText(u"{type: 3, Str1: ")
             .text(message.platformName)
             .raw(u", Str2: ")
             .text(message.name)
             .raw(u", Str3: ")
             .text(message.buildNumber)
             .raw(u", Str4: ")
             .text(message.systemVersion)
             .raw(u", Str5: ")
             .text(message.deviceID().value_or(QStringLiteral("unknown")))
             .raw(u", Value2: ")
             .raw(message.platformInt)
             .raw(u"}"),
         noLogin);
}

// ---- Session and account

void Socket::loginWithCredentials(const Credentials& credentials, int type)
{
    // Without a connection the login waits for the next check-in; marking it
    // as under way would make that connection's connected callback look late
    // and skip the check-in.
    if (status_ >= ConnectionStatus::connected)
        setStatus(ConnectionStatus::loggingin);
    // Requests held back in another player's session must not reach this one.
    if (!lastLoginUser_.isEmpty() && lastLoginUser_ != credentials.user) {
        // Selects by the login requirement alone, so requests such as checkUsername() stay in the
        // queue. A first login, or a repeated one by the same user, skips this block and keeps
        // what is waiting, which lets actions survive a reconnect.
        dropHeldBack(QStringLiteral("made in another player's session"),
                     [](const RequestText&, bool requiresLogin) { return requiresLogin; });
    }
    lastLoginUser_ = credentials.user;
    // Has to run before pendingLogin_ is filled: cancelLogin() relies on the same call to stop a
    // login from being sent again, so afterwards it would discard the new one.
    forgetLogin();
    pendingLogin_ = PendingLogin{credentials, type};
    // A mark left by an earlier cancelLogin() would make the answer to this new login look like
    // the one to ignore.
    loginCancelled_ = false;
    RequestText request = requestOf(MessageType::login).raw(u", Str1 : ");
    // The type decides which field holds the password: 1 puts it in Str2, every other value in
    // Str4. The user name is always in Str1. The password goes through secret() rather than
    // text(), which keeps it apart from the fields that may be logged.
    request.text(credentials.user).raw(type == 1 ? u", Str2 : " : u", Str4 : ").secret(credentials.pass).raw(u"}");
    Settings::shared().setValue(SettingsKeys::fromAvatar, false);
    // Held back, it goes with the next check-in by itself.
    loginWritten_ = send(request, noLogin);
}

void Socket::cancelLogin()
{
    // Tells the two cases apart before anything below changes. In loggingin the request was made
    // over a connection and an answer may still arrive; in any other state it could at most be
    // held back, and dropping it is enough.
    const bool written = status_ == ConnectionStatus::loggingin;
    // Given up: no later connection sends it again.
    forgetLogin();
    // Held back for want of a connection: it goes nowhere now.
    const QString loginStart = requestOf(MessageType::login).raw(u", ").wire();
    // The start compared includes the comma after the code, so a code of 1 matches "{type : 1, "
    // but not "{type : 12, ". Without the comma, waiting requests whose code merely begins with
    // the same digits would be dropped too.
    dropHeldBack(QStringLiteral("a login given up"),
                 [&loginStart](const RequestText& request, bool) { return request.wire().startsWith(loginStart); });
    if (!written)
        return;
    log(QStringLiteral("The login got no answer and was given up; an answer to it that still comes is ignored."));
    // Read and cleared by takeCancelledLoginAnswer() when the late answer comes, or cleared by the
    // next loginWithCredentials().
    loginCancelled_ = true;
    // The connection itself is still good and already checked in, so a new login can follow
    // without another check-in.
    setStatus(ConnectionStatus::checkedIn);
}

bool Socket::takeCancelledLoginAnswer()
{
    // Reads and clears in one step, so one cancelled login accounts for one answer: the first call
    // after a cancel gives true, the next gives false. Call it once per answer and keep the
    // result.
    return std::exchange(loginCancelled_, false);
}

void Socket::logout()
{
    // What waits for a login belongs to the session that ends; and without a
    // session a logout held back would end the next one.
    forgetLogin();
    // Must come before the two requests at the end, which require a login themselves; dropping
    // afterwards could discard them if they were held back.
    dropHeldBack(QStringLiteral("the player logged out"),
                 [](const RequestText&, bool requiresLogin) { return requiresLogin; });
    if (!loggedInCurrentSession_) {
        log(QStringLiteral("Logout without a session: nothing to send."));
        return;
    }
    // The lobby subscription ends first because it needs the session that the logout closes.
    // Swapping the two would send it when there is no login left to meet its requirement.
    send(requestOf(MessageType::subscribeLiveLobby).raw(u", Value: 0}"), login);
    send(requestOf(MessageType::logout).raw(u"}"), login);
}

void Socket::endLogin()
{
    // Together with the next line this drops the state that loginState() describes, so a caller
    // that wants to report it has to ask before ending the login.
    forgetLiveLobbySelected();
    unanswered_.clear();
}

QStringList Socket::loginState() const
{
    // Text for diagnostics, one entry per item. An empty list means no table is selected and no
    // action is waiting for its answer. Two unanswered actions at the same table give two equal
    // entries.
    QStringList kept;
    if (liveLobbySelected_)
        kept << QStringLiteral("selected lobby table %1").arg(*liveLobbySelected_);
    for (const RequestText::Hand& hand : unanswered_)
        kept << QStringLiteral("unanswered action at %1").arg(hand.tableId);
    return kept;
}

void Socket::registerUser(const QVariantMap& profile)
{
    const QJsonObject json = QJsonObject::fromVariantMap(profile);
    const auto pretty = [](const QJsonObject& object) {
        return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
    };
    // masked() takes the text for the wire first and the one for the log second; swapped, the
    // server would get the mask and the log the passwords. Both are printed by the same function,
    // so they differ just in the masked values. The profile goes in as a nested object, without
    // quotes.
    send(requestOf(MessageType::registerUser).raw(u", MemberProfile : ").masked(pretty(json), pretty(maskedProfile(json))).raw(u"}"),
         noLogin);
}

void Socket::checkUsername(const QString& name)
{
    // Without the login requirement this can be asked while registering, when there is no session
    // yet. It also means that a logout does not discard the question if it is still waiting.
    send(requestOf(MessageType::accountVerifyUsernameUnique).raw(u", Str1 : ").text(name).raw(u"}"), noLogin);
}

void Socket::checkEmail(const QString& email)
{
    send(requestOf(MessageType::accountVerifyEmailUnique).raw(u", Str1 : ").text(email).raw(u"}"), noLogin);
}

void Socket::forgotPasswordForEmail(const QString& email)
{
    send(requestOf(MessageType::accountRequestSecurityCode).raw(u", Str1: ").text(email).raw(u" }"), noLogin);
}

void Socket::resetPasswordTo(const QString& newPassword, const QString& currentPassword)
{
    // The new password is Str1 and the current one Str2, in the order of the parameters. Both are
    // plain strings, so a mix-up at a call compiles without a warning.
    send(requestOf(MessageType::accountChangePassword)
             .raw(u", Str1 : ")
             .secret(newPassword)
             .raw(u", Str2 : ")
             .secret(currentPassword)
             .raw(u"}"),
         noLogin);
}

void Socket::uploadGovernmentId(const QByteArray& image)
{
    send(requestOf(MessageType::ImageUpload).raw(u", Str1: ").image(image).raw(u", Value: 1 }"), login);
}

void Socket::uploadAvatar(const QByteArray& image)
{
    send(requestOf(MessageType::avatarUpload).raw(u", Str1: ").image(image).raw(u" }"), login);
}

void Socket::checkReferal(const QString& code)
{
    send(requestOf(MessageType::accountValidateReferralCode).raw(u", Str1 : ").text(code).raw(u"}"), noLogin);
}

void Socket::checkPromoCode(const QString& code, qint64 type)
{
    send(requestOf(MessageType::checkPromoCode).raw(u", Str1 : ").text(code).raw(u", Value: ").number(type).raw(u"}"), noLogin);
}

void Socket::sendSMSCode()
{
    send(requestOf(MessageType::RequestPhoneCode).raw(u" }"), noLogin);
}

void Socket::verifySMS(const QString& code)
{
    // The code goes out bare, as a number; anything else is quoted so a typed
    // text can never add fields of its own.
    RequestText request = requestOf(MessageType::SubmitPhoneCode).raw(u", Value: ");
    // The code stays text on both paths and is not converted to a number, so it goes out exactly
    // as typed: 4821 becomes "Value: 4821".
    if (RequestText::isWholeNumber(code))
        request.raw(code);
    else
        request.text(code);
    send(request.raw(u" }"), noLogin);
}

void Socket::requestSelfExclusion(qint64 period, const QString& password)
{
    send(requestOf(MessageType::RequestSelfExclusion).raw(u", Value: ").number(period).raw(u", Str1 : ").secret(password).raw(u"}"), login);
}

void Socket::getCasinoAuthToken(const QString& liveOrRng)
{
    send(requestOf(MessageType::GetAuthToken).raw(u", str1 : ").text(liveOrRng).raw(u"}"), login);
}

void Socket::invalidateCasinoAuthToken()
{
    send(requestOf(MessageType::InvalidateAuthToken).raw(u"}"), login);
}

// ---- Preferences

void Socket::setRunItTwice(qint64 value)
{
    // The overload with one argument sets the logged-in user's general choice. The one with a
    // table id and a bool uses the same message type but names a table and no player, so the
    // argument list decides which is meant.
    sendUserChoice(*this, MessageType::setRunItTwice, value);
}

void Socket::setAutoMuck(qint64 value)
{
    sendUserChoice(*this, MessageType::SetAutoMuck, value);
}

void Socket::setNotesForPlayer(qint64 playerId, const QString& note)
{
    send(requestOf(MessageType::SetPlayerNotes).raw(u", Value : ").number(playerId).raw(u", Str1: ").text(note).raw(u" }"), login);
}

void Socket::setColorForPlayerID(qint64 playerId, qint64 index)
{
    const QStringList& colors = Preferences::colors();
    // Stays empty for index -1, and the request still goes out with an empty Str1. Indexes from 0
    // to size - 1 give the palette entry with a hash in front, so "FF0000" becomes "#FF0000". Any
    // other index sends nothing.
    QString colour;
    if (index >= 0 && index < colors.size())
        colour = u'#' + colors.at(index);
    else if (index != -1)
        return;
    send(requestOf(MessageType::SetPlayerColor).raw(u", Value : ").number(playerId).raw(u", Str1: ").text(colour).raw(u"}"), login);
}

// ---- Cashier

void Socket::deposit(qint64 amount, const QString& gateWay, const std::optional<QString>& promo)
{
    const std::optional<Currency>& currency = Skin::shared().currency();
    if (!currency)
        return;
    // Converted before the request is begun, so an amount that does not fit leaves nothing half
    // built. The method returns no value: the caller gets no sign from it when the currency is
    // missing or the amount too large.
    const auto units = inServerUnits(amount, *currency);
    if (!units)
        return;
    // Str1 is sent even without a promo code, as an empty text. The currency id travels as Value3
    // here, while withdraw() names that field Currency.
    send(requestOf(MessageType::depositInitiate).raw(u", Str2: ")
             .text(gateWay)
             .raw(u", Value2: ")
             .number(*units)
             .raw(u", Value3: ")
             .number(currency->id)
             .raw(u", Str1: ")
             .text(promo.value_or(QString()))
             .raw(u" }"),
         login);
}

void Socket::withdraw(qint64 amount, const std::optional<std::vector<std::pair<QString, QString>>>& bankingInfo,
                      const QString& gateway)
{
    const std::optional<Currency>& currency = Skin::shared().currency();
    if (!currency)
        return;
    const auto units = inServerUnits(amount, *currency);
    if (!units)
        return;
    RequestText request = requestOf(MessageType::withdrawalRequest).raw(u", Str2: ");
    request.text(gateway).raw(u", Value2: ").number(*units).raw(u", Currency: ").number(currency->id);
    // No banking info leaves Str1 out altogether. An empty list is a different case: it passes
    // this test, skips the loop and sends the block " {}".
    if (!bankingInfo) {
        send(request.raw(u"}"), login);
        return;
    }
    // The block travels as one double-quoted text that the server reads
    // twice: each value is escaped for the block, the block for the text.
    // Account numbers are the player's own: the log shows each key with its
    // value masked, never the value.
    QString block = QStringLiteral(" {");
    QString loggedBlock = block;
    bool first = true;
    // Builds the real block and its masked twin side by side, so commas and keys match. Two pairs
    // with the keys a and b and the values 123 and xyz give " {a: 123, b: 'xyz'}", provided key()
    // leaves the names as they are; the twin shows the mask in quotes for both values.
    for (const auto& [key, value] : *bankingInfo) {
        if (!first) {
            block += u", ";
            loggedBlock += u", ";
        }
        first = false;
        block += RequestText::key(key) + QStringLiteral(": ");
        block += RequestText::isWholeNumber(value) ? value : u'\'' + RequestText::quote(value) + u'\'';
        loggedBlock += RequestText::key(key) + QStringLiteral(": '") + RequestText::mask.toString() + u'\'';
        printConsole(QStringLiteral("(\"%1\", \"%2\")").arg(key, RequestText::mask));
        // Prints the block as it has grown so far, one line per pair. It uses request.logged() and
        // loggedBlock; wire() or block here would put account data on the console.
        printConsole(request.logged() + QStringLiteral(", Str1: \"") + loggedBlock);
    }
    block += u'}';
    loggedBlock += u'}';
    // Both versions get the same outer quoting, so the logged request has the shape of the sent
    // one. The inner escaping was done per value in the loop and must not be repeated here.
    send(request.raw(u", Str1: ")
             .masked(RequestText::doubleQuote(block), RequestText::doubleQuote(loggedBlock))
             .raw(u" }"),
         login);
}

void Socket::cancelWithdrawal(qint64 currencyId)
{
    // The currency comes from the caller, not from the skin, so this also works when no current
    // currency is set.
    send(requestOf(MessageType::withdrawalCancel).raw(u", Currency: ").number(currencyId).raw(u" }"), login);
}

void Socket::getTransactionHistory()
{
    const std::optional<Currency>& currency = Skin::shared().currency();
    if (!currency)
        return;
    send(requestOf(MessageType::requestTransactionHistory).raw(u", Currency : '").number(currency->id).raw(u"' }"), login);
}

void Socket::sendMoney(qint64 amount, const QString& playerName)
{
    const std::optional<Currency>& currency = Skin::shared().currency();
    if (!currency)
        return;
    send(requestOf(MessageType::transferMoney).raw(u", Value: ")
             .number(amount)
             .raw(u", Value2: ")
             .number(currency->id)
             .raw(u", Str1: ")
             .text(playerName)
             .raw(u", Str2: ''}"),
         login);
}

void Socket::unlockGift(qint64 giftId, qint64 amountTotal)
{
    send(requestOf(MessageType::giftUnlock).raw(u", Value: ").number(giftId).raw(u", Value2: ").number(amountTotal).raw(u" }"),
         login);
}

void Socket::subscribeExchangeRate(qint64 value)
{
    sendExchangeRateRequest(*this, MessageType::subscribeExchangeRate, value);
}

void Socket::unsubscribeExchangeRate(qint64 value)
{
    sendExchangeRateRequest(*this, MessageType::unsubscribeExchangeRate, value);
}

// ---- Lobby and tournaments

void Socket::lobbyList(const std::optional<QVariantMap>& filters, qint64 gameType, bool printEntries)
{
    const std::optional<Currency>& currency = Skin::shared().currency();
    if (!currency)
        return;
    // Caller filters are inserted after the default, and insert() replaces an equal key: gameType
    // 1 with a filter TableType of 3 sends 3. The map iterates in key order, so the fields go out
    // sorted by name, not in the order they were added.
    QVariantMap entries{{QStringLiteral("TableType"), gameType}};
    if (filters) {
        for (auto it = filters->cbegin(); it != filters->cend(); ++it)
            entries.insert(it.key(), it.value());
    }
    RequestText request = requestOf(MessageType::getTables).raw(u", Currency: '");
    request.number(currency->id).raw(u"', Filters:  {");
    bool first = true;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        if (!first)
            request.raw(u", ");
        first = false;
        const QString value = RequestText::describe(it.value());
        request.raw(it.key()).raw(u": ").raw(value);
        if (printEntries) {
            printConsole(QStringLiteral("(key: \"%1\", value: %2)").arg(it.key(), value));
            printConsole(request.wire());
        }
    }
    // The first brace closes Filters, the second the request.
    send(request.raw(u"} }"), login);
    // Set after the request has been handed over. The early return without a currency skips it, so
    // the lobby is not marked as loading for a list that was never asked for.
    Settings::shared().setLoadingLobby(true);
}

void Socket::getLobbyTables(const std::optional<QVariantMap>& filters, qint64 gameType)
{
    lobbyList(filters, gameType, false);
}

void Socket::getTournaments(const std::optional<QVariantMap>& filters)
{
    // Tournaments are the table list with game type 1, with each filter also printed to the
    // console.
    lobbyList(filters, 1, true);
}

void Socket::getTableSummary(qint64 tableId)
{
    send(requestOf(MessageType::getTableSummary).raw(u", Value1 : '").number(tableId).raw(u"'}"), login);
}

void Socket::getTournamentSummaryForID(qint64 tournamentId)
{
    send(requestOf(MessageType::getTournamentSummary).raw(u", IdTournament : ").number(tournamentId).raw(u"}"), login);
}

void Socket::subscribeToStatsPlayers()
{
    send(requestOf(MessageType::subscribeStatsPlayerOnline).raw(u", Value: 1}"), login);
}

void Socket::subscribeToTournament(qint64 tournamentId, const std::optional<QString>& password, bool subscribe)
{
    // A password given by the caller wins, even an empty one, since it is the optional that is
    // tested and not its text. Otherwise the one stored for this tournament is used, and with
    // neither the Str1 field is left out.
    const std::optional<QString> pass =
        password ? password : Settings::shared().getRealPasswordForTourney(tournamentId);
    RequestText request = requestOf(MessageType::mTTView).raw(u", IdTournament : '");
    request.number(tournamentId).raw(u"', Value2: '").raw(flag(subscribe)).raw(u"'");
    if (pass)
        request.raw(u", Str1: ").secret(*pass);
    send(request.raw(u"}"), login);
}

void Socket::toggleRegistrationForTournamentID(qint64 tournamentId, qint64 newValue)
{
    // Every caller's registration is recorded the same way, before it goes.
    if (const auto& toggling = Engine::current().service<ConnectionCallbacks>().registrationToggling)
        toggling(tournamentId, newValue);
    send(requestOf(MessageType::mTTRegister).raw(u", IdTournament : '")
             .number(tournamentId)
             .raw(u"', Value2: '")
             .number(newValue)
             .raw(u"', Str1: '' }"),
         login);
}

void Socket::subscribeToLiveLobby()
{
    send(requestOf(MessageType::subscribeLiveLobby).raw(u", Value: 1}"), login);
}

void Socket::unsubscribeToLiveLobby()
{
    send(requestOf(MessageType::subscribeLiveLobby).raw(u", Value: 0}"), login);
}

// One table is remembered at a time. Selecting 7 and then 9 keeps 9; a later value of 0 for table
// 7 leaves 9 in place, though the request for 7 still goes out. The status test compares by order,
// so ConnectionStatus must list the states without a connection before connected.
void Socket::subscribeToLiveLobbySelected(qint64 tableId, qint64 value)
{
    // Remembered for the next login: a new connection starts without it.
    if (value != 0)
        liveLobbySelected_ = tableId;
    else if (liveLobbySelected_ == tableId)
        liveLobbySelected_.reset();
    // Not held back: the next login asks for what is selected by then.
    if (status_ < ConnectionStatus::connected || !loggedInCurrentSession_)
        return;
    send(requestOf(MessageType::subscribeLiveLobbySelected).raw(u", Value : ").number(value).raw(u", IdTable: ").number(tableId).raw(u"}"), login);
}

void Socket::resubscribeLiveLobbySelected()
{
    // Goes through the normal subscription with value 1, which stores the same table again. It has
    // to be called once loggedInCurrentSession_ is set, because before that the subscription
    // returns without sending.
    if (liveLobbySelected_)
        subscribeToLiveLobbySelected(*liveLobbySelected_, 1);
}

void Socket::getBlindSchedule(qint64 tournamentId)
{
    send(requestOf(MessageType::requestBlindSchedule).raw(u", IdTournament : '").number(tournamentId).raw(u"'}"), login);
}

void Socket::getMixedDetailsForTableWithID(qint64 tableId)
{
    send(RequestText(u"{type: 128, Value: ").number(tableId).raw(u" }"), login);
}

void Socket::getChatLobby()
{
    send(requestOf(MessageType::getLobbyChat).raw(u"}"), login);
}

void Socket::getChatLobbyWithLastMessageID(qint64 messageId)
{
    send(requestOf(MessageType::getLobbyChat).raw(u", Value: ").number(messageId).raw(u", Value2: 25}"), login);
}

void Socket::sendChatLobbyMessage(const QString& text)
{
    // Shares its message type with sendChatMessage(). The absence of IdTable is what sets a lobby
    // message apart from one at a table.
    send(requestOf(MessageType::chat).raw(u", Str1 : ").text(text).raw(u"}"), login);
}

// ---- Tables

void Socket::getTableDetails(qint64 tableId)
{
    send(requestOf(MessageType::getTableDetail).raw(u", IdTable : '").number(tableId).raw(u"'}"), login);
}

void Socket::joinTable(qint64 tableId, const std::optional<QString>& password)
{
    RequestText request = requestOf(MessageType::joinTable).raw(u", IdTable: ");
    request.number(tableId);
    // Without a password the field is omitted, not sent empty. Unlike subscribeToTournament(),
    // this does not look for a stored one.
    if (password)
        request.raw(u", Str1: ").secret(*password);
    send(request.raw(u"}"), login);
}

void Socket::leaveTable(qint64 tableId)
{
    send(requestOf(MessageType::leaveTable).raw(u", IdTable : '").number(tableId).raw(u"'}"), login);
}

void Socket::takeSeat(qint64 tableId, qint64 seatIndex)
{
    send(requestOf(MessageType::takeSeat).raw(u", IdTable : ").number(tableId).raw(u", Value2 : ").number(seatIndex).raw(u"}"), login);
}

// The status comes before the table id, the reverse of the other table requests. Both are qint64,
// so swapped arguments compile.
void Socket::changeTableStatus(qint64 status, qint64 tableId)
{
    send(requestOf(MessageType::changeStatus).raw(u", IdTable : '").number(tableId).raw(u"', Value2 : '").number(status).raw(u"'}"),
         login);
}

void Socket::buyChips(qint64 tableId, qint64 amount, qint64 tournamentId)
{
    RequestText request = requestOf(MessageType::buyChips).raw(u", IdTable: ");
    request.number(tableId);
    // A tournament id of -1 stands for none and leaves the IdTournament field out. Any other
    // value, 0 included, is sent.
    if (tournamentId == -1)
        request.raw(u", Value2: ").number(amount).raw(u"}");
    else
        request.raw(u", IdTournament: ").number(tournamentId).raw(u", Value2: ").number(amount).raw(u" }");
    send(request, login);
}

bool Socket::betOnTableID(qint64 tableId, qint64 handNumber, qint64 amount)
{
    // forHand() notes the table and hand the request belongs to; it stands between the opening
    // quote and the id, so it must add no text of its own. The result of send() is passed on,
    // letting the caller see whether the bet was written.
    return send(requestOf(MessageType::bid).raw(u", IdTable : '")
             .forHand(tableId, handNumber)
             .number(tableId)
             .raw(u"', Value2 : '")
             .number(amount)
             .raw(u"', HandNumber : '")
             .number(handNumber)
             .raw(u"'}"),
         login);
}

void Socket::sendShowCardsForTableWithID(qint64 tableId, qint64 handNumber, qint64 value)
{
    send(requestOf(MessageType::muck).raw(u", IdTable : '")
             .forHand(tableId, handNumber)
             .number(tableId)
             .raw(u"', Value2 : '")
             .number(value)
             .raw(u"', HandNumber : '")
             .number(handNumber)
             .raw(u"'}"),
         login);
}

void Socket::postBigBlind(qint64 tableId, qint64 /*handNumber*/)
{
    // The request names just the table, so the hand number a caller passes has no effect.
    send(requestOf(MessageType::payBBOnNextHand).raw(u", IdTable : '").number(tableId).raw(u"'}"), login);
}

void Socket::setRunItTwice(qint64 tableId, bool active)
{
    send(requestOf(MessageType::setRunItTwice).raw(u", Value : ").raw(flag(active)).raw(u", IdTable: ").number(tableId).raw(u"}"), login);
}

void Socket::sendChatMessage(const QString& text, qint64 tableId)
{
    send(requestOf(MessageType::chat).raw(u", IdTable : '").number(tableId).raw(u"', Str1 : ").text(text).raw(u"}"), login);
}

void Socket::joinWaitingList(qint64 tableId, qint64 value)
{
    send(requestOf(MessageType::tableSetWaiting).raw(u", IdTable: ").number(tableId).raw(u", Value2: ").number(value).raw(u" } "), login);
}

void Socket::tipUpgradeForTableID(qint64 tableId, qint64 value)
{
    send(requestOf(MessageType::tipUpgrade).raw(u", IdTable : '").number(tableId).raw(u"', Value : ").number(value).raw(u"}"), login);
}

void Socket::tipChangeForTableID(qint64 tableId, qint64 value)
{
    send(requestOf(MessageType::tipChange).raw(u", IdTable : '").number(tableId).raw(u"', Value : ").number(value).raw(u"}"), login);
}

void Socket::sendReturnCards(qint64 tableId, qint64 handNumber, const std::vector<qint64>& cardsIndexes)
{
    // The indexes travel as one quoted text: 0 and 2 become "0,2". An empty vector still sends the
    // request, with an empty Str1.
    QStringList indexes;
    for (qint64 index : cardsIndexes)
        indexes << QString::number(index);
    send(requestOf(MessageType::ReturnCards).raw(u", Str1 : ")
             .forHand(tableId, handNumber)
             .text(indexes.join(u','))
             .raw(u", HandNumber: ")
             .number(handNumber)
             .raw(u", IdTable: ")
             .number(tableId)
             .raw(u"}"),
         login);
}

void Socket::askRabbitHunting(qint64 tableId, qint64 handNumber)
{
    send(requestOf(MessageType::AskRabbitHunting).raw(u", IdTable : '")
             .forHand(tableId, handNumber)
             .number(tableId)
             .raw(u"', HandNumber : '")
             .number(handNumber)
             .raw(u"'}"),
         login);
}

void Socket::setStraddleForTable(qint64 tableId, bool value)
{
    // The code 607 is written out instead of coming from MessageType, as 128 is in
    // getMixedDetailsForTableWithID(), so look for the number when tracing this request.
    send(RequestText(u"{type: 607, IdTable: ").number(tableId).raw(u", Value: ").raw(flag(value)).raw(u" }"), login);
}

void Socket::getHandStrength(Variant variant, const QString& playerCards, const QString& publicCards,
                             qint64 playerCount, bool isHiLo)
{
    // HiLo goes out as a bare true or false, not as the 1 or 0 that flag() gives, so the two forms
    // are not interchangeable here. The variant is sent as its raw number, and both card lists as
    // quoted text.
    send(requestOf(MessageType::HandStrength).raw(u", Variant: ")
             .number(rawValue(variant))
             .raw(u", PlayerCards:")
             .text(playerCards)
             .raw(u", PublicCards:")
             .text(publicCards)
             .raw(u", NbPlayers: ")
             .number(playerCount)
             .raw(u", HiLo : ")
             .raw(isHiLo ? u"true" : u"false")
             .raw(u" }"),
         login);
}

void Socket::getReplayerForHand(qint64 handNumber)
{
    send(requestOf(MessageType::getReplayer).raw(u", Value: ").number(handNumber).raw(u"}"), login);
}

void Socket::getHandHistory()
{
    send(requestOf(MessageType::HandHistory).raw(u", Value : 0}"), login);
}

} // namespace tessaly
