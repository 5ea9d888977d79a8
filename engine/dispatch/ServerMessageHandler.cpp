/*
 * Takes one pushed server message at a time and turns it into popups, notifications, error reports
 * or calls on registered listeners. handleServerMessage sets the path: a message with an error
 * code ends in the error handling, one for a table that is not active is dropped, and the rest is
 * split by kind. Account, cashier and administrative kinds are answered here, while the other
 * kinds go on to tableEvents_. Game listeners and the cashier listener are held as plain pointers,
 * so the destructors of their base classes, defined here too, take them off the handler.
 */
#include "engine/dispatch/ServerMessageHandler.h"

#include "engine/connection/CashierListenerDelegate.h"
#include "engine/connection/PokerGameHandleDelegate.h"
#include "engine/dispatch/BusObjects.h"
#include "engine/dispatch/ErrorHandler.h"
#include "engine/foundation/AlertPresenter.h"
#include "engine/foundation/JsonReader.h"
#include "engine/foundation/LinkOpener.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "engine/table/TableManager.h"

#include <QJsonDocument>
#include <QVarLengthArray>
#include <QUrl>

#include <algorithm>

namespace tessaly {

namespace {

// Compared with the whole of "Text2", so a text that merely contains these words does not count.
const QString obsoleteMarker = QStringLiteral("OBSOLETE, USE PREVIOUS MESSAGE");

void log(const QString& message)
{
    // Static, so the name is worked out on the first call and reused afterwards.
    static const QString className = runtimeClassName(typeid(ServerMessageHandler));
    debugPrintPretty(className, message);
}

// The server's refusal of the player's bid: an error code under the kind of
// message the bid would have brought (the turn, or the fold, check, bet,
// call, raise or all in), naming the table. Other errors that name a table
// (a chat line refused, the table's own errors) answer other requests.
std::optional<qint64> refusedBidsTable(const JsonReader& message)
{
    using M = ServerMessage;
    const std::optional<qint64> kind = message["MsgType"].toWholeNumber();
    const std::optional<qint64> tableId = message["IdTable"].toWholeNumber();
    // Table 0 means no table, as in passesTableFilter, so such an error cannot reopen a turn.
    if (!kind || !tableId || *tableId == 0)
        return std::nullopt;
    static constexpr M answers[] = {M::PlayerTurnChange, M::Fold,  M::BidCheck, M::BidBet,
                                    M::BidCall,          M::BidRaise, M::BidAllIn};
    // Compares raw numbers, so a kind without an enumerator simply matches nothing and needs no
    // conversion first.
    const bool answersABid = std::any_of(std::begin(answers), std::end(answers),
                                         [&kind](M answer) { return rawValue(answer) == *kind; });
    return answersABid ? tableId : std::nullopt;
}

} // namespace

// When this runs, the derived part of the listener is already destroyed. The pointer may therefore
// still be compared, as removeGameListener does, but no longer called through.
PokerGameHandleDelegate::~PokerGameHandleDelegate()
{
    // A listener can outlive the engine, and Engine::current() must not be asked for then.
    if (!Engine::exists())
        return;
    if (ServerMessageHandler* handler = Engine::current().find<ServerMessageHandler>())
        handler->removeGameListener(this);
}

CashierListenerDelegate::~CashierListenerDelegate()
{
    if (!Engine::exists())
        return;
    ServerMessageHandler* handler = Engine::current().find<ServerMessageHandler>();
    // Clears the slot only if it still holds this object: when a newer cashier listener has taken
    // over, the end of the older one must not disconnect it.
    if (handler && handler->cashierListener() == this)
        handler->setCashierListener(nullptr);
}

ServerMessageHandler::~ServerMessageHandler() = default;

void ServerMessageHandler::addGameListener(PokerGameHandleDelegate* listener)
{
    // Null is ignored here, which lets callListeners dereference entries without a check. Numbers
    // are handed out upwards and not reused, and callListeners relies on that. A listener added
    // twice holds two registrations and is called twice per event.
    if (listener)
        gameListeners_.push_back(Registration{nextRegistration_++, listener});
}

void ServerMessageHandler::removeGameListener(PokerGameHandleDelegate* listener)
{
    // Removes all registrations of the listener, so one call is enough even after repeated adds.
    std::erase_if(gameListeners_, [listener](const Registration& r) { return r.listener == listener; });
}

// Returns a copy in order of registration. Unlike callListeners it gives no protection against a
// listener destroyed while the caller walks the list, so the pointers should not be kept.
std::vector<PokerGameHandleDelegate*> ServerMessageHandler::gameListeners() const
{
    std::vector<PokerGameHandleDelegate*> listeners;
    listeners.reserve(gameListeners_.size());
    for (const Registration& r : gameListeners_)
        listeners.push_back(r.listener);
    return listeners;
}

void ServerMessageHandler::callListeners(const std::function<void(PokerGameHandleDelegate&)>& call) const
{
    // Windows added during the calls hear from the next event on; a window
    // removed (or destroyed) during them is skipped from then on.
    // Every table event comes through here: the snapshot stays off the heap
    // for any number of windows a player opens.
    const QVarLengthArray<Registration, 32> snapshot(gameListeners_.cbegin(), gameListeners_.cend());
    for (const Registration& entry : snapshot) {
        // Looks up the registration number, not the pointer, because a new window may be allocated
        // at the address of one just destroyed. Say 1, 2 and 3 are registered and the call to 1
        // destroys 2 and adds a window at the same address as number 4: 2 is no longer found and
        // is skipped, 3 is called, and 4 waits for the next event.
        const bool stillRegistered = std::any_of(gameListeners_.cbegin(), gameListeners_.cend(),
                                                 [&entry](const Registration& r) { return r.id == entry.id; });
        if (stillRegistered)
            call(*entry.listener);
    }
}

void ServerMessageHandler::handleServerMessage(const JsonReader& message)
{
    const MessageFields fields{message};
    // Comes before the table filter, so an error is reported even when it names a table that is
    // not active.
    if (handleErrorCodeIfPresent(message, fields[MessageFields::ErrorCode]))
        return;
    const std::optional<qint64> type = fields[MessageFields::MsgType].toWholeNumber();
    if (!type)
        return;
    // A number without an enumerator is not dropped here: it becomes Unknown, passes through the
    // filter like other kinds and ends in the default branch of dispatch.
    const ServerMessage kind = serverMessageFrom(*type).value_or(ServerMessage::Unknown);
    const ServerMsg record(fields);
    if (!passesTableFilter(kind, record))
        return;
    dispatch(kind, message, fields, record);
}

// Returns true when the message is used up and the caller must stop. What counts is that a whole
// number is present, not its value, so a code of 0 is taken as an error too.
bool ServerMessageHandler::handleErrorCodeIfPresent(const JsonReader& message, const JsonReader& errorCode)
{
    const std::optional<qint64> code = errorCode.toWholeNumber();
    if (!code)
        return false;
    // Checked before anything else happens, so an obsolete message neither reopens a turn nor
    // reaches the error handler.
    if (message["Text2"].toOptionalText() == obsoleteMarker)
        return true;
    // The turn the bid answered, still open, is the player's to play again.
    if (const std::optional<qint64> tableId = refusedBidsTable(message))
        TableManager::shared().decisionRefused(*tableId, message["HandNumber"].toWholeNumber());
    // Also runs for a refused bid: reopening the turn does not replace the error report.
    ErrorHandler::shared().handle(serverErrorCodeOrOther(*code), message);
    return true;
}

bool ServerMessageHandler::passesTableFilter(ServerMessage kind, const ServerMsg& record) const
{
    // A message without a table id is treated like one for table 0 and passes.
    const qint64 tableId = record.IdTable.value_or(0);
    // A snapshot opens its table; a tournament's move names the table it
    // takes the player from, which the client may hold no window for.
    if (tableId == 0 || kind == ServerMessage::Info || kind == ServerMessage::MTTTableAssigned)
        return true;
    return TableManager::shared().activeTableWithId(tableId) != nullptr;
}

void ServerMessageHandler::dispatch(ServerMessage kind, const JsonReader& message, const MessageFields& fields,
                                    const ServerMsg& record)
{
    using M = ServerMessage;
    // The kinds listed here must match the cases of dispatchAccountMessage. A kind added only
    // there would go to tableEvents_ instead, and one added only here would fall into the default
    // there and vanish silently.
    switch (kind) {
    case M::DepositInitiateResponse:
    case M::RequestPhoneCodeResponse:
    case M::AuthToken:
    case M::AccountCreateResponse:
    case M::AccountUsernameUniqueResponse:
    case M::AccountEmailUniqueResponse:
    case M::CheckPromoCodeResponse:
    case M::AccountValidateReferralCodeResponse:
    case M::AccountPasswordChangeResponse:
    case M::AccountRequestSecurityCodeResponse:
    case M::TransferMoneyResponse:
    case M::ImageUploadResponse:
    case M::RequestWithdrawalResponse:
    case M::Error:
    case M::AdminShuttingDown:
    case M::MessageInfo:
    case M::ConnectResponse:
    case M::AccountSetReferral:
    case M::RequestSelfExclusionResponse:
        dispatchAccountMessage(kind, message, record);
        return;
    default:
        tableEvents_.dispatch(kind, message, fields, record);
        return;
    }
}

// ---- Account, cashier and administrative messages

void ServerMessageHandler::dispatchAccountMessage(ServerMessage kind, const JsonReader& message,
                                                  const ServerMsg& record)
{
    using M = ServerMessage;
    const JsonReader& parsed = message;
    switch (kind) {
    case M::DepositInitiateResponse: {
        // Without a cashier listener nobody can open the page, so the reply is dropped.
        if (!cashierListener_)
            return;
        const std::optional<QString> url = parsed["Text"].toOptionalText();
        if (!url)
            return;
        // The payment page is opened in the browser: only a web address.
        if (!isWebAddress(*url)) {
            log(QStringLiteral("Deposit address dropped: not a web address."));
            return;
        }
        cashierListener_->depositInitiated(*url, true);
        return;
    }
    case M::RequestPhoneCodeResponse:
        if (cashierListener_)
            cashierListener_->phoneCodeResponseReceived(parsed);
        return;
    case M::AuthToken:
        // The notification carries both texts, so a reply lacking the second one posts nothing.
        if (!record.text2)
            return;
        postNotification(NotificationNames::authToken,
                         QVariant::fromValue(AuthTokenResponse{record.text, *record.text2}));
        return;
    case M::AccountCreateResponse:
        // Posts only when "Value" is a whole number, whereas the uniqueness and code checks below
        // pass record.Value on as it is and leave its meaning to the observers.
        if (const std::optional<qint64> value = parsed["Value"].toWholeNumber())
            postNotification(NotificationNames::registerSuccess, *value);
        return;
    case M::AccountUsernameUniqueResponse:
        postNotification(NotificationNames::validationResponseUsername, record.Value);
        return;
    case M::AccountEmailUniqueResponse:
        postNotification(NotificationNames::validationResponseEmail, record.Value);
        return;
    case M::CheckPromoCodeResponse:
        postNotification(NotificationNames::validationResponsePromo, record.Value);
        return;
    case M::AccountValidateReferralCodeResponse:
        postNotification(NotificationNames::validationResponseReferal, record.Value);
        return;
    case M::AccountPasswordChangeResponse:
        handlePasswordChange(record);
        return;
    case M::AccountRequestSecurityCodeResponse:
        postNotification(NotificationNames::requestSecurityCodeResponse);
        return;
    case M::TransferMoneyResponse:
        // Here any value but 0 is a refusal, while the image upload below fails only on negative
        // values: a value of 5 is an error for a transfer and a success for an upload.
        if (record.Value != 0)
            showPopupWithTitle(clean(QStringLiteral("TEXT.ERROR")), record.text);
        else
            showPopupWithTitle(clean(QStringLiteral("LABEL.SUCCESS")), clean(QStringLiteral("TEXT.TRANSFEREDSUCCESSFUL")));
        return;
    case M::ImageUploadResponse:
        // Posted before the outcome is looked at, so observers learn that the upload was answered,
        // not that it succeeded.
        postNotification(NotificationNames::governmentIdUploaded);
        if (record.Value < 0)
            showPopupWithTitle(clean(QStringLiteral("TEXT.ERROR")), record.text);
        else
            showPopupWithTitle(clean(QStringLiteral("LABEL.SUCCESS")), clean(QStringLiteral("LABEL.UPLOADEDVERIFICATION")));
        return;
    case M::RequestWithdrawalResponse:
        handleWithdrawal(message);
        return;
    case M::Error:
        handleServerError(message);
        return;
    case M::AdminShuttingDown:
        showPopupWithTitle(clean(QStringLiteral("LABEL.SERVERSHUTDOWN")), parsed["Text"].toText());
        return;
    case M::MessageInfo:
        showPopupWithTitle(clean(QStringLiteral("LABEL.ADMINMESSAGE")), parsed["Text"].toText());
        return;
    case M::ConnectResponse:
        postNotification(NotificationNames::connectResponse);
        return;
    case M::AccountSetReferral:
        handleReferral(message);
        return;
    case M::RequestSelfExclusionResponse:
        // A negative value is the server's refusal (a wrong password): the
        // player stays logged in and is told why.
        if (record.Value < 0) {
            showPopupWithTitle(clean(QStringLiteral("TEXT.ERROR")), record.text);
            postNotification(NotificationNames::serverExlusionResponse, false);
            return;
        }
        postNotification(NotificationNames::serverExlusionResponse, true);
        return;
    default:
        return;
    }
}

// Relies on the new password having been put aside as the temporary one before the reply arrives,
// since the saving step takes it from there and not from the message. Only a value of 1 counts as
// success.
void ServerMessageHandler::handlePasswordChange(const ServerMsg& record)
{
    Settings& settings = Settings::shared();
    if (record.Value == 1) {
        // The new password replaces the saved one (in the keychain).
        const std::optional<Credentials> saved = settings.credentials();
        const std::optional<QString> newPassword = settings.tempPassword();
        // With no saved login there is nothing to replace, and the change is still announced as
        // successful.
        if (saved && newPassword)
            settings.saveCredentials(Credentials{saved->user, *newPassword});
        showPopupWithTitle(clean(QStringLiteral("LABEL.SUCCESS")), QStringLiteral("Password changed successfully"));
    } else {
        showPopupWithTitle(clean(QStringLiteral("TEXT.ERROR")), QStringLiteral("There seems to be an issue."));
    }
    // Must stay after the branch that reads it. It runs on refusal as well, so that a rejected
    // password is not left behind for a later reply to save.
    settings.removeTempPassword();
}

void ServerMessageHandler::handleWithdrawal(const JsonReader& message)
{
    const JsonReader& parsed = message;
    // Holds its own copy of the JSON object, so it does not depend on the message still existing
    // when the popup calls it. Both outcomes pass on the same notification with the whole message,
    // and observers have to tell them apart by its fields.
    const auto posted = [message = message.raw().toObject()] {
        postNotification(NotificationNames::withdrawResponse, message);
    };
    if (!parsed["ErrorCode"].isNumber())
        showPopupWithTitle(QStringLiteral("Success"),
                           QStringLiteral("Withdraw in process with transaction id: ") +
                               QString::number(parsed["Value"].toInt()),
                           posted);
    else
        showPopupWithTitle(QStringLiteral("Error"), parsed["Text"].toText(), posted);
}

// This kind carries its code in "Value", not in "ErrorCode". The message is logged first, so one
// without a whole number there still leaves a trace, though it raises no error.
void ServerMessageHandler::handleServerError(const JsonReader& message)
{
    log(QStringLiteral("ServerError: ") +
        QString::fromUtf8(QJsonDocument(message.raw().toObject()).toJson(QJsonDocument::Compact)));
    if (const std::optional<qint64> code = message["Value"].toWholeNumber())
        ErrorHandler::shared().handle(serverErrorCodeOrOther(*code), message);
}

void ServerMessageHandler::handleReferral(const JsonReader& message)
{
    const JsonReader& parsed = message;
    const qint64 value = parsed["Value"].toInt();
    const QString text = parsed["Text"].toText();
    // The text changes its role with the value. For 1 it is a club name: "Riverside" gives "You
    // joined Riverside", while exactly "Organic" stands for having no club and gives "You left the
    // club". For 2 and for other values it is shown as the server sent it.
    if (value == 1)
        showPopupWithTitle(QStringLiteral("Success"), text == QLatin1String("Organic")
                                                          ? QStringLiteral("You left the club")
                                                          : QStringLiteral("You joined ") + text);
    else if (value == 2)
        showPopupWithTitle(QStringLiteral("No change"), text);
    else
        showPopupWithTitle(QStringLiteral("Error"), text);
}

} // namespace tessaly
