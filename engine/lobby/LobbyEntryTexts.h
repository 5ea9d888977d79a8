#pragma once

#include "engine/lobby/TournamentStatus.h"

#include <QString>

#include <optional>

namespace tessaly {

class LobbyTable;
struct Currency;

// The short plain texts every screen shows for a lobby entry: stakes, fees,
// prizes, timing and status. An entry whose currency the skin does not list
// gets empty amount texts rather than wrong ones.
class LobbyEntryTexts {
public:
    explicit LobbyEntryTexts(const LobbyTable& table) : table_(table) {}

    QString getStakes() const;
    QString getBlindsText() const;
    QString getBuyInRange() const;
    // Freeroll, first buy-in free, ticket only, or the fee.
    QString getBuyInText() const;
    QString getFeeString() const;
    QString getPrizePool() const;
    QString getGTDString() const;
    QString getReentryFeeString() const;
    QString rebuyFeeString() const;
    QString addonFeeString() const;
    QString reentryString() const;
    QString getBlindMinutes() const;
    QString getLateRegistrationString() const;
    // Countdowns to the start, the close and the opening of registration.
    QString timeStringStartingIn() const;
    QString timeLateRegistrationEnding() const;
    QString announcedRegistrationStarted() const;

    // Canceled for any status outside the known stages.
    TournamentStatus getStatus() const;
    QString getStatusString() const;
    // The schedule column: the countdown to the start before it, else the state.
    QString getSchedulerForData() const;
    QString tournamentRegisterButtonTitle() const;
    // The one-line description a table window is titled with.
    QString generateTableInfoLabel() const;

private:
    // The buy-in label without its fee fallback; empty when the fee applies.
    QString freeEntryLabel() const;
    std::optional<Currency> feeCurrency() const;

    const LobbyTable& table_;
};

} // namespace tessaly
