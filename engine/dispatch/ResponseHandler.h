#pragma once

#include "engine/foundation/Engine.h"

#include "engine/foundation/JsonReader.h"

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
    void handleResponse(const JsonReader& frame);

    // "ServerMsg": hands each pushed message of the batch, in order, to
    // ServerMessageHandler. A batch that is not an array of objects is
    // dropped whole.
    virtual void handleServerMsg(const JsonReader& frame);

    // The handlers of the other kinds. A payload of the wrong form drops the
    // frame without effect, unless the kind reads it leniently.
    virtual void handleGatewaysInfo(const JsonReader& frame); // payment gateways
    virtual void handleCasinosInfo(const JsonReader& frame); // casino games
    virtual void handleMixTablesDetails(const JsonReader& frame); // mixed-game rotation of a table
    virtual void handleBlindInformation(const JsonReader& frame); // blind schedule of a tournament
    virtual void handleMemberPreference(const JsonReader& frame); // the player's server-held preferences
    virtual void handleHandHistory(const JsonReader& frame); // the player's hand history
    virtual void handleTickets(const JsonReader& frame); // tournament tickets
    virtual void handleMemberProfile(const JsonReader& frame); // the logged-in player's profile
    virtual void handleTransactionsHistory(const JsonReader& frame); // cashier transactions
    virtual void handleSettings(const JsonReader& frame); // site settings after the check-in
    virtual void handleTableSummary(const JsonReader& frame); // one table of the lobby
    virtual void handleTournamentSummary(const JsonReader& frame); // one tournament of the lobby
    virtual void handleTableSummaries(const JsonReader& frame); // the lobby's cash tables
    virtual void handleTournamentsSummaries(const JsonReader& frame); // the lobby's tournaments
    virtual void handleSitNGoSummaries(const JsonReader& frame); // the lobby's sit-and-go tournaments
    virtual void handleSpinNGoSummaries(const JsonReader& frame); // the lobby's spin-and-go tournaments
    virtual void handleTournamentInformation(const JsonReader& frame); // a tournament's details
    virtual void handleLiveLobbyRingSelected(const JsonReader& frame); // live statistics of the selected table
    virtual void handleLiveLobbyRing(const JsonReader& frame); // live lobby statistics
    virtual void handleLiveLobbyTournament(const JsonReader& frame); // live tournament statistics
    virtual void handleGifts(const JsonReader& frame); // the player's gifts
    virtual void handleHandReplayData(const JsonReader& frame); // a recorded hand to replay
    virtual void handleAvatarUploadResponse(const JsonReader& frame); // result of an avatar upload
    virtual void handleGiftUnlocked(const JsonReader& frame); // result of unlocking a gift
    virtual void handleExchangeRate(const JsonReader& frame); // exchange rates
    virtual void handlePlayerLevelStatus(const JsonReader& frame); // the player's loyalty level
    virtual void handleCurrenciesInfo(const JsonReader& frame); // the site's currencies

private:
    // The four lobby lists differ only in their kind.
    void handleLobbyList(const JsonReader& frame, const QString& kind);
};

} // namespace tessaly
