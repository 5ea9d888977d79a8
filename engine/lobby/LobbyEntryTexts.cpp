/*
 * Words a lobby entry's amounts, times and stages for display, computing each text on demand from
 * the table it refers to. Fees and blinds are whole minor units; the currency comes from the
 * entry, the skin or the tournament, and its absence gives an empty text. Buy-in and prize texts
 * first ask freeEntryLabel, whose label replaces the number. Stage texts switch on the raw status2
 * number and treat unknown ones as cancelled. generateTableInfoLabel joins variant, limit and
 * blinds into a window title.
 */
#include "engine/lobby/LobbyEntryTexts.h"

#include "engine/account/CurrencyManager.h"
#include "engine/foundation/AmountText.h"
#include "engine/foundation/Currency.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/NumberFormat.h"
#include "engine/foundation/ServerText.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/Variant2.h"
#include "engine/lobby/LobbyEntrySeats.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/lobby/MixTablesDetails.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace tessaly {

namespace {

// Server numbers are untrusted: a product that does not fit is held at the
// bound instead of wrapping.
qint64 saturatingProduct(qint64 a, qint64 b)
{
    qint64 product = 0;
    if (!__builtin_mul_overflow(a, b, &product))
        return product;
    // Overflow rules out a zero factor, so the signs alone tell which bound the product passed.
    return (a < 0) != (b < 0) ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
}

// x minor units of c with zero shown, a blank and the symbol.
QString amount(qint64 units, const Currency& currency)
{
    return AmountText::units(units, currency, false, true) + AmountText::symbolSuffix(currency);
}

QString amountOrEmpty(qint64 units, const std::optional<Currency>& currency)
{
    return currency ? amount(units, *currency) : QString();
}

// A plain decimal that always shows a fraction: 5 → "5.0", 0.5 → "0.5".
QString decimalWithFraction(double value)
{
    if (std::isfinite(value) && std::trunc(value) == value)
        return QString::number(value, 'f', 1);
    // Gives the fewest digits that still read back as the same double, so 0.1 does not grow a long
    // tail.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString notAvailable()
{
    return LocalizationKeys::notAvailable();
}

} // namespace

// An entry whose currency is a tournament one has its fee shown in the skin's currency instead;
// other entries use their own. Either may be missing, so callers check the result.
std::optional<Currency> LobbyEntryTexts::feeCurrency() const
{
    const auto entry = table_.currencyVal();
    if (entry && entry->isTourney())
        return Skin::shared().currency();
    return entry;
}

QString LobbyEntryTexts::getStakes() const
{
    const auto entry = table_.currencyVal();
    if (!entry)
        return {};
    const qint64 small = table_.blind;
    const qint64 big = saturatingProduct(small, 2);
    // With the currency hidden, the amounts are still scaled by the entry's multiplier, but the
    // decimals follow the current exchanging currency and no symbol is added. A blind of 50 is
    // passed as 50 and 100 units.
    if (Skin::shared().config().hideCurrency) {
        const Currency& shown = CurrencyManager::shared().currentExchangingCurrency();
        return AmountText::units(small, entry->multiplier, shown.decimalsVisible, false, false) + QStringLiteral(" / ")
            + AmountText::units(big, entry->multiplier, shown.decimalsVisible, false, true);
    }
    const bool chips = entry->isTourney();
    return AmountText::units(small, *entry, chips, false) + AmountText::symbolSuffix(*entry) + QStringLiteral(" / ")
        + AmountText::units(big, *entry, chips, false) + AmountText::symbolSuffix(*entry);
}

QString LobbyEntryTexts::getBlindsText() const
{
    const auto entry = table_.currencyVal();
    if (!entry)
        return {};
    // Held at 1 or more, so a zero multiplier cannot become a divisor. Blind 50 and ante 10 with
    // multiplier 100 give 0.5 and 1 for the blinds and "0.1" for the ante.
    const double multiplier = double(std::max<qint64>(entry->multiplier, 1));
    const double small = double(table_.blind) / multiplier;
    QString text = clean(QStringLiteral("LABEL.BLINDS")) + QStringLiteral(": ")
        + AmountText::stringToShowWholeNumber(small) + u'/' + AmountText::stringToShowWholeNumber(small * 2);
    if (table_.ante >= 1)
        text += u'/' + decimalWithFraction(double(table_.ante) / multiplier);
    return text;
}

QString LobbyEntryTexts::getBuyInRange() const
{
    const auto entry = table_.currencyVal();
    if (!entry)
        return {};
    // These bounds are already divided into currency units, unlike the raw blind and fee fields,
    // so they go to withComma and not to AmountText::units.
    const ChipsScreenModel model = LobbyEntrySeats(table_).getChipModel();
    return AmountText::withComma(model.minimum, true, false, *entry) + QStringLiteral(" - ")
        + AmountText::withComma(model.maximum, true, false, *entry) + QStringLiteral(" (") + entry->symbol
        + QStringLiteral(")");
}

QString LobbyEntryTexts::freeEntryLabel() const
{
    // The order settles entries with several flags: a freeroll that also needs a ticket reads as a
    // freeroll.
    if (table_.isFreeroll)
        return LocalizationKeys::freeroll();
    if (table_.isInitialBuyFree)
        return LocalizationKeys::firstBuyInFreeEntry();
    if (table_.onlyTicket)
        return LocalizationKeys::ticketOnlyEntry();
    return {};
}

QString LobbyEntryTexts::getBuyInText() const
{
    const QString label = freeEntryLabel();
    return label.isEmpty() ? getFeeString() : label;
}

QString LobbyEntryTexts::getFeeString() const
{
    const auto currency = feeCurrency();
    if (!currency)
        return {};
    QString text = amount(table_.entryFee, *currency);
    if (table_.houseFeePercentage != 0) {
        // houseFeePercentage is used as a plain factor, not divided by 100: a fee of 1000 with
        // multiplier 100 is 10, and a factor of 0.1 adds 1.
        const double fee = double(table_.entryFee) / double(std::max<qint64>(currency->multiplier, 1));
        text += QStringLiteral(" + ") + AmountText::withComma(fee * table_.houseFeePercentage, true, false, *currency)
            + AmountText::symbolSuffix(*currency);
    }
    return text;
}

QString LobbyEntryTexts::getPrizePool() const
{
    const QString label = freeEntryLabel();
    if (!label.isEmpty())
        return label;
    // Computed from capacity, not from those registered: a fee of 1000 and 9 places give 9000
    // units, with neither the house fee nor the guarantee taken into account.
    return amountOrEmpty(saturatingProduct(table_.entryFee, table_.maxPlayers), feeCurrency());
}

QString LobbyEntryTexts::getGTDString() const
{
    if (table_.prizeGuaranteed == 0)
        return notAvailable();
    // The guarantee is worded in the skin's currency, whatever the entry's own is.
    const auto& current = Skin::shared().currency();
    if (!current)
        return {};
    return AmountText::units(table_.prizeGuaranteed, *current, false, false) + AmountText::symbolSuffix(*current);
}

QString LobbyEntryTexts::getReentryFeeString() const
{
    // Asks with the fee itself, so a free-entry label never takes its place. Passing both values
    // in one arg call keeps a %1 or %2 inside the fee or the name from being replaced.
    return LocalizationKeys::reentryQuestion().arg(getFeeString(), isolatedServerText(table_.name()));
}

QString LobbyEntryTexts::rebuyFeeString() const
{
    if (table_.reBuyNbLimit < 1)
        return notAvailable();
    return amountOrEmpty(table_.RebuyFee, table_.tournamentCurrencyVal());
}

QString LobbyEntryTexts::addonFeeString() const
{
    if (!table_.hasAddon)
        return notAvailable();
    return amountOrEmpty(table_.AddOnFee, table_.tournamentCurrencyVal());
}

QString LobbyEntryTexts::reentryString() const
{
    if (!table_.hasAddon)
        return notAvailable();
    return amountOrEmpty(table_.entryFee, table_.tournamentCurrencyVal());
}

QString LobbyEntryTexts::getBlindMinutes() const
{
    return QString::number(table_.periodDuration) + u' ' + clean(QStringLiteral("LABEL.MINUTES"));
}

QString LobbyEntryTexts::getLateRegistrationString() const
{
    // The late period counts blind levels, each periodDuration minutes long: 6 levels of 10
    // minutes give 60.
    const qint64 minutes = saturatingProduct(table_.lateRegistrationPeriod, table_.periodDuration);
    if (minutes < 1) {
        // A server that runs late registration without telling its period
        // still has it open: never "unavailable" beside its countdown.
        if (getStatus() == TournamentStatus::RunningWithLateRegistration)
            return clean(QStringLiteral("LABEL.AVAILABLE"));
        return clean(QStringLiteral("TEXT.UNAVAILABLE"));
    }
    if (minutes == 1)
        return QStringLiteral("1 ") + clean(QStringLiteral("LABEL.MINUTE"));
    return QString::number(minutes) + u' ' + clean(QStringLiteral("LABEL.MINUTES"));
}

QString LobbyEntryTexts::timeStringStartingIn() const
{
    return NumberFormat::showTickerFormat(double(table_.startIn));
}

QString LobbyEntryTexts::timeLateRegistrationEnding() const
{
    return NumberFormat::showTickerFormat(double(table_.registrationEndsIn));
}

QString LobbyEntryTexts::announcedRegistrationStarted() const
{
    return NumberFormat::showTickerFormat(double(table_.registrationsStartIn));
}

TournamentStatus LobbyEntryTexts::getStatus() const
{
    return tournamentStatusFrom(table_.status2).value_or(TournamentStatus::Canceled);
}

QString LobbyEntryTexts::getStatusString() const
{
    switch (table_.status2) {
    case 0: return clean(QStringLiteral("LABEL.HIDDEN"));
    case 1: return clean(QStringLiteral("LABEL.ANNOUNCED"));
    case 2: return clean(QStringLiteral("TEXT.REGISTRATIONALLOWED"));
    case 3: return clean(QStringLiteral("TEXT.LATE"));
    case 4: return clean(QStringLiteral("LABEL.RUNNING"));
    case 5: return clean(QStringLiteral("BUTTON.COMPLETED"));
    default: return clean(QStringLiteral("BUTTON.CANCELLED"));
    }
}

QString LobbyEntryTexts::getSchedulerForData() const
{
    switch (table_.status2) {
    // Up to and including status 2 the start is still ahead, so the ticker shows; later stages use
    // the same words as getStatusString.
    case 0:
    case 1:
    case 2: return timeStringStartingIn();
    case 3: return clean(QStringLiteral("TEXT.LATE"));
    case 4: return clean(QStringLiteral("LABEL.RUNNING"));
    case 5: return clean(QStringLiteral("BUTTON.COMPLETED"));
    default: return clean(QStringLiteral("BUTTON.CANCELLED"));
    }
}

QString LobbyEntryTexts::tournamentRegisterButtonTitle() const
{
    using S = PlayerTournamentState;
    const char* key = "BUTTON.CANCELLED";
    switch (table_.status2) {
    case 0: key = "LABEL.HIDDEN"; break;
    case 1: key = "LABEL.ANNOUNCED"; break;
    case 2:
        // Being registered is tested before being full, so a player already in a full tournament,
        // 9 of 9, still sees the unregister title.
        if (table_.registered())
            key = "TITLE.UNREGISTER";
        else if (table_.nbPlayerRegistered == table_.maxPlayers)
            key = "TEXT.FULL";
        else
            key = "BUTTON.REGISTER";
        break;
    case 3:
        // During late registration the player's own state decides: newcomers and those allowed to
        // re-enter may jump in.
        switch (table_.tournamentState) {
        case S::None: key = "LABEL.UNKNOWN"; break;
        case S::NotRegistered:
        case S::RegisteredAndEliminatedAndReEntry: key = "BUTTON.JUMPIN"; break;
        case S::RegisteredAndEliminated: key = "TITLE.CANTREGISTERQUESTION"; break;
        case S::Registered:
        case S::RegisteredAndPlaying: key = "TITLE.REGISTERED"; break;
        }
        break;
    case 4: key = "LABEL.RUNNING"; break;
    case 5: key = "BUTTON.COMPLETED"; break;
    default: break;
    }
    return clean(QString::fromLatin1(key));
}

QString LobbyEntryTexts::generateTableInfoLabel() const
{
    if (table_.id == LobbyTable::replayId)
        return QStringLiteral("Hand-Replay");
    const Variant2 variant = table_.newVariant();
    const auto& details = table_.mixTablesDetails;
    const auto handIndex = table_.mixTableCurrentHandIndex();
    QString text;
    // A mix table names its current variant only when both the hand index and the details are
    // there; otherwise the general variant name is used.
    if (variant != Variant2::MixTable || !handIndex || !details) {
        text = getStringName(variant);
    } else {
        // The step is counted from 0 and shown from 1, so index 1 reads "2. ".
        if (const auto step = table_.mixTableVariantIndex())
            text = QString::number(*step + 1) + QStringLiteral(". ");
        // An unknown variant code shows as Texas Hold'em.
        text += getStringName(variant2From(details->currentVariant).value_or(Variant2::TexasHoldEm));
    }
    if (variant == Variant2::MixTable && handIndex) {
        // The hand index is printed as it is, without the +1 the step gets: index 3 with a total
        // of 8 reads "3/8", and without a total just "3".
        text += QStringLiteral(", ") + QString::number(*handIndex);
        if (table_.mixTableTotalHands)
            text += u'/' + QString::number(*table_.mixTableTotalHands);
    }
    // A field the table lacks (no limit, no currency's blinds) leaves no
    // gap between commas.
    QStringList parts{text, getString(table_.limitType().value_or(LimitType::none)), getBlindsText()};
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", "));
}

} // namespace tessaly
