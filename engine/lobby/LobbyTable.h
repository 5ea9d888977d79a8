#pragma once

#include "engine/account/GameSpeedType.h"
#include "engine/foundation/Currency.h"
#include "engine/foundation/Variant2.h"
#include "engine/lobby/BountyRing.h"
#include "engine/lobby/LimitType.h"
#include "engine/lobby/LobbyModelType.h"
#include "engine/lobby/PlayerTournamentState.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <QMetaType>

namespace tessaly {

class GameStatus;
class JsonReader;
class LiveLobbyRing;
class LiveLobbyRingSelected;
class LiveLobbyTournament;
class LobbyExt;
class MixTablesDetails;
class TournamentInfo;
class TournamentPlayer;

// One entry of the lobby, whatever its game model: a cash table, a
// sit-and-go, a spin-and-go or a tournament. The same object is the summary
// of an open table, so entries are shared by reference and looked up by id.
//
// Amounts are integer minor units of the entry's currency; times are whole
// seconds unless a field says otherwise.
class LobbyTable {
public:
    explicit LobbyTable(const JsonReader& json);

    LobbyModelType modelType = LobbyModelType::ring;
    std::shared_ptr<LobbyExt> extra;
    std::optional<qint64> idSkin;
    double houseFeePercentage = 0;
    // Latest game status of an open table; the table manager keeps it.
    std::shared_ptr<GameStatus> gameStatus;
    // Buy-in limits, in big blinds.
    double takeSeatMin = 0;
    double takeSeatMax = 0;
    double takeSeatDefault = 0;
    // The small blind; the big blind is twice it.
    qint64 blind = 0;
    qint64 ante = 0;
    qint64 playerCount = 0;
    double satelliteAmount = 0;
    qint64 instanceNumber = 0;
    qint64 tableColor = 0;
    // Currency played; for tournaments the tournament-chip pseudo-currency.
    qint64 currency = 0;
    // Currency of the buy-in.
    std::optional<qint64> tournamentCurrency;
    qint64 status = 0;
    qint64 prizeGuaranteed = 0;
    bool rebuyCost = false;
    // Hours before the start at which registration opens.
    qint64 timeBeforeRegistration = 0;
    qint64 timeBeforeShow = 0;
    // Minutes per blind level.
    qint64 periodDuration = 0;
    // Raw value of the variant.
    qint64 variant = 0;
    // Starting stack; above 0 marks a tournament.
    qint64 tournamentStartupChips = 0;
    qint64 nbAddonUsed = 0;
    qint64 nbRebuyUsed = 0;
    qint64 reBuyPeriod = 0;
    qint64 reBuyThreshold = 0;
    qint64 reBuyNbLimit = 0;
    qint64 addOnPeriod = 0;
    // Blind levels of late registration.
    qint64 lateRegistrationPeriod = 0;
    qint64 lateRegistrationDuration = 0;
    qint64 tournamentNbSeatsPerTable = 0;
    bool isDoubleRebuy = false;
    QString descriptionExt;
    qint64 nbPlayerRegistered = 0;
    qint64 nbPlayersActive = 0;
    qint64 blindLevel = 0;
    qint64 blindStart = 0;
    qint64 BlindIncreaseIn = 0;
    bool hasPassword = false;
    bool isPlayersWithDepositOnly = false;
    bool isRestrictionOnlyPlayerWhoPaidRake = false;
    bool isInitialBuyFree = false;
    bool isImSitOnTheTable = false;
    BountyRing bountyRing = BountyRing::none;
    PlayerTournamentState tournamentState = PlayerTournamentState::None;
    bool isFast = false;
    // fast when the entry was read as fast, else medium.
    GameSpeedType gameSpeedType = GameSpeedType::medium;
    qint64 ticket = 0;
    bool onlyTicket = false;
    bool isFreeroll = false;
    bool isAccessLimited = false;
    bool isPrivate = false;
    // Raw value of the betting limit: 0, 1, 2 or 4.
    qint64 limit = 0;
    qint64 maxPlayers = 0;
    qint64 minPlayers = 0;
    // Raw value of the tournament status.
    qint64 status2 = 0;
    qint64 started = 0;
    qint64 waitingList = 0;
    qint64 options = 0;
    qint64 RebuyFee = 0;
    qint64 AddOnFee = 0;
    bool NoFeesOnRebuyAndAddOn = false;
    QString dateStarting;
    QString tournamentDescription;
    qint64 entryFee = 0;
    // Raw game model as sent.
    qint64 type = 0;
    qint64 breakIn = 0;
    qint64 breakEndsIn = 0;
    qint64 rebuyEndIn = 0;
    qint64 startIn = 0;
    std::shared_ptr<TournamentInfo> tourneyInfo;
    // The seat count as the server gives it; the lobby shows it so.
    qint64 seatsOnTable = 0;
    // A table has at most ten places: the table surface and the lobby's
    // preview lay out no more.
    static constexpr qint64 maxSeatsOnTable = 10;
    static constexpr qint64 minSeatsOnTable = 2;
    // The seat counts a table has: two to ten places.
    static constexpr bool isTableSize(qint64 seats) { return seats >= minSeatsOnTable && seats <= maxSeatsOnTable; }
    // Takes the server's seat count; one outside 0…maxSeatsOnTable goes to the log.
    void setSeatsOnTable(qint64 seats);
    // The seats a table window lays out and walks: the server's count within
    // 0…maxSeatsOnTable, so a claim of billions costs no more than ten.
    qint64 tableSeats() const { return std::clamp<qint64>(seatsOnTable, 0, maxSeatsOnTable); }
    // Table or tournament id; replayId marks the hand-replay pseudo-table.
    qint64 id = 0;
    bool hasAddon = false;
    bool canTip = false;
    qint64 registrationsStartIn = 0;
    qint64 registrationEndsIn = 0;
    // Bounty share in percent; above 0 marks a bounty tournament.
    qint64 Bounty = 0;
    qint64 BountyProgressive = 0;
    QStringList waitingListName;
    qint64 gameStartsIn = 0;
    bool isStraddle = false;
    qint64 averagePot = 0;
    std::optional<qint64> spinNGoMultiplier;
    std::shared_ptr<MixTablesDetails> mixTablesDetails;
    std::optional<qint64> mixTableTotalHands;
    std::shared_ptr<LiveLobbyRingSelected> liveLobbySelectedItem;

    static constexpr qint64 replayId = -11;

    // The name, and the key it sorts by: the name composed (NFC), kept with
    // it so sorting a large list never normalises text. Names sort by the
    // code points of their keys.
    const QString& name() const { return name_; }
    void setName(const QString& name);
    const QString& nameSortKey() const { return nameSortKey_; }

    // Assigning any of these refreshes the tournament state.
    bool registered() const { return registered_; }
    void setRegistered(bool value);
    bool eliminated() const { return eliminated_; }
    void setEliminated(bool value);
    bool canReEntry() const { return canReEntry_; }
    void setCanReEntry(bool value);

    // Assigning these keeps the mixed-game rotation in step.
    std::optional<qint64> mixTableVariantIndex() const { return mixTableVariantIndex_; }
    void setMixTableVariantIndex(std::optional<qint64> value);
    std::optional<qint64> mixTableCurrentHandIndex() const { return mixTableCurrentHandIndex_; }
    void setMixTableCurrentHandIndex(std::optional<qint64> value);

    bool isTournament() const { return tournamentStartupChips > 0; }
    bool isBountyTournament() const { return Bounty > 0; }
    bool rebuyEnabled() const { return reBuyNbLimit > 0; }
    bool canRebuy() const { return nbRebuyUsed < reBuyNbLimit; }
    // Held at the 64-bit bounds for counts whose difference would not fit.
    qint64 rebuysRemaining() const;
    bool tableFull() const { return playerCount == seatsOnTable; }
    // The variant; Texas hold'em for a code the client does not know.
    Variant2 newVariant() const;
    // Nothing for a limit code outside 0, 1, 2 and 4.
    std::optional<LimitType> limitType() const { return limitTypeFrom(limit); }
    bool showCheckmarkIcon() const;
    // The currencies of the skin's list that currency and tournamentCurrency
    // name; nothing when the list has none.
    std::optional<Currency> currencyVal() const;
    std::optional<Currency> tournamentCurrencyVal() const;

    // Whether the user's available balance covers the entry fee, counted in
    // the skin's current currency; false without one.
    bool hasEnoughtToRegister() const;
    // Whether the user holds the ticket this entry accepts.
    bool tournamentShowTicketOnRegister() const;

    // Makes the entry the pseudo-table of the hand replayer.
    void configureForReplayer(const Currency& currency);

    // Live lobby.
    void updateByLiveLobbyRingObject(const LiveLobbyRing& record);
    void updateByLiveLobbyRingSelectedObject(const std::shared_ptr<LiveLobbyRingSelected>& record,
                                             std::optional<qint64> userId);
    void applyLiveLobbyRing() {}
    void updateByLiveLobbyTournamentObject(const LiveLobbyTournament& record);

    // Tournament state.
    PlayerTournamentState loadTournamentState() const;
    void applyTournamentState();
    bool tournetRegisterButtonEnabled() const;
    int nextRegistrationValue() const;

    // Tournament details and players.
    void applyNewTournamentInfo(const std::shared_ptr<TournamentInfo>& info, std::optional<qint64> userId);
    void sortPlayersForTournamentPreview();
    std::optional<qint64> getMyPosition(std::optional<qint64> userId);
    // The user's place as the sorted players' list ranks him (finished
    // players by their place, the rest by chips), without sorting it.
    std::optional<qint64> placeInPlayersList(std::optional<qint64> userId) const;
    std::shared_ptr<TournamentPlayer> myPlayer(std::optional<qint64> userId) const;
    // Whether the user is in the tournament and plays there still: the
    // registration has him in it (the server's registration replies and the
    // client's own requests keep it), and no elimination or final place has
    // been told. The players' list is no word on it: merged from partial
    // records, it keeps a player who has left.
    bool stillPlaying() const { return registered_ && !eliminated_ && !finishedPlace_; }
    qint64 totalPlayingPlayers() const;
    // The place the server told the user he finished in (his tournament
    // result); nothing before.
    std::optional<qint64> finishedPlace() const { return finishedPlace_; }
    void setFinishedPlace(std::optional<qint64> place) { finishedPlace_ = place; }

    // Mixed-game rotation.
    void syncMixTableDetailsObjectWithSummary();

private:
    // One key of the entry's object; name receives the name.
    void read(int key, const JsonReader& value, QString& name);

    QString name_;
    QString nameSortKey_;
    bool registered_ = false;
    bool eliminated_ = false;
    std::optional<qint64> finishedPlace_;
    bool canReEntry_ = false;
    std::optional<qint64> mixTableVariantIndex_;
    std::optional<qint64> mixTableCurrentHandIndex_;
};

using LobbyTablePtr = std::shared_ptr<LobbyTable>;
using LobbyTableList = std::vector<LobbyTablePtr>;

} // namespace tessaly

Q_DECLARE_METATYPE(std::shared_ptr<tessaly::LobbyTable>)
