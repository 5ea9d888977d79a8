/*
 * Decides what a wish for more chips leads to: a notice, a question about the remaining funds, or
 * the buy-in popup, and sends the amount chosen. show() tests the table's maximum first and the
 * balance second, so a full stack is told as such even when the balance is short.
 */
#include "app/game/TableBuyChips.h"

#include "app/game/TableWindow.h"
#include "app/game/MacGamePopupType.h"
#include "engine/account/CurrencyManager.h"
#include "engine/account/UserManager.h"
#include "engine/connection/Socket.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Logger.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableInfo.h"

#include <limits>

namespace varnel {

namespace {
const QString className = QStringLiteral("GameViewController");
}

using tessaly::LocalizationKeys;

void TableBuyChips::show(int seconds)
{
    const auto model = window_.table();
    if (!model)
        return;
    const tessaly::ChipsScreenModel limits = model->getChipModel();
    const double stack = model->getMyMoney();
    // A maximum of 0 sets no limit here.
    if (stack >= limits.maximum && limits.maximum > 0) {
        window_.showNotice(LocalizationKeys::error(), LocalizationKeys::maxChips());
        return;
    }
    const auto currency = model->tableCurrency();
    // The balance is kept in hundredths of the currency.
    const double available =
        currency ? double(tessaly::UserManager::shared().availableCurrencyFor(*currency)) / 100.0 : 0.0;
    // A balance of 2500 hundredths is 25.0, which falls short of a minimum of 40. Without a
    // currency the balance counts as 0, which leads to the notice.
    if (limits.minimum > available) {
        if (available != 0 && stack != 0 && model->imPlaying())
            window_.presentQuestion(MacGamePopupType::buyRemainingFunds, 0, true);
        else
            window_.showNotice(LocalizationKeys::error(), model->notEnoughtFundsMessage());
        return;
    }
    // Calling an empty std::function throws, so an unset popup is logged instead.
    if (presentBuyInPopup)
        presentBuyInPopup(seconds);
    else
        tessaly::debugPrintPretty(className, QStringLiteral("No buy-in popup for table %1").arg(window_.currentTableID()));
}

std::optional<qint64> TableBuyChips::remainingFundsAmount(qint64 hundredths, qint64 multiplier)
{
    // Whole smallest units of the balance, in integers all the way.
    if (hundredths <= 0 || multiplier <= 0)
        return std::nullopt;
    // The product can exceed 64 bits, so it is formed in 128. Dividing last cuts off the rest:
    // 1234 with a multiplier of 1 gives 12, and 50 gives 0, hence nothing.
    const __int128 units = __int128(hundredths) * multiplier / 100;
    if (units <= 0 || units > std::numeric_limits<qint64>::max())
        return std::nullopt;
    return qint64(units);
}

void TableBuyChips::send(qint64 amount)
{
    const auto model = window_.table();
    if (!model)
        return;
    // Outside a tournament -1 goes in place of the tournament's id.
    const qint64 tournament = model->info && model->info->IdTournament ? *model->info->IdTournament : -1;
    tessaly::Socket::shared().buyChips(model->tableID, amount, tournament);
}

} // namespace varnel
