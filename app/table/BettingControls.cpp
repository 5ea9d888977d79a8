/*
 * Turns a player's turn into the state of the betting bar. Inputs::read copies what matters from
 * the table and the bet manager into plain values, and make derives from these alone which
 * controls show and their titles. Apart from that, layout places the controls for a bar's size,
 * and SliderSteps does the whole-number arithmetic for moving an amount between the raise limits.
 */
#include "app/table/BettingControls.h"

#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Variant2.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/BetManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace varnel {

using tessaly::LocalizationKeys;

BettingControls::Inputs BettingControls::Inputs::read(const tessaly::ActiveTableModel& table,
                                                      const tessaly::BetManager& manager)
{
    Inputs in;
    const tessaly::PlayerTurnChange* turn = table.playerTurn.get();
    if (!turn)
        return in;
    in.active = turn->isMine() && !table.imFolded();
    // The first case that matches wins; a turn that matches none keeps the default, open.
    if (turn->isAllinOrFold())
        in.turnCase = TurnCase::allInOrFold;
    else if (turn->isCallOrFold())
        in.turnCase = TurnCase::callOrFold;
    else if (turn->isCallAllInOrFold())
        in.turnCase = TurnCase::callAllInOrFold;
    in.isBringIn = turn->isBringIn;
    in.isCheck = turn->isCheck();
    in.limit = table.isFixedLimit() ? Limit::fixedLimit : table.isPotLimit() ? Limit::potLimit : Limit::noLimit;
    in.blindButtons = table.showBlindButtons();
    in.studRaise = table.summary && table.summary->newVariant() == tessaly::Variant2::SevenStud &&
                   turn->studRaiseValue >= 1;
    in.potHigherThanMaximumRaise = turn->potHigherThanMaximumRaise();
    in.potHigherThanPlayerBalance = turn->potHigherThanPlayerBalance();
    in.twoBBAvailable = manager.twoBBAvailable();
    in.threeBBAvailable = manager.threeBBAvailable();
    in.oneHalfAvailable = manager.oneHalfAvailable();
    in.threeFoursAvailable = manager.threeFoursAvailable();
    in.potAvailable = manager.potAvailable();
    in.callButtonText = manager.callButtonText();
    in.defaultRaiseValue = manager.defaultRaiseValue();
    in.studRaiseValue = manager.studRaiseValue();
    return in;
}

// Each case returns as soon as its controls are set, so whatever it leaves out keeps the hidden or
// disabled default from the header.
BettingControls BettingControls::make(const Inputs& in)
{
    BettingControls c;
    c.active = in.active;
    if (!in.active)
        return c;
    c.foldShown = !in.isBringIn;
    switch (in.turnCase) {
    case TurnCase::allInOrFold:
        c.callTitle = LocalizationKeys::allIn();
        return c;
    case TurnCase::callOrFold:
        c.callTitle = in.callButtonText;
        return c;
    case TurnCase::callAllInOrFold:
        c.callTitle = in.callButtonText;
        c.betShown = true;
        c.betTitle = LocalizationKeys::allIn();
        return c;
    case TurnCase::open: break;
    }
    c.callTitle = in.callButtonText;
    c.betShown = true;
    // BettingView::betTitle builds the same two lines when the amount changes, so the two have to
    // stay alike.
    c.betTitle = (in.isCheck ? LocalizationKeys::bet() : LocalizationKeys::raise()) + QLatin1Char('\n') +
                 in.defaultRaiseValue;
    // No amount or presets at a fixed limit: max shows only for a stud raise, and carries that
    // raise as its amount.
    if (in.limit == Limit::fixedLimit) {
        if (in.studRaise) {
            c.maxShown = true;
            c.maxTitle = LocalizationKeys::bet() + QLatin1Char('\n') + in.studRaiseValue;
        }
        return c;
    }
    c.amountShown = true;
    c.presetsShown = true;
    c.maxShown = true;
    if (in.limit == Limit::potLimit) {
        // The order decides when both flags are set: the maximum raise is named before the
        // balance.
        c.maxTitle = in.potHigherThanMaximumRaise    ? LocalizationKeys::max()
                     : in.potHigherThanPlayerBalance ? LocalizationKeys::allIn()
                                                     : LocalizationKeys::pot();
    } else {
        c.maxTitle = LocalizationKeys::allIn();
    }
    // The blind state goes before the limit. BettingView::presetATapped and presetBTapped choose
    // their actions by the same tests, so a change here without one there would leave a button
    // doing something other than its title says.
    if (in.blindButtons) {
        c.presetATitle = tessaly::clean(QStringLiteral("TEXT.PRESET.TWOBB"));
        c.presetAEnabled = in.twoBBAvailable;
        c.presetBTitle = tessaly::clean(QStringLiteral("TEXT.PRESET.THREEBB"));
        c.presetBEnabled = in.threeBBAvailable;
    } else if (in.limit == Limit::potLimit) {
        c.presetATitle = QStringLiteral("1/2");
        c.presetAEnabled = in.oneHalfAvailable;
        c.presetBTitle = QStringLiteral("3/4");
        c.presetBEnabled = in.threeFoursAvailable;
    } else {
        c.presetATitle = QStringLiteral("1/2");
        c.presetAEnabled = in.oneHalfAvailable;
        c.presetBTitle = LocalizationKeys::pot();
        c.presetBEnabled = in.potAvailable;
    }
    return c;
}

// For a bar of 400 by 100 the buttons are 120 by 28 and start at x 6, 140 and 274. In the middle
// row, 24 high from y 38, the amount spans x 6 to 120, minus 124 to 148, the slider 153 to 379 and
// plus 374 to 398.
BettingControls::Frames BettingControls::layout(const QSizeF& bar)
{
    const qreal W = bar.width();
    const qreal H = bar.height();
    const qreal buttonW = 0.3 * W;
    const qreal buttonH = 0.34 * H - 6;
    const qreal rowH = 0.3 * H - 6;
    const qreal middleY = (H - rowH) / 2;
    const qreal bottomY = H - buttonH;
    const qreal centreX = (W - buttonW) / 2;
    Frames f;
    f.fold = {6, bottomY, buttonW, buttonH};
    f.call = {centreX, bottomY, buttonW, buttonH};
    f.bet = {W - 6 - buttonW, bottomY, buttonW, buttonH};
    f.presetA = {6, 0, buttonW, buttonH};
    f.presetB = {centreX, 0, buttonW, buttonH};
    f.max = {W - 6 - buttonW, 0, buttonW, buttonH};
    f.amount = {6, middleY, buttonW - 6, rowH};
    f.minus = {f.amount.right() + 4, middleY, rowH, rowH};
    f.plus = {W - 2 - rowH, middleY, rowH, rowH};
    // The plus button covers the slider's last five points.
    const qreal sliderLeft = f.minus.right() + 5;
    // A bar too narrow for the row gives a slider of no width rather than a negative one.
    f.slider = {sliderLeft, middleY, std::max<qreal>(0, f.plus.left() + 5 - sliderLeft), rowH};
    return f;
}

// Needs lower <= upper and a step above 0, which read provides. With limits 100 and 1000 and step
// 200, two steps up from 500 give 900; the third is (1000 - 500) / 200 + 1 and lands on 1000.
qint64 BettingControls::SliderSteps::moved(qint64 from, qint64 steps) const
{
    from = std::clamp(from, lower, upper);
    // Past either limit in one go: no product that could overflow.
    if (steps > 0)
        return steps >= (upper - from) / step + 1 ? upper : from + steps * step;
    if (steps < 0)
        return -steps >= (from - lower) / step + 1 ? lower : from + steps * step;
    return from;
}

int BettingControls::SliderSteps::pageSteps() const
{
    // Limits 100 and 1000 with step 200 hold 4 whole steps, a tenth of which is 0, so the page
    // becomes 1.
    const qint64 steps = (upper - lower) / step / 10;
    return int(std::clamp<qint64>(steps, 1, std::numeric_limits<int>::max()));
}

qint64 BettingControls::SliderSteps::fromReader(double amount) const
{
    const double units = amount * double(multiplier);
    // Compared as doubles before rounding, so that llround never gets a number too large for
    // qint64.
    if (!std::isfinite(units) || units >= double(upper))
        return upper;
    if (units <= double(lower))
        return lower;
    // Rounded, not cut: 0.29 times 100 comes out just under 29. The clamp stays because large
    // limits can lose their last digits as doubles.
    return std::clamp(qint64(std::llround(units)), lower, upper);
}

std::optional<BettingControls::SliderSteps> BettingControls::SliderSteps::read(const tessaly::ActiveTableModel& table)
{
    const tessaly::PlayerTurnChange* turn = table.playerTurn.get();
    if (!turn)
        return std::nullopt;
    const tessaly::BetManager::RaiseLimits limits = tessaly::BetManager::raiseLimits(*turn, table.isPotLimit());
    SliderSteps steps;
    steps.lower = limits.lower;
    // Crossed limits collapse to the lower one, as std::clamp must not be given a lower bound
    // above the upper.
    steps.upper = std::max(limits.lower, limits.upper);
    const qint64 blind = table.summary ? table.summary->blind : 0;
    // Never 0, because moved and pageSteps divide by it; the multiplier below is kept above 0 for
    // toReader's division.
    steps.step = blind > 0 ? blind : 1;
    const qint64 multiplier = table.tableCurrency() ? table.tableCurrency()->multiplier : 0;
    steps.multiplier = multiplier > 0 ? multiplier : 1;
    return steps;
}

} // namespace varnel
