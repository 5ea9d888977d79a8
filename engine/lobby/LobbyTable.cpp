#include "engine/lobby/LobbyTable.h"

#include "engine/account/UserManager.h"
#include "engine/foundation/JsonReader.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Skin.h"
#include "engine/lobby/LiveLobbyRing.h"
#include "engine/lobby/LiveLobbyRingSelected.h"
#include "engine/lobby/LiveLobbyTournament.h"
#include "engine/lobby/LobbyExt.h"
#include "engine/lobby/TournamentInfo.h"
#include "engine/table/MixTablesDetails.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>

namespace tessaly {

LobbyTable::LobbyTable(const JsonReader& json)
{
    if (json["Ext"].isObject())
        extra = std::make_shared<LobbyExt>(json["Ext"]);

    bountyRing = bountyRingFrom(json["BountyRing"].toOptionalInt().value_or(0)).value_or(BountyRing::none);
    averagePot = json["AveragePot"].toInt();
    isAccessLimited = json["IsAccessLimited"].toBool();
    idSkin = json["IdSkin"].toOptionalInt();
    takeSeatMin = json["TakeSeatMin"].toDouble();
    takeSeatMax = json["TakeSeatMax"].toDouble();
    ante = json["Ante"].toInt();
    descriptionExt = json["DescriptionExt"].toText();
    takeSeatDefault = json["TakeSeatDefault"].toDouble();
    options = json["options"].toInt();
    houseFeePercentage = json["HouseFeePercentage"].toDouble();
    blind = json["Blind"].toInt();
    if (blind == 0)
        blind = json["BlindStart"].toInt();
    playerCount = json["PlayerCount"].toInt();
    satelliteAmount = json["SatelliteAmount"].toDouble();
    instanceNumber = json["InstanceNumber"].toInt();
    tableColor = json["Color"].toInt();
    currency = json["Currency"].toInt();
    tournamentCurrency = currency;
    status = json["Status"].toInt();
    status2 = json["Status2"].toInt();
    prizeGuaranteed = json["PrizeGuaranteed"].toInt();
    rebuyCost = json["rebuyCost"].toBool();
    timeBeforeRegistration = json["TimeBeforeRegistration"].toInt();
    timeBeforeShow = json["TimeBeforeShow"].toInt();
    periodDuration = json["PeriodDuration"].toInt();
    variant = json["Variant2"].toInt();
    tournamentStartupChips = json["TournamentStartupChips"].toInt();
    nbAddonUsed = json["NbAddonUsed"].toInt();
    addOnPeriod = json["AddOnPeriod"].toInt();
    hasAddon = json["HasAddOn"].toBool();
    nbRebuyUsed = json["NbRebuyUsed"].toInt();
    reBuyNbLimit = json["ReBuyNbLimit"].toInt();
    reBuyPeriod = json["ReBuyPeriod"].toInt();
    reBuyThreshold = json["ReBuyThreshold"].toInt();
    isDoubleRebuy = json["DoubleRebuy"].toBool();
    lateRegistrationPeriod = json["LateRegistrationPeriod"].toInt();
    lateRegistrationDuration = lateRegistrationPeriod;
    tournamentNbSeatsPerTable = json["TournamentNbSeatsPerTable"].toInt();
    nbPlayerRegistered = json["NbPlayerRegistered"].toInt();
    nbPlayersActive = json["NbPlayersActive"].toInt();
    blindLevel = json["BlindLevel"].toInt();
    blindStart = json["BlindStart"].toInt();
    hasPassword = json["HasPassword"].toBool();
    isPlayersWithDepositOnly = json["PlayersWithDepositOnly"].toBool();
    isRestrictionOnlyPlayerWhoPaidRake = json["RestrictionOnlyPlayerWhoPaidRake"].toBool();
    isInitialBuyFree = json["InitialBuyFree"].toBool();
    isImSitOnTheTable = json["ImSitOnTheTable"].toBool();
    registered_ = json["ImRegistered"].toBool();
    eliminated_ = json["ImEliminated"].toBool();
    isFast = json["IsFast"].toBool();
    gameSpeedType = isFast ? GameSpeedType::fast : GameSpeedType::medium;
    isFreeroll = json["Freeroll"].toBool();
    NoFeesOnRebuyAndAddOn = json["OptionNoFeesOnRebuyAndAddOn"].toBool();
    isPrivate = json["Private"].toBool();
    BlindIncreaseIn = json["BlindIncreaseIn"].toInt();
    started = json["Started"].toInt();
    waitingList = json["WaitingList"].toInt();
    limit = json["Limit"].toInt();
    maxPlayers = json["MaxPlayers"].toInt();
    minPlayers = json["MinPlayers"].toInt();
    setName(json["Name"].toText());
    dateStarting = json["DateStarting"].toText();
    tournamentDescription = json["Description"].toText();
    entryFee = json["EntryFee"].toInt();
    type = json["Type"].toInt();
    id = json["Id"].toInt();
    RebuyFee = json["RebuyFee"].toInt();
    AddOnFee = json["AddOnFee"].toInt();
    breakIn = json["BreakIn"].toInt();
    breakEndsIn = json["BreakEndIn"].toInt();
    startIn = json["StartIn"].toInt();
    ticket = json["Ticket"].toInt();
    canTip = json["CanTip"].toBool();
    onlyTicket = json["OptionOnlyTicket"].toBool();
    rebuyEndIn = json["ReBuyEndIn"].toInt();
    registrationEndsIn = json["RegistrationEndIn"].toInt();
    Bounty = json["Bounty"].toInt();
    BountyProgressive = json["BountyProgressive"].toInt();
    isStraddle = json["IsStraddle"].toBool();
    canReEntry_ = json["CanReEntry"].toBool();
    registrationsStartIn = json["RegistrationsStartIn"].toInt();
    spinNGoMultiplier = json["SpinNGoMultiplier"].toOptionalInt();

    seatsOnTable = tournamentNbSeatsPerTable >= 1 ? tournamentNbSeatsPerTable : maxPlayers;
    switch (type) {
    case 2: modelType = LobbyModelType::sng; break;
    case 4: modelType = LobbyModelType::tourney; break;
    case 16: modelType = LobbyModelType::spinNGo; break;
    default: modelType = LobbyModelType::ring; break;
    }
    if (tournamentStartupChips > 0) {
        currency = Currency::tournamentId;
        applyTournamentState();
    }
}

void LobbyTable::setName(const QString& name)
{
    name_ = name;
    nameSortKey_ = name.normalized(QString::NormalizationForm_C).toStdU32String();
}

void LobbyTable::setRegistered(bool value)
{
    registered_ = value;
    applyTournamentState();
}

void LobbyTable::setEliminated(bool value)
{
    eliminated_ = value;
    applyTournamentState();
}

void LobbyTable::setCanReEntry(bool value)
{
    canReEntry_ = value;
    applyTournamentState();
}

bool LobbyTable::showCheckmarkIcon() const
{
    if (modelType == LobbyModelType::tourney)
        return tournamentState != PlayerTournamentState::NotRegistered
            && tournamentState != PlayerTournamentState::RegisteredAndEliminatedAndReEntry;
    return isImSitOnTheTable;
}

qint64 LobbyTable::rebuysRemaining() const
{
    qint64 remaining = 0;
    if (!__builtin_sub_overflow(reBuyNbLimit, nbRebuyUsed, &remaining))
        return remaining;
    return nbRebuyUsed < 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

Variant2 LobbyTable::newVariant() const
{
    return variant2From(variant).value_or(Variant2::TexasHoldEm);
}

std::optional<Currency> LobbyTable::currencyVal() const
{
    return Skin::shared().currencyWithID(currency);
}

std::optional<Currency> LobbyTable::tournamentCurrencyVal() const
{
    if (!tournamentCurrency)
        return std::nullopt;
    return Skin::shared().currencyWithID(*tournamentCurrency);
}

bool LobbyTable::hasEnoughtToRegister() const
{
    const auto& current = Skin::shared().currency();
    if (!current)
        return false;
    // available is kept in hundredths: hundredths / 100 >= entryFee / multiplier,
    // compared in integers wide enough for any pair of 64-bit values.
    const __int128 available = UserManager::shared().selectedCurrencyAvailable();
    const __int128 multiplier = std::max<qint64>(current->multiplier, 1);
    return available * multiplier >= __int128(entryFee) * 100;
}

bool LobbyTable::tournamentShowTicketOnRegister() const
{
    return UserManager::shared().containsTicketWithID(ticket);
}

void LobbyTable::configureForReplayer(const Currency& replayCurrency)
{
    setName(QStringLiteral("Hand-Replay"));
    id = replayId;
    isFast = false;
    isImSitOnTheTable = true;
    tournamentCurrency = replayCurrency.id;
    currency = replayCurrency.id;
}

void LobbyTable::updateByLiveLobbyRingObject(const LiveLobbyRing& record)
{
    playerCount = record.numOfPlayers;
    averagePot = record.averagePot;
    waitingList = record.waitingList;
}

void LobbyTable::updateByLiveLobbyRingSelectedObject(const std::shared_ptr<LiveLobbyRingSelected>& record,
                                                     std::optional<qint64> userId)
{
    if (!record)
        return;
    liveLobbySelectedItem = record;
    waitingListName = record->waitingPlayerNames;
    isImSitOnTheTable = record->seatsPlayer(userId);
}

void LobbyTable::updateByLiveLobbyTournamentObject(const LiveLobbyTournament& record)
{
    status = record.Status;
    status2 = rawValue(record.Status2);
    nbPlayerRegistered = record.NbPlayersRegistered;
    nbPlayersActive = record.NbPlayersActive;
    BlindIncreaseIn = record.BlindIncreaseIn;
    startIn = record.StartIn;
    registrationsStartIn = record.RegistrationsStartIn;
    breakIn = record.BreakIn;
    breakEndsIn = record.BreakEndIn;
    rebuyEndIn = record.ReBuyEndIn;
}

PlayerTournamentState LobbyTable::loadTournamentState() const
{
    using S = PlayerTournamentState;
    switch (status2) {
    case 2:
        return registered_ ? S::Registered : S::NotRegistered;
    case 3:
        if (!registered_)
            return S::NotRegistered;
        if (!eliminated_)
            return S::RegisteredAndPlaying;
        return canReEntry_ ? S::RegisteredAndEliminatedAndReEntry : S::RegisteredAndEliminated;
    case 4:
        if (!registered_)
            return S::NotRegistered;
        return eliminated_ ? S::RegisteredAndEliminated : S::RegisteredAndPlaying;
    case 5:
        return registered_ ? S::RegisteredAndEliminated : S::NotRegistered;
    default:
        return S::NotRegistered;
    }
}

void LobbyTable::applyTournamentState()
{
    if (!isTournament())
        return;
    const PlayerTournamentState state = loadTournamentState();
    if (state == tournamentState)
        return;
    tournamentState = state;
    postNotification(NotificationNames::tournamentInfoReceived);
}

bool LobbyTable::tournetRegisterButtonEnabled() const
{
    if (status2 == 2)
        return true;
    if (status2 == 3)
        return tournamentState == PlayerTournamentState::NotRegistered
            || tournamentState == PlayerTournamentState::RegisteredAndEliminatedAndReEntry;
    return false;
}

int LobbyTable::nextRegistrationValue() const
{
    if (status2 > 4 || status2 < 0)
        return 0;
    return !registered_ || tournamentState == PlayerTournamentState::RegisteredAndEliminatedAndReEntry ? 1 : 0;
}

void LobbyTable::applyNewTournamentInfo(const std::shared_ptr<TournamentInfo>& info, std::optional<qint64> userId)
{
    if (!info)
        return;
    if (info->NbPlayersRegistered == qint64(info->players.size())) {
        tourneyInfo = info;
    } else if (!tourneyInfo) {
        tourneyInfo = info;
        return;
    } else {
        // A partial record: known players are replaced in place, new ones
        // appended. The index keeps this linear for fields of thousands.
        auto& known = tourneyInfo->players;
        QHash<qint64, qsizetype> indexById;
        indexById.reserve(known.size());
        // Filled backwards so the first holder of a repeated id wins.
        for (qsizetype i = qsizetype(known.size()) - 1; i >= 0; --i)
            indexById[known[i]->IdPlayer] = i;
        for (const auto& player : info->players) {
            const auto found = indexById.constFind(player->IdPlayer);
            if (found != indexById.constEnd()) {
                known[*found] = player;
            } else {
                indexById.insert(player->IdPlayer, qsizetype(known.size()));
                known.push_back(player);
            }
            if (info->prizes)
                tourneyInfo->prizes = info->prizes;
        }
    }
    isImSitOnTheTable = tourneyInfo->playerWithId(userId) != nullptr;
}

void LobbyTable::sortPlayersForTournamentPreview()
{
    if (!tourneyInfo)
        return;
    using Player = std::shared_ptr<TournamentPlayer>;
    std::vector<Player> finished;
    QSet<qint64> finishedIds;
    for (const Player& player : tourneyInfo->players) {
        if (player->positionEnded != 0) {
            player->position = player->positionEnded;
            finished.push_back(player);
            finishedIds.insert(player->IdPlayer);
        }
    }
    std::stable_sort(finished.begin(), finished.end(),
                     [](const Player& a, const Player& b) { return a->position < b->position; });

    std::vector<Player> others;
    for (const Player& player : tourneyInfo->players) {
        if (player->positionEnded == 0 && !finishedIds.contains(player->IdPlayer))
            others.push_back(player);
    }
    std::stable_sort(others.begin(), others.end(), [](const Player& a, const Player& b) { return a->chips > b->chips; });
    qint64 place = 1;
    for (const Player& player : others)
        player->position = place++;

    finished.insert(finished.end(), others.begin(), others.end());
    std::stable_sort(finished.begin(), finished.end(),
                     [](const Player& a, const Player& b) { return a->position < b->position; });
    tourneyInfo->players = std::move(finished);
}

std::optional<qint64> LobbyTable::getMyPosition(std::optional<qint64> userId)
{
    sortPlayersForTournamentPreview();
    if (status2 != 3 && status2 != 4)
        return std::nullopt;
    if (const auto player = myPlayer(userId))
        return player->position;
    return std::nullopt;
}

std::shared_ptr<TournamentPlayer> LobbyTable::myPlayer(std::optional<qint64> userId) const
{
    return tourneyInfo ? tourneyInfo->playerWithId(userId) : nullptr;
}

qint64 LobbyTable::totalPlayingPlayers() const
{
    return tourneyInfo ? tourneyInfo->playersWithChips() : 0;
}

void LobbyTable::setMixTableVariantIndex(std::optional<qint64> value)
{
    mixTableVariantIndex_ = value;
    if (!mixTablesDetails)
        return;
    const auto& steps = mixTablesDetails->tables;
    if (!value || *value < 0 || *value >= qint64(steps.size())) {
        debugPrintPretty(this, QStringLiteral("Mixed-game step %1 ignored: the rotation has %2 steps")
                                   .arg(value ? QString::number(*value) : QStringLiteral("none"))
                                   .arg(steps.size()));
        return;
    }
    mixTablesDetails->currentVariant = steps[size_t(*value)].variant;
}

void LobbyTable::setMixTableCurrentHandIndex(std::optional<qint64> value)
{
    mixTableCurrentHandIndex_ = value;
    if (mixTablesDetails)
        mixTablesDetails->rotateIndex = value.value_or(0);
}

void LobbyTable::syncMixTableDetailsObjectWithSummary()
{
    if (!mixTableVariantIndex_ || !mixTablesDetails)
        return;
    const auto& steps = mixTablesDetails->tables;
    const qint64 index = *mixTableVariantIndex_;
    if (index < 0 || index >= qint64(steps.size())) {
        debugPrintPretty(this, QStringLiteral("Mixed-game step %1 not synced: the rotation has %2 steps")
                                   .arg(index)
                                   .arg(steps.size()));
        return;
    }
    const MixTableRotation& step = steps[size_t(index)];
    blind = step.blind;
    ante = step.ante;
    limit = step.limit;
}

} // namespace tessaly
