/*
 * Turns what happens at a window's table into sentences for a screen reader. The event methods
 * drop an event when no assistive technology is active or when it belongs to another table, then
 * take their words from the window's table model. All words go through say(), which weighs whether
 * the window is in front, and nothing is heard before attach() has put a notice on the surface.
 * Dealer lines and language changes come as notifications, the rest as direct calls. Several
 * methods keep what they told last, so that a repeated event stays silent.
 */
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
#include "engine/foundation/Skin.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/DealerChatItem.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/TableInfo.h"

#include <QAccessible>

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace varnel {

using tessaly::LocalizationKeys;

TableAnnouncements::TableAnnouncements(TableWindow& window) : window_(window)
{
    // One history line per notification, as the table adds it.
    addListener(tessaly::NotificationNames::dealerChatMessageRecieved, [this](const tessaly::Notification& n) {
        // A failed conversion gives 0, so the flag, not the value, tells whether the object named
        // a table.
        bool isNumber = false;
        const qint64 tableID = n.object.toLongLong(&isNumber);
        if (isNumber)
            dealerLine(tableID);
    });
    addListener(tessaly::NotificationNames::languageChange, [this](const tessaly::Notification&) {
        // Words still standing were put together in the language set before, so they are taken
        // back.
        if (ReaderNotice* shown = notice())
            shown->withdraw();
    });
}

TableAnnouncements::~TableAnnouncements()
{
    // The surface may go first and take the notice with it; surface_ is null then, and notice_
    // must not be used.
    if (surface_ && notice_)
        surface_->remove(notice_);
}

void TableAnnouncements::attach(ItemCanvas& surface)
{
    // A second call changes nothing, so the notice stays tied to the surface it was added to.
    if (surface_)
        return;
    surface_ = &surface;
    notice_ = surface.add(std::make_unique<ReaderNotice>());
}

ReaderNotice* TableAnnouncements::notice() const
{
    // notice_ is a plain pointer that keeps its value when the surface dies, so surface_ answers
    // for both.
    return surface_ ? notice_ : nullptr;
}

bool TableAnnouncements::inFront() const
{
    auto& window = const_cast<TableWindow&>(window_);
    return window.isViewLoaded() && window.view() && window.view()->isActiveWindow();
}

void TableAnnouncements::say(const QString& words, Asks asks)
{
    // Empty words end here, so callers may pass a joined list without checking it.
    ReaderNotice* shown = notice();
    if (!shown || words.isEmpty())
        return;
    if (inFront()) {
        shown->announce(words);
        return;
    }
    if (asks == Asks::no)
        return;
    const auto model = window_.table();
    // Without a model, a summary or a name, the words go out without the table's name before them.
    const QString name = model && model->summary ? tessaly::plainServerText(model->summary->name()) : QString();
    shown->announce(name.isEmpty() ? words : LocalizationKeys::readerAtTable().arg(name, words));
}

void TableAnnouncements::turn(const tessaly::PlayerTurnChange& turn)
{
    if (!QAccessible::isActive() || turn.tableID != window_.currentTableID())
        return;
    const auto model = window_.table();
    if (!model || !model->info)
        return;
    if (tessaly::UserManager::shared().isMyid(turn.playerID)) {
        // The amounts the bar shows: the turn's call less what he has in.
        const qint64 call = turn.isAllinOrFold() ? turn.maximumRaise : turn.minimumBet;
        // With a call of 200 and 50 already in, 150 is owed. With 200 or more in, nothing is owed,
        // and the check wording is used even if isCheck() is false.
        const qint64 owed = std::max<qint64>(call - turn.playerAlreadyBet, 0);
        QString words = turn.isCheck() || owed <= 0
                            ? LocalizationKeys::readerYourTurnCheck()
                            : LocalizationKeys::readerYourTurn().arg(
                                  ChipView::amountText(owed, model->tableCurrency().value_or(tessaly::Currency{})));
        // With his cards: he decides on them.
        if (const QStringList cards = cardNames(); !cards.isEmpty())
            words += QStringLiteral(". ") + LocalizationKeys::readerYourCards().arg(cards.join(QStringLiteral(", ")));
        say(words, Asks::yes);
        return;
    }
    // Another player's turn asks nothing of the player, so say() drops it at a table in the back.
    // An id not found at the table tells nothing.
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
    // A speaker no longer found at the table still has his words told, without a name.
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
    // With no pots the joined text is empty, and say() drops it.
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
    // The exchange runs before the empty check, so an emptied board is remembered too and the same
    // cards in a later hand are told again. The whole list is compared and told: a fourth card
    // makes all four heard. A board dropped by say() at a table in the back counts as told and is
    // not made up for later.
    if (cards == std::exchange(boardTold_, cards) || cards.isEmpty())
        return;
    say(LocalizationKeys::readerBoard().arg(cards.join(QStringLiteral(", "))));
}

// Gives an empty list without a model, a seat or cards, and leaves out null entries, so the list
// can be shorter than the hand.
QStringList TableAnnouncements::cardNames() const
{
    const auto model = window_.table();
    const tessaly::Player* me = model && model->info ? model->info->myPlayer() : nullptr;
    QStringList cards;
    if (!me || !me->cards)
        return cards;
    for (const auto& card : *me->cards)
        if (card)
            cards << tessaly::Card::readerName(card.get());
    return cards;
}

void TableAnnouncements::ownCards(qint64 tableID)
{
    if (!QAccessible::isActive() || tableID != window_.currentTableID())
        return;
    const auto model = window_.table();
    const QStringList cards = cardNames();
    if (!model || !model->info || cards.isEmpty())
        return;
    // The hand's number is part of the memory, so the same cards dealt in the next hand are told
    // again, while a repeated event within one hand is not.
    std::pair<qint64, QStringList> told{model->info->handNumber(), cards};
    if (told == cardsTold_)
        return;
    cardsTold_ = std::move(told);
    say(LocalizationKeys::readerYourCards().arg(cards.join(QStringLiteral(", "))));
}

void TableAnnouncements::handStrength(qint64 tableID)
{
    if (!QAccessible::isActive() || tableID != window_.currentTableID())
        return;
    const auto model = window_.table();
    // Told where the table shows it.
    if (!model || !model->info || !tessaly::Skin::shared().config().showsTableHandStrength())
        return;
    std::pair<qint64, QString> told{model->info->handNumber(), model->handStrengthString()};
    // An empty strength leaves the memory as it was: the same strength coming back within the same
    // hand is not told twice.
    if (told.second.isEmpty() || told == strengthTold_)
        return;
    strengthTold_ = told;
    say(LocalizationKeys::readerHandStrength().arg(told.second));
}

void TableAnnouncements::clock(const tessaly::PlayerTurnChange& turn)
{
    // Told at these seconds left, as the countdown passes them.
    static constexpr int points[] = {10, 5};
    if (!QAccessible::isActive() || turn.tableID != window_.currentTableID()
        || !tessaly::UserManager::shared().isMyid(turn.playerID) || turn.played)
        return;
    // A later turn may lie at the address of an earlier one, so the serial is compared as well.
    // The stored pointer is only compared, never followed.
    if (clockTurn_ != &turn || clockSerial_ != turn.serial) {
        clockTurn_ = &turn;
        clockSerial_ = turn.serial;
        clockBank_ = false;
        // The largest int lies above both points and so means that none has been passed yet.
        clockPoint_ = std::numeric_limits<int>::max();
    }
    // Run out (stopped at 0): the time-out itself is heard as the fold.
    if (turn.timeLeft <= 0)
        return;
    if (turn.timeBank && !clockBank_) {
        clockBank_ = true;
        // The bank is a new countdown, so both points may be told again in it.
        clockPoint_ = std::numeric_limits<int>::max();
        say(LocalizationKeys::readerTimeBankStarted().arg(int(std::ceil(turn.timeLeft))), Asks::yes);
        return;
    }
    // At 9.8 seconds left passed becomes 10; at 8.8 it stays 10 and nothing is told; at 4.9 it
    // becomes 5.
    int passed = clockPoint_;
    for (const int point : points)
        if (turn.timeLeft <= point && point < passed)
            passed = point;
    if (passed == clockPoint_)
        return;
    const bool first = clockPoint_ == std::numeric_limits<int>::max();
    // Stored even when the check below keeps silent. A turn first heard at 7 seconds marks 10 as
    // passed without a word and still tells 5; one first heard at 3 marks 5 and tells neither.
    clockPoint_ = passed;
    // A turn that began below a point tells none: "Your turn" said it.
    if (first && turn.timeLeft < passed - 1)
        return;
    say(LocalizationKeys::readerSecondsLeft().arg(int(std::ceil(turn.timeLeft))), Asks::yes);
}

void TableAnnouncements::ownStatus(qint64 tableID)
{
    if (!QAccessible::isActive() || tableID != window_.currentTableID())
        return;
    const auto model = window_.table();
    if (!model || !model->myPlayerStatus)
        return;
    const tessaly::PlayerStatus status = *model->myPlayerStatus;
    // Other statuses leave before the memory is touched, so sitting out, another status and
    // sitting out again is told once.
    if (status != tessaly::PlayerStatus::sitout && status != tessaly::PlayerStatus::ready)
        return;
    // Told as it changes: the first status heard is told only when it is
    // sitting out.
    const std::optional<int> before = std::exchange(statusTold_, int(status));
    // A first "ready" is stored in silence; sitting out after it is told, and so is coming back.
    if (before == int(status) || (!before && status == tessaly::PlayerStatus::ready))
        return;
    say(status == tessaly::PlayerStatus::sitout ? LocalizationKeys::readerSittingOut() : LocalizationKeys::readerBackIn(),
        Asks::yes);
}

void TableAnnouncements::seatLost(qint64 tableID)
{
    if (!QAccessible::isActive() || tableID != window_.currentTableID())
        return;
    // Forgotten with the seat, so that "ready" at a newly taken seat is again a first status and
    // stays silent.
    statusTold_.reset();
    say(LocalizationKeys::readerSeatLost(), Asks::yes);
}

void TableAnnouncements::question(const QString& title, const QString& text)
{
    if (!QAccessible::isActive() || inFront())
        return;
    QStringList words;
    // Blank parts are left out, so a question with only a title gets no stray space; with both
    // blank, say() drops it.
    for (const QString& part : {title, text})
        if (!part.trimmed().isEmpty())
            words << part.trimmed();
    say(words.join(QStringLiteral(" ")), Asks::yes);
}

void TableAnnouncements::dealerLine(qint64 tableID)
{
    if (!QAccessible::isActive() || tableID != window_.currentTableID())
        return;
    const auto model = window_.table();
    if (!model || model->dealerChatMessages.isEmpty())
        return;
    // Only the newest line is read, which relies on one notification for each line added.
    const tessaly::DealerChatItem& line = model->dealerChatMessages.last();
    // The line between hands is only a rule.
    if (line.sender.isEmpty())
        return;
    say(tessaly::withoutIsolates(line.sender + QStringLiteral(": ") + line.itemDataString.readerText()));
}

} // namespace varnel
