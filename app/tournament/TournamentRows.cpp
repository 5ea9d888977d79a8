/*
 * Turns engine records into the text rows and the countdown line that the tournament window shows.
 * The functions keep no state of their own, though the results also depend on the current language
 * and skin. A row carries an id, its texts in column order and, where the list needs them, the
 * user's own mark and a button title. The order of the texts has to match the titles of the header
 * above the list.
 */
#include "app/tournament/TournamentRows.h"

#include "app/tournament/TournamentTablesDelegate.h"
#include "engine/foundation/AmountText.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/ServerText.h"
#include "engine/foundation/Skin.h"
#include "engine/lobby/LobbyEntryTexts.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/lobby/TournamentPlayer.h"
#include "engine/lobby/TournamentPrize.h"
#include "engine/lobby/TournamentTable.h"
#include "engine/table/BlindInformation.h"

#include <cmath>
#include <limits>

namespace varnel {

using tessaly::TournamentStatus;

// countdownText asks this too, so the rule on which types have a timer is kept in one place.
bool TournamentRows::hasCountdown(const tessaly::LobbyTable& entry)
{
    return entry.modelType != tessaly::LobbyModelType::sng && entry.modelType != tessaly::LobbyModelType::spinNGo;
}

QString TournamentRows::countdownText(const tessaly::LobbyTable& entry)
{
    if (!hasCountdown(entry))
        return {};
    const tessaly::LobbyEntryTexts texts(entry);
    // Each stage with a deadline has its own sentence and its own time. The time replaces "#time"
    // inside the translated text, so a translation may put it anywhere; a text without that mark
    // is shown unchanged.
    switch (texts.getStatus()) {
    case TournamentStatus::Announced:
        return tessaly::clean(QStringLiteral("TEXT.COUNTDOWN.REGISTRATION"))
            .replace(QStringLiteral("#time"), texts.announcedRegistrationStarted());
    case TournamentStatus::RegistrationOpen:
        return tessaly::clean(QStringLiteral("TEXT.COUNTDOWN.START")).replace(QStringLiteral("#time"), texts.timeStringStartingIn());
    case TournamentStatus::RunningWithLateRegistration:
        return tessaly::clean(QStringLiteral("TEXT.COUNTDOWN.LATEREGISTRATION"))
            .replace(QStringLiteral("#time"), texts.timeLateRegistrationEnding());
    default:
        return {};
    }
}

std::optional<tessaly::Currency> TournamentRows::moneyCurrency(const tessaly::LobbyTable& entry)
{
    // The tournament's own currency wins. The skin's may be missing as well, so callers have to
    // cope with an empty result, as prizeAmount does.
    if (auto own = entry.tournamentCurrencyVal())
        return own;
    return tessaly::Skin::shared().currency();
}

QString TournamentRows::prizeAmount(qint64 amount, const std::optional<tessaly::Currency>& currency)
{
    // With no currency there is no way to scale the amount or choose a symbol, so the bare number
    // is written: 25000 reads "25000".
    if (!currency)
        return QString::number(amount);
    return tessaly::AmountText::units(amount, *currency, false, true) + tessaly::AmountText::symbolSuffix(*currency);
}

LabelRow TournamentRows::player(const tessaly::TournamentPlayer& player, bool mine)
{
    return {player.IdPlayer, {QString::number(player.position), tessaly::isolatedServerText(player.name), QString::number(player.chips)}, mine};
}

// The first three texts are those of player(); the two money columns follow, in the order of
// BountyInfoHeaderView's titles. Both use the one currency the caller looked up.
LabelRow TournamentRows::bountyPlayer(const tessaly::TournamentPlayer& player, bool mine,
                                      const std::optional<tessaly::Currency>& currency)
{
    return {player.IdPlayer,
            {QString::number(player.position), tessaly::isolatedServerText(player.name), QString::number(player.chips),
             prizeAmount(player.Bounty, currency), prizeAmount(player.BountyEarned, currency)},
            mine};
}

LabelRow TournamentRows::prize(const tessaly::TournamentPrize& prize, const std::optional<tessaly::Currency>& currency)
{
    return {prize.position,
            {QString::number(prize.position), QString::number(prize.percentage), prizeAmount(prize.amount, currency)}};
}

LabelRow TournamentRows::blindLevel(int level, const tessaly::BlindInformation& blind)
{
    // Minutes no schedule could hold read as 0.
    const double minutes = std::trunc(blind.periodStartMinutes);
    // Converting a double that qint64 can't hold is undefined, so infinities, NaN and huge values
    // are caught first. The limit of 9.0e15 also lies below 2^53, up to which a double holds every
    // whole number. 12.7 is cut to 12; NaN gives 0.
    const qint64 start = std::isfinite(minutes) && std::abs(minutes) < 9.0e15 ? qint64(minutes) : 0;
    return {level, {QString::number(level), blind.blindString(), QString::number(blind.ante), QString::number(start)}};
}

LabelRow TournamentRows::table(const tessaly::TournamentTable& table, bool mine)
{
    // The button's title travels with the row and comes from the same function the delegate paints
    // from, so the two agree.
    return {table.id,
            {QString::number(table.id), QString::number(table.playersMax), QString::number(table.low),
             QString::number(table.high)},
            mine, TournamentTablesDelegate::buttonTitle(mine)};
}

LabelRow TournamentRows::tablePlayer(const tessaly::TournamentPlayer& player)
{
    return {player.IdPlayer, {tessaly::isolatedServerText(player.name), QString::number(player.chips)}};
}

} // namespace varnel
