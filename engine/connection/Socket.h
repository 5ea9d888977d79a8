#pragma once

#include "engine/connection/ConnectionStatus.h"
#include "engine/connection/FrameInbox.h"
#include "engine/connection/LinkLiveness.h"
#include "engine/connection/NetworkStatusListener.h"
#include "engine/connection/ReconnectBackoff.h"
#include "engine/connection/RequestText.h"
#include "engine/foundation/FrameParser.h"
#include "engine/foundation/LoginScoped.h"
#include "engine/foundation/Settings.h"

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tessaly {

class ConnectionStatusDelegate;
class Engine;
class ReachabilityManager;
class Timer;
class WebSocketClient;
enum class Variant : int;

// The one connection to the poker server: opens and reopens the WebSocket on
// the skin's address, keeps the connection state and tells listeners of every
// change, checks in, logs in again after a reconnection, pings every 5 s
// (nothing heard for two pings, while the client could read, means the link
// is dead), writes every request (holding back those that cannot go yet) and
// hands each reply to the reply router, a turn of the event loop at a time.
// Lost connections are retried after 1 s, then after growing waits until a
// connection proves healthy (its login answered, and alive a ping period
// after). Every request the client makes is one of its
// operations.
class Socket final : public QObject, public NetworkStatusListener, public LoginScoped {
public:
    static constexpr int pingIntervalMs = 5000;
    static constexpr int reconnectDelayMs = ReconnectBackoff::firstDelayMs;
    // Nothing heard this long after a ping (no pong, no other frame) means
    // the peer is gone (frozen, or its packets dropped): the connection is
    // closed and opened again. An attempt that has not connected within the
    // same time is given up. Time the client itself was too busy to read
    // does not count.
    static constexpr int deadPeerMs = 2 * pingIntervalMs;
    static constexpr int normalClosure = 1000;
    // A ping unanswered this long, with nothing else heard since, while the
    // client could read: the link has stalled. A healthy server answers in
    // milliseconds.
    static constexpr int stalledLinkMs = pingIntervalMs / 2;
    static constexpr qint64 replayTableId = -11;

    explicit Socket(Engine& engine);
    ~Socket() override;

    static Socket& shared();

    ConnectionStatus status() const { return status_; }
    // Stores, logs and tells every listener, also when the value is the same.
    void setStatus(ConnectionStatus status);

    bool loggedInCurrentSession() const { return loggedInCurrentSession_; }
    // Becoming true sends the requests held back for want of a login, and
    // ends the login under way.
    void setLoggedInCurrentSession(bool value);
    // A login whose answer the connection lost: it is sent again after the
    // next check-in (forceLogin), with the credentials kept in memory only.
    // Lost again, or with no connection to come, it is given up and
    // loginLost is posted (unless the saved session's own login).
    bool loginCutOff() const { return loginCutOff_; }
    bool shouldRecoverLogin() const { return shouldRecoverLogin_; }
    void setShouldRecoverLogin(bool value);
    // The player gave the login up: back to checked in, nothing sends it
    // again, and an answer to it that still comes logs nobody in.
    void cancelLogin();
    // Whether a login answer is one to a login the player gave up; asked
    // once per answer.
    bool takeCancelledLoginAnswer();

    // Listeners must remove themselves before they are destroyed.
    void addConnectionListener(ConnectionStatusDelegate* listener);
    void removeConnectionListener(ConnectionStatusDelegate* listener);

    // Opens a new connection; one open before is dropped without a close
    // frame (the server keeps the player's seats).
    void connect();
    // Closes the connection with the normal close code, for good (no
    // reconnection follows): the player leaves. Nothing else sends that
    // close. closeWritten runs once the close frame and
    // every request before it have left the process; at once when no
    // connection was open.
    void disconnect(std::function<void()> closeWritten = {});
    // Opens a new connection unless one is being opened or the network is
    // gone. An open connection past its check-in is kept: it is pinged at
    // once, and the ping check drops it should it not answer.
    void reconnect();
    // Why the last attempt could not connect, when the player can act on it
    // (an address the client refuses, a refused certificate); "" otherwise.
    // Kept until an attempt connects. The failure is announced with
    // reconnectFailed.
    const QString& connectionProblem() const { return connectionProblem_; }
    // Why the last attempt failed or the link was lost, in the socket's words
    // (shown under "Connecting…" until a connection was made; a lost one
    // leaves it in the log); "" once an attempt connects.
    const QString& failureReason() const { return failureReason_; }
    // An open connection was lost and none has opened since.
    bool connectionLost() const { return connectionLost_; }
    // A reconnection is scheduled (or about to be) after a loss.
    bool reconnectPending() const { return reconnectPending_; }
    // The state the screens show for a reported one: while a reconnection is
    // on its way, a loss reads as connecting, not as a final "Disconnected".
    ConnectionStatus statusToShow(ConnectionStatus reported) const;
    void forceLogin();

    // The one writer of request text. A request that cannot go yet is held
    // back, across lost connections too: those without the login
    // requirement go right after the next check-in, the others once a login
    // succeeds, each group in its order. A player's action in a hand is the
    // exception: it is dropped (logged), never held, for the hand will have
    // moved on when the connection is back; so is one while the link has
    // stalled. True only when the text was written to the open connection.
    // An action written after the last frame heard, on a connection then lost
    // before another frame comes, is handed to actionUnanswered.
    bool send(const RequestText& request, bool requiresLogin);
    // Whether the open link has stopped answering (stalledLinkMs), before it
    // is given up as dead: a player's action in a hand is not written then.
    bool linkStalled() const;
    // Texts held back until the connection (or the login) allows them.
    int heldBackCount() const { return static_cast<int>(operations_.size()); }
    // The frames read and not yet handed on.
    const FrameInbox& inbox() const { return inbox_; }
    // The inbox's filter released frames while none is handed on.
    void framesReleased() { inbox_.released(); }
    // Held-back requests past this many push the oldest out (logged).
    static constexpr int maxHeldBack = 500;

    void startPingTimer();
    void ping();

    void networkStatusDidChange(NetworkConnection status) override;

    // ---- Requests. None waits for an answer.
    void checkInMessage();

    // Session and account
    void loginWithCredentials(const Credentials& credentials, int type);
    void logout();
    void registerUser(const QVariantMap& profile);
    void checkUsername(const QString& name);
    void checkEmail(const QString& email);
    void forgotPasswordForEmail(const QString& email);
    // The server checks currentPassword, as the player typed it.
    void resetPasswordTo(const QString& newPassword, const QString& currentPassword);
    void uploadGovernmentId(const QByteArray& image);
    void uploadAvatar(const QByteArray& image);
    void checkReferal(const QString& code);
    void checkPromoCode(const QString& code, qint64 type);
    void sendSMSCode();
    void verifySMS(const QString& code);
    void requestSelfExclusion(qint64 period, const QString& password);
    void getCasinoAuthToken(const QString& liveOrRng);
    void invalidateCasinoAuthToken();

    // Preferences
    void setRunItTwice(qint64 value);
    void setAutoMuck(qint64 value);
    void setNotesForPlayer(qint64 playerId, const QString& note);
    void setColorForPlayerID(qint64 playerId, qint64 index);

    // Cashier
    void deposit(qint64 amount, const QString& gateWay, const std::optional<QString>& promo);
    // Banking details keep the order the caller gives.
    void withdraw(qint64 amount, const std::optional<std::vector<std::pair<QString, QString>>>& bankingInfo,
                  const QString& gateway);
    void cancelWithdrawal(qint64 currencyId);
    void getTransactionHistory();
    void sendMoney(qint64 amount, const QString& playerName);
    void unlockGift(qint64 giftId, qint64 amountTotal);
    void subscribeExchangeRate(qint64 value);
    void unsubscribeExchangeRate(qint64 value);

    // Lobby and tournaments
    void getLobbyTables(const std::optional<QVariantMap>& filters, qint64 gameType);
    void getTournaments(const std::optional<QVariantMap>& filters);
    void getTableSummary(qint64 tableId);
    void getTournamentSummaryForID(qint64 tournamentId);
    void subscribeToStatsPlayers();
    void subscribeToTournament(qint64 tournamentId, const std::optional<QString>& password, bool subscribe);
    void toggleRegistrationForTournamentID(qint64 tournamentId, qint64 newValue);
    void subscribeToLiveLobby();
    void unsubscribeToLiveLobby();
    // The live details of the table selected in the lobby (value 1), or
    // their end (0). The selection is remembered: each login asks for it
    // again (resubscribeLiveLobbySelected), and while no session can take the
    // request it waits for nothing but that.
    void subscribeToLiveLobbySelected(qint64 tableId, qint64 value);
    void resubscribeLiveLobbySelected();
    // The player's session ended: no table is selected any more.
    void forgetLiveLobbySelected() { liveLobbySelected_.reset(); }
    // The transport outlives a login; what it keeps of the player's goes:
    // the selected lobby table and the actions whose fate was not heard.
    // Requests held back for a login go at logout, and at a login under
    // another name (they are the next login's when one is under way).
    void endLogin() override;
    QStringList loginState() const override;
    void getBlindSchedule(qint64 tournamentId);
    void getMixedDetailsForTableWithID(qint64 tableId);
    void getChatLobby();
    void getChatLobbyWithLastMessageID(qint64 messageId);
    void sendChatLobbyMessage(const QString& text);

    // Tables
    void getTableDetails(qint64 tableId);
    void joinTable(qint64 tableId, const std::optional<QString>& password);
    void leaveTable(qint64 tableId);
    void takeSeat(qint64 tableId, qint64 seatIndex);
    void changeTableStatus(qint64 status, qint64 tableId);
    void buyChips(qint64 tableId, qint64 amount, qint64 tournamentId);
    // True only when the bid was written: a bid is never held back.
    bool betOnTableID(qint64 tableId, qint64 handNumber, qint64 amount);
    void sendShowCardsForTableWithID(qint64 tableId, qint64 handNumber, qint64 value);
    void postBigBlind(qint64 tableId, qint64 handNumber);
    void setRunItTwice(qint64 tableId, bool active);
    void sendChatMessage(const QString& text, qint64 tableId);
    void joinWaitingList(qint64 tableId, qint64 value);
    void tipUpgradeForTableID(qint64 tableId, qint64 value);
    void tipChangeForTableID(qint64 tableId, qint64 value);
    void sendReturnCards(qint64 tableId, qint64 handNumber, const std::vector<qint64>& cardsIndexes);
    void askRabbitHunting(qint64 tableId, qint64 handNumber);
    void setStraddleForTable(qint64 tableId, bool value);
    void getHandStrength(Variant variant, const QString& playerCards, const QString& publicCards,
                         qint64 playerCount, bool isHiLo);
    void getReplayerForHand(qint64 handNumber);
    void getHandHistory();

private:
    void onConnected();
    void onDisconnected(std::optional<int> errorCode);
    // Drops a client that stopped answering without a close frame (the
    // server keeps the seats for the player's return) and goes on as after
    // a loss.
    void dropUnresponsive(const QString& why);
    // The login written to a connection that is now lost or replaced.
    void loginLostWithLink();
    void forgetLogin();
    // Drops the client without a close frame.
    void abortClient();
    // What any end of a connection stops: its frames, timers and session.
    void endConnection();
    // A connection past its check-in whose socket is still open.
    bool linkOpen() const;
    void armConnectDeadline(const QString& address);
    void scheduleReconnect();
    void onText(const QString& text);
    void handleFrame(QByteArrayView utf8, bool moreWaiting);
    // Any frame, pongs included: the peer is there.
    void heard();
    // Frames received before the client was replaced are not handed on.
    void dropWaitingFrames();
    // Past the bound of frames waiting, the socket is not read.
    void setReading(bool on);
    void onPong();
    void logLatency();
    // Sends the held-back requests the session allows now, in order.
    void runHeldBack();
    void dropHeldBack(const QString& why, const std::function<bool(const RequestText&, bool)>& which);
    void log(const QString& message) const;
    void lobbyList(const std::optional<QVariantMap>& filters, qint64 gameType, bool printEntries);

    Engine& engine_;
    // Made before this object, so it outlives it.
    ReachabilityManager& reachability_;
    ConnectionStatus status_ = ConnectionStatus::none;
    // The last state of the connection itself, kept while the network
    // monitor shows one of its own (none, noInternet).
    ConnectionStatus linkStatus_ = ConnectionStatus::none;
    std::vector<ConnectionStatusDelegate*> connectionListeners_;
    std::unique_ptr<WebSocketClient> socket_;
    bool loggedInCurrentSession_ = false;
    bool shouldRecoverLogin_ = false;
    struct HeldRequest {
        RequestText request;
        bool requiresLogin;
    };
    std::vector<HeldRequest> operations_;
    struct PendingLogin {
        Credentials credentials;
        int type;
    };
    // From a login request until its answer, a refusal or a logout.
    std::optional<PendingLogin> pendingLogin_;
    bool loginCutOff_ = false;
    // The pending login went out on the connection now open.
    bool loginWritten_ = false;
    // The pending login is one sent again after a loss.
    bool loginSentAgain_ = false;
    // A login the player gave up after it was written: its answer may still
    // come on this connection.
    bool loginCancelled_ = false;
    // Whose session the held-back requests were made in.
    QString lastLoginUser_;
    std::optional<qint64> liveLobbySelected_;
    std::unique_ptr<Timer> pingTimer_;
    std::unique_ptr<Timer> connectDeadline_;
    std::unique_ptr<Timer> retryTimer_;
    ReconnectBackoff backoff_;
    bool reconnectPending_ = false;
    bool connectionLost_ = false;
    QString connectionProblem_;
    QString failureReason_;
    qint64 lastPing_ = 0;
    bool recievedPong_ = true;
    LinkLiveness liveness_{pingIntervalMs};
    // A frame is being handed on after its connection was lost.
    bool handingOnLostFrame_ = false;
    // The player's actions written since the server last said anything:
    // should the connection be lost before it does, they may never have
    // reached it.
    std::vector<RequestText::Hand> unanswered_;
    FrameParser frames_;
    FrameInbox inbox_;
};

} // namespace tessaly
