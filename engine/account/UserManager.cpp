/*
 * Keeps the account's data in memory and turns it into amounts and texts for display. A balance
 * message enters through updateBalance, is converted to the scale of its map and announced by a
 * notification; the selectedCurrency getters read the maps back under the skin's current currency.
 * The user is announced through the onUserStateChanged callback instead. A login ends in two
 * stages: logout drops part of the data and hands over to the engine, and endLogin clears the
 * rest.
 */
#include "engine/account/UserManager.h"

#include "engine/account/AccountCallbacks.h"
#include "engine/account/CurrencyManager.h"
#include "engine/connection/AddonRebuyManager.h"
#include "engine/foundation/AmountText.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/SettingsKeys.h"
#include "engine/foundation/Skin.h"

#include <algorithm>

namespace tessaly {

namespace {

using Wide = __int128;

// Saturates instead of wrapping: the largest qint64 at multiplier 1 becomes a hundred times too
// big in hundredths and is stored as the qint64 maximum.
qint64 clampToInt64(Wide value)
{
    return qint64(std::clamp<Wide>(value, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()));
}

// amount ÷ multiplier in hundredths, halves away from zero: 12345 units of a
// currency of multiplier 1000 are 12.35.
qint64 hundredths(qint64 amount, qint64 multiplier)
{
    // A multiplier below 1 counts as 1, which also rules out a division by zero.
    const Wide divisor = multiplier < 1 ? 1 : multiplier;
    // Widened before the negation, because the smallest qint64 has no positive counterpart in 64
    // bits.
    const Wide magnitude = amount < 0 ? -Wide(amount) : Wide(amount);
    // Adding half the divisor before the cut rounds to nearest. For 12345 at 1000: (2469000 +
    // 1000) / 2000 = 1235. The sign is put back afterwards, so -12345 gives -1235.
    const Wide rounded = (magnitude * 200 + divisor) / (2 * divisor);
    return clampToInt64(amount < 0 ? -rounded : rounded);
}

// Integer division drops the fraction on both sides of zero: at multiplier 1000, 1999 gives 1 and
// -1999 gives -1.
qint64 wholeUnits(qint64 amount, qint64 multiplier)
{
    return multiplier < 1 ? amount : amount / multiplier;
}

std::optional<qint64> skinCurrencyId()
{
    const auto& current = Skin::shared().currency();
    return current ? std::optional<qint64>(current->id) : std::nullopt;
}

} // namespace

UserManager& UserManager::shared()
{
    return Engine::current().service<UserManager>();
}

// The user is stored before the callback runs, so a listener that asks currentUser() gets the new
// one. The callback also runs when the same user is set again.
void UserManager::setCurrentUser(std::optional<User> user)
{
    currentUser_ = std::move(user);
    if (onUserStateChanged)
        onUserStateChanged(currentUser_.has_value());
}

void UserManager::updateCurrentUser(const std::function<void(User&)>& change)
{
    if (!currentUser_)
        return;
    change(*currentUser_);
    if (onUserStateChanged)
        onUserStateChanged(true);
}

// One amount lands differently by type: 12345 at multiplier 1000 is stored as 1235 for cash, 12345
// on tables and 12 on hold.
void UserManager::updateBalance(AccountType type, qint64 currencyId, qint64 amount)
{
    const auto currency = Skin::shared().currencyWithID(currencyId);
    if (!currency)
        return;
    switch (type) {
    case AccountType::cash:
        setAvailableHundredths(currencyId, hundredths(amount, currency->multiplier));
        break;
    case AccountType::CashOnTable:
        setOnTableUnits(currencyId, amount);
        break;
    case AccountType::CashOnHold:
        setOnHoldWhole(currencyId, wholeUnits(amount, currency->multiplier));
        break;
    case AccountType::PointsToUnlock:
        points_.insert(currencyId, amount);
        // The profile shows the points beside the balances.
        postNotification(NotificationNames::availableChanged);
        break;
    // These two types are accepted but change no map and post nothing.
    case AccountType::CashIncome:
    case AccountType::CashToken:
        break;
    }
}

// Takes a value already in hundredths and, unlike updateBalance, does not ask whether the skin
// knows the currency. It posts even when the value is unchanged.
void UserManager::setAvailableHundredths(qint64 currencyId, qint64 value)
{
    available_.insert(currencyId, value);
    postNotification(NotificationNames::availableChanged);
}

void UserManager::setOnTableUnits(qint64 currencyId, qint64 units)
{
    onTables_.insert(currencyId, units);
    postNotification(NotificationNames::onTablesChanged);
}

void UserManager::setOnHoldWhole(qint64 currencyId, qint64 whole)
{
    // On-hold money has no notification of its own; it shares the one of the available balance.
    onHold_.insert(currencyId, whole);
    postNotification(NotificationNames::availableChanged);
}

// In hundredths. No current currency and no balance received for it both read as 0.
qint64 UserManager::selectedCurrencyAvailable() const
{
    const auto id = skinCurrencyId();
    return id ? available_.value(*id) : 0;
}

qint64 UserManager::selectedCurrencyOnTable() const
{
    const auto id = skinCurrencyId();
    return id ? onTables_.value(*id) : 0;
}

qint64 UserManager::selectedCurrencyOnHold() const
{
    const auto id = skinCurrencyId();
    return id ? onHold_.value(*id) : 0;
}

qint64 UserManager::selectedCurrencyPoints() const
{
    const auto id = skinCurrencyId();
    return id ? points_.value(*id) : 0;
}

QList<Gift> UserManager::selectedCurrencyGifts() const
{
    const auto id = skinCurrencyId();
    return id ? gifts_.value(*id) : QList<Gift>{};
}

QString UserManager::getAvailableStringFor(const Currency& currency) const
{
    // Empty only while no currency at all has a balance; after that, a currency without an entry
    // of its own is shown as zero.
    if (available_.isEmpty())
        return QString();
    // The divisor is 100 because this map holds hundredths, whatever the currency's multiplier.
    QString text = AmountText::units(availableCurrencyFor(currency), 100, currency.decimalsVisible, false, true);
    if (!Skin::shared().config().hideCurrency)
        text += AmountText::symbolSuffix(currency);
    return text;
}

QString UserManager::availableString() const
{
    const auto& current = Skin::shared().currency();
    return current ? getAvailableStringFor(*current) : QString();
}

QString UserManager::getAvailable(const Currency& currency) const
{
    return clean(QStringLiteral("LABEL.AVAILABLE")) + QStringLiteral(": ") + getAvailableStringFor(currency);
}

QString UserManager::getOnTablesString() const
{
    const auto& current = Skin::shared().currency();
    if (onTables_.isEmpty() || !current)
        return QString();
    const Currency& shown = CurrencyManager::shared().currentExchangingCurrency();
    // On-table amounts are still in server units, so the divisor is the multiplier of the same
    // currency the amount is read for. Only the number of decimals comes from the exchanging
    // currency.
    return AmountText::units(selectedCurrencyOnTable(), current->multiplier, shown.decimalsVisible, false, true);
}

bool UserManager::containsTicketWithID(qint64 id) const
{
    return std::any_of(tickets.cbegin(), tickets.cend(), [id](const Ticket& ticket) { return ticket.id == id; });
}

bool UserManager::hasClub() const
{
    // The comparison is exact, including case; settings without a skin name count as no club.
    return setting && setting->skin && *setting->skin != u"Organic";
}

// Replaces the whole list, so a reply without a ticket in a known currency leaves it empty. No
// notification is posted from here.
void UserManager::handleTickets(const QList<Ticket>& received)
{
    const Skin& skin = Skin::shared();
    QList<Ticket> kept;
    for (const Ticket& ticket : received) {
        if (skin.currencyWithID(ticket.currency))
            kept.append(ticket);
    }
    tickets = kept;
}

void UserManager::handleGifts(const QList<Gift>& received)
{
    gifts_.clear();
    const auto groups = Gift::groupByCurrency(received);
    // Set for an empty reply too, and before the post, so observers of giftsReload find both the
    // flag and the new gifts in place.
    Settings::shared().setValue(SettingsKeys::successGift, true);
    gifts_ = groups;
    postNotification(NotificationNames::giftsReload);
}

// A status for another player, or one that arrives with nobody logged in, is dropped. Each
// currency keeps its latest status only.
void UserManager::handlePlayerLevelStatus(const PlayerLevelStatus& status)
{
    if (!currentUser_ || status.playerID != currentUser_->id)
        return;
    if (status.levelUp)
        debugPrintPretty(this, QStringLiteral("Level Up!"));
    playerLevels_.insert(status.currencyId, status);
    postNotification(NotificationNames::playerLevelChange);
}

void UserManager::addSpectatingTournamentObject(const SpectatingTournament& entry)
{
    // Keeps equal entries out, which is why removing a single match is enough later.
    if (!spectating_.contains(entry))
        spectating_.append(entry);
}

void UserManager::removeSpectatingTournamentObject(const SpectatingTournament& entry)
{
    spectating_.removeOne(entry);
}

bool UserManager::isSpectatingTournamentObject(const SpectatingTournament& entry) const
{
    return spectating_.contains(entry);
}

// Matches on the tournament id alone, where isSpectatingTournamentObject needs the whole entry to
// be equal.
bool UserManager::containsSpectatingForTournamentID(qint64 tourneyID) const
{
    return std::any_of(spectating_.cbegin(), spectating_.cend(),
                       [tourneyID](const SpectatingTournament& entry) { return entry.tourneyID == tourneyID; });
}

void UserManager::logout()
{
    gifts_.clear();
    points_.clear();
    tickets.clear();
    // Listeners are told here that nobody is logged in. Gifts, points and tickets are already gone
    // by then, but the other balances stay until endLogin.
    setCurrentUser(std::nullopt);
    AddonRebuyManager::shared().removeAll();
    if (const auto& cleared = Engine::current().service<AccountCallbacks>().userCleared)
        cleared();
    // Reset after the callbacks above, so they can still read the saved settings.
    Settings::shared().resetUserDefaults();
    Engine::current().endLogin();
}

void UserManager::endLogin()
{
    // After logout() the user is already gone; the test keeps listeners from being told a second
    // time.
    if (currentUser_)
        setCurrentUser(std::nullopt);
    // What was held is noted before clearing, and the posts wait until everything is empty. An
    // observer thus never reads a half-cleared account, and nothing is posted for data that was
    // not there.
    const bool hadBalances = !available_.isEmpty() || !onHold_.isEmpty() || !points_.isEmpty();
    const bool hadOnTables = !onTables_.isEmpty();
    const bool hadGifts = !gifts_.isEmpty();
    const bool hadLevels = !playerLevels_.isEmpty();
    available_.clear();
    onTables_.clear();
    onHold_.clear();
    points_.clear();
    gifts_.clear();
    tickets.clear();
    playerLevels_.clear();
    spectating_.clear();
    // Releases only this list's share of each betting object; one still held elsewhere lives on.
    betManagers.clear();
    withdrawResponse.clear();
    depositResponse.clear();
    if (hadBalances)
        postNotification(NotificationNames::availableChanged);
    if (hadOnTables)
        postNotification(NotificationNames::onTablesChanged);
    if (hadGifts)
        postNotification(NotificationNames::giftsReload);
    if (hadLevels)
        postNotification(NotificationNames::playerLevelChange);
}

// Names each store that endLogin clears, so the list is empty right after it. A new per-login
// member needs a line in both methods. The user appears by id only.
QStringList UserManager::loginState() const
{
    QStringList kept;
    if (currentUser_)
        kept << QStringLiteral("user %1").arg(currentUser_->id);
    const auto note = [&kept](bool held, const char* what) {
        if (held)
            kept << QString::fromLatin1(what);
    };
    note(!available_.isEmpty(), "available balances");
    note(!onTables_.isEmpty(), "balances on tables");
    note(!onHold_.isEmpty(), "balances on hold");
    note(!points_.isEmpty(), "points");
    note(!gifts_.isEmpty(), "gifts");
    note(!tickets.isEmpty(), "tickets");
    note(!playerLevels_.isEmpty(), "levels");
    note(!spectating_.isEmpty(), "watched tournaments");
    note(!betManagers.empty(), "betting logic");
    note(!withdrawResponse.isEmpty() || !depositResponse.isEmpty(), "payment gateways");
    return kept;
}

bool UserManager::registrationDisabled() const
{
    if (setting && setting->RegistrationUrl)
        return false;
    return Skin::shared().config().registerFields.isEmpty();
}

// An absent address and an empty one look the same here; registrationDisabled tells them apart.
QString UserManager::registrationURL() const
{
    return setting ? setting->RegistrationUrl.value_or(QString()) : QString();
}

bool UserManager::depositEnabled() const
{
    return !depositResponse.isEmpty();
}

// Gateways alone are not enough, as they are for deposits: the skin's compileEnterprise must be on
// too.
bool UserManager::withdrawEnabled() const
{
    return !withdrawResponse.isEmpty() && Skin::shared().config().compileEnterprise;
}

QList<GatewayResponseInfo> UserManager::depositOptions() const
{
    return depositResponse;
}

QList<GatewayResponseInfo> UserManager::withdrawOptions() const
{
    return withdrawResponse;
}

QList<GatewayResponseInfo> UserManager::getWithdrawForCurrentCurrency() const
{
    return currentCurrencyGateways(withdrawResponse);
}

} // namespace tessaly
