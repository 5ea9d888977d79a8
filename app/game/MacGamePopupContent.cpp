/*
 * Turns a question's type, its table's fees and balance, and the seconds left into the texts,
 * button titles and box size that the popup view shows. The view calls make when a question opens,
 * on each tick of a rebuy or show-cards countdown, and when the language changes while it is open.
 * Each call starts from a fresh value, so nothing of an earlier question carries over. The view
 * then passes the box and the number of shown buttons to buttonRow to place them.
 */
#include "app/game/MacGamePopupContent.h"

#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"

#include <algorithm>

namespace varnel {

using tessaly::LocalizationKeys;

namespace {

// Empty without a countdown, so callers can append it unchecked; 0 still reads "0s".
QString counter(std::optional<int> seconds)
{
    return seconds ? QString::number(*seconds) + QStringLiteral("s") : QString();
}

} // namespace

MacGamePopupContent MacGamePopupContent::make(MacGamePopupType type, const MacGamePopupFacts& facts,
                                              std::optional<int> secondsLeft)
{
    MacGamePopupContent content;
    // Defaults for every question; a case below sets only what differs, so confirmFold keeps both
    // buttons and the box.
    content.buttonOne = LocalizationKeys::no();
    content.buttonTwo = LocalizationKeys::yes();
    content.boxSize = QSizeF(300, 180);
    switch (type) {
    case MacGamePopupType::addon:
        content.title = LocalizationKeys::addOn();
        content.text = LocalizationKeys::offerAddon() + facts.addOnFee + tessaly::clean(QStringLiteral("? "));
        content.buttonOne = LocalizationKeys::noThanks();
        break;
    case MacGamePopupType::rebuy:
        // The count must stay behind the line break: the view takes the text before it as the
        // accessible name.
        content.title = secondsLeft ? LocalizationKeys::rebuy() + QStringLiteral("?\n") + counter(secondsLeft)
                                    : LocalizationKeys::rebuy() + QStringLiteral(" ?");
        content.text = LocalizationKeys::rebuyQuestion().replace(QStringLiteral("#value"), QStringLiteral(" ") + facts.rebuyFee) +
                       QStringLiteral("?");
        content.buttonOne = LocalizationKeys::noThanks();
        content.buttonTwo = LocalizationKeys::oneXRebuy();
        content.buttonThree = LocalizationKeys::twoXRebuy();
        // The third title is set either way; this flag alone puts the button in the row.
        content.showsButtonThree = facts.doubleRebuy;
        content.boxSize = QSizeF(320, 200);
        break;
    case MacGamePopupType::leaveTable:
        content.title = LocalizationKeys::leaveTable();
        content.boldText = true;
        content.boxSize = QSizeF(260, 130);
        break;
    case MacGamePopupType::leaveSeat:
        content.title = LocalizationKeys::leaveSeat();
        content.text = LocalizationKeys::leaveSeatDuringHand();
        content.boxSize = QSizeF(300, 180);
        break;
    case MacGamePopupType::showCards:
        content.title = LocalizationKeys::showCards();
        content.text = counter(secondsLeft);
        content.boxSize = QSizeF(300, 160);
        break;
    case MacGamePopupType::confirmFold:
        content.title = LocalizationKeys::fold();
        content.text = LocalizationKeys::wantToFold();
        break;
    case MacGamePopupType::buyRemainingFunds: {
        // A balance not known (none has come for the table's currency)
        // still gives a question that reads.
        const QString balance = facts.available.trimmed();
        content.title =
            balance.isEmpty() ? LocalizationKeys::addRemainingBalance() : LocalizationKeys::addAmount().arg(balance);
        // It never counts down: the line says why it is asked instead.
        content.text = LocalizationKeys::moreChipsDescription();
        break;
    }
    }
    return content;
}

QRectF MacGamePopupContent::buttonRow(const QSizeF& box, int buttons)
{
    const qreal widest = buttons > 2 ? 250 : 220;
    // Keeps 10 free on each side in a narrow box. A 320 by 200 box with three buttons gives width
    // 250, left 35, top 136, relative to the box's corner.
    const qreal width = std::min(widest, box.width() - 20);
    return QRectF((box.width() - width) / 2, box.height() - 20 - 44, width, 44);
}

} // namespace varnel
