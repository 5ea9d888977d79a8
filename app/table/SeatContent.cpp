/*
 * Turns a player record and its table into the plain values one seat shows: names, pictures, inks,
 * alignments and flags, with no drawing done here. SeatContent::make settles first whether the
 * seat is hidden, then either hands a free place to fillEmpty or fills in the player's values step
 * by step, the detail line last. The other functions work on a finished content: notToAct takes
 * the turn marking off a copy, and accessibleText puts the values into words. Nothing is kept
 * between calls, so a seat's content has to be made again when its player, table or context
 * changes.
 */
#include "app/table/SeatContent.h"

#include "app/table/BountyLabel.h"
#include "engine/account/CurrencyManager.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/ServerText.h"
#include "engine/foundation/ThemedImages.h"
#include "engine/table/GameStatus.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/lobby/HandStrength.h"
#include "engine/lobby/Player.h"

namespace varnel {

using tessaly::HorizontalPlayerSide;
using tessaly::LocalizationKeys;
using tessaly::PlayerStatus;

namespace {

bool replayer(const tessaly::ActiveTableModel& table) { return table.isReplayerTable(); }

QString takeASeatFrame()
{
    // The plain picture name stands in when the themed images give none.
    return tessaly::ThemedImages::macTakeASeatName().value_or(QStringLiteral("mac_take_a_seat"));
}

// Leaves hidden alone, as make has set it before the call. The flags and texts are cleared one by
// one so that nothing of a player remains on a free place.
void fillEmpty(SeatContent& out, const tessaly::ActiveTableModel& table, const SeatContent::Context& context)
{
    out.isEmpty = true;
    out.bounty = 0;
    out.bountyText.clear();
    out.toAct = false;
    if (table.imPlaying()) {
        out.name = LocalizationKeys::empty();
        out.avatar = context.showEmptySeat ? SeatContent::Avatar::defaultAvatar : SeatContent::Avatar::takeASeat;
    } else {
        // A tournament place gets no name; accessibleText then falls back to the word for empty.
        out.name = table.isTournament() ? QString() : LocalizationKeys::takeASeat();
        out.avatar = SeatContent::Avatar::takeASeat;
    }
    // Seen from a seat of one's own a free place is a plain frame; to a
    // watcher it offers itself with the take-a-seat picture.
    out.frameImage = table.imPlaying() ? QStringLiteral("player_frame_default") : takeASeatFrame();
    out.detail.clear();
    out.proMark = out.rock = out.dealer = out.note = out.showCards = false;
    out.drawCounts.clear();
    out.drawCountsActive = -1;
    out.toolTip.clear();
}

} // namespace

// Gives no answer without a player record, which make takes as not hidden. The order of the tests
// matters: a replayed table hides its free places whatever showEmptySeat says, and with
// showEmptySeat on only tournaments still hide them.
std::optional<bool> SeatContent::emptySeatHidden(const tessaly::Player* player, const tessaly::ActiveTableModel& table,
                                                 bool showEmptySeat)
{
    if (!player)
        return std::nullopt;
    const bool empty = player->id == 0;
    if (replayer(table))
        return empty;
    if (showEmptySeat)
        return empty && table.isTournament();
    return empty && (table.isTournament() || table.imPlaying());
}

SeatContent SeatContent::notToAct(SeatContent content)
{
    // A seat to act is framed as a ready player's active seat: it goes back
    // to that player's frame.
    tessaly::Player ready;
    ready.status = tessaly::PlayerStatus::ready;
    // Only a frame equal to the active ready one is swapped. A player framed otherwise, say
    // without a name, keeps that frame and loses just the flag.
    if (content.toAct && content.frameImage == tessaly::Player::backgroundImageNameFor(ready, true))
        content.frameImage = tessaly::Player::backgroundImageNameFor(ready, false);
    content.toAct = false;
    return content;
}

SeatContent SeatContent::make(const tessaly::Player* player, const tessaly::ActiveTableModel& table,
                              const Context& context)
{
    SeatContent out;
    out.hidden = emptySeatHidden(player, table, context.showEmptySeat).value_or(false);
    // A record with an id but no status is filled as a free place too, though emptySeatHidden,
    // going by the id alone, does not hide it.
    if (!player || player->id == 0 || !player->status) {
        fillEmpty(out, table, context);
        return out;
    }
    const tessaly::Player& p = *player;
    out.isEmpty = false;
    out.playerID = p.id;
    out.isUser = context.userId != 0 && p.id == context.userId;
    out.bounty = p.bounty;
    if (const auto currency = table.tourneyCurrency(); currency && p.bounty > 0)
        out.bountyText = BountyLabel::amountText(p.bounty, *currency);
    out.toAct = context.isActive;
    out.proMark = p.hasProMark;
    out.rock = p.isRock;
    out.dealer = p.isDealer;
    out.note = p.hasNote();
    // The colour index counts from 0 and the pictures from 1: index 0 gives note_1.
    out.noteImage = QStringLiteral("note_%1").arg(context.noteColourIndex + 1);
    // A replayed hand shows the cards of everyone who has not folded.
    out.showCards = p.showCards() || (replayer(table) && !p.hasFolded);
    const Qt::Alignment aligned = context.side == HorizontalPlayerSide::Left ? Qt::AlignRight : Qt::AlignLeft;
    out.name = tessaly::isolatedServerText(p.name);
    out.nameAlignment = aligned;
    // A player without a name is laid out, and framed, like a free seat.
    out.frameImage = p.name.isEmpty() ? takeASeatFrame()
                                      : tessaly::Player::backgroundImageNameFor(p, context.isActive);
    // An avatar name shorter than two characters counts as none.
    out.avatar = p.avatar.size() < 2 ? Avatar::defaultAvatar : Avatar::player;
    out.avatarName = p.avatar;
    out.toolTip = tessaly::isolatedServerText(p.realName);
    if (const auto counts = table.tripleDrawValues.constFind(p.id); counts != table.tripleDrawValues.constEnd()) {
        out.drawCounts = *counts;
        out.drawCountsActive = drawCountsIndex(table);
    }

    const std::shared_ptr<tessaly::GameStatus> status = table.summary ? table.summary->gameStatus : nullptr;
    const bool showdown = status && status->newStatus == tessaly::GameStatusType::Showdown;
    // At showdown the hand's strength takes the detail line of the other players still in. The
    // early return keeps the stack, all-in, sit-out and disconnect texts below from replacing it.
    if (context.showsHandStrength && showdown && !p.hasFolded && p.handStrength && p.id != context.userId) {
        out.detail = p.handStrength->getStringValue();
        out.detailInk = Ink::accent;
        out.detailAlignment = aligned;
        out.detailWraps = true;
        return out;
    }
    if (p.isAllIn()) {
        out.detail = LocalizationKeys::allIn();
        out.detailInk = Ink::white;
        out.detailAlignment = Qt::AlignHCenter;
    } else {
        const auto currency = table.tableCurrency();
        // Money is held in whole units of 1/multiplier: 1250 at a multiplier of 100 shows as 12.5
        // before formatting. Without a currency, or with a multiplier that cannot divide, the raw
        // number is shown.
        if (currency && currency->multiplier > 0) {
            out.detail = tessaly::CurrencyManager::showValueForFloat(double(p.money) / double(currency->multiplier), true,
                                                                      table.isTournament(), true, *currency);
        } else {
            out.detail = QString::number(p.money);
        }
        out.detailInk = Ink::white;
        out.detailAlignment = aligned;
    }
    // Comes after the stack and all-in texts because it overrides them; the ink and alignment
    // chosen there stay.
    if (p.status == PlayerStatus::sitout)
        out.detail = LocalizationKeys::sitout().remove(u'\n').toUpper();
    else if (p.status == PlayerStatus::disconnected)
        out.detail = LocalizationKeys::disconnect();
    return out;
}

// Which draw count to mark: 0 and 1 during the first two replacements, 2 in every other status,
// and -1 when the table has no game status yet.
int SeatContent::drawCountsIndex(const tessaly::ActiveTableModel& table)
{
    const std::shared_ptr<tessaly::GameStatus> status = table.summary ? table.summary->gameStatus : nullptr;
    if (!status)
        return -1;
    switch (status->newStatus) {
    case tessaly::GameStatusType::ReplaceCards1: return 0;
    case tessaly::GameStatusType::ReplaceCards2: return 1;
    default: return 2;
    }
}

// The seat counts from 0 and is read from 1, so seat 2 is heard as 3; a negative seat leaves the
// number out. Only a free place is read with its number, a player by name and state.
QString SeatContent::accessibleText(const SeatContent& content, int seat)
{
    // Screen readers do their own bidi: the marks would be read or shown.
    if (content.isEmpty) {
        const QString free = content.name.isEmpty() ? LocalizationKeys::empty() : tessaly::withoutIsolates(content.name);
        return seat < 0 ? free : LocalizationKeys::readerSeat().arg(QString::number(seat + 1), free);
    }
    QStringList parts{content.name};
    if (!content.detail.isEmpty())
        parts << content.detail;
    if (content.toAct)
        parts << tessaly::LocalizationKeys::readerToAct();
    if (content.dealer)
        parts << tessaly::LocalizationKeys::readerIsDealer();
    if (!content.bountyText.isEmpty())
        parts << tessaly::LocalizationKeys::readerBounty().arg(content.bountyText);
    if (content.note)
        parts << tessaly::LocalizationKeys::readerHasNote();
    return tessaly::withoutIsolates(parts.join(QStringLiteral(", ")));
}

} // namespace varnel
