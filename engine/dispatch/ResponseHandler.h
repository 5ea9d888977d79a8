#pragma once

#include "engine/foundation/Engine.h"

#include <QJsonObject>

class QLoggingCategory;

namespace tessaly {

// Routes every reply frame of the server, by its "Response" kind, to the
// handler of that kind. A frame is {"Response": "<kind>", "<kind>": payload};
// each handler takes the whole frame. Frames are routed one at a time, in
// arrival order, and each handler finishes before the next frame.
class ResponseHandler {
public:
    static ResponseHandler& shared() { return Engine::current().service<ResponseHandler>(); }

    virtual ~ResponseHandler() = default;

    // Received frames are written to the log (passwords and casino tokens
    // masked) only while this category's debug output is on; it is off
    // unless switched on (QT_LOGGING_RULES="tessaly.replies.debug=true").
    static const QLoggingCategory& receivedFramesLog();

    // A frame without a text under "Response" is dropped without a word; an
    // unknown kind is logged as not handled.
    void handleResponse(const QJsonObject& frame);

    // "ServerMsg": hands each pushed message of the batch, in order, to
    // ServerMessageHandler. A batch that is not an array of objects is
    // dropped whole.
    virtual void handleServerMsg(const QJsonObject& frame);

    // The handlers of the other kinds. A payload of the wrong form drops the
    // frame without effect, unless the kind reads it leniently.
    virtual void handleGatewaysInfo(const QJsonObject& frame); // payment gateways
    virtual void handleCasinosInfo(const QJsonObject& frame); // casino games
    virtual void handleMixTablesDetails(const QJsonObject& frame); // mixed-game rotation of a table
    virtual void handleBlindInformation(const QJsonObject& frame); // blind schedule of a tournament
    virtual void handleMemberPreference(const QJsonObject& frame); // the player's server-held preferences
    virtual void handleHandHistory(const QJsonObject& frame); // the player's hand history
    virtual void handleTickets(const QJsonObject& frame); // tournament tickets
    virtual void handleMemberProfile(const QJsonObject& frame); // the logged-in player's profile
    virtual void handleTransactionsHistory(const QJsonObject& frame); // cashier transactions
    virtual void handleSettings(const QJsonObject& frame); // site settings after the check-in
    virtual void handleTableSummary(const QJsonObject& frame); // one table of the lobby
    virtual void handleTournamentSummary(const QJsonObject& frame); // one tournament of the lobby
    virtual void handleTableSummaries(const QJsonObject& frame); // the lobby's cash tables
    virtual void handleTournamentsSummaries(const QJsonObject& frame); // the lobby's tournaments
    virtual void handleSitNGoSummaries(const QJsonObject& frame); // the lobby's sit-and-go tournaments
    virtual void handleSpinNGoSummaries(const QJsonObject& frame); // the lobby's spin-and-go tournaments
    virtual void handleTournamentInformation(const QJsonObject& frame); // a tournament's details
    virtual void handleLiveLobbyRingSelected(const QJsonObject& frame); // live statistics of the selected table
    virtual void handleLiveLobbyRing(const QJsonObject& frame); // live lobby statistics
    virtual void handleLiveLobbyTournament(const QJsonObject& frame); // live tournament statistics
    virtual void handleGifts(const QJsonObject& frame); // the player's gifts
    virtual void handleHandReplayData(const QJsonObject& frame); // a recorded hand to replay
    virtual void handleAvatarUploadResponse(const QJsonObject& frame); // result of an avatar upload
    virtual void handleGiftUnlocked(const QJsonObject& frame); // result of unlocking a gift
    virtual void handleExchangeRate(const QJsonObject& frame); // exchange rates
    virtual void handlePlayerLevelStatus(const QJsonObject& frame); // the player's loyalty level
    virtual void handleCurrenciesInfo(const QJsonObject& frame); // the site's currencies

private:
    // The four lobby lists differ only in their kind.
    void handleLobbyList(const QJsonObject& frame, const QString& kind);
};

} // namespace tessaly
