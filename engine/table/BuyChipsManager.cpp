/*
 * Works out how much a player may bring to a table and judges typed amounts against that. The
 * figures come fresh from inputs, and the stack already on the table is subtracted from the buy-in
 * range. getMinimumAndMaximum also leaves two flags behind; handleMinOrMax relies on one of them,
 * which is only as current as the last getMinimumAndMaximum call.
 */
#include "engine/table/BuyChipsManager.h"

#include "engine/account/UserManager.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/WholeNumber.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace tessaly {

namespace {

// x big blinds in server units; 0 for anything that does not fit.
qint64 bigBlindsInUnits(double bigBlinds, qint64 blind)
{
    // The blind is the small one, hence the doubling: 20 big blinds at a blind of 50 are 2000
    // units.
    return toInt(std::round(bigBlinds * 2.0 * double(blind))).value_or(0);
}

} // namespace

BuyChipsManager::BuyChipsManager(std::shared_ptr<ActiveTableModel> table) : table(std::move(table))
{
    const Inputs in = inputs();
    canBuy = in.known && in.available >= in.minimum;
    // Called for the flags alone; the pair is dropped.
    getMinimumAndMaximum();
}

BuyChipsManager::Inputs BuyChipsManager::inputs() const
{
    Inputs in;
    if (!table || !table->summary)
        return in;
    const LobbyTable& summary = *table->summary;
    const auto currency = Skin::shared().currencyWithID(summary.currency);
    if (!currency)
        return in;
    in.known = true;
    in.multiplier = std::max<qint64>(1, currency->multiplier);
    in.bigBlind = 2 * summary.blind;
    // The buy-in range comes with the table's snapshot.
    if (table->info) {
        in.minimum = bigBlindsInUnits(summary.takeSeatMin, summary.blind);
        in.maximum = bigBlindsInUnits(summary.takeSeatMax, summary.blind);
        if (const Player* me = table->info->myPlayer())
            in.onTable = me->money;
    }
    // The balance is kept in hundredths of the currency.
    const __int128 units =
        __int128(UserManager::shared().availableCurrencyFor(*currency)) * in.multiplier / 100;
    // The product is formed in 128 bits so that a large balance cannot overflow, then held between
    // 0 and the qint64 maximum. A balance of 1999 with multiplier 10 gives 199; the remainder is
    // cut off.
    in.available = qint64(std::clamp<__int128>(units, 0, std::numeric_limits<qint64>::max()));
    return in;
}

std::pair<qint64, qint64> BuyChipsManager::getMinimumAndMaximum()
{
    const Inputs in = inputs();
    qint64 lowest = in.minimum - in.onTable;
    const qint64 highest = in.maximum - in.onTable;
    maxLowerThanBlind = false;
    minimumIsBlind = false;
    // With a range of 2000 to 10000, a stack of 3000 and a big blind of 100, lowest is -1000 and
    // highest 7000, so the offer becomes 100 to 7000, or less if the balance is smaller.
    if (lowest < 0 && highest > 0) {
        minimumIsBlind = true;
        lowest = in.bigBlind;
    }
    const qint64 maximum = std::min(highest > 0 ? highest : 0, in.available);
    if (in.bigBlind > maximum)
        maxLowerThanBlind = true;
    const qint64 minimum = highest <= 0 ? 0 : lowest;
    return {minimum, maximum};
}

qint64 BuyChipsManager::handleMinOrMax(int taggedInt) const
{
    const Inputs in = inputs();
    if (!in.known)
        return 0;
    if (taggedInt == 0)
        return minimumIsBlind ? in.bigBlind : std::max<qint64>(0, in.minimum - in.onTable);
    return std::min(in.maximum - in.onTable, in.available);
}

void BuyChipsManager::handleTextInput(const QString& text)
{
    if (text.isEmpty()) {
        canBuy = false;
        return;
    }
    bool ok = false;
    QString digits = text;
    // Commas count as group marks: "1,250.50" at multiplier 100 becomes 125050 units.
    const double typed = QLocale::c().toDouble(digits.remove(u','), &ok);
    if (!ok || !std::isfinite(typed))
        return;
    const Inputs in = inputs();
    const auto v = toInt(std::round(typed * double(in.multiplier)));
    // Nothing is bought with nothing, or with an amount of the wrong sign.
    if (!in.known || !v || *v <= 0) {
        canBuy = false;
        return;
    }
    canBuy = *v <= in.maximum - in.onTable && *v >= std::max<qint64>(0, in.minimum - in.onTable) &&
             *v <= in.available;
}

} // namespace tessaly
