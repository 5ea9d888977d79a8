/*
 * Builds a lobby entry from the server's JSON and keeps it current from live records and
 * mixed-game steps. The constructor first copies each listed key into its field through read and
 * only then works out values that depend on several fields, since the keys may come in any order.
 * Registration flags and status2 are boiled down to one tournamentState; changing a flag through
 * its setter recomputes the state and posts a notification when it differs. Detailed tournament
 * records are merged into tourneyInfo, from which the player's place is read. The mixed-game
 * methods keep a step index and copy that step's values into the entry.
 */
#include "engine/lobby/LobbyTable.h"

#include "engine/account/UserManager.h"
#include "engine/foundation/JsonFields.h"
#include "engine/foundation/JsonReader.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Skin.h"
#include "engine/lobby/LiveLobbyRing.h"
#include "engine/lobby/LiveLobbyRingSelected.h"
#include "engine/lobby/LiveLobbyTournament.h"
#include "engine/lobby/LobbyExt.h"
#include "engine/lobby/MixTablesDetails.h"
#include "engine/lobby/TournamentInfo.h"

#include <QHash>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <limits>

namespace tessaly {

namespace {

// Every key an entry reads. A lobby list reply holds tens of thousands of
// entries: the keys are found in one pass over each entry.
#define LOBBY_TABLE_KEYS(X) \
    X(Ext) X(BountyRing) X(AveragePot) X(IsAccessLimited) X(IdSkin) X(TakeSeatMin) X(TakeSeatMax) X(Ante) \
    X(DescriptionExt) X(TakeSeatDefault) X(options) X(HouseFeePercentage) X(Blind) X(BlindStart) \
    X(PlayerCount) X(SatelliteAmount) X(InstanceNumber) X(Color) X(Currency) X(Status) X(Status2) \
    X(PrizeGuaranteed) X(rebuyCost) X(TimeBeforeRegistration) X(TimeBeforeShow) X(PeriodDuration) X(Variant2) \
    X(TournamentStartupChips) X(NbAddonUsed) X(AddOnPeriod) X(HasAddOn) X(NbRebuyUsed) X(ReBuyNbLimit) \
    X(ReBuyPeriod) X(ReBuyThreshold) X(DoubleRebuy) X(LateRegistrationPeriod) X(TournamentNbSeatsPerTable) \
    X(NbPlayerRegistered) X(NbPlayersActive) X(BlindLevel) X(HasPassword) X(PlayersWithDepositOnly) \
    X(RestrictionOnlyPlayerWhoPaidRake) X(InitialBuyFree) X(ImSitOnTheTable) X(ImRegistered) X(ImEliminated) \
    X(IsFast) X(Freeroll) X(OptionNoFeesOnRebuyAndAddOn) X(Private) X(BlindIncreaseIn) X(Started) \
    X(WaitingList) X(Limit) X(MaxPlayers) X(MinPlayers) X(Name) X(DateStarting) X(Description) X(EntryFee) \
    X(Type) X(Id) X(RebuyFee) X(AddOnFee) X(BreakIn) X(BreakEndIn) X(StartIn) X(Ticket) X(CanTip) \
    X(OptionOnlyTicket) X(ReBuyEndIn) X(RegistrationEndIn) X(Bounty) X(BountyProgressive) X(IsStraddle) \
    X(CanReEntry) X(RegistrationsStartIn) X(SpinNGoMultiplier)

namespace K {
// This enum and the name list in entryKeys expand the same macro, so a key's position in the list
// is its K value. A new key needs an entry in the macro and a case in read, with no second list to
// keep in step.
enum : int {
#define LOBBY_TABLE_KEY(name) name,
    LOBBY_TABLE_KEYS(LOBBY_TABLE_KEY)
#undef LOBBY_TABLE_KEY
};
} // namespace K

// An entry holds about a third of the keys: each key it holds is looked up
// once, and the absent ones cost nothing.
const JsonFields::Keys& entryKeys()
{
#define LOBBY_TABLE_KEY(name) #name,
    static const JsonFields::Keys keys{LOBBY_TABLE_KEYS(LOBBY_TABLE_KEY)};
#undef LOBBY_TABLE_KEY
    return keys;
}

#undef LOBBY_TABLE_KEYS

} // namespace

LobbyTable::LobbyTable(const JsonReader& entry)
{
    QString name;
    JsonFields::forEachListed(entryKeys(), entry, [this, &name](int key, const JsonReader& value) { read(key, value, name); });
    // Readings that depend on others, and absent keys' defaults where they
    // differ from the members' own.
    if (blind == 0)
        blind = blindStart;
    // Copied before the block below can overwrite currency with the tournament id, so the entry
    // keeps the currency the server sent.
    tournamentCurrency = currency;
    lateRegistrationDuration = lateRegistrationPeriod;
    gameSpeedType = isFast ? GameSpeedType::fast : GameSpeedType::medium;
    setName(name);

    // A seat count below 1 falls back to maxPlayers: 0 per table with maxPlayers 9 gives 9.
    setSeatsOnTable(tournamentNbSeatsPerTable >= 1 ? tournamentNbSeatsPerTable : maxPlayers);
    switch (type) {
    case 2: modelType = LobbyModelType::sng; break;
    case 4: modelType = LobbyModelType::tourney; break;
    case 16: modelType = LobbyModelType::spinNGo; break;
    default: modelType = LobbyModelType::ring; break;
    }
    if (tournamentStartupChips > 0) {
        currency = Currency::tournamentId;
        // By now status2 and the registration flags have been read, so the state is worked out
        // once from their final values.
        applyTournamentState();
    }
}

void LobbyTable::setSeatsOnTable(qint64 seats)
{
    // Stored before tableSeats() is asked. A mismatch is only logged, and seatsOnTable keeps the
    // claimed number.
    seatsOnTable = seats;
    if (tableSeats() != seats)
        debugPrintPretty(this, QStringLiteral("Table %1 claims %2 seats: its window lays out %3").arg(id).arg(seats).arg(tableSeats()));
}

// Handles one key at a time and combines no fields, because the others may not have been read yet.
// An absent key leaves the member's default in place. The name goes back to the constructor, which
// stores it through setName.
void LobbyTable::read(int key, const JsonReader& value, QString& name)
{
    switch (key) {
    case K::Ext:
        if (value.isObject())
            extra = std::make_shared<LobbyExt>(value);
        break;
    case K::BountyRing:
        bountyRing = bountyRingFrom(value.toOptionalInt().value_or(0)).value_or(BountyRing::none);
        break;
    case K::AveragePot: averagePot = value.toInt(); break;
    case K::IsAccessLimited: isAccessLimited = value.toBool(); break;
    // Kept optional, so an entry without a value can be told from one that sent 0.
    case K::IdSkin: idSkin = value.toOptionalInt(); break;
    case K::TakeSeatMin: takeSeatMin = value.toDouble(); break;
    case K::TakeSeatMax: takeSeatMax = value.toDouble(); break;
    case K::Ante: ante = value.toInt(); break;
    case K::DescriptionExt: descriptionExt = value.toText(); break;
    case K::TakeSeatDefault: takeSeatDefault = value.toDouble(); break;
    case K::options: options = value.toInt(); break;
    case K::HouseFeePercentage: houseFeePercentage = value.toDouble(); break;
    case K::Blind: blind = value.toInt(); break;
    case K::BlindStart: blindStart = value.toInt(); break;
    case K::PlayerCount: playerCount = value.toInt(); break;
    case K::SatelliteAmount: satelliteAmount = value.toDouble(); break;
    case K::InstanceNumber: instanceNumber = value.toInt(); break;
    case K::Color: tableColor = value.toInt(); break;
    case K::Currency: currency = value.toInt(); break;
    case K::Status: status = value.toInt(); break;
    case K::Status2: status2 = value.toInt(); break;
    case K::PrizeGuaranteed: prizeGuaranteed = value.toInt(); break;
    case K::rebuyCost: rebuyCost = value.toBool(); break;
    case K::TimeBeforeRegistration: timeBeforeRegistration = value.toInt(); break;
    case K::TimeBeforeShow: timeBeforeShow = value.toInt(); break;
    case K::PeriodDuration: periodDuration = value.toInt(); break;
    case K::Variant2: variant = value.toInt(); break;
    case K::TournamentStartupChips: tournamentStartupChips = value.toInt(); break;
    case K::NbAddonUsed: nbAddonUsed = value.toInt(); break;
    case K::AddOnPeriod: addOnPeriod = value.toInt(); break;
    case K::HasAddOn: hasAddon = value.toBool(); break;
    case K::NbRebuyUsed: nbRebuyUsed = value.toInt(); break;
    case K::ReBuyNbLimit: reBuyNbLimit = value.toInt(); break;
    case K::ReBuyPeriod: reBuyPeriod = value.toInt(); break;
    case K::ReBuyThreshold: reBuyThreshold = value.toInt(); break;
    case K::DoubleRebuy: isDoubleRebuy = value.toBool(); break;
    case K::LateRegistrationPeriod: lateRegistrationPeriod = value.toInt(); break;
    case K::TournamentNbSeatsPerTable: tournamentNbSeatsPerTable = value.toInt(); break;
    case K::NbPlayerRegistered: nbPlayerRegistered = value.toInt(); break;
    case K::NbPlayersActive: nbPlayersActive = value.toInt(); break;
    case K::BlindLevel: blindLevel = value.toInt(); break;
    case K::HasPassword: hasPassword = value.toBool(); break;
    case K::PlayersWithDepositOnly: isPlayersWithDepositOnly = value.toBool(); break;
    case K::RestrictionOnlyPlayerWhoPaidRake: isRestrictionOnlyPlayerWhoPaidRake = value.toBool(); break;
    case K::InitialBuyFree: isInitialBuyFree = value.toBool(); break;
    case K::ImSitOnTheTable: isImSitOnTheTable = value.toBool(); break;
    // Written directly, as are eliminated_ and canReEntry_: their setters would work out the state
    // while status2 may still be unread.
    case K::ImRegistered: registered_ = value.toBool(); break;
    case K::ImEliminated: eliminated_ = value.toBool(); break;
    case K::IsFast: isFast = value.toBool(); break;
    case K::Freeroll: isFreeroll = value.toBool(); break;
    case K::OptionNoFeesOnRebuyAndAddOn: NoFeesOnRebuyAndAddOn = value.toBool(); break;
    case K::Private: isPrivate = value.toBool(); break;
    case K::BlindIncreaseIn: BlindIncreaseIn = value.toInt(); break;
    case K::Started: started = value.toInt(); break;
    case K::WaitingList: waitingList = value.toInt(); break;
    case K::Limit: limit = value.toInt(); break;
    case K::MaxPlayers: maxPlayers = value.toInt(); break;
    case K::MinPlayers: minPlayers = value.toInt(); break;
    case K::Name: name = value.toText(); break;
    case K::DateStarting: dateStarting = value.toText(); break;
    case K::Description: tournamentDescription = value.toText(); break;
    case K::EntryFee: entryFee = value.toInt(); break;
    case K::Type: type = value.toInt(); break;
    case K::Id: id = value.toInt(); break;
    case K::RebuyFee: RebuyFee = value.toInt(); break;
    case K::AddOnFee: AddOnFee = value.toInt(); break;
    case K::BreakIn: breakIn = value.toInt(); break;
    case K::BreakEndIn: breakEndsIn = value.toInt(); break;
    case K::StartIn: startIn = value.toInt(); break;
    case K::Ticket: ticket = value.toInt(); break;
    case K::CanTip: canTip = value.toBool(); break;
    case K::OptionOnlyTicket: onlyTicket = value.toBool(); break;
    case K::ReBuyEndIn: rebuyEndIn = value.toInt(); break;
    case K::RegistrationEndIn: registrationEndsIn = value.toInt(); break;
    case K::Bounty: Bounty = value.toInt(); break;
    case K::BountyProgressive: BountyProgressive = value.toInt(); break;
    case K::IsStraddle: isStraddle = value.toBool(); break;
    case K::CanReEntry: canReEntry_ = value.toBool(); break;
    case K::RegistrationsStartIn: registrationsStartIn = value.toInt(); break;
    case K::SpinNGoMultiplier: spinNGoMultiplier = value.toOptionalInt(); break;
    }
}

void LobbyTable::setName(const QString& name)
{
    name_ = name;
    // Below U+0300 every text is already composed: most names skip the
    // normalisation and share the name's text (a lobby list holds tens of
    // thousands of them).
    const bool composed = std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x300; });
    // Normalising makes an accented letter sort alike in both spellings: U+0065 U+0301 becomes
    // U+00E9. name_ keeps the text as it was given.
    nameSortKey_ = composed ? name : name.normalized(QString::NormalizationForm_C);
}

// This setter and the two below store their flag first, because applyTournamentState reads it.
// They call it even for an unchanged value; the comparison there stops a needless notification.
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
    // For a tournament the mark follows tournamentState, so an eliminated player who can re-enter
    // loses it while one who can't keeps it. Other models use the seat flag.
    if (modelType == LobbyModelType::tourney)
        return tournamentState != PlayerTournamentState::NotRegistered
            && tournamentState != PlayerTournamentState::RegisteredAndEliminatedAndReEntry;
    return isImSitOnTheTable;
}

qint64 LobbyTable::rebuysRemaining() const
{
    qint64 remaining = 0;
    // The result isn't held at zero: limit 3 with 1 used gives 2, with 5 used gives -2. The
    // subtraction can only overflow upwards when nbRebuyUsed is negative, so its sign picks which
    // end of the range to return.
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
    // currency may hold the tournament id by now, so the real currency is looked up from its own
    // field.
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
    // At least 1, since a multiplier of 0 would make the left side 0 and refuse any positive fee
    // whatever the balance. With 1050 available, multiplier 100 and fee 1000 the test is 105000 >=
    // 100000, so 10.50 covers 10.00.
    const __int128 multiplier = std::max<qint64>(current->multiplier, 1);
    return available * multiplier >= __int128(entryFee) * 100;
}

bool LobbyTable::tournamentShowTicketOnRegister() const
{
    return UserManager::shared().containsTicketWithID(ticket);
}

void LobbyTable::configureForReplayer(const Currency& replayCurrency)
{
    // Goes through setName so that the sort key changes along with the name.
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
    // The record is kept whole so that LobbyList::setTables can hand it to the entry that replaces
    // this one. The names and the seat flag are taken out of it here, the flag for the given user.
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
    // status2 decides which flags count. Registered, eliminated and able to re-enter gives the
    // re-entry state at 3 but plain elimination at 4, where canReEntry_ is ignored. At 2
    // elimination is ignored, and at 5 a registered player counts as eliminated whatever the flag
    // says.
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
    // Also covers 0, 1 and numbers above 5, even for a registered player.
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
    // Stored before posting, so a listener that reads the entry sees the new state.
    tournamentState = state;
    postNotification(NotificationNames::tournamentInfoReceived);
}

bool LobbyTable::tournetRegisterButtonEnabled() const
{
    // At 2 the button is on whether the player is registered or not. At 3 it is on only for
    // someone not registered, or eliminated and able to re-enter. Other values turn it off.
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
    // The whole "or" is the condition of the ?: here. A registered player gets 0, but one
    // eliminated with re-entry open gets 1, like an unregistered player.
    return !registered_ || tournamentState == PlayerTournamentState::RegisteredAndEliminatedAndReEntry ? 1 : 0;
}

void LobbyTable::applyNewTournamentInfo(const std::shared_ptr<TournamentInfo>& info, std::optional<qint64> userId)
{
    if (!info)
        return;
    // As many players as are registered means a complete list, which replaces the old record
    // outright.
    if (info->NbPlayersRegistered == qint64(info->players.size())) {
        tourneyInfo = info;
    } else if (!tourneyInfo) {
        // With nothing to merge into yet, the partial record becomes the base for later ones, and
        // the seat flag stays as it was.
        tourneyInfo = info;
        return;
    } else {
        // A partial record: known players are replaced in place, new ones
        // appended. The index keeps this linear for fields of thousands.
        auto& known = tourneyInfo->players;
        // Merging changes the stored record in place, so any other holder of that pointer sees the
        // change. For known ids 7, 9, 7 the index maps 7 to slot 0 and 9 to slot 1: an incoming 9
        // replaces slot 1, and an incoming 12 is appended at slot 3.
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
                // The slot is read before push_back grows the list. Indexing it makes a repeat of
                // the id in the same record replace this player instead of adding another.
                indexById.insert(player->IdPlayer, qsizetype(known.size()));
                known.push_back(player);
            }
            if (info->prizes)
                tourneyInfo->prizes = info->prizes;
        }
    }
    isImSitOnTheTable = tourneyInfo->playerWithId(userId) != nullptr;
}

// Rebuilds the player list in place order and writes position into the shared player objects.
// Finished players keep the place they ended in; the rest are numbered from 1 by chips. With
// places 3 and 4 taken and chips 500 and 900 left, 900 gets 1 and 500 gets 2, and the list runs
// 900, 500, third, fourth.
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
        // A player listed both as finished and as still in is kept only as finished, so the
        // rebuilt list can be shorter.
        if (player->positionEnded == 0 && !finishedIds.contains(player->IdPlayer))
            others.push_back(player);
    }
    std::stable_sort(others.begin(), others.end(), [](const Player& a, const Player& b) { return a->chips > b->chips; });
    qint64 place = 1;
    for (const Player& player : others)
        player->position = place++;

    // Finished players go in front before the stable sort, so on an equal position they stay ahead
    // of those still in.
    finished.insert(finished.end(), others.begin(), others.end());
    std::stable_sort(finished.begin(), finished.end(),
                     [](const Player& a, const Player& b) { return a->position < b->position; });
    tourneyInfo->players = std::move(finished);
}

std::optional<qint64> LobbyTable::getMyPosition(std::optional<qint64> userId)
{
    // Needed first, because it fills in position for players still in. It reorders the list even
    // when status2 then rules out an answer.
    sortPlayersForTournamentPreview();
    if (status2 != 3 && status2 != 4)
        return std::nullopt;
    if (const auto player = myPlayer(userId))
        return player->position;
    return std::nullopt;
}

// Finds the place without sorting or writing positions, by counting the players still in who are
// ahead. With 500 chips against 900, 500 listed earlier, 500 listed later and 300, two are ahead
// and the place is 3.
std::optional<qint64> LobbyTable::placeInPlayersList(std::optional<qint64> userId) const
{
    const auto me = myPlayer(userId);
    if (!me)
        return std::nullopt;
    if (me->positionEnded != 0)
        return me->positionEnded;
    // Ties keep the list's order, as its stable sort does.
    qint64 place = 1;
    bool meSeen = false;
    for (const auto& player : tourneyInfo->players) {
        if (player == me) {
            meSeen = true;
            continue;
        }
        if (player->positionEnded == 0 && (player->chips > me->chips || (player->chips == me->chips && !meSeen)))
            ++place;
    }
    return place;
}

std::shared_ptr<TournamentPlayer> LobbyTable::myPlayer(std::optional<qint64> userId) const
{
    // A non-null result also means tourneyInfo is set, which placeInPlayersList relies on when it
    // walks the players.
    return tourneyInfo ? tourneyInfo->playerWithId(userId) : nullptr;
}

qint64 LobbyTable::totalPlayingPlayers() const
{
    return tourneyInfo ? tourneyInfo->playersWithChips() : 0;
}

void LobbyTable::setMixTableVariantIndex(std::optional<qint64> value)
{
    // Stored before any check, even with no details yet or an index out of range, so the later
    // sync has to test the range itself. With 3 steps, 0 to 2 set currentVariant; 3 is logged and
    // leaves it alone.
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
    // Without a hand index the details go back to 0, while the member itself stays empty.
    if (mixTablesDetails)
        mixTablesDetails->rotateIndex = value.value_or(0);
}

// Copies the stakes of the stored step into the entry, where the Stakes and Limit columns sort by
// blind and limit. Call it once the variant index and mixTablesDetails are both set; if either is
// missing it does nothing.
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
