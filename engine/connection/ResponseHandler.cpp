/*
 * Takes one decoded reply frame from the server and routes it by the text under "Response".
 * handleResponse turns that text into a ServerResponseType, writes the frame to the debug log
 * where that is wanted, and hands the whole frame to the method for its kind. A frame of pushed
 * messages goes to handleServerMsg, which checks the batch as a whole and then passes its elements
 * one by one to the shared ServerMessageHandler. Logging works on a masked copy from loggable(),
 * while the handlers get the frame as it arrived.
 */
#include "engine/connection/ResponseHandler.h"

#include "engine/connection/RequestText.h"
#include "engine/connection/ServerMessage.h"
#include "engine/connection/ServerMessageHandler.h"
#include "engine/connection/ServerResponseType.h"
#include "engine/foundation/JsonReader.h"
#include "engine/foundation/Logger.h"
#include "engine/table/Debug.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace tessaly {

namespace {

void log(const QString& message)
{
    // Worked out once, at the first call, and reused for each later line. typeid is applied to the
    // type itself, so no handler object is needed to log from a free function.
    static const QString className = runtimeClassName(typeid(ResponseHandler));
    debugPrintPretty(className, message);
}

// The frame as the log shows it: a casino session token (pushed message
// AuthToken, its "Text") opens the player's casino account and stays out of
// the log.
QJsonObject loggable(const QJsonObject& frame)
{
    // A frame without a "ServerMsg" array gives an empty batch here, so the loop does nothing and
    // the frame comes back as it was.
    QJsonArray batch = frame.value(QStringLiteral("ServerMsg")).toArray();
    bool masked = false;
    for (qsizetype i = 0; i < batch.size(); ++i) {
        // This is a separate object, so a change to it reaches the batch only through replace()
        // below. The caller's frame keeps the real text, which handleServerMsg passes on.
        QJsonObject message = batch.at(i).toObject();
        // Both conditions matter: without the second, insert() would add a "Text" key to a message
        // that came without one, and the log would show something the server did not send.
        if (JsonReader(message)["MsgType"].toInt() == rawValue(ServerMessage::AuthToken)
            && message.contains(QStringLiteral("Text"))) {
            // Only the token's own message changes: a batch of an AuthToken with "abc" and a Chat
            // with "hi" is logged with "***" and "hi".
            message.insert(QStringLiteral("Text"), RequestText::mask.toString());
            batch.replace(i, message);
            masked = true;
        }
    }
    // Qt's JSON classes share their data until one side is written to, so handing back an unmasked
    // frame makes no deep copy.
    if (!masked)
        return frame;
    QJsonObject copy = frame;
    // insert() replaces the value of a key that is already present, so the copy holds the masked
    // batch and the other keys as they were.
    copy.insert(QStringLiteral("ServerMsg"), batch);
    return copy;
}

} // namespace

void ResponseHandler::handleResponse(const QJsonObject& frame)
{
    // value() gives an undefined value for a missing key, so the isString() test turns away a
    // missing "Response" together with a number or null. Such a frame is dropped before the
    // logging below and leaves no line there.
    const QJsonValue response = frame.value(QStringLiteral("Response"));
    if (frame.isEmpty() || !response.isString())
        return;
    const QString received = response.toString();
    // A text without an enumerator becomes unknown instead of failing. The text is kept in
    // received because the unknown case logs it, and kind can no longer tell which text it was.
    const ServerResponseType kind = fromRawValue<ServerResponseType>(received).value_or(ServerResponseType::unknown);

    // Live lobby statistics arrive every few seconds and would drown the log.
    if (Debug::shared().loggingEnabled && kind != ServerResponseType::liveLobbyRing) {
        // The frame is serialised inside this condition, so nothing is formatted while logging is
        // off. loggable() has to stay between the frame and toJson(), or a session token would be
        // written out.
        log(QStringLiteral("\u2B07\uFE0F Received data \u2B07\uFE0F"));
        log(QString::fromUtf8(QJsonDocument(loggable(frame)).toJson(QJsonDocument::Indented)));
    }

    // A case passes the whole frame, not its payload, so a handler looks up its own key, as
    // handleServerMsg does. There is no default label, which lets a compiler with switch warnings
    // report an enumerator that was added without a case.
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

// Hands the messages on in array order and within this call, so handleResponse returns only after
// the last one is done. A batch of two objects and the number 7 is dropped whole, the two objects
// included; an empty array is well formed and hands nothing on.
void ResponseHandler::handleServerMsg(const QJsonObject& frame)
{
    const QJsonValue batch = frame.value(QStringLiteral("ServerMsg"));
    // Checked whole first: a batch with one bad element is not half applied.
    const QJsonArray messages = batch.toArray();
    // isArray() cannot be left out: toArray() turns a missing or mistyped value into an empty
    // array, and all_of is true for an empty range, so such a frame would pass without a log line.
    const bool wellFormed = batch.isArray() && std::all_of(messages.begin(), messages.end(),
                                                          [](const QJsonValue& m) { return m.isObject(); });
    if (!wellFormed) {
        log(QStringLiteral("ServerMsg frame dropped: the batch is not a list of messages"));
        return;
    }
    // The array is const, so the loop reads the shared data without detaching it.
    for (const QJsonValue& message : messages)
        ServerMessageHandler::shared().handleServerMessage(message.toObject());
}

void ResponseHandler::handleGatewaysInfo(const QJsonObject&) {}
void ResponseHandler::handleCasinosInfo(const QJsonObject&) {}
void ResponseHandler::handleMixTablesDetails(const QJsonObject&) {}
void ResponseHandler::handleBlindInformation(const QJsonObject&) {}
void ResponseHandler::handleMemberPreference(const QJsonObject&) {}
void ResponseHandler::handleHandHistory(const QJsonObject&) {}
void ResponseHandler::handleTickets(const QJsonObject&) {}
void ResponseHandler::handleMemberProfile(const QJsonObject&) {}
void ResponseHandler::handleTransactionsHistory(const QJsonObject&) {}
void ResponseHandler::handleSettings(const QJsonObject&) {}
void ResponseHandler::handleTableSummary(const QJsonObject&) {}
void ResponseHandler::handleTournamentSummary(const QJsonObject&) {}
void ResponseHandler::handleTableSummaries(const QJsonObject&) {}
void ResponseHandler::handleTournamentsSummaries(const QJsonObject&) {}
void ResponseHandler::handleSitNGoSummaries(const QJsonObject&) {}
void ResponseHandler::handleSpinNGoSummaries(const QJsonObject&) {}
void ResponseHandler::handleTournamentInformation(const QJsonObject&) {}
void ResponseHandler::handleLiveLobbyRingSelected(const QJsonObject&) {}
void ResponseHandler::handleLiveLobbyRing(const QJsonObject&) {}
void ResponseHandler::handleLiveLobbyTournament(const QJsonObject&) {}
void ResponseHandler::handleGifts(const QJsonObject&) {}
void ResponseHandler::handleHandReplayData(const QJsonObject&) {}
void ResponseHandler::handleAvatarUploadResponse(const QJsonObject&) {}
void ResponseHandler::handleGiftUnlocked(const QJsonObject&) {}
void ResponseHandler::handleExchangeRate(const QJsonObject&) {}
void ResponseHandler::handlePlayerLevelStatus(const QJsonObject&) {}
void ResponseHandler::handleCurrenciesInfo(const QJsonObject&) {}

} // namespace tessaly
