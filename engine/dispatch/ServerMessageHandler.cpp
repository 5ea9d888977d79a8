#include "engine/dispatch/ServerMessageHandler.h"

#include "engine/account/UserManager.h"
#include "engine/connection/AddonRebuyManager.h"
#include "engine/connection/CashierListenerDelegate.h"
#include "engine/connection/PokerGameHandleDelegate.h"
#include "engine/connection/Socket.h"
#include "engine/dispatch/BusObjects.h"
#include "engine/dispatch/ErrorHandler.h"
#include "engine/foundation/AlertPresenter.h"
#include "engine/foundation/JsonReader.h"
#include "engine/foundation/LinkOpener.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Variant2.h"
#include "engine/foundation/WholeNumber.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/lobby/MTTTableAssigned.h"
#include "engine/lobby/MixTablesDetails.h"
#include "engine/lobby/Player.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/BidType.h"
#include "engine/table/CommunityCards.h"
#include "engine/table/DealerChatItem.h"
#include "engine/table/DealerStatus.h"
#include "engine/table/GameSounds.h"
#include "engine/table/GameStatus.h"
#include "engine/table/GameStatusType.h"
#include "engine/table/JumpToTableHandler.h"
#include "engine/table/PlayerTurnCardsReturnChange.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/PotDetail.h"
#include "engine/table/PotResult.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"
#include "engine/table/TournamentEndResult.h"

#include <QJsonDocument>
#include <QUrl>

#include <algorithm>

namespace tessaly {

namespace {

const QString obsoleteMarker = QStringLiteral("OBSOLETE, USE PREVIOUS MESSAGE");

void log(const QString& message)
{
    static const QString className = runtimeClassName(typeid(ServerMessageHandler));
    debugPrintPretty(className, message);
}

} // namespace

PokerGameHandleDelegate::~PokerGameHandleDelegate()
{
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
    if (handler && handler->cashierListener() == this)
        handler->setCashierListener(nullptr);
}

ServerMessageHandler::~ServerMessageHandler() = default;

void ServerMessageHandler::addGameListener(PokerGameHandleDelegate* listener)
{
    if (listener)
        gameListeners_.push_back(Registration{nextRegistration_++, listener});
}

void ServerMessageHandler::removeGameListener(PokerGameHandleDelegate* listener)
{
    std::erase_if(gameListeners_, [listener](const Registration& r) { return r.listener == listener; });
}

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
    const std::vector<Registration> snapshot = gameListeners_;
    for (const Registration& entry : snapshot) {
        const bool stillRegistered = std::any_of(gameListeners_.cbegin(), gameListeners_.cend(),
                                                 [&entry](const Registration& r) { return r.id == entry.id; });
        if (stillRegistered)
            call(*entry.listener);
    }
}

void ServerMessageHandler::handleServerMessage(const QJsonObject& message)
{
    const MessageFields fields{JsonReader(message)};
    if (handleErrorCodeIfPresent(message, fields[MessageFields::ErrorCode]))
        return;
    const std::optional<qint64> type = fields[MessageFields::MsgType].toWholeNumber();
    if (!type)
        return;
    const ServerMessage kind = serverMessageFrom(*type).value_or(ServerMessage::Unknown);
    const ServerMsg record(fields);
    if (!passesTableFilter(kind, record))
        return;
    dispatch(kind, message, fields, record);
}

bool ServerMessageHandler::handleErrorCodeIfPresent(const QJsonObject& message, const JsonReader& errorCode)
{
    const std::optional<qint64> code = errorCode.toWholeNumber();
    if (!code)
        return false;
    if (message.value(QStringLiteral("Text2")).toString() == obsoleteMarker)
        return true;
    ErrorHandler::shared().handle(serverErrorCodeOrOther(*code), message);
    return true;
}

bool ServerMessageHandler::passesTableFilter(ServerMessage kind, const ServerMsg& record) const
{
    const qint64 tableId = record.IdTable.value_or(0);
    if (tableId == 0 || kind == ServerMessage::Info)
        return true;
    return TableManager::shared().activeTableWithId(tableId) != nullptr;
}

void ServerMessageHandler::dispatch(ServerMessage kind, const QJsonObject& message, const MessageFields& fields,
                                    const ServerMsg& record)
{
    using M = ServerMessage;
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
        dispatchTableEvent(kind, message, fields, record);
        return;
    }
}

// ---- Account, cashier and administrative messages

void ServerMessageHandler::dispatchAccountMessage(ServerMessage kind, const QJsonObject& message,
                                                  const ServerMsg& record)
{
    using M = ServerMessage;
    const JsonReader parsed(message);
    switch (kind) {
    case M::DepositInitiateResponse: {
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
        if (!record.text2)
            return;
        postNotification(NotificationNames::authToken,
                         QVariant::fromValue(AuthTokenResponse{record.text, *record.text2}));
        return;
    case M::AccountCreateResponse:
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
        if (record.Value != 0)
            showPopupWithTitle(clean(QStringLiteral("TEXT.ERROR")), record.text);
        else
            showPopupWithTitle(clean(QStringLiteral("LABEL.SUCCESS")), clean(QStringLiteral("TEXT.TRANSFEREDSUCCESSFUL")));
        return;
    case M::ImageUploadResponse:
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
        postNotification(NotificationNames::serverExlusionResponse, true);
        return;
    default:
        return;
    }
}

void ServerMessageHandler::handlePasswordChange(const ServerMsg& record)
{
    Settings& settings = Settings::shared();
    if (record.Value == 1) {
        // The new password replaces the saved one (in the keychain).
        const std::optional<Credentials> saved = settings.credentials();
        const std::optional<QString> newPassword = settings.tempPassword();
        if (saved && newPassword)
            settings.saveCredentials(Credentials{saved->user, *newPassword});
        showPopupWithTitle(clean(QStringLiteral("LABEL.SUCCESS")), QStringLiteral("Password changed successfully"));
    } else {
        showPopupWithTitle(clean(QStringLiteral("TEXT.ERROR")), QStringLiteral("There seems to be an issue."));
    }
    settings.removeTempPassword();
}

void ServerMessageHandler::handleWithdrawal(const QJsonObject& message)
{
    const JsonReader parsed(message);
    const auto posted = [message] { postNotification(NotificationNames::withdrawResponse, message); };
    if (!parsed["ErrorCode"].isNumber())
        showPopupWithTitle(QStringLiteral("Success"),
                           QStringLiteral("Withdraw in process with transaction id: ") +
                               QString::number(parsed["Value"].toInt()),
                           posted);
    else
        showPopupWithTitle(QStringLiteral("Error"), parsed["Text"].toText(), posted);
}

void ServerMessageHandler::handleServerError(const QJsonObject& message)
{
    log(QStringLiteral("ServerError: ") +
        QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
    if (const std::optional<qint64> code = JsonReader(message.value(QStringLiteral("Value"))).toWholeNumber())
        ErrorHandler::shared().handle(serverErrorCodeOrOther(*code), message);
}

void ServerMessageHandler::handleReferral(const QJsonObject& message)
{
    const JsonReader parsed(message);
    const qint64 value = parsed["Value"].toInt();
    const QString text = parsed["Text"].toText();
    if (value == 1)
        showPopupWithTitle(QStringLiteral("Success"), text == QLatin1String("Organic")
                                                          ? QStringLiteral("You left the club")
                                                          : QStringLiteral("You joined ") + text);
    else if (value == 2)
        showPopupWithTitle(QStringLiteral("No change"), text);
    else
        showPopupWithTitle(QStringLiteral("Error"), text);
}

// ---- Table events

namespace {

// A list of pots from the message's "Pots" (none when missing).
QList<PotDetail> potsOf(const JsonReader& message)
{
    QList<PotDetail> pots;
    for (const JsonReader& pot : message["Pots"].toList())
        pots.append(PotDetail(pot));
    return pots;
}

// A value that travelled as a float, as an integer; nothing when it is not a
// finite number within the integer range.
std::optional<qint64> integral(double value)
{
    return toInt(value);
}

} // namespace

void ServerMessageHandler::dispatchTableEvent(ServerMessage kind, const QJsonObject& message,
                                              const MessageFields& fields, const ServerMsg& record)
{
    using M = ServerMessage;
    TableManager& tables = TableManager::shared();
    const JsonReader parsed(message);
    const qint64 tableId = record.IdTable.value_or(0);
    const auto listeners = [this](const std::function<void(PokerGameHandleDelegate&)>& call) { callListeners(call); };

    switch (kind) {
    case M::Info: {
        const JsonReader infoJson = parsed["Info"];
        if (!infoJson.isObject())
            return;
        auto info = std::make_shared<TableInfo>(infoJson);
        tables.handleInfo(info);
        listeners([&info](PokerGameHandleDelegate& l) { l.tableInfoReceived(*info); });
        return;
    }
    case M::GameStart:
        tables.handleGameStart(record);
        return;
    case M::GameEnd: {
        if (!record.IdTournament)
            return;
        const qint64 tournamentId = *record.IdTournament;
        listeners([tournamentId](PokerGameHandleDelegate& l) { l.gameEnded(tournamentId); });
        tables.removeObjectsForTournamentID(tournamentId);
        return;
    }
    case M::HandStart:
        tables.handleHandStart(record);
        listeners([&record](PokerGameHandleDelegate& l) { l.handStarted(record); });
        return;
    case M::GameStatusChanged: {
        const std::optional<GameStatusType> status = gameStatusTypeFrom(record.Value);
        if (!status)
            return;
        log(QStringLiteral("Game status changed to: ") + stringValue(*status));
        const GameStatus change(*status, fields);
        tables.handleGameStatusChange(change);
        listeners([&change](PokerGameHandleDelegate& l) { l.gameStatusChanged(change); });
        return;
    }
    case M::HandStartWithPlayers: {
        QList<qint64> dealtIn;
        for (float value : record.values.value_or(QList<float>())) {
            const std::optional<qint64> id = integral(value);
            if (!id)
                return;
            dealtIn.append(*id);
        }
        QList<qint64> known;
        if (const auto table = tables.activeTableWithId(tableId); table && table->info) {
            for (const Player& player : table->info->players)
                known.append(player.id);
        }
        const bool stranger = std::any_of(dealtIn.cbegin(), dealtIn.cend(), [&known](qint64 id) { return !known.contains(id); });
        if (stranger)
            Socket::shared().getTableDetails(tableId);
        return;
    }
    case M::TimeBankStatus:
        tables.handleTimeBankStatus(record);
        return;
    case M::TimeBankUsing:
        tables.handleTimeBankUsing(record);
        listeners([&record](PokerGameHandleDelegate& l) { l.timeBankUsed(record); });
        return;
    case M::Fold:
    case M::BidAnte:
    case M::BidSmallBlind:
    case M::BidBigBlind:
    case M::BidCheck:
    case M::BidBet:
    case M::BidCall:
    case M::BidRock:
    case M::BidRaise:
    case M::BidAllIn:
    case M::BidStraddle:
        if (const std::optional<BidType> bid = bidTypeFrom(record.MsgTypeValue))
            GameSounds::shared().playSound(*bid);
        tables.handleBidCallObject(record);
        listeners([&record](PokerGameHandleDelegate& l) { l.playerBid(record); });
        return;
    case M::Rock:
        tables.handleRock(record);
        return;
    case M::Dealer:
        tables.handleDealer(record);
        return;
    case M::PlayerTurnChange: {
        auto turn = std::make_unique<PlayerTurnChange>(fields);
        const PlayerTurnChange* handed = turn.get();
        tables.handlePlayerTurnChange(std::move(turn));
        // The windows read the turn the table now holds; a turn for a table
        // that dropped it is told as it came.
        const auto table = tables.activeTableWithId(tableId);
        if (table && table->playerTurn.get() == handed) {
            listeners([&table](PokerGameHandleDelegate& l) {
                if (table->playerTurn)
                    l.playerTurnChanged(*table->playerTurn);
            });
        } else {
            const PlayerTurnChange copy(fields);
            listeners([&copy](PokerGameHandleDelegate& l) { l.playerTurnChanged(copy); });
        }
        return;
    }
    case M::SendCardHidden: {
        if (UserManager::shared().isMyid(fields[MessageFields::IdPlayer].toInt()) && UserManager::shared().isLoggedIn()) {
            tables.handleMyHiddenCards(fields);
            listeners([&parsed](PokerGameHandleDelegate& l) { l.myCardsDealt(parsed); });
        } else {
            tables.handleOtherPlayerHiddenCards(fields);
            listeners([&parsed](PokerGameHandleDelegate& l) { l.hiddenCardsDealt(parsed); });
        }
        return;
    }
    case M::RevealCard:
    case M::MuckCard:
        tables.handleRevealOrMuckCard(fields);
        listeners([&parsed](PokerGameHandleDelegate& l) { l.cardsRevealed(parsed); });
        return;
    case M::CardDiscard:
        tables.handleCardDiscard(record);
        listeners([&record](PokerGameHandleDelegate& l) { l.cardsDiscarded(record); });
        return;
    case M::ReturnBackMoney:
        tables.handleReturnBackMoney(record);
        return;
    case M::MoveToPot: {
        const QList<PotDetail> pots = potsOf(parsed);
        const qint64 potTable = parsed["IdTable"].toInt();
        tables.handleMoveToPot(pots, potTable);
        listeners([&pots, potTable](PokerGameHandleDelegate& l) { l.potsChanged(pots, potTable); });
        return;
    }
    case M::PotSplitted: {
        const QList<PotDetail> pots = potsOf(parsed);
        const qint64 potTable = parsed["IdTable"].toInt();
        if (const auto table = tables.activeTableWithId(potTable); table && table->info)
            table->info->potDetails = pots;
        listeners([&pots, potTable](PokerGameHandleDelegate& l) { l.potsChanged(pots, potTable); });
        return;
    }
    case M::RunningTwice:
        if (const auto table = tables.activeTableWithId(tableId))
            table->isR2TActive = true;
        listeners([&record](PokerGameHandleDelegate& l) { l.tableChanged(record); });
        return;
    case M::CommunityCards: {
        const CommunityCards cards(parsed);
        tables.handleCommunityCards(cards);
        listeners([&cards](PokerGameHandleDelegate& l) { l.communityCardsChanged(cards); });
        return;
    }
    case M::PotResult: {
        const PotResult result(fields);
        tables.handlePotResult(result);
        listeners([&result](PokerGameHandleDelegate& l) { l.potResultReceived(result); });
        return;
    }
    case M::WinnerByFold:
    case M::WinnerByStrongestHand:
    case M::WinnerSplit:
        tables.handleWinner(fields);
        listeners([](PokerGameHandleDelegate& l) { l.winnersDeclared(); });
        return;
    case M::PotDonation:
        tables.handlePotDonation(record);
        return;
    case M::PlayerTurnCardsReturnChange: {
        const PlayerTurnCardsReturnChange turn(record);
        tables.handlePlayerTurnCardsReturnChange(std::make_unique<PlayerTurnCardsReturnChange>(record));
        listeners([&turn](PokerGameHandleDelegate& l) { l.playerTurnCardsReturnChanged(turn); });
        return;
    }
    case M::SkipNextHand:
        if (const auto table = tables.activeTableWithId(tableId))
            table->postBigBlind = true;
        listeners([tableId](PokerGameHandleDelegate& l) { l.skipNextHandChanged(tableId); });
        return;
    case M::AskShowCard: {
        UserManager& user = UserManager::shared();
        if (!user.isLoggedIn() || !user.isMyid(record.IdPlayer.value_or(0)))
            return;
        if (!Settings::shared().autoMuck()) {
            listeners([&record](PokerGameHandleDelegate& l) { l.showCardsAsked(record); });
            return;
        }
        if (const auto table = tables.activeTableWithId(tableId); table && table->info)
            Socket::shared().sendShowCardsForTableWithID(table->tableID, table->info->handNumber(), 0);
        return;
    }
    case M::ReplaceCardsPeriodOver:
        tables.handleReplaceCardsPeriodOver(record);
        listeners([&record](PokerGameHandleDelegate& l) { l.replaceCardsPeriodOver(record); });
        return;
    case M::PlayerBuyChips:
    case M::PlayerBalance:
        tables.handlePlayerBalance(record);
        listeners([&record](PokerGameHandleDelegate& l) { l.playerBalanceChanged(record); });
        postNotification(NotificationNames::playerBalanceUpdate);
        postNotification(NotificationNames::giftsReload);
        return;
    case M::PlayerLeave:
        tables.handlePlayerLeave(parsed);
        listeners([&parsed](PokerGameHandleDelegate& l) { l.playerLeft(parsed); });
        return;
    case M::PlayerStatus:
        tables.handlePlayerStatus(parsed);
        listeners([&parsed](PokerGameHandleDelegate& l) { l.playerStatusChanged(parsed); });
        JumpToTableHandler::shared().handleTurn();
        return;
    case M::PlayerTakeSeat:
        tables.handlePlayerSatDown(parsed);
        // The windows hear of the new player a moment later, when the seat's
        // own updates have settled; only windows still registered then.
        Engine::current().scheduler().singleShot(seatTakenDelayMs, &lifetime_, [this, message] {
            const JsonReader seat(message);
            callListeners([&seat](PokerGameHandleDelegate& l) { l.playerDataReceived(seat); });
        });
        return;
    case M::PlayerSetRunItTwice:
        tables.handlePlayerSetRunItTwice(record);
        listeners([](PokerGameHandleDelegate& l) { l.runItTwiceChanged(); });
        return;
    case M::PrivateTablePasswordResponse:
        listeners([&record](PokerGameHandleDelegate& l) { l.privateTablePasswordAnswered(record.Value == 1); });
        return;
    case M::TournamentEndResult: {
        const TournamentEndResult result(parsed);
        tables.handleTournamentEndResult(result);
        listeners([&result](PokerGameHandleDelegate& l) { l.tournamentEndResultReceived(result); });
        return;
    }
    case M::BlindLevel:
    case M::BlindChanged: {
        const std::optional<qint64> blind = integral(record.Value2);
        const std::optional<qint64> ante = integral(record.Value3);
        if (!blind || !ante)
            return;
        if ((*blind != 0 || *ante != 0) && !record.IdTournament)
            return;
        const auto table = record.IdTournament ? tables.activeTableWithTournamentId(*record.IdTournament) : nullptr;
        if (table && table->summary) {
            if (*blind != 0)
                table->summary->blind = *blind;
            if (*ante != 0)
                table->summary->ante = *ante;
        }
        return;
    }
    case M::GamePause: {
        const qint64 pauseTable = parsed["IdTable"].toInt();
        if (const auto table = tables.activeTableWithId(pauseTable); table && table->summary)
            table->summary->breakEndsIn = parsed["Value3"].toInt();
        postNotification(NotificationNames::tickSecond, pauseTable);
        return;
    }
    case M::VariantChanged: {
        const auto table = tables.activeTableWithId(tableId);
        if (table && table->summary && table->summary->mixTablesDetails) {
            const std::optional<qint64> code = integral(record.Value2);
            if (!code || !variant2From(*code))
                return;
            table->summary->mixTablesDetails->currentVariant = *code;
        }
        listeners([&record](PokerGameHandleDelegate& l) {
            l.mixedGameChanged();
            l.variantAnnounced(record);
        });
        return;
    }
    case M::LimitChanged:
        if (const auto table = tables.activeTableWithId(tableId); table && table->summary)
            table->summary->limit = record.Value;
        listeners([](PokerGameHandleDelegate& l) { l.mixedGameChanged(); });
        return;
    case M::MixTableHandIndex:
        tables.handleMixTableHandIndex(record);
        listeners([](PokerGameHandleDelegate& l) { l.mixedGameChanged(); });
        return;
    case M::HandType:
        tables.handleHandType(record);
        listeners([tableId](PokerGameHandleDelegate& l) { l.handTypeReceived(tableId); });
        return;
    case M::OfferRabbitHunting:
        if (const auto table = tables.activeTableWithId(tableId))
            table->updateRabbitHuntingAvailableTo(true);
        listeners([tableId](PokerGameHandleDelegate& l) { l.rabbitHuntingOffered(tableId); });
        return;
    case M::StartedRabbitHunting:
        tables.handleRabbitHuntingStarted(record);
        listeners([&record](PokerGameHandleDelegate& l) { l.rabbitHuntingStarted(record); });
        return;
    case M::EndOfHand:
        tables.handleHandEndForTable(tableId);
        listeners([tableId](PokerGameHandleDelegate& l) { l.handEnded(tableId); });
        return;
    case M::MTTTableAssigned: {
        const MTTTableAssigned assignment(parsed);
        tables.handleMTTTableAssigned(assignment);
        postNotification(NotificationNames::mttTableAssigned, QVariant::fromValue(assignment));
        return;
    }
    case M::AskPlayerRebuy:
        listeners([&record](PokerGameHandleDelegate& l) { l.rebuyOffered(record); });
        return;
    case M::AskPlayerAddOn:
        AddonRebuyManager::shared().addAddonObject(record);
        listeners([&record](PokerGameHandleDelegate& l) { l.addOnOffered(record); });
        return;
    case M::DealerTipStatus: {
        DealerStatus status(parsed);
        if (!status.tableID)
            return;
        if (const auto table = tables.activeTableWithId(*status.tableID))
            table->dealerStatus = std::move(status);
        listeners([](PokerGameHandleDelegate& l) { l.dealerStatusChanged(); });
        return;
    }
    case M::TipUpgradeResponse:
    case M::TipChangeResponse: {
        std::optional<DealerChatItem> line = kind == M::TipUpgradeResponse ? DealerChatItem::dealerTipUpgrade(parsed)
                                                                           : DealerChatItem::dealerTipChange(parsed);
        if (line) {
            if (const auto table = tables.activeTableWithId(tableId))
                table->addDealerChatItem(std::move(*line));
        }
        listeners([](PokerGameHandleDelegate& l) { l.dealerStatusChanged(); });
        return;
    }
    case M::AskPlayerReEntry: {
        if (!record.IdTournament)
            return;
        const auto table = tables.activeTableWithTournamentId(*record.IdTournament);
        if (table && table->summary) {
            LobbyTable& summary = *table->summary;
            const PlayerTournamentState before = summary.tournamentState;
            // Setting the flag recomputes the entry's tournament state.
            summary.setCanReEntry(true);
            if (summary.tournamentState != before)
                postNotification(NotificationNames::tournamentInfoReceived);
        }
        listeners([&record](PokerGameHandleDelegate& l) { l.reEntryOffered(record); });
        return;
    }
    case M::BountyRingCollect:
        listeners([&record](PokerGameHandleDelegate& l) { l.bountyRingCollected(record); });
        tables.handleBountyRingCollect(record);
        return;
    case M::BountyRingAward:
        listeners([&record](PokerGameHandleDelegate& l) { l.bountyRingAwarded(record); });
        tables.handleBountyRingAward(record);
        return;
    case M::SpinNGoMultiplier: {
        if (!record.IdTournament)
            return;
        if (const auto table = tables.activeTableWithTournamentId(*record.IdTournament); table && table->summary)
            table->summary->spinNGoMultiplier = record.Value;
        Engine::current().scheduler().singleShot(spinMultiplierDelayMs, &lifetime_, [record] {
            postNotification(NotificationNames::spinNGoMultiplier, QVariant::fromValue(record));
        });
        return;
    }
    case M::Chat:
        tables.handleChat(parsed);
        if (parsed["IdTable"].toInt() != 0) {
            const ServerMsg chat(parsed);
            listeners([&chat](PokerGameHandleDelegate& l) { l.chatMessageReceived(chat); });
        }
        return;
    case M::StatsPlayerOnline: {
        const QList<float> values = record.values.value_or(QList<float>());
        if (values.size() < 2)
            return;
        const std::optional<qint64> ring = integral(values[0]);
        const std::optional<qint64> tournament = integral(values[1]);
        if (!ring || !tournament)
            return;
        tables.totalRingPlayers = *ring;
        tables.totalOnlinePlayers = record.Value;
        tables.totalTournamentPlayers = *tournament;
        postNotification(NotificationNames::statsPlayerOnline);
        return;
    }
    case M::InfoTable: {
        const auto replay = tables.activeTableWithId(Socket::replayTableId);
        if (replay && replay->info) {
            const std::shared_ptr<TableInfo> info = replay->info;
            listeners([&info](PokerGameHandleDelegate& l) { l.tableInfoReceived(*info); });
        }
        return;
    }
    case M::InfoPlayer: {
        const JsonReader playerJson = parsed["PlayerData"];
        Player player(playerJson);
        const auto replay = tables.activeTableWithId(Socket::replayTableId);
        if (!replay || !replay->info || !playerJson.isObject())
            return;
        player.cards.reset();
        const qint64 seat = player.rank;
        if (seat < 0 || seat >= replay->info->players.size())
            return;
        const qint64 playerId = player.id;
        replay->info->players[seat] = std::move(player);
        const JsonReader seatMessage(QJsonObject{{QStringLiteral("Value"), seat},
                                                 {QStringLiteral("PlayerData"), playerJson.raw()},
                                                 {QStringLiteral("IdTable"), Socket::replayTableId}});
        if (UserManager::shared().isMyid(playerId) && replay->summary)
            replay->summary->isImSitOnTheTable = true;
        tables.handlePlayerSatDown(seatMessage);
        listeners([&seatMessage](PokerGameHandleDelegate& l) { l.playerDataReceived(seatMessage); });
        return;
    }
    default:
        // The kinds without effect, and Unknown.
        return;
    }
}

} // namespace tessaly
