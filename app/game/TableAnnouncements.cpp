#include "app/game/TableAnnouncements.h"

#include "app/controls/ItemCanvas.h"
#include "app/controls/ReaderNotice.h"
#include "app/game/TableWindow.h"
#include "app/table/ChipView.h"
#include "app/table/PotsView.h"
#include "engine/account/UserManager.h"
#include "engine/connection/Card.h"
#include "engine/connection/ServerMsg.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/ServerText.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/DealerChatItem.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/TableInfo.h"

#include <QAccessible>

#include <algorithm>
#include <utility>

namespace varnel {

using tessaly::LocalizationKeys;

TableAnnouncements::TableAnnouncements(TableWindow& window) : window_(window)
{
    // One history line per notification, as the table adds it.
    addListener(tessaly::NotificationNames::dealerChatMessageRecieved, [this](const tessaly::Notification& n) {
        bool isNumber = false;
        const qint64 tableID = n.object.toLongLong(&isNumber);
        if (isNumber)
            dealerLine(tableID);
    });
    addListener(tessaly::NotificationNames::languageChange, [this](const tessaly::Notification&) {
        if (ReaderNotice* shown = notice())
            shown->withdraw();
    });
}

TableAnnouncements::~TableAnnouncements()
{
    if (surface_ && notice_)
        surface_->remove(notice_);
}

void TableAnnouncements::attach(ItemCanvas& surface)
{
    if (surface_)
        return;
    surface_ = &surface;
    notice_ = surface.add(std::make_unique<ReaderNotice>());
}

ReaderNotice* TableAnnouncements::notice() const
{
    return surface_ ? notice_ : nullptr;
}

void TableAnnouncements::say(const QString& words)
{
    if (ReaderNotice* shown = notice())
        shown->announce(words);
}

void TableAnnouncements::turn(const tessaly::PlayerTurnChange& turn)
{
    if (!QAccessible::isActive() || turn.tableID != window_.currentTableID())
        return;
    const auto model = window_.table();
    if (!model || !model->info)
        return;
    if (tessaly::UserManager::shared().isMyid(turn.playerID)) {
        const tessaly::Player* me = model->info->myPlayer();
        const qint64 owed = turn.highestBet - std::clamp<qint64>(me ? me->moneyBid : 0, 0, turn.highestBet);
        say(turn.isCheck() || owed <= 0
                ? LocalizationKeys::readerYourTurnCheck()
                : LocalizationKeys::readerYourTurn().arg(
                      ChipView::amountText(owed, model->tableCurrency().value_or(tessaly::Currency{}))));
        return;
    }
    if (const tessaly::Player* player = model->info->getPlayerById(turn.playerID))
        say(LocalizationKeys::readerPlayerToAct().arg(tessaly::plainServerText(player->name)));
}

void TableAnnouncements::chatLine(const tessaly::ServerMsg& record)
{
    if (!QAccessible::isActive() || record.IdTable != window_.currentTableID() || !record.IdPlayer)
        return;
    const auto model = window_.table();
    const tessaly::Player* speaker = model && model->info ? model->info->getPlayerById(*record.IdPlayer) : nullptr;
    const QString words = tessaly::plainServerLine(record.text);
    say(speaker ? LocalizationKeys::readerSays().arg(tessaly::plainServerText(speaker->name), words) : words);
}

void TableAnnouncements::pots(qint64 tableID)
{
    if (!QAccessible::isActive() || tableID != window_.currentTableID())
        return;
    const auto model = window_.table();
    const std::optional<tessaly::Currency> currency = model ? model->tableCurrency() : std::nullopt;
    if (!model || !model->info || !currency)
        return;
    QStringList pots;
    for (const tessaly::PotDetail& pot : model->info->potDetails)
        pots << PotsView::readerText(pot, *currency);
    say(pots.join(QStringLiteral(", ")));
}

void TableAnnouncements::board(qint64 tableID)
{
    if (!QAccessible::isActive() || tableID != window_.currentTableID())
        return;
    const auto model = window_.table();
    if (!model || !model->info)
        return;
    QStringList cards;
    for (const auto& card : model->info->publicCards)
        if (card)
            cards << tessaly::Card::readerName(card.get());
    if (cards == std::exchange(boardTold_, cards) || cards.isEmpty())
        return;
    say(LocalizationKeys::readerBoard().arg(cards.join(QStringLiteral(", "))));
}

void TableAnnouncements::dealerLine(qint64 tableID)
{
    if (!QAccessible::isActive() || tableID != window_.currentTableID())
        return;
    const auto model = window_.table();
    if (!model || model->dealerChatMessages.isEmpty())
        return;
    const tessaly::DealerChatItem& line = model->dealerChatMessages.last();
    // The line between hands is only a rule.
    if (line.sender.isEmpty())
        return;
    say(tessaly::withoutIsolates(line.sender + QStringLiteral(": ") + line.itemDataString.readerText()));
}

} // namespace varnel
