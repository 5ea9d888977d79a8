#pragma once

#include "engine/account/AccountType.h"
#include "engine/account/GatewayResponseInfo.h"
#include "engine/account/Gift.h"
#include "engine/account/PlayerLevelStatus.h"
#include "engine/account/Ticket.h"
#include "engine/account/User.h"
#include "engine/account/SpectatingTournament.h"
#include "engine/foundation/CasinoInfo.h"
#include "engine/foundation/Currency.h"
#include "engine/foundation/LoginScoped.h"
#include "engine/foundation/Setting.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tessaly {

class BetManager;

// Everything that belongs to the logged-in account: the user, balances per
// currency, rewards, watched tournaments and the payment gateways.
//
// Balances are integers, each map in the scale its rule fixes:
// available in hundredths of a currency unit (rounded half away from zero),
// on-tables in server units (1/multiplier), on-hold in whole currency units
// (cut toward zero) and points as the server counts them.
class UserManager final : public LoginScoped {
public:
    UserManager() = default;
    static UserManager& shared();

    // Login and identity.
    const std::optional<User>& currentUser() const { return currentUser_; }
    void setCurrentUser(std::optional<User> user);
    // Changes the stored user in place (a new avatar, new preferences) and
    // tells onUserStateChanged like a new assignment; nothing without a user.
    void updateCurrentUser(const std::function<void(User&)>& change);
    bool isLoggedIn() const { return currentUser_.has_value(); }
    bool isMyid(qint64 playerId) const { return currentUser_ && currentUser_->id == playerId; }
    // The logged-in user's id; nothing while nobody is logged in.
    std::optional<qint64> currentUserId() const
    {
        return currentUser_ ? std::optional<qint64>(currentUser_->id) : std::nullopt;
    }
    std::function<void(bool loggedIn)> onUserStateChanged;

    // Balances, written from a balance message in server units; a currency
    // the skin does not know changes nothing.
    void updateBalance(AccountType type, qint64 currencyId, qint64 amount);
    const QHash<qint64, qint64>& availableHundredths() const { return available_; }
    const QHash<qint64, qint64>& onTableUnits() const { return onTables_; }
    const QHash<qint64, qint64>& onHoldWhole() const { return onHold_; }
    const QHash<qint64, qint64>& pointsForCurrency() const { return points_; }
    void setAvailableHundredths(qint64 currencyId, qint64 hundredths);
    void setOnTableUnits(qint64 currencyId, qint64 units);
    void setOnHoldWhole(qint64 currencyId, qint64 whole);

    qint64 availableCurrencyFor(const Currency& currency) const { return available_.value(currency.id); }
    qint64 selectedCurrencyAvailable() const;
    qint64 selectedCurrencyOnTable() const;
    qint64 selectedCurrencyOnHold() const;
    qint64 selectedCurrencyPoints() const;
    QList<Gift> selectedCurrencyGifts() const;

    // "1,234.50 $": empty until any available balance has arrived.
    QString getAvailableStringFor(const Currency& currency) const;
    QString availableString() const;
    // "Available: " and the balance of the currency passed: a table in
    // another currency than the lobby's shows its own money.
    QString getAvailable(const Currency& currency) const;
    QString getOnTablesString() const;

    // Rewards.
    QList<Ticket> tickets;
    bool containsTicketWithID(qint64 id) const;
    // The site settings name a club skin (any but "Organic"); false before
    // the first "Settings" reply.
    bool hasClub() const;
    // Keeps the tickets of currencies the skin knows, in reply order.
    void handleTickets(const QList<Ticket>& received);
    const QHash<qint64, QList<Gift>>& giftsForCurrency() const { return gifts_; }
    // Replaces every gift with the reply's, grouped by currency; posts giftsReload.
    // Empties the gift lists without telling anyone: a "Gifts" reply does
    // this before it reads its payload.
    void clearGifts() { gifts_.clear(); }
    void handleGifts(const QList<Gift>& received);
    const QHash<qint64, PlayerLevelStatus>& playerLevels() const { return playerLevels_; }
    void handlePlayerLevelStatus(const PlayerLevelStatus& status);

    // The betting logic of every open table window; a table's entry leaves
    // with the table.
    std::vector<std::shared_ptr<BetManager>> betManagers;

    // Watched tournaments.
    const QList<SpectatingTournament>& spectatingTournaments() const { return spectating_; }
    void addSpectatingTournamentObject(const SpectatingTournament& entry);
    void removeSpectatingTournamentObject(const SpectatingTournament& entry);
    bool isSpectatingTournamentObject(const SpectatingTournament& entry) const;
    bool containsSpectatingForTournamentID(qint64 tourneyID) const;

    // The site settings of the last "Settings" reply; nothing before the
    // first. Kept at logout.
    std::optional<Setting> setting;
    // The casino games of the last "CasinosInfo" reply.
    QList<CasinoInfo> casinos;

    // Payment gateways of the last "GatewaysInfo" reply.
    QList<GatewayResponseInfo> withdrawResponse;
    QList<GatewayResponseInfo> depositResponse;

    // Answers that combine the skin with what the server sent later (site
    // settings, payment gateways), worked out afresh at every call.
    // Sign-up is possible when the site names an external page (even an empty
    // one) or the skin lists sign-up fields.
    bool registrationDisabled() const;
    // The site's external sign-up page; "" when there is none.
    QString registrationURL() const;
    bool depositEnabled() const;
    bool withdrawEnabled() const;
    QList<GatewayResponseInfo> depositOptions() const;
    QList<GatewayResponseInfo> getDepositOptions() const { return depositOptions(); }
    QList<GatewayResponseInfo> withdrawOptions() const;
    // The withdrawal gateways of the current currency, then those for every
    // currency; empty without a current currency.
    QList<GatewayResponseInfo> getWithdrawForCurrentCurrency() const;

    // Clears the local login in this order: gifts, points, tickets, the user,
    // pending add-on offers, lobby filters (reloadFilters), the lobby list,
    // open tables and the current table (currentTableChange), then the saved
    // settings' reset; then the engine ends the login (Engine::endLogin),
    // which takes what this list leaves. Sends nothing to the server.
    void logout();

    // Everything of the account's: the user, balances, gifts, points,
    // tickets, levels, watched tournaments, betting logic and the cashier's
    // gateways. The site settings and the casino list outlive a login.
    void endLogin() override;
    QStringList loginState() const override;

private:
    std::optional<User> currentUser_;
    QHash<qint64, qint64> available_;
    QHash<qint64, qint64> onTables_;
    QHash<qint64, qint64> onHold_;
    QHash<qint64, qint64> points_;
    QHash<qint64, QList<Gift>> gifts_;
    QHash<qint64, PlayerLevelStatus> playerLevels_;
    QList<SpectatingTournament> spectating_;
};

} // namespace tessaly
